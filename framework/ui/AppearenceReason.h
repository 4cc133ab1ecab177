#pragma once

namespace framework {

// Why a modal panel's content appears or disappears; passed to every appearance hook.
enum class AppearenceReason {
    PRESENTATION = 0,  ///< the container itself is presented or dismissed
    PUSH = 1,          ///< the content comes or goes because another one was pushed
    POP = 2,           ///< the content comes or goes because of a pop
};

}  // namespace framework
