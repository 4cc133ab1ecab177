/*
 * Checks a popup that shows one of two pages at a time, switched by two candies with a cross-fade.
 * The tests tap through the event dispatcher and step a virtual clock, then read the current page,
 * the pages' parents, the candies' enabled state and the number of lick sounds. Popups are made as
 * a counted subclass, so the fixture can require that none is alive after a test. Reference counts
 * matter too: a running switch holds the popup, and a finished or interrupted one must let it go.
 */
#include "screens/RulesMenuOwner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PopupTestSupport.h"
#include "ServiceFakes.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"

namespace {

using crumbleton::RulesMenuOwner;
using CountedRules = screenstest::Counted<RulesMenuOwner>;

// Taps are dispatched in world coordinates, so the middle of the node's own box is converted
// first: a node of 100 by 40 yields the world place of its local point (50, 20).
engine::Vec2 centreOf(const engine::Node* node) {
    const engine::Size& size = node->getContentSize();
    return node->convertToWorldSpace(engine::Vec2(size.width / 2.0f, size.height / 2.0f));
}

// The opacity of the first child of `page`, which shows how far its fade has gone (-1 for a
// page without children).
int firstChildOpacity(const engine::Node* page) {
    // An opacity runs from 0 to 255, so -1 cannot be mistaken for one and fails the half-way
    // checks.
    return page->getChildren().empty() ? -1 : page->getChildren().front()->getOpacity();
}

class RulesMenuOwnerTest : public screenstest::PopupTest {
protected:
    void SetUp() override {
        PopupTest::SetUp();
        screenstest::useServiceFakes();
        CountedRules::alive = 0;
    }
    // The count is read after the base teardown, so a popup let go during that teardown is not
    // reported as a leak.
    void TearDown() override {
        PopupTest::TearDown();
        EXPECT_EQ(CountedRules::alive, 0) << "a rules popup leaked";
    }

    // A rules popup on the running scene, its appearance over.
    engine::RefPtr<CountedRules> presentedPopup() {
        engine::RefPtr<CountedRules> popup(CountedRules::create(RulesMenuOwner::kDefaultLayout));
        EXPECT_TRUE(popup);
        // EXPECT_TRUE does not stop the function, and ASSERT_TRUE cannot be used where a value is
        // returned. The null popup is therefore passed back, and callers assert on it again.
        if (popup) {
            popup->present(nullptr, true);
            // These frames also drain the autorelease left by creation. Without them the tests
            // that expect a reference count of 1 would see a higher one.
            run(1.0f);
        }
        return popup;
    }
    int licks() const { return audio->playsOf("lick.wav"); }
};

TEST_F(RulesMenuOwnerTest, ItOpensOnTheMainGoalWithBothCandiesLabelled) {
    engine::RefPtr<CountedRules> popup(CountedRules::create(RulesMenuOwner::kDefaultLayout));
    ASSERT_TRUE(popup);
    EXPECT_FALSE(logged("no sprite frame")) << "a picture of the pages is missing";
    EXPECT_FALSE(logged("refused")) << "a page layout was refused";
    ASSERT_NE(popup->getMainGoalContent(), nullptr);
    ASSERT_NE(popup->getLineTypesContent(), nullptr);
    EXPECT_NE(popup->getMainGoalContent(), popup->getLineTypesContent());
    for (engine::Layer* page : {popup->getMainGoalContent(), popup->getLineTypesContent()}) {
        // With the anchor point respected, the position compared below is the place of the page's
        // anchor and not of its corner.
        EXPECT_FALSE(page->isIgnoreAnchorPointForPosition());
        EXPECT_FALSE(page->getChildren().empty()) << "a page shows nothing";
    }
    // The main goal sits at the centre of the panel; the line types wait off the panel.
    engine::Node* panel = popup->getInfoBackground();
    EXPECT_EQ(popup->getCurrentContent(), popup->getMainGoalContent());
    EXPECT_EQ(popup->getMainGoalContent()->getParent(), panel);
    EXPECT_EQ(popup->getMainGoalContent()->getPosition(),
              engine::Vec2(panel->getContentSize().width / 2.0f,
                           panel->getContentSize().height / 2.0f));
    EXPECT_EQ(popup->getLineTypesContent()->getParent(), nullptr);
    // Its page fits on the panel, left of the candies.
    const engine::Rect page = popup->getMainGoalContent()->getBoundingBox();
    EXPECT_GE(page.getMinX(), 0.0f);
    // The page may reach up to 10 points past the candy's left edge.
    EXPECT_LE(page.getMaxX(), popup->getTopCandy()->getBoundingBox().getMinX() + 10.0f);

    auto* cache = engine::SpriteFrameCache::getInstance();
    const std::pair<engine::Control*, const char*> labels[] = {
        {popup->getTopCandy(), RulesMenuOwner::kMainGoalLabelFrame},
        {popup->getBottomCandy(), RulesMenuOwner::kLineTypesLabelFrame}};
    for (const auto& [candy, frame] : labels) {
        // The cast gives null both for a missing child and for a child that is not a sprite, so
        // one assertion covers the two.
        auto* label = dynamic_cast<engine::Sprite*>(
            candy->getChildByName(RulesMenuOwner::kCandyLabelName));
        ASSERT_NE(label, nullptr) << frame;
        EXPECT_EQ(label->getSpriteFrame(), cache->getSpriteFrameByName(frame)) << frame;
        // The comparison above would also hold if the cache and the label both had no frame; this
        // rules that out.
        EXPECT_NE(label->getSpriteFrame(), nullptr) << frame;
    }
    // The candy of the page on show is disabled, so only a switch to the other page can be asked
    // for.
    EXPECT_FALSE(popup->getTopCandy()->isEnabled());
    EXPECT_TRUE(popup->getBottomCandy()->isEnabled());

    // The screen view is logged once, as a screen.
    const std::vector<servicestest::RecordedCall> events =
        screenstest::analyticsPlugin().callsOf("logEvent");
    // This must stop the test on failure, since the lines below index the first event.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].string(0), "screen_rules");
    EXPECT_EQ(events[0].map(1), (engine::PluginStringMap{{"is_screen", "true"}}));

    // The back key belongs to the popup while it is shown.
    popup->present(nullptr, false);
    std::string name;
    int priority = -1;
    // Both arguments are filled in by the call; only the name of the entry with the highest
    // priority is of interest.
    framework::BackButtonManager::getInstance()->getMaxPriority(name, priority);
    EXPECT_EQ(name, "rules");
    popup->dismiss(false);
}

TEST_F(RulesMenuOwnerTest, TheCandiesCrossFadeBetweenThePagesBothWays) {
    engine::RefPtr<CountedRules> popup = presentedPopup();
    ASSERT_TRUE(popup);
    engine::Layer* mainGoal = popup->getMainGoalContent();
    engine::Layer* lineTypes = popup->getLineTypesContent();
    struct Step {
        engine::Control* candy;
        engine::Layer* from;
        engine::Layer* to;
    };
    // The order matters: the top candy starts disabled and becomes usable only when the first
    // switch has ended, and the second step starts from the page the first one reached.
    const Step steps[] = {{popup->getBottomCandy(), mainGoal, lineTypes},
                          {popup->getTopCandy(), lineTypes, mainGoal}};
    int expectedLicks = 0;
    for (const Step& step : steps) {
        screenstest::tapAt(1, centreOf(step.candy));
        EXPECT_EQ(licks(), ++expectedLicks);
        // Checked before a frame has run: the tap itself disables the candy, not the end of the
        // fade.
        EXPECT_FALSE(step.candy->isEnabled());
        run(0.15f);
        // Half way: both pages on the panel, the old one fading out, the new one in.
        EXPECT_TRUE(popup->isSwitchingPages());
        EXPECT_EQ(step.from->getParent(), popup->getInfoBackground());
        EXPECT_EQ(step.to->getParent(), popup->getInfoBackground());
        // Half of 255 is about 127; the bounds of 60 and 200 leave room for the exact frame and
        // the shape of the fade.
        EXPECT_GT(firstChildOpacity(step.from), 60);
        EXPECT_LT(firstChildOpacity(step.from), 200);
        EXPECT_GT(firstChildOpacity(step.to), 60);
        EXPECT_LT(firstChildOpacity(step.to), 200);
        EXPECT_FALSE(popup->getTopCandy()->isEnabled());
        EXPECT_FALSE(popup->getBottomCandy()->isEnabled());
        // Together with the 0.15 s above this makes 0.35 s, by which time the fade must be over.
        run(0.2f);
        EXPECT_FALSE(popup->isSwitchingPages());
        EXPECT_EQ(popup->getCurrentContent(), step.to);
        // The page leaves the panel but must stay alive, because the next step shows the same
        // pointer again.
        EXPECT_EQ(step.from->getParent(), nullptr);
        EXPECT_EQ(firstChildOpacity(step.to), 255);
        EXPECT_FALSE(step.candy->isEnabled()) << "the shown page's candy stays disabled";
        EXPECT_TRUE((step.candy == popup->getTopCandy() ? popup->getBottomCandy()
                                                        : popup->getTopCandy())
                        ->isEnabled());
    }
    EXPECT_EQ(popup->getReferenceCount(), 1u) << "the switches hold the popup no longer";
}

TEST_F(RulesMenuOwnerTest, AQuickDoubleTapRunsOneSwitch) {
    engine::RefPtr<CountedRules> popup = presentedPopup();
    ASSERT_TRUE(popup);
    const engine::Vec2 bottom = centreOf(popup->getBottomCandy());
    screenstest::tapAt(1, bottom);
    screenstest::stepClock(kFrame);
    // A second finger one frame later makes this a tap of its own. It lands on a candy the first
    // tap has already disabled, so it gives neither a sound nor another switch.
    screenstest::tapAt(2, bottom);
    run(0.5f);
    EXPECT_EQ(licks(), 1);
    EXPECT_EQ(popup->getCurrentContent(), popup->getLineTypesContent());
    EXPECT_FALSE(popup->getBottomCandy()->isEnabled());
    EXPECT_TRUE(popup->getTopCandy()->isEnabled());
    EXPECT_EQ(popup->getReferenceCount(), 1u);
}

// How a switch is interrupted.
struct Interruption {
    const char* title;
    bool backKey;  ///< the back key (an animated dismissal), else dismiss(false)
};

// GoogleTest finds this overload by the argument's type and prints the title in its messages
// instead of the raw bytes. It has to stay in the namespace of the struct.
void PrintTo(const Interruption& interruption, std::ostream* out) {
    *out << interruption.title;
}

class RulesDismissedMidSwitchTest : public RulesMenuOwnerTest,
                                    public ::testing::WithParamInterface<Interruption> {};

TEST_P(RulesDismissedMidSwitchTest, ThePopupIsDismissedAndFreed) {
    engine::RefPtr<CountedRules> popup = presentedPopup();
    ASSERT_TRUE(popup);
    int dismissed = 0;
    popup->setOnDismissed([&dismissed](crumbleton::PopupMenuOwner*) { ++dismissed; });
    screenstest::tapAt(1, centreOf(popup->getBottomCandy()));
    run(0.1f);
    // The rest of the test means nothing unless the fade is still running after 0.1 s.
    ASSERT_TRUE(popup->isSwitchingPages());
    // One reference is the test's own pointer, the other belongs to the switch.
    EXPECT_EQ(popup->getReferenceCount(), 2u) << "the switch holds the popup";
    if (GetParam().backKey) {
        screenstest::pressBackKey();
    } else {
        popup->dismiss(false);
    }
    // The switch ends when the dismissal starts, on the page it was heading for.
    EXPECT_FALSE(popup->isSwitchingPages());
    EXPECT_EQ(popup->getCurrentContent(), popup->getLineTypesContent());
    EXPECT_EQ(popup->getMainGoalContent()->getParent(), nullptr);
    EXPECT_TRUE(popup->getTopCandy()->isEnabled());
    // Gives the animated dismissal time to end. In the unanimated case the same wait shows that
    // the callback does not come a second time.
    run(0.5f);
    EXPECT_EQ(dismissed, 1);
    EXPECT_FALSE(popup->isPresented());
    EXPECT_EQ(popup->getLayer()->getParent(), nullptr);
    EXPECT_FALSE(popup->hasBackKeyEntry());
    EXPECT_EQ(popup->getReferenceCount(), 1u) << "only the opener holds the popup";
    // Dropping the last reference must free the popup at once, without waiting for a frame.
    popup = nullptr;
    EXPECT_EQ(CountedRules::alive, 0);
}

INSTANTIATE_TEST_SUITE_P(Interruptions, RulesDismissedMidSwitchTest,
                         ::testing::Values(Interruption{"the back key", true},
                                           Interruption{"dismiss without animation", false}));

TEST_F(RulesMenuOwnerTest, ASwitchFromOrToAPageWithoutChildrenCompletes) {
    engine::RefPtr<CountedRules> popup = presentedPopup();
    ASSERT_TRUE(popup);
    engine::RefPtr<engine::Layer> empty(engine::Layer::create());
    // The first round fades to the empty page and the second fades away from it, so a missing
    // child is met on both sides of a switch.
    engine::Node* pages[] = {empty.get(), popup->getLineTypesContent()};
    for (engine::Node* page : pages) {
        int done = 0;
        popup->showContentNode(page, true, [&done] { ++done; });
        // On a presented popup the callback waits for the fade, even when there is no child to
        // fade.
        EXPECT_EQ(done, 0);
        run(0.35f);
        EXPECT_EQ(done, 1);
        EXPECT_EQ(popup->getCurrentContent(), page);
        EXPECT_FALSE(popup->isSwitchingPages());
        EXPECT_EQ(popup->getReferenceCount(), 1u);
    }
    EXPECT_EQ(empty->getParent(), nullptr);
}

TEST_F(RulesMenuOwnerTest, APopupOffTheStageSwitchesAtOnce) {
    engine::RefPtr<CountedRules> popup(CountedRules::create(RulesMenuOwner::kDefaultLayout));
    ASSERT_TRUE(popup);
    int done = 0;
    popup->showContentNode(popup->getLineTypesContent(), true, [&done] { ++done; });
    // Animation was asked for, yet the callback has already run before any frame, as the popup was
    // never presented.
    EXPECT_EQ(done, 1);
    EXPECT_EQ(popup->getCurrentContent(), popup->getLineTypesContent());
    screenstest::stepClock(kFrame);  // drains the creation's autorelease
    EXPECT_EQ(popup->getReferenceCount(), 1u) << "nothing holds a popup that is not shown";
}

}  // namespace
