#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Value.h"
#include "framework/settings/ValueModificator.h"

namespace framework {

// Prefix of the custom event sent, followed by the path and with no user data, whenever the
// modificators of that path change.
inline constexpr const char* kNotificationValueModificatorsChangedPrefix = "notif_vm_change_";

// A tree of variant values addressed by slash-separated paths, with chains of modificators
// that apply to a path's value when it is read with modification.
//
// A path component that starts with "#" is an index into a value vector ("#0", "#12": one or
// more decimal digits and nothing else; any other "#" component is malformed and addresses
// nothing). Any other component, the empty one included, is a key into a value map. Changes
// to a path's modificators are announced through the director's event dispatcher, after the
// change is complete, so that listeners may change modificators again. Main thread only.
class ValuesManager : public engine::Ref {
public:
    // The modificators of one path, in the order they are applied.
    using ModificatorList = std::vector<engine::RefPtr<ValueModificator>>;

    // A new, autoreleased manager with an empty tree (a value map) and no modificators.
    static ValuesManager* create();

    ~ValuesManager() override = default;

    // The whole tree.
    virtual const engine::Value& getValuesTree() const;
    // Replaces the whole tree; the modificators stay.
    virtual void setValuesTree(const engine::Value& tree);
    // Makes the tree an empty value map; the modificators stay.
    virtual bool init();

    // Returns to the state after `create` (empty tree, no modificators) without sending events;
    // for tests.
    void reset();

    // Whether `component` addresses a vector element (it starts with "#").
    static bool isIndexComponent(const std::string& component);

    // Walks `path` from the root, leaving out its last `skip` components, and returns the node
    // reached, or null when a component does not fit its node (an index on anything but a
    // vector, a malformed or out-of-range index, a key on anything but a map, a missing key
    // when `create` is off). With `create`, missing map entries are added and a node of kind
    // none that more components follow becomes an empty vector (next component an index) or
    // an empty map; such a walk either succeeds whole or leaves the tree unchanged. Walking
    // never inserts anything without `create`. `components`, when given, receives the split
    // path (appended). An empty path addresses the root. The node stays valid until the tree
    // next changes.
    engine::Value* getTreeValue(const std::string& path, std::size_t skip, bool create,
                                std::vector<std::string>* components = nullptr);

    // A copy of the node at `path`, or `defaultValue` when there is none or it is of kind none;
    // with `applyModificators`, the path's modificators are applied to the copy (whichever of
    // the two it is).
    engine::Value getTreeValue(const std::string& path, bool applyModificators,
                               const engine::Value& defaultValue = engine::Value::Null) const;

    // Stores `value` at `path`, creating missing intermediate maps and vectors. A last index
    // component inside its vector replaces that element, one at or past the end appends. Gives
    // false (with a log line, and the tree unchanged) when the path cannot hold the value: an
    // empty path, an index that would have to reach past the end of an intermediate vector
    // (such as "levels/#0/speed" without a first level), a malformed index, a key or index on
    // a node of another kind.
    bool setTreeValue(const std::string& path, engine::Value value);

    // Appends `modificator` to the chain of `path` (the same one may be added more than once)
    // and sends the change event; a null modificator is refused with a log line.
    void addModificator(ValueModificator* modificator, const std::string& path);
    // Removes every occurrence of `modificator` from the chain of `path`, then sends the event.
    void removeModificator(ValueModificator* modificator, const std::string& path);
    // Removes every modificator of `path` tagged `tag`, then sends the event.
    void removeModificator(const std::string& tag, const std::string& path);
    // Empties the chain of `path`, then sends the event.
    void cleanModificators(const std::string& path);
    // Empties every chain and sends the event for each path that had modificators, in path
    // order.
    void cleanModificators();

    // The first modificator of `path` tagged `tag`, or null.
    ValueModificator* getModificator(const std::string& tag, const std::string& path) const;
    // The chain of `path`, in the order it is applied (empty when there is none).
    const ModificatorList& getModificators(const std::string& path) const;
    // Applies the chain of `path` to `value`, first added first.
    void modifyValue(engine::Value& value, const std::string& path) const;
    // Sends the custom event "notif_vm_change_" followed by `path`, with no user data.
    void notifyModificatorsChanged(const std::string& path) const;

protected:
    ValuesManager() = default;

private:
    using Components = std::vector<std::string>;

    static bool parseIndex(const std::string& component, std::size_t& index);
    const engine::Value* findNode(const Components& components, std::size_t count) const;
    bool canCreatePath(const Components& components, std::size_t count) const;
    engine::Value* createPath(const Components& components, std::size_t count);
    bool storeInParent(engine::Value& parent, const std::string& last, engine::Value&& value);

    engine::Value _valuesTree = engine::Value(engine::ValueMap());
    std::map<std::string, ModificatorList> _modificators;
};

}  // namespace framework
