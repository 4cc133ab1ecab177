#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "engine/base/RedrawFlag.h"
#include "engine/base/Ref.h"
#include "engine/base/Vector.h"
#include "engine/math/AffineTransform.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Size.h"
#include "engine/math/Vec2.h"

namespace engine {

class Action;
class Renderer;

// An element of the scene graph: a transform (position, anchor, scale, rotation), colour
// and opacity, and an ordered list of children that it owns (retains). Every change of what
// it draws (transform, colour, opacity, visibility, children and their order) raises the
// `RedrawFlag`, and so do the setters of the subclasses that change their pictures.
//
// Children are kept ordered by local z-order and, for equal z-orders, by the order they were
// added. `visit` draws children with a negative z-order first, then the node itself, then the
// other children. Timers, updates and actions of a node run through the director's scheduler
// and action manager while the node is running (between `onEnter` and `onExit`).
class Node : public Ref {
public:
    // The tag of a node that was given none.
    static constexpr int INVALID_TAG = -1;

    // Bits of `visit`'s flags: the parent's world transform changed since the last frame.
    static constexpr std::uint32_t FLAGS_TRANSFORM_DIRTY = 1u << 0;

    // A new node (autoreleased), or null when `init` fails.
    static Node* create();

    // Detaches the children (releasing them) and drops the node's timers and listeners.
    ~Node() override;

    // Sets the node up; subclasses extend it. Returns false when the node cannot be used.
    virtual bool init();

    // --- Transform ---------------------------------------------------------------------------

    // Sets the position of the anchor point in the parent's space.
    virtual void setPosition(const Vec2& position);
    // Sets the position from two coordinates.
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    // The position of the anchor point in the parent's space.
    const Vec2& getPosition() const { return _position; }
    // Sets only the x coordinate of the position.
    void setPositionX(float x) { setPosition(Vec2(x, _position.y)); }
    // The x coordinate of the position.
    float getPositionX() const { return _position.x; }
    // Sets only the y coordinate of the position.
    void setPositionY(float y) { setPosition(Vec2(_position.x, y)); }
    // The y coordinate of the position.
    float getPositionY() const { return _position.y; }

    // Sets the anchor point as a fraction of the content size ((0, 0) bottom left).
    virtual void setAnchorPoint(const Vec2& anchor);
    // The anchor point as a fraction of the content size.
    const Vec2& getAnchorPoint() const { return _anchorPoint; }
    // The anchor point in the node's own space (anchor × content size).
    const Vec2& getAnchorPointInPoints() const { return _anchorPointInPoints; }

    // When set, the position places the node's bottom-left corner instead of its anchor point
    // (scenes and layers work this way); rotation and scale still pivot around the anchor.
    void setIgnoreAnchorPointForPosition(bool ignore);
    // Whether the position places the bottom-left corner.
    bool isIgnoreAnchorPointForPosition() const { return _ignoreAnchorPointForPosition; }

    // Sets the untransformed size of the node's content.
    virtual void setContentSize(const Size& size);
    // The untransformed size of the node's content.
    const Size& getContentSize() const { return _contentSize; }

    // Sets both scale factors.
    virtual void setScale(float scale);
    // The scale factor (the x factor when the two differ).
    float getScale() const { return _scaleX; }
    // Sets both scale factors at once.
    void setScale(float scaleX, float scaleY);
    // Sets the horizontal scale factor.
    virtual void setScaleX(float scaleX);
    // The horizontal scale factor.
    float getScaleX() const { return _scaleX; }
    // Sets the vertical scale factor.
    virtual void setScaleY(float scaleY);
    // The vertical scale factor.
    float getScaleY() const { return _scaleY; }

    // Sets the rotation in degrees, clockwise on screen, around the anchor point.
    virtual void setRotation(float degrees);
    // The rotation in degrees, clockwise.
    float getRotation() const { return _rotation; }

    // The map from the node's space to its parent's space.
    const AffineTransform& getNodeToParentTransform() const;
    // The map from the parent's space to the node's space.
    AffineTransform getParentToNodeTransform() const;
    // The map from the node's space to world (scene) space, through every ancestor.
    AffineTransform getNodeToWorldTransform() const;
    // The map from world space to the node's space.
    AffineTransform getWorldToNodeTransform() const;

    // A world-space point expressed in the node's space (origin at the bottom-left corner).
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    // A point of the node's space expressed in world space.
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // A world-space point relative to the node's anchor point.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    // A point relative to the node's anchor point expressed in world space.
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;

    // The node's content rectangle transformed into the parent's space (axis-aligned bounds).
    Rect getBoundingBox() const;

    // --- Colour and visibility --------------------------------------------------------------

    // Sets the node's own opacity (0 transparent, 255 opaque).
    virtual void setOpacity(std::uint8_t opacity);
    // The node's own opacity.
    std::uint8_t getOpacity() const { return _realOpacity; }
    // The opacity drawn: own opacity × the parent's displayed opacity / 255 when the parent
    // cascades its opacity, otherwise the own opacity.
    std::uint8_t getDisplayedOpacity() const { return _displayedOpacity; }
    // Whether children take this node's displayed opacity into theirs.
    void setCascadeOpacityEnabled(bool enabled);
    // Whether children take this node's displayed opacity into theirs.
    bool isCascadeOpacityEnabled() const { return _cascadeOpacityEnabled; }

    // Sets the node's own colour (white leaves textures unchanged).
    virtual void setColor(const Color3B& color);
    // The node's own colour.
    const Color3B& getColor() const { return _realColor; }
    // The colour drawn: own colour × the parent's displayed colour / 255 per channel when the
    // parent cascades its colour, otherwise the own colour.
    const Color3B& getDisplayedColor() const { return _displayedColor; }
    // Whether children take this node's displayed colour into theirs.
    void setCascadeColorEnabled(bool enabled);
    // Whether children take this node's displayed colour into theirs.
    bool isCascadeColorEnabled() const { return _cascadeColorEnabled; }

    // Shows or hides the node and its children.
    virtual void setVisible(bool visible) {
        _visible = visible;
        RedrawFlag::raise();
    }
    // Whether the node and its children are drawn.
    bool isVisible() const { return _visible; }

    // --- Identity ------------------------------------------------------------------------------

    // Sets the tag used by `getChildByTag`.
    void setTag(int tag) { _tag = tag; }
    // The tag, INVALID_TAG by default.
    int getTag() const { return _tag; }
    // Sets the name used by `getChildByName`.
    void setName(const std::string& name) { _name = name; }
    // The name, empty by default.
    const std::string& getName() const { return _name; }

    // --- Children ------------------------------------------------------------------------------

    // Adds a child with its current local z-order; a child that has a parent logs and is ignored.
    void addChild(Node* child);
    // Adds a child with a local z-order (the one overload subclasses override).
    virtual void addChild(Node* child, int localZOrder);
    // Adds a child with a local z-order and a tag.
    void addChild(Node* child, int localZOrder, int tag);
    // Adds a child with a local z-order and a name.
    void addChild(Node* child, int localZOrder, const std::string& name);

    // The first child with the tag, or null.
    Node* getChildByTag(int tag) const;
    // The first child with the name, or null.
    Node* getChildByName(const std::string& name) const;
    // The children in drawing order (z-order, then order of addition).
    const Vector<Node*>& getChildren() const { return _children; }
    // The number of children.
    std::size_t getChildrenCount() const { return _children.size(); }
    // The parent, or null.
    Node* getParent() const { return _parent; }

    // Removes a child; with `cleanup` its actions and timers (and its children's) are stopped.
    virtual void removeChild(Node* child, bool cleanup = true);
    // Removes the first child with the tag.
    void removeChildByTag(int tag, bool cleanup = true);
    // Removes the first child with the name.
    void removeChildByName(const std::string& name, bool cleanup = true);
    // Removes every child.
    virtual void removeAllChildren(bool cleanup = true);
    // Removes the node from its parent (if any).
    void removeFromParent(bool cleanup = true);

    // Sets the local z-order; among siblings of equal z-order the node moves to the end.
    virtual void setLocalZOrder(int localZOrder);
    // The local z-order (drawing order among siblings).
    int getLocalZOrder() const { return _localZOrder; }

    // Stops every action and timer of this node and, recursively, of its children.
    virtual void cleanup();

    // --- Life cycle hooks ----------------------------------------------------------------------

    // Called when the node joins a running scene: marks it running, resumes its timers and
    // actions, calls the enter callback, then enters the children.
    virtual void onEnter();
    // Called when the transition that brought the node in has finished (or at once without one).
    virtual void onEnterTransitionDidFinish();
    // Called when a transition that takes the node out starts (or at once without one).
    virtual void onExitTransitionDidStart();
    // Called when the node leaves the running scene: calls the exit callback, exits the
    // children, then pauses its timers and actions and marks it not running.
    virtual void onExit();
    // Whether the node is part of the running scene (between `onEnter` and `onExit`).
    bool isRunning() const { return _running; }

    // Sets a function called during `onEnter`.
    void setOnEnterCallback(std::function<void()> callback) { _onEnter = std::move(callback); }
    // Sets a function called during `onExit`.
    void setOnExitCallback(std::function<void()> callback) { _onExit = std::move(callback); }
    // Sets a function called during `onEnterTransitionDidFinish`.
    void setOnEnterTransitionDidFinishCallback(std::function<void()> callback) {
        _onEnterTransitionDidFinish = std::move(callback);
    }
    // Sets a function called during `onExitTransitionDidStart`.
    void setOnExitTransitionDidStartCallback(std::function<void()> callback) {
        _onExitTransitionDidStart = std::move(callback);
    }

    // --- Scheduling ----------------------------------------------------------------------------

    // Calls `callback` every `interval` seconds under `key` until unscheduled (first tick after
    // one interval; 0 ticks every frame). The same key replaces the earlier timer.
    void schedule(std::function<void(float)> callback, float interval, const std::string& key);
    // Calls `callback` after `delay` seconds (or one interval when 0), then `repeat` more times.
    void schedule(std::function<void(float)> callback, float interval, unsigned int repeat,
                  float delay, const std::string& key);
    // Calls `callback` once, `delay` seconds from now.
    void scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key);
    // Removes the timer under `key`.
    void unschedule(const std::string& key);
    // Whether a timer runs under `key`.
    bool isScheduled(const std::string& key) const;
    // Calls the virtual `update` once per frame with normal priority.
    void scheduleUpdate();
    // Calls the virtual `update` once per frame; lower priorities run first.
    void scheduleUpdateWithPriority(int priority);
    // Stops calling `update`.
    void unscheduleUpdate();
    // Removes every timer and the update of this node.
    void unscheduleAllCallbacks();
    // The per-frame work started by `scheduleUpdate`; does nothing by default.
    virtual void update(float dt);

    // Holds the node's timers, update, actions and event listeners.
    virtual void pause();
    // Lets the node's timers, update, actions and event listeners run again.
    virtual void resume();

    // --- Actions -------------------------------------------------------------------------------

    // Starts an action on this node and returns it.
    Action* runAction(Action* action);
    // Stops every action of this node.
    void stopAllActions();
    // Stops one action.
    void stopAction(Action* action);
    // Stops the first action with the tag.
    void stopActionByTag(int tag);
    // Stops every action with the tag.
    void stopAllActionsByTag(int tag);
    // The first action with the tag, or null.
    Action* getActionByTag(int tag) const;
    // The number of actions running (or paused) on this node.
    std::size_t getNumberOfRunningActions() const;

    // --- Drawing -------------------------------------------------------------------------------

    // Draws the node and its children: children with negative z-order, the node, then the rest.
    // `parentTransform` maps the parent's space to world space.
    virtual void visit(Renderer* renderer, const AffineTransform& parentTransform,
                       std::uint32_t parentFlags);
    // Draws the node itself with `transform` (node space to world space); nothing by default.
    virtual void draw(Renderer* renderer, const AffineTransform& transform, std::uint32_t flags);

protected:
    Node();

    // Makes the node cover the window, as scenes and layers do: window-sized, anchored in the
    // middle, its position placing the bottom-left corner.
    void fillWindow();

    // Recomputes the displayed opacity from the parent's and passes it on when cascading.
    virtual void updateDisplayedOpacity(std::uint8_t parentOpacity);
    // Recomputes the displayed colour from the parent's and passes it on when cascading.
    virtual void updateDisplayedColor(const Color3B& parentColor);

    // Marks the cached transforms as stale after a change of position, scale, rotation...
    // (and the picture as out of date).
    void markTransformDirty() {
        _transformDirty = true;
        _worldTransformDirty = true;
        RedrawFlag::raise();
    }

private:
    void insertChild(Node* child, int localZOrder);
    void detachChild(Node* child, bool cleanup);
    std::uint8_t parentCascadedOpacity() const;
    Color3B parentCascadedColor() const;

    Vec2 _position;
    Vec2 _anchorPoint;
    Vec2 _anchorPointInPoints;
    Size _contentSize;
    float _scaleX = 1.0f;
    float _scaleY = 1.0f;
    float _rotation = 0.0f;
    bool _ignoreAnchorPointForPosition = false;

    mutable AffineTransform _transform;
    mutable bool _transformDirty = true;
    AffineTransform _worldTransform;        ///< cached by `visit`
    AffineTransform _parentWorldTransform;  ///< what `_worldTransform` was computed from
    bool _worldTransformDirty = true;

    std::uint8_t _realOpacity = 255;
    std::uint8_t _displayedOpacity = 255;
    Color3B _realColor = Color3B::WHITE;
    Color3B _displayedColor = Color3B::WHITE;
    bool _cascadeOpacityEnabled = false;
    bool _cascadeColorEnabled = false;
    bool _visible = true;

    int _tag = INVALID_TAG;
    std::string _name;
    int _localZOrder = 0;
    std::uint64_t _orderOfArrival = 0;

    Vector<Node*> _children;
    Node* _parent = nullptr;  ///< not retained: the parent owns the child
    bool _running = false;
    bool _transitionFinished = false;

    std::function<void()> _onEnter;
    std::function<void()> _onExit;
    std::function<void()> _onEnterTransitionDidFinish;
    std::function<void()> _onExitTransitionDidStart;
};

}  // namespace engine
