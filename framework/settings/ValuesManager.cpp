#include "framework/settings/ValuesManager.h"

#include <charconv>
#include <system_error>
#include <utility>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "framework/settings/StringUtils.h"

namespace framework {

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

namespace {

// An empty container of the kind that `component` addresses into.
Value containerFor(const std::string& component) {
    return ValuesManager::isIndexComponent(component) ? Value(ValueVector()) : Value(ValueMap());
}

}  // namespace

ValuesManager* ValuesManager::create() {
    auto* manager = new ValuesManager();
    if (!manager->init()) {
        delete manager;
        return nullptr;
    }
    manager->autorelease();
    return manager;
}

const Value& ValuesManager::getValuesTree() const {
    return _valuesTree;
}

void ValuesManager::setValuesTree(const Value& tree) {
    _valuesTree = tree;
}

bool ValuesManager::init() {
    _valuesTree = Value(ValueMap());
    return true;
}

void ValuesManager::reset() {
    _valuesTree = Value(ValueMap());
    _modificators.clear();
}

bool ValuesManager::isIndexComponent(const std::string& component) {
    return !component.empty() && component.front() == '#';
}

bool ValuesManager::parseIndex(const std::string& component, std::size_t& index) {
    const char* first = component.data() + 1;
    const char* last = component.data() + component.size();
    const auto [end, error] = std::from_chars(first, last, index);
    if (component.size() < 2 || error != std::errc() || end != last) {
        engine::log("ValuesManager: malformed index component \"%s\"", component.c_str());
        return false;
    }
    return true;
}

const Value* ValuesManager::findNode(const Components& components, std::size_t count) const {
    const Value* node = &_valuesTree;
    for (std::size_t i = 0; i < count; ++i) {
        const std::string& component = components[i];
        if (isIndexComponent(component)) {
            std::size_t index = 0;
            if (!parseIndex(component, index) || node->getType() != Value::Type::VECTOR) {
                return nullptr;
            }
            const ValueVector& vector = node->asValueVector();
            if (index >= vector.size()) {
                return nullptr;
            }
            node = &vector[index];
        } else {
            if (node->getType() != Value::Type::MAP) {
                return nullptr;
            }
            const ValueMap& map = node->asValueMap();
            const auto found = map.find(component);
            if (found == map.end()) {
                return nullptr;
            }
            node = &found->second;
        }
    }
    return node;
}

// Follows the walk that createPath would make without changing anything: `node` becomes null
// once the walk leaves the existing tree, where every node would be a fresh, empty one.
bool ValuesManager::canCreatePath(const Components& components, std::size_t count) const {
    const Value* node = &_valuesTree;
    for (std::size_t i = 0; i < count; ++i) {
        const std::string& component = components[i];
        const bool index = isIndexComponent(component);
        std::size_t position = 0;
        if (index && !parseIndex(component, position)) {
            return false;
        }
        if (node == nullptr || node->isNull()) {
            // A fresh vector is empty, so no index finds an element in it.
            if (index) {
                return false;
            }
            node = nullptr;
            continue;
        }
        if (index) {
            if (node->getType() != Value::Type::VECTOR ||
                position >= node->asValueVector().size()) {
                return false;
            }
            node = &node->asValueVector()[position];
        } else {
            if (node->getType() != Value::Type::MAP) {
                return false;
            }
            const ValueMap& map = node->asValueMap();
            const auto found = map.find(component);
            node = found == map.end() ? nullptr : &found->second;
        }
    }
    return true;
}

// Walks a path that canCreatePath accepted, adding what is missing.
Value* ValuesManager::createPath(const Components& components, std::size_t count) {
    Value* node = &_valuesTree;
    for (std::size_t i = 0; i < count; ++i) {
        const std::string& component = components[i];
        if (node->isNull()) {
            *node = containerFor(component);
        }
        if (isIndexComponent(component)) {
            std::size_t index = 0;
            parseIndex(component, index);
            node = &node->asValueVector()[index];
        } else {
            node = &node->asValueMap()[component];
        }
    }
    if (count < components.size() && node->isNull()) {
        *node = containerFor(components[count]);
    }
    return node;
}

Value* ValuesManager::getTreeValue(const std::string& path, std::size_t skip, bool create,
                                   std::vector<std::string>* components) {
    Components parts;
    splitString(path, '/', parts);
    if (components != nullptr) {
        components->insert(components->end(), parts.begin(), parts.end());
    }
    const std::size_t count = skip >= parts.size() ? 0 : parts.size() - skip;
    if (!create) {
        return const_cast<Value*>(findNode(parts, count));
    }
    return canCreatePath(parts, count) ? createPath(parts, count) : nullptr;
}

Value ValuesManager::getTreeValue(const std::string& path, bool applyModificators,
                                  const Value& defaultValue) const {
    Components parts;
    splitString(path, '/', parts);
    const Value* node = findNode(parts, parts.size());
    Value result = node != nullptr && !node->isNull() ? *node : defaultValue;
    if (applyModificators) {
        modifyValue(result, path);
    }
    return result;
}

bool ValuesManager::setTreeValue(const std::string& path, Value value) {
    Components parts;
    splitString(path, '/', parts);
    if (parts.empty()) {
        engine::log("ValuesManager: can not store a value at an empty path");
        return false;
    }
    std::size_t index = 0;
    const std::string& last = parts.back();
    const std::size_t parentCount = parts.size() - 1;
    if ((isIndexComponent(last) && !parseIndex(last, index)) ||
        !canCreatePath(parts, parentCount)) {
        engine::log("ValuesManager: can not store a value at \"%s\"", path.c_str());
        return false;
    }
    // A parent that had to be created already has the kind the last component needs, so a
    // refusal below only happens on an existing parent, with nothing created.
    Value* parent = createPath(parts, parentCount);
    if (!storeInParent(*parent, last, std::move(value))) {
        engine::log("ValuesManager: can not store a value at \"%s\": its parent is not a %s",
                    path.c_str(), isIndexComponent(last) ? "vector" : "map");
        return false;
    }
    return true;
}

bool ValuesManager::storeInParent(Value& parent, const std::string& last, Value&& value) {
    if (isIndexComponent(last)) {
        if (parent.getType() != Value::Type::VECTOR) {
            return false;
        }
        std::size_t index = 0;
        parseIndex(last, index);
        ValueVector& vector = parent.asValueVector();
        if (index < vector.size()) {
            vector[index] = std::move(value);
        } else {
            vector.push_back(std::move(value));
        }
        return true;
    }
    if (parent.getType() != Value::Type::MAP) {
        return false;
    }
    parent.asValueMap()[last] = std::move(value);
    return true;
}

void ValuesManager::addModificator(ValueModificator* modificator, const std::string& path) {
    if (modificator == nullptr) {
        engine::log("ValuesManager: null modificator for \"%s\" refused", path.c_str());
        return;
    }
    _modificators[path].emplace_back(modificator);
    notifyModificatorsChanged(path);
}

void ValuesManager::removeModificator(ValueModificator* modificator, const std::string& path) {
    const auto found = _modificators.find(path);
    if (found != _modificators.end()) {
        std::erase_if(found->second, [modificator](const engine::RefPtr<ValueModificator>& held) {
            return held.get() == modificator;
        });
        if (found->second.empty()) {
            _modificators.erase(found);
        }
    }
    notifyModificatorsChanged(path);
}

void ValuesManager::removeModificator(const std::string& tag, const std::string& path) {
    // The tag may be the text of a modificator that only this chain holds.
    const std::string removedTag = tag;
    const auto found = _modificators.find(path);
    if (found != _modificators.end()) {
        std::erase_if(found->second, [&removedTag](const engine::RefPtr<ValueModificator>& held) {
            return held->getTag() == removedTag;
        });
        if (found->second.empty()) {
            _modificators.erase(found);
        }
    }
    notifyModificatorsChanged(path);
}

void ValuesManager::cleanModificators(const std::string& path) {
    _modificators.erase(path);
    notifyModificatorsChanged(path);
}

void ValuesManager::cleanModificators() {
    std::vector<std::string> changedPaths;
    changedPaths.reserve(_modificators.size());
    for (const auto& [path, list] : _modificators) {
        changedPaths.push_back(path);
    }
    _modificators.clear();
    // A listener may drop the last reference to this manager while the events go out.
    const engine::RefPtr<ValuesManager> keepAlive(this);
    for (const std::string& path : changedPaths) {
        notifyModificatorsChanged(path);
    }
}

ValueModificator* ValuesManager::getModificator(const std::string& tag,
                                                const std::string& path) const {
    const auto found = _modificators.find(path);
    if (found == _modificators.end()) {
        return nullptr;
    }
    for (const engine::RefPtr<ValueModificator>& held : found->second) {
        if (held->getTag() == tag) {
            return held.get();
        }
    }
    return nullptr;
}

const ValuesManager::ModificatorList& ValuesManager::getModificators(
    const std::string& path) const {
    static const ModificatorList kEmpty;
    const auto found = _modificators.find(path);
    return found == _modificators.end() ? kEmpty : found->second;
}

void ValuesManager::modifyValue(Value& value, const std::string& path) const {
    const auto found = _modificators.find(path);
    if (found == _modificators.end()) {
        return;
    }
    for (const engine::RefPtr<ValueModificator>& held : found->second) {
        held->modifyValue(value);
    }
}

void ValuesManager::notifyModificatorsChanged(const std::string& path) const {
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    if (dispatcher != nullptr) {
        dispatcher->dispatchCustomEvent(kNotificationValueModificatorsChangedPrefix + path,
                                        nullptr);
    }
}

}  // namespace framework
