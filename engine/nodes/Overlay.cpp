/*
 * Starts and stops the overlay by calling its enter and exit callbacks directly, with isRunning
 * checked first so that a repeated call sends none twice.
 */
#include "engine/nodes/Overlay.h"

namespace engine {

Overlay* Overlay::create() {
    auto* overlay = new Overlay();
    if (!overlay->init()) {
        delete overlay;
        return nullptr;
    }
    overlay->autorelease();
    return overlay;
}

void Overlay::start() {
    if (isRunning()) {
        return;
    }
    onEnter();
    onEnterTransitionDidFinish();
}

void Overlay::stop() {
    removeAllChildren(true);
    if (isRunning()) {
        onExitTransitionDidStart();
        onExit();
    }
    // Runs even when the overlay was not running.
    cleanup();
}

}  // namespace engine
