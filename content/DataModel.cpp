#include "content/DataModel.h"

#include "engine/base/Log.h"

namespace crumbleton {

const std::string& DataModel::getIdentifier() const {
    return _identifier;
}

void DataModel::setIdentifier(const std::string& identifier) {
    _identifier = identifier;
}

bool DataModel::initWithDictionary(const engine::ValueMap& dictionary) {
    const engine::Value* identifier = findRequired(dictionary, "id", "record");
    if (identifier == nullptr) {
        return false;
    }
    _identifier = identifier->asString();
    return true;
}

const engine::Value* DataModel::findRequired(const engine::ValueMap& dictionary,
                                             const std::string& key, const char* record) {
    const auto found = dictionary.find(key);
    if (found == dictionary.end()) {
        engine::log("%s: the required key \"%s\" is missing", record, key.c_str());
        return nullptr;
    }
    return &found->second;
}

}  // namespace crumbleton
