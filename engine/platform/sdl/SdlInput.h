#pragma once

#include <SDL.h>

#include <vector>

#include "engine/events/KeyCode.h"
#include "engine/math/Size.h"
#include "engine/math/Vec2.h"

namespace engine {

class Director;
class EventDispatcher;

// Turns SDL's mouse, finger and key events into the engine's touches, mouse-wheel turns and key
// events.
//
// Events are converted when SDL reports them (with the window geometry of that moment) and
// queued; `deliver` hands the queue to the event dispatcher during the director's input step.
//
// Touches: the left mouse button and fingers make one touch at a time (id `kTouchId`);
// whichever went down first owns it until it goes up, other buttons and fingers are ignored
// meanwhile. Mouse events that SDL synthesises from fingers are ignored (the finger already
// counts). Window points become design coordinates through the director's viewport, with
// the window-to-pixel ratio of a high-DPI screen applied first.
//
// The letter-box bars: a touch can begin only inside the design area (its edges included);
// a press in a bar is ignored. A touch that began inside reports its moves and its end
// wherever the pointer goes, outside the design area too, unclamped: a control pressed near
// the edge must see a release beyond it as a release outside.
//
// The wheel: each turn of a mouse wheel (not one SDL synthesises from touches) is delivered as
// a scroll in notches with the pointer's design position, away from the user and to the right
// positive whatever the system's "natural scrolling" choice (SDL's flipped direction is turned
// back).
//
// Keys: Escape, Backspace and the back key of the system (AC_BACK) are delivered as presses
// and releases of `KeyCode::KEY_BACK`; Enter (either one), Space, Tab, the arrows, the digits
// and the letters as their own codes (`keyCodeOf`). Key repeats and every other key are not
// delivered.
//
// While the director does not animate, new touches, moves and key events are dropped; the end
// of a touch in progress is kept and delivered when frames run again.
class SdlInput {
public:
    // The touch id of the single touch this class reports.
    static constexpr int kTouchId = 0;

    // Converts one SDL event; returns whether it was an input event this class handles.
    // `window` is the window the game draws in, `director` the one whose geometry maps points
    // (its frame size is the window's size in pixels).
    bool handleEvent(const SDL_Event& event, SDL_Window* window, const Director& director);

    // Queues the cancellation of the touch in progress, if any (the window went away).
    void cancelActiveTouch();

    // Hands the queued events to `dispatcher`, in the order SDL reported them.
    void deliver(EventDispatcher& dispatcher);

    // Forgets the queue and the touch in progress without telling anyone.
    void reset();

    // Whether a touch is in progress.
    bool hasActiveTouch() const { return _source != Source::NONE; }

    // A point in window coordinates as window pixels: scaled by `pixelSize` / `windowSize`
    // per axis (the point unchanged for an empty window size).
    static Vec2 windowPointToPixels(const Vec2& point, const Size& windowSize,
                                    const Size& pixelSize);

    // The engine's code of an SDL key, or KEY_NONE for a key the engine does not report.
    static KeyCode keyCodeOf(SDL_Keycode key);

private:
    enum class Source { NONE, MOUSE, FINGER };
    enum class Kind {
        TOUCH_BEGAN,
        TOUCH_MOVED,
        TOUCH_ENDED,
        TOUCH_CANCELLED,
        KEY_PRESSED,
        KEY_RELEASED,
        MOUSE_SCROLL
    };
    struct Queued {
        Kind kind;
        Vec2 location;
        KeyCode key = KeyCode::KEY_NONE;
        Vec2 scroll = Vec2::ZERO;
    };

    void press(Source source, SDL_FingerID finger, const Vec2& pixels, const Director& director);
    void move(const Vec2& pixels, const Director& director, bool accepting);
    void release(const Vec2& pixels, const Director& director);
    void handleKey(const SDL_KeyboardEvent& key, bool accepting);
    void handleWheel(const SDL_MouseWheelEvent& wheel, SDL_Window* window,
                     const Director& director);

    std::vector<Queued> _queue;
    Source _source = Source::NONE;
    SDL_FingerID _finger = 0;
    Vec2 _lastLocation;
};

}  // namespace engine
