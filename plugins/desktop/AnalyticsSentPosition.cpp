#include "plugins/desktop/AnalyticsSentPosition.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/files/AtomicFileWriter.h"
#include "engine/files/UserDefault.h"

namespace plugins {

namespace {

// The unsigned integer member `name` of `document`; false when it is missing or of another kind.
bool readCount(const rapidjson::Document& document, const char* name, std::uint64_t& out) {
    const auto member = document.FindMember(name);
    if (member == document.MemberEnd() || !member->value.IsUint64()) {
        return false;
    }
    out = member->value.GetUint64();
    return true;
}

}  // namespace

AnalyticsSentPosition::Load AnalyticsSentPosition::load(AnalyticsSentState& state) const {
    std::error_code error;
    if (!std::filesystem::exists(_path, error)) {
        return Load::Missing;
    }
    std::ifstream in(_path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const std::string content = text.str();
    rapidjson::Document document;
    document.Parse(content.data(), content.size());
    AnalyticsSentState read;
    if (in && !document.HasParseError() && document.IsObject() &&
        readCount(document, "segment", read.position.segment) && read.position.segment > 0 &&
        readCount(document, "offset", read.position.offset) &&
        readCount(document, "unreported_dropped", read.unreportedDropped)) {
        state = read;
        return Load::Loaded;
    }
    const std::string aside = engine::unusedSiblingName(_path, ".corrupt-" + engine::utcStamp());
    if (!aside.empty() && std::rename(_path.c_str(), aside.c_str()) == 0) {
        engine::log("DesktopAnalyticsPlugin: %s cannot be read; moved aside to %s", _path.c_str(),
                    aside.c_str());
    } else {
        engine::log("DesktopAnalyticsPlugin: %s cannot be read and cannot be moved aside: %s",
                    _path.c_str(), std::strerror(errno));
    }
    return Load::Corrupt;
}

bool AnalyticsSentPosition::save(const AnalyticsSentState& state) const {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    writer.Key("segment");
    writer.Uint64(state.position.segment);
    writer.Key("offset");
    writer.Uint64(state.position.offset);
    writer.Key("unreported_dropped");
    writer.Uint64(state.unreportedDropped);
    writer.EndObject();
    if (!engine::AtomicFileWriter::write(buffer.GetString(), buffer.GetSize(), _path)) {
        engine::log("DesktopAnalyticsPlugin: cannot save the sent position to %s", _path.c_str());
        return false;
    }
    return true;
}

}  // namespace plugins
