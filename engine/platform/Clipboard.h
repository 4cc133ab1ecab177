#pragma once

#include <string>

namespace engine {

// The system clipboard: text the player can paste into other programs.
class Clipboard {
public:
    virtual ~Clipboard() = default;

    // Puts `text` (UTF-8) on the clipboard in place of what it held; on failure returns false
    // and sets `error`.
    virtual bool setText(const std::string& text, std::string& error) = 0;
};

}  // namespace engine
