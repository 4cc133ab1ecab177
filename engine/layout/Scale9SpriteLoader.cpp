/*
 * Builds 9-slice sprites, created empty and then filled in by their properties. The three
 * properties of its own are matched by type and name together; everything else goes on to the base
 * loader.
 */
#include "engine/layout/Scale9SpriteLoader.h"

#include "engine/layout/LayoutReader.h"
#include "engine/nodes/Scale9Sprite.h"

namespace engine {

using layoutformat::PropertyType;

Scale9SpriteLoader* Scale9SpriteLoader::create() {
    auto* loader = new Scale9SpriteLoader();
    loader->autorelease();
    return loader;
}

Node* Scale9SpriteLoader::createNode(Node*, const LayoutNode&, LayoutReader&) {
    return Scale9Sprite::create();
}

bool Scale9SpriteLoader::onHandleProperty(Node* node, Node* parent, const LayoutProperty& property,
                                          LayoutReader& reader) {
    auto* sprite = dynamic_cast<Scale9Sprite*>(node);
    if (sprite != nullptr) {
        if (property.type == PropertyType::SPRITE_FRAME && property.name == "spriteFrame") {
            // A frame that cannot be found still counts as handled: spriteFrameFor has already
            // logged it, and returning false would report the property as unknown too.
            if (SpriteFrame* frame = spriteFrameFor(property, reader)) {
                sprite->setSpriteFrame(frame);
            }
            return true;
        }
        if (property.type == PropertyType::RECT && property.name == "capInsets") {
            sprite->setCapInsets(property.rect);
            return true;
        }
        if (property.type == PropertyType::SIZE && property.name == "preferredSize") {
            // Percent and inset units work as for contentSize, so 50 percent in a 300 wide parent
            // prefers a width of 150.
            sprite->setPreferredSize(sizeInParent(property, parentSize(parent, reader)));
            return true;
        }
    }
    return NodeLoader::onHandleProperty(node, parent, property, reader);
}

}  // namespace engine
