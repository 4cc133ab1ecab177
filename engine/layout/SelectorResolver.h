#pragma once

#include <functional>
#include <string>

#include "engine/ui/Control.h"

namespace engine {

class Ref;

// Turns the selector names of a layout into handlers. An owner handed to the layout reader
// implements it for the buttons and menu items of its layout.
class SelectorResolver {
public:
    // What a menu item calls when it is activated.
    using MenuItemHandler = std::function<void(Ref* sender)>;

    virtual ~SelectorResolver() = default;

    // The handler of a menu item's selector for `target`, or an empty function when the name
    // is not one of the target's (logged by the reader).
    virtual MenuItemHandler onResolveCCBCCMenuItemSelector(Ref* target,
                                                           const std::string& selectorName) = 0;
    // The handler of a control's selector for `target`, or an empty function when the name
    // is not one of the target's (logged by the reader).
    virtual Control::Handler onResolveCCBCCControlSelector(Ref* target,
                                                           const std::string& selectorName) = 0;
};

}  // namespace engine
