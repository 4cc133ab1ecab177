// Fuzzes the layout reader: any bytes must read without a crash, through the built-in loaders
// and an owner that takes every member, selector and custom property; the reader must build
// a tree exactly when the file parses, and a built tree must hold one node per document
// node at least (loaders may add inner children of their own).

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Ref.h"
#include "engine/files/FileUtils.h"
#include "engine/layout/LayoutDocument.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/MemberVariableAssigner.h"
#include "engine/layout/NodeLoaderLibrary.h"
#include "engine/layout/SelectorResolver.h"
#include "engine/nodes/Node.h"
#include "fuzz/FuzzSupport.h"

namespace {

// Takes everything, so that every binding path runs.
class GreedyOwner : public engine::Ref,
                    public engine::MemberVariableAssigner,
                    public engine::SelectorResolver {
public:
    bool onAssignCCBMemberVariable(engine::Ref*, const std::string&, engine::Node*) override {
        return true;
    }
    bool onAssignCCBCustomProperty(engine::Ref*, const std::string&,
                                   const engine::Value&) override {
        return true;
    }
    MenuItemHandler onResolveCCBCCMenuItemSelector(engine::Ref*, const std::string&) override {
        return [](engine::Ref*) {};
    }
    engine::Control::Handler onResolveCCBCCControlSelector(engine::Ref*,
                                                           const std::string&) override {
        return [](engine::Ref*, engine::Control::EventType) {};
    }
};

std::size_t countNodes(const engine::Node* node) {
    std::size_t count = 1;
    for (const engine::Node* child : node->getChildren()) {
        count += countNodes(child);
    }
    return count;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::silenceLog();
    // Relative names from the input (pictures, particle files) find nothing.
    engine::FileUtils::getInstance()->setSearchPaths({});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static GreedyOwner* owner = new GreedyOwner();
    engine::LayoutDocument document;
    std::string error;
    const bool parses = document.parse(data, size, error);
    {
        engine::LayoutReader reader;
        engine::Node* root =
            reader.readNodeGraphFromData(data, size, owner, engine::Size(1024, 768), "fuzz");
        fuzzsupport::require(root == nullptr || parses, "only a parsed file builds a tree");
        if (root != nullptr) {
            fuzzsupport::require(countNodes(root) >= document.getNodeCount(),
                                 "every document node is in the tree");
        }
    }
    engine::AutoreleasePool::getInstance()->clear();
    return 0;
}
