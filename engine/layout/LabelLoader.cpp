/*
 * Creates text labels from layout descriptions and applies their properties. createNode gathers
 * text, font, size, dimensions and alignment in one pass so that the label is constructed with
 * them. onHandleProperty accepts the same properties singly and sets them on an existing label,
 * this time resolving dimensions against the parent and logging alignments it does not know. Two
 * helpers translate alignment words for both paths, and other properties go to NodeLoader.
 */
#include "engine/layout/LabelLoader.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/layout/LayoutReader.h"
#include "engine/nodes/Label.h"

namespace engine {

using layoutformat::PropertyType;

namespace {

constexpr float kDefaultFontSize = 12.0f;

// Matching is exact and case-sensitive: "Left" is refused. On false, out is left untouched, which
// lets createNode ignore the result and keep its default.
bool horizontalAlignment(std::string_view text, TextHAlignment& out) {
    if (text == "left") {
        out = TextHAlignment::LEFT;
    } else if (text == "center") {
        out = TextHAlignment::CENTER;
    } else if (text == "right") {
        out = TextHAlignment::RIGHT;
    } else {
        return false;
    }
    return true;
}

// Follows the same contract as horizontalAlignment. "center" is valid for both directions but maps
// to a different enum in each.
bool verticalAlignment(std::string_view text, TextVAlignment& out) {
    if (text == "top") {
        out = TextVAlignment::TOP;
    } else if (text == "center") {
        out = TextVAlignment::CENTER;
    } else if (text == "bottom") {
        out = TextVAlignment::BOTTOM;
    } else {
        return false;
    }
    return true;
}

}  // namespace

LabelLoader* LabelLoader::create() {
    auto* loader = new LabelLoader();
    loader->autorelease();
    return loader;
}

Node* LabelLoader::createNode(Node*, const LayoutNode& description, LayoutReader&) {
    // These defaults hold for whatever the description omits: empty text and font name, size 12,
    // default dimensions, and text at the top left.
    std::string text;
    std::string font;
    float size = kDefaultFontSize;
    Size dimensions;
    TextHAlignment h = TextHAlignment::LEFT;
    TextVAlignment v = TextVAlignment::TOP;
    // Properties may come in any order, and when one is repeated the last usable value wins. A
    // font size of 0 or less is passed over, so an earlier valid size or the default stays.
    for (const LayoutProperty& property : description.properties) {
        if (property.type == PropertyType::STRING) {
            if (property.name == "text") {
                text = std::string(property.text);
            } else if (property.name == "fontFile") {
                font = std::string(property.text);
            } else if (property.name == "horizontalAlignment") {
                horizontalAlignment(property.text, h);
            } else if (property.name == "verticalAlignment") {
                verticalAlignment(property.text, v);
            }
        } else if (property.type == PropertyType::FLOAT && property.name == "fontSize" &&
                   property.floatValue > 0.0f) {
            size = property.floatValue;
        } else if (property.type == PropertyType::SIZE && property.name == "dimensions") {
            // The raw size is used here because this method ignores the parent and the reader;
            // onHandleProperty computes the resolved size.
            dimensions = property.size;
        }
    }
    return Label::createWithTTF(text, font, size, dimensions, h, v);
}

bool LabelLoader::onHandleProperty(Node* node, Node* parent, const LayoutProperty& property,
                                   LayoutReader& reader) {
    auto* label = dynamic_cast<Label*>(node);
    if (label != nullptr) {
        const std::string_view name = property.name;
        if (property.type == PropertyType::STRING) {
            if (name == "text") {
                label->setString(std::string(property.text));
                return true;
            }
            if (name == "fontFile") {
                label->setFontFile(std::string(property.text));
                return true;
            }
            if (name == "horizontalAlignment" || name == "verticalAlignment") {
                TextHAlignment h = TextHAlignment::LEFT;
                TextVAlignment v = TextVAlignment::TOP;
                // The name is tested before the helper runs, so each word is checked only against
                // its own direction: "top" as a horizontalAlignment fails both branches and is
                // logged.
                if (name == "horizontalAlignment" && horizontalAlignment(property.text, h)) {
                    label->setHorizontalAlignment(h);
                } else if (name == "verticalAlignment" && verticalAlignment(property.text, v)) {
                    label->setVerticalAlignment(v);
                } else {
                    log("layout %s: label alignment '%s' is not known",
                        reader.getFileName().c_str(), std::string(property.text).c_str());
                }
                // An unknown word still counts as handled: the label keeps its current alignment,
                // and NodeLoader is not asked about the property.
                return true;
            }
        }
        if (property.type == PropertyType::FLOAT && name == "fontSize") {
            label->setFontSize(property.floatValue);
            return true;
        }
        if (property.type == PropertyType::SIZE && name == "dimensions") {
            label->setDimensions(sizeInParent(property, parentSize(parent, reader)));
            return true;
        }
    }
    // Reached when the node is not a Label, or when the name and type together match nothing
    // above, such as "fontSize" given as a STRING.
    return NodeLoader::onHandleProperty(node, parent, property, reader);
}

}  // namespace engine
