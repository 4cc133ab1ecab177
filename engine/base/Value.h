#pragma once

#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Value;

// An ordered list of variant values.
using ValueVector = std::vector<Value>;
// A map from string keys to variant values; iteration order carries no meaning.
using ValueMap = std::unordered_map<std::string, Value>;
// A map from integer keys to variant values; iteration order carries no meaning.
using ValueMapIntKey = std::unordered_map<int, Value>;

// A variant value: nothing, a byte, a 32-bit integer, a float, a double, a boolean, a string,
// a vector of values, a string-keyed map or an integer-keyed map.
//
// Conversions between scalar kinds never fail: a kind that cannot be read as the requested
// one gives 0, 0.0, false or "" (see each accessor). Text is read and numbers are written the
// same way in every locale.
class Value {
public:
    // The kind of content a value holds.
    enum class Type {
        NONE,
        BYTE,
        INTEGER,
        FLOAT,
        DOUBLE,
        BOOLEAN,
        STRING,
        VECTOR,
        MAP,
        INT_KEY_MAP
    };

    // The shared value of kind none.
    static const Value Null;

    // The deepest nesting of containers that the readers of outside documents accept (JSON
    // text, property lists) and that the writers produce: a document of 256 nested arrays
    // reads, one of 257 is refused. Code may build deeper values; they are destroyed without
    // recursion, but the writers refuse them.
    static constexpr int kMaxNestingDepth = 256;

    // A value of kind none.
    Value() noexcept = default;
    // A byte.
    Value(unsigned char v) noexcept;
    // An integer.
    Value(int v) noexcept;
    // An integer holding the same 32 bits; asUnsignedInt gives the number back.
    Value(unsigned int v) noexcept;
    // A float.
    Value(float v) noexcept;
    // A double.
    Value(double v) noexcept;
    // A boolean.
    Value(bool v) noexcept;
    // A string copied from a zero-terminated text; null gives the empty string.
    Value(const char* v);
    // A string copied from a zero-terminated text; null gives the empty string.
    Value(char* v) : Value(static_cast<const char*>(v)) {}
    // A string.
    Value(const std::string& v);
    // A string, moved in.
    Value(std::string&& v);
    // A value vector.
    Value(const ValueVector& v);
    // A value vector, moved in.
    Value(ValueVector&& v);
    // A string-keyed value map.
    Value(const ValueMap& v);
    // A string-keyed value map, moved in.
    Value(ValueMap&& v);
    // An integer-keyed value map.
    Value(const ValueMapIntKey& v);
    // An integer-keyed value map, moved in.
    Value(ValueMapIntKey&& v);

    // Pointers other than text would silently turn into booleans; they are refused.
    template <typename T>
    Value(T*) = delete;

    // A deep copy.
    Value(const Value& other);
    // Takes over the content of `other`, which is left of kind none.
    Value(Value&& other) noexcept;
    // Destroys the content; nested containers of any depth are released without recursion.
    ~Value();

    // Replaces the content with a deep copy of `other`.
    Value& operator=(const Value& other);
    // Replaces the content with that of `other`, which is left of kind none.
    Value& operator=(Value&& other) noexcept;

    // Deep equality: equal kinds and equal contents. Values of different kinds are never
    // equal (the integer 3 differs from the double 3.0). Two NaNs of the same kind are equal,
    // so that a copy always equals its original.
    bool operator==(const Value& other) const;
    bool operator!=(const Value& other) const { return !(*this == other); }

    // The byte: numbers keep their low 8 bits after conversion to an integer, booleans give
    // 0 or 1, strings are read as integers; anything else gives 0.
    unsigned char asByte() const;
    // The integer: bytes and booleans widen, floats and doubles are truncated toward zero and
    // saturate at the 32-bit limits (NaN gives 0), strings are read as decimal integers
    // ("42", " -7", "2.5" gives 2; text without a leading number gives 0); anything else 0.
    int asInt() const;
    // The unsigned integer: an integer's 32 bits; floats and doubles truncate and saturate
    // at 0 and 4294967295; strings up to 4294967295 are read as they stand (larger ones
    // saturate, negative ones keep their 32 bits); other kinds as for asInt.
    unsigned int asUnsignedInt() const;
    // The float: as for asDouble, then narrowed.
    float asFloat() const;
    // The double: numbers widen, booleans give 0 or 1, strings are read as decimal
    // floating-point numbers ("2.5", "1e3"; text without a leading number gives 0);
    // anything else gives 0.
    double asDouble() const;
    // The boolean: numbers are true when non-zero; a string is false when it is "", "0" or
    // "false" and true otherwise; anything else gives false.
    bool asBool() const;
    // The text: integers in decimal, floats and doubles in their shortest exact form ("2.5",
    // "3", "0.1", "1e+20"), booleans as "true" or "false", strings unchanged; none and the
    // containers give "".
    std::string asString() const;

    // The vector when the value holds one; otherwise a shared empty vector.
    const ValueVector& asValueVector() const;
    // The vector held; a value of any other kind is first replaced by an empty vector, so
    // that the result can be filled in place.
    ValueVector& asValueVector();
    // The string-keyed map when the value holds one; otherwise a shared empty map.
    const ValueMap& asValueMap() const;
    // The string-keyed map held; a value of any other kind is first replaced by an empty map.
    ValueMap& asValueMap();
    // The integer-keyed map when the value holds one; otherwise a shared empty map.
    const ValueMapIntKey& asIntKeyMap() const;
    // The integer-keyed map held; a value of any other kind is first replaced by an empty one.
    ValueMapIntKey& asIntKeyMap();

    // The kind of content held.
    Type getType() const { return _type; }
    // Whether the value is of kind none.
    bool isNull() const { return _type == Type::NONE; }
    // Whether the value is a byte, an integer, a float or a double.
    bool isNumber() const {
        return _type == Type::BYTE || _type == Type::INTEGER || _type == Type::FLOAT ||
               _type == Type::DOUBLE;
    }

    // A readable one-line rendering for logs and test messages, such as
    // `{"a": [1, 2.5f, "x"]}`; map entries appear in iteration order.
    std::string getDescription() const;

    // Drops the content; the value becomes of kind none.
    void clear() noexcept;

private:
    void copyFrom(const Value& other);
    void moveFrom(Value& other) noexcept;
    // Whether the value is a container holding at least one non-empty container.
    bool holdsNestedContainer() const noexcept;
    // Moves every container element out of this container onto `pending`.
    void moveNestedContainersTo(std::vector<Value>& pending);
    // Deletes what the value holds (its elements' destructors run) and makes it none.
    void release() noexcept;

    union Field {
        unsigned char byteVal;
        int intVal;
        float floatVal;
        double doubleVal;
        bool boolVal;
        std::string* strVal;
        ValueVector* vectorVal;
        ValueMap* mapVal;
        ValueMapIntKey* intKeyMapVal;
    };

    Field _field{};
    Type _type = Type::NONE;
};

}  // namespace engine
