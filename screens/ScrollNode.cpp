/*
 * Scrolls a content node inside a clipped view by drag, fling and timed animation, with optional
 * paging and a rubber band. The offset is the content point at the view's lower left corner, so
 * the content node stands at the negated offset. A touch moves the offset directly; its release
 * may leave a velocity or an animated scroll per axis, which update() carries on until both are at
 * rest. Offset changes pass through moveContentTo, which tells the owner. The shared flag
 * _didEndOwed records that an end report is due, so the code can ask for that report at several
 * points without the owner hearing it twice.
 */
#include "screens/ScrollNode.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "engine/base/Log.h"
#include "engine/base/Scheduler.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/nodes/SceneServices.h"

namespace crumbleton {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kTurn = 2.0 * kPi;

// Page steps by the direction of the last touch step: the angle atan2(dx, dy) + pi taken
// into [0, 2 pi), in eighths of a turn whose boundaries are odd multiples of pi / 8.
struct SwipeSector {
    // The lower bound belongs to the sector and the upper one does not, so neighbours share a
    // boundary without both matching it.
    double from;
    double below;
    ScrollNode::PageStep step;
};
// Eight directions need nine rows because the sector of a downward step straddles angle 0. The
// page moves against the finger: a step of (5, 0), to the right, gives atan2 = pi / 2, plus pi
// makes 12 pi / 8, which lies between 11 and 13 eighths and yields {-1, 0}.
constexpr std::array<SwipeSector, 9> kSwipeSectors{{
    {0.0, kPi / 8, {0, +1}},
    {kPi / 8, 3 * kPi / 8, {+1, +1}},
    {3 * kPi / 8, 5 * kPi / 8, {+1, 0}},
    {5 * kPi / 8, 7 * kPi / 8, {+1, -1}},
    {7 * kPi / 8, 9 * kPi / 8, {0, -1}},
    {9 * kPi / 8, 11 * kPi / 8, {-1, -1}},
    {11 * kPi / 8, 13 * kPi / 8, {-1, 0}},
    {13 * kPi / 8, 15 * kPi / 8, {-1, +1}},
    {15 * kPi / 8, kTurn, {0, +1}},
}};

engine::Scheduler* scheduler() {
    return engine::SceneServices::getInstance()->getScheduler();
}

engine::EventDispatcher* eventDispatcher() {
    return engine::SceneServices::getInstance()->getEventDispatcher();
}

// `value` pulled back past a limit by the rubber band, or clamped into the limits.
float limitAxis(float value, float min, float max, bool rubberBand) {
    if (!rubberBand) {
        return std::clamp(value, min, max);
    }
    // Just the overshoot is scaled, so the result joins the unscaled range without a jump at the
    // limit. With min 0, a value of -40 becomes -40 times the factor.
    if (value < min) {
        return min + ScrollNode::kRubberBandFactor * (value - min);
    }
    if (value > max) {
        return max + ScrollNode::kRubberBandFactor * (value - max);
    }
    return value;
}

}  // namespace

ScrollNode* ScrollNode::create(int touchPriority) {
    auto* node = new ScrollNode(touchPriority);
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    // The caller gets no reference of its own and must retain the node or add it to a parent to
    // keep it.
    node->autorelease();
    return node;
}

bool ScrollNode::init() {
    if (!ClippingRectangleNode::init()) {
        return false;
    }
    _contentNode = engine::Node::create();
    // With the anchor at the lower left corner, moveContentTo can use the negated offset as the
    // position whatever the content's size.
    _contentNode->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    addChild(_contentNode.get());
    setClippingRegion(engine::Rect(engine::Vec2(0.0f, 0.0f), getContentSize()));

    _decelerationRate = 0.1f;
    _bounces = true;
    _paging = false;

    // The listener is made once here but registered from onEnter to onExit. Its callbacks hold a
    // bare pointer to this node.
    _touchListener = engine::EventListenerTouchOneByOne::create();
    _touchListener->setSwallowTouches(true);
    _touchListener->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
        return onTouchBegan(touch);
    };
    _touchListener->onTouchMoved = [this](engine::Touch* touch, engine::Event*) {
        onTouchMoved(touch);
    };
    _touchListener->onTouchEnded = [this](engine::Touch* touch, engine::Event*) {
        onTouchEnded(touch);
    };
    _touchListener->onTouchCancelled = [this](engine::Touch* touch, engine::Event*) {
        onTouchCancelled(touch);
    };
    return true;
}

void ScrollNode::onEnter() {
    ClippingRectangleNode::onEnter();
    scheduleUpdate();
    // Must follow the base onEnter, because refreshUpdateAnimates does nothing until the node is
    // running. It passes on any movement begun while the node was off the stage.
    refreshUpdateAnimates();
    if (_touchPriority == kSceneGraphPriority) {
        eventDispatcher()->addEventListenerWithSceneGraphPriority(_touchListener.get(), this);
    } else {
        eventDispatcher()->addEventListenerWithFixedPriority(_touchListener.get(), _touchPriority);
    }
}

// Velocity and animated scrolls are not cleared, so movement goes on after the next onEnter. An
// animated scroll whose time has run out by then lands on its target at the first update.
void ScrollNode::onExit() {
    eventDispatcher()->removeEventListener(_touchListener.get());
    unscheduleUpdate();
    ClippingRectangleNode::onExit();
}

double ScrollNode::now() {
    return engine::Director::getInstance()->getTotalTime();
}

// --- Size, offset and limits -------------------------------------------------------------

void ScrollNode::setContentSize(const engine::Size& size) {
    ClippingRectangleNode::setContentSize(size);
    setClippingRegion(engine::Rect(engine::Vec2(0.0f, 0.0f), size));
    if (_paging) {
        scrollToPageRelative(0, 0, false);
    }
    // A larger view lowers the maximum offset. With content 500 wide and no insets, a view growing
    // from 200 to 350 lowers it from 300 to 150, and an offset of 300 is pulled back to 150.
    updateContentOffset(_contentOffset, false, false);
}

void ScrollNode::setContentNodeSize(const engine::Size& size) {
    _contentNodeSize = size;
    _contentNode->setContentSize(size);
    if (_paging) {
        scrollToPageRelative(0, 0, false);
    }
}

void ScrollNode::setContentInset(const EdgeInsets& inset) {
    _contentInset = inset;
    if (_paging) {
        scrollToPageRelative(0, 0, false);
    }
    updateContentOffset(_contentOffset, false, false);
}

void ScrollNode::setPaging(bool paging) {
    _paging = paging;
    if (_paging) {
        // Zero relative pages means snapping to the nearest page. Without a page frame the call
        // returns early, so paging and the frame may be set in either order.
        scrollToPageRelative(0, 0, false);
    }
}

void ScrollNode::setPageFrame(const engine::Rect& frame) {
    _pageFrame = frame;
    if (_paging) {
        scrollToPageRelative(0, 0, false);
    }
}

// Content narrower (or lower) than the view rests at its minimum: the maximum never falls
// below the minimum, so clamping stays well defined.
ScrollNode::AxisLimits ScrollNode::limitsX() const {
    // Insets widen the range beyond the content's edges. Content 500 wide in a view of 200 with
    // insets of 20 left and 10 right gives -20 to 310; content 100 wide gives -20 for both limits.
    const float min = -_contentInset.left;
    const float max = _contentNodeSize.width - getContentSize().width + _contentInset.right;
    return {min, std::max(min, max)};
}

ScrollNode::AxisLimits ScrollNode::limitsY() const {
    const float min = -_contentInset.bottom;
    const float max = _contentNodeSize.height - getContentSize().height + _contentInset.top;
    return {min, std::max(min, max)};
}

bool ScrollNode::scrollsHorizontally() const {
    return _contentNodeSize.width + _contentInset.left + _contentInset.right >
           getContentSize().width;
}

bool ScrollNode::scrollsVertically() const {
    return _contentNodeSize.height + _contentInset.bottom + _contentInset.top >
           getContentSize().height;
}

bool ScrollNode::isBouncingX() const {
    // Resting exactly on a limit does not count as bouncing; the offset has to lie beyond it.
    const AxisLimits limits = limitsX();
    return _contentOffset.x < limits.min || _contentOffset.x > limits.max;
}

bool ScrollNode::isBouncingY() const {
    const AxisLimits limits = limitsY();
    return _contentOffset.y < limits.min || _contentOffset.y > limits.max;
}

bool ScrollNode::isMoving() const {
    return _velocity.x != 0.0f || _velocity.y != 0.0f || isScrollingAnimated();
}

void ScrollNode::setContentOffset(const engine::Vec2& offset, bool animated) {
    // An animated scroll of no length would keep isMoving true for its whole duration and hold
    // back the end report.
    if (offset == _contentOffset) {
        return;
    }
    if (animated) {
        startAnimatedScrollingToXPosition(offset.x);
        startAnimatedScrollingToYPosition(offset.y);
    } else {
        moveContentTo(offset);
    }
}

void ScrollNode::moveContentTo(const engine::Vec2& offset) {
    if (offset == _contentOffset) {
        return;
    }
    _contentOffset = offset;
    _contentNode->setPosition(-offset.x, -offset.y);
    // Offset, position and flag are all set before the callback, so an owner that reads or scrolls
    // the view from it finds them in agreement.
    _didEndOwed = true;
    if (_onDidScroll) {
        _onDidScroll(this);
    }
}

void ScrollNode::updateContentOffset(const engine::Vec2& offset, bool rubberBand, bool animated) {
    const AxisLimits x = limitsX();
    const AxisLimits y = limitsY();
    // The band applies just to an axis whose content exceeds the view; an axis with nothing to
    // scroll is clamped and does not follow the finger.
    const engine::Vec2 limited(
        limitAxis(offset.x, x.min, x.max, rubberBand && _bounces && scrollsHorizontally()),
        limitAxis(offset.y, y.min, y.max, rubberBand && _bounces && scrollsVertically()));
    setContentOffset(limited, animated);
}

// --- Paging ----------------------------------------------------------------------------

void ScrollNode::scrollToPageRelative(int pagesX, int pagesY, bool animated) {
    const float width = _pageFrame.size.width;
    const float height = _pageFrame.size.height;
    // An empty page frame would lead to a division by zero below.
    if (!_paging || width == 0.0f || height == 0.0f) {
        return;
    }
    // The nearest page is found first, then the step is added. With width 100, origin 10 and
    // offset 130, round(1.4) is page 1; one page on gives 2 * 100 - 10 = 190. The result is then
    // clamped, so a step past the last page stops at the limit.
    const float pageX = std::round((_contentOffset.x + _pageFrame.origin.x) / width);
    const float pageY = std::round((_contentOffset.y + _pageFrame.origin.y) / height);
    const engine::Vec2 target((pageX + static_cast<float>(pagesX)) * width - _pageFrame.origin.x,
                              (pageY + static_cast<float>(pagesY)) * height - _pageFrame.origin.y);
    updateContentOffset(target, false, animated);
}

ScrollNode::PageStep ScrollNode::pageStepForSwipe(const engine::Vec2& lastStep) {
    // atan2 + pi lies in [0, 2 pi]; a step straight down gives exactly 2 pi, the same
    // direction as 0.
    double angle = std::fmod(std::atan2(static_cast<double>(lastStep.x),
                                        static_cast<double>(lastStep.y)) + kPi,
                             kTurn);
    if (angle < 0.0) {
        angle += kTurn;
    }
    for (const SwipeSector& sector : kSwipeSectors) {
        if (angle >= sector.from && angle < sector.below) {
            return sector.step;
        }
    }
    return {};
}

// --- Animated scrolls --------------------------------------------------------------------

void ScrollNode::startAnimatedScrollingToXPosition(float target) {
    // Starts from the current offset, so a scroll that replaces a running one on this axis
    // continues without a jump.
    _scrollX = {true, now(), kAnimatedScrollDuration, _contentOffset.x, target};
    _didEndOwed = true;
    refreshUpdateAnimates();
}

void ScrollNode::startAnimatedScrollingToYPosition(float target) {
    _scrollY = {true, now(), kAnimatedScrollDuration, _contentOffset.y, target};
    _didEndOwed = true;
    refreshUpdateAnimates();
}

void ScrollNode::startAnimatedScrollingXToContentArea() {
    if (isBouncingX()) {
        const AxisLimits limits = limitsX();
        startAnimatedScrollingToXPosition(std::clamp(_contentOffset.x, limits.min, limits.max));
    }
}

void ScrollNode::startAnimatedScrollingYToContentArea() {
    if (isBouncingY()) {
        const AxisLimits limits = limitsY();
        startAnimatedScrollingToYPosition(std::clamp(_contentOffset.y, limits.min, limits.max));
    }
}

void ScrollNode::advanceAnimatedScrolls() {
    // Quadratic ease-out; the last frame lands exactly on the target.
    const auto advance = [this](AnimatedScroll& scroll, float engine::Vec2::*axis) {
        if (!scroll.active) {
            return;
        }
        // Progress is kept within 0 and 1. Halfway through a scroll from 0 to 100, t = 0.5 is
        // eased to 2 * 0.5 - 0.25 = 0.75, an offset of 75.
        const double t = std::min(1.0, std::max(0.0, (now() - scroll.startTime) / scroll.duration));
        engine::Vec2 offset = _contentOffset;
        if (t >= 1.0) {
            // Cleared before the report below, which is withheld while isMoving still sees an
            // active scroll.
            scroll.active = false;
            offset.*axis = scroll.target;
        } else {
            const double eased = 2.0 * t - t * t;
            offset.*axis = scroll.start + static_cast<float>((scroll.target - scroll.start) * eased);
        }
        moveContentTo(offset);
        // Read again after moveContentTo, whose callback may have started a new scroll on this
        // axis.
        if (!scroll.active) {
            reportDidEndDecelerating();
        }
    };
    // When both axes finish in the same frame, the report after x is withheld because y is still
    // active, and the one after y goes out.
    advance(_scrollX, &engine::Vec2::x);
    advance(_scrollY, &engine::Vec2::y);
}

// --- Flinging ----------------------------------------------------------------------------

void ScrollNode::applyVelocity(float dt) {
    if (_velocity.x == 0.0f && _velocity.y == 0.0f) {
        return;
    }
    engine::Vec2 offset = _contentOffset + _velocity * dt;
    bool stoppedAtLimit = false;
    if (!_bounces) {
        // Without bounce a fling stops where it meets a limit.
        const AxisLimits x = limitsX();
        const AxisLimits y = limitsY();
        const engine::Vec2 clamped(std::clamp(offset.x, x.min, x.max),
                                   std::clamp(offset.y, y.min, y.max));
        if (clamped.x != offset.x) {
            _velocity.x = 0.0f;
            // The deceleration step below skips a velocity that is already zero, so a stop at a
            // limit needs this flag to be reported once the content has moved.
            stoppedAtLimit = true;
        }
        if (clamped.y != offset.y) {
            _velocity.y = 0.0f;
            stoppedAtLimit = true;
        }
        offset = clamped;
    }
    moveContentTo(offset);

    // The rate is the share of speed left after one second, which makes the decay independent of
    // frame length. At 0.1, half a second keeps about 0.316, and so do two quarters of 0.562 each.
    const float keep = std::pow(_decelerationRate, dt);
    const auto decelerate = [this, keep](float& velocity, bool bouncing, void (ScrollNode::*back)()) {
        if (velocity == 0.0f) {
            return;
        }
        velocity *= keep;
        if (bouncing) {
            velocity *= kBouncingDamping;
        }
        // Exponential decay alone would not reach zero in reasonable time, so a slow fling is cut
        // off here.
        if (std::fabs(velocity) < (bouncing ? kBouncingStopSpeed : kStopSpeed)) {
            velocity = 0.0f;
            // The way back starts before the report is asked for. isMoving is then true, and the
            // owner hears of the end when the content is back inside its limits.
            if (_bounces && bouncing) {
                (this->*back)();
            }
            reportDidEndDecelerating();
        }
    };
    decelerate(_velocity.x, isBouncingX(), &ScrollNode::startAnimatedScrollingXToContentArea);
    decelerate(_velocity.y, isBouncingY(), &ScrollNode::startAnimatedScrollingYToContentArea);
    if (stoppedAtLimit) {
        reportDidEndDecelerating();
    }
}

void ScrollNode::update(float dt) {
    // An owner's callback may drop the last outside reference while the later steps still use
    // members.
    const engine::RefPtr<ScrollNode> keepAlive(this);
    // The fling goes first, so a return scroll it starts is picked up in the same update.
    applyVelocity(dt);
    advanceAnimatedScrolls();
    refreshUpdateAnimates();
}

// --- Touches -----------------------------------------------------------------------------

bool ScrollNode::onTouchBegan(engine::Touch* touch) {
    const engine::Vec2 point = convertToNodeSpace(touch->getLocation());
    const engine::Size& size = getContentSize();
    if (point.x < 0.0f || point.x > size.width || point.y < 0.0f || point.y > size.height) {
        return false;
    }
    const engine::RefPtr<ScrollNode> keepAlive(this);
    // Taken before the scrolls and the velocity are cleared, after which isMoving would answer
    // false.
    const bool wasMoving = isMoving();
    engine::Vec2 offset = _contentOffset;
    if (_scrollX.active) {
        // A touch completes a running scroll at once, so a page change is not left between two
        // pages.
        offset.x = _scrollX.target;
        _scrollX.active = false;
    }
    if (_scrollY.active) {
        offset.y = _scrollY.target;
        _scrollY.active = false;
    }
    _velocity = engine::Vec2(0.0f, 0.0f);
    moveContentTo(offset);

    _touchStartPoint = point;
    _lastTouchPoint = point;
    // Equal points and times make a touch that never moves end with speed 0, as a tap.
    _previousTouchPoint = point;
    _lastTouchTime = now();
    _previousTouchTime = _lastTouchTime;
    _touchStartOffset = _contentOffset;

    if (wasMoving) {
        // The scroll the finger stopped has come to rest: the owner hears of it now.
        reportDidEndDecelerating();
    } else {
        // A touch on a still view owes one report when it is released.
        _didEndOwed = true;
    }
    refreshUpdateAnimates();
    return true;
}

void ScrollNode::onTouchMoved(engine::Touch* touch) {
    const engine::RefPtr<ScrollNode> keepAlive(this);
    const engine::Vec2 point = convertToNodeSpace(touch->getLocation());
    // The drag is measured from where the touch began, so the rubber band is applied once to the
    // whole distance and does not build up from move to move. A finger going from x = 200 to 150
    // raises the offset by 50.
    updateContentOffset(_touchStartOffset + (_touchStartPoint - point), true, false);
    _previousTouchPoint = _lastTouchPoint;
    _previousTouchTime = _lastTouchTime;
    _lastTouchPoint = point;
    _lastTouchTime = now();
}

void ScrollNode::onTouchEnded(engine::Touch*) {
    const engine::RefPtr<ScrollNode> keepAlive(this);
    const engine::Vec2 step = _lastTouchPoint - _previousTouchPoint;
    const double seconds = _lastTouchTime - _previousTouchTime;
    const double speed =
        seconds > 0.0 ? std::hypot(static_cast<double>(step.x), static_cast<double>(step.y)) / seconds
                      : 0.0;
    // The speed covers just the last recorded move: 12 points in 0.016 s are 750 points per
    // second. Two moves at the same time count as speed 0, and the negated test also sends a NaN
    // to endTap.
    if (!(speed >= kFlingSpeed)) {
        endTap();
        return;
    }
    if (_paging) {
        const PageStep pages = pageStepForSwipe(step);
        scrollToPageRelative(pages.x, pages.y, true);
    } else {
        if (scrollsHorizontally()) {
            _velocity.x = static_cast<float>(-step.x / seconds);
        }
        if (scrollsVertically()) {
            _velocity.y = static_cast<float>(-step.y / seconds);
        }
    }
    // Does nothing at rest, as the end report does nothing in motion, so making both calls covers
    // either outcome.
    reportDidStartDecelerating();
    // A fling that moves nothing (at the last page, or content that does not scroll) is at rest.
    reportDidEndDecelerating();
    refreshUpdateAnimates();
}

void ScrollNode::onTouchCancelled(engine::Touch*) {
    const engine::RefPtr<ScrollNode> keepAlive(this);
    // A cancelled touch does not fling, however fast the finger was.
    endTap();
}

void ScrollNode::endTap() {
    // Snapping to a page also brings the content back inside its limits, as the page target is
    // clamped. With neither paging nor bounce there is nothing to undo, because the drag itself
    // was clamped.
    if (_paging) {
        scrollToPageRelative(0, 0, true);
    } else if (_bounces) {
        startAnimatedScrollingXToContentArea();
        startAnimatedScrollingYToContentArea();
    }
    reportDidStartDecelerating();
    // Nothing to snap or bounce back: the view is at rest already.
    reportDidEndDecelerating();
    refreshUpdateAnimates();
}

// --- Reporting ---------------------------------------------------------------------------

void ScrollNode::reportDidStartDecelerating() {
    if (!isMoving()) {
        return;
    }
    _didEndOwed = true;
    if (_onDidStartDecelerating) {
        _onDidStartDecelerating(this);
    }
}

void ScrollNode::reportDidEndDecelerating() {
    if (isMoving() || !_didEndOwed) {
        return;
    }
    // Cleared before the callback, so a scroll the owner starts from it can owe a report of its
    // own.
    _didEndOwed = false;
    if (_onDidEndDecelerating) {
        _onDidEndDecelerating(this);
    }
}

void ScrollNode::refreshUpdateAnimates() {
    // Off the stage nothing is passed to the scheduler; onEnter calls this again.
    if (isRunning()) {
        scheduler()->setUpdateAnimates(this, isMoving());
    }
}

}  // namespace crumbleton
