#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "HouseAdTestSupport.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Value.h"
#include "engine/math/Size.h"
#include "framework/ads/HouseAd.h"
#include "framework/settings/DiskCache.h"
#include "framework/settings/OJson.h"

namespace {

using engine::RefPtr;
using engine::Value;
using engine::ValueMap;
using framework::HouseAd;
using houseadtest::HouseAdFixture;

ValueMap mapOf(const std::string& json) {
    const Value parsed = framework::OJson::parseString(json);
    return parsed.getType() == Value::Type::MAP ? parsed.asValueMap() : ValueMap{};
}

// An ad whose picture template is `imageUrl`, with `sizes` (a JSON list).
ValueMap adMap(const std::string& imageUrl, const std::string& sizes = R"(["320x480"])") {
    return mapOf(R"({"image_url":")" + imageUrl + R"(","url":"https://example.org/game","sizes":)" +
                 sizes + "}");
}

// The settings cases need no network, but a writable folder of their own: the first valid ad
// makes the shared picture cache.
class HouseAdTest : public HouseAdFixture {};

TEST(HouseAdSizeTest, AcceptsOnlyTwoPlainIntegersInRange) {
    struct Case {
        const char* name;
        bool accepted;
        int width;
        int height;
    };
    const Case cases[] = {
        {"320x50", true, 320, 50},     {"1x1", true, 1, 1},         {"8192x8192", true, 8192, 8192},
        {"0x50", false, 0, 0},         {"-1x5", false, 0, 0},       {"320x", false, 0, 0},
        {"x50", false, 0, 0},          {"320x50junk", false, 0, 0}, {"99999x1", false, 0, 0},
        {"8193x10", false, 0, 0},      {"320X50", false, 0, 0},     {"320 x50", false, 0, 0},
        {"+320x50", false, 0, 0},      {"320x50x2", false, 0, 0},   {"", false, 0, 0},
        {"4294967616x1", false, 0, 0},
    };
    for (const Case& c : cases) {
        HouseAd::HouseAdSize size{"untouched", 7, 7};
        EXPECT_EQ(HouseAd::HouseAdSize::fromName(c.name, size), c.accepted) << c.name;
        if (c.accepted) {
            EXPECT_EQ(size, (HouseAd::HouseAdSize{c.name, c.width, c.height})) << c.name;
        } else {
            EXPECT_EQ(size.name, "untouched") << c.name;
        }
    }
}

TEST_F(HouseAdTest, ReadsItsSettingsAndDropsUnusableAds) {
    struct Case {
        const char* why;
        const char* json;
        bool created;
    };
    const Case cases[] = {
        {"complete", R"({"image_url":"http://h/<size>.png","url":"https://h/","sizes":["320x50"]})",
         true},
        {"no image url", R"({"url":"https://h/","sizes":["320x50"]})", false},
        {"empty image url", R"({"image_url":"","url":"https://h/","sizes":["320x50"]})", false},
        {"image url not a string", R"({"image_url":5,"url":"https://h/","sizes":["320x50"]})",
         false},
        {"no link", R"({"image_url":"http://h/a.png","sizes":["320x50"]})", false},
        {"empty link", R"({"image_url":"http://h/a.png","url":"","sizes":["320x50"]})", false},
        {"no sizes", R"({"image_url":"http://h/a.png","url":"https://h/"})", false},
        {"sizes not a list",
         R"({"image_url":"http://h/a.png","url":"https://h/","sizes":"320x50"})", false},
        {"no usable size", R"({"image_url":"http://h/a.png","url":"https://h/","sizes":[5,"0x1"]})",
         false},
        {"picture from a file",
         R"({"image_url":"file:///etc/passwd","url":"https://h/","sizes":["320x50"]})", false},
        {"script link",
         R"js({"image_url":"http://h/a.png","url":"javascript:alert(1)","sizes":["320x50"]})js",
         false},
        {"option-like link", R"({"image_url":"http://h/a.png","url":"--help","sizes":["320x50"]})",
         false},
        {"link with a space",
         R"({"image_url":"http://h/a.png","url":"https://h/a b","sizes":["320x50"]})", false},
    };
    for (const Case& c : cases) {
        RefPtr<HouseAd> ad = HouseAd::createWithMap(mapOf(c.json));
        EXPECT_EQ(ad != nullptr, c.created) << c.why;
    }
}

TEST_F(HouseAdTest, KeepsItsFieldsWithTheirDefaults) {
    RefPtr<HouseAd> plain = HouseAd::createWithMap(
        mapOf(R"({"image_url":"http://h/<size>.png","url":"https://h/","sizes":[1,"320x50",)"
              R"("bad","480x320"]})"));
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->getRatio(), 1);
    EXPECT_EQ(plain->getDeviceType(), HouseAd::kHouseAdDeviceAny);
    EXPECT_FALSE(plain->getIsPreparing());
    ASSERT_EQ(plain->getSizes().size(), 2u);
    EXPECT_EQ(plain->getSizes()[0].name, "320x50");
    EXPECT_EQ(plain->getSizes()[1].name, "480x320");
    EXPECT_EQ(plain->getImageUrlForSize(plain->getSizes()[1]), "http://h/480x320.png");

    RefPtr<HouseAd> tablet = HouseAd::createWithMap(
        mapOf(R"({"ratio":3,"device":"tablet","image_url":"http://h/fixed.png","url":"https://h/",)"
              R"("sizes":["320x50"]})"));
    ASSERT_TRUE(tablet);
    EXPECT_EQ(tablet->getRatio(), 3);
    EXPECT_EQ(tablet->getDeviceType(), HouseAd::kHouseAdDeviceTablet);
    EXPECT_EQ(tablet->getImageUrlForSize(tablet->getSizes()[0]), "http://h/fixed.png");

    EXPECT_EQ(HouseAd::getDeviceTypeFromString("phone"), HouseAd::kHouseAdDevicePhone);
    EXPECT_EQ(HouseAd::getDeviceTypeFromString("Phone"), HouseAd::kHouseAdDeviceAny);
}

TEST_F(HouseAdTest, ChoosesTheBestSizeForTheWindow) {
    struct Case {
        const char* why;
        const char* sizes;
        engine::Size window;
        const char* best;
    };
    const Case cases[] = {
        {"portrait window takes only the portrait size", R"(["480x320","320x480"])",
         engine::Size(768, 1024), "320x480"},
        {"landscape window takes only the landscape size", R"(["320x480","480x320"])",
         engine::Size(1024, 768), "480x320"},
        {"largest fitting of the orientation", R"(["320x480","768x1024","640x960"])",
         engine::Size(800, 1100), "768x1024"},
        {"fitting is strict", R"(["768x1024","320x480"])", engine::Size(768, 1024), "320x480"},
        {"nothing fits: the smallest candidate", R"(["2048x1536","1024x768","1536x1152"])",
         engine::Size(1000, 700), "1024x768"},
        {"no size of the orientation: all are candidates", R"(["320x480","200x300"])",
         engine::Size(1024, 768), "320x480"},
        {"a square size counts as landscape", R"(["300x300","200x400"])", engine::Size(1024, 768),
         "300x300"},
        {"ties keep the earlier size", R"(["300x200","200x300","600x100"])",
         engine::Size(1024, 768), "300x200"},
    };
    for (const Case& c : cases) {
        RefPtr<HouseAd> ad = HouseAd::createWithMap(adMap("http://h/<size>.png", c.sizes));
        ASSERT_TRUE(ad) << c.why;
        EXPECT_EQ(ad->getBestSize(c.window).name, c.best) << c.why;
    }
}

// What one `prepare` reported.
struct Outcome {
    int calls = 0;
    bool success = false;
    std::string size;
};

HouseAd::PrepareCallback recorder(Outcome& outcome) {
    return [&outcome](HouseAd*, const HouseAd::HouseAdSize& size, bool success) {
        ++outcome.calls;
        outcome.success = success;
        outcome.size = size.name;
    };
}

class HouseAdDownloadTest : public HouseAdFixture {};

// Every way a picture download can end: exactly one outcome, success only for a picture that
// decodes and was stored, nothing left pending, nothing undecodable in the cache, and memory
// bounded however large the answer is.
TEST_F(HouseAdDownloadTest, ReportsEachAnswerOnceAndCachesOnlyPictures) {
    struct Case {
        const char* path;
        bool success;
    };
    const Case cases[] = {
        {"/pic/<size>.png", true},
        {"/padded/3/<size>.png", true},   // a large picture within the limit
        {"/padded/5/<size>.png", false},  // a picture above the 4 MiB limit
        {"/html", false},
        {"/missing", false},
        {"/error", false},
        {"/to-file", false},
        {"/loop", false},
        {"/cut", false},
        {"/huge", false},
        {"/bomb", false},
        {"/stall", false},
    };
    // A stalled transfer ends by the client's timeout, kept short here.
    engine::HttpClient::getInstance()->setTotalTimeout(std::chrono::milliseconds(1500));
    const long peakBefore = houseadtest::peakRssKiB();
    for (const Case& c : cases) {
        RefPtr<HouseAd> ad = HouseAd::createWithMap(adMap(server.url(c.path)));
        ASSERT_TRUE(ad) << c.path;
        const HouseAd::HouseAdSize size = ad->getSizes().front();
        Outcome outcome;
        ASSERT_TRUE(ad->prepare(size, recorder(outcome))) << c.path;
        EXPECT_TRUE(ad->getIsPreparing()) << c.path;
        EXPECT_EQ(outcome.calls, 0) << c.path << ": answered inside prepare";
        ASSERT_TRUE(stepUntil([&] { return outcome.calls > 0; })) << c.path;
        settle();
        EXPECT_EQ(outcome.calls, 1) << c.path;
        EXPECT_EQ(outcome.success, c.success) << c.path;
        EXPECT_EQ(outcome.size, "320x480") << c.path;
        EXPECT_FALSE(ad->getIsPreparing()) << c.path;
        EXPECT_EQ(ad->isReady(size), c.success) << c.path;
        EXPECT_EQ(ad->getImagePathForSize(size).empty(), !c.success) << c.path;
        EXPECT_EQ(pendingRequests(), 0u) << c.path;
        EXPECT_TRUE(undecodableCachedFiles().empty()) << c.path;
    }
    EXPECT_EQ(cachedFileCount(), 2u);
    const long peakAfter = houseadtest::peakRssKiB();
    ASSERT_GT(peakBefore, 0);
    std::printf("[ house ads ] peak RSS %ld KiB before the downloads, %ld KiB after (+%ld KiB)\n",
                peakBefore, peakAfter, peakAfter - peakBefore);
    // A 50 MiB body and a 64 MiB bomb are cut at the 4 MiB picture limit (the server and
    // the 3 MiB picture take their share of this bound).
    if (houseadtest::kPeakMemoryIsMeaningful) {
        EXPECT_LT(peakAfter - peakBefore, 32 * 1024);
    }
    EXPECT_TRUE(logged("not a picture"));
    EXPECT_TRUE(logged("status 404"));
}

TEST_F(HouseAdDownloadTest, ASecondPrepareWhileDownloadingIsRefused) {
    RefPtr<HouseAd> ad = HouseAd::createWithMap(adMap(server.url("/pic/<size>.png")));
    ASSERT_TRUE(ad);
    const HouseAd::HouseAdSize size = ad->getSizes().front();
    Outcome first;
    Outcome second;
    ASSERT_TRUE(ad->prepare(size, recorder(first)));
    EXPECT_FALSE(ad->prepare(size, recorder(second)));
    ASSERT_TRUE(stepUntil([&] { return first.calls > 0; }));
    settle();
    EXPECT_EQ(first.calls, 1);
    EXPECT_TRUE(first.success);
    EXPECT_EQ(second.calls, 0);
    EXPECT_EQ(server.requestCount(), 1);
}

TEST_F(HouseAdDownloadTest, ACachedPictureIsReadyAtOnceWithoutANewDownload) {
    RefPtr<HouseAd> ad = HouseAd::createWithMap(adMap(server.url("/pic/<size>.png")));
    ASSERT_TRUE(ad);
    const HouseAd::HouseAdSize size = ad->getSizes().front();
    Outcome download;
    ASSERT_TRUE(ad->prepare(size, recorder(download)));
    ASSERT_TRUE(stepUntil([&] { return download.calls > 0; }));
    ASSERT_TRUE(download.success);

    // The same picture for another ad of the same template, as after a settings reload.
    RefPtr<HouseAd> again = HouseAd::createWithMap(adMap(server.url("/pic/<size>.png")));
    Outcome cached;
    EXPECT_TRUE(again->prepare(size, recorder(cached)));
    EXPECT_EQ(cached.calls, 1);
    EXPECT_TRUE(cached.success);
    EXPECT_FALSE(again->getIsPreparing());
    EXPECT_EQ(server.requestCount(), 1);
    EXPECT_EQ(pendingRequests(), 0u);
}

TEST_F(HouseAdDownloadTest, AFailedCacheWriteIsAFailure) {
    RefPtr<HouseAd> ad = HouseAd::createWithMap(adMap(server.url("/pic/<size>.png")));
    ASSERT_TRUE(ad);
    // The cache folder turns into a file: nothing can be stored below it.
    const std::string folder = HouseAd::getCache()->getFolderPath();
    std::filesystem::remove_all(folder);
    std::ofstream(folder) << "in the way";
    Outcome outcome;
    ASSERT_TRUE(ad->prepare(ad->getSizes().front(), recorder(outcome)));
    ASSERT_TRUE(stepUntil([&] { return outcome.calls > 0; }));
    EXPECT_FALSE(outcome.success);
    EXPECT_FALSE(ad->isReady(ad->getSizes().front()));
    EXPECT_TRUE(logged("the cache could not store it"));
}

TEST_F(HouseAdDownloadTest, WithoutAnImageCodecNothingIsKept) {
    engine::Platform::setImageCodec(nullptr);
    RefPtr<HouseAd> ad = HouseAd::createWithMap(adMap(server.url("/pic/<size>.png")));
    ASSERT_TRUE(ad);
    Outcome outcome;
    ASSERT_TRUE(ad->prepare(ad->getSizes().front(), recorder(outcome)));
    ASSERT_TRUE(stepUntil([&] { return outcome.calls > 0; }));
    EXPECT_FALSE(outcome.success);
    EXPECT_EQ(cachedFileCount(), 0u);
    EXPECT_TRUE(logged("no image codec"));
}

TEST_F(HouseAdDownloadTest, TheSharedCacheKeepsAtMostFiveFiles) {
    framework::DiskCache* cache = HouseAd::getCache();
    ASSERT_TRUE(cache);
    EXPECT_EQ(cache->getName(), "house_ads");
    for (int i = 0; i < 7; ++i) {
        const std::string picture = houseadtest::FakeImageCodec::picture(10 + i, 10);
        ASSERT_TRUE(cache->setItemData("http://h/" + std::to_string(i), picture.data(),
                                       picture.size(), true));
    }
    // Eviction happens when the cache is made, as at the next launch.
    HouseAd::destroyCache();
    EXPECT_EQ(HouseAd::getCache()->getFilesList().size(), 5u);
    EXPECT_EQ(cachedFileCount(), 5u);
}

}  // namespace
