#pragma once

#include "engine/nodes/Layer.h"

namespace engine {

// A full-window layer drawn above the running scene that stays across scene switches: the
// place for banners, test ads and toasts. The director holds one (`Director::getOverlay`),
// draws it after the running scene (transitions included) and never exits it on a switch, so
// the actions, timers and listeners of its nodes go on running while scenes come and go.
//
// Its nodes' touch listeners (scene-graph priority) are asked before those of the running
// scene, top-most first among themselves; a touch none of them claims goes on to the scene.
// Listeners with a negative fixed priority still come before both.
class Overlay : public Layer {
public:
    // An overlay off the stage (autoreleased).
    static Overlay* create();

    // Puts the overlay on the stage: it enters and finishes its enter transition, so that its
    // nodes run. Nothing happens when it runs already.
    void start();
    // Takes it off the stage: every child is removed with cleanup, then the overlay exits.
    void stop();

protected:
    Overlay() = default;
};

}  // namespace engine
