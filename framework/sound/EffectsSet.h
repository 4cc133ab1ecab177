#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/base/Value.h"

namespace framework {

// A numbered family of sound files: a printf-style mask with at most one integer conversion
// ("sounds/bite_%d") filled with every index from the minimum to the maximum, both included. A
// mask without a conversion names one file whatever the index. The tag groups sets so that they
// can be removed together.
//
// A set is usable only when findProblem() finds nothing: the mask is a bounded integer format,
// the range is not inverted, it holds at most kMaxFilesPerSet files and its indexes fit an int
// (they are handed to printf as one).
class EffectsSet {
public:
    // The most files one set may name; preloading a set walks all of them.
    static constexpr std::uint64_t kMaxFilesPerSet = 1000;
    // The largest index a set may use.
    static constexpr std::uint32_t kMaxIndex = INT32_MAX;
    // The longest mask accepted.
    static constexpr std::size_t kMaxMaskLength = 256;

    // An empty set: empty mask, indexes 0, tag 0 (not usable until given a mask).
    EffectsSet() = default;
    // The files of `mask` from `minIndex` to `maxIndex`, with tag 0.
    EffectsSet(std::string mask, std::uint32_t minIndex, std::uint32_t maxIndex);
    // The files of `mask` from `minIndex` to `maxIndex`, grouped under `tag`.
    EffectsSet(long tag, std::string mask, std::uint32_t minIndex, std::uint32_t maxIndex);
    // A set read from "fileNameMask" (string, default empty), "minIndex", "maxIndex" and "tag"
    // (whole numbers, default 0). A key of another kind, or a number out of range (indexes 0 to
    // 4294967295, the tag within a long), is logged and read as its default.
    explicit EffectsSet(const engine::ValueMap& map);

    // The printf-style file-name mask.
    const std::string& getFileNameMask() const { return _fileNameMask; }
    // The first index, inclusive.
    std::uint32_t getMinIndex() const { return _minIndex; }
    // The last index, inclusive.
    std::uint32_t getMaxIndex() const { return _maxIndex; }
    // The grouping tag.
    long getTag() const { return _tag; }

    // The number of files the set names, counted in 64 bits (0 when the range is inverted).
    std::uint64_t getFileCount() const;
    // Why the set cannot be used, or "" when it can.
    std::string findProblem() const;
    // A short text naming the set for log lines: "mask" [min..max].
    std::string describe() const;

    // The mask filled with `index`; "" with a log line when the mask is not a bounded integer
    // format or the index is above kMaxIndex.
    std::string getFileName(std::uint32_t index) const;
    // The file of an index drawn with lrand48: minimum + (draw mod file count). "" with a log
    // line when the set is not usable.
    std::string getRandomFileName() const;

private:
    std::string _fileNameMask;
    std::uint32_t _minIndex = 0;
    std::uint32_t _maxIndex = 0;
    long _tag = 0;
};

}  // namespace framework
