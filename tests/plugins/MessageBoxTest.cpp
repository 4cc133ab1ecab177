/*
 * Shows message boxes through the native plugin and answers them with simulated touches and the
 * back key. A box is asked for with a tag, and its answer is polled by that tag: -1 while
 * undecided, 1 for yes, 0 for no. Boxes come and go over several frames, so the tests call run to
 * let one arrive before touching it or vanish before checking that it is gone. The director holds
 * the overlay the boxes lie on, and the plugin outlives a box and remembers its answer.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/KeyCode.h"
#include "engine/nodes/Scene.h"
#include "engine/plugin/PluginParameter.h"
#include "engine/support/EngineFixture.h"
#include "plugins/desktop/DesktopNativePlugin.h"
#include "plugins/desktop/MessageBoxPanel.h"
#include "support/LogCapture.h"

namespace {

using engine::PluginParameter;
using plugins::DesktopNativePlugin;
using plugins::MessageBoxPanel;

// The native plugin over a running scene, its boxes answered by touches dispatched through the
// director and by the back key.
class MessageBoxTest : public enginetest::EngineTest, protected testsupport::LogLines {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        startCapture();  // labels without a font rasterizer log
        director()->runWithScene(engine::Scene::create());
        // A step of no time lets the director take up the scene before the plugin is used, without
        // advancing any animation.
        director()->step(0.0f);
        plugin = DesktopNativePlugin::create();
    }
    void TearDown() override {
        // Releases the plugin and the boxes it may still refer to while the engine is running.
        plugin.reset();
        EngineTest::TearDown();
        stopCapture();
    }

    // Sends the request as the map of texts the plugin expects, the tag included. An empty
    // negative text asks for a box with one button.
    void show(int tag, const std::string& title, const std::string& negative = "No") {
        plugin->callVoid("showMessageBox",
                         {PluginParameter::stringMap({{"title", title},
                                                      {"message", "Do you like candy?"},
                                                      {"positive", "Yes"},
                                                      {"negative", negative},
                                                      {"tag", std::to_string(tag)}})});
    }
    // Gives -1, 0 or 1 as described above. A tag that was never asked for also gives 0, so 0 alone
    // doesn't prove that a box was answered.
    int result(int tag) {
        return plugin->callInt("getMessageBoxResultByTag", {PluginParameter::integer(tag)});
    }
    static void run(float seconds) {
        // The small margin keeps the rounding errors of the summed frame times from adding a
        // frame: run(0.1f) makes 6 steps, since after the sixth elapsed is about 0.1, which is
        // past 0.0999.
        for (float elapsed = 0.0f; elapsed < seconds - 1e-4f; elapsed += 1.0f / 60.0f) {
            director()->step(1.0f / 60.0f);
        }
    }
    // Taps the middle of `button`, as a player would.
    static void tap(engine::Node* button) {
        const engine::Size size = button->getContentSize();
        // The middle is computed in the button's own space and then converted, so the tap lands
        // right wherever the panel and its container are placed.
        const engine::Vec2 at =
            button->convertToWorldSpace(engine::Vec2(size.width / 2.0f, size.height / 2.0f));
        // Start and end share the touch id 1 and the same point, so the button sees one finger
        // that was lifted inside it.
        director()->getEventDispatcher()->dispatchTouchBegan(1, at);
        director()->getEventDispatcher()->dispatchTouchEnded(1, at);
    }
    static void backKey() {
        director()->getEventDispatcher()->dispatchKeyReleased(engine::KeyCode::KEY_BACK);
    }
    std::string shownTitle() const {
        MessageBoxPanel* box = plugin->getShownMessageBox();
        // A null box becomes a readable text, so a failed comparison prints "(none)" instead of
        // crashing the test.
        return box == nullptr ? "(none)" : box->getTitleLabel()->getString();
    }

    engine::RefPtr<DesktopNativePlugin> plugin;
};

TEST_F(MessageBoxTest, TheBoxShowsItsTextsOnTheOverlayAndTheButtonsAnswerIt) {
    struct Case {
        const char* what;
        const char* button;
        int answer;
    };
    const std::vector<Case> cases = {{"yes", "positive", 1}, {"no", "negative", 0}};
    // Each case gets a tag of its own, 10 and then 11, because answers are kept and a reused tag
    // would start with an old one.
    int tag = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        show(tag, "Question");
        // The tag counts as undecided at once, before a single frame has brought the box up.
        EXPECT_EQ(result(tag), -1);
        run(1.0f);
        MessageBoxPanel* box = plugin->getShownMessageBox();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->getContainer()->getParent(), director()->getOverlay());
        EXPECT_EQ(box->getTitleLabel()->getString(), "Question");
        EXPECT_EQ(box->getMessageLabel()->getString(), "Do you like candy?");
        ASSERT_NE(box->getNegativeButton(), nullptr);
        EXPECT_EQ(box->getPositiveButton()->getTitleForState(engine::Control::State::NORMAL),
                  "Yes");
        EXPECT_EQ(box->getNegativeButton()->getTitleForState(engine::Control::State::NORMAL), "No");
        EXPECT_EQ(result(tag), -1) << "undecided while shown";

        // The table can only name the button, because the buttons don't exist until the box is
        // shown.
        tap(std::string(c.button) == "positive" ? box->getPositiveButton()
                                                : box->getNegativeButton());
        // The answer can be read straight after the tap, with no frame in between; the box is
        // still on its way out.
        EXPECT_EQ(result(tag), c.answer);
        // A second answer while it leaves changes nothing.
        backKey();
        // For the "no" case this is the opposite answer, and for "yes" the back key above was, so
        // both directions are tried.
        tap(box->getPositiveButton());
        EXPECT_EQ(result(tag), c.answer);
        run(1.0f);
        EXPECT_EQ(plugin->getShownMessageBox(), nullptr);
        EXPECT_EQ(result(tag), c.answer) << "the answer stays";
        ++tag;
    }
}

TEST_F(MessageBoxTest, TheBackKeyAnswersNoAndAOneButtonBoxHasOnlyThePositiveButton) {
    show(0, "Notice", "");
    run(1.0f);
    MessageBoxPanel* box = plugin->getShownMessageBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getNegativeButton(), nullptr);
    // One button spans the panel's inner width, centred.
    EXPECT_FLOAT_EQ(box->getPositiveButton()->getPositionX(), box->getContentSize().width / 2.0f);
    backKey();
    // The back key means no even where the box offers no such button, so a caller with a
    // one-button box gets 0 here and 1 for a tap.
    EXPECT_EQ(result(0), 0);
    run(1.0f);
    EXPECT_EQ(plugin->getShownMessageBox(), nullptr);
}

TEST_F(MessageBoxTest, BoxesAreAnsweredIndependentlyByTag) {
    show(0, "First");
    run(1.0f);
    show(1, "Second");
    run(1.0f);
    // The newer box lies on top and answers the back key; the first waits beneath it.
    EXPECT_EQ(shownTitle(), "Second");
    backKey();
    EXPECT_EQ(result(1), 0);
    // Only the box on top took the key; tag 0 is still open.
    EXPECT_EQ(result(0), -1);
    run(1.0f);
    // Once the newer box is gone, the plugin counts the one beneath it as shown again and it can
    // be tapped.
    EXPECT_EQ(shownTitle(), "First");
    tap(plugin->getShownMessageBox()->getPositiveButton());
    EXPECT_EQ(result(0), 1);
    EXPECT_EQ(result(1), 0);
    EXPECT_EQ(result(7), 0) << "a tag never asked for";
    run(1.0f);
    EXPECT_EQ(plugin->getShownMessageBox(), nullptr);
}

TEST_F(MessageBoxTest, ABoxAskedForWhileTheLastOneLeavesGetsANewContainer) {
    show(0, "Leaving");
    run(1.0f);
    backKey();
    // No frame runs between the back key and this request, so the first box is still present; the
    // new one must not vanish with it.
    show(1, "Arriving");  // during the leaving box's dismissal
    run(1.0f);
    EXPECT_EQ(shownTitle(), "Arriving");
    EXPECT_EQ(result(0), 0);
    // The back key was spent on the leaving box and doesn't answer the new one.
    EXPECT_EQ(result(1), -1);
    backKey();
    EXPECT_EQ(result(1), 0);
}

TEST_F(MessageBoxTest, ABoxStillShowsAfterTheOverlayWasReplaced) {
    show(0, "Before");
    run(1.0f);
    // The plugin isn't told of the reset, so it must notice that its earlier box and overlay are
    // gone and put the next box on the current overlay.
    director()->reset();  // drops the overlay with the box on it
    director()->runWithScene(engine::Scene::create());
    director()->step(0.0f);
    show(1, "After");
    run(1.0f);
    ASSERT_EQ(shownTitle(), "After");
    EXPECT_EQ(plugin->getShownMessageBox()->getContainer()->getParent(), director()->getOverlay());
    // Shows that the box on the new overlay also receives touches, not only that it is attached.
    tap(plugin->getShownMessageBox()->getPositiveButton());
    EXPECT_EQ(result(1), 1);
}

TEST_F(MessageBoxTest, TheApplicationsStyleIsUsed) {
    plugins::MessageBoxStyle style;
    style.fontFile = "fonts/other.ttf";
    style.titleColor = engine::Color3B(1, 2, 3);
    style.width = 480.0f;
    // Set before show, because the box is built from the style the plugin has at that time.
    plugin->setMessageBoxStyle(style);
    show(0, "Styled");
    run(1.0f);
    MessageBoxPanel* box = plugin->getShownMessageBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getTitleLabel()->getFontFile(), "fonts/other.ttf");
    EXPECT_EQ(box->getTitleLabel()->getColor(), engine::Color3B(1, 2, 3));
    EXPECT_FLOAT_EQ(box->getContentSize().width, 480.0f);
}

TEST_F(MessageBoxTest, ARequestWithoutAValidTagShowsNothing) {
    // No digits, a letter, digits followed by a letter, a leading space, and a number too large
    // for a 32-bit int. The tag must be a whole number from its first character to its last.
    for (const char* tag : {"", "x", "3x", " 3", "99999999999"}) {
        SCOPED_TRACE(tag);
        plugin->callVoid("showMessageBox",
                         {PluginParameter::stringMap({{"title", "T"}, {"tag", tag}})});
        // A few frames, so that a box put up with a delay would be noticed as well.
        run(0.1f);
        EXPECT_EQ(plugin->getShownMessageBox(), nullptr);
    }
    // The tag is left out altogether here, where the loop passed one with a bad value.
    plugin->callVoid("showMessageBox", {PluginParameter::stringMap({{"title", "T"}})});
    EXPECT_EQ(plugin->getShownMessageBox(), nullptr);
    EXPECT_TRUE(logged("showMessageBox without a valid \"tag\""));
}

}  // namespace
