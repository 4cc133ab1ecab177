/*
 * Turns a printf-style mask and an index range into sound file names. Construction checks only the
 * shape of map entries, so an unusable set can exist, and findProblem is the gate that tells
 * whether it may be used. Drawing a random name runs that gate first, then picks an index and
 * hands it to getFileName, which tests the mask and the index again because it can also be called
 * directly. Refusals come back as a log line and an empty string, so callers have to test for an
 * empty name.
 */
#include "framework/sound/EffectsSet.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <utility>

#include "engine/base/FormatCheck.h"
#include "engine/base/Log.h"
#include "framework/settings/FormatUtils.h"

namespace framework {

namespace {

constexpr int kMaxMaskConversions = 1;

// The mask becomes a format string with one int argument, so its conversions have to match that
// argument. findProblem and getFileName share this test and therefore agree on which masks pass.
bool isBoundedMask(const std::string& mask) {
    return engine::isBoundedIntegerFormat(mask, kMaxMaskConversions, EffectsSet::kMaxMaskLength);
}

// The whole number under `key` when it lies in [minimum, maximum]; `fallback` when the key is
// missing, and also (logged) when it holds anything else.
double readWholeNumber(const engine::ValueMap& map, const char* key, double minimum, double maximum,
                       double fallback) {
    const auto found = map.find(key);
    if (found == map.end()) {
        return fallback;
    }
    const engine::Value& value = found->second;
    const engine::Value::Type type = value.getType();
    const bool numeric = type == engine::Value::Type::INTEGER ||
                         type == engine::Value::Type::BYTE || type == engine::Value::Type::FLOAT ||
                         type == engine::Value::Type::DOUBLE;
    const double number = numeric ? value.asDouble() : 0.0;
    // The kind is tested as well as the number because a non-numeric value was given 0.0 above,
    // which would otherwise pass as a real 0. For "minIndex", 2.5 fails because its floor is 2,
    // and -1 fails the minimum.
    if (!numeric || !std::isfinite(number) || number != std::floor(number) || number < minimum ||
        number > maximum) {
        engine::log(
            "sound: effects set key \"%s\" holds %s, not a whole number from %.0f to "
            "%.0f; it reads as %.0f",
            key, value.getDescription().c_str(), minimum, maximum, fallback);
        return fallback;
    }
    return number;
}

}  // namespace

EffectsSet::EffectsSet(std::string mask, std::uint32_t minIndex, std::uint32_t maxIndex)
    : EffectsSet(0, std::move(mask), minIndex, maxIndex) {}

EffectsSet::EffectsSet(long tag, std::string mask, std::uint32_t minIndex, std::uint32_t maxIndex)
    : _fileNameMask(std::move(mask)), _minIndex(minIndex), _maxIndex(maxIndex), _tag(tag) {}

EffectsSet::EffectsSet(const engine::ValueMap& map) {
    if (const auto mask = map.find("fileNameMask"); mask != map.end()) {
        if (mask->second.getType() == engine::Value::Type::STRING) {
            _fileNameMask = mask->second.asString();
        } else {
            engine::log(
                "sound: effects set key \"fileNameMask\" holds %s, not a string; it "
                "reads as empty",
                mask->second.getDescription().c_str());
        }
    }
    // A double holds 4294967295 exactly, so every number accepted for an index converts to 32 bits
    // without overflow.
    constexpr double kIndexLimit = std::numeric_limits<std::uint32_t>::max();
    _minIndex = static_cast<std::uint32_t>(readWholeNumber(map, "minIndex", 0, kIndexLimit, 0));
    _maxIndex = static_cast<std::uint32_t>(readWholeNumber(map, "maxIndex", 0, kIndexLimit, 0));
    // Tags beyond 2^53 cannot come exactly out of a double, so the bound stays below them.
    constexpr double kTagLimit = 9007199254740992.0;
    // Where long has 64 bits the 2^53 bound wins; where it has 32 bits the limit is 2147483647.
    // Either way the cast below stays in range.
    const double tagLimit =
        std::min(kTagLimit, static_cast<double>(std::numeric_limits<long>::max()));
    _tag = static_cast<long>(readWholeNumber(map, "tag", -tagLimit, tagLimit, 0));
}

std::uint64_t EffectsSet::getFileCount() const {
    if (_minIndex > _maxIndex) {
        return 0;
    }
    // Widening comes before the arithmetic: the range 0 to 4294967295 gives 4294967296, which
    // would wrap to 0 in 32 bits. The inverted case has to leave earlier, since the unsigned
    // subtraction would wrap to a huge count.
    return static_cast<std::uint64_t>(_maxIndex) - _minIndex + 1;
}

std::string EffectsSet::findProblem() const {
    if (_fileNameMask.empty()) {
        return "it has no file-name mask";
    }
    if (!isBoundedMask(_fileNameMask)) {
        return "its mask is not a name with at most one integer conversion";
    }
    // This has to be tested separately from the size, because an inverted range counts as 0 files
    // and would pass the limit below.
    if (_minIndex > _maxIndex) {
        return "its first index is above its last";
    }
    if (_maxIndex > kMaxIndex) {
        return "its last index is above " + std::to_string(kMaxIndex);
    }
    if (getFileCount() > kMaxFilesPerSet) {
        return "it names more than " + std::to_string(kMaxFilesPerSet) + " files";
    }
    return "";
}

std::string EffectsSet::describe() const {
    return "\"" + _fileNameMask + "\" [" + std::to_string(_minIndex) + ".." +
           std::to_string(_maxIndex) + "]";
}

std::string EffectsSet::getFileName(std::uint32_t index) const {
    if (!isBoundedMask(_fileNameMask)) {
        engine::log("sound: the mask \"%s\" is not a name with at most one integer conversion",
                    _fileNameMask.c_str());
        return "";
    }
    if (index > kMaxIndex) {
        engine::log("sound: index %u of the mask \"%s\" is above %u", index, _fileNameMask.c_str(),
                    kMaxIndex);
        return "";
    }
    // The cast keeps the value, since indexes above the largest 32-bit int were refused above.
    return formatInt(static_cast<int>(index), _fileNameMask.c_str());
}

std::string EffectsSet::getRandomFileName() const {
    if (const std::string problem = findProblem(); !problem.empty()) {
        engine::log("sound: the effects set %s is not used: %s", describe().c_str(),
                    problem.c_str());
        return "";
    }
    // findProblem refused inverted ranges, so the count is at least 1 (the max only says so).
    const std::uint64_t count = std::max<std::uint64_t>(getFileCount(), 1);
    const auto draw = static_cast<std::uint64_t>(lrand48());
    // With indexes 3 to 7 the count is 5, so a draw of 12 gives 12 % 5 = 2 and index 5. The
    // remainder is below the count, so the sum cannot pass the last index.
    return getFileName(static_cast<std::uint32_t>(_minIndex + draw % count));
}

}  // namespace framework
