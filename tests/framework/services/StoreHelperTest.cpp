/*
 * Checks the store names, game-service flags and links that the StoreHelper singleton derives from
 * the identity passed to initialize. The fixture remembers the current store, sets the language to
 * "de" and initializes the helper before a test runs, then puts the store and the default language
 * back, because both are static and outlive the test. The parameterized suite runs one body over
 * three stores and compares against links written out in full.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/Device.h"
#include "framework/services/StoreHelper.h"

namespace {

using framework::StoreHelper;

class StoreHelperTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Read before the test can change the store, so that TearDown restores what was set
        // earlier.
        _storeBefore = StoreHelper::getCurrentStore();
        engine::Device::setCurrentLanguageCode("de");
        helper()->initialize("org.example.game", "123456", "examplepub", "Quorvel", "", "",
                             "https://maker.example.org/");
    }
    void TearDown() override {
        StoreHelper::setCurrentStore(_storeBefore);
        engine::Device::setCurrentLanguageCode(engine::Device::kDefaultLanguageCode);
    }

    static StoreHelper* helper() { return StoreHelper::getInstance(); }

private:
    StoreHelper::Store _storeBefore = StoreHelper::kStoreUnknown;
};

TEST_F(StoreHelperTest, TheDesktopBuildIsOnNoStoreAndLinksOnlyToTheWeb) {
    StoreHelper::setCurrentStore(StoreHelper::kStoreUnknown);
    EXPECT_EQ(helper()->getCurrentStoreName(), "Unknown");
    EXPECT_FALSE(StoreHelper::supportsGameServices());
    // With no known store, kinds from -1 to 4 all give the address passed last to initialize,
    // whether or not they name a link.
    for (int kind = -1; kind <= 4; ++kind) {
        EXPECT_EQ(helper()->getURL(kind), "https://maker.example.org/") << "kind " << kind;
    }
}

struct StoreCase {
    StoreHelper::Store store;
    const char* name;
    bool gameServices;
    const char* storePage;
    const char* webPage;
    const char* developerApps;
};

class StoreLinksTest : public StoreHelperTest, public ::testing::WithParamInterface<StoreCase> {};

TEST_P(StoreLinksTest, EachStoreBuildsItsLinksFromTheIdentity) {
    const StoreCase& c = GetParam();
    StoreHelper::setCurrentStore(c.store);
    EXPECT_EQ(helper()->getCurrentStoreName(), c.name);
    EXPECT_EQ(StoreHelper::supportsGameServices(), c.gameServices);
    EXPECT_EQ(helper()->getURL(StoreHelper::kURLStorePage), c.storePage);
    EXPECT_EQ(helper()->getURL(StoreHelper::kURLWebPage), c.webPage);
    EXPECT_EQ(helper()->getURL(StoreHelper::kURLDeveloperApps), c.developerApps);
    // Without a home page, the home page link is the web page; an unknown kind is the default.
    EXPECT_EQ(helper()->getURL(StoreHelper::kURLHomePage), c.webPage);
    EXPECT_EQ(helper()->getURL(7), "https://maker.example.org/");
}

// The identity parts end up in different links: the number 123456 in the AppStore pages, the
// package name in the Google Play and Amazon pages, "examplepub" and "Quorvel" in the developer
// links.
INSTANTIATE_TEST_SUITE_P(
    Stores, StoreLinksTest,
    ::testing::Values(
        StoreCase{StoreHelper::kStoreAppStore, "AppStore", true,
                  "https://itunes.apple.com/app/id123456", "https://itunes.apple.com/app/id123456",
                  "http://appstore.com/apps/examplepub"},
        StoreCase{StoreHelper::kStoreGooglePlay, "Google Play", true,
                  "market://details?id=org.example.game",
                  "https://play.google.com/store/apps/details?id=org.example.game",
                  "https://play.google.com/store/search?q=pub:Quorvel"},
        StoreCase{StoreHelper::kStoreAmazon, "Amazon Appstore", false,
                  "amzn://apps/android?p=org.example.game",
                  "http://www.amazon.com/gp/mas/dl/android?p=org.example.game",
                  "amzn://apps/android?showAll=1&p=org.example.game"}));

TEST_F(StoreHelperTest, TheHomePageGetsTheLanguageInItsFirstPlaceholderOnly) {
    helper()->setAppHomePage("https://game.example.org/{lang}/index-{lang}.html");
    helper()->setAppHomePageLocalePlaceholder("{lang}");
    EXPECT_EQ(helper()->getURL(StoreHelper::kURLHomePage),
              "https://game.example.org/de/index-{lang}.html");

    // The full address comes back although the previous call returned one with "de" in it, so the
    // replacement must not alter the stored home page. An empty or absent placeholder leaves the
    // address as it is.
    helper()->setAppHomePageLocalePlaceholder("");
    EXPECT_EQ(helper()->getURL(StoreHelper::kURLHomePage),
              "https://game.example.org/{lang}/index-{lang}.html");
    helper()->setAppHomePageLocalePlaceholder("[absent]");
    EXPECT_EQ(helper()->getURL(StoreHelper::kURLHomePage),
              "https://game.example.org/{lang}/index-{lang}.html");
}

}  // namespace
