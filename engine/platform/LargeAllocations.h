#pragma once

#include <cstddef>

namespace engine {

// Blocks of at least this many bytes are mapped on their own by the C library's allocator.
constexpr std::size_t kLargeAllocationThreshold = std::size_t{256} * 1024;

// Makes every allocation of at least `kLargeAllocationThreshold` bytes a mapping of its own,
// handed back to the system as soon as it is freed. Decoded pictures, uploads and sounds are
// such blocks; by default the C library's allocator raises its threshold after the first large
// block is freed and keeps the later ones in its heaps, where their freed memory stays
// resident (a picture dropped after upload would go on counting). Call it once at start-up,
// before other threads run. True when the allocator took the setting (false on a C library
// without the setting: nothing changes there).
bool returnLargeAllocationsToSystem();

}  // namespace engine
