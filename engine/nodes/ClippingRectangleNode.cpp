/*
 * Limits the drawing of a subtree to a rectangle by wrapping the base class's visit in a clip push
 * and pop on the renderer. The setters only store state and raise the redraw flag; the world
 * rectangle is worked out anew on each clipped visit.
 */
#include "engine/nodes/ClippingRectangleNode.h"

#include "engine/base/RedrawFlag.h"
#include "engine/renderer/Renderer.h"

namespace engine {

ClippingRectangleNode* ClippingRectangleNode::create() {
    auto* node = new ClippingRectangleNode();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

ClippingRectangleNode* ClippingRectangleNode::create(const Rect& region) {
    ClippingRectangleNode* node = create();
    if (node != nullptr) {
        node->setClippingRegion(region);
    }
    return node;
}

// Turns clipping on even after setClippingEnabled(false), so a caller who wants it off must set
// the region first.
void ClippingRectangleNode::setClippingRegion(const Rect& region) {
    _region = region;
    _enabled = true;
    RedrawFlag::raise();
}

void ClippingRectangleNode::setClippingEnabled(bool enabled) {
    _enabled = enabled;
    RedrawFlag::raise();
}

Rect ClippingRectangleNode::getWorldClip(const AffineTransform& nodeToWorld) const {
    return nodeToWorld.apply(_region);
}

void ClippingRectangleNode::visit(Renderer* renderer, const AffineTransform& parentTransform,
                                  std::uint32_t parentFlags) {
    if (!isVisible()) {
        return;
    }
    if (!_enabled || renderer == nullptr) {
        Node::visit(renderer, parentTransform, parentFlags);
        return;
    }
    const Rect worldClip = getWorldClip(getNodeToParentTransform().concat(parentTransform));
    // An empty region (or one outside the enclosing clip) leaves nothing to draw.
    if (renderer->pushClip(worldClip)) {
        Node::visit(renderer, parentTransform, parentFlags);
    }
    // Stands outside the if, so the pop also runs when pushClip returned false and the subtree was
    // skipped.
    renderer->popClip();
}

}  // namespace engine
