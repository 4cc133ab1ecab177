#pragma once

#include <string>
#include <unordered_map>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/layout/NodeLoader.h"

namespace engine {

// The loaders a layout reader uses, keyed by class name.
//
// The built-in loaders are registered under "Node", "Layer", "LayerColor", "Sprite",
// "Label", "Scale9Sprite", "Control", "ControlButton" and "ParticleSystem". Custom classes are
// registered (and unregistered) by name at run time, usually with a CustomClassLoader.
class NodeLoaderLibrary : public Ref {
public:
    // The library the game shares, created with the built-in loaders on first use.
    static NodeLoaderLibrary* getInstance();
    // Drops the shared library; the next getInstance starts again with the built-ins (tests).
    static void destroyInstance();
    // An empty library (autoreleased).
    static NodeLoaderLibrary* create();
    // A library with the built-in loaders (autoreleased).
    static NodeLoaderLibrary* newDefaultNodeLoaderLibrary();

    // Registers the built-in loaders (replacing loaders of the same names).
    void registerDefaultNodeLoaders();
    // Registers `loader` (retained) for `className`, replacing an earlier one. A null loader or
    // an empty name is logged and ignored.
    void registerNodeLoader(const std::string& className, NodeLoader* loader);
    // Removes the loader of `className` (nothing happens when there is none).
    void unregisterNodeLoader(const std::string& className);
    // The loader of `className`, or null.
    NodeLoader* getNodeLoader(const std::string& className) const;
    // Removes every loader.
    void purge() { _loaders.clear(); }

private:
    NodeLoaderLibrary() = default;

    std::unordered_map<std::string, RefPtr<NodeLoader>> _loaders;
};

}  // namespace engine
