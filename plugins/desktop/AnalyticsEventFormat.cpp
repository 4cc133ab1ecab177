#include "plugins/desktop/AnalyticsEventFormat.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdint>
#include <cstdio>
#include <ctime>

namespace plugins {

namespace {

using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

void writeString(Writer& writer, std::string_view text) {
    const std::string valid = toValidUtf8(text);
    writer.String(valid.data(), static_cast<rapidjson::SizeType>(valid.size()));
}

// The length of the well-formed UTF-8 sequence at `at`, or 0 when none starts there.
std::size_t validSequenceLength(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 0;
    std::uint32_t codePoint = 0;
    if (lead < 0x80) {
        return 1;
    }
    if ((lead >> 5) == 0x6) {
        length = 2;
        codePoint = lead & 0x1F;
    } else if ((lead >> 4) == 0xE) {
        length = 3;
        codePoint = lead & 0x0F;
    } else if ((lead >> 3) == 0x1E) {
        length = 4;
        codePoint = lead & 0x07;
    } else {
        return 0;
    }
    if (at + length > text.size()) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0) != 0x80) {
            return 0;
        }
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    constexpr std::uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    if (codePoint < kSmallest[length] || surrogate || codePoint > 0x10FFFF) {
        return 0;
    }
    return length;
}

}  // namespace

std::string toValidUtf8(std::string_view text) {
    std::string valid;
    valid.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t length = validSequenceLength(text, at);
        if (length == 0) {
            valid += "\xEF\xBF\xBD";
            ++at;
        } else {
            valid.append(text, at, length);
            at += length;
        }
    }
    return valid;
}

std::string formatUtcTime(std::chrono::system_clock::time_point moment) {
    const auto milliseconds =
        std::chrono::duration_cast<std::chrono::milliseconds>(moment.time_since_epoch()).count();
    const std::time_t seconds = static_cast<std::time_t>(milliseconds / 1000);
    std::tm utc{};
    ::gmtime_r(&seconds, &utc);
    char text[96];
    std::snprintf(text, sizeof(text), "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec,
                  static_cast<int>(milliseconds % 1000));
    return text;
}

std::string formatEventLine(const AnalyticsEvent& event) {
    rapidjson::StringBuffer buffer;
    Writer writer(buffer);
    writer.StartObject();
    writer.Key("id");
    writeString(writer, event.id);
    writer.Key("time");
    writeString(writer, event.time);
    writer.Key("session");
    writeString(writer, event.session);
    writer.Key("tracking_id");
    writeString(writer, event.trackingId);
    writer.Key("name");
    writeString(writer, event.name);
    writer.Key("params");
    writer.StartObject();
    for (const auto& [key, value] : event.params) {
        writeString(writer, key);
        writeString(writer, value);
    }
    writer.EndObject();
    writer.EndObject();
    std::string line(buffer.GetString(), buffer.GetSize());
    line += '\n';
    return line;
}

std::optional<std::string> eventIdOfLine(std::string_view line) {
    rapidjson::Document document;
    document.Parse(line.data(), line.size());
    if (document.HasParseError() || !document.IsObject()) {
        return std::nullopt;
    }
    const auto id = document.FindMember("id");
    if (id == document.MemberEnd() || !id->value.IsString() || id->value.GetStringLength() == 0) {
        return std::nullopt;
    }
    return std::string(id->value.GetString(), id->value.GetStringLength());
}

}  // namespace plugins
