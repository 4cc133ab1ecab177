#include "engine/platform/LargeAllocations.h"

#include <gtest/gtest.h>

#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kOwnAllocator = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kOwnAllocator = true;
#else
constexpr bool kOwnAllocator = false;
#endif
#else
constexpr bool kOwnAllocator = false;
#endif

// Keeps the compiler from leaving out an allocation that nothing reads.
void* volatile sink = nullptr;

#if defined(__GLIBC__)
std::size_t mappedBytes() {
    return mallinfo2().hblkhd;
}
#endif

TEST(LargeAllocationsTest, LargeBlocksAreMappedAndGivenBackEvenAfterALargerOneWasFreed) {
#if defined(__GLIBC__)
    if (kOwnAllocator) {
        GTEST_SKIP() << "the sanitizer's allocator ignores the C library's settings";
    }
    ASSERT_TRUE(engine::returnLargeAllocationsToSystem());
    // Freeing a large mapped block is what makes glibc keep later ones, up to its size, in
    // its heap by default. The block that follows is larger than any free room the test
    // process's heap may have, so only a mapping of its own or the heap can serve it.
    sink = std::malloc(30 * 1024 * 1024);
    std::free(sink);

    const std::size_t before = mappedBytes();
    const std::size_t size = 24 * 1024 * 1024;
    sink = std::malloc(size);
    ASSERT_NE(sink, nullptr);
    EXPECT_GE(mappedBytes(), before + size);
    std::free(sink);
    EXPECT_EQ(mappedBytes(), before);

    // Small blocks stay in the heap.
    sink = std::malloc(engine::kLargeAllocationThreshold / 4);
    EXPECT_EQ(mappedBytes(), before);
    std::free(sink);
#else
    GTEST_SKIP() << "only the GNU C library has the setting";
#endif
}

}  // namespace
