#include "framework/settings/OJson.h"

#include <cmath>
#include <cstdint>

#include <rapidjson/error/en.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "engine/base/Log.h"
#include "framework/settings/JsonValueBuilder.h"

namespace framework {

namespace {

// The integer formed by the low 32 bits of a 64-bit pattern.
int low32(std::uint64_t bits) {
    return static_cast<int>(static_cast<std::uint32_t>(bits & 0xFFFFFFFFu));
}

void writeNumber(double number, rapidjson::Value& out) {
    if (std::isfinite(number)) {
        out.SetDouble(number);
    } else {
        engine::log("OJson: %s can not be written to JSON, null written instead",
                    std::isnan(number) ? "NaN" : "an infinite number");
        out.SetNull();
    }
}

}  // namespace

engine::Value OJson::parseString(const std::string& text) {
    rapidjson::Reader reader;
    rapidjson::MemoryStream stream(text.data(), text.size());
    JsonValueBuilder builder;
    const rapidjson::ParseResult result =
        reader.Parse<JsonValueBuilder::kParseFlags>(stream, builder);
    if (result.IsError()) {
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
    writeValue(value, document, document.GetAllocator());
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    document.Accept(writer);
    return std::string(buffer.GetString(), buffer.GetSize());
}

void OJson::parseValue(const rapidjson::Value& node, engine::Value& out) {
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
        out = engine::Value(std::string(node.GetString(), node.GetStringLength()));
    } else if (node.IsObject()) {
        engine::ValueMap map;
        map.reserve(node.MemberCount());
        for (auto member = node.MemberBegin(); member != node.MemberEnd(); ++member) {
            // Members are not all strings only in a hand-built document; skip those.
            if (!member->name.IsString()) {
                continue;
            }
            engine::Value& slot =
                map[std::string(member->name.GetString(), member->name.GetStringLength())];
            parseValue(member->value, slot);
        }
        out = engine::Value(std::move(map));
    } else if (node.IsArray()) {
        engine::ValueVector vector;
        vector.reserve(node.Size());
        for (const rapidjson::Value& element : node.GetArray()) {
            vector.emplace_back();
            parseValue(element, vector.back());
        }
        out = engine::Value(std::move(vector));
    } else {
        out = engine::Value();
    }
}

void OJson::writeValue(const engine::Value& value, rapidjson::Value& out,
                       rapidjson::Document::AllocatorType& allocator) {
    switch (value.getType()) {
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
            out.SetString(text.data(), static_cast<rapidjson::SizeType>(text.size()), allocator);
            break;
        }
        case engine::Value::Type::VECTOR: {
            out.SetArray();
            const engine::ValueVector& vector = value.asValueVector();
            out.Reserve(static_cast<rapidjson::SizeType>(vector.size()), allocator);
            for (const engine::Value& element : vector) {
                rapidjson::Value node;
                writeValue(element, node, allocator);
                out.PushBack(node, allocator);
            }
            break;
        }
        case engine::Value::Type::MAP: {
            out.SetObject();
            for (const auto& [key, element] : value.asValueMap()) {
                rapidjson::Value name(key.data(), static_cast<rapidjson::SizeType>(key.size()),
                                      allocator);
                rapidjson::Value node;
                writeValue(element, node, allocator);
                out.AddMember(name, node, allocator);
            }
            break;
        }
        default:
            // none and the integer-key map.
            out.SetNull();
            break;
    }
}

}  // namespace framework
