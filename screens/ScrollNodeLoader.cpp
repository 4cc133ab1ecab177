/*
 * Connects layout files to ScrollNode: createNode makes the node, then onHandleProperty receives
 * its properties one by one. Four names are handled here, each only when its type matches too;
 * everything else goes on to NodeLoader.
 */
#include "screens/ScrollNodeLoader.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/layout/LayoutDocument.h"
#include "engine/layout/LayoutReader.h"
#include "screens/ScrollNode.h"

namespace crumbleton {

using engine::layoutformat::PropertyType;

ScrollNodeLoader* ScrollNodeLoader::create() {
    auto* loader = new ScrollNodeLoader();
    loader->autorelease();
    return loader;
}

engine::Node* ScrollNodeLoader::createNode(engine::Node*, const engine::LayoutNode&,
                                           engine::LayoutReader&) {
    return ScrollNode::create(ScrollNode::kSceneGraphPriority);
}

bool ScrollNodeLoader::onHandleProperty(engine::Node* node, engine::Node* parent,
                                        const engine::LayoutProperty& property,
                                        engine::LayoutReader& reader) {
    // The cast is unchecked, so this loader may only be given nodes that are ScrollNodes, as
    // createNode makes them.
    auto* scrollNode = static_cast<ScrollNode*>(node);
    if (property.name == "paging" && property.type == PropertyType::BOOL) {
        scrollNode->setPaging(property.boolValue);
        return true;
    }
    if (property.name == "bounces" && property.type == PropertyType::BOOL) {
        scrollNode->setBounces(property.boolValue);
        return true;
    }
    if (property.name == "pageFrame" && property.type == PropertyType::RECT) {
        scrollNode->setPageFrame(property.rect);
        return true;
    }
    if (property.name == "decelerationRate" && property.type == PropertyType::FLOAT) {
        // A rate above 1 would speed a fling up forever; below 0 it has no power of dt.
        if (property.floatValue >= 0.0f && property.floatValue <= 1.0f) {
            scrollNode->setDecelerationRate(property.floatValue);
        } else {
            // NaN lands here too, because it fails both comparisons above.
            engine::log("layout %s: ScrollNode decelerationRate %g is outside 0..1; keeping %g",
                        reader.getFileName().c_str(), static_cast<double>(property.floatValue),
                        static_cast<double>(scrollNode->getDecelerationRate()));
        }
        // A rejected rate still counts as handled, so the base loader never sees it.
        return true;
    }
    // A known name with another type, such as a paging that is not BOOL, also ends up here.
    return NodeLoader::onHandleProperty(node, parent, property, reader);
}

}  // namespace crumbleton
