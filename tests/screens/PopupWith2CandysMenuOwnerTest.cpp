/*
 * Checks the two-candy popup from three sides: what its layout binds and where it places things,
 * how candy labels are set and replaced, and which control wins when two are touched in quick
 * succession. The race cases present a TappingPopup, send taps and back key presses with short
 * runs of frames between them, and then compare the recorded actions and the dismissal with the
 * expected ones.
 */
#include "screens/PopupWith2CandysMenuOwner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PopupTestSupport.h"
#include "engine/nodes/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"

namespace {

using crumbleton::PopupWith2CandysMenuOwner;

// A two-candy popup whose candies tap themselves and then record which one acted, as the
// rules popup's do.
class TappingPopup : public PopupWith2CandysMenuOwner {
public:
    // The popup keeps the pointer and writes through it later, so the vector must outlive the
    // popup.
    static TappingPopup* create(std::vector<std::string>* acted) {
        auto* popup = new TappingPopup(acted);
        if (!popup->init(std::string(kDefaultLayout))) {
            delete popup;
            return nullptr;
        }
        popup->autorelease();
        return popup;
    }
    void actionTopCandy(Ref*, engine::Control::EventType) override {
        // The name is recorded in the callback given to animateCandyTap, not on entering the
        // handler. A touch that reaches the handler but is turned down by the animation therefore
        // leaves no entry.
        animateCandyTap(
            getTopCandy(), [this] { _acted->push_back("top"); }, 1.0f);
    }
    void actionBottomCandy(Ref*, engine::Control::EventType) override {
        animateCandyTap(
            getBottomCandy(), [this] { _acted->push_back("bottom"); }, 1.0f);
    }

private:
    explicit TappingPopup(std::vector<std::string>* acted) : _acted(acted) {}
    // Borrowed from the test, which declares the vector before the popup so that it is destroyed
    // after it.
    std::vector<std::string>* _acted;
};

// The centre of `node` in world space.
engine::Vec2 centreOf(const engine::Node* node) {
    const engine::Size& size = node->getContentSize();
    // The point is given in the node's own space, where half the content size is the middle
    // whatever the anchor point. A node of 200 × 100 converts (100, 50).
    return node->convertToWorldSpace(engine::Vec2(size.width / 2.0f, size.height / 2.0f));
}

class PopupWith2CandysMenuOwnerTest : public screenstest::PopupTest {};

TEST_F(PopupWith2CandysMenuOwnerTest, TheLayoutBindsEveryMemberWithItsPictures) {
    engine::RefPtr<PopupWith2CandysMenuOwner> popup(PopupWith2CandysMenuOwner::create());
    ASSERT_TRUE(popup);
    EXPECT_NE(popup->getBackground(), nullptr);
    EXPECT_NE(popup->getInfoBackground(), nullptr);
    EXPECT_NE(popup->getBackNode(), nullptr);
    EXPECT_NE(popup->getTopCandy(), nullptr);
    EXPECT_NE(popup->getBottomCandy(), nullptr);
    // A popup that was created may still lack a picture or a binding, so the log lines captured
    // since SetUp are searched as well.
    EXPECT_FALSE(logged("no sprite frame")) << "a picture of the layout is missing";
    EXPECT_FALSE(logged("was not assigned")) << "a member of the layout went unbound";
    EXPECT_FALSE(logged("was not resolved")) << "a selector of the layout went unbound";
    // The top candy lies above the bottom one, both hanging over the panel's right edge
    // within its height, the back candy at its top-right corner.
    EXPECT_GT(centreOf(popup->getTopCandy()).y, centreOf(popup->getBottomCandy()).y);
    // The bounding box is in the space of the panel's parent while the candies' corners are in
    // world space. Comparing them relies on the two spaces agreeing, so a moved or scaled parent
    // would upset these checks.
    const engine::Rect panel = popup->getInfoBackground()->getBoundingBox();
    for (const engine::Control* candy : {popup->getTopCandy(), popup->getBottomCandy()}) {
        // Despite their names, left and right are the lower-left and upper-right corners. Left of
        // the panel's edge for one and right of it for the other means the candy straddles that
        // edge; the y checks keep it between the panel's bottom and top.
        const engine::Vec2 left = candy->convertToWorldSpace(engine::Vec2::ZERO);
        const engine::Vec2 right = candy->convertToWorldSpace(
            engine::Vec2(candy->getContentSize().width, candy->getContentSize().height));
        EXPECT_LT(left.x, panel.getMaxX());
        EXPECT_GT(right.x, panel.getMaxX());
        EXPECT_GT(left.y, panel.getMinY());
        EXPECT_LT(right.y, panel.getMaxY());
    }
    // The position may be off by up to 20 points each way: with the panel's edge at 800, anything
    // from 780 to 820 passes.
    EXPECT_NEAR(popup->getBackNode()->getPositionX(), panel.getMaxX(), 20.0f);
    EXPECT_NEAR(popup->getBackNode()->getPositionY(), panel.getMaxY(), 20.0f);
}

TEST_F(PopupWith2CandysMenuOwnerTest, ACandyLabelSitsInTheMiddleAndReplacesTheLastOne) {
    engine::RefPtr<PopupWith2CandysMenuOwner> popup(PopupWith2CandysMenuOwner::create());
    ASSERT_TRUE(popup);
    auto* cache = engine::SpriteFrameCache::getInstance();
    engine::SpriteFrame* mainGoal = cache->getSpriteFrameByName("label_main_goal.png");
    engine::SpriteFrame* lineTypes = cache->getSpriteFrameByName("label_line_types.png");
    // A missing frame has to stop the test here, since setCandyLabel answers a null picture with a
    // log line rather than a label.
    ASSERT_NE(mainGoal, nullptr);
    ASSERT_NE(lineTypes, nullptr);
    // The top candy is labelled twice and the bottom one once, yet both must end up with a single
    // label.
    popup->setTopCandyLabel(mainGoal);
    popup->setTopCandyLabel(lineTypes);
    popup->setBottomCandyLabel(mainGoal);
    for (engine::Control* candy : {popup->getTopCandy(), popup->getBottomCandy()}) {
        int labels = 0;
        for (engine::Node* child : candy->getChildren()) {
            // Counting by name finds a leftover label, which getChildByName would hide by
            // returning just one match.
            labels += child->getName() == PopupWith2CandysMenuOwner::kCandyLabelName ? 1 : 0;
        }
        EXPECT_EQ(labels, 1);
        auto* label = dynamic_cast<engine::Sprite*>(
            candy->getChildByName(PopupWith2CandysMenuOwner::kCandyLabelName));
        ASSERT_NE(label, nullptr);
        // A child's position is in its parent's space, so the candy's middle is half its content
        // size, with no conversion.
        EXPECT_EQ(label->getPosition(), engine::Vec2(candy->getContentSize().width / 2.0f,
                                                     candy->getContentSize().height / 2.0f));
    }
    auto* top = dynamic_cast<engine::Sprite*>(
        popup->getTopCandy()->getChildByName(PopupWith2CandysMenuOwner::kCandyLabelName));
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->getSpriteFrame(), lineTypes);

    // Neither a null candy nor a null picture may crash. The log check is met by one message, so
    // it does not tell which of the two calls wrote it.
    popup->setCandyLabel(nullptr, mainGoal);
    popup->setCandyLabel(popup->getTopCandy(), nullptr);
    EXPECT_TRUE(logged("a candy label needs a candy and a picture"));
}

// Which controls are touched, one after the other, during the first one's wobble.
struct CandyTaps {
    const char* title;
    std::vector<const char*> taps;  ///< "top", "bottom", "back" or "escape"
    // The names expected from the popup's callbacks, in order; empty when the popup closes
    // instead.
    std::vector<std::string> acted;
    bool dismissed;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CandyTaps. Without it a failing case would be shown as raw bytes instead of its title.
void PrintTo(const CandyTaps& taps, std::ostream* out) {
    *out << taps.title;
}

class TwoCandyRaceTest : public PopupWith2CandysMenuOwnerTest,
                         public ::testing::WithParamInterface<CandyTaps> {};

TEST_P(TwoCandyRaceTest, TheFirstTouchedCandyIsTheOnlyAction) {
    std::vector<std::string> acted;
    engine::RefPtr<TappingPopup> popup(TappingPopup::create(&acted));
    ASSERT_TRUE(popup);
    bool dismissed = false;
    popup->setOnDismissed([&dismissed](crumbleton::PopupMenuOwner*) { dismissed = true; });
    // The escape cases depend on this handler, as it is what turns the back key into a dismissal
    // here.
    popup->setBackKeyHandler("two candies", [&] { popup->dismiss(true); });
    popup->present(nullptr, true);
    run(1.0f);
    // Every tap gets a finger number of its own, so the second is a new touch and not a
    // continuation of the first.
    int finger = 1;
    for (const char* control : GetParam().taps) {
        const std::string name = control;
        if (name == "escape") {
            screenstest::pressBackKey();
        } else {
            // Any name other than "top" and "bottom" ends up at the back node, so a misspelt entry
            // in the table would tap that without complaint.
            engine::Node* node = name == "top"      ? popup->getTopCandy()
                                 : name == "bottom" ? popup->getBottomCandy()
                                                    : popup->getBackNode();
            screenstest::tapAt(finger++, centreOf(node));
        }
        // The gap is kept short so that the next input arrives while the first is still being
        // played out. The longer run after the loop lets everything finish before the results are
        // read.
        run(0.1f);
    }
    run(2.0f);
    EXPECT_EQ(acted, GetParam().acted);
    EXPECT_EQ(dismissed, GetParam().dismissed);
    // The back key entry must last exactly as long as the popup: still there after a candy acted,
    // gone after a dismissal.
    EXPECT_EQ(popup->hasBackKeyEntry(), !GetParam().dismissed);
}

// In {"top", "escape"} the key comes 0.1 s after the tap and must be ignored: "top" is recorded
// and the popup stays. In {"escape", "bottom"} the closing has begun, so the candy records nothing
// and the popup is dismissed.
INSTANTIATE_TEST_SUITE_P(
    Taps, TwoCandyRaceTest,
    ::testing::Values(
        CandyTaps{"top, then bottom", {"top", "bottom"}, {"top"}, false},
        CandyTaps{"bottom, then top", {"bottom", "top"}, {"bottom"}, false},
        CandyTaps{"top, then escape", {"top", "escape"}, {"top"}, false},
        CandyTaps{"top, then the back candy", {"top", "back"}, {"top"}, false},
        CandyTaps{"the back candy, then top", {"back", "top"}, {}, true},
        CandyTaps{"escape, then bottom during the closing", {"escape", "bottom"}, {}, true}));

}  // namespace
