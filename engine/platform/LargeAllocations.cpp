#include "engine/platform/LargeAllocations.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

bool returnLargeAllocationsToSystem() {
#if defined(__GLIBC__)
    // A fixed threshold also turns off glibc's raising of it.
    return mallopt(M_MMAP_THRESHOLD, static_cast<int>(kLargeAllocationThreshold)) == 1;
#else
    return false;
#endif
}

}  // namespace engine
