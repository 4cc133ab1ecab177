#pragma once

namespace engine {

class Node;
class NodeLoader;

// Implemented by a node that wants to finish its set-up once the layout reader has applied
// its properties, bindings and children.
class NodeLoaderListener {
public:
    virtual ~NodeLoaderListener() = default;

    // Called on the node itself with the loader that built it.
    virtual void onNodeLoaded(Node* node, NodeLoader* nodeLoader) = 0;
};

}  // namespace engine
