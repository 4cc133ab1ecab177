/*
 * Checks how a house ad set is built from settings and how it draws an ad for a language and a
 * device. Small helpers write the JSON for an ad and reduce a drawn ad to the last part of its
 * link, so expectations can be short names. Drawing first picks the list of the language, or the
 * English one if there is none, then leaves out ads for the other device, and finally draws by
 * weight among the rest.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "HouseAdTestSupport.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Value.h"
#include "engine/platform/Device.h"
#include "framework/ads/HouseAd.h"
#include "framework/ads/HouseAdSet.h"
#include "framework/settings/OJson.h"

namespace {

using engine::RefPtr;
using engine::Value;
using engine::ValueMap;
using framework::HouseAd;
using framework::HouseAdSet;
using houseadtest::HouseAdFixture;

// JSON that is not a map gives an empty map, from which no set can be created, so a mistake in a
// test's text stops at its check of the set.
ValueMap mapOf(const std::string& json) {
    const Value parsed = framework::OJson::parseString(json);
    return parsed.getType() == Value::Type::MAP ? parsed.asValueMap() : ValueMap{};
}

// An ad named by its link "https://h/<name>", for `device`, weighing `ratio`.
std::string ad(const std::string& name, const std::string& device = "", int ratio = 1) {
    // An empty `device` leaves the key out instead of writing an empty value. The image link and
    // size are there because an entry with only a link is rejected.
    return R"({"image_url":"http://h/<size>.png","url":"https://h/)" + name + R"(","ratio":)" +
           std::to_string(ratio) + (device.empty() ? "" : R"(,"device":")" + device + "\"") +
           R"(,"sizes":["320x480"]})";
}

// The link name of the ad `set` draws, or "" for none.
std::string drawn(const HouseAdSet& set, const std::string& language, bool tablet) {
    const HouseAd* chosen = set.getRandomAdForDevice(language, "en", tablet);
    return chosen ? chosen->getUrl().substr(std::string("https://h/").size()) : "";
}

class HouseAdSetTest : public HouseAdFixture {};

// English replaces a language only when that language has no list. A German list holding just a
// tablet ad gives nothing on a phone, even though an English ad would fit. A device other than
// phone or tablet, such as "desktop", does not restrict the ad.
TEST_F(HouseAdSetTest, DrawsFromTheLanguageOrEnglishForTheDevice) {
    struct Case {
        const char* why;
        std::string set;
        std::string language;
        bool tablet;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"own language", "{\"en\":[" + ad("en") + "],\"de\":[" + ad("de") + "]}", "de", false,
         "de"},
        {"no list of the language: English", "{\"en\":[" + ad("en") + "]}", "fr", false, "en"},
        {"neither list: none", "{\"de\":[" + ad("de") + "]}", "fr", false, ""},
        {"phone ad on a phone", "{\"en\":[" + ad("p", "phone") + "]}", "en", false, "p"},
        {"phone ad on a tablet", "{\"en\":[" + ad("p", "phone") + "]}", "en", true, ""},
        {"tablet ad on a tablet", "{\"en\":[" + ad("t", "tablet") + "]}", "en", true, "t"},
        {"tablet ad on a phone", "{\"en\":[" + ad("t", "tablet") + "]}", "en", false, ""},
        {"any device on both", "{\"en\":[" + ad("a", "desktop") + "]}", "en", true, "a"},
        {"an ineligible language does not fall back",
         "{\"en\":[" + ad("en") + "],\"de\":[" + ad("t", "tablet") + "]}", "de", false, ""},
        {"weights of zero: none", "{\"en\":[" + ad("z", "", 0) + "]}", "en", false, ""},
        {"only the eligible weigh",
         "{\"en\":[" + ad("t", "tablet", 1000) + "," + ad("p", "phone", 1) + "]}", "en", false,
         "p"},
    };
    for (const Case& c : cases) {
        RefPtr<HouseAdSet> set = HouseAdSet::createWithMap(mapOf(c.set));
        ASSERT_TRUE(set) << c.why;
        // A draw is random, so one could be right by luck. In the last row the phone ad weighs 1
        // against 1000 for the tablet ad; if that weight still counted, 20 correct draws in a row
        // would be next to impossible.
        for (int draw = 0; draw < 20; ++draw) {
            EXPECT_EQ(drawn(*set, c.language, c.tablet), c.expected) << c.why;
        }
    }
}

// The weights 1, 3 and 0 add up to 4, so 4000 draws should give about 1000, 3000 and 0.
TEST_F(HouseAdSetTest, DrawsByWeight) {
    RefPtr<HouseAdSet> set =
        HouseAdSet::createWithMap(mapOf("{\"en\":[" + ad("rare", "", 1) + "," +
                                        ad("common", "", 3) + "," + ad("never", "", 0) + "]}"));
    ASSERT_TRUE(set);
    ::srand48(7);
    std::map<std::string, int> counts;
    for (int draw = 0; draw < 4000; ++draw) {
        ++counts[drawn(*set, "en", false)];
    }
    EXPECT_EQ(counts.count("never"), 0u);
    // The standard deviation is about 27 draws, the square root of 4000 * 0.75 * 0.25, so a margin
    // of 150 leaves room for more than five of them.
    EXPECT_NEAR(counts["common"], 3000, 150);
    EXPECT_NEAR(counts["rare"], 1000, 150);
}

TEST_F(HouseAdSetTest, UsesTheDeviceLanguageAndEnglish) {
    RefPtr<HouseAdSet> set =
        HouseAdSet::createWithMap(mapOf("{\"en\":[" + ad("en") + "],\"de\":[" + ad("de") + "]}"));
    ASSERT_TRUE(set);
    // The full locale name has to be reduced to "de" to find its list.
    engine::Device::setCurrentLanguageCode("de_DE.UTF-8");
    ASSERT_TRUE(set->getRandomAd());
    EXPECT_EQ(set->getRandomAd()->getUrl(), "https://h/de");
    // There is no list for "pt", so the English one is used.
    engine::Device::setCurrentLanguageCode("pt");
    EXPECT_EQ(set->getRandomAd()->getUrl(), "https://h/en");
    // The language is shared by the whole process, so it is set to English again for the tests
    // that follow.
    engine::Device::setCurrentLanguageCode("en");
}

// An invalid ad is dropped from its list, and a language goes when no valid ad remains or its
// value is not a list. Here "en" keeps one of two ads, while "de" and "fr" vanish.
TEST_F(HouseAdSetTest, KeepsOnlyLanguagesWithValidAds) {
    RefPtr<HouseAdSet> set = HouseAdSet::createWithMap(
        mapOf("{\"en\":[" + ad("en") + ",{\"url\":\"https://h/\"}],\"de\":[{\"sizes\":[]}]," +
              "\"fr\":\"none\"}"));
    ASSERT_TRUE(set);
    ASSERT_EQ(set->getAdsData().size(), 1u);
    EXPECT_EQ(set->getAdsData().at("en").size(), 1u);
    // With no language left, creation gives null instead of an empty set.
    EXPECT_FALSE(HouseAdSet::createWithMap(mapOf(R"({"en":[{"url":"https://h/"}],"de":5})")));
    EXPECT_FALSE(HouseAdSet::createWithMap(ValueMap{}));
}

}  // namespace
