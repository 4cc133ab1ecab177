/*
 * Maps class names to the loaders that build them, either in one shared library made on demand or
 * in separate ones a caller creates. The shared library is filled with the built-in loaders as it
 * is made, while one from create starts empty. The map retains its loaders, which keeps the
 * autoreleased objects from the create calls alive after registration.
 */
#include "engine/layout/NodeLoaderLibrary.h"

#include "engine/base/Log.h"
#include "engine/layout/ControlButtonLoader.h"
#include "engine/layout/ControlLoader.h"
#include "engine/layout/LabelLoader.h"
#include "engine/layout/LayerColorLoader.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/ParticleSystemLoader.h"
#include "engine/layout/Scale9SpriteLoader.h"
#include "engine/layout/SpriteLoader.h"

namespace engine {

namespace {
// A function-local static is built on first call, so it does not depend on the initialization
// order of other globals.
RefPtr<NodeLoaderLibrary>& sharedLibrary() {
    static RefPtr<NodeLoaderLibrary> library;
    return library;
}
}  // namespace

NodeLoaderLibrary* NodeLoaderLibrary::getInstance() {
    RefPtr<NodeLoaderLibrary>& shared = sharedLibrary();
    if (!shared) {
        shared = adoptRef(new NodeLoaderLibrary());
        shared->registerDefaultNodeLoaders();
    }
    return shared.get();
}

// A raw pointer kept from getInstance is valid after this only if something else retains the
// library.
void NodeLoaderLibrary::destroyInstance() {
    sharedLibrary().reset();
}

NodeLoaderLibrary* NodeLoaderLibrary::create() {
    auto* library = new NodeLoaderLibrary();
    library->autorelease();
    return library;
}

NodeLoaderLibrary* NodeLoaderLibrary::newDefaultNodeLoaderLibrary() {
    NodeLoaderLibrary* library = create();
    library->registerDefaultNodeLoaders();
    return library;
}

void NodeLoaderLibrary::registerDefaultNodeLoaders() {
    registerNodeLoader("Node", NodeLoader::create());
    registerNodeLoader("Layer", LayerLoader::create());
    registerNodeLoader("LayerColor", LayerColorLoader::create());
    registerNodeLoader("Sprite", SpriteLoader::create());
    registerNodeLoader("Label", LabelLoader::create());
    registerNodeLoader("Scale9Sprite", Scale9SpriteLoader::create());
    registerNodeLoader("Control", ControlLoader::create());
    registerNodeLoader("ControlButton", ControlButtonLoader::create());
    registerNodeLoader("ParticleSystem", ParticleSystemLoader::create());
}

void NodeLoaderLibrary::registerNodeLoader(const std::string& className, NodeLoader* loader) {
    if (className.empty() || loader == nullptr) {
        log("node loader library: ignored a loader without a class name or without a loader "
            "('%s')",
            className.c_str());
        return;
    }
    // Assigning through the index adds a new name or replaces the loader held under an existing
    // one, dropping the map's reference to the old loader.
    _loaders[className] = loader;
}

void NodeLoaderLibrary::unregisterNodeLoader(const std::string& className) {
    _loaders.erase(className);
}

// The pointer is borrowed from the map; retain it if it must outlive a replacement, unregistering
// or purge.
NodeLoader* NodeLoaderLibrary::getNodeLoader(const std::string& className) const {
    const auto found = _loaders.find(className);
    return found != _loaders.end() ? found->second.get() : nullptr;
}

}  // namespace engine
