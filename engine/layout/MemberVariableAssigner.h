#pragma once

#include <string>

#include "engine/base/Value.h"

namespace engine {

class Node;
class Ref;

// Receives the nodes and custom properties a layout binds by name. An owner handed to the
// layout reader implements it to get its members; a node implements it to get its own custom
// properties.
class MemberVariableAssigner {
public:
    virtual ~MemberVariableAssigner() = default;

    // A node of the layout carries the member name `memberVariableName` for `target` (the
    // owner, or the layout's root node). Returns whether the name was taken; a member nobody
    // takes is logged.
    virtual bool onAssignCCBMemberVariable(Ref* target, const std::string& memberVariableName,
                                           Node* node) = 0;

    // The layout gives `target` (the node carrying it) the custom property `name`. Returns
    // whether it was taken; the node itself is asked first, then the owner.
    virtual bool onAssignCCBCustomProperty(Ref* target, const std::string& name,
                                           const Value& value) {
        (void)target;
        (void)name;
        (void)value;
        return false;
    }
};

}  // namespace engine
