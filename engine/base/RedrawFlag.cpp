#include "engine/base/RedrawFlag.h"

#include <atomic>

namespace engine {

namespace {
// Raised at start: nothing has been drawn yet.
std::atomic<bool> redrawNeeded{true};
}  // namespace

void RedrawFlag::raise() {
    redrawNeeded.store(true, std::memory_order_relaxed);
}

bool RedrawFlag::isRaised() {
    return redrawNeeded.load(std::memory_order_relaxed);
}

void RedrawFlag::lower() {
    redrawNeeded.store(false, std::memory_order_relaxed);
}

}  // namespace engine
