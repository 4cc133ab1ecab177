/*
 * Builds particle systems, which differ from the other nodes here in needing one of their
 * properties at creation. The file name is therefore looked up in the description before the node
 * exists, and met again when the properties are applied one by one.
 */
#include "engine/layout/ParticleSystemLoader.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/layout/LayoutReader.h"
#include "engine/particles/ParticleSystem.h"

namespace engine {

using layoutformat::PropertyType;

ParticleSystemLoader* ParticleSystemLoader::create() {
    auto* loader = new ParticleSystemLoader();
    loader->autorelease();
    return loader;
}

Node* ParticleSystemLoader::createNode(Node*, const LayoutNode& description, LayoutReader& reader) {
    const LayoutProperty* file = description.findProperty("file");
    // Checking the type comes before reading the text; a missing, mistyped or empty file gives
    // null, which fails the whole read.
    if (file == nullptr || file->type != PropertyType::STRING || file->text.empty()) {
        log("layout %s: a particle system needs a file", reader.getFileName().c_str());
        return nullptr;
    }
    return ParticleSystem::create(std::string(file->text));
}

bool ParticleSystemLoader::onHandleProperty(Node* node, Node* parent,
                                            const LayoutProperty& property, LayoutReader& reader) {
    auto* system = dynamic_cast<ParticleSystem*>(node);
    if (system != nullptr) {
        // Claimed without doing anything, because the base loader does not know this name and
        // would have it logged as unknown.
        if (property.type == PropertyType::STRING && property.name == "file") {
            return true;  // used when the system was created
        }
        if (property.type == PropertyType::BOOL && property.name == "autoRemoveOnFinish") {
            system->setAutoRemoveOnFinish(property.boolValue);
            return true;
        }
    }
    return NodeLoader::onHandleProperty(node, parent, property, reader);
}

}  // namespace engine
