#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/base/Value.h"

namespace crumbleton {

// Base of the content records read from dictionaries: holds the record's identifier ("id").
class DataModel : public engine::Ref {
public:
    // The record's identifier.
    virtual const std::string& getIdentifier() const;
    // Replaces the record's identifier.
    virtual void setIdentifier(const std::string& identifier);
    // Reads the identifier from the string under "id"; false (with a log line) when the key
    // is missing.
    virtual bool initWithDictionary(const engine::ValueMap& dictionary);

protected:
    DataModel() = default;

    // The value under `key`, or null with a log line naming `record` when the key is missing.
    static const engine::Value* findRequired(const engine::ValueMap& dictionary,
                                             const std::string& key, const char* record);

private:
    std::string _identifier;
};

}  // namespace crumbleton
