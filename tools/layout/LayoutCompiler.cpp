/*
 * Turns a JSON description of a tree of nodes into the binary layout file, or into a list of error
 * messages. compile() parses the text and hands the document to a Compiler, whose run() walks the
 * tree depth first and appends each node to a body buffer while gathering the strings in a shared
 * table. The table stands before the body in the file, so the file is put together after the walk.
 * Checks report an error, write a placeholder and carry on, so one run can show many mistakes; a
 * single error is enough to discard the output.
 */
#include "tools/layout/LayoutCompiler.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <array>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <map>
#include <set>
#include <unordered_map>
#include <utility>

#include "engine/layout/LayoutFormat.h"

namespace layoutcompiler {

namespace {

namespace fmt = engine::layoutformat;
using fmt::PropertyType;
using Json = rapidjson::Value;

// The classes the runtime builds without a registered custom loader.
constexpr std::array<std::string_view, 9> kBuiltInClasses = {
    "Node",         "Layer",   "LayerColor",    "Sprite",        "Label",
    "Scale9Sprite", "Control", "ControlButton", "ParticleSystem"};

// Maps the "type" names of the JSON to the values stored in the file. A new type needs an entry
// here, a larger array size and a case in Compiler::property(), which decides what follows the
// type byte.
constexpr std::array<std::pair<std::string_view, PropertyType>, 15> kPropertyTypes{{
    {"position", PropertyType::POSITION},
    {"size", PropertyType::SIZE},
    {"point", PropertyType::POINT},
    {"scale", PropertyType::SCALE},
    {"float", PropertyType::FLOAT},
    {"integer", PropertyType::INTEGER},
    {"bool", PropertyType::BOOL},
    {"byte", PropertyType::BYTE},
    {"color3", PropertyType::COLOR3},
    {"color4", PropertyType::COLOR4},
    {"string", PropertyType::STRING},
    {"spriteFrame", PropertyType::SPRITE_FRAME},
    {"rect", PropertyType::RECT},
    {"menuSelector", PropertyType::MENU_SELECTOR},
    {"controlSelector", PropertyType::CONTROL_SELECTOR},
}};

// Each event has its own bit so that a selector can listen to several. events() spells out the bit
// of touchUpInside as its default, so the two must change together.
constexpr std::array<std::pair<std::string_view, std::uint32_t>, 9> kControlEvents{{
    {"touchDown", 1u << 0},
    {"dragInside", 1u << 1},
    {"dragOutside", 1u << 2},
    {"dragEnter", 1u << 3},
    {"dragExit", 1u << 4},
    {"touchUpInside", 1u << 5},
    {"touchUpOutside", 1u << 6},
    {"touchCancel", 1u << 7},
    {"valueChanged", 1u << 8},
}};

// A view into the document's own storage, valid as long as the document lives. The value must be a
// string; callers check that first, or pass a member name, which is one by definition.
std::string_view text(const Json& value) {
    return std::string_view(value.GetString(), value.GetStringLength());
}

// Appends little-endian fields.
class Bytes {
public:
    void u8(std::uint8_t value) { _data.push_back(value); }
    void u16(std::uint16_t value) {
        u8(static_cast<std::uint8_t>(value & 0xFF));
        u8(static_cast<std::uint8_t>(value >> 8));
    }
    void u32(std::uint32_t value) {
        // Lowest byte first: 0x01020304 is written as 04 03 02 01.
        for (int shift = 0; shift < 32; shift += 8) {
            u8(static_cast<std::uint8_t>((value >> shift) & 0xFF));
        }
    }
    void i32(std::int32_t value) { u32(static_cast<std::uint32_t>(value)); }
    void f32(float value) {
        std::uint32_t bits = 0;
        // Copies the bit pattern of the float, not its rounded value: 1.0f becomes 0x3F800000.
        std::memcpy(&bits, &value, sizeof bits);
        u32(bits);
    }
    void raw(std::string_view bytes) { _data.insert(_data.end(), bytes.begin(), bytes.end()); }
    void append(const Bytes& other) {
        _data.insert(_data.end(), other._data.begin(), other._data.end());
    }
    // Gives mutable access so that run() can move the finished buffer out instead of copying it.
    std::vector<std::uint8_t>& data() { return _data; }

private:
    std::vector<std::uint8_t> _data;
};

// Compiles one document. The string table, the bound members and the node count build up during
// the walk and are not reset, so each document needs a new Compiler. The error list belongs to the
// caller and must outlive this object.
class Compiler {
public:
    Compiler(const std::string& sourceName, std::vector<std::string>& errors)
        : _source(sourceName), _errors(errors) {
        // Reserves index 0 before any other string is added, so the zeros written for an absent or
        // rejected string still point at an existing entry.
        _strings.emplace_back();
        _stringIndex.emplace("", 0);
    }

    // Fills out and returns true only if this run added no error; otherwise out is left as it was.
    // Call markErrors() first when the error list may already hold messages.
    bool run(const Json& document, std::vector<std::uint8_t>& out) {
        if (!document.IsObject()) {
            error("", "the document must be an object with a \"root\" node");
            return false;
        }
        // Unknown keys are reported without stopping, so mistakes inside "root" show up in the
        // same run.
        for (auto member = document.MemberBegin(); member != document.MemberEnd(); ++member) {
            if (text(member->name) != "root") {
                error("/" + std::string(text(member->name)), "unknown key (only \"root\")");
            }
        }
        const auto root = document.FindMember("root");
        if (root == document.MemberEnd()) {
            error("", "missing \"root\"");
            return false;
        }
        // The body goes to a buffer of its own because the string table, which precedes it in the
        // file, is complete only after the whole tree has been visited.
        Bytes body;
        node(root->value, "/root", 1, body);
        // After an error the body may hold placeholders or stop in the middle of a node, so it
        // must not reach the file.
        if (_errors.size() > _errorsBefore) {
            return false;
        }
        Bytes file;
        for (std::uint8_t byte : fmt::kMagic) {
            file.u8(byte);
        }
        file.u16(fmt::kVersion);
        file.u16(0);
        file.u32(static_cast<std::uint32_t>(_strings.size()));
        // Entries are written in index order, each with its byte length in front. The body refers
        // to them by position, so the order must not change.
        for (const std::string& entry : _strings) {
            file.u32(static_cast<std::uint32_t>(entry.size()));
            file.raw(entry);
        }
        file.append(body);
        // Checked on the complete file, as the limit covers the header and the string table as
        // well as the nodes.
        if (file.data().size() > fmt::kMaxFileSize) {
            error("", "the compiled layout is larger than the reader accepts");
            return false;
        }
        out = std::move(file.data());
        return true;
    }

    // Remembers how many messages the list holds, so errors from documents compiled earlier do not
    // make this one fail.
    void markErrors() { _errorsBefore = _errors.size(); }

private:
    // Messages read "source: path: text". The path names the place in the JSON, such as
    // /root/children/0/properties/position/value; an empty path is shown as "/".
    void error(const std::string& path, const std::string& message) {
        _errors.push_back(_source + ": " + (path.empty() ? "/" : path) + ": " + message);
    }

    // Returns the table index of a string and adds it on first use, so equal strings share one
    // entry. If the words "a", "b" and "a" come first, they get 1, 2 and 1. Too long a string, or
    // one too many, reports an error and yields 0.
    std::uint32_t string(std::string_view value, const std::string& path) {
        if (value.size() > fmt::kMaxStringLength) {
            error(path, "string longer than " + std::to_string(fmt::kMaxStringLength) + " bytes");
            return 0;
        }
        const std::string key(value);
        const auto found = _stringIndex.find(key);
        if (found != _stringIndex.end()) {
            return found->second;
        }
        // Checked after the lookup, so a full table still serves strings it already holds. The
        // reserved entry counts towards the limit.
        if (_strings.size() >= fmt::kMaxStrings) {
            error(path, "more than " + std::to_string(fmt::kMaxStrings) + " different strings");
            return 0;
        }
        const auto index = static_cast<std::uint32_t>(_strings.size());
        // The list and the map must grow together: the index handed out is the position in the
        // list.
        _strings.push_back(key);
        _stringIndex.emplace(key, index);
        return index;
    }

    // Checks that `object` has only the keys in `allowed`.
    void onlyKeys(const Json& object, std::initializer_list<std::string_view> allowed,
                  const std::string& path) {
        std::set<std::string_view> seen;
        for (auto member = object.MemberBegin(); member != object.MemberEnd(); ++member) {
            const std::string_view key = text(member->name);
            // Duplicates need their own check because a lookup by name would find just the first
            // of them and silently ignore the rest.
            if (!seen.insert(key).second) {
                error(path + "/" + std::string(key), "duplicate key");
            }
            bool known = false;
            for (std::string_view name : allowed) {
                known = known || name == key;
            }
            if (!known) {
                error(path + "/" + std::string(key), "unknown key");
            }
        }
    }

    // Checks that no key of `object` appears twice (RapidJSON keeps both).
    void noDuplicates(const Json& object, const std::string& path) {
        std::set<std::string_view> seen;
        for (auto member = object.MemberBegin(); member != object.MemberEnd(); ++member) {
            if (!seen.insert(text(member->name)).second) {
                error(path + "/" + std::string(text(member->name)), "duplicate key");
            }
        }
    }

    // Returns null for an absent key. A key that is present with a JSON null gives a pointer to
    // that null, which the type checks of the callers then reject.
    const Json* field(const Json& object, const char* key) {
        const auto found = object.FindMember(key);
        return found == object.MemberEnd() ? nullptr : &found->value;
    }

    // Accepts a null pointer and reports it like a wrong type, so callers can pass the result of
    // field() directly.
    bool nonEmptyString(const Json* value, const std::string& path) {
        if (value == nullptr || !value->IsString() || value->GetStringLength() == 0) {
            error(path, "expected a non-empty string");
            return false;
        }
        return true;
    }

    bool number(const Json& value, const std::string& path, float& out) {
        // The range check comes before the cast, since a double beyond FLT_MAX has no defined
        // conversion to float: 1e39 is an error here. On failure out keeps its old value.
        if (!value.IsNumber() || !std::isfinite(value.GetDouble()) ||
            std::fabs(value.GetDouble()) > FLT_MAX) {
            error(path, "expected a number");
            return false;
        }
        out = static_cast<float>(value.GetDouble());
        return true;
    }

    // An array of exactly `count` numbers.
    bool numbers(const Json* value, std::size_t count, const std::string& path, float* out) {
        if (value == nullptr || !value->IsArray() || value->Size() != count) {
            error(path, "expected an array of " + std::to_string(count) + " numbers");
            return false;
        }
        for (rapidjson::SizeType i = 0; i < count; ++i) {
            if (!number((*value)[i], path + "/" + std::to_string(i), out[i])) {
                return false;
            }
        }
        return true;
    }

    bool byteValue(const Json& value, const std::string& path, std::uint8_t& out) {
        // IsInt() looks at how the number was written, so 255 passes while 255.0, which is parsed
        // as a double, is rejected.
        if (!value.IsInt() || value.GetInt() < 0 || value.GetInt() > 255) {
            error(path, "expected an integer from 0 to 255");
            return false;
        }
        out = static_cast<std::uint8_t>(value.GetInt());
        return true;
    }

    // "owner" (the default) or "root".
    fmt::Target target(const Json* value, const std::string& path) {
        // An absent target means the owner. After an error the owner is returned too, as a
        // placeholder.
        if (value == nullptr) {
            return fmt::Target::OWNER;
        }
        if (value->IsString() && text(*value) == "owner") {
            return fmt::Target::OWNER;
        }
        if (value->IsString() && text(*value) == "root") {
            return fmt::Target::ROOT;
        }
        error(path, "expected \"owner\" or \"root\"");
        return fmt::Target::OWNER;
    }

    // Writes one node and, through recursion, all below it: class, custom class, member, then the
    // properties, the custom properties and the children, each group behind a 16-bit count. This
    // order is the file format. The early returns leave a partial node, which is harmless because
    // each of them has reported an error and run() then drops the body.
    void node(const Json& value, const std::string& path, int depth, Bytes& out) {
        // Bounds the recursion, so deep nesting in the input cannot exhaust the stack. The root
        // has depth 1.
        if (depth > fmt::kMaxDepth) {
            error(path, "nodes nested deeper than " + std::to_string(fmt::kMaxDepth));
            return;
        }
        // Counts over the whole tree, not per parent.
        if (++_nodeCount > fmt::kMaxNodes) {
            error(path, "more than " + std::to_string(fmt::kMaxNodes) + " nodes");
            return;
        }
        if (!value.IsObject()) {
            error(path, "a node must be an object");
            return;
        }
        onlyKeys(value,
                 {"class", "customClass", "member", "properties", "customProperties", "children"},
                 path);

        // "Node" stays in place when the node names just a custom class.
        std::string_view className = "Node";
        std::string_view customClass;
        const Json* custom = field(value, "customClass");
        // The custom class is read before the class, because whether an unfamiliar class name is
        // allowed depends on it.
        if (custom != nullptr && nonEmptyString(custom, path + "/customClass")) {
            customClass = text(*custom);
        }
        const Json* klass = field(value, "class");
        if (klass != nullptr) {
            if (nonEmptyString(klass, path + "/class")) {
                className = text(*klass);
                bool builtIn = false;
                for (std::string_view name : kBuiltInClasses) {
                    builtIn = builtIn || name == className;
                }
                // A class outside the built-in list passes if a custom class comes with it; both
                // names are then written as given.
                if (!builtIn && customClass.empty()) {
                    error(path + "/class", "unknown class \"" + std::string(className) +
                                               "\" (a class of the game needs \"customClass\")");
                }
            }
        } else if (customClass.empty()) {
            error(path, "missing \"class\"");
        }
        out.u32(string(className, path + "/class"));
        out.u32(string(customClass, path + "/customClass"));
        member(field(value, "member"), path + "/member", out);

        const Json* properties = field(value, "properties");
        if (properties != nullptr && !properties->IsObject()) {
            error(path + "/properties", "expected an object of properties");
            // After a wrong type the group is treated as absent, so a count of 0 is written and
            // the rest of the node is still checked.
            properties = nullptr;
        }
        out.u16(count(properties, path + "/properties"));
        if (properties != nullptr) {
            // Property names are free, so there is no list of allowed keys to test here, just
            // repetition.
            noDuplicates(*properties, path + "/properties");
            for (auto entry = properties->MemberBegin(); entry != properties->MemberEnd();
                 ++entry) {
                property(entry->name, entry->value,
                         path + "/properties/" + std::string(text(entry->name)), out);
            }
        }

        const Json* customProperties = field(value, "customProperties");
        if (customProperties != nullptr && !customProperties->IsObject()) {
            error(path + "/customProperties", "expected an object of custom properties");
            customProperties = nullptr;
        }
        out.u16(count(customProperties, path + "/customProperties"));
        if (customProperties != nullptr) {
            noDuplicates(*customProperties, path + "/customProperties");
            for (auto entry = customProperties->MemberBegin();
                 entry != customProperties->MemberEnd(); ++entry) {
                customProperty(entry->name, entry->value,
                               path + "/customProperties/" + std::string(text(entry->name)), out);
            }
        }

        const Json* children = field(value, "children");
        if (children != nullptr && !children->IsArray()) {
            error(path + "/children", "expected an array of nodes");
            children = nullptr;
        }
        if (children == nullptr) {
            out.u16(0);
            return;
        }
        // The number of children is stored in 16 bits, so a larger one would wrap: 65536 would be
        // written as 0.
        if (children->Size() > 0xFFFF) {
            error(path + "/children", "more than 65535 children");
            return;
        }
        out.u16(static_cast<std::uint16_t>(children->Size()));
        for (rapidjson::SizeType i = 0; i < children->Size(); ++i) {
            node((*children)[i], path + "/children/" + std::to_string(i), depth + 1, out);
        }
    }

    // The number of entries for the 16-bit field in front of a group; an absent group counts as 0.
    // The caller then writes one entry per member, so the two agree.
    std::uint16_t count(const Json* object, const std::string& path) {
        if (object == nullptr) {
            return 0;
        }
        if (object->MemberCount() > 0xFFFF) {
            error(path, "more than 65535 entries");
            return 0;
        }
        return static_cast<std::uint16_t>(object->MemberCount());
    }

    // Writes the name and target of a binding. The JSON is either a plain name, bound to the
    // owner, or an object with "name" and "target". Without a binding it writes index 0 and the
    // target NONE.
    void member(const Json* value, const std::string& path, Bytes& out) {
        if (value == nullptr) {
            out.u32(0);
            out.u8(static_cast<std::uint8_t>(fmt::Target::NONE));
            return;
        }
        std::string_view name;
        fmt::Target memberTarget = fmt::Target::OWNER;
        if (value->IsObject()) {
            onlyKeys(*value, {"name", "target"}, path);
            const Json* nameValue = field(*value, "name");
            if (nonEmptyString(nameValue, path + "/name")) {
                name = text(*nameValue);
            }
            memberTarget = target(field(*value, "target"), path + "/target");
        } else if (nonEmptyString(value, path)) {
            name = text(*value);
        }
        // A name may be bound once per target in the whole document: "title" on the owner and
        // "title" on the root can coexist, but a second "title" on the owner is an error. An empty
        // name has already been reported.
        if (!name.empty() &&
            !_members.emplace(static_cast<int>(memberTarget), std::string(name)).second) {
            error(path, "member \"" + std::string(name) + "\" is bound twice");
        }
        out.u32(string(name, path));
        out.u8(static_cast<std::uint8_t>(name.empty() ? fmt::Target::NONE : memberTarget));
    }

    // Writes the name, the type byte and then the fields of that type. No length is stored, so a
    // reader has to know the size from the type, and the fields and their order in each case are
    // part of the format.
    void property(const Json& nameValue, const Json& value, const std::string& path, Bytes& out) {
        out.u32(string(text(nameValue), path));
        if (nameValue.GetStringLength() == 0) {
            error(path, "a property needs a name");
        }
        if (!value.IsObject()) {
            error(path, "a property must be an object with a \"type\"");
            out.u8(0);
            return;
        }
        const Json* typeValue = field(value, "type");
        if (typeValue == nullptr || !typeValue->IsString()) {
            error(path + "/type", "missing property type");
            out.u8(0);
            return;
        }
        const std::string_view typeName = text(*typeValue);
        const PropertyType* type = nullptr;
        // The loop binds by reference, so type points into the table itself and stays valid after
        // the loop.
        for (const auto& [name, known] : kPropertyTypes) {
            if (name == typeName) {
                type = &known;
            }
        }
        if (type == nullptr) {
            error(path + "/type", "unknown property type \"" + std::string(typeName) + "\"");
            out.u8(0);
            return;
        }
        out.u8(static_cast<std::uint8_t>(*type));
        const Json* v = field(value, "value");
        const std::string valuePath = path + "/value";
        // Zeros stand in when numbers() or number() fails. Their results can be ignored below
        // because the error is already on the list.
        float n[4] = {0.0f, 0.0f, 0.0f, 0.0f};
        switch (*type) {
            case PropertyType::POSITION: {
                onlyKeys(value, {"type", "value", "unit", "corner"}, path);
                // The corner and the unit are written before the coordinates, whatever the order
                // of the keys in the JSON.
                out.u8(positionCorner(field(value, "corner"), path + "/corner"));
                out.u8(unit(field(value, "unit"), {"points", "percent"}, path + "/unit"));
                numbers(v, 2, valuePath, n);
                out.f32(n[0]);
                out.f32(n[1]);
                break;
            }
            case PropertyType::SIZE:
                onlyKeys(value, {"type", "value", "unit"}, path);
                // Sizes know one more unit than positions, "inset", stored as 2.
                out.u8(unit(field(value, "unit"), {"points", "percent", "inset"}, path + "/unit"));
                numbers(v, 2, valuePath, n);
                out.f32(n[0]);
                out.f32(n[1]);
                break;
            case PropertyType::POINT:
                onlyKeys(value, {"type", "value"}, path);
                numbers(v, 2, valuePath, n);
                out.f32(n[0]);
                out.f32(n[1]);
                break;
            case PropertyType::SCALE:
                onlyKeys(value, {"type", "value"}, path);
                // A single number scales both axes: 1.5 is written as 1.5 and 1.5. Anything else
                // has to be an array of two.
                if (v != nullptr && v->IsNumber()) {
                    number(*v, valuePath, n[0]);
                    n[1] = n[0];
                } else {
                    numbers(v, 2, valuePath, n);
                }
                out.f32(n[0]);
                out.f32(n[1]);
                break;
            case PropertyType::FLOAT:
                onlyKeys(value, {"type", "value"}, path);
                if (v == nullptr) {
                    error(valuePath, "expected a number");
                } else {
                    number(*v, valuePath, n[0]);
                }
                out.f32(n[0]);
                break;
            case PropertyType::INTEGER:
                onlyKeys(value, {"type", "value"}, path);
                if (v == nullptr || !v->IsInt()) {
                    error(valuePath, "expected a 32-bit integer");
                    out.i32(0);
                } else {
                    out.i32(v->GetInt());
                }
                break;
            case PropertyType::BOOL:
                onlyKeys(value, {"type", "value"}, path);
                if (v == nullptr || !v->IsBool()) {
                    error(valuePath, "expected true or false");
                    out.u8(0);
                } else {
                    out.u8(v->GetBool() ? 1 : 0);
                }
                break;
            case PropertyType::BYTE: {
                onlyKeys(value, {"type", "value"}, path);
                std::uint8_t byte = 0;
                if (v == nullptr) {
                    error(valuePath, "expected an integer from 0 to 255");
                } else {
                    byteValue(*v, valuePath, byte);
                }
                out.u8(byte);
                break;
            }
            case PropertyType::COLOR3:
            case PropertyType::COLOR4: {
                onlyKeys(value, {"type", "value"}, path);
                // The two colours differ just in their channel count: three bytes or four, without
                // padding.
                const rapidjson::SizeType channels = *type == PropertyType::COLOR3 ? 3 : 4;
                std::uint8_t rgba[4] = {0, 0, 0, 0};
                if (v == nullptr || !v->IsArray() || v->Size() != channels) {
                    error(valuePath, "expected an array of " + std::to_string(channels) +
                                         " integers from 0 to 255");
                } else {
                    for (rapidjson::SizeType i = 0; i < channels; ++i) {
                        byteValue((*v)[i], valuePath + "/" + std::to_string(i), rgba[i]);
                    }
                }
                for (rapidjson::SizeType i = 0; i < channels; ++i) {
                    out.u8(rgba[i]);
                }
                break;
            }
            case PropertyType::STRING:
                onlyKeys(value, {"type", "value"}, path);
                if (v == nullptr || !v->IsString()) {
                    error(valuePath, "expected a string");
                    out.u32(0);
                } else {
                    out.u32(string(text(*v), valuePath));
                }
                break;
            case PropertyType::SPRITE_FRAME: {
                onlyKeys(value, {"type", "sheet", "frame", "file"}, path);
                const Json* sheet = field(value, "sheet");
                const Json* frame = field(value, "frame");
                const Json* file = field(value, "file");
                // A frame comes either from a sheet or from a file of its own. The file form
                // writes index 0 in the place of the sheet, which tells the two apart; mixing
                // them, or giving half a pair, is an error.
                if (file != nullptr && sheet == nullptr && frame == nullptr) {
                    out.u32(0);
                    out.u32(nonEmptyString(file, path + "/file") ? string(text(*file), path) : 0);
                } else if (file == nullptr && sheet != nullptr && frame != nullptr) {
                    // The single & evaluates both sides, so a bad sheet and a bad frame are
                    // reported together; && would hide the second.
                    const bool good = nonEmptyString(sheet, path + "/sheet") &
                                      nonEmptyString(frame, path + "/frame");
                    out.u32(good ? string(text(*sheet), path + "/sheet") : 0);
                    out.u32(good ? string(text(*frame), path + "/frame") : 0);
                } else {
                    error(path, "a sprite frame needs \"sheet\" and \"frame\", or \"file\"");
                    out.u32(0);
                    out.u32(0);
                }
                break;
            }
            case PropertyType::RECT:
                onlyKeys(value, {"type", "value"}, path);
                numbers(v, 4, valuePath, n);
                for (float number : n) {
                    out.f32(number);
                }
                break;
            case PropertyType::MENU_SELECTOR:
            case PropertyType::CONTROL_SELECTOR: {
                // Both selectors write a target and a name; the control selector adds its event
                // mask at the end and alone accepts the key "events".
                const bool control = *type == PropertyType::CONTROL_SELECTOR;
                if (control) {
                    onlyKeys(value, {"type", "selector", "target", "events"}, path);
                } else {
                    onlyKeys(value, {"type", "selector", "target"}, path);
                }
                out.u8(static_cast<std::uint8_t>(target(field(value, "target"), path + "/target")));
                const Json* selector = field(value, "selector");
                out.u32(nonEmptyString(selector, path + "/selector")
                            ? string(text(*selector), path + "/selector")
                            : 0);
                if (control) {
                    out.u32(events(field(value, "events"), path + "/events"));
                }
                break;
            }
        }
    }

    // The position in this list is the stored byte, so "topRight" gives 2 and an absent corner 0,
    // the bottom left. Reordering the names would change the meaning of existing files.
    std::uint8_t positionCorner(const Json* value, const std::string& path) {
        static constexpr std::array<std::string_view, 4> kCorners = {"bottomLeft", "topLeft",
                                                                     "topRight", "bottomRight"};
        if (value == nullptr) {
            return 0;
        }
        for (std::size_t i = 0; i < kCorners.size(); ++i) {
            if (value->IsString() && text(*value) == kCorners[i]) {
                return static_cast<std::uint8_t>(i);
            }
        }
        error(path, "expected \"bottomLeft\", \"topLeft\", \"topRight\" or \"bottomRight\"");
        return 0;
    }

    // Returns the position of the name in the caller's list, or 0, the first name, when it is
    // absent. With points, percent and inset, "percent" gives 1. Append new units at the end to
    // keep the stored numbers stable.
    std::uint8_t unit(const Json* value, std::initializer_list<std::string_view> names,
                      const std::string& path) {
        if (value == nullptr) {
            return 0;
        }
        std::uint8_t index = 0;
        std::string expected;
        for (std::string_view name : names) {
            if (value->IsString() && text(*value) == name) {
                return index;
            }
            // Collects the names passed so far for the message; by the time the loop ends without
            // a match, it holds them all.
            expected += (index == 0 ? "\"" : ", \"") + std::string(name) + "\"";
            ++index;
        }
        error(path, "expected one of " + expected);
        return 0;
    }

    // Combines the named events into one mask: "touchDown" and "touchUpInside" give 1 + 32 = 33.
    // Naming an event twice changes nothing. Absent events mean touchUpInside, whereas an empty
    // array is an error.
    std::uint32_t events(const Json* value, const std::string& path) {
        if (value == nullptr) {
            return 1u << 5;  // touchUpInside
        }
        if (!value->IsArray() || value->Size() == 0) {
            error(path, "expected a non-empty array of event names");
            return 1u << 5;
        }
        std::uint32_t mask = 0;
        for (rapidjson::SizeType i = 0; i < value->Size(); ++i) {
            const Json& entry = (*value)[i];
            bool known = false;
            for (const auto& [name, bit] : kControlEvents) {
                if (entry.IsString() && text(entry) == name) {
                    mask |= bit;
                    known = true;
                }
            }
            if (!known) {
                error(path + "/" + std::to_string(i), "unknown control event");
            }
        }
        // The mask is 0 here just when no entry was known, and each of those has been reported.
        return mask == 0 ? 1u << 5 : mask;
    }

    // Writes the name, a type byte and the value. The JSON may be a bare value, whose type is
    // inferred, or an object that states the type. Four types exist here, unlike the longer list
    // for ordinary properties.
    void customProperty(const Json& nameValue, const Json& value, const std::string& path,
                        Bytes& out) {
        out.u32(string(text(nameValue), path));
        if (nameValue.GetStringLength() == 0) {
            error(path, "a custom property needs a name");
        }
        // v and valuePath describe where the value really is: the entry itself in the short form,
        // its "value" member in the long one. The code after the inference works on these and need
        // not tell the forms apart.
        const Json* v = &value;
        std::string_view typeName;
        std::string valuePath = path;
        if (value.IsObject()) {
            onlyKeys(value, {"type", "value"}, path);
            const Json* typeValue = field(value, "type");
            v = field(value, "value");
            valuePath = path + "/value";
            if (typeValue == nullptr || !typeValue->IsString()) {
                error(path + "/type", "missing custom property type");
                out.u8(static_cast<std::uint8_t>(PropertyType::INTEGER));
                out.i32(0);
                return;
            }
            typeName = text(*typeValue);
            if (v == nullptr) {
                error(valuePath, "missing value");
                out.u8(static_cast<std::uint8_t>(PropertyType::INTEGER));
                out.i32(0);
                return;
            }
        } else if (value.IsBool()) {
            typeName = "bool";
        } else if (value.IsInt()) {
            typeName = "integer";
        } else if (value.IsNumber()) {
            typeName = "float";
        } else if (value.IsString()) {
            typeName = "string";
        } else {
            error(path, "expected a boolean, a number, a string or {\"type\", \"value\"}");
            out.u8(static_cast<std::uint8_t>(PropertyType::INTEGER));
            out.i32(0);
            return;
        }
        if (typeName == "integer") {
            out.u8(static_cast<std::uint8_t>(PropertyType::INTEGER));
            if (!v->IsInt()) {
                error(valuePath, "expected a 32-bit integer");
            }
            out.i32(v->IsInt() ? v->GetInt() : 0);
        } else if (typeName == "float") {
            out.u8(static_cast<std::uint8_t>(PropertyType::FLOAT));
            float number = 0.0f;
            // The local variable hides the method of the same name, hence this->.
            this->number(*v, valuePath, number);
            out.f32(number);
        } else if (typeName == "bool") {
            out.u8(static_cast<std::uint8_t>(PropertyType::BOOL));
            if (!v->IsBool()) {
                error(valuePath, "expected true or false");
            }
            out.u8(v->IsBool() && v->GetBool() ? 1 : 0);
        } else if (typeName == "string") {
            out.u8(static_cast<std::uint8_t>(PropertyType::STRING));
            if (!v->IsString()) {
                error(valuePath, "expected a string");
            }
            out.u32(v->IsString() ? string(text(*v), valuePath) : 0);
        } else {
            error(path + "/type", "unknown custom property type \"" + std::string(typeName) +
                                      "\" (integer, float, bool or string)");
            out.u8(static_cast<std::uint8_t>(PropertyType::INTEGER));
            out.i32(0);
        }
    }

    std::string _source;
    std::vector<std::string>& _errors;
    std::size_t _errorsBefore = 0;
    std::vector<std::string> _strings;
    std::unordered_map<std::string, std::uint32_t> _stringIndex;
    // Target and name of each binding seen so far; member() uses it to find repeats.
    std::set<std::pair<int, std::string>> _members;
    std::uint32_t _nodeCount = 0;
};

// Line and column (from 1) of a byte offset.
std::pair<std::size_t, std::size_t> lineAndColumn(std::string_view json, std::size_t offset) {
    std::size_t line = 1;
    std::size_t column = 1;
    for (std::size_t i = 0; i < offset && i < json.size(); ++i) {
        if (json[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return {line, column};
}

}  // namespace

bool compile(std::string_view json, const std::string& sourceName, std::vector<std::uint8_t>& out,
             std::vector<std::string>& errors) {
    // Cleared first, so a failed compilation leaves out empty. The error list is just appended to,
    // which lets a caller collect messages over several documents.
    out.clear();
    rapidjson::Document document;
    // The iterative parser keeps its state on the heap, so deeply nested input cannot overflow the
    // call stack before node() gets to apply its depth limit. The length is passed along, so the
    // text needs no terminating zero.
    document.Parse<rapidjson::kParseIterativeFlag>(json.data(), json.size());
    if (document.HasParseError()) {
        // A syntax error ends the work with one message, as there is no document to check. It
        // gives line and column, while the later checks give a path.
        const auto [line, column] = lineAndColumn(json, document.GetErrorOffset());
        errors.push_back(sourceName + ":" + std::to_string(line) + ":" + std::to_string(column) +
                         ": " + rapidjson::GetParseError_En(document.GetParseError()));
        return false;
    }
    Compiler compiler(sourceName, errors);
    // Must come before run(), which compares the list with the size remembered here.
    compiler.markErrors();
    return compiler.run(document, out);
}

}  // namespace layoutcompiler
