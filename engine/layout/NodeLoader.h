#pragma once

#include "engine/base/Ref.h"
#include "engine/layout/LayoutDocument.h"

namespace engine {

class LayoutReader;
class Node;
class SpriteFrame;

// Builds the nodes of one class from a layout: creates the node, then applies its properties
// one at a time in document order.
//
// This loader builds plain `Node`s and knows the properties every node has:
//   position (POSITION), contentSize (SIZE), anchorPoint (POINT), scale (SCALE),
//   rotation (FLOAT, degrees clockwise), visible (BOOL), tag (INTEGER), zOrder (INTEGER),
//   opacity (BYTE), color (COLOR3), ignoreAnchorPointForPosition (BOOL), name (STRING),
//   cascadeOpacity (BOOL), cascadeColor (BOOL).
// Positions and sizes in percent are taken from the parent's content size at load time
// (for the root: the size handed to the reader).
//
// A loader for another class derives from the loader of its base class, overrides
// `createNode` and, for properties of its own, `onHandleProperty` (handling its names and
// passing every other property to the base).
class NodeLoader : public Ref {
public:
    // A loader of plain nodes (autoreleased).
    static NodeLoader* create();

    // Creates the node (autoreleased) described by `description` (its properties are applied
    // afterwards, but may be read here when the node needs them at creation). `parent` is
    // the parent's node, not yet set up, or null for the root. Null fails the whole read.
    virtual Node* createNode(Node* parent, const LayoutNode& description, LayoutReader& reader);

    // Applies one property to `node`. Returns false when this loader does not know the
    // property (name or type); the reader then logs it.
    virtual bool onHandleProperty(Node* node, Node* parent, const LayoutProperty& property,
                                  LayoutReader& reader);

    // The position a POSITION property gives inside a parent of `parentSize`.
    static Vec2 positionInParent(const LayoutProperty& property, const Size& parentSize);
    // The size a SIZE property gives inside a parent of `parentSize`.
    static Size sizeInParent(const LayoutProperty& property, const Size& parentSize);
    // The sprite frame a SPRITE_FRAME property names: a frame of a sheet (looked up in the
    // sprite-frame cache, which loads the sheet when the frame is not there yet and the sheet
    // was never loaded) or a whole picture file through the texture cache. Null, with a
    // log line naming the layout, when it cannot be found.
    static SpriteFrame* spriteFrameFor(const LayoutProperty& property, LayoutReader& reader);

protected:
    NodeLoader() = default;

    // The content size of `parent`, or the reader's root size for the root.
    static Size parentSize(Node* parent, LayoutReader& reader);
};

}  // namespace engine
