/*
 * Converts between JSON text and the engine's variant values, by a different route in each
 * direction. Reading text streams the parser's events straight into a builder, with no RapidJSON
 * document in between, while writing first builds a document and then serialises it. The
 * node-level conversions are recursive helpers that pass a depth down and a success flag up. Their
 * public wrappers start them at depth 0 and do the logging, so one call logs the nesting limit
 * once, however many containers lie past it.
 */
#include "framework/settings/OJson.h"

#include <cmath>
#include <cstdint>

#include <rapidjson/error/en.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "engine/base/Log.h"
#include "engine/files/PropertyListReader.h"
#include "framework/settings/JsonValueBuilder.h"

namespace framework {

static_assert(OJson::kMaxDepth == engine::PropertyListReader::kMaxDepth,
              "JSON and property lists share one nesting limit");

namespace {

// The integer formed by the low 32 bits of a 64-bit pattern.
int low32(std::uint64_t bits) {
    // Keeps the bit pattern, not the magnitude: 3000000000 becomes -1294967296, and 4294967296
    // becomes 0.
    return static_cast<int>(static_cast<std::uint32_t>(bits & 0xFFFFFFFFu));
}

// RapidJSON's writer, with its default flags, stops at a NaN or an infinity, which would cut the
// whole text short. Replacing such a number here costs only that one value.
void writeNumber(double number, rapidjson::Value& out) {
    if (std::isfinite(number)) {
        out.SetDouble(number);
    } else {
        engine::log("OJson: %s can not be written to JSON, null written instead",
                    std::isnan(number) ? "NaN" : "an infinite number");
        out.SetNull();
    }
}

// The conversion behind OJson::parseValue; `depth` counts the containers around `node`.
bool parseNode(const rapidjson::Value& node, engine::Value& out, int depth) {
    // The order of the number tests matters: IsNumber also holds for integers, so it has to come
    // after the integer kinds, or they would all turn into doubles. Each branch assigns `out`, so
    // whatever it held before is gone.
    if (node.IsNull()) {
        out = engine::Value();
    } else if (node.IsBool()) {
        out = engine::Value(node.GetBool());
    } else if (node.IsInt()) {
        out = engine::Value(node.GetInt());
    } else if (node.IsUint()) {
        out = engine::Value(low32(node.GetUint()));
    } else if (node.IsInt64()) {
        out = engine::Value(low32(static_cast<std::uint64_t>(node.GetInt64())));
    } else if (node.IsUint64()) {
        out = engine::Value(low32(node.GetUint64()));
    } else if (node.IsNumber()) {
        out = engine::Value(node.GetDouble());
    } else if (node.IsString()) {
        // Built with the explicit length, so a zero character inside the string does not cut it
        // short.
        out = engine::Value(std::string(node.GetString(), node.GetStringLength()));
    } else if ((node.IsObject() || node.IsArray()) && depth >= OJson::kMaxDepth) {
        // The root has depth 0, so containers at depths 0 to kMaxDepth - 1 are converted and one
        // that already has kMaxDepth around it is dropped. Scalars at that depth still convert,
        // because their branches come first.
        out = engine::Value();
        return false;
    } else if (node.IsObject()) {
        bool whole = true;
        engine::ValueMap map;
        map.reserve(node.MemberCount());
        for (auto member = node.MemberBegin(); member != node.MemberEnd(); ++member) {
            // Members are not all strings only in a hand-built document; skip those.
            if (!member->name.IsString()) {
                continue;
            }
            // A repeated name finds the same slot again and overwrites it, which is how the last
            // value wins. The reference stays valid during the recursion, since that fills the
            // slot and does not touch this map.
            engine::Value& slot =
                map[std::string(member->name.GetString(), member->name.GetStringLength())];
            // The call stands to the left of && so that it runs even after an earlier member
            // failed; the other way round, later members would stay none.
            whole = parseNode(member->value, slot, depth + 1) && whole;
        }
        out = engine::Value(std::move(map));
        return whole;
    } else if (node.IsArray()) {
        bool whole = true;
        engine::ValueVector vector;
        vector.reserve(node.Size());
        for (const rapidjson::Value& element : node.GetArray()) {
            // The element is added as none first and then filled in place.
            vector.emplace_back();
            whole = parseNode(element, vector.back(), depth + 1) && whole;
        }
        out = engine::Value(std::move(vector));
        return whole;
    } else {
        out = engine::Value();
    }
    return true;
}

// The conversion behind OJson::writeValue; `depth` counts the containers around `value`.
bool writeNode(const engine::Value& value, rapidjson::Value& out,
               rapidjson::Document::AllocatorType& allocator, int depth) {
    const engine::Value::Type type = value.getType();
    if ((type == engine::Value::Type::VECTOR || type == engine::Value::Type::MAP) &&
        depth >= OJson::kMaxDepth) {
        // Only this container is lost: the caller still adds the null to its parent and goes on
        // with the siblings, while the false result travels up to the root.
        out.SetNull();
        return false;
    }
    bool whole = true;
    switch (type) {
        case engine::Value::Type::BYTE:
            out.SetUint(value.asByte());
            break;
        case engine::Value::Type::INTEGER:
            out.SetInt(value.asInt());
            break;
        case engine::Value::Type::FLOAT:
            writeNumber(static_cast<double>(value.asFloat()), out);
            break;
        case engine::Value::Type::DOUBLE:
            writeNumber(value.asDouble(), out);
            break;
        case engine::Value::Type::BOOLEAN:
            out.SetBool(value.asBool());
            break;
        case engine::Value::Type::STRING: {
            const std::string text = value.asString();
            // Passing the allocator makes RapidJSON copy the characters; without it the node would
            // point into `text`, which is gone after this case.
            out.SetString(text.data(), static_cast<rapidjson::SizeType>(text.size()), allocator);
            break;
        }
        case engine::Value::Type::VECTOR: {
            out.SetArray();
            const engine::ValueVector& vector = value.asValueVector();
            out.Reserve(static_cast<rapidjson::SizeType>(vector.size()), allocator);
            for (const engine::Value& element : vector) {
                rapidjson::Value node;
                // As in parseNode, the call comes first so that a failure does not skip the
                // remaining elements.
                whole = writeNode(element, node, allocator, depth + 1) && whole;
                // PushBack moves the node into the array and leaves `node` null, so a fresh one is
                // declared for each element.
                out.PushBack(node, allocator);
            }
            break;
        }
        case engine::Value::Type::MAP: {
            out.SetObject();
            for (const auto& [key, element] : value.asValueMap()) {
                // The name is copied through the allocator too, so the document does not depend on
                // the map staying alive.
                rapidjson::Value name(key.data(), static_cast<rapidjson::SizeType>(key.size()),
                                      allocator);
                rapidjson::Value node;
                whole = writeNode(element, node, allocator, depth + 1) && whole;
                out.AddMember(name, node, allocator);
            }
            break;
        }
        default:
            // none and the integer-key map.
            out.SetNull();
            break;
    }
    return whole;
}

}  // namespace

engine::Value OJson::parseString(const std::string& text) {
    rapidjson::Reader reader;
    // The stream is bounded by the size given, so the text needs no terminating zero.
    rapidjson::MemoryStream stream(text.data(), text.size());
    JsonValueBuilder builder;
    rapidjson::ParseResult result = reader.Parse<JsonValueBuilder::kParseFlags>(stream, builder);
    // The reader takes a zero byte for the end of the text; whatever follows one would be
    // ignored, so a text is only whole when the reader stopped at its very end.
    if (!result.IsError() && stream.Tell() != text.size()) {
        // For example, "[1]" followed by a zero byte and "2" is 5 bytes long; the reader stops at
        // offset 3 without an error, and the comparison turns that into one.
        result.Set(rapidjson::kParseErrorDocumentRootNotSingular, stream.Tell());
    }
    if (result.IsError()) {
        // When the builder refuses an event, RapidJSON itself reports only that parsing was
        // terminated, so the builder's own reason takes precedence.
        const std::string reason = !builder.getError().empty()
                                       ? builder.getError()
                                       : rapidjson::GetParseError_En(result.Code());
        engine::log("OJson: JSON parse error at offset %zu: %s", result.Offset(), reason.c_str());
        return engine::Value(0);
    }
    engine::Value& root = builder.getRoot();
    if (root.getType() != engine::Value::Type::MAP &&
        root.getType() != engine::Value::Type::VECTOR) {
        engine::log("OJson: the JSON document is neither an object nor an array");
        return engine::Value(1);
    }
    return std::move(root);
}

std::string OJson::writeToString(const engine::Value& value) {
    const engine::Value::Type type = value.getType();
    if (type != engine::Value::Type::VECTOR && type != engine::Value::Type::MAP) {
        return std::string();
    }
    rapidjson::Document document;
    // The document has been filled even on failure, with nulls past the limit, but that partial
    // result is discarded rather than returned as if it were complete. The nodes come from the
    // document's own allocator and so live as long as it does.
    if (!writeValue(value, document, document.GetAllocator())) {
        return std::string();
    }
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    // A vector holding 1 and NaN comes out as [1,null].
    document.Accept(writer);
    return std::string(buffer.GetString(), buffer.GetSize());
}

bool OJson::parseValue(const rapidjson::Value& node, engine::Value& out) {
    if (!parseNode(node, out, 0)) {
        engine::log("OJson: objects and arrays nested deeper than %d levels read as null",
                    kMaxDepth);
        return false;
    }
    return true;
}

bool OJson::writeValue(const engine::Value& value, rapidjson::Value& out,
                       rapidjson::Document::AllocatorType& allocator) {
    if (!writeNode(value, out, allocator, 0)) {
        engine::log("OJson: containers nested deeper than %d levels can not be written to JSON",
                    kMaxDepth);
        return false;
    }
    return true;
}

}  // namespace framework
