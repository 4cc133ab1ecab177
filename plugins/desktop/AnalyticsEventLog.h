#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace plugins {

// A place in the event log: a segment and a byte offset in it, always at the start of a line.
struct AnalyticsLogPosition {
    std::uint64_t segment = 0;
    std::uint64_t offset = 0;
    bool operator==(const AnalyticsLogPosition&) const = default;
};

// The analytics events of the desktop plugin on disk: one JSON line per event, appended to
// "events.jsonl" in a folder of its own, and rotated by size.
//
// Every segment has a number that never changes. The live file "events.jsonl" holds the
// segment one above the highest rotated one; rotating renames it to "events.<n>.jsonl" under
// its own number, so a position (segment, offset) stays valid across a rotation and across a
// kill at any moment of it. Rotated segments beyond the number kept are removed, oldest
// first, except those from `setRetainFrom` on (events not sent yet).
//
// A line goes to the file in one write() on an O_APPEND descriptor, so a kill of the process
// loses nothing already logged; `sync` puts it on the disk. A line torn by a kill mid-write
// (the file not ending in a line break) is ended by a line break when the log opens, logged,
// and skipped by readers as a line that is not an event. A write that fails or ends short (a
// full disk) is cut off again, so the next line starts clean. Main thread only.
class AnalyticsEventLog {
public:
    // The live file's name.
    static constexpr const char* kLiveFileName = "events.jsonl";

    // A log in `folder` that rotates before a line would take the live file past
    // `rotationBytes` and keeps `keptSegments` rotated segments.
    AnalyticsEventLog(std::string folder, std::uint64_t rotationBytes, std::size_t keptSegments);
    ~AnalyticsEventLog();

    AnalyticsEventLog(const AnalyticsEventLog&) = delete;
    AnalyticsEventLog& operator=(const AnalyticsEventLog&) = delete;

    // Creates the folder when missing, finds the segments and opens the live file for
    // appending, ending a torn last line; false (logged) when the live file cannot be opened.
    bool open();
    // Whether the live file is open.
    bool isOpen() const { return _fd >= 0; }

    // Appends `line` (which ends in "\n"), rotating first when it is due; false (logged) when
    // the line could not be written whole (the file is then as it was before).
    bool append(std::string_view line);
    // Flushes the live file to the disk; false (logged) on failure.
    bool sync();

    // Segments numbered `segment` and above are never removed; the largest number (the
    // default) retains none. Rotated segments beyond the number kept and below `segment` are
    // removed now.
    void setRetainFrom(std::uint64_t segment);

    // The segment numbers on disk, ascending; the live one is last.
    std::vector<std::uint64_t> getSegments() const;
    // The live segment's number.
    std::uint64_t getLiveSegment() const { return _liveSegment; }
    // The file of `segment`.
    std::string pathOf(std::uint64_t segment) const;
    // The size in bytes of `segment` (0 when it is gone).
    std::uint64_t sizeOf(std::uint64_t segment) const;
    // The folder.
    const std::string& getFolder() const { return _folder; }

    // Whether `position` names a segment on disk, lies within it and starts a line.
    bool isLineStart(const AnalyticsLogPosition& position) const;
    // The start of the oldest segment on disk.
    AnalyticsLogPosition getOldestPosition() const;

    // What `forEachLine` hands over: a whole line without its "\n" (or, at the end of a
    // rotated segment, a torn rest without one) and the position after it.
    using LineVisitor =
        std::function<bool(std::string_view line, const AnalyticsLogPosition& after)>;
    // Calls `visit` for every line from `from` on, in order across the segments, until it
    // returns false. The live file is read up to its last line break; a segment that went
    // away is passed over.
    void forEachLine(const AnalyticsLogPosition& from, const LineVisitor& visit) const;

private:
    bool openLiveFile();
    void endTornLine();
    bool rotate();
    void removeOldSegments();
    void syncFolder() const;

    std::string _folder;
    std::uint64_t _rotationBytes;
    std::size_t _keptSegments;
    std::uint64_t _retainFrom = std::numeric_limits<std::uint64_t>::max();
    std::uint64_t _liveSegment = 1;
    std::uint64_t _liveSize = 0;
    int _fd = -1;
};

}  // namespace plugins
