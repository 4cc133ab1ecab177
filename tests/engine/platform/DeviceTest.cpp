/*
 * Checks how the device settles on a language and a screen density. A locale name is cut down to a
 * two-letter code, the environment supplies such a name through three variables, and a code set by
 * the program takes precedence over both, with "en" as the last resort. Environment and device
 * settings are shared by the whole process, so the fixture clears them before each test and puts
 * the variables back afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>
#include <optional>
#include <string>

#include "engine/platform/Device.h"
#include "support/LogCapture.h"

namespace {

using engine::Device;

// Clears the locale variables and the device's settings for each test and restores them.
class DeviceTest : public testsupport::LogCapture {
protected:
    void SetUp() override {
        LogCapture::SetUp();
        for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
            const char* value = std::getenv(name);
            // The value is copied into a string because the pointer from getenv may not survive
            // the unsetenv below. An unset variable is stored as nullopt, which keeps it apart
            // from one that is set but empty.
            _saved[name] = value != nullptr ? std::optional<std::string>(value) : std::nullopt;
            unsetenv(name);
        }
        Device::setCurrentLanguageCode("");
        Device::setDPI(0.0f);
    }
    void TearDown() override {
        for (const auto& [name, value] : _saved) {
            if (value) {
                setenv(name.c_str(), value->c_str(), 1);
            } else {
                unsetenv(name.c_str());
            }
        }
        Device::setCurrentLanguageCode("");
        Device::setDPI(0.0f);
        LogCapture::TearDown();
    }

private:
    std::map<std::string, std::optional<std::string>> _saved;
};

TEST_F(DeviceTest, LanguageCodeIsTheLocalesTwoLetterLanguageInLowerCase) {
    // The language part must be exactly two ASCII letters, followed by the end or by one of the
    // separators shown. So "fil_PH" is refused rather than shortened to "fi", and "de DE" and
    // "de+x" fail because a space and a plus sign do not end the language.
    const struct {
        const char* locale;
        const char* expected;
    } cases[] = {
        {"de_DE.UTF-8", "de"},
        {"pt-BR", "pt"},
        {"EN", "en"},
        {"Fr_fr", "fr"},
        {"sr@latin", "sr"},
        {"fr:en", "fr"},
        {"ja.eucJP", "ja"},
        {"it", "it"},
        {"C", ""},
        {"C.UTF-8", ""},
        {"POSIX", ""},
        {"eng", ""},
        {"fil_PH", ""},
        {"", ""},
        {"e", ""},
        {"1a_BC", ""},
        {"de DE", ""},
        {"_DE", ""},
        {"de+x", ""},
        {"\xc3\xa9n_FR", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Device::languageCodeFromLocale(c.locale), c.expected) << '"' << c.locale << '"';
    }
}

TEST_F(DeviceTest, EnvironmentLanguageFollowsTheOverrideOrderOfTheLocaleVariables) {
    const struct {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        const char* expected;
    } cases[] = {
        {nullptr, nullptr, "de_DE.UTF-8", "de"},
        {nullptr, "fr_FR", "de_DE", "fr"},
        {"es_ES", "fr_FR", "de_DE", "es"},
        {"", "", "it_IT", "it"},      // empty variables count as unset
        {"C", nullptr, "de_DE", ""},  // the overriding one names no language
        {nullptr, nullptr, nullptr, ""},
    };
    for (const auto& c : cases) {
        const char* values[] = {c.lcAll, c.lcMessages, c.lang};
        const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
        for (int i = 0; i < 3; ++i) {
            if (values[i] != nullptr) {
                setenv(names[i], values[i], 1);
            } else {
                // Variables keep their values from row to row, so null has to unset them.
                // Otherwise the last row would still see "C" and "de_DE" from the row before it.
                unsetenv(names[i]);
            }
        }
        EXPECT_EQ(Device::languageCodeFromEnvironment(), c.expected)
            << (c.lcAll ? c.lcAll : "-") << " / " << (c.lcMessages ? c.lcMessages : "-") << " / "
            << (c.lang ? c.lang : "-");
        // No code has been set in this test, so the current language comes from the environment,
        // or is "en" when that yields none.
        EXPECT_EQ(Device::getCurrentLanguageCode(), *c.expected != '\0' ? c.expected : "en");
    }
}

TEST_F(DeviceTest, SetLanguageWinsOverTheEnvironmentUntilCleared) {
    setenv("LANG", "de_DE.UTF-8", 1);
    Device::setCurrentLanguageCode("ru_RU");
    EXPECT_EQ(Device::getCurrentLanguageCode(), "ru");
    EXPECT_TRUE(lines().empty());

    Device::setCurrentLanguageCode("klingon");
    EXPECT_TRUE(logged("\"klingon\" names no two-letter language"));
    // A refused code also drops the one set earlier: the answer falls back to "de" from LANG and
    // does not stay "ru".
    EXPECT_EQ(Device::getCurrentLanguageCode(), "de");

    Device::setCurrentLanguageCode("");
    unsetenv("LANG");
    EXPECT_EQ(Device::getCurrentLanguageCode(), "en");
}

TEST_F(DeviceTest, DpiIsTheSetOneOrTheDefaultForValuesThatMeanUnknown) {
    EXPECT_EQ(Device::getDPI(), Device::kDefaultDPI);
    Device::setDPI(326.0f);
    EXPECT_EQ(Device::getDPI(), 326.0f);
    for (float unknown : {0.0f, -96.0f, std::numeric_limits<float>::quiet_NaN(),
                          std::numeric_limits<float>::infinity()}) {
        // Setting a good value first shows that an unknown one resets the density. A setter that
        // merely ignored bad input would leave 326 here. NaN needs its own case because it
        // compares false with everything, so a plain test for zero or less would miss it.
        Device::setDPI(326.0f);
        Device::setDPI(unknown);
        EXPECT_EQ(Device::getDPI(), Device::kDefaultDPI) << unknown;
    }
}

}  // namespace
