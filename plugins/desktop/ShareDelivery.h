#pragma once

#include <string>

#include "plugins/desktop/PicturesFolder.h"

namespace plugins {

// What sharing means on the desktop: the text goes to the clipboard, to be pasted wherever the
// player likes, and the picture is saved into the pictures folder. Used by the native plugin's
// sharing dialog and by the share plugin.
class ShareDelivery {
public:
    // The lines given that are not empty, joined with a line break ("text\nlink").
    static std::string joinLines(const std::string& first, const std::string& second);

    // Copies `text` to the installed clipboard (when not empty) and saves a copy of the picture
    // at `picturePath` into `pictures` (when not empty). True when everything asked for was
    // done; false with a log line when something failed (no clipboard installed, the copy or the
    // save failed) or nothing was asked for. Neither the text nor the path is logged.
    static bool deliver(const std::string& text, const std::string& picturePath,
                        const PicturesFolder& pictures);
};

}  // namespace plugins
