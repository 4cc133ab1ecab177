/*
 * Keeps the best score and best time for each pair of candy set and field size, and stores them in
 * the settings as one JSON array. The single instance reads that text when first requested; values
 * it cannot read become empty or 0, and the original text is then copied aside. An update changes
 * or adds a row in memory and writes the whole table back.
 */
#include "content/TableOfRecords.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "content/CRBSettingsManager.h"
#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/files/UserDefault.h"

namespace crumbleton {

using engine::Value;

std::unique_ptr<TableOfRecords> TableOfRecords::s_instance;

TableOfRecords* TableOfRecords::getInstance() {
    if (!s_instance) {
        s_instance.reset(new TableOfRecords());
        s_instance->load();
    }
    return s_instance.get();
}

void TableOfRecords::destroyInstance() {
    s_instance.reset();
}

void TableOfRecords::load() {
    const std::string text =
        CRBSettingsManager::getInstance()->getString(kUserDefaultsRecordsKey, "");
    if (text.empty()) {
        return;
    }
    // Numbers arrive as their text, so that each is converted once, here, in its real range.
    rapidjson::Document document;
    document.Parse<rapidjson::kParseIterativeFlag | rapidjson::kParseNumbersAsStringsFlag>(
        text.data(), text.size());
    if (document.HasParseError() || !document.IsArray()) {
        keepUnreadableText(text, document.HasParseError()
                                     ? std::string("JSON error at offset ") +
                                           std::to_string(document.GetErrorOffset()) + ": " +
                                           rapidjson::GetParseError_En(document.GetParseError())
                                     : "not a JSON array");
        return;
    }
    // Holds the last fault found. The text is kept once, after the loop, however many records are
    // damaged, and the log names this one fault.
    std::string fault;
    for (const rapidjson::Value& element : document.GetArray()) {
        if (!element.IsObject()) {
            engine::log("TableOfRecords: skipping a stored record that is not a JSON object");
            fault = "a record that is not a JSON object";
            continue;
        }
        std::string rowFault;
        // A row with a fault is still added, with a substitute for what could not be read, so its
        // other values count.
        _rows.pushBack(rowFromJson(element, rowFault));
        if (!rowFault.empty()) {
            fault = rowFault;
        }
    }
    if (!fault.empty()) {
        keepUnreadableText(text, fault);
    }
}

// A member that is absent reads as empty text or 0 and is no fault; one that is present but
// unreadable sets `fault`, replacing an earlier one. Otherwise `fault` is left as it was.
TableOfRecordsRow* TableOfRecords::rowFromJson(const rapidjson::Value& object, std::string& fault) {
    auto member = [&object](const char* key) -> const rapidjson::Value* {
        const auto found = object.FindMember(key);
        return found != object.MemberEnd() ? &found->value : nullptr;
    };
    // With numbers read as text, every readable member is a JSON string here.
    auto text = [&](const char* key) -> std::string {
        const rapidjson::Value* value = member(key);
        if (value == nullptr) {
            return "";
        }
        if (!value->IsString()) {
            fault = std::string("a record whose \"") + key + "\" cannot be read";
            return "";
        }
        return std::string(value->GetString(), value->GetStringLength());
    };
    const std::string cellsSetId = text("cellsSetId");
    const std::string fieldSizeId = text("fieldSizeId");
    unsigned int scores = 0;
    if (const rapidjson::Value* value = member("scores"); value != nullptr) {
        bool exact = false;
        scores = value->IsString() ? saturatedScores(text("scores"), exact) : 0u;
        if (!exact) {
            fault = "a record whose \"scores\" is not a number from 0 to 4294967295";
        }
    }
    double time = 0.0;
    if (member("time") != nullptr) {
        const std::string timeText = text("time");
        const char* first = timeText.data();
        const char* last = first + timeText.size();
        // The conversion does not depend on the locale and stops at the first character it cannot
        // use, so comparing `end` with `last` refuses "12.5s". It accepts "inf", hence the finite
        // check.
        const auto [end, error] = std::from_chars(first, last, time);
        if (error != std::errc() || end != last || !std::isfinite(time) || time < 0.0) {
            fault = "a record whose \"time\" is not a time in seconds";
            // Needed because a partly read text such as "12.5s" has already put 12.5 into `time`.
            time = 0.0;
        }
    }
    return TableOfRecordsRow::create(cellsSetId, fieldSizeId, scores, time);
}

// Clamps to the range instead of failing; `exact` tells whether the text was a whole number within
// it. "1500" gives 1500 and "1e3" gives 1000, both exact; "12.5" gives 12, "-3" gives 0 and
// "5000000000" gives 4294967295, none of them exact.
unsigned int TableOfRecords::saturatedScores(const std::string& text, bool& exact) {
    constexpr auto kMost = std::numeric_limits<unsigned int>::max();
    exact = false;
    if (text.empty()) {
        return 0u;
    }
    const char* first = text.data();
    const char* last = first + text.size();
    const bool negative = text.front() == '-';
    if (text.find_first_of(".eE") == std::string::npos) {
        std::int64_t number = 0;
        const auto [end, error] = std::from_chars(first, last, number);
        if (end == last && error == std::errc()) {
            exact = number >= 0 && number <= static_cast<std::int64_t>(kMost);
            return number < 0 ? 0u : exact ? static_cast<unsigned int>(number) : kMost;
        }
        // On overflow from_chars still moves `end` past the digits, so this confirms that the
        // whole text is a number, only too large.
        if (end == last && error == std::errc::result_out_of_range) {
            return negative ? 0u : kMost;  // beyond 64 bits
        }
        return 0u;  // not a number
    }
    double number = 0.0;
    const auto [end, error] = std::from_chars(first, last, number);
    if (end != last || (error != std::errc() && error != std::errc::result_out_of_range) ||
        std::isnan(number)) {
        return 0u;
    }
    if (error == std::errc::result_out_of_range) {
        // Too large to hold, or so small that it is 0: the C conversion tells which.
        const double rounded = std::strtod(text.c_str(), nullptr);
        return negative || rounded < 1.0 ? 0u : kMost;
    }
    exact = number >= 0.0 && number <= static_cast<double>(kMost) && number == std::floor(number);
    // Both ends are cut off before the cast, because converting a double outside the range of
    // unsigned int is undefined.
    if (number <= 0.0) {
        return 0u;
    }
    return number >= static_cast<double>(kMost) ? kMost : static_cast<unsigned int>(number);
}

void TableOfRecords::keepUnreadableText(const std::string& text, const std::string& fault) {
    // The next update rewrites the stored text from the rows read: the text as it was is kept
    // first, so that nothing in it is lost.
    const std::string stamp = engine::utcStamp();
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string path = engine::unusedSiblingName(
        files->getWritablePath() + kUserDefaultsRecordsKey, ".unreadable-" + stamp + ".json");
    if (!path.empty() && files->writeStringToFile(text, path)) {
        engine::log(
            "TableOfRecords: the stored records hold %s; the text is kept in \"%s\" and the "
            "table holds what could be read",
            fault.c_str(), path.c_str());
        return;
    }
    // No file: keep it in the settings under a key of its own.
    CRBSettingsManager* settings = CRBSettingsManager::getInstance();
    // Uses the same stamp as the file name. The records' own key is not touched here, so its text
    // stays until the next save.
    const std::string key = std::string(kUserDefaultsRecordsKey) + ".unreadable-" + stamp;
    settings->setString(key, text);
    settings->save();
    engine::log(
        "TableOfRecords: the stored records hold %s; the text is kept in the setting \"%s\" "
        "and the table holds what could be read",
        fault.c_str(), key.c_str());
}

// Returns the first match as the table's own row, so changing it changes what the next save
// writes.
TableOfRecordsRow* TableOfRecords::getRecordRow(const std::string& cellsSetId,
                                                const std::string& fieldSizeId) const {
    for (TableOfRecordsRow* row : _rows) {
        if (row->getCellsSetId() == cellsSetId && row->getFieldSizeId() == fieldSizeId) {
            return row;
        }
    }
    return nullptr;
}

// Score and time are judged separately, so a row can join the best of two rounds: 500 points in 90
// s updated with 700 points in 120 s becomes 700 points and 90 s, and only kNewScoreRecord is
// returned. An equal result sets no flag.
int TableOfRecords::updateRecordRow(TableOfRecordsRow* row) {
    if (row == nullptr) {
        engine::log("TableOfRecords: no row to record");
        return 0;
    }
    int flags = 0;
    TableOfRecordsRow* existing = getRecordRow(row->getCellsSetId(), row->getFieldSizeId());
    if (existing != nullptr) {
        if (existing->getScores() < row->getScores()) {
            existing->setScores(row->getScores());
            flags |= kNewScoreRecord;
        }
        const double time = row->getTime();
        // A time of 0 stands for none recorded: it does not replace a stored time, and a stored 0
        // gives way to whatever other time comes.
        if (time != 0.0 && (existing->getTime() == 0.0 || existing->getTime() > time)) {
            existing->setTime(time);
            flags |= kNewTimeRecord;
        }
    } else {
        // The passed row itself is added, and both flags are set whatever its values, even for a
        // time of 0.
        _rows.pushBack(row);
        flags = kNewScoreRecord | kNewTimeRecord;
    }
    save();
    return flags;
}

void TableOfRecords::save() const {
    // Written member by member, so that a score is the unsigned integer it is.
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartArray();
    for (const TableOfRecordsRow* row : _rows) {
        const double time = row->getTime();
        writer.StartObject();
        writer.Key("cellsSetId");
        writer.String(row->getCellsSetId().data(),
                      static_cast<rapidjson::SizeType>(row->getCellsSetId().size()));
        writer.Key("fieldSizeId");
        writer.String(row->getFieldSizeId().data(),
                      static_cast<rapidjson::SizeType>(row->getFieldSizeId().size()));
        writer.Key("scores");
        writer.Uint(row->getScores());
        writer.Key("time");
        // The writer refuses infinity and NaN by default, which would leave the key without a
        // value and the JSON broken, so 0 is written instead.
        writer.Double(std::isfinite(time) ? time : 0.0);
        writer.EndObject();
    }
    writer.EndArray();
    CRBSettingsManager* settings = CRBSettingsManager::getInstance();
    settings->setString(kUserDefaultsRecordsKey, std::string(buffer.GetString(), buffer.GetSize()));
    settings->save();
}

}  // namespace crumbleton
