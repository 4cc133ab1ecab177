#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "engine/plugin/PluginParameter.h"

namespace plugins {

// One analytics event as the desktop plugin keeps it.
struct AnalyticsEvent {
    std::string id;          ///< unique: the session id, "-" and the event's number in it
    std::string time;        ///< UTC, ISO-8601 with milliseconds ("2026-01-31T12:00:00.250Z")
    std::string session;     ///< the random id of the run that logged it
    std::string trackingId;  ///< the id the session was started with
    std::string name;
    engine::PluginStringMap params;
};

// The event as one line of compact JSON ending in "\n": {"id", "time", "session",
// "tracking_id", "name", "params": {...}} in that order. Every text is escaped as JSON needs
// (quotes, backslashes, line breaks and other control characters, zero bytes); bytes that are
// not valid UTF-8 become U+FFFD, so the line is always valid UTF-8 JSON.
std::string formatEventLine(const AnalyticsEvent& event);

// `moment` in UTC as ISO-8601 with milliseconds and a "Z".
std::string formatUtcTime(std::chrono::system_clock::time_point moment);

// `text` with every byte that does not start or continue a well-formed UTF-8 sequence (stray
// continuation bytes, overlong forms, surrogates, values past U+10FFFF, cut sequences)
// replaced by U+FFFD.
std::string toValidUtf8(std::string_view text);

// The id of a stored event line (without its "\n"): the string "id" of a line that is one
// whole JSON object; nothing for any other line (a line torn by a kill mid-write).
std::optional<std::string> eventIdOfLine(std::string_view line);

}  // namespace plugins
