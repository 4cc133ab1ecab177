/*
 * Checks how settings in JSON change the behaviour of the simulated ad network. Each case is a
 * JSON text with the behaviour expected from it. The text is parsed into a map and passed to
 * `adNetworkBehaviourFromSettings` with a current behaviour, and the result is compared field by
 * field. Because the current values differ from those the cases set, a kept value can be told from
 * a taken one.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/base/Value.h"
#include "framework/settings/OJson.h"
#include "plugins/desktop/AdNetworkBehaviourSettings.h"

namespace {

using plugins::AdNetworkBehaviour;
using plugins::AdNetworkFault;

struct SettingsCase {
    const char* name;
    const char* json;
    double fillRate;
    double latencySeconds;
    AdNetworkFault fault;
    unsigned seed;
};

class AdNetworkBehaviourSettingsTest : public ::testing::TestWithParam<SettingsCase> {};

// Every value in range is taken; a missing or bad value keeps the current one (fill 0.25,
// latency 2, fault none, seed 9).
TEST_P(AdNetworkBehaviourSettingsTest, TakesValuesInRangeAndKeepsTheRest) {
    const SettingsCase& c = GetParam();
    AdNetworkBehaviour current;
    current.fillRate = 0.25;
    current.latencySeconds = 2.0;
    current.seed = 9;
    const engine::Value settings = framework::OJson::parseString(c.json);
    // The map is read below, so a case whose text does not parse to an object stops here instead
    // of looking like a rejected setting.
    ASSERT_EQ(settings.getType(), engine::Value::Type::MAP) << c.json;
    const AdNetworkBehaviour behaviour =
        plugins::adNetworkBehaviourFromSettings(settings.asValueMap(), current);
    EXPECT_DOUBLE_EQ(behaviour.fillRate, c.fillRate);
    EXPECT_DOUBLE_EQ(behaviour.latencySeconds, c.latencySeconds);
    EXPECT_EQ(behaviour.fault, c.fault);
    EXPECT_EQ(behaviour.seed, c.seed);
    EXPECT_TRUE(behaviour.isValid());
}

// Limits are inclusive: fill rate 1, latency 60 and seed 2147483647 are taken, while 61 and
// 2147483648 are refused. A fill rate of 0 is a value and not a missing one. Nothing is converted,
// so the string "1" is no number.
INSTANTIATE_TEST_SUITE_P(
    Settings, AdNetworkBehaviourSettingsTest,
    ::testing::Values(
        SettingsCase{"Empty", "{}", 0.25, 2.0, AdNetworkFault::kNone, 9},
        SettingsCase{"All", R"({"fill_rate":0,"latency_seconds":0.1,"fault":"slow","seed":3})", 0.0,
                     0.1, AdNetworkFault::kSlow, 3},
        SettingsCase{"Bounds", R"({"fill_rate":1,"latency_seconds":60,"seed":2147483647})", 1.0,
                     60.0, AdNetworkFault::kNone, 2147483647u},
        SettingsCase{"EachFault", R"({"fault":"never_answer"})", 0.25, 2.0,
                     AdNetworkFault::kNeverAnswer, 9},
        SettingsCase{"OutOfRange", R"({"fill_rate":1.5,"latency_seconds":-1,"seed":-2})", 0.25, 2.0,
                     AdNetworkFault::kNone, 9},
        SettingsCase{"TooLate", R"({"latency_seconds":61,"seed":2147483648})", 0.25, 2.0,
                     AdNetworkFault::kNone, 9},
        SettingsCase{"WrongKinds",
                     R"({"fill_rate":"1","latency_seconds":true,"fault":3,"seed":[1]})", 0.25, 2.0,
                     AdNetworkFault::kNone, 9},
        SettingsCase{"UnknownFault", R"({"fault":"explode"})", 0.25, 2.0, AdNetworkFault::kNone, 9},
        SettingsCase{"FractionalSeed", R"({"seed":1.5})", 0.25, 2.0, AdNetworkFault::kNone, 9}),
    [](const ::testing::TestParamInfo<SettingsCase>& param) {
        return std::string(param.param.name);
    });

}  // namespace
