#pragma once

#include <climits>
#include <functional>

#include "engine/base/RefPtr.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/math/Rect.h"
#include "engine/math/Size.h"
#include "engine/math/Vec2.h"
#include "engine/nodes/ClippingRectangleNode.h"
#include "screens/EdgeInsets.h"

namespace crumbleton {

// A touch-driven scrolling viewport. Its single child, the content node, is moved by dragging,
// by flinging with inertia and bounce, or by animated scrolling; with paging on it snaps to
// pages of the page frame and flings by whole pages. Only the node's own rectangle shows the
// content (it clips its subtree to (0, 0, width, height)).
//
// The content offset is the view's position in the content: the content node sits at
// (-offset.x, -offset.y), so (0, 0) shows the content's bottom-left corner.
//
// Timing runs on the director's clock (`Director::getTotalTime`, advanced by every frame's
// dt), never on wall time, so the speed of a release and the 0.5 s animated scrolls depend only
// on the frames run. The per-frame update announces itself as animating only while the content
// moves, so a carousel at rest lets an idle game draw no frames.
//
// Owners hear of scrolling through three callbacks: did-scroll after every offset change,
// did-start-decelerating when a release sets the content moving, and did-end-decelerating
// exactly once each time it comes to rest after a touch or a scroll (also when a touch stops
// a running scroll, or a tap leaves nothing to snap).
class ScrollNode : public engine::ClippingRectangleNode {
public:
    using Callback = std::function<void(ScrollNode*)>;

    // The touch priority that ties the node's listener to its place in the scene graph.
    static constexpr int kSceneGraphPriority = INT_MIN;
    // Seconds an animated scroll takes.
    static constexpr double kAnimatedScrollDuration = 0.5;
    // How much of a drag past a limit moves the content (the rubber band).
    static constexpr float kRubberBandFactor = 0.4f;
    // The extra factor on a fling's speed per frame while it is past a limit.
    static constexpr float kBouncingDamping = 0.8f;
    // Speeds (points per second) below which a fling stops, within and past the limits.
    static constexpr float kStopSpeed = 10.0f;
    static constexpr float kBouncingStopSpeed = 500.0f;
    // The release speed (points per second) from which a release is a fling, not a tap.
    static constexpr float kFlingSpeed = 500.0f;

    // A scroll node whose touch listener has `touchPriority` (kSceneGraphPriority: the node's
    // scene-graph priority), autoreleased; null when it cannot be set up.
    static ScrollNode* create(int touchPriority = kSceneGraphPriority);

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    // Sets the view's size; snaps to a page when paging and keeps the offset in its limits.
    void setContentSize(const engine::Size& size) override;

    engine::Node* getContentNode() const { return _contentNode.get(); }

    const engine::Size& getContentNodeSize() const { return _contentNodeSize; }
    // Sets the size of the scrollable content (and of the content node); snaps when paging.
    void setContentNodeSize(const engine::Size& size);

    const engine::Vec2& getContentOffset() const { return _contentOffset; }
    // Moves the view to `offset` at once (not clamped).
    void setContentOffset(const engine::Vec2& offset) { setContentOffset(offset, false); }
    // Moves the view to `offset`, at once or in an animated scroll; nothing when unchanged.
    void setContentOffset(const engine::Vec2& offset, bool animated);

    const EdgeInsets& getContentInset() const { return _contentInset; }
    void setContentInset(const EdgeInsets& inset);

    float getDecelerationRate() const { return _decelerationRate; }
    // The fraction of a fling's speed left after one second.
    void setDecelerationRate(float rate) { _decelerationRate = rate; }

    bool getBounces() const { return _bounces; }
    void setBounces(bool bounces) { _bounces = bounces; }

    bool getPaging() const { return _paging; }
    // Turns paging on (snapping to the nearest page at once) or off.
    void setPaging(bool paging);

    const engine::Rect& getPageFrame() const { return _pageFrame; }
    // Sets one page's rectangle in content coordinates; snaps when paging.
    void setPageFrame(const engine::Rect& frame);

    void setOnDidScroll(Callback callback) { _onDidScroll = std::move(callback); }
    void setOnDidStartDecelerating(Callback callback) {
        _onDidStartDecelerating = std::move(callback);
    }
    void setOnDidEndDecelerating(Callback callback) {
        _onDidEndDecelerating = std::move(callback);
    }

    // Clamps `offset` into the limits (with the rubber band past them when asked, the node
    // bounces and scrolls on that axis) and sets it.
    void updateContentOffset(const engine::Vec2& offset, bool rubberBand, bool animated);

    // Moves by whole pages from the nearest page (0, 0: snaps to it); only with paging on and a
    // page frame of non-zero size. The target is clamped into the limits.
    void scrollToPageRelative(int pagesX, int pagesY, bool animated);

    // Whether an animated scroll runs on either axis.
    bool isScrollingAnimated() const { return _scrollX.active || _scrollY.active; }
    // The current fling speed, points per second.
    const engine::Vec2& getVelocity() const { return _velocity; }

    // Whole pages to move by on each axis.
    struct PageStep {
        int x = 0;
        int y = 0;
        constexpr bool operator==(const PageStep& other) const = default;
    };
    // The page step of a paging fling whose last touch step was `lastStep` (points, y up),
    // by eighths of a turn: a finger moving left goes one page forward on x, moving down one
    // page forward on y.
    static PageStep pageStepForSwipe(const engine::Vec2& lastStep);

    void startAnimatedScrollingToXPosition(float target);
    void startAnimatedScrollingToYPosition(float target);
    // When past a limit on that axis, scrolls back to the nearest offset within the limits.
    void startAnimatedScrollingXToContentArea();
    void startAnimatedScrollingYToContentArea();

protected:
    explicit ScrollNode(int touchPriority) : _touchPriority(touchPriority) {}

private:
    struct AxisLimits {
        float min = 0.0f;
        float max = 0.0f;
    };
    struct AnimatedScroll {
        bool active = false;
        double startTime = 0.0;
        double duration = kAnimatedScrollDuration;
        float start = 0.0f;
        float target = 0.0f;
    };

    AxisLimits limitsX() const;
    AxisLimits limitsY() const;
    bool scrollsHorizontally() const;
    bool scrollsVertically() const;
    bool isBouncingX() const;
    bool isBouncingY() const;
    bool isMoving() const;

    bool onTouchBegan(engine::Touch* touch);
    void onTouchMoved(engine::Touch* touch);
    void onTouchEnded(engine::Touch* touch);
    void onTouchCancelled(engine::Touch* touch);
    // Snaps to the nearest page or scrolls back into the limits after a release without speed.
    void endTap();

    void applyVelocity(float dt);
    void advanceAnimatedScrolls();
    // Sets the offset at once; announces it to did-scroll when it changed.
    void moveContentTo(const engine::Vec2& offset);

    void reportDidStartDecelerating();
    // Reports did-end-decelerating when at rest and a report is owed.
    void reportDidEndDecelerating();
    // Lets the per-frame update keep frames coming only while the content moves.
    void refreshUpdateAnimates();

    static double now();

    engine::Size _contentNodeSize;
    engine::Vec2 _contentOffset;
    EdgeInsets _contentInset;
    float _decelerationRate = 0.1f;
    bool _bounces = true;
    bool _paging = false;
    engine::Rect _pageFrame;
    Callback _onDidScroll;
    Callback _onDidStartDecelerating;
    Callback _onDidEndDecelerating;

    engine::Vec2 _touchStartPoint;
    engine::Vec2 _touchStartOffset;
    engine::Vec2 _lastTouchPoint;
    engine::Vec2 _previousTouchPoint;
    double _lastTouchTime = 0.0;
    double _previousTouchTime = 0.0;

    engine::Vec2 _velocity;
    AnimatedScroll _scrollX;
    AnimatedScroll _scrollY;

    int _touchPriority;
    engine::RefPtr<engine::EventListenerTouchOneByOne> _touchListener;
    engine::RefPtr<engine::Node> _contentNode;

    // A did-end report is owed: the content moved or started moving, or a touch began on a
    // still view, since the last report.
    bool _didEndOwed = false;
};

}  // namespace crumbleton
