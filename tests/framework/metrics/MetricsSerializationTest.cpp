/*
 * Checks that a manager's metrics survive being stored and restored, including through JSON text.
 * Restoring matches stored entries to metrics by name: a metric already in the manager keeps its
 * object and type and takes the stored settings, and an unknown name becomes a plain metric.
 * Missing keys fall back to defaults, and unusable entries are skipped with a log message.
 */
#include "framework/metrics/MetricsSerialization.h"

#include <gtest/gtest.h>

#include "MetricsTestSupport.h"
#include "engine/base/RefPtr.h"
#include "framework/metrics/MetricTime.h"
#include "framework/settings/OJson.h"

namespace {

using engine::RefPtr;
using engine::Value;
using engine::ValueMap;
using engine::ValueVector;
using framework::Metric;
using framework::MetricsManager;
using framework::MetricTime;

class MetricsSerializationTest : public metricstest::MetricsFixture {
protected:
    // `manager`'s stored form, through JSON text as the achievements file keeps it.
    static ValueMap storedThroughJson(const MetricsManager& manager) {
        // serializeMetrics is found through the namespace of its MetricsManager argument, so it
        // needs no using declaration. Going through text instead of comparing maps directly also
        // covers what JSON does to the kinds of the values.
        const std::string text = framework::OJson::writeToString(Value(serializeMetrics(manager)));
        return framework::OJson::parseString(text).asValueMap();
    }
};

TEST_F(MetricsSerializationTest, ARegisteredTimeMetricStaysATimeMetricWhenRestored) {
    RefPtr<MetricsManager> saved = MetricsManager::create();
    MetricTime* played = MetricTime::create(4, "played", 12.0f, 2.0f);
    played->setPrecise(true);
    saved->addMetric(played);
    saved->addMetric(Metric::create(9, "pairs", Value(31)));
    Metric* off = Metric::create("off", Value("text"));
    off->setEnabled(false);
    saved->addMetric(off);
    const ValueMap stored = storedThroughJson(*saved);

    RefPtr<MetricsManager> restored = MetricsManager::create();
    // The stored data does not bring the type back by itself: the time metric has to be registered
    // before restoring. Its start value and scale differ from the saved ones, so the checks below
    // cannot pass by accident.
    restored->addMetric(MetricTime::create("played", 0.0f, 1.0f));
    ASSERT_TRUE(deserializeMetrics(*restored, stored, false));

    auto* time = dynamic_cast<MetricTime*>(restored->getMetric("played"));
    ASSERT_NE(time, nullptr);
    // Compared as a float rather than as a Value, because equality of Values also compares the
    // kind of number.
    EXPECT_EQ(time->getValue().asFloat(), 12.0f);
    EXPECT_EQ(time->getScale(), 2.0f);
    EXPECT_TRUE(time->getPrecise());
    EXPECT_EQ(time->getTag(), 4);

    // Names nobody registered come back as plain metrics with what was stored.
    Metric* pairs = restored->getMetric("pairs");
    ASSERT_NE(pairs, nullptr);
    EXPECT_EQ(dynamic_cast<MetricTime*>(pairs), nullptr);
    EXPECT_EQ(pairs->getValue(), Value(31));
    EXPECT_EQ(pairs->getTag(), 9);
    EXPECT_TRUE(pairs->getEnabled());
    ASSERT_NE(restored->getMetric("off"), nullptr);
    EXPECT_EQ(restored->getMetric("off")->getValue(), Value("text"));
    EXPECT_FALSE(restored->getMetric("off")->getEnabled());
}

TEST_F(MetricsSerializationTest, AbsentKeysGiveTheDefaults) {
    RefPtr<MetricsManager> manager = MetricsManager::create();
    MetricTime* time = MetricTime::create("t", 5.0f, 3.0f);
    time->setPrecise(true);
    manager->addMetric(time);
    // The first entry has just a name and the second just a tag. The first resets every setting of
    // the registered metric, and the second is filed under the placeholder name checked below.
    const ValueMap stored{{"metrics", Value(ValueVector{Value(ValueMap{{"name", Value("t")}}),
                                                        Value(ValueMap{{"tag", Value(2)}})})}};

    ASSERT_TRUE(deserializeMetrics(*manager, stored, false));

    // A missing key does not mean "leave as it is": the value 5, the scale 3 and the precise mode
    // set above are all replaced by defaults.
    EXPECT_EQ(time->getValue(), Value(0));
    EXPECT_TRUE(time->getEnabled());
    EXPECT_EQ(time->getScale(), 1.0f);
    EXPECT_FALSE(time->getPrecise());
    EXPECT_EQ(time->getAccumulatedTime(), 0.0f);
    ASSERT_NE(manager->getMetric("<N/A>"), nullptr);
    EXPECT_EQ(manager->getMetric("<N/A>")->getTag(), 2);
}

TEST_F(MetricsSerializationTest, MalformedEntriesAreSkippedAndAMissingListRestoresNothing) {
    RefPtr<MetricsManager> manager = MetricsManager::create();
    manager->addMetric(Metric::create("kept", Value(1)));

    // Without a usable list, restoring fails before it touches the manager, so "kept" is still
    // there.
    EXPECT_FALSE(deserializeMetrics(*manager, ValueMap{{"other", Value(1)}}, false));
    EXPECT_FALSE(deserializeMetrics(*manager, ValueMap{{"metrics", Value("x")}}, false));
    EXPECT_NE(manager->getMetric("kept"), nullptr);

    // Three entries: a number instead of a map, a map with an empty name, and a good one. An empty
    // name is rejected, unlike an absent one, which gets the placeholder.
    const ValueMap stored{
        {"metrics", Value(ValueVector{
                        Value(3),
                        Value(ValueMap{{"name", Value("")}}),
                        Value(ValueMap{{"name", Value("ok")}, {"value", Value(2)}}),
                    })}};
    // The last argument asks for the present metrics to be removed first, so "kept" goes and "ok"
    // is the one metric left. The call succeeds although two entries were skipped.
    ASSERT_TRUE(deserializeMetrics(*manager, stored, true));
    EXPECT_EQ(manager->getMetrics().size(), 1u);
    EXPECT_EQ(manager->getMetric("ok")->getValue(), Value(2));
    EXPECT_TRUE(logged("not a map"));
    EXPECT_TRUE(logged("without a name"));
}

}  // namespace
