#include "content/DataModel.h"

#include "engine/base/Log.h"

namespace crumbleton {

namespace {

// `key` under `parent`, written "parent/key" for nested dictionaries.
std::string keyPath(const std::string& parent, const std::string& key) {
    return parent.empty() ? key : parent + "/" + key;
}

}  // namespace

DataModel::DataModel(const char* kind) : _kind(kind) {}

const std::string& DataModel::getIdentifier() const {
    return _identifier;
}

void DataModel::setIdentifier(const std::string& identifier) {
    _identifier = identifier;
}

bool DataModel::initWithDictionary(const engine::ValueMap& dictionary) {
    return readString(dictionary, "id", _identifier);
}

const std::string& DataModel::getSourceFile() const {
    return _sourceFile;
}

void DataModel::setSourceFile(const std::string& file) {
    _sourceFile = file;
}

void DataModel::logContentError(const std::string& message) const {
    const char* file = _sourceFile.empty() ? "(no file)" : _sourceFile.c_str();
    if (_identifier.empty()) {
        engine::log("%s: %s: %s", file, _kind, message.c_str());
    } else {
        engine::log("%s: %s \"%s\": %s", file, _kind, _identifier.c_str(), message.c_str());
    }
}

const engine::Value* DataModel::findRequired(const engine::ValueMap& dictionary,
                                             const std::string& key,
                                             const std::string& parent) const {
    const auto found = dictionary.find(key);
    if (found == dictionary.end()) {
        logContentError("the required key \"" + keyPath(parent, key) + "\" is missing");
        return nullptr;
    }
    return &found->second;
}

bool DataModel::readString(const engine::ValueMap& dictionary, const std::string& key,
                           std::string& out, const std::string& parent) const {
    const engine::Value* value = findRequired(dictionary, key, parent);
    if (value == nullptr) {
        return false;
    }
    out = value->asString();
    return true;
}

bool DataModel::readInteger(const engine::ValueMap& dictionary, const std::string& key,
                            int32_t& out, const std::string& parent) const {
    const engine::Value* value = findRequired(dictionary, key, parent);
    if (value == nullptr) {
        return false;
    }
    out = value->asInt();
    return true;
}

bool DataModel::readFloat(const engine::ValueMap& dictionary, const std::string& key, float& out,
                          const std::string& parent) const {
    const engine::Value* value = findRequired(dictionary, key, parent);
    if (value == nullptr) {
        return false;
    }
    out = value->asFloat();
    return true;
}

const engine::ValueMap* DataModel::readDictionary(const engine::ValueMap& dictionary,
                                                  const std::string& key,
                                                  const std::string& parent) const {
    const engine::Value* value = findRequired(dictionary, key, parent);
    if (value == nullptr) {
        return nullptr;
    }
    if (value->getType() != engine::Value::Type::MAP) {
        logContentError("the key \"" + keyPath(parent, key) + "\" does not hold a dictionary");
        return nullptr;
    }
    return &value->asValueMap();
}

const engine::ValueVector* DataModel::readArray(const engine::ValueMap& dictionary,
                                                const std::string& key,
                                                const std::string& parent) const {
    const engine::Value* value = findRequired(dictionary, key, parent);
    if (value == nullptr) {
        return nullptr;
    }
    if (value->getType() != engine::Value::Type::VECTOR) {
        logContentError("the key \"" + keyPath(parent, key) + "\" does not hold an array");
        return nullptr;
    }
    return &value->asValueVector();
}

bool DataModel::readPoint(const engine::ValueMap& dictionary, const std::string& key,
                          engine::Vec2& out, const std::string& parent) const {
    const engine::ValueMap* point = readDictionary(dictionary, key, parent);
    const std::string path = keyPath(parent, key);
    return point != nullptr && readFloat(*point, "x", out.x, path) &&
           readFloat(*point, "y", out.y, path);
}

bool DataModel::readSize(const engine::ValueMap& dictionary, const std::string& key,
                         engine::Size& out, const std::string& parent) const {
    const engine::ValueMap* size = readDictionary(dictionary, key, parent);
    const std::string path = keyPath(parent, key);
    return size != nullptr && readFloat(*size, "w", out.width, path) &&
           readFloat(*size, "h", out.height, path);
}

bool DataModel::readRect(const engine::ValueMap& dictionary, const std::string& key,
                         engine::Rect& out, const std::string& parent) const {
    const engine::ValueMap* rect = readDictionary(dictionary, key, parent);
    const std::string path = keyPath(parent, key);
    return rect != nullptr && readFloat(*rect, "x", out.origin.x, path) &&
           readFloat(*rect, "y", out.origin.y, path) &&
           readFloat(*rect, "w", out.size.width, path) &&
           readFloat(*rect, "h", out.size.height, path);
}

}  // namespace crumbleton
