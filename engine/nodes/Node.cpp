/*
 * Keeps a tree of nodes and carries them through entering, drawing and leaving a running scene.
 * Changes of position, anchor, size, scale or rotation only mark the cached matrices stale, and
 * these are rebuilt when next needed, whereas colour and opacity are pushed down to the children
 * at once. Adding a child to a running node enters it and removing it exits it, so the running
 * state follows the tree. Timers, actions and listeners live in services reached through
 * `SceneServices`, which must still be there when a node is destroyed.
 */
#include "engine/nodes/Node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/base/Scheduler.h"
#include "engine/events/EventDispatcher.h"
#include "engine/nodes/SceneServices.h"
#include "engine/renderer/Renderer.h"

namespace engine {

namespace {
// Stamps children in the order they are added, across the whole process.
std::uint64_t nextOrderOfArrival = 1;

Scheduler* scheduler() {
    return SceneServices::getInstance()->getScheduler();
}

ActionManager* actionManager() {
    return SceneServices::getInstance()->getActionManager();
}

EventDispatcher* eventDispatcher() {
    return SceneServices::getInstance()->getEventDispatcher();
}

// A factor of 255 leaves the value unchanged, and other products are cut down, not rounded: 128 ×
// 128 / 255 gives 64.
std::uint8_t multiply(std::uint8_t value, std::uint8_t factor) {
    return static_cast<std::uint8_t>(static_cast<unsigned>(value) * factor / 255u);
}
}  // namespace

Node* Node::create() {
    auto* node = new Node();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

Node::Node() = default;

Node::~Node() {
    // A child held elsewhere can outlive this node, and its parent pointer is not retained, so it
    // must be cleared.
    for (Node* child : _children) {
        child->_parent = nullptr;
    }
    // Timers and updates are keyed by this node's address; a later node may get it again.
    scheduler()->unscheduleAllForTarget(this);
    // The dispatcher does not retain nodes: drop the listeners tied to this one.
    eventDispatcher()->removeEventListenersForTarget(this);
}

bool Node::init() {
    return true;
}

// --- Transform -----------------------------------------------------------------------------

void Node::setPosition(const Vec2& position) {
    _position = position;
    markTransformDirty();
}

void Node::setAnchorPoint(const Vec2& anchor) {
    _anchorPoint = anchor;
    // The anchor in points is a stored product of anchor and size, so `setContentSize` has to
    // refresh it too. Anchor (0.5, 0.5) on a 200 × 100 node gives (100, 50).
    _anchorPointInPoints = Vec2(anchor.x * _contentSize.width, anchor.y * _contentSize.height);
    markTransformDirty();
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    _ignoreAnchorPointForPosition = ignore;
    markTransformDirty();
}

void Node::setContentSize(const Size& size) {
    _contentSize = size;
    _anchorPointInPoints = Vec2(_anchorPoint.x * size.width, _anchorPoint.y * size.height);
    markTransformDirty();
}

void Node::setScale(float scale) {
    _scaleX = scale;
    _scaleY = scale;
    markTransformDirty();
}

// Goes through the two virtual setters, so overrides of them see the change; the one-argument
// version writes both fields directly.
void Node::setScale(float scaleX, float scaleY) {
    setScaleX(scaleX);
    setScaleY(scaleY);
}

void Node::setScaleX(float scaleX) {
    _scaleX = scaleX;
    markTransformDirty();
}

void Node::setScaleY(float scaleY) {
    _scaleY = scaleY;
    markTransformDirty();
}

void Node::setRotation(float degrees) {
    _rotation = degrees;
    markTransformDirty();
}

const AffineTransform& Node::getNodeToParentTransform() const {
    if (_transformDirty) {
        // p -> position + R(S(p - anchor)), with R turning clockwise on a y-up screen.
        const float radians = _rotation * std::numbers::pi_v<float> / 180.0f;
        const float cosine = _rotation == 0.0f ? 1.0f : std::cos(radians);
        const float sine = _rotation == 0.0f ? 0.0f : std::sin(radians);
        const float a = cosine * _scaleX;
        const float b = -sine * _scaleX;
        const float c = sine * _scaleY;
        const float d = cosine * _scaleY;
        Vec2 origin = _position;
        // Adding the anchor here cancels the subtraction below when the node is neither scaled nor
        // rotated: a 200 × 100 node anchored in the middle at (0, 0) gets origin (100, 50) and
        // ends with offset (0, 0).
        if (_ignoreAnchorPointForPosition) {
            origin += _anchorPointInPoints;
        }
        const Vec2& anchor = _anchorPointInPoints;
        // The offset is chosen so that the anchor lands exactly on `origin`. With position (100,
        // 50), anchor (10, 20) in points, scale 2 and rotation 90, the factors are a = 0, b = -2,
        // c = 2, d = 0 and the offset is (60, 70); the anchor then maps to (40 + 60, -20 + 70) =
        // (100, 50).
        _transform = AffineTransform(a, b, c, d, origin.x - (a * anchor.x + c * anchor.y),
                                     origin.y - (b * anchor.x + d * anchor.y));
        _transformDirty = false;
    }
    return _transform;
}

// A node with a scale factor of zero has no true inverse, so the result then depends on what
// `invert` returns for such a matrix.
AffineTransform Node::getParentToNodeTransform() const {
    return getNodeToParentTransform().invert();
}

// Composes the local matrices from this node up to the root, without using the world matrix cached
// by `visit`. The answer is therefore current even between frames, at the cost of a walk through
// the ancestors.
AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform transform = getNodeToParentTransform();
    for (const Node* ancestor = _parent; ancestor != nullptr; ancestor = ancestor->_parent) {
        transform = transform.concat(ancestor->getNodeToParentTransform());
    }
    return transform;
}

AffineTransform Node::getWorldToNodeTransform() const {
    return getNodeToWorldTransform().invert();
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

// The plain node space starts at the bottom-left corner; subtracting the anchor makes the anchor
// itself (0, 0).
Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    return convertToNodeSpace(worldPoint) - _anchorPointInPoints;
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + _anchorPointInPoints);
}

Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().apply(Rect(Vec2::ZERO, _contentSize));
}

// --- Colour --------------------------------------------------------------------------------

std::uint8_t Node::parentCascadedOpacity() const {
    // Without a parent that cascades, the factor is 255, which leaves the own opacity as it is.
    return (_parent != nullptr && _parent->_cascadeOpacityEnabled) ? _parent->_displayedOpacity
                                                                   : 255;
}

Color3B Node::parentCascadedColor() const {
    return (_parent != nullptr && _parent->_cascadeColorEnabled) ? _parent->_displayedColor
                                                                 : Color3B::WHITE;
}

void Node::setOpacity(std::uint8_t opacity) {
    _realOpacity = opacity;
    updateDisplayedOpacity(parentCascadedOpacity());
}

// The recursion goes on only through nodes that cascade, so a subtree below one that does not
// keeps its values. An own opacity of 200 under a parent shown at 128 gives 100.
void Node::updateDisplayedOpacity(std::uint8_t parentOpacity) {
    _displayedOpacity = multiply(_realOpacity, parentOpacity);
    RedrawFlag::raise();
    if (_cascadeOpacityEnabled) {
        for (Node* child : _children) {
            child->updateDisplayedOpacity(_displayedOpacity);
        }
    }
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    if (_cascadeOpacityEnabled == enabled) {
        return;
    }
    _cascadeOpacityEnabled = enabled;
    for (Node* child : _children) {
        // Switching off hands the children the neutral 255, so they return to their own opacity.
        child->updateDisplayedOpacity(enabled ? _displayedOpacity : 255);
    }
}

void Node::setColor(const Color3B& color) {
    _realColor = color;
    updateDisplayedColor(parentCascadedColor());
}

// Works like the opacity version, one channel at a time, with white as the neutral parent colour.
void Node::updateDisplayedColor(const Color3B& parentColor) {
    _displayedColor =
        Color3B(multiply(_realColor.r, parentColor.r), multiply(_realColor.g, parentColor.g),
                multiply(_realColor.b, parentColor.b));
    RedrawFlag::raise();
    if (_cascadeColorEnabled) {
        for (Node* child : _children) {
            child->updateDisplayedColor(_displayedColor);
        }
    }
}

void Node::setCascadeColorEnabled(bool enabled) {
    if (_cascadeColorEnabled == enabled) {
        return;
    }
    _cascadeColorEnabled = enabled;
    for (Node* child : _children) {
        child->updateDisplayedColor(enabled ? _displayedColor : Color3B::WHITE);
    }
}

// --- Children ------------------------------------------------------------------------------

void Node::addChild(Node* child) {
    if (child != nullptr) {
        addChild(child, child->_localZOrder);
    } else {
        // A null child is still passed on, so that the virtual overload logs it.
        addChild(child, 0);
    }
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    // A child that already has a parent will be refused, so its tag is left untouched.
    if (child != nullptr && child->_parent == nullptr) {
        child->setTag(tag);
    }
    addChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (child != nullptr && child->_parent == nullptr) {
        child->setName(name);
    }
    addChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder) {
    if (child == nullptr) {
        log("Node: cannot add a null child");
        return;
    }
    if (child->_parent != nullptr) {
        log("Node: the child already has a parent; remove it first");
        return;
    }
    // A node placed below itself would form a loop, and recursive walks such as `visit` or
    // `cleanup` would never end.
    for (const Node* ancestor = this; ancestor != nullptr; ancestor = ancestor->_parent) {
        if (ancestor == child) {
            log("Node: cannot add a node to itself or to one of its descendants");
            return;
        }
    }
    insertChild(child, localZOrder);
    child->_parent = this;
    child->updateDisplayedOpacity(_cascadeOpacityEnabled ? _displayedOpacity : 255);
    child->updateDisplayedColor(_cascadeColorEnabled ? _displayedColor : Color3B::WHITE);
    // The parent pointer and the displayed colour and opacity are set by now, so the enter hooks
    // see the child in its final place.
    if (_running) {
        child->onEnter();
        // While a transition still runs the child is not told yet; this node's own
        // `onEnterTransitionDidFinish` reaches it later through the child list.
        if (_transitionFinished) {
            child->onEnterTransitionDidFinish();
        }
    }
}

// Shared by adding and reordering; the caller makes sure the child is not in the list already. The
// z-order is stored together with the insertion, which keeps the list sorted as the binary search
// requires.
void Node::insertChild(Node* child, int localZOrder) {
    RedrawFlag::raise();
    child->_localZOrder = localZOrder;
    child->_orderOfArrival = nextOrderOfArrival++;
    // The newest arrival goes after every sibling of the same z-order.
    auto position =
        std::upper_bound(_children.begin(), _children.end(), localZOrder,
                         [](int z, const Node* sibling) { return z < sibling->_localZOrder; });
    // With siblings at z-orders 0, 0 and 2, a new child at 0 gets index 2.
    _children.insert(static_cast<std::size_t>(position - _children.begin()), child);
}

void Node::setLocalZOrder(int localZOrder) {
    if (_parent == nullptr) {
        _localZOrder = localZOrder;
        return;
    }
    Node* parent = _parent;
    // The parent's list may hold the last reference, so erasing the node from it could destroy the
    // node before it is put back. The parent pointer stays set and no exit or enter hook runs.
    RefPtr<Node> keep(this);
    parent->_children.eraseObject(this);
    parent->insertChild(this, localZOrder);
}

// Looks only at direct children, in drawing order, so the one drawn earliest wins when tags
// repeat.
Node* Node::getChildByTag(int tag) const {
    for (Node* child : _children) {
        if (child->_tag == tag) {
            return child;
        }
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : _children) {
        if (child->_name == name) {
            return child;
        }
    }
    return nullptr;
}

// The exit hooks and the cleanup run while the child still has its parent, and the links are cut
// afterwards. Without `cleanup`, a child that was running keeps its timers and actions paused, and
// they go on when it is added again.
void Node::detachChild(Node* child, bool cleanup) {
    RefPtr<Node> keep(child);  // hooks below may drop other references
    if (_running) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) {
        child->cleanup();
    }
    // A hook may already have detached the child.
    if (child->_parent == this) {
        RedrawFlag::raise();
        child->_parent = nullptr;
        // Drops the share taken from the old parent, so a detached child shows its own opacity and
        // colour.
        child->updateDisplayedOpacity(255);
        child->updateDisplayedColor(Color3B::WHITE);
        _children.eraseObject(child);
    }
}

void Node::removeChild(Node* child, bool cleanup) {
    if (child == nullptr || child->_parent != this) {
        return;
    }
    detachChild(child, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) {
        removeChild(child, cleanup);
    } else {
        log("Node: no child with tag %d to remove", tag);
    }
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* child = getChildByName(name)) {
        removeChild(child, cleanup);
    } else {
        log("Node: no child named \"%s\" to remove", name.c_str());
    }
}

void Node::removeAllChildren(bool cleanup) {
    const Vector<Node*> children = _children;  // hooks may change the list
    for (Node* child : children) {
        // A hook of an earlier child may have removed this one already. The call goes straight to
        // `detachChild`, so an override of `removeChild` is not run here.
        if (child->_parent == this) {
            detachChild(child, cleanup);
        }
    }
}

void Node::removeFromParent(bool cleanup) {
    if (_parent != nullptr) {
        _parent->removeChild(this, cleanup);
    }
}

// Event listeners are not touched here; they are dropped in the destructor. The child list is
// copied because an overridden `cleanup` may change it.
void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    const Vector<Node*> children = _children;
    for (Node* child : children) {
        child->cleanup();
    }
}

// --- Life cycle ------------------------------------------------------------------------------

void Node::onEnter() {
    // Cleared first, so that a child added while this node is entering does not get the finished
    // hook too early.
    _transitionFinished = false;
    // Must be set before the callback: `schedule` and `runAction` start paused on a node that is
    // not running, and `addChild` would not enter a new child.
    _running = true;
    resume();
    if (_onEnter) {
        _onEnter();
    }
    const Vector<Node*> children = _children;
    for (Node* child : children) {
        // A child added by the callback above was entered by `addChild` and must not be entered
        // twice.
        if (child->_parent == this && !child->_running) {
            child->onEnter();
        }
    }
}

void Node::onEnterTransitionDidFinish() {
    _transitionFinished = true;
    if (_onEnterTransitionDidFinish) {
        _onEnterTransitionDidFinish();
    }
    const Vector<Node*> children = _children;
    for (Node* child : children) {
        if (child->_parent == this) {
            child->onEnterTransitionDidFinish();
        }
    }
}

void Node::onExitTransitionDidStart() {
    if (_onExitTransitionDidStart) {
        _onExitTransitionDidStart();
    }
    const Vector<Node*> children = _children;
    for (Node* child : children) {
        if (child->_parent == this) {
            child->onExitTransitionDidStart();
        }
    }
}

void Node::onExit() {
    if (_onExit) {
        _onExit();
    }
    const Vector<Node*> children = _children;
    for (Node* child : children) {
        // Children that never entered, or have already left, are skipped.
        if (child->_parent == this && child->_running) {
            child->onExit();
        }
    }
    // Pausing comes after the callback and the children, so timers or actions they started on this
    // node while it was still running are held as well.
    pause();
    _running = false;
}

// --- Scheduling ------------------------------------------------------------------------------

void Node::schedule(std::function<void(float)> callback, float interval, const std::string& key) {
    schedule(std::move(callback), interval, Scheduler::REPEAT_FOREVER, 0.0f, key);
}

void Node::schedule(std::function<void(float)> callback, float interval, unsigned int repeat,
                    float delay, const std::string& key) {
    // A timer set before the node enters starts paused and waits for the `resume` in `onEnter`.
    scheduler()->schedule(std::move(callback), this, interval, repeat, delay, !_running, key);
}

void Node::scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key) {
    // Zero repeats after the first call make this a single shot.
    scheduler()->schedule(std::move(callback), this, 0.0f, 0, delay, !_running, key);
}

void Node::unschedule(const std::string& key) {
    scheduler()->unschedule(key, this);
}

bool Node::isScheduled(const std::string& key) const {
    return scheduler()->isScheduled(key, this);
}

void Node::scheduleUpdate() {
    scheduleUpdateWithPriority(Scheduler::PRIORITY_NORMAL);
}

void Node::scheduleUpdateWithPriority(int priority) {
    // The lambda holds a plain `this`, which does not keep the node alive; the destructor removes
    // the entry before the pointer goes stale.
    scheduler()->scheduleUpdate([this](float dt) { update(dt); }, this, priority, !_running);
}

void Node::unscheduleUpdate() {
    scheduler()->unscheduleUpdate(this);
}

void Node::unscheduleAllCallbacks() {
    scheduler()->unscheduleAllForTarget(this);
}

void Node::update(float /*dt*/) {}

// Affects this node alone; its children keep running.
void Node::pause() {
    scheduler()->pauseTarget(this);
    actionManager()->pauseTarget(this);
    eventDispatcher()->pauseEventListenersForTarget(this);
}

// Since `onEnter` calls this too, a pause made before the node enters does not outlast entering.
void Node::resume() {
    scheduler()->resumeTarget(this);
    actionManager()->resumeTarget(this);
    eventDispatcher()->resumeEventListenersForTarget(this);
}

// --- Actions -------------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (action == nullptr) {
        log("Node: cannot run a null action");
        return nullptr;
    }
    actionManager()->addAction(action, this, !_running);
    return action;
}

void Node::stopAllActions() {
    actionManager()->removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    // The action alone is passed, not this node, unlike the removals by tag below.
    actionManager()->removeAction(action);
}

void Node::stopActionByTag(int tag) {
    actionManager()->removeActionByTag(tag, this);
}

void Node::stopAllActionsByTag(int tag) {
    actionManager()->removeAllActionsByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    return actionManager()->getActionByTag(tag, this);
}

std::size_t Node::getNumberOfRunningActions() const {
    return actionManager()->getNumberOfRunningActionsInTarget(this);
}

// --- Drawing -------------------------------------------------------------------------------

void Node::visit(Renderer* renderer, const AffineTransform& parentTransform,
                 std::uint32_t parentFlags) {
    // A hidden node leaves its cached matrix alone and its children unvisited; the checks below
    // catch up once it is shown again.
    if (!_visible) {
        return;
    }
    std::uint32_t flags = parentFlags;
    // Comparing with the parent matrix used last time also catches a move to another parent, or
    // parent changes missed while this node was hidden, when no flag arrives to report them.
    if (_worldTransformDirty || (parentFlags & FLAGS_TRANSFORM_DIRTY) != 0 ||
        parentTransform != _parentWorldTransform) {
        _parentWorldTransform = parentTransform;
        _worldTransform = getNodeToParentTransform().concat(parentTransform);
        _worldTransformDirty = false;
        // Passed on to the children, whose world matrices are built on this one.
        flags |= FLAGS_TRANSFORM_DIRTY;
    }
    // Children are kept sorted: the negative z-orders come first.
    std::size_t i = 0;
    // Children at z-orders -1, 0 and 3 are drawn as -1, then this node, then 0 and 3; `i` carries
    // over between the loops, so each is visited once.
    for (; i < _children.size() && _children[i]->_localZOrder < 0; ++i) {
        _children[i]->visit(renderer, _worldTransform, flags);
    }
    draw(renderer, _worldTransform, flags);
    for (; i < _children.size(); ++i) {
        _children[i]->visit(renderer, _worldTransform, flags);
    }
}

void Node::draw(Renderer* /*renderer*/, const AffineTransform& /*transform*/,
                std::uint32_t /*flags*/) {}

// The size is read once, so a later change of the design size is not followed. For a 960 × 640
// window the pivot is (480, 320), while position (0, 0) still puts the bottom-left corner at the
// origin.
void Node::fillWindow() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize(SceneServices::getInstance()->getDesignSize());
}

}  // namespace engine
