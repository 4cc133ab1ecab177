/*
 * Drives action sets through the manager, from JSON settings to the calls the plugins receive and
 * the results the listeners hear. Each test loads settings, preloads a set by name and then
 * executes it, or lets a concurrent set execute by itself. Placeholders are ready as soon as they
 * are preloaded, while an ad becomes ready only once the fake plugin has posted a loaded code and
 * a frame has delivered it. That is why the ad tests run a frame between a post and the checks
 * that depend on it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/network/HttpClient.h"
#include "framework/ads/AdsAction.h"
#include "framework/ads/AdsActionsSet.h"
#include "framework/services/StoreHelper.h"
#include "tests/engine/network/LoopbackServer.h"
#include "tests/framework/ads/AdsTestFixture.h"

namespace {

using adstest::Heard;
using framework::AdsAction;
using framework::AdsActionsSet;

class AdsActionsTest : public adstest::AdsTest {
protected:
    // The kinds and weights of the set `name`'s actions, in order.
    std::vector<std::pair<int, int>> kindsAndRatios(const std::string& name) const {
        std::vector<std::pair<int, int>> result;
        const AdsActionsSet* set = manager->getActionsSet(name);
        // An unknown set gives the same empty list as a set without actions, so a caller that
        // expects no actions has to check first that the set exists.
        if (set != nullptr) {
            for (const AdsAction* action : set->getActions()) {
                result.emplace_back(action->getType(), action->getRatio());
            }
        }
        return result;
    }
};

// Zero weights are raised to 1 only when the whole set weighs nothing. In the row of cut weights,
// -4, "9", 1e12, 2.7, "3x" and [1] become 0, 9, 1000000, 2, 0 and 0, and the zeros stay because
// other actions have weight. An unusable entry is dropped alone and does not spoil its neighbours:
// of six entries, only the AdMob ad with ratio 2 is left.
TEST_F(AdsActionsTest, LoadingKeepsUsableActionsWithTheirWeightsCut) {
    const struct {
        const char* name;
        const char* set;
        std::vector<std::pair<int, int>> kindsAndRatios;
    } cases[] = {
        {"all zero behave as one each",
         R"({"actions":[{"ratio":0},{"action":"open_url","ratio":0}]})", {{1, 1}, {2, 1}}},
        {"no action key is nothing with weight 1", R"({"actions":[{}]})", {{1, 1}}},
        {"unusable entries are dropped",
         R"({"actions":[{"action":"bogus"},5,"x",{"action":"ad","provider":"Nope"},
                        {"action":"ad","provider":"AdMob","ratio":2},{"action":7}]})",
         {{5, 2}}},
        {"weights of every kind are cut",
         R"({"actions":[{"ratio":-4},{"ratio":"9"},{"ratio":1e12},{"ratio":2.7},
                        {"ratio":"3x"},{"ratio":[1]}]})",
         {{1, 0}, {1, 9}, {1, 1000000}, {1, 2}, {1, 0}, {1, 0}}},
        {"no list is an empty set", R"({"sel_mode":"con"})", {}},
        {"a list of another kind is an empty set", R"({"actions":{"a":1}})", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        loadSettings(std::string(R"({"actions":{"s":)") + c.set + "}}");
        ASSERT_NE(manager->getActionsSet("s"), nullptr);
        EXPECT_EQ(kindsAndRatios("s"), c.kindsAndRatios);
    }
}

// Settings whose "actions" is missing or is not a map leave the manager without sets, and each
// operation on an unknown name then answers false.
TEST_F(AdsActionsTest, WithoutActionsThereAreNoSetsAndNothingIsLogged) {
    for (const char* settings : {R"({})", R"({"actions":5})", R"({"actions":[{"a":1}]})"}) {
        SCOPED_TRACE(settings);
        // Each pass makes its own capture, which clears the lines of the pass before. It has to
        // exist before the settings are loaded, or a line logged during loading would be missed.
        adstest::LogCapture log;
        loadSettings(settings);
        EXPECT_TRUE(manager->getActionsSets().empty());
        EXPECT_FALSE(adstest::LogCapture::contains("Actions loaded"));
        EXPECT_FALSE(manager->isActionReady("startup"));
        EXPECT_FALSE(manager->preloadAction("startup", false));
        EXPECT_FALSE(manager->executeAction("startup"));
    }
    // An empty map still makes a set, though one with nothing to preload, while the number 3 makes
    // no set at all.
    loadSettings(R"({"actions":{"empty":{},"skipped":3}})");
    ASSERT_NE(manager->getActionsSet("empty"), nullptr);
    EXPECT_EQ(manager->getActionsSet("skipped"), nullptr);
    EXPECT_FALSE(manager->preloadAction("empty", true));
    EXPECT_FALSE(manager->isActionReady("empty"));
}

TEST_F(AdsActionsTest, PlaceholdersReportShownOnlyWhenTheirLinkOpened) {
    framework::StoreHelper::getInstance()->setDefaultURL("https://maker.example/apps");
    // `openUrlAnswer` is what the fake native plugin returns, and `opened` lists the links that
    // reach it. Rows with a refused link keep the answer at true, so their failure shows that the
    // link was stopped before the plugin was asked. The script row needs the raw string delimiter
    // j because its text contains a parenthesis followed by a quote, which would end a plain raw
    // string.
    const struct {
        const char* name;
        const char* action;
        bool openUrlAnswer;
        bool executed;
        std::vector<std::string> opened;
    } cases[] = {
        {"nothing", R"({"action":"nothing"})", true, true, {}},
        {"open_url opened", R"({"action":"open_url","url":"https://a.example/x"})", true, true,
         {"https://a.example/x"}},
        {"open_url not opened", R"({"action":"open_url","url":"https://a.example/x"})", false,
         false, {"https://a.example/x"}},
        {"open_url empty", R"({"action":"open_url"})", true, false, {}},
        {"open_url not a string", R"({"action":"open_url","url":12})", true, false, {}},
        {"open_url script", R"j({"action":"open_url","url":"javascript:alert(1)"})j", true, false, {}},
        {"open_url file", R"({"action":"open_url","url":"file:///etc/passwd"})", true, false, {}},
        {"open_url option", R"({"action":"open_url","url":"--help"})", true, false, {}},
        {"open_url_bg refused", R"({"action":"open_url_bg","url":"ftp://a.example/"})", true,
         false, {}},
        {"dev_apps opened", R"({"action":"dev_apps"})", true, true, {"https://maker.example/apps"}},
        {"dev_apps not opened", R"({"action":"dev_apps"})", false, false,
         {"https://maker.example/apps"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All rows share one fixture, so calls and results from the previous row must go before
        // the next one is compared.
        nativePlugin->clearCalls();
        heard.clear();
        // The plugin's script reads this member at the time of the call, so setting it here is
        // enough and the script need not be registered again.
        openUrlAnswer = c.openUrlAnswer;
        loadSettings(std::string(R"({"actions":{"s":{"actions":[)") + c.action + "]}}}");
        ASSERT_TRUE(manager->preloadAction("s", false));
        EXPECT_TRUE(manager->isActionReady("s"));
        EXPECT_EQ(manager->executeAction("s"), c.executed);
        EXPECT_EQ(openedUrls(), c.opened);
        // "Loaded" is expected in each row, even for a link that is refused later: preloading a
        // placeholder does not check its link, only executing it does.
        std::vector<Heard> expected = {{"action", framework::kAdResultLoaded, "s"}};
        if (c.executed) {
            expected.emplace_back("action", framework::kAdResultShown, "s");
        }
        EXPECT_EQ(heard, expected);
        // A failed execution keeps the prepared action.
        EXPECT_EQ(manager->getActionsSet("s")->getPendingActions().size(), c.executed ? 0u : 1u);
    }
}

// The server keeps the "/hold" request open until it is released, which lets the test look at the
// moment between sending the request and finishing it.
TEST_F(AdsActionsTest, ABackgroundPageIsRequestedWithABoundedBody) {
    nettest::LoopbackServer server;
    ASSERT_TRUE(server.isListening());
    loadSettings(R"({"actions":{"bg":{"actions":[{"action":"open_url_bg","url":")" +
                 server.url("/hold") + R"("}]}}})");
    ASSERT_TRUE(manager->preloadAction("bg", false));
    EXPECT_TRUE(manager->executeAction("bg"));
    // "Shown" is heard while the page is still unanswered, so it reports that the request was
    // started, not that the page arrived.
    EXPECT_EQ(heard.back(), Heard("action", framework::kAdResultShown, "bg"));
    // The request reaches the server (a real loopback transfer: bounded wait).
    for (int i = 0; i < 3000 && server.heldCount() == 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(server.heldCount(), 1);
    server.releaseHeld();
    engine::HttpClient* client = engine::HttpClient::getInstance();
    // Frames run between the sleeps so that the client can finish its work on the main loop; after
    // 3000 rounds the wait gives up and the check below fails instead of hanging.
    for (int i = 0; i < 3000 && client->getPendingCount() > 0; ++i) {
        frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(client->getPendingCount(), 0u);
    // `client` must not be used after this call, because the instance it points to is gone.
    engine::HttpClient::destroyInstance();
    // The result only tells whether the request was accepted: it is true before any frame has run,
    // and false for a link that is not a web address.
    EXPECT_TRUE(AdsAction::openWebPage(server.url("/large")));
    EXPECT_FALSE(AdsAction::openWebPage("file:///etc/passwd"));
    engine::HttpClient::destroyInstance();
}

// The weights 5, 3 and 1 set the order of asking. The fake plugin has no answer script here, so
// "high" stays unanswered, while the placeholder is ready at once and its execution ends the
// preload before "low" gets its turn.
TEST_F(AdsActionsTest, AConcurrentSetExecutesAPlaceholderDuringItsPreload) {
    loadSettings(R"({"actions":{"c":{"sel_mode":"concurrent","actions":[
        {"action":"ad","provider":"AdMob","ad_type":"inter","ad_id":"low","ratio":1},
        {"action":"nothing","ratio":3},
        {"action":"ad","provider":"AdMob","ad_type":"inter","ad_id":"high","ratio":5}]}}})");
    EXPECT_TRUE(manager->preloadAction("c", true));
    // Heaviest first: "high" was asked for, then the placeholder ran, and "low" never was.
    const auto shows = adMobPlugin->callsOf("showAds");
    ASSERT_EQ(shows.size(), 1u);
    EXPECT_EQ(shows[0].map().at("AdUnit"), "high");
    // The set's own listener runs the placeholder inside the "loaded" call, so listeners may
    // hear "shown" first.
    EXPECT_THAT(heard, ::testing::UnorderedElementsAre(
                           Heard("action", framework::kAdResultLoaded, "c"),
                           Heard("action", framework::kAdResultShown, "c")));
    // Executing one action also drops the others that were prepared, here the unanswered request
    // for "high".
    EXPECT_TRUE(manager->getActionsSet("c")->getPendingActions().empty());
}

// Both sets wait for an ad of the same provider, so a result for one unit is heard while the other
// set is waiting too. A set may execute only when one of its own actions is ready.
TEST_F(AdsActionsTest, OnlyALoadedOutcomeMakesWaitingSetsCheckTheirOwnActions) {
    loadSettings(R"({"actions":{
        "a":{"sel_mode":"con","actions":[{"action":"ad","provider":"AdMob","ad_type":"inter","ad_id":"ua"}]},
        "b":{"sel_mode":"con","actions":[{"action":"ad","provider":"AdMob","ad_type":"inter","ad_id":"ub"}]}}})");
    ASSERT_TRUE(manager->preloadAction("a", true));
    ASSERT_TRUE(manager->preloadAction("b", true));
    // Forgets the two preload requests, so each "showAds" counted from here on is a presentation.
    adMobPlugin->clearCalls();
    for (const int code : {6, 5, 1, 2, 100, 101}) {
        adMobPlugin->post(code, "ua");
    }
    // Posted codes are delivered during a frame; without this one the check below would pass
    // before any code had been heard.
    frame();
    EXPECT_TRUE(adMobPlugin->callsOf("showAds").empty()) << "no outcome but loaded executes";
    // Code 0 is the loaded result. It makes "ua" ready, so set a presents it, while set b finds
    // "ub" still not loaded and keeps waiting.
    adMobPlugin->post(0, "ua");
    frame();
    const auto shows = adMobPlugin->callsOf("showAds");
    ASSERT_EQ(shows.size(), 1u) << "only set a had a ready action";
    EXPECT_EQ(shows[0].map().at("AdMode"), "present");
    EXPECT_EQ(shows[0].map().at("AdUnit"), "ua");
    adMobPlugin->post(0, "ub");
    frame();
    // The count runs on from the clearing above: one call for "ua" and now one for "ub".
    ASSERT_EQ(adMobPlugin->callsOf("showAds").size(), 2u);
    EXPECT_EQ(adMobPlugin->callsOf("showAds")[1].map().at("AdUnit"), "ub");
}

TEST_F(AdsActionsTest, AnAdTravelsFromTheManagerToThePluginAndBackToTheListeners) {
    auto* adMob = manager->getProviderWithName("AdMob");
    // The settings name the ad "interstitial", but the plugin and the listeners are expected to
    // see the mapped "unit-inter".
    adMob->setIdentifierMapping("interstitial", "unit-inter");
    adMobPlugin->answerLikeANetwork("AdUnit");
    loadSettings(R"({"actions":{"startup":{"actions":[
        {"action":"ad","provider":"AdMob","ad_type":"inter","ad_id":"interstitial"}]}}})");

    ASSERT_TRUE(manager->preloadAction("startup", false));
    // The request has been made, but its answer is only posted, so the action is not ready until
    // the next frame.
    EXPECT_FALSE(manager->isActionReady("startup"));
    frame();
    EXPECT_EQ(heard, (std::vector<Heard>{{"AdMob", framework::kAdResultLoaded, "unit-inter"}}));
    EXPECT_TRUE(manager->isActionReady("startup"));

    ASSERT_TRUE(manager->executeAction("startup"));
    // Presenting uses up the loaded ad at once, before the plugin's "shown" answer arrives with
    // the next frame.
    EXPECT_FALSE(manager->isActionReady("startup"));
    frame();
    EXPECT_EQ(heard.back(), Heard("AdMob", framework::kAdResultShown, "unit-inter"));
    const auto shows = adMobPlugin->callsOf("showAds");
    ASSERT_EQ(shows.size(), 2u);
    EXPECT_EQ(shows[0].map(), (engine::PluginStringMap{{"AdMode", "preload"},
                                                       {"AdUnit", "unit-inter"},
                                                       {"AdType", "interstitial"}}));
    // Parameter 0 of a recorded "showAds" is the map and parameter 1 is the position.
    EXPECT_EQ(shows[0].integer(1), 1);
    EXPECT_EQ(shows[1].map().at("AdMode"), "present");
}

TEST_F(AdsActionsTest, ARemovedProviderIsNoLongerHeard) {
    // This reference keeps the provider alive after its removal, so the silence below shows that
    // the manager stopped listening, not that the provider was destroyed.
    engine::RefPtr<framework::AdProvider> adMob = manager->getProviderWithName("AdMob");
    ASSERT_TRUE(adMob->preloadAd(2, "u", false, 0, {}, {}));
    manager->removeProviderWithName("AdMob");
    EXPECT_EQ(manager->getProviderWithName("AdMob"), nullptr);
    adMobPlugin->post(0, "u");
    frame();
    EXPECT_TRUE(heard.empty());
}

}  // namespace
