#pragma once

#include "engine/base/Ref.h"

namespace framework {

// A reference-counted object that carries nothing: the entry that stands for "no object" in
// containers of reference-counted objects.
class Null : public engine::Ref {
public:
    // A new, autoreleased instance.
    static Null* create();

protected:
    Null() = default;
};

}  // namespace framework
