// Paging flings by direction and the did-start / did-end reports of every gesture.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "ScrollNodeTestSupport.h"

namespace {

using crumbleton::ScrollNode;
using engine::Vec2;
using screenstest::ScrollNodeTest;
using PageStep = ScrollNode::PageStep;

struct FlingCase {
    // Becomes the last part of the test's name, so it may hold only letters, digits and
    // underscores, and must be unique among the cases.
    const char* name;
    Vec2 finger;     // the finger's step each frame
    PageStep pages;  // the page the fling lands on, relative to the start
};

class ScrollNodeFlingTest : public ScrollNodeTest,
                            public ::testing::WithParamInterface<FlingCase> {};

// On 3 x 3 pages from the middle one the content follows the finger: a finger moving left
// shows the page to the right.
TEST_P(ScrollNodeFlingTest, FlingMovesOnePageAgainstTheFinger) {
    makePages(3, 3);
    // The middle page has a neighbour on every side, so each of the eight directions has somewhere
    // to land.
    node->setContentOffset(Vec2(kViewWidth, kViewHeight));
    swipe(Vec2(100.0f, 50.0f), GetParam().finger, 2);
    step(0.5f);
    // The start is page (1, 1). UpLeft adds (+1, -1) and so must rest at two view widths across
    // and zero down the vertical offset.
    EXPECT_EQ(node->getContentOffset(),
              Vec2(kViewWidth * static_cast<float>(1 + GetParam().pages.x),
                   kViewHeight * static_cast<float>(1 + GetParam().pages.y)));
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(ends, 1);
}

// The vertical axis points up: a finger moving up has a positive y and lowers the vertical page by
// one. The diagonal cases change both page indices in a single fling.
INSTANTIATE_TEST_SUITE_P(
    EightDirections, ScrollNodeFlingTest,
    ::testing::Values(FlingCase{"Left", {-20.0f, 0.0f}, {+1, 0}},
                      FlingCase{"Right", {20.0f, 0.0f}, {-1, 0}},
                      FlingCase{"Up", {0.0f, 20.0f}, {0, -1}},
                      FlingCase{"Down", {0.0f, -20.0f}, {0, +1}},
                      FlingCase{"UpLeft", {-15.0f, 15.0f}, {+1, -1}},
                      FlingCase{"UpRight", {15.0f, 15.0f}, {-1, -1}},
                      FlingCase{"DownLeft", {-15.0f, -15.0f}, {+1, +1}},
                      FlingCase{"DownRight", {15.0f, -15.0f}, {-1, +1}}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

// The angles noted beside the cases are atan2(x, y) + pi, so they start at straight down. A step
// of (-1, 0) gives -pi / 2 + pi = pi / 2. Straight down is met at both ends of the circle,
// depending on the sign of a zero x, and both must give the same page. For the last two cases,
// 0.40 is about 21.8 degrees and 0.43 about 23.3, on either side of 22.5.
TEST(ScrollNodePageStep, EighthsOfATurnIncludingBothEndsOfTheCircle) {
    const struct {
        Vec2 step;
        PageStep pages;
    } cases[] = {
        {{0.0f, -1.0f}, {0, +1}},   // atan2 = pi: the angle is exactly 2 pi
        {{-0.0f, -1.0f}, {0, +1}},  // atan2 = -pi: the angle is exactly 0
        {{0.0f, 1.0f}, {0, -1}},    // pi
        {{-1.0f, 0.0f}, {+1, 0}},   // pi / 2
        {{1.0f, 0.0f}, {-1, 0}},    // 3 pi / 2
        {{-1.0f, -1.0f}, {+1, +1}}, // pi / 4
        {{-1.0f, 1.0f}, {+1, -1}},  // 3 pi / 4
        {{1.0f, 1.0f}, {-1, -1}},   // 5 pi / 4
        {{1.0f, -1.0f}, {-1, +1}},  // 7 pi / 4
        // Just inside the sector of a straight move down, on either side of 0 / 2 pi.
        {{0.3f, -1.0f}, {0, +1}},
        {{-0.3f, -1.0f}, {0, +1}},
        // Either side of the boundary at pi / 8 (tan(pi / 8) = 0.4142).
        {{-0.40f, -1.0f}, {0, +1}},
        {{-0.43f, -1.0f}, {+1, +1}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ScrollNode::pageStepForSwipe(c.step), c.pages) << c.step.x << ", " << c.step.y;
    }
}

// Every gesture reports did-start once when it sets the content moving and did-end once when
// the content has come to rest (the fixture checks it is at rest then).
struct GestureCase {
    const char* name;
    // May be null, in which case the gesture runs on the fixture's node as it stands.
    std::function<void(ScrollNodeTest&)> setUp;
    std::function<void(ScrollNodeTest&)> gesture;
    // The number of did-start reports expected. There is no such field for did-end, because the
    // test expects exactly one in every case, even when nothing was set moving.
    int starts;
};

// The using declarations make these fixture members public, because the case functions and lambdas
// that call them stand outside the class.
class ScrollNodeReportTest : public ScrollNodeTest,
                             public ::testing::WithParamInterface<GestureCase> {
public:
    using ScrollNodeTest::makePages;
    using ScrollNodeTest::node;
    using ScrollNodeTest::swipe;
    using ScrollNodeTest::tap;
    using ScrollNodeTest::resetCounts;
};

TEST_P(ScrollNodeReportTest, OneStartWhenMovingAndOneEndAtRest) {
    // Calling an empty std::function throws, so a case without preparation has to be skipped here.
    if (GetParam().setUp) {
        GetParam().setUp(*this);
    }
    // Preparation may move the content and cause reports itself. Clearing the counts afterwards
    // leaves only those of the gesture.
    resetCounts();
    GetParam().gesture(*this);
    frames(200);
    EXPECT_EQ(starts, GetParam().starts);
    EXPECT_EQ(ends, 1);
    // Rest has two sides: no animated scroll is running, and no fling velocity is left.
    EXPECT_FALSE(node->isScrollingAnimated());
    EXPECT_EQ(node->getVelocity(), Vec2(0.0f, 0.0f));
}

// Cases take the base fixture because their struct is declared before the derived one. The
// downcast is valid only because the test passes itself, which is a ScrollNodeReportTest; a plain
// ScrollNodeTest must not be given to these helpers.
void pages(ScrollNodeTest& test) {
    auto& t = static_cast<ScrollNodeReportTest&>(test);
    t.makePages(3, 1);
}
// Content 600 wide without paging; in a view 200 wide its offset can run from 0 to 400.
void freeContent(ScrollNodeTest& test) {
    static_cast<ScrollNodeReportTest&>(test).node->setContentNodeSize(engine::Size(600.0f, 100.0f));
}
ScrollNodeReportTest& as(ScrollNodeTest& test) {
    return static_cast<ScrollNodeReportTest&>(test);
}

INSTANTIATE_TEST_SUITE_P(
    Gestures, ScrollNodeReportTest,
    ::testing::Values(
        GestureCase{"PagingFling", pages,
                    [](ScrollNodeTest& fixture) { as(fixture).swipe({150, 50}, {-20, 0}, 2); }, 1},
        GestureCase{"PagingFlingOnLastPageWithNothingToMove",
                    [](ScrollNodeTest& fixture) {
                        pages(fixture);
                        as(fixture).node->setBounces(false);
                        // An offset of 400 is the third and last page of 200 each. With bounces
                        // off, a finger moving left has no further page to pull in, so no start is
                        // expected.
                        as(fixture).node->setContentOffset(Vec2(400.0f, 0.0f));
                    },
                    [](ScrollNodeTest& fixture) { as(fixture).swipe({150, 50}, {-20, 0}, 2); }, 0},
        GestureCase{"SlowDragThatSnaps", pages,
                    [](ScrollNodeTest& fixture) { as(fixture).swipe({150, 50}, {-5, 0}, 10); }, 1},
        GestureCase{"SlowTapWithNothingToSnap", pages, [](ScrollNodeTest& fixture) { as(fixture).tap(); },
                    0},
        GestureCase{"TapWithoutPaging", freeContent, [](ScrollNodeTest& fixture) { as(fixture).tap(); }, 0},
        GestureCase{"CancelledTouchThatSnaps", pages,
                    [](ScrollNodeTest& fixture) { as(fixture).swipe({150, 50}, {-5, 0}, 10, true); }, 1},
        GestureCase{"CancelledTouchWithNothingToAnimate", freeContent,
                    [](ScrollNodeTest& fixture) { as(fixture).swipe({150, 50}, {-5, 0}, 10, true); }, 0},
        GestureCase{"TapDuringAnimatedScroll",
                    [](ScrollNodeTest& fixture) {
                        pages(fixture);
                        as(fixture).node->scrollToPageRelative(1, 0, true);
                        // Takes the clock into the animated scroll, so that the tap meets content
                        // already moving. The start of that scroll is cleared with the counts and
                        // is not expected again.
                        screenstest::stepClock(0.125f);
                    },
                    [](ScrollNodeTest& fixture) { as(fixture).tap(); }, 0},
        GestureCase{"FlingUntilItStops", freeContent,
                    [](ScrollNodeTest& fixture) { as(fixture).swipe({150, 50}, {-10, 0}, 2); }, 1},
        GestureCase{"FlingThatBouncesBack", freeContent,
                    [](ScrollNodeTest& fixture) { as(fixture).swipe({50, 50}, {20, 0}, 2); }, 1},
        GestureCase{"FlingWithoutBouncesIntoTheLimit",
                    [](ScrollNodeTest& fixture) {
                        freeContent(fixture);
                        as(fixture).node->setBounces(false);
                        // This is 50 short of the limit of 600 - 200 = 400. Two finger steps of 20
                        // use up at most 40, which leaves the fling a short way to go before it is
                        // stopped.
                        as(fixture).node->setContentOffset(Vec2(350.0f, 0.0f));
                    },
                    [](ScrollNodeTest& fixture) { as(fixture).swipe({150, 50}, {-20, 0}, 2); }, 1},
        GestureCase{"FlingOnContentThatDoesNotScroll", nullptr,
                    [](ScrollNodeTest& fixture) { as(fixture).swipe({150, 50}, {-20, 0}, 2); }, 0}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

TEST_F(ScrollNodeTest, TouchStoppingAFlingReportsTheRest) {
    // The content is so wide that the fling cannot run into its end before the finger comes down.
    node->setContentNodeSize(engine::Size(100000.0f, 100.0f));
    swipe(Vec2(150.0f, 50.0f), Vec2(-20.0f, 0.0f), 2);
    step(0.25f);
    // Without remaining speed the touch would have nothing to stop, and the checks below would
    // prove nothing.
    ASSERT_NE(node->getVelocity().x, 0.0f);
    // The dispatcher takes world points, so the view's origin is added to the local point.
    dispatcher()->dispatchTouchBegan(1, kOrigin + Vec2(50.0f, 50.0f));
    EXPECT_EQ(node->getVelocity(), Vec2(0.0f, 0.0f));
    // The end is reported as soon as the finger lands; lifting it and letting frames pass must not
    // report a second one.
    EXPECT_EQ(ends, 1);
    dispatcher()->dispatchTouchEnded(1, kOrigin + Vec2(50.0f, 50.0f));
    frames(20);
    EXPECT_EQ(ends, 1);
}

TEST_F(ScrollNodeTest, TouchesOutsideTheViewAreNotClaimed) {
    makePages(3, 1);
    swipe(Vec2(-10.0f, 50.0f), Vec2(-20.0f, 0.0f), 2);
    // The view is 100 high, so y = 101 lies just above it, while the swipe before starts 10 to the
    // left of it. Both move towards an existing page, so a claimed touch would show in the offset.
    swipe(Vec2(50.0f, 101.0f), Vec2(-20.0f, 0.0f), 2);
    frames(40);
    EXPECT_EQ(node->getContentOffset(), Vec2(0.0f, 0.0f));
    // None of the counts can be negative, so a sum of zero means that each is zero.
    EXPECT_EQ(starts + ends + scrolls, 0);
}

// Degenerate sizes: nothing divides by zero and every offset stays finite.
TEST_F(ScrollNodeTest, DegenerateSizesKeepOffsetsFinite) {
    const struct {
        const char* name;
        engine::Size view;
        engine::Size content;
        engine::Rect page;
    } cases[] = {
        {"no content, no pages", {200, 100}, {0, 0}, {0, 0, 200, 100}},
        {"empty view", {0, 0}, {600, 100}, {0, 0, 200, 100}},
        {"empty view and page", {0, 0}, {600, 100}, {0, 0, 0, 0}},
        {"empty everything", {0, 0}, {0, 0}, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        node->setContentOffset(Vec2(0.0f, 0.0f));
        // The cases share one node. Paging stays off while the sizes change and comes back on once
        // the page frame is set, so it does not act on a mix of old and new sizes.
        node->setPaging(false);
        node->setContentSize(c.view);
        node->setContentNodeSize(c.content);
        node->setPageFrame(c.page);
        node->setPaging(true);
        node->scrollToPageRelative(1, 1, true);
        // The swipe follows the animated page scroll with no frames in between, so both kinds of
        // movement meet the degenerate sizes.
        swipe(Vec2(0.0f, 0.0f), Vec2(-20.0f, -20.0f), 3);
        frames(80);
        EXPECT_TRUE(isFinite(node->getContentOffset()));
        EXPECT_TRUE(isFinite(node->getVelocity()));
        EXPECT_FALSE(node->isScrollingAnimated());
        // The furthest offset is content minus view, but not below zero: 0 - 200 gives 0 in the
        // first case, and 600 - 0 gives 600 for an empty view.
        const float maxX = std::max(0.0f, c.content.width - c.view.width);
        EXPECT_GE(node->getContentOffset().x, 0.0f);
        EXPECT_LE(node->getContentOffset().x, maxX);
    }
}

}  // namespace
