/*
 * Builds the about popup over faked services and checks its texts, its layout, the analytics event
 * it logs and its release after the back key. The popup type is wrapped in a counter of live
 * instances, which the fixture resets before a test and expects back at zero afterwards. The
 * version label is checked twice over, with an answer from the native plugin and without one.
 */
#include "screens/AboutMenuOwner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "PopupTestSupport.h"
#include "ServiceFakes.h"
#include "framework/services/BuildConfig.h"
#include "framework/services/NativeHelper.h"

namespace {

using crumbleton::AboutMenuOwner;
using CountedAbout = screenstest::Counted<AboutMenuOwner>;

class AboutMenuOwnerTest : public screenstest::PopupTest {
protected:
    void SetUp() override {
        PopupTest::SetUp();
        screenstest::useServiceFakes();
        // The counter is static and shared by the tests, so a popup leaked by one test must not
        // fail the next.
        CountedAbout::alive = 0;
    }
    void TearDown() override {
        // Puts back the empty answer, which stands for no answer, so a version set by a test
        // doesn't outlast it.
        screenstest::nativePlugin().answerString("getBundleVersion", "");
        PopupTest::TearDown();
        // Counted only after the base teardown, so that a popup released there isn't taken for a
        // leak.
        EXPECT_EQ(CountedAbout::alive, 0) << "an about popup leaked";
    }
};

// The texts of the labels below `node`, in document order.
void collectTexts(const engine::Node* node, std::vector<std::string>& texts) {
    for (const engine::Node* child : node->getChildren()) {
        if (const auto* label = dynamic_cast<const engine::Label*>(child)) {
            texts.push_back(label->getString());
        }
        // A label's own children are searched too, so a parent's text comes before the texts below
        // it.
        collectTexts(child, texts);
    }
}

TEST_F(AboutMenuOwnerTest, ThePageShowsTheNameVersionCreditsAndMaker) {
    engine::RefPtr<CountedAbout> popup(CountedAbout::create(AboutMenuOwner::kDefaultLayout));
    ASSERT_TRUE(popup);
    EXPECT_FALSE(logged("no sprite frame")) << "a picture of the page is missing";
    EXPECT_FALSE(logged("was not assigned")) << "a member of the page went unbound";
    engine::Label* version = popup->getVersionLabel();
    ASSERT_NE(version, nullptr);
    // Without an answer from the native plugin, the build's own version, as --version prints.
    EXPECT_EQ(version->getString(), framework::build::kVersion);
    EXPECT_EQ(version->getFontFile(), "fonts/happy_sans.ttf");

    std::vector<std::string> texts;
    collectTexts(popup->getInfoBackground(), texts);
    for (const char* text : {"Crumbleton", "Made with love by the Crumbleton team", "Quorvel"}) {
        EXPECT_NE(std::find(texts.begin(), texts.end(), text), texts.end()) << text;
    }
    // The page hangs by its centre at the centre of the panel.
    const engine::Node* page = version->getParent();
    // The label's parent is the page and the page's parent is the panel; the position below is
    // therefore in the panel's coordinates.
    ASSERT_EQ(page->getParent(), popup->getInfoBackground());
    EXPECT_FALSE(page->isIgnoreAnchorPointForPosition());
    const engine::Size& panel = popup->getInfoBackground()->getContentSize();
    EXPECT_EQ(page->getPosition(), engine::Vec2(panel.width / 2.0f, panel.height / 2.0f));

    const std::vector<servicestest::RecordedCall> events =
        screenstest::analyticsPlugin().callsOf("logEvent");
    // The popup has been created but not presented, so creation alone logs the screen view, and
    // does so once.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].string(0), "screen_about");
    EXPECT_EQ(events[0].map(1), (engine::PluginStringMap{{"is_screen", "true"}}));
}

TEST_F(AboutMenuOwnerTest, TheVersionIsThePluginsOrElseTheBuilds) {
    struct Case {
        const char* pluginAnswer;
        std::string shown;
    };
    // An empty answer falls back to the build's version, while "7.3.1" is shown as it came.
    const Case cases[] = {{"", framework::build::kVersion}, {"7.3.1", "7.3.1"}};
    for (const Case& c : cases) {
        screenstest::nativePlugin().answerString("getBundleVersion", c.pluginAnswer);
        engine::RefPtr<CountedAbout> popup(CountedAbout::create(AboutMenuOwner::kDefaultLayout));
        ASSERT_TRUE(popup);
        EXPECT_EQ(popup->getVersionLabel()->getString(), c.shown) << c.pluginAnswer;
    }
    // No native plugin at all.
    engine::PluginRegistry::getInstance()->unregisterPlugin("PluginNative");
    framework::NativeHelper withoutPlugin;
    EXPECT_EQ(AboutMenuOwner::versionText(withoutPlugin), framework::build::kVersion);
    // The registry is shared, so the fake has to be put back for whatever runs after this test.
    engine::PluginRegistry::getInstance()->registerPlugin(&screenstest::nativePlugin());
}

TEST_F(AboutMenuOwnerTest, TheBackKeyDismissesAndFreesIt) {
    engine::RefPtr<CountedAbout> popup(CountedAbout::create(AboutMenuOwner::kDefaultLayout));
    ASSERT_TRUE(popup);
    int dismissed = 0;
    popup->setOnDismissed([&dismissed](crumbleton::PopupMenuOwner*) { ++dismissed; });
    popup->present(nullptr, true);
    run(1.0f);
    std::string name;
    int priority = -1;
    framework::BackButtonManager::getInstance()->getMaxPriority(name, priority);
    EXPECT_EQ(name, "about");
    screenstest::pressBackKey();
    run(0.5f);
    EXPECT_EQ(dismissed, 1);
    EXPECT_FALSE(popup->hasBackKeyEntry());
    // The one reference left is the local one: presenting and dismissing gave theirs back, so
    // clearing it below destroys the popup.
    EXPECT_EQ(popup->getReferenceCount(), 1u);
    popup = nullptr;
    EXPECT_EQ(CountedAbout::alive, 0);
}

}  // namespace
