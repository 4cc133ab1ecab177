/*
 * Builds sprites, created without a picture and given one when the spriteFrame property is
 * applied. Its own properties are tried first, and those it does not match fall through to the
 * base loader.
 */
#include "engine/layout/SpriteLoader.h"

#include "engine/layout/LayoutReader.h"
#include "engine/nodes/Sprite.h"

namespace engine {

using layoutformat::PropertyType;

SpriteLoader* SpriteLoader::create() {
    auto* loader = new SpriteLoader();
    loader->autorelease();
    return loader;
}

Node* SpriteLoader::createNode(Node*, const LayoutNode&, LayoutReader&) {
    return Sprite::create();
}

bool SpriteLoader::onHandleProperty(Node* node, Node* parent, const LayoutProperty& property,
                                    LayoutReader& reader) {
    auto* sprite = dynamic_cast<Sprite*>(node);
    if (sprite != nullptr) {
        if (property.type == PropertyType::SPRITE_FRAME && property.name == "spriteFrame") {
            // When no frame is found the sprite keeps what it had, and the property still counts
            // as handled because the failure has been logged by then.
            if (SpriteFrame* frame = spriteFrameFor(property, reader)) {
                sprite->setSpriteFrame(frame);
            }
            return true;
        }
        if (property.type == PropertyType::BOOL && property.name == "flipX") {
            sprite->setFlippedX(property.boolValue);
            return true;
        }
        if (property.type == PropertyType::BOOL && property.name == "flipY") {
            sprite->setFlippedY(property.boolValue);
            return true;
        }
    }
    // Also reached when the node is not a Sprite, so the common node properties still apply.
    return NodeLoader::onHandleProperty(node, parent, property, reader);
}

}  // namespace engine
