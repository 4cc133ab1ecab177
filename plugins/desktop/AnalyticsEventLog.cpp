#include "plugins/desktop/AnalyticsEventLog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <utility>

#include "engine/base/Log.h"

namespace plugins {

namespace {

constexpr std::string_view kPrefix = "events.";
constexpr std::string_view kSuffix = ".jsonl";

// The number of a rotated segment's file name ("events.12.jsonl"), or 0 for any other name.
std::uint64_t segmentOfFileName(const std::string& name) {
    if (name.size() <= kPrefix.size() + kSuffix.size() ||
        name.compare(0, kPrefix.size(), kPrefix) != 0 ||
        name.compare(name.size() - kSuffix.size(), kSuffix.size(), kSuffix) != 0) {
        return 0;
    }
    const std::string digits =
        name.substr(kPrefix.size(), name.size() - kPrefix.size() - kSuffix.size());
    if (digits.size() > 18 ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return 0;
    }
    return std::stoull(digits);
}

// The numbers of the rotated segments in `folder`, ascending.
std::vector<std::uint64_t> rotatedSegments(const std::string& folder) {
    std::vector<std::uint64_t> segments;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::uint64_t segment = segmentOfFileName(entry.path().filename().string());
        if (segment > 0) {
            segments.push_back(segment);
        }
    }
    std::sort(segments.begin(), segments.end());
    return segments;
}

}  // namespace

AnalyticsEventLog::AnalyticsEventLog(std::string folder, std::uint64_t rotationBytes,
                                     std::size_t keptSegments)
    : _folder(std::move(folder)), _rotationBytes(rotationBytes), _keptSegments(keptSegments) {
    if (!_folder.empty() && _folder.back() == '/') {
        _folder.pop_back();
    }
}

AnalyticsEventLog::~AnalyticsEventLog() {
    if (_fd >= 0) {
        ::close(_fd);
    }
}

bool AnalyticsEventLog::open() {
    std::error_code error;
    std::filesystem::create_directories(_folder, error);
    if (error) {
        engine::log("DesktopAnalyticsPlugin: cannot create the folder %s: %s", _folder.c_str(),
                    error.message().c_str());
        return false;
    }
    const std::vector<std::uint64_t> rotated = rotatedSegments(_folder);
    _liveSegment = rotated.empty() ? 1 : rotated.back() + 1;
    if (!openLiveFile()) {
        return false;
    }
    endTornLine();
    return true;
}

bool AnalyticsEventLog::openLiveFile() {
    const std::string path = pathOf(_liveSegment);
    _fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (_fd < 0) {
        engine::log("DesktopAnalyticsPlugin: cannot open %s: %s", path.c_str(),
                    std::strerror(errno));
        return false;
    }
    struct stat status {};
    _liveSize = ::fstat(_fd, &status) == 0 ? static_cast<std::uint64_t>(status.st_size) : 0;
    return true;
}

void AnalyticsEventLog::endTornLine() {
    if (_liveSize == 0) {
        return;
    }
    std::ifstream in(pathOf(_liveSegment), std::ios::binary);
    in.seekg(static_cast<std::streamoff>(_liveSize - 1));
    char last = '\n';
    if (!in.get(last) || last == '\n') {
        return;
    }
    // The rest after the last line break is what a killed write left; a line break of its
    // own makes it a line that readers skip, and the next event starts clean.
    engine::log(
        "DesktopAnalyticsPlugin: the last line of %s is torn (cut by an earlier exit); "
        "it is skipped",
        kLiveFileName);
    if (::write(_fd, "\n", 1) == 1) {
        ++_liveSize;
    }
}

bool AnalyticsEventLog::append(std::string_view line) {
    if (_fd < 0) {
        engine::log("DesktopAnalyticsPlugin: cannot write an event: %s is not open", kLiveFileName);
        return false;
    }
    if (_liveSize > 0 && _liveSize + line.size() > _rotationBytes && !rotate()) {
        return false;
    }
    ssize_t written = -1;
    do {
        written = ::write(_fd, line.data(), line.size());
    } while (written < 0 && errno == EINTR);
    if (written == static_cast<ssize_t>(line.size())) {
        _liveSize += line.size();
        return true;
    }
    const int cause = written < 0 ? errno : ENOSPC;
    engine::log("DesktopAnalyticsPlugin: cannot write an event to %s: %s", kLiveFileName,
                std::strerror(cause));
    if (written > 0 && ::ftruncate(_fd, static_cast<off_t>(_liveSize)) != 0) {
        engine::log(
            "DesktopAnalyticsPlugin: cannot cut the part written off %s: %s; it is "
            "skipped as a torn line",
            kLiveFileName, std::strerror(errno));
        _liveSize += static_cast<std::uint64_t>(written);
        endTornLine();
    }
    return false;
}

bool AnalyticsEventLog::sync() {
    if (_fd < 0) {
        return false;
    }
    if (::fsync(_fd) != 0) {
        engine::log("DesktopAnalyticsPlugin: cannot flush %s to the disk: %s", kLiveFileName,
                    std::strerror(errno));
        return false;
    }
    return true;
}

bool AnalyticsEventLog::rotate() {
    const std::string live = pathOf(_liveSegment);
    const std::string rotated =
        _folder + "/" + std::string(kPrefix) + std::to_string(_liveSegment) + std::string(kSuffix);
    // Everything in the live file reaches the disk before it takes its rotated name.
    ::fsync(_fd);
    if (std::rename(live.c_str(), rotated.c_str()) != 0) {
        engine::log("DesktopAnalyticsPlugin: cannot rotate %s: %s; it grows on", kLiveFileName,
                    std::strerror(errno));
        return true;
    }
    ::close(_fd);
    _fd = -1;
    ++_liveSegment;
    const bool opened = openLiveFile();
    syncFolder();
    removeOldSegments();
    return opened;
}

void AnalyticsEventLog::setRetainFrom(std::uint64_t segment) {
    _retainFrom = segment;
    if (isOpen()) {
        removeOldSegments();
    }
}

void AnalyticsEventLog::removeOldSegments() {
    const std::vector<std::uint64_t> rotated = rotatedSegments(_folder);
    std::size_t count = rotated.size();
    for (const std::uint64_t segment : rotated) {
        if (count <= _keptSegments || segment >= _retainFrom) {
            break;
        }
        std::error_code error;
        std::filesystem::remove(pathOf(segment), error);
        if (error) {
            engine::log("DesktopAnalyticsPlugin: cannot remove %s: %s", pathOf(segment).c_str(),
                        error.message().c_str());
            break;
        }
        --count;
    }
}

void AnalyticsEventLog::syncFolder() const {
    const int folder = ::open(_folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
}

std::vector<std::uint64_t> AnalyticsEventLog::getSegments() const {
    std::vector<std::uint64_t> segments = rotatedSegments(_folder);
    segments.erase(
        std::remove_if(segments.begin(), segments.end(),
                       [this](std::uint64_t segment) { return segment >= _liveSegment; }),
        segments.end());
    segments.push_back(_liveSegment);
    return segments;
}

std::string AnalyticsEventLog::pathOf(std::uint64_t segment) const {
    if (segment == _liveSegment) {
        return _folder + "/" + kLiveFileName;
    }
    return _folder + "/" + std::string(kPrefix) + std::to_string(segment) + std::string(kSuffix);
}

std::uint64_t AnalyticsEventLog::sizeOf(std::uint64_t segment) const {
    if (segment == _liveSegment && _fd >= 0) {
        return _liveSize;
    }
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(pathOf(segment), error);
    return error ? 0 : static_cast<std::uint64_t>(size);
}

bool AnalyticsEventLog::isLineStart(const AnalyticsLogPosition& position) const {
    const std::vector<std::uint64_t> segments = getSegments();
    if (std::find(segments.begin(), segments.end(), position.segment) == segments.end() ||
        position.offset > sizeOf(position.segment)) {
        return false;
    }
    if (position.offset == 0) {
        return true;
    }
    std::ifstream in(pathOf(position.segment), std::ios::binary);
    in.seekg(static_cast<std::streamoff>(position.offset - 1));
    char before = 0;
    return static_cast<bool>(in.get(before)) && before == '\n';
}

AnalyticsLogPosition AnalyticsEventLog::getOldestPosition() const {
    return {getSegments().front(), 0};
}

void AnalyticsEventLog::forEachLine(const AnalyticsLogPosition& from,
                                    const LineVisitor& visit) const {
    for (const std::uint64_t segment : getSegments()) {
        if (segment < from.segment) {
            continue;
        }
        const bool live = segment == _liveSegment;
        std::uint64_t offset = segment == from.segment ? from.offset : 0;
        // The live file is read only as far as this process has written it.
        const std::uint64_t end = sizeOf(segment);
        std::ifstream in(pathOf(segment), std::ios::binary);
        if (!in) {
            continue;
        }
        in.seekg(static_cast<std::streamoff>(offset));
        std::string pending;
        char block[64 * 1024];
        std::uint64_t readTo = offset;
        while (readTo < end && in) {
            const std::uint64_t wanted = std::min<std::uint64_t>(sizeof(block), end - readTo);
            in.read(block, static_cast<std::streamsize>(wanted));
            const std::streamsize got = in.gcount();
            if (got <= 0) {
                break;
            }
            readTo += static_cast<std::uint64_t>(got);
            pending.append(block, static_cast<std::size_t>(got));
            std::size_t start = 0;
            for (std::size_t breakAt = pending.find('\n'); breakAt != std::string::npos;
                 breakAt = pending.find('\n', start)) {
                offset += breakAt - start + 1;
                if (!visit(std::string_view(pending).substr(start, breakAt - start),
                           {segment, offset})) {
                    return;
                }
                start = breakAt + 1;
            }
            pending.erase(0, start);
        }
        // A rotated segment that does not end in a line break ends in a torn rest; the live
        // file's rest is left for when its line is whole.
        if (!live && !pending.empty()) {
            offset += pending.size();
            if (!visit(pending, {segment, offset})) {
                return;
            }
        }
    }
}

}  // namespace plugins
