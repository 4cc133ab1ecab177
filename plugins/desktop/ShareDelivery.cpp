/*
 * Carries out a share as two independent steps, clipboard and pictures folder, and folds their
 * outcomes into one result.
 */
#include "plugins/desktop/ShareDelivery.h"

#include "engine/base/Log.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/Platform.h"

namespace plugins {

std::string ShareDelivery::joinLines(const std::string& first, const std::string& second) {
    // With one part empty the sum is simply the other, so no stray line break appears; two empty
    // parts give an empty text.
    if (first.empty() || second.empty()) {
        return first + second;
    }
    return first + "\n" + second;
}

bool ShareDelivery::deliver(const std::string& text, const std::string& picturePath,
                            const PicturesFolder& pictures) {
    if (text.empty() && picturePath.empty()) {
        engine::log("ShareDelivery: nothing to share (no text, link or picture)");
        return false;
    }
    bool delivered = true;
    if (!text.empty()) {
        engine::Clipboard* clipboard = engine::Platform::getClipboard();
        std::string error;
        if (clipboard == nullptr) {
            engine::log("ShareDelivery: no clipboard on this platform, the text was not copied");
            delivered = false;
        } else if (!clipboard->setText(text, error)) {
            engine::log("ShareDelivery: copying the text to the clipboard failed: %s",
                        error.c_str());
            delivered = false;
        }
    }
    // Runs even after a failed copy, so the player still gets the picture although the result is
    // false. An empty string from saveCopyOf counts as a failed save.
    if (!picturePath.empty() && pictures.saveCopyOf(picturePath).empty()) {
        delivered = false;
    }
    return delivered;
}

}  // namespace plugins
