#pragma once

namespace engine {

// The "something drawn has changed" signal: raised by whatever changes what a frame would show
// (node properties, children, sprite frames, label text, texture pixels, running actions and
// animating updates, window and scene changes), lowered by the director once it has drawn a
// frame. While it is down, the director skips drawing and presenting, and the platform loop
// may sleep until an event or a timer is due.
//
// Code that changes what a node draws without going through a setter that raises it (a custom
// `draw` reading state of its own) raises it itself. Safe from any thread.
class RedrawFlag {
public:
    RedrawFlag() = delete;

    // Marks the picture on screen as out of date: the next frame draws.
    static void raise();
    // Whether a change waits to be drawn.
    static bool isRaised();
    // Marks the picture as current (the director, after drawing a frame).
    static void lower();
};

}  // namespace engine
