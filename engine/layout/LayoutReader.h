#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/layout/LayoutDocument.h"
#include "engine/layout/NodeLoaderLibrary.h"
#include "engine/layout/SelectorResolver.h"
#include "engine/math/Size.h"
#include "engine/ui/Control.h"

namespace engine {

class Node;
class Ref;

// Builds a node tree from a binary layout file (".ccbi", see docs/layout-format.md).
//
// A read goes in three steps, so that a bad file never reaches the owner:
//   1. the whole file is parsed and checked (bounds, string indices, depth and size limits);
//   2. every node finds its loader in the library (by custom class, else by class) and every
//      node is created;
//   3. in document order, for each node: its properties are applied by its loader (selectors
//      are resolved through the target as the property is applied), its member variable is
//      assigned, its custom properties are assigned, its children are added and set up the
//      same way, and a node that is a NodeLoaderListener is told it was loaded.
// A failure in step 1 or 2 (a missing, truncated or corrupt file, an unknown class, a loader
// that creates nothing) gives null and one log line naming the file; no callback has fired
// then. In step 3 nothing fails: unknown properties, members nobody takes and selectors
// nobody resolves are logged and skipped.
//
// A reader reads one layout at a time: a read started from a callback of the same reader is
// refused (use another reader).
//
// Targets: a member or selector is meant for the owner handed to the read or for the root
// node of the document; the target must implement MemberVariableAssigner or SelectorResolver.
// Custom properties go to the node carrying them if it is a MemberVariableAssigner, then to
// the owner; in both cases the node is the target.
class LayoutReader {
public:
    // A reader using `library` (null: the global NodeLoaderLibrary).
    explicit LayoutReader(NodeLoaderLibrary* library = nullptr);

    // Reads `file` (through FileUtils). Percent sizes of the root are taken from the design
    // size of the director. Returns the root node (autoreleased) or null.
    Node* readNodeGraphFromFile(const std::string& file, Ref* owner = nullptr);
    // The same, with percent sizes of the root taken from `parentSize`.
    Node* readNodeGraphFromFile(const std::string& file, Ref* owner, const Size& parentSize);
    // Reads a layout from memory; `name` stands for the file in log lines.
    Node* readNodeGraphFromData(const std::uint8_t* data, std::size_t size, Ref* owner,
                                const Size& parentSize, const std::string& name);

    // During a read: the owner, the root node (once created), the file name for log lines and
    // the size the root's percent values refer to.
    Ref* getOwner() const { return _owner; }
    Node* getRootNode() const { return _root; }
    const std::string& getFileName() const { return _fileName; }
    const Size& getRootParentSize() const { return _rootParentSize; }

    // The object a member or selector target stands for during a read (null when missing).
    Ref* targetObject(layoutformat::Target target) const;

    // Resolves a CONTROL_SELECTOR property through its target; empty (and a log line) when
    // the target is missing or resolves nothing. Loaders call it while applying properties.
    Control::Handler resolveControlSelector(const LayoutProperty& property);
    // Resolves a MENU_SELECTOR property through its target; empty (and a log line) when the
    // target is missing or resolves nothing.
    SelectorResolver::MenuItemHandler resolveMenuItemSelector(const LayoutProperty& property);

private:
    struct Built {
        const LayoutNode* description;
        RefPtr<NodeLoader> loader;
        RefPtr<Node> node;
    };

    bool findLoaders(const LayoutNode& description);
    bool createNodes();
    void bind(std::size_t& index, Node* parent);
    void assignMember(const LayoutNode& description, Node* node);
    void assignCustomProperties(const LayoutNode& description, Node* node);
    static const char* targetName(layoutformat::Target target);

    RefPtr<NodeLoaderLibrary> _library;
    Ref* _owner = nullptr;
    Node* _root = nullptr;
    std::string _fileName;
    Size _rootParentSize;
    bool _reading = false;
    std::vector<Built> _built;  ///< every node in document order (depth first, parent first)
    std::vector<std::size_t> _parents;  ///< index in `_built` of each node's parent
};

}  // namespace engine
