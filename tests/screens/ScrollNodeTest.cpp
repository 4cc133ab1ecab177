// Scrolling of ScrollNode: paging snaps, animated scrolls, rubber band, flings and their
// deceleration, clipping. Touches go through the director's event dispatcher.
#include <gtest/gtest.h>

#include <cmath>

#include "ScrollNodeTestSupport.h"
#include "engine/renderer/NullRenderer.h"

namespace {

using crumbleton::ScrollNode;
using engine::Vec2;
using screenstest::ScrollNodeTest;

// The drag ends at 120 of 200 points, 0.6 of a page, so the release rounds up to page 1. The
// offset grows as the finger moves left, and within the limits it follows the finger point for
// point.
TEST_F(ScrollNodeTest, SlowDragBetweenPagesSnapsToTheNearerPageInHalfASecond) {
    makePages(3, 1);
    // 120 points left at 320 points per second: a tap, not a fling; page 1 is nearer.
    swipe(Vec2(150.0f, 50.0f), Vec2(-5.0f, 0.0f), 24);
    ASSERT_EQ(node->getContentOffset(), Vec2(120.0f, 0.0f));
    EXPECT_TRUE(node->isScrollingAnimated());
    // The start is reported at the release, before a frame of the snap has run, while the end
    // waits for the snap to arrive.
    EXPECT_EQ(starts, 1);
    step(0.25f);
    EXPECT_EQ(ends, 0) << "reported before coming to rest";
    step(0.25f);
    EXPECT_EQ(node->getContentOffset(), Vec2(200.0f, 0.0f));
    EXPECT_FALSE(node->isScrollingAnimated());
    EXPECT_EQ(ends, 1);
    // Frames after the rest must not report the end a second time.
    frames(10);
    EXPECT_EQ(ends, 1);
}

// The counterpart of the test above: 95 / 200 = 0.475, which rounds down. Five points more would
// be exactly half a page, so both tests together hold the threshold between 95 and 120 points.
TEST_F(ScrollNodeTest, NearestPageRoundsDownBelowHalfAPage) {
    makePages(3, 1);
    swipe(Vec2(150.0f, 50.0f), Vec2(-5.0f, 0.0f), 19);  // 95 points: page 0 is nearer
    step(0.5f);
    EXPECT_EQ(node->getContentOffset(), Vec2(0.0f, 0.0f));
}

// Offset 400 is the largest one: 600 points of content less the 200 of the view. The fling asks
// for a page beyond it and has to be held at page 2, yet it still reports one start and one end.
TEST_F(ScrollNodeTest, FastSwipeOnTheLastPageStaysOnTheLastPage) {
    makePages(3, 1);
    node->setContentOffset(Vec2(400.0f, 0.0f));
    swipe(Vec2(150.0f, 50.0f), Vec2(-20.0f, 0.0f), 3);  // 1280 points per second, forward
    step(0.5f);
    EXPECT_EQ(node->getContentOffset(), Vec2(400.0f, 0.0f));
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(ends, 1);
}

// A touch does not freeze the scroll where it is. It jumps to the target and reports the end at
// once, so the owner learns of the new page before the touch goes on to do anything else.
TEST_F(ScrollNodeTest, TouchDuringAnimatedScrollFinishesItAtItsTarget) {
    makePages(3, 1);
    node->scrollToPageRelative(1, 0, true);
    // A quarter of the half second, so the scroll is surely still on its way when the finger comes
    // down.
    step(0.125f);
    ASSERT_TRUE(node->isScrollingAnimated());
    dispatcher()->dispatchTouchBegan(1, kOrigin + Vec2(50.0f, 50.0f));
    EXPECT_EQ(node->getContentOffset(), Vec2(200.0f, 0.0f));
    EXPECT_FALSE(node->isScrollingAnimated());
    EXPECT_EQ(ends, 1) << "the owner keeps the previous page chosen";
    dispatcher()->dispatchTouchEnded(1, kOrigin + Vec2(50.0f, 50.0f));
    // 40 frames of 1/64 s are 0.625 s, longer than the scroll would have lasted, so a leftover
    // animation or a second report would show up here.
    frames(40);
    EXPECT_EQ(node->getContentOffset(), Vec2(200.0f, 0.0f));
    EXPECT_EQ(ends, 1) << "one rest, one report";
}

// The content is 50 points narrower and 40 points lower than the view. The largest offset must
// then count as 0 and not as a negative number, and a drag in any of the four directions leaves
// the content in place, even with bounces on.
TEST_F(ScrollNodeTest, ContentSmallerThanTheViewDoesNotRubberBand) {
    node->setContentNodeSize(engine::Size(150.0f, 60.0f));
    for (const Vec2 drag : {Vec2(40.0f, 0.0f), Vec2(-40.0f, 0.0f), Vec2(0.0f, 30.0f),
                            Vec2(0.0f, -30.0f)}) {
        dispatcher()->dispatchTouchBegan(1, kOrigin + Vec2(100.0f, 50.0f));
        dispatcher()->dispatchTouchMoved(1, kOrigin + Vec2(100.0f, 50.0f) + drag);
        EXPECT_EQ(node->getContentOffset(), Vec2(0.0f, 0.0f)) << drag.x << ", " << drag.y;
        // Each drag is ended before the next begins, since they all use touch 1.
        dispatcher()->dispatchTouchEnded(1, kOrigin + Vec2(100.0f, 50.0f) + drag);
    }
}

// A frame with no width or no height gives no page to count in, so the request is dropped. Offset
// 70 is no multiple of 200, so a snap along the x axis by the second frame would be seen.
TEST_F(ScrollNodeTest, PagingWithAnEmptyPageFrameDoesNothing) {
    node->setContentNodeSize(engine::Size(600.0f, 100.0f));
    node->setContentOffset(Vec2(70.0f, 0.0f));
    node->setPaging(true);
    for (const engine::Rect frame : {engine::Rect(0.0f, 0.0f, 0.0f, 100.0f),
                                     engine::Rect(0.0f, 0.0f, 200.0f, 0.0f)}) {
        node->setPageFrame(frame);
        node->scrollToPageRelative(1, 0, true);
        EXPECT_FALSE(node->isScrollingAnimated());
        EXPECT_EQ(node->getContentOffset(), Vec2(70.0f, 0.0f));
    }
}

// The offsets are the eased share of the 200 points: 0.4375 * 200 = 87.5 and 0.75 * 200 = 150.
// These values and the step lengths are exact in binary, which is why the test can compare with
// EXPECT_EQ.
TEST_F(ScrollNodeTest, AnimatedScrollEasesOutQuadraticallyOverHalfASecond) {
    makePages(3, 1);
    node->scrollToPageRelative(1, 0, true);
    step(0.125f);  // t = 0.25: 2t - t^2 = 0.4375
    EXPECT_EQ(node->getContentOffset(), Vec2(87.5f, 0.0f));
    step(0.125f);  // t = 0.5: 0.75
    EXPECT_EQ(node->getContentOffset(), Vec2(150.0f, 0.0f));
    EXPECT_EQ(ends, 0);
    step(0.25f);  // t = 1
    EXPECT_EQ(node->getContentOffset(), Vec2(200.0f, 0.0f));
    EXPECT_FALSE(node->isScrollingAnimated());
    EXPECT_EQ(ends, 1);
}

TEST_F(ScrollNodeTest, AnimatedScrollEndsExactlyOnItsTarget) {
    // From 0.7 to 0.1 the float ease at t = 1 lands on 0.10000002, not on the target.
    node->setContentNodeSize(engine::Size(600.0f, 100.0f));
    node->setContentOffset(Vec2(0.7f, 0.0f));
    node->setContentOffset(Vec2(0.1f, 0.0f), true);
    step(0.5f);
    // EXPECT_EQ is needed here: EXPECT_FLOAT_EQ tolerates a few units in the last place and would
    // accept 0.10000002 as well.
    EXPECT_EQ(node->getContentOffset().x, 0.1f);
    EXPECT_FALSE(node->isScrollingAnimated());
}

// Dragging to the right at offset 0 pulls the content past its minimum. The content node's
// position is the negated offset, so offset -40 puts it at +40.
TEST_F(ScrollNodeTest, DragPastALimitMovesByTheRubberBandAndBouncesBack) {
    node->setContentNodeSize(engine::Size(600.0f, 100.0f));
    dispatcher()->dispatchTouchBegan(1, kOrigin + Vec2(50.0f, 50.0f));
    dispatcher()->dispatchTouchMoved(1, kOrigin + Vec2(150.0f, 50.0f));
    EXPECT_EQ(node->getContentOffset(), Vec2(-40.0f, 0.0f));  // 0.4 of 100 past the minimum
    EXPECT_EQ(node->getContentNode()->getPosition(), Vec2(40.0f, 0.0f));
    dispatcher()->dispatchTouchEnded(1, kOrigin + Vec2(150.0f, 50.0f));
    EXPECT_TRUE(node->isScrollingAnimated());
    step(0.5f);
    EXPECT_EQ(node->getContentOffset(), Vec2(0.0f, 0.0f));
    EXPECT_EQ(ends, 1);

    // The same 100 point drag again, now with a hard stop at the limit.
    node->setBounces(false);
    dispatcher()->dispatchTouchBegan(1, kOrigin + Vec2(50.0f, 50.0f));
    dispatcher()->dispatchTouchMoved(1, kOrigin + Vec2(150.0f, 50.0f));
    EXPECT_EQ(node->getContentOffset(), Vec2(0.0f, 0.0f)) << "no rubber band without bounces";
    dispatcher()->dispatchTouchEnded(1, kOrigin + Vec2(150.0f, 50.0f));
}

// The content is far wider than the fling can travel, so no limit or bounce takes part and the
// deceleration is seen alone.
TEST_F(ScrollNodeTest, FlingDeceleratesByTheRatePerSecondAndStopsBelowTenPointsPerSecond) {
    node->setContentNodeSize(engine::Size(100000.0f, 100.0f));
    node->setContentOffset(Vec2(1000.0f, 0.0f));
    swipe(Vec2(150.0f, 50.0f), Vec2(-20.0f, 0.0f), 2);
    // The velocity is that of the offset, so its sign is opposite to the finger's: -20 points a
    // frame at 64 frames per second gives +1280.
    ASSERT_EQ(node->getVelocity(), Vec2(1280.0f, 0.0f));
    EXPECT_EQ(starts, 1);
    const Vec2 released = node->getContentOffset();
    step(0.5f);
    // A step first moves by the velocity it began with, 1280 * 0.5 = 640, and slows down
    // afterwards. Slowing first would give a shorter way.
    EXPECT_EQ(node->getContentOffset(), released + Vec2(640.0f, 0.0f));
    EXPECT_FLOAT_EQ(node->getVelocity().x, 1280.0f * std::pow(0.1f, 0.5f));
    // 1280 * 0.1^t falls below 10 after 2.107 s.
    step(1.5f);
    // After 2 s in all the velocity is 1280 * 0.1^2 = 12.8, just above the limit of 10; after
    // 2.625 s it would be about 3, so it is set to zero. The decay goes by elapsed time and not by
    // the number of frames.
    EXPECT_GT(node->getVelocity().x, 10.0f);
    EXPECT_EQ(ends, 0);
    step(0.625f);
    EXPECT_EQ(node->getVelocity().x, 0.0f);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(node->isScrollingAnimated());
}

// Beyond a limit each step multiplies the velocity by 0.8 on top of the usual decay, and the fling
// gives up at 500 points per second instead of 10, so the content does not drift far out.
TEST_F(ScrollNodeTest, FlingPastALimitIsDampedStopsBelowFiveHundredAndBouncesBack) {
    node->setContentNodeSize(engine::Size(600.0f, 100.0f));
    node->setContentOffset(Vec2(10.0f, 0.0f));
    swipe(Vec2(50.0f, 50.0f), Vec2(20.0f, 0.0f), 2);  // content pulled right: velocity -1280
    // Taken from the node rather than computed, because the second half of the drag is already
    // past the minimum and moves by the rubber band.
    const Vec2 released = node->getContentOffset();
    ASSERT_EQ(node->getVelocity(), Vec2(-1280.0f, 0.0f));
    step(0.125f);
    ASSERT_LT(node->getContentOffset().x, 0.0f);
    const float bouncing = -1280.0f * std::pow(0.1f, 0.125f) * 0.8f;  // about -768
    EXPECT_EQ(node->getContentOffset(), released + Vec2(-160.0f, 0.0f));
    EXPECT_FLOAT_EQ(node->getVelocity().x, bouncing);
    step(0.125f);  // about -461: below 500 while bouncing, so it stops and bounces back
    EXPECT_EQ(node->getVelocity().x, 0.0f);
    EXPECT_TRUE(node->isScrollingAnimated());
    // The fling has stopped but the node is not at rest: the end is held back until the bounce has
    // arrived at 0.
    EXPECT_EQ(ends, 0);
    step(0.5f);
    EXPECT_EQ(node->getContentOffset(), Vec2(0.0f, 0.0f));
    EXPECT_EQ(ends, 1);
}

// The drag takes the offset from 350 to 390, and the next step would add 160. It has to stop at
// 400, the largest offset, with its velocity cleared and the end reported in the same step.
TEST_F(ScrollNodeTest, FlingWithoutBouncesStopsAtTheLimit) {
    node->setBounces(false);
    node->setContentNodeSize(engine::Size(600.0f, 100.0f));
    node->setContentOffset(Vec2(350.0f, 0.0f));
    float highest = 0.0f;
    // Watches each reported offset, as an overshoot corrected within the same step would not show
    // in the final one. The callback replaces the fixture's own, so `scrolls` is not counted here,
    // and it refers to a local, so nothing may scroll after the test body.
    node->setOnDidScroll([&](ScrollNode* scrolled) {
        highest = std::max(highest, scrolled->getContentOffset().x);
    });
    swipe(Vec2(150.0f, 50.0f), Vec2(-20.0f, 0.0f), 2);
    ASSERT_GT(node->getVelocity().x, 0.0f);
    step(0.125f);
    EXPECT_EQ(node->getContentOffset(), Vec2(400.0f, 0.0f));
    EXPECT_EQ(node->getVelocity(), Vec2(0.0f, 0.0f));
    EXPECT_EQ(ends, 1);
    frames(20);
    EXPECT_EQ(highest, 400.0f);
    EXPECT_EQ(node->getContentOffset(), Vec2(400.0f, 0.0f));
    EXPECT_EQ(ends, 1);
}

// The region is kept in node coordinates, while the renderer receives it in those of the scene,
// moved by the node's position (100, 100).
TEST_F(ScrollNodeTest, ClipsItsContentToItsRectangle) {
    EXPECT_TRUE(node->isClippingEnabled());
    EXPECT_EQ(node->getClippingRegion(), engine::Rect(0.0f, 0.0f, kViewWidth, kViewHeight));
    node->getContentNode()->addChild(engine::Node::create());
    step(kStep);
    const auto& clips = director()->getNullRenderer()->getClipChanges();
    ASSERT_FALSE(clips.empty());
    EXPECT_TRUE(clips.front().push);
    EXPECT_EQ(clips.front().clip, engine::Rect(kOrigin.x, kOrigin.y, kViewWidth, kViewHeight));
}

// Rest must cost nothing: once the scroll has arrived the director may not ask for more frames,
// and ten further steps must leave the frame count unchanged.
TEST_F(ScrollNodeTest, AtRestItDrawsNoFrames) {
    makePages(3, 1);
    node->scrollToPageRelative(1, 0, true);
    EXPECT_TRUE(director()->needsNextFrame()) << "an animated scroll keeps frames coming";
    step(0.5f);
    // One more step lets a frame still owed for the final position be drawn before the count is
    // taken.
    step(kStep);
    const std::size_t drawn = director()->getNullRenderer()->getFrameCount();
    EXPECT_FALSE(director()->needsNextFrame());
    frames(10);
    EXPECT_EQ(director()->getNullRenderer()->getFrameCount(), drawn);
}

// Both swipes cover 40 points, 0.2 of a page, and differ in time alone: 8 frames against 2. The
// first one returns to page 0, so the second starts from the same offset.
TEST_F(ScrollNodeTest, TimesTouchesOnTheDirectorsClock) {
    makePages(3, 1);
    // 40 points at 320 points per second of virtual time, dispatched within microseconds of
    // real time: a slow release that snaps back, not a fling to the next page.
    swipe(Vec2(150.0f, 50.0f), Vec2(-5.0f, 0.0f), 8);
    step(0.5f);
    EXPECT_EQ(node->getContentOffset(), Vec2(0.0f, 0.0f));
    // The same distance at 1280 points per second is a fling.
    swipe(Vec2(150.0f, 50.0f), Vec2(-20.0f, 0.0f), 2);
    step(0.5f);
    EXPECT_EQ(node->getContentOffset(), Vec2(200.0f, 0.0f));
}

}  // namespace
