#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Ref.h"
#include "engine/base/Value.h"
#include "engine/math/Rect.h"
#include "engine/math/Size.h"
#include "engine/math/Vec2.h"

namespace crumbleton {

// Base of the content records read from dictionaries: holds the record's identifier ("id").
//
// Every key a record reads is required. A missing key, a value of another kind or a number out
// of its range is a content error: it is logged (one line naming the record's source file and
// the key) and the record refuses to initialise.
//
// Kinds: a string key needs a string. A number key takes an integer, a real or a text that
// spells a whole number in decimal ("12", "-3.5", " 7 "; property lists written by hand carry
// numbers as <string> at times); any other text, a boolean or a container is refused. An
// integer key needs a whole number ("12.0" is 12, "12.5" is refused). Every number must be
// finite and lie within the range the key allows.
class DataModel : public engine::Ref {
public:
    // The largest magnitude of a position, size or step on the design screen that content may
    // give; anything larger is a typing error and would overflow the layout arithmetic.
    static constexpr float kMaxCoordinate = 100000.0f;

    // The record's identifier.
    virtual const std::string& getIdentifier() const;
    // Replaces the record's identifier.
    virtual void setIdentifier(const std::string& identifier);
    // Reads the identifier from the string under "id"; false (with a log line) when the key
    // is missing.
    virtual bool initWithDictionary(const engine::ValueMap& dictionary);

    // The file the record was read from, named in log lines ("" when not known).
    const std::string& getSourceFile() const;
    // Names the file the record is read from; set before the record reads its dictionary.
    void setSourceFile(const std::string& file);

protected:
    // `kind` names the record in log lines ("GameSkin", "CellsSet", ...).
    explicit DataModel(const char* kind = "DataModel");

    // The value under `key`, or null with a log line naming the source file and the key
    // (prefixed by `parent` and "/" for nested dictionaries) when it is missing.
    const engine::Value* findRequired(const engine::ValueMap& dictionary, const std::string& key,
                                      const std::string& parent = "") const;
    // Reads the string under `key` into `out`; false (logged) when missing or not a string.
    bool readString(const engine::ValueMap& dictionary, const std::string& key, std::string& out,
                    const std::string& parent = "") const;
    // Reads the whole number under `key` into `out`; false (logged, `out` untouched) when
    // missing, not a number or outside [min, max].
    bool readInteger(const engine::ValueMap& dictionary, const std::string& key, int32_t& out,
                     int32_t min, int32_t max, const std::string& parent = "") const;
    // Reads the finite number under `key` into `out`; false (logged, `out` untouched) when
    // missing, not a number, not finite or outside [min, max].
    bool readFloat(const engine::ValueMap& dictionary, const std::string& key, float& out,
                   const std::string& parent = "", float min = -kMaxCoordinate,
                   float max = kMaxCoordinate) const;
    // The dictionary under `key`, or null (logged) when missing or of another kind.
    const engine::ValueMap* readDictionary(const engine::ValueMap& dictionary,
                                           const std::string& key,
                                           const std::string& parent = "") const;
    // The array under `key`, or null (logged) when missing or of another kind.
    const engine::ValueVector* readArray(const engine::ValueMap& dictionary, const std::string& key,
                                         const std::string& parent = "") const;
    // Reads the point dictionary ("x", "y") under `key`; false (logged) when incomplete.
    bool readPoint(const engine::ValueMap& dictionary, const std::string& key, engine::Vec2& out,
                   const std::string& parent = "") const;
    // Reads the size dictionary ("w", "h") under `key`; false (logged) when incomplete or when
    // a side is negative.
    bool readSize(const engine::ValueMap& dictionary, const std::string& key, engine::Size& out,
                  const std::string& parent = "") const;
    // Reads the rectangle dictionary ("x", "y", "w", "h") under `key`; false (logged) when
    // incomplete or when a side is negative.
    bool readRect(const engine::ValueMap& dictionary, const std::string& key, engine::Rect& out,
                  const std::string& parent = "") const;
    // Logs a content error of this record: its source file, kind and identifier, then `message`.
    void logContentError(const std::string& message) const;

private:
    // The number under `key` as a double; false (logged) when missing or not a number.
    bool readNumber(const engine::ValueMap& dictionary, const std::string& key, double& out,
                    const std::string& parent) const;

    const char* _kind;
    std::string _identifier;
    std::string _sourceFile;
};

}  // namespace crumbleton
