/*
 * Makes placeholder objects already autoreleased, so a caller keeping one must retain it.
 */
#include "framework/settings/Null.h"

namespace framework {

Null* Null::create() {
    auto* instance = new Null();
    instance->autorelease();
    return instance;
}

}  // namespace framework
