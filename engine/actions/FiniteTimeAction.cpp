#include "engine/actions/FiniteTimeAction.h"

#include <cmath>

#include "engine/base/Log.h"

namespace engine {

void FiniteTimeAction::setDuration(float duration) {
    _duration = checkedDuration(duration, "action");
}

FiniteTimeAction* FiniteTimeAction::reverse() const {
    return nullptr;
}

float FiniteTimeAction::checkedDuration(float duration, const char* action) {
    if (!std::isfinite(duration) || duration < 0.0f) {
        log("%s: invalid duration %f, using 0", action, static_cast<double>(duration));
        return 0.0f;
    }
    return duration;
}

}  // namespace engine
