/*
 * Implements a tagged variant: a type tag says which member of a union is live, and strings and
 * containers sit behind owned heap pointers. Reads pass through accessors that convert according
 * to the tag, with text going through locale-independent parsers and floating-point results
 * clamped before a narrowing cast. Copying clones the pointed-to content, while moving hands over
 * the pointer and resets the source to none, so each allocation keeps one owner. Destruction first
 * flattens nested containers into a work list, which relies on elements being movable without
 * throwing. Tag and pointer must change together, since deletion trusts the tag.
 */
#include "engine/base/Value.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>
#include <utility>

namespace engine {

// Being const, it reaches only the const container accessors, which hand back shared empty
// containers, so reading through it never converts it.
const Value Value::Null;

namespace {

// A fixed set of six characters, unlike std::isspace, which depends on the locale and is undefined
// for negative char values.
bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// The start of the number in `text`: leading white space and one '+' skipped.
const char* numberStart(const std::string& text) {
    const char* p = text.data();
    const char* end = p + text.size();
    while (p != end && isSpace(*p)) {
        ++p;
    }
    // from_chars accepts '-' but not '+', so one plus is skipped here. It stays when another sign
    // follows: "+-5" then fails to parse and gives 0 instead of -5.
    if (p != end && *p == '+' && (p + 1 == end || (p[1] != '-' && p[1] != '+'))) {
        ++p;
    }
    return p;
}

// Reads a leading decimal integer; no number gives 0, a number too large saturates.
long long parseInteger(const std::string& text) {
    const char* p = numberStart(text);
    const char* end = text.data() + text.size();
    long long result = 0;
    const auto [ptr, ec] = std::from_chars(p, end, result);
    // On overflow from_chars leaves the result untouched, so the limit is picked from the sign
    // character. Text after the digits is ignored: "12abc" gives 12.
    if (ec == std::errc::result_out_of_range) {
        return (p != end && *p == '-') ? LLONG_MIN : LLONG_MAX;
    }
    (void)ptr;
    return ec == std::errc() ? result : 0;
}

// Reads a leading decimal floating-point number; no number gives 0, a number too large
// gives an infinity and one too small a zero of the same sign.
double parseDouble(const std::string& text) {
    const char* p = numberStart(text);
    const char* end = text.data() + text.size();
    double result = 0.0;
    const auto [ptr, ec] = std::from_chars(p, end, result, std::chars_format::general);
    // from_chars reports overflow and underflow with the same code, so the exponent's sign tells
    // them apart: "1e400" gives infinity, "-1e-400" gives -0.0.
    if (ec == std::errc::result_out_of_range) {
        const bool negative = p != end && *p == '-';
        bool tinyExponent = false;
        // The scan stops at ptr, the end of the matched number, so an 'e' in the text behind it
        // has no influence.
        for (const char* q = p; q != ptr; ++q) {
            if ((*q == 'e' || *q == 'E') && q + 1 != ptr && q[1] == '-') {
                tinyExponent = true;
            }
        }
        if (tinyExponent) {
            return negative ? -0.0 : 0.0;
        }
        return negative ? -HUGE_VAL : HUGE_VAL;
    }
    return ec == std::errc() ? result : 0.0;
}

// The range checks must come before the cast, because converting NaN or an out-of-range double to
// int is undefined. Inside the range the cast drops the fraction: -2.9 gives -2.
int saturateToInt(double d) {
    if (std::isnan(d)) {
        return 0;
    }
    if (d >= static_cast<double>(INT_MAX)) {
        return INT_MAX;
    }
    if (d <= static_cast<double>(INT_MIN)) {
        return INT_MIN;
    }
    return static_cast<int>(d);
}

// Everything at or below zero collapses to 0, so -1.0 gives 0 here, whereas the integer -1 read as
// unsigned keeps its bits.
unsigned int saturateToUnsigned(double d) {
    if (std::isnan(d) || d <= 0.0) {
        return 0;
    }
    if (d >= static_cast<double>(UINT_MAX)) {
        return UINT_MAX;
    }
    return static_cast<unsigned int>(d);
}

// Narrows parsed text: "3000000000" fits a long long and comes out as 2147483647.
int saturateToInt(long long n) {
    if (n > INT_MAX) {
        return INT_MAX;
    }
    if (n < INT_MIN) {
        return INT_MIN;
    }
    return static_cast<int>(n);
}

// Without a precision argument, to_chars writes the fewest digits that read back to the same
// number in type Number. The float instantiation matters: 0.1f gives "0.1", while widening it to
// double first would give "0.10000000149011612".
template <typename Number>
std::string shortestText(Number n) {
    char buffer[64];
    const auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof(buffer), n);
    return ec == std::errc() ? std::string(buffer, ptr) : std::string();
}

// NaN compares unequal to itself, hence the extra test. Zeros of opposite sign count as equal.
template <typename Number>
bool sameNumber(Number a, Number b) {
    return a == b || (std::isnan(a) && std::isnan(b));
}

// Escapes quotes and backslashes so that the end of the text stays recognisable: a"b is written as
// "a\"b".
void appendQuoted(std::string& out, const std::string& text) {
    out += '"';
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
        }
        out += c;
    }
    out += '"';
}

// Appends to one shared buffer while recursing into containers. The byte prefix and the 'f' suffix
// keep kinds apart that would otherwise print alike, such as float 2.5 and double 2.5. Taking a
// const reference selects the accessors that don't convert the value.
void describe(const Value& value, std::string& out) {
    switch (value.getType()) {
        case Value::Type::NONE:
            out += "null";
            break;
        case Value::Type::BYTE:
            out += "(byte)" + value.asString();
            break;
        case Value::Type::FLOAT:
            out += value.asString() + "f";
            break;
        case Value::Type::STRING:
            appendQuoted(out, value.asString());
            break;
        case Value::Type::VECTOR: {
            out += '[';
            // Starts empty and becomes a comma after the first element, so no separator leads or
            // trails.
            const char* separator = "";
            for (const Value& element : value.asValueVector()) {
                out += separator;
                describe(element, out);
                separator = ", ";
            }
            out += ']';
            break;
        }
        case Value::Type::MAP: {
            out += '{';
            const char* separator = "";
            for (const auto& [key, element] : value.asValueMap()) {
                out += separator;
                appendQuoted(out, key);
                out += ": ";
                describe(element, out);
                separator = ", ";
            }
            out += '}';
            break;
        }
        case Value::Type::INT_KEY_MAP: {
            out += '{';
            const char* separator = "";
            for (const auto& [key, element] : value.asIntKeyMap()) {
                out += separator;
                out += std::to_string(key) + ": ";
                describe(element, out);
                separator = ", ";
            }
            out += '}';
            break;
        }
        // Integers, doubles and booleans need no decoration.
        default:
            out += value.asString();
            break;
    }
}

}  // namespace

Value::Value(unsigned char v) noexcept : _type(Type::BYTE) {
    _field.byteVal = v;
}

Value::Value(int v) noexcept : _type(Type::INTEGER) {
    _field.intVal = v;
}

// Shares the integer kind, so 4294967295 is stored as -1: asInt and asDouble then see -1, and only
// asUnsignedInt restores the large number. It also compares equal to a Value built from the int
// -1.
Value::Value(unsigned int v) noexcept : _type(Type::INTEGER) {
    _field.intVal = static_cast<int>(v);
}

Value::Value(float v) noexcept : _type(Type::FLOAT) {
    _field.floatVal = v;
}

Value::Value(double v) noexcept : _type(Type::DOUBLE) {
    _field.doubleVal = v;
}

Value::Value(bool v) noexcept : _type(Type::BOOLEAN) {
    _field.boolVal = v;
}

// Null is replaced first, because constructing a std::string from a null pointer is undefined.
Value::Value(const char* v) : _type(Type::STRING) {
    _field.strVal = new std::string(v != nullptr ? v : "");
}

Value::Value(const std::string& v) : _type(Type::STRING) {
    _field.strVal = new std::string(v);
}

Value::Value(std::string&& v) : _type(Type::STRING) {
    _field.strVal = new std::string(std::move(v));
}

Value::Value(const ValueVector& v) : _type(Type::VECTOR) {
    _field.vectorVal = new ValueVector(v);
}

// Only the vector's buffer changes hands; the elements are neither copied nor moved one by one.
Value::Value(ValueVector&& v) : _type(Type::VECTOR) {
    _field.vectorVal = new ValueVector(std::move(v));
}

Value::Value(const ValueMap& v) : _type(Type::MAP) {
    _field.mapVal = new ValueMap(v);
}

Value::Value(ValueMap&& v) : _type(Type::MAP) {
    _field.mapVal = new ValueMap(std::move(v));
}

Value::Value(const ValueMapIntKey& v) : _type(Type::INT_KEY_MAP) {
    _field.intKeyMapVal = new ValueMapIntKey(v);
}

Value::Value(ValueMapIntKey&& v) : _type(Type::INT_KEY_MAP) {
    _field.intKeyMapVal = new ValueMapIntKey(std::move(v));
}

// The member initialisers have already made this value none, which is the state copyFrom needs.
Value::Value(const Value& other) {
    copyFrom(other);
}

// Being noexcept matters to std::vector: when a ValueVector grows it moves its elements, where a
// move that could throw would make it deep-copy them.
Value::Value(Value&& other) noexcept {
    moveFrom(other);
}

Value::~Value() {
    clear();
}

Value& Value::operator=(const Value& other) {
    if (this != &other) {
        // Copy first: `other` may live inside this value's own containers.
        Value copy(other);
        clear();
        moveFrom(copy);
    }
    return *this;
}

Value& Value::operator=(Value&& other) noexcept {
    if (this != &other) {
        // Take `other` out first: it may live inside this value's own containers.
        Value taken(std::move(other));
        clear();
        moveFrom(taken);
    }
    return *this;
}

// The target must hold nothing on entry, as its old pointer would be overwritten without being
// deleted. Container copies call the copy constructor for each element, so the copy is deep.
void Value::copyFrom(const Value& other) {
    switch (other._type) {
        case Type::STRING:
            _field.strVal = new std::string(*other._field.strVal);
            break;
        case Type::VECTOR:
            _field.vectorVal = new ValueVector(*other._field.vectorVal);
            break;
        case Type::MAP:
            _field.mapVal = new ValueMap(*other._field.mapVal);
            break;
        case Type::INT_KEY_MAP:
            _field.intKeyMapVal = new ValueMapIntKey(*other._field.intKeyMapVal);
            break;
        default:
            _field = other._field;
            break;
    }
    // Set last, so a throwing allocation never leaves a tag that claims a missing pointer.
    _type = other._type;
}

// Also requires an empty target. The source is reset so that its destructor doesn't delete the
// pointer that now belongs here.
void Value::moveFrom(Value& other) noexcept {
    _field = other._field;
    _type = other._type;
    other._field = Field{};
    other._type = Type::NONE;
}

void Value::clear() noexcept {
    // Scalars, strings and flat containers skip the list and its allocation. Elements being
    // destroyed by release land on this short path too.
    if (holdsNestedContainer()) {
        // Nested containers are taken out before their holder is deleted, so that every
        // delete below meets only elements without nested containers: a chain of any depth
        // is released in constant stack, where recursive destructors would overflow it.
        try {
            std::vector<Value> pending;
            moveNestedContainersTo(pending);
            while (!pending.empty()) {
                // For [[[1]]], the middle array is queued first. It is moved into this local, its
                // inner array is queued, and it is deleted with only an empty slot inside; the
                // inner array follows in the next round. Popping before queueing matters, because
                // growing the list would invalidate a reference into it.
                Value current(std::move(pending.back()));
                pending.pop_back();
                current.moveNestedContainersTo(pending);
                current.release();
            }
        } catch (...) {
            // Out of memory for the list: what was not taken out is deleted recursively.
        }
    }
    release();
}

// Deletes according to the tag, then resets it, so a second call does nothing. Called directly on
// deeply nested content it would recurse through the element destructors; clear flattens the
// content beforehand.
void Value::release() noexcept {
    switch (_type) {
        case Type::STRING:
            delete _field.strVal;
            break;
        case Type::VECTOR:
            delete _field.vectorVal;
            break;
        case Type::MAP:
            delete _field.mapVal;
            break;
        case Type::INT_KEY_MAP:
            delete _field.intKeyMapVal;
            break;
        default:
            break;
    }
    _field = Field{};
    _type = Type::NONE;
}

namespace {

// Empty containers don't count, since deleting one goes no deeper.
bool isNonEmptyContainer(const Value& value) {
    switch (value.getType()) {
        case Value::Type::VECTOR:
            return !value.asValueVector().empty();
        case Value::Type::MAP:
            return !value.asValueMap().empty();
        case Value::Type::INT_KEY_MAP:
            return !value.asIntKeyMap().empty();
        default:
            return false;
    }
}

}  // namespace

// Looks one level down only and stops at the first hit. [1, []] gives false, [[1]] gives true.
bool Value::holdsNestedContainer() const noexcept {
    switch (_type) {
        case Type::VECTOR:
            for (const Value& element : *_field.vectorVal) {
                if (isNonEmptyContainer(element)) {
                    return true;
                }
            }
            return false;
        case Type::MAP:
            for (const auto& entry : *_field.mapVal) {
                if (isNonEmptyContainer(entry.second)) {
                    return true;
                }
            }
            return false;
        case Type::INT_KEY_MAP:
            for (const auto& entry : *_field.intKeyMapVal) {
                if (isNonEmptyContainer(entry.second)) {
                    return true;
                }
            }
            return false;
        default:
            return false;
    }
}

void Value::moveNestedContainersTo(std::vector<Value>& pending) {
    const auto take = [&pending](Value& element) {
        if (isNonEmptyContainer(element)) {
            // The slot is added before anything is taken: if growing the list throws, the element
            // still owns its content. The new slot is none, as moveFrom requires, and the emptied
            // element stays in its holder as none.
            pending.emplace_back();
            pending.back().moveFrom(element);
        }
    };
    switch (_type) {
        case Type::VECTOR:
            for (Value& element : *_field.vectorVal) {
                take(element);
            }
            break;
        case Type::MAP:
            for (auto& entry : *_field.mapVal) {
                take(entry.second);
            }
            break;
        case Type::INT_KEY_MAP:
            for (auto& entry : *_field.intKeyMapVal) {
                take(entry.second);
            }
            break;
        default:
            break;
    }
}

bool Value::operator==(const Value& other) const {
    if (this == &other) {
        return true;
    }
    // Signed and unsigned sources share one kind, so Value(5) equals Value(5u), but a byte 5
    // differs from both.
    if (_type != other._type) {
        return false;
    }
    switch (_type) {
        case Type::NONE:
            return true;
        case Type::BYTE:
            return _field.byteVal == other._field.byteVal;
        case Type::INTEGER:
            return _field.intVal == other._field.intVal;
        case Type::FLOAT:
            return sameNumber(_field.floatVal, other._field.floatVal);
        case Type::DOUBLE:
            return sameNumber(_field.doubleVal, other._field.doubleVal);
        case Type::BOOLEAN:
            return _field.boolVal == other._field.boolVal;
        case Type::STRING:
            return *_field.strVal == *other._field.strVal;
        // The container comparisons call this operator again for each pair of elements. For the
        // two map kinds, iteration order has no effect.
        case Type::VECTOR:
            return *_field.vectorVal == *other._field.vectorVal;
        case Type::MAP:
            return *_field.mapVal == *other._field.mapVal;
        case Type::INT_KEY_MAP:
            return *_field.intKeyMapVal == *other._field.intKeyMapVal;
    }
    return false;
}

// Goes through asInt, so saturation comes before the mask: 300 gives 44, -1 gives 255, and the
// double 1e10 becomes 2147483647 and then 255.
unsigned char Value::asByte() const {
    return static_cast<unsigned char>(static_cast<unsigned int>(asInt()) & 0xFFu);
}

int Value::asInt() const {
    switch (_type) {
        case Type::BYTE:
            return _field.byteVal;
        case Type::INTEGER:
            return _field.intVal;
        case Type::FLOAT:
            return saturateToInt(static_cast<double>(_field.floatVal));
        case Type::DOUBLE:
            return saturateToInt(_field.doubleVal);
        case Type::BOOLEAN:
            return _field.boolVal ? 1 : 0;
        case Type::STRING:
            // Integer parsing stops at the first character that isn't a digit, so "1e3" gives 1
            // here but 1000 from asDouble.
            return saturateToInt(parseInteger(*_field.strVal));
        default:
            return 0;
    }
}

unsigned int Value::asUnsignedInt() const {
    switch (_type) {
        case Type::FLOAT:
            return saturateToUnsigned(static_cast<double>(_field.floatVal));
        case Type::DOUBLE:
            return saturateToUnsigned(_field.doubleVal);
        // Parsed separately because asInt would cap the text at 2147483647: "3000000000" comes
        // back whole. Negative text is clamped to the int range and then keeps its bits, so "-1"
        // gives 4294967295.
        case Type::STRING: {
            const long long n = parseInteger(*_field.strVal);
            if (n > static_cast<long long>(UINT_MAX)) {
                return UINT_MAX;
            }
            return n >= 0 ? static_cast<unsigned int>(n)
                          : static_cast<unsigned int>(saturateToInt(n));
        }
        default:
            return static_cast<unsigned int>(asInt());
    }
}

float Value::asFloat() const {
    // A stored float is returned as it is; other kinds pass through double and may round, as the
    // integer 16777217 does to 16777216.
    if (_type == Type::FLOAT) {
        return _field.floatVal;
    }
    return static_cast<float>(asDouble());
}

double Value::asDouble() const {
    switch (_type) {
        case Type::BYTE:
            return _field.byteVal;
        case Type::INTEGER:
            return _field.intVal;
        case Type::FLOAT:
            return static_cast<double>(_field.floatVal);
        case Type::DOUBLE:
            return _field.doubleVal;
        case Type::BOOLEAN:
            return _field.boolVal ? 1.0 : 0.0;
        case Type::STRING:
            return parseDouble(*_field.strVal);
        default:
            return 0.0;
    }
}

bool Value::asBool() const {
    switch (_type) {
        case Type::BYTE:
            return _field.byteVal != 0;
        case Type::INTEGER:
            return _field.intVal != 0;
        // NaN differs from zero and therefore counts as true.
        case Type::FLOAT:
            return _field.floatVal != 0.0f;
        case Type::DOUBLE:
            return _field.doubleVal != 0.0;
        case Type::BOOLEAN:
            return _field.boolVal;
        case Type::STRING: {
            const std::string& text = *_field.strVal;
            // The comparison is exact, so "0.0", "False" and " " are all true.
            return !(text.empty() || text == "0" || text == "false");
        }
        default:
            return false;
    }
}

std::string Value::asString() const {
    switch (_type) {
        case Type::BYTE:
            // The byte is printed as a number: 65 gives "65", not "A".
            return std::to_string(static_cast<unsigned int>(_field.byteVal));
        case Type::INTEGER:
            return std::to_string(_field.intVal);
        case Type::FLOAT:
            return shortestText(_field.floatVal);
        case Type::DOUBLE:
            return shortestText(_field.doubleVal);
        case Type::BOOLEAN:
            return _field.boolVal ? "true" : "false";
        case Type::STRING:
            return *_field.strVal;
        default:
            return std::string();
    }
}

// The static outlives every caller, so the reference stays valid even for a value of another kind.
// A reference to a held vector lasts only until the value is cleared, reassigned or destroyed.
const ValueVector& Value::asValueVector() const {
    static const ValueVector empty;
    return _type == Type::VECTOR ? *_field.vectorVal : empty;
}

// Overload choice depends on constness: calling this on a non-const value of another kind discards
// its content, even if the caller only wants to look. Read through a const reference to avoid
// that.
ValueVector& Value::asValueVector() {
    if (_type != Type::VECTOR) {
        clear();
        _field.vectorVal = new ValueVector();
        // Tagged only after the allocation succeeded; if it throws, the value is left as none.
        _type = Type::VECTOR;
    }
    return *_field.vectorVal;
}

const ValueMap& Value::asValueMap() const {
    static const ValueMap empty;
    return _type == Type::MAP ? *_field.mapVal : empty;
}

// An integer-keyed map is another kind too, so its entries are dropped rather than converted.
ValueMap& Value::asValueMap() {
    if (_type != Type::MAP) {
        clear();
        _field.mapVal = new ValueMap();
        _type = Type::MAP;
    }
    return *_field.mapVal;
}

const ValueMapIntKey& Value::asIntKeyMap() const {
    static const ValueMapIntKey empty;
    return _type == Type::INT_KEY_MAP ? *_field.intKeyMapVal : empty;
}

// Likewise drops a string-keyed map, even one whose keys look like numbers.
ValueMapIntKey& Value::asIntKeyMap() {
    if (_type != Type::INT_KEY_MAP) {
        clear();
        _field.intKeyMapVal = new ValueMapIntKey();
        _type = Type::INT_KEY_MAP;
    }
    return *_field.intKeyMapVal;
}

std::string Value::getDescription() const {
    std::string out;
    describe(*this, out);
    return out;
}

}  // namespace engine
