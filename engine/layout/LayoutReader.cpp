/*
 * Builds a live node tree from a layout file or its bytes. After parsing, the work runs in three
 * passes over one flat list, _built: findLoaders lists the nodes parent first with their loaders,
 * createNodes makes each node, and bind links them, applies properties and calls back the owner,
 * the root and the nodes. A missing loader or a node that cannot be created refuses the whole
 * layout, while an unhandled property, member or selector is only logged. The state of a read
 * lives in members, so a reader handles one layout at a time.
 */
#include "engine/layout/LayoutReader.h"

#include <limits>
#include <utility>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/layout/MemberVariableAssigner.h"
#include "engine/layout/NodeLoaderListener.h"
#include "engine/nodes/Node.h"

namespace engine {

using layoutformat::Target;

namespace {
// Marks the root's entry in _parents. It cannot clash with a real index, as a document has at most
// kMaxNodes nodes.
constexpr std::size_t kNoParent = std::numeric_limits<std::size_t>::max();
}

LayoutReader::LayoutReader(NodeLoaderLibrary* library)
    : _library(library != nullptr ? library : NodeLoaderLibrary::getInstance()) {}

Node* LayoutReader::readNodeGraphFromFile(const std::string& file, Ref* owner) {
    return readNodeGraphFromFile(file, owner, Director::getInstance()->getWinSize());
}

// The size is checked before loading, so an oversized file is not brought into memory. The
// negative case must come first: converted to unsigned, -1 would be reported as too large instead
// of not found.
Node* LayoutReader::readNodeGraphFromFile(const std::string& file, Ref* owner,
                                          const Size& parentSize) {
    FileUtils* files = FileUtils::getInstance();
    const long long size = files->getFileSize(file);
    if (size < 0) {
        log("layout %s: file not found", file.c_str());
        return nullptr;
    }
    if (static_cast<unsigned long long>(size) > layoutformat::kMaxFileSize) {
        log("layout %s: refused, larger than %zu bytes", file.c_str(), layoutformat::kMaxFileSize);
        return nullptr;
    }
    const std::vector<unsigned char> data = files->getDataFromFile(file);
    return readNodeGraphFromData(data.data(), data.size(), owner, parentSize, file);
}

Node* LayoutReader::readNodeGraphFromData(const std::uint8_t* data, std::size_t size, Ref* owner,
                                          const Size& parentSize, const std::string& name) {
    // Callbacks run during a read and could call back into this reader; a nested read would
    // overwrite _built and the owner under the outer one. Such a callback needs a reader of its
    // own.
    if (_reading) {
        log("layout %s: refused, the reader is busy with %s", name.c_str(), _fileName.c_str());
        return nullptr;
    }
    _fileName = name;
    _owner = owner;
    _root = nullptr;
    _rootParentSize = parentSize;
    _built.clear();

    // _built points into this local document, and property texts are views into it. Both are
    // usable only during the read, so a callback that keeps a text must copy it.
    LayoutDocument document;
    std::string error;
    if (!document.parse(data, size, error)) {
        log("layout %s: refused, %s", name.c_str(), error.c_str());
        return nullptr;
    }
    Node* root = nullptr;
    _reading = true;
    // No binding callback runs unless each node has been created, so owners do not see half a
    // tree.
    if (findLoaders(document.getRoot()) && createNodes()) {
        root = _built.front().node.get();
        std::size_t index = 0;
        bind(index, nullptr);
    }
    _reading = false;
    // The built nodes are autoreleased and held by their parents now; a failed read leaves
    // them to the pool.
    _built.clear();
    _owner = nullptr;
    _root = nullptr;
    return root;
}

// Resolves the loaders before any node exists, so an unknown class costs no node creation. An
// explicit stack replaces recursion. For A with children B and C, where B has child D, the list
// becomes A, B, D, C and the parent indices none, 0, 1, 0.
bool LayoutReader::findLoaders(const LayoutNode& root) {
    // Depth first, parent before children: the order of the file and of the callbacks.
    struct Pending {
        const LayoutNode* description;
        std::size_t parent;
    };
    std::vector<Pending> stack{{&root, kNoParent}};
    std::vector<std::size_t> parents;
    while (!stack.empty()) {
        const Pending pending = stack.back();
        stack.pop_back();
        const std::string className(pending.description->loaderClassName());
        NodeLoader* loader = _library->getNodeLoader(className);
        if (loader == nullptr) {
            log("layout %s: refused, no loader for class '%s'", _fileName.c_str(),
                className.c_str());
            _built.clear();
            return false;
        }
        const std::size_t index = _built.size();
        _built.push_back({pending.description, loader, nullptr});
        parents.push_back(pending.parent);
        const auto& children = pending.description->children;
        // Pushed last to first, so that the first child is taken next.
        for (std::size_t child = children.size(); child-- > 0;) {
            stack.push_back({&children[child], index});
        }
    }
    _parents = std::move(parents);
    return true;
}

// Parents precede their children in _built, so a child's parent node already exists here, though
// it has neither its properties nor its children yet.
bool LayoutReader::createNodes() {
    for (std::size_t i = 0; i < _built.size(); ++i) {
        Built& built = _built[i];
        Node* parent = _parents[i] == kNoParent ? nullptr : _built[_parents[i]].node.get();
        built.node = built.loader->createNode(parent, *built.description, *this);
        if (!built.node) {
            log("layout %s: refused, class '%s' created no node", _fileName.c_str(),
                std::string(built.description->loaderClassName()).c_str());
            _built.clear();
            return false;
        }
        // Set before the descendants are created, so that from then on targetObject can answer for
        // ROOT.
        if (i == 0) {
            _root = built.node.get();
        }
    }
    return true;
}

// Walks the tree in the same order findLoaders used, with index shared by all levels. For A(B(D),
// C), B is 1, its call moves index to 2 for D, and the next increment gives 3 for C. The entry's
// values are therefore taken before index moves on.
void LayoutReader::bind(std::size_t& index, Node* parent) {
    const LayoutNode& description = *_built[index].description;
    NodeLoader* loader = _built[index].loader.get();
    Node* node = _built[index].node.get();
    // Attached before its properties are applied, so a handler can already rely on the node's
    // place in the tree.
    if (parent != nullptr) {
        parent->addChild(node);
    }
    for (const LayoutProperty& property : description.properties) {
        if (!loader->onHandleProperty(node, parent, property, *this)) {
            log("layout %s: class '%s' ignores property '%s'", _fileName.c_str(),
                std::string(description.loaderClassName()).c_str(),
                std::string(property.name).c_str());
        }
    }
    assignMember(description, node);
    assignCustomProperties(description, node);
    for (std::size_t child = 0; child < description.children.size(); ++child) {
        ++index;
        bind(index, node);
    }
    // Comes after the loop over the children, so descendants are notified before their ancestors
    // and a listener finds its subtree complete.
    if (auto* listener = dynamic_cast<NodeLoaderListener*>(node)) {
        listener->onNodeLoaded(node, loader);
    }
}

// May return null: for OWNER when the caller passed no owner, for ROOT until the first node is
// created. Callers feed the result to dynamic_cast, which turns null into null, so that case ends
// in their log message.
Ref* LayoutReader::targetObject(Target target) const {
    switch (target) {
        case Target::OWNER:
            return _owner;
        case Target::ROOT:
            return _root;
        case Target::NONE:
            break;
    }
    return nullptr;
}

const char* LayoutReader::targetName(Target target) {
    return target == Target::ROOT ? "root" : "owner";
}

// Runs after the node's own properties but before its children are bound, so the receiver gets a
// node whose children are not attached yet.
void LayoutReader::assignMember(const LayoutNode& description, Node* node) {
    if (description.memberName.empty()) {
        return;
    }
    const std::string name(description.memberName);
    Ref* target = targetObject(description.memberTarget);
    auto* assigner = dynamic_cast<MemberVariableAssigner*>(target);
    if (assigner == nullptr || !assigner->onAssignCCBMemberVariable(target, name, node)) {
        log("layout %s: member '%s' was not assigned by the %s", _fileName.c_str(), name.c_str(),
            targetName(description.memberTarget));
    }
}

// Offers each value to the node first and to the owner only if the node declines.
void LayoutReader::assignCustomProperties(const LayoutNode& description, Node* node) {
    for (const LayoutCustomProperty& property : description.customProperties) {
        const std::string name(property.name);
        const Value value = property.toValue();
        auto* own = dynamic_cast<MemberVariableAssigner*>(node);
        if (own != nullptr && own->onAssignCCBCustomProperty(node, name, value)) {
            continue;
        }
        auto* owner = dynamic_cast<MemberVariableAssigner*>(_owner);
        // When the node is itself the owner, the comparison keeps it from being asked twice for
        // the same property.
        if (owner != nullptr && owner != own &&
            owner->onAssignCCBCustomProperty(node, name, value)) {
            continue;
        }
        log("layout %s: custom property '%s' was not assigned", _fileName.c_str(), name.c_str());
    }
}

// An unresolved selector yields an empty handler and a log line, not a failed read, so the caller
// must test the handler before using it. The event bits stay in property.events.
Control::Handler LayoutReader::resolveControlSelector(const LayoutProperty& property) {
    const std::string name(property.text);
    Ref* target = targetObject(property.target);
    auto* resolver = dynamic_cast<SelectorResolver*>(target);
    Control::Handler handler;
    if (resolver != nullptr) {
        handler = resolver->onResolveCCBCCControlSelector(target, name);
    }
    if (!handler) {
        log("layout %s: control selector '%s' was not resolved by the %s", _fileName.c_str(),
            name.c_str(), targetName(property.target));
    }
    return handler;
}

// Follows the same path as resolveControlSelector but asks the menu item callback, so one object
// can map the same name differently for menus and controls.
SelectorResolver::MenuItemHandler LayoutReader::resolveMenuItemSelector(
    const LayoutProperty& property) {
    const std::string name(property.text);
    Ref* target = targetObject(property.target);
    auto* resolver = dynamic_cast<SelectorResolver*>(target);
    SelectorResolver::MenuItemHandler handler;
    if (resolver != nullptr) {
        handler = resolver->onResolveCCBCCMenuItemSelector(target, name);
    }
    if (!handler) {
        log("layout %s: menu item selector '%s' was not resolved by the %s", _fileName.c_str(),
            name.c_str(), targetName(property.target));
    }
    return handler;
}

}  // namespace engine
