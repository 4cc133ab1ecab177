/*
 * Tests the native helper: dialogs that report back through callbacks, questions passed on to the
 * plugin, and the check of web addresses before they are opened. Showing a dialog returns a tag,
 * and the helper asks the plugin for the result of each pending tag once per frame. The fake
 * plugin answers from a map, so a test shows a dialog, enters a result under its tag and runs a
 * frame to see the callback fire. A result of -1 means undecided, 0 means no, and 1 or 7 are both
 * taken as yes.
 */
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "framework/services/NativeHelper.h"
#include "tests/framework/services/FakePlugin.h"
#include "tests/framework/services/ServicesTestFixture.h"

namespace {

using engine::PluginParameters;
using engine::PluginStringMap;
using framework::NativeHelper;
using servicestest::FakePlugin;

// A native plugin whose dialogs answer from `results` by tag (-1 until a test decides).
class NativeHelperTest : public servicestest::ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        // Comes after the base set-up, which clears the registry and would remove the plugin
        // again.
        plugin = servicestest::registerFake<FakePlugin>("PluginNative");
        for (const char* method : {"getMessageBoxResultByTag", "getSaveImageResultByTag",
                                   "getSharingDialogResultByTag"}) {
            // Looks the result up at each poll instead of fixing it here, so a test can decide a
            // dialog after showing it.
            plugin->scriptInt(method, [this, method](const PluginParameters& parameters) {
                // A method without results gets an empty inner map here, so its dialogs stay
                // undecided.
                auto found = results[method].find(parameters.at(0).asInteger());
                return found != results[method].end() ? found->second : -1;
            });
        }
    }

    // Counts the polls of one kind so far; two readings around some frames show whether polling
    // went on.
    int pollsOf(const char* method) const {
        return static_cast<int>(plugin->callsOf(method).size());
    }

    engine::RefPtr<FakePlugin> plugin;
    std::map<std::string, std::map<int, int>> results;  ///< method → tag → result
};

TEST_F(NativeHelperTest, EachKindCountsTagsFromZeroAndEachCallbackFiresWhenItsResultIsDecided) {
    NativeHelper helper;
    std::vector<std::string> fired;
    // Makes a callback that logs the dialog's name and its answer. The name is copied into the
    // inner function, because the outer one has long returned when the callback fires.
    auto record = [&fired](std::string name) {
        return [&fired, name](bool accepted) { fired.push_back(name + (accepted ? ":yes" : ":no")); };
    };
    EXPECT_EQ(helper.showMessageBox("Quit?", "Really", "Yes", "No", record("box0")), 0);
    EXPECT_EQ(helper.showMessageBox("Rate", "Stars", "Sure", "Later", record("box1")), 1);
    EXPECT_EQ(helper.saveImageToGallery("/tmp/a.png", record("save0")), 0);

    const auto boxes = plugin->callsOf("showMessageBox");
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].map(), (PluginStringMap{{"title", "Rate"},
                                                {"message", "Stars"},
                                                {"positive", "Sure"},
                                                {"negative", "Later"},
                                                {"tag", "1"}}));
    EXPECT_EQ(plugin->callsOf("saveImageToGallery").at(0).map(),
              (PluginStringMap{{"file", "/tmp/a.png"}, {"tag", "0"}}));

    // The helper polls by itself once per frame; undecided dialogs stay pending.
    frame();
    EXPECT_TRUE(fired.empty());
    // Decides the second box before the first: its callback fires alone, and the older one stays
    // pending.
    results["getMessageBoxResultByTag"][1] = 0;
    frame();
    EXPECT_EQ(fired, std::vector<std::string>{"box1:no"});
    results["getSaveImageResultByTag"][0] = 1;
    results["getMessageBoxResultByTag"][0] = 7;
    frame();
    // The save was decided before the box in the lines above, yet the box fires first. The order
    // within a frame comes from the helper's polling and not from the order of the decisions.
    EXPECT_EQ(fired, (std::vector<std::string>{"box1:no", "box0:yes", "save0:yes"}));
    EXPECT_FALSE(helper.hasPendingCallbacks());

    // With nothing pending the helper stops polling.
    const int pollsBefore = pollsOf("getMessageBoxResultByTag");
    frame();
    frame();
    EXPECT_EQ(pollsOf("getMessageBoxResultByTag"), pollsBefore);
    EXPECT_EQ(fired.size(), 3u);
}

// The first callback changes the pending entries while the helper is going through them, removing
// one and adding another.
TEST_F(NativeHelperTest, ACallbackMayStartAnotherDialogAndRemoveAPendingOneDuringThePoll) {
    NativeHelper helper;
    std::vector<std::string> fired;
    int third = -1;
    helper.showMessageBox("a", "", "", "", [&](bool) {
        fired.push_back("first");
        // Tag 1 belongs to the second box, which is shown further down but before the frame in
        // which this callback runs.
        helper.removeMessageBoxCallback(1);
        third = helper.showMessageBox("c", "", "", "", [&](bool ok) {
            fired.push_back(ok ? "third:yes" : "third:no");
        });
    });
    helper.showMessageBox("b", "", "", "", [&](bool) { fired.push_back("second"); });
    // All three results are there before the first poll, tag 2 even before its dialog exists. What
    // keeps the second callback silent is therefore its removal, and what delays the third is that
    // it was added during the poll.
    results["getMessageBoxResultByTag"] = {{0, 1}, {1, 1}, {2, 1}};

    frame();
    EXPECT_EQ(fired, std::vector<std::string>{"first"}) << "a removed entry must not fire";
    // Tag 1 is free after the removal but is not given out again.
    EXPECT_EQ(third, 2);
    frame();
    EXPECT_EQ(fired, (std::vector<std::string>{"first", "third:yes"}));
    EXPECT_FALSE(helper.hasPendingCallbacks());
}

TEST_F(NativeHelperTest, ARemovedCallbackIsNeverCalledAndUpdateMayBeCalledByTheOwnerToo) {
    NativeHelper helper;
    int calls = 0;
    const int tag = helper.showSharingDialog("hi", "", "", [&](bool) { ++calls; });
    helper.removeSharingDialogCallback(tag);
    results["getSharingDialogResultByTag"][tag] = 1;
    // The frame polls once more after this call by hand, so a removed callback has two chances to
    // fire wrongly, and a pending one could fire twice.
    helper.update(0.0f);
    frame();
    EXPECT_EQ(calls, 0);

    // Adds 10 for yes and 1 for no, so a total of 1 proves both the single call and its answer;
    // two calls with no would give 2.
    helper.saveImageToGallery("/tmp/b.png", [&](bool ok) { calls += ok ? 10 : 1; });
    results["getSaveImageResultByTag"][0] = 0;
    helper.update(0.0f);
    frame();
    EXPECT_EQ(calls, 1) << "called once, with false";
}

struct SharingCase {
    const char* text;
    const char* file;
    const char* link;
    // The complete map expected, so a field sent with an empty value fails the comparison.
    PluginStringMap sent;
};

class NativeHelperSharingTest : public NativeHelperTest,
                                public ::testing::WithParamInterface<SharingCase> {};

TEST_P(NativeHelperSharingTest, TheSharingDialogSendsOnlyTheFieldsThatAreNotEmpty) {
    const SharingCase& c = GetParam();
    NativeHelper helper;
    helper.showSharingDialog(c.text, c.file, c.link, nullptr);
    ASSERT_EQ(plugin->callsOf("showSharingDialog").size(), 1u);
    EXPECT_EQ(plugin->callsOf("showSharingDialog")[0].map(), c.sent);
}

// The tag is sent in each case, even when text, file and link are all empty.
INSTANTIATE_TEST_SUITE_P(
    Fields, NativeHelperSharingTest,
    ::testing::Values(
        SharingCase{"", "/tmp/p.png", "", {{"file", "/tmp/p.png"}, {"tag", "0"}}},
        SharingCase{"hello", "", "https://x.example/",
                    {{"text", "hello"}, {"link", "https://x.example/"}, {"tag", "0"}}},
        SharingCase{"", "", "", {{"tag", "0"}}},
        SharingCase{"t", "f", "l", {{"text", "t"}, {"file", "f"}, {"link", "l"}, {"tag", "0"}}}));

TEST_F(NativeHelperTest, TheGettersAskThePluginByMethodName) {
    plugin->answerString("getBundleId", "org.example.game");
    plugin->answerString("getBundleVersion", "1.2.3");
    plugin->answerInt("getBundleVersionNumber", 10203);
    plugin->answerBool("isTablet", true);
    NativeHelper helper;
    EXPECT_EQ(helper.getBundleId(), "org.example.game");
    EXPECT_EQ(helper.getBundleVersion(), "1.2.3");
    EXPECT_EQ(helper.getBundleVersionNumber(), 10203);
    EXPECT_TRUE(helper.isTablet());
    for (const auto& call : plugin->calls()) {
        EXPECT_TRUE(call.parameters.empty()) << call.method;
    }
}

// Without a plugin the callers still get tags and answers, so code that waits for a callback is
// not left waiting.
TEST_F(NativeHelperTest, WithoutThePluginEveryRequestIsAnsweredNoInTheNextFrame) {
    engine::PluginRegistry::getInstance()->clear();
    NativeHelper helper;
    EXPECT_EQ(helper.getBundleId(), "");
    EXPECT_EQ(helper.getBundleVersion(), "");
    EXPECT_EQ(helper.getBundleVersionNumber(), 0);
    EXPECT_FALSE(helper.isTablet());
    EXPECT_FALSE(helper.openURL("https://example.org/"));

    std::vector<std::string> answers;
    auto record = [&answers](std::string name) {
        return [&answers, name](bool ok) { answers.push_back(name + (ok ? ":yes" : ":no")); };
    };
    EXPECT_EQ(helper.showMessageBox("t", "m", "y", "n", record("box0")), 0);
    EXPECT_EQ(helper.showMessageBox("t", "m", "y", "n", record("box1")), 1);
    EXPECT_EQ(helper.saveImageToGallery("/tmp/x.png", record("save")), 0);
    EXPECT_EQ(helper.showSharingDialog("t", "", "", record("share")), 0);
    // The answer without a plugin is 0 and not -1. The requests therefore count as decided with
    // no, and the next poll fires and removes them.
    EXPECT_EQ(helper.getMessageBoxResultByTag(0), 0);
    EXPECT_EQ(helper.getSaveImageResultByTag(0), 0);
    EXPECT_EQ(helper.getSharingDialogResultByTag(0), 0);

    frame();
    EXPECT_EQ(answers, (std::vector<std::string>{"box0:no", "box1:no", "save:no", "share:no"}));
    EXPECT_FALSE(helper.hasPendingCallbacks());
}

struct URLCase {
    // A std::string and not a C string, so that an address can contain a zero byte.
    std::string url;
    bool openable;
};

// GoogleTest finds this function by its name and argument type and uses it to print a case. Two
// addresses are over 2000 bytes long, so the text is cut at 48 bytes, and the size tells them
// apart.
void PrintTo(const URLCase& c, std::ostream* out) {
    *out << '"' << c.url.substr(0, 48) << (c.url.size() > 48 ? "..." : "") << "\" ("
         << c.url.size() << " bytes)";
}

class OpenableURLTest : public ::testing::TestWithParam<URLCase> {};

TEST_P(OpenableURLTest, OnlyPlainWebAddressesAreOpenable) {
    EXPECT_EQ(NativeHelper::isOpenableURL(GetParam().url), GetParam().openable)
        << "\"" << GetParam().url << "\"";
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, OpenableURLTest,
    ::testing::Values(
        URLCase{"https://example.org/", true}, URLCase{"http://example.org/a?b=c&d", true},
        URLCase{"HTTPS://EXAMPLE.ORG/", true}, URLCase{"HtTp://example.org", true},
        URLCase{"https://play.example/store/search?q=pub:Quorvel", true},
        URLCase{"https://", false}, URLCase{"", false}, URLCase{"file:///etc/passwd", false},
        URLCase{"javascript:alert(1)", false}, URLCase{"market://details?id=x", false},
        URLCase{"amzn://apps/android?p=x", false}, URLCase{"ftp://example.org/", false},
        URLCase{"-x", false}, URLCase{"--help", false}, URLCase{"https:/example.org", false},
        URLCase{"example.org", false}, URLCase{" https://example.org/", false},
        URLCase{"https://example.org/a b", false}, URLCase{"https://example.org/\n", false},
        URLCase{"https://example.org/\t", false}, URLCase{"https://example.org/\x7f", false},
        URLCase{std::string("https://example.org/\0x", 22), false},
        URLCase{"https://example.org/" + std::string(2048 - 20, 'a'), true},
        URLCase{"https://example.org/" + std::string(2048 - 19, 'a'), false}));

TEST_F(NativeHelperTest, OpenURLPassesOnlyOpenableAddressesAndReportsWhetherTheLaunchStarted) {
    bool started = true;
    // Captures the flag by reference, so changing it below changes the plugin's next answer.
    plugin->scriptBool("openURL", [&started](const PluginParameters&) { return started; });
    NativeHelper helper;
    EXPECT_TRUE(helper.openURL("https://example.org/"));
    started = false;
    EXPECT_FALSE(helper.openURL("http://example.org/"));
    EXPECT_FALSE(helper.openURL("file:///home"));
    EXPECT_FALSE(helper.openURL("-https://example.org/"));

    // A refused address and a failed launch both return false; the plugin's record tells them
    // apart. Four attempts leave two calls, and the failed launch is one of them.
    const auto calls = plugin->callsOf("openURL");
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].string(), "https://example.org/");
    EXPECT_EQ(calls[1].string(), "http://example.org/");
    EXPECT_EQ(calls[0].parameters.size(), 1u);
}

}  // namespace
