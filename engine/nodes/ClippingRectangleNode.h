#pragma once

#include <cstdint>

#include "engine/math/Rect.h"
#include "engine/nodes/Node.h"

namespace engine {

// A node whose subtree is drawn only inside a rectangle of its own space (the clipping
// region, in the node's local points, origin at its bottom-left corner).
//
// While it is visited, the region is turned into world space through the node's world
// transform and pushed on the renderer as a clip (`Renderer::pushClip`), so it follows the
// node's position, scale and parents. Under a rotation (or a skew) the clip is the
// axis-aligned bounding box of the turned region, not the turned region itself. A clipping
// node inside another one draws only where both regions overlap; when they do not overlap
// (or the region is empty) its children are not visited at all. Clipping works the same way
// inside a render target, whose clips are its own. Only drawing is clipped: touches are not.
class ClippingRectangleNode : public Node {
public:
    // A clipping node without a region (autoreleased): it clips nothing until one is set.
    static ClippingRectangleNode* create();
    // A clipping node limited to `region` of its own space (autoreleased).
    static ClippingRectangleNode* create(const Rect& region);

    // Sets the region children are drawn in, in the node's own points (clipping turns on).
    void setClippingRegion(const Rect& region);
    // The region children are drawn in, in the node's own points.
    const Rect& getClippingRegion() const { return _region; }
    // Turns clipping on or off (off draws the subtree like a plain node).
    void setClippingEnabled(bool enabled);
    // Whether clipping is on.
    bool isClippingEnabled() const { return _enabled; }

    // The clipping region in world space as it is pushed on the renderer: the bounding box
    // of the region under `nodeToWorld`.
    Rect getWorldClip(const AffineTransform& nodeToWorld) const;

    // Draws the node and its subtree inside the region (see the class comment).
    void visit(Renderer* renderer, const AffineTransform& parentTransform,
               std::uint32_t parentFlags) override;

protected:
    ClippingRectangleNode() = default;

private:
    Rect _region;
    bool _enabled = false;
};

}  // namespace engine
