/*
 * Turns SDL events into a queue of touches, keys and scrolls, which `deliver` later empties into
 * the dispatcher. `handleEvent` picks the event's kind, maps its position to window pixels and
 * passes it to `press`, `move`, `release`, `handleKey` or `handleWheel`, which queue the result in
 * design coordinates. `_source` and `_finger` name the owner of the current touch: `press` claims
 * it, `release`, `cancelActiveTouch` and `reset` give it up, and moves and releases count only
 * when they come from the owner.
 */
#include "engine/platform/sdl/SdlInput.h"

#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/KeyCode.h"

namespace engine {

namespace {

// On a design area 480 wide, x = 480 is inside and 480.5 is not. A NaN coordinate fails the
// comparisons and counts as outside.
bool insideDesignArea(const Vec2& location, const Size& designSize) {
    return location.x >= 0.0f && location.y >= 0.0f && location.x <= designSize.width &&
           location.y <= designSize.height;
}

// A mouse position in window coordinates as window pixels.
Vec2 mousePixels(int x, int y, SDL_Window* window, const Director& director) {
    // Without a window both sizes stay 0, and `windowPointToPixels` then returns the point
    // unscaled.
    int width = 0;
    int height = 0;
    if (window != nullptr) {
        SDL_GetWindowSize(window, &width, &height);
    }
    return SdlInput::windowPointToPixels(
        Vec2(static_cast<float>(x), static_cast<float>(y)),
        Size(static_cast<float>(width), static_cast<float>(height)), director.getFrameSize());
}

// A finger position (0 to 1 across the window) as window pixels.
Vec2 fingerPixels(float x, float y, const Director& director) {
    // SDL reports fingers as fractions of the window, so no window size is needed: 0.5 across a
    // frame 1920 wide is pixel 960.
    const Size& frame = director.getFrameSize();
    return Vec2(x * frame.width, y * frame.height);
}

}  // namespace

Vec2 SdlInput::windowPointToPixels(const Vec2& point, const Size& windowSize,
                                   const Size& pixelSize) {
    // Written as a negated test so that a NaN size is caught along with zero and negative ones,
    // before the division.
    if (!(windowSize.width > 0.0f && windowSize.height > 0.0f)) {
        return point;
    }
    // In a window 800 wide with 1600 pixels across, x = 100 becomes 200.
    return Vec2(point.x * pixelSize.width / windowSize.width,
                point.y * pixelSize.height / windowSize.height);
}

KeyCode SdlInput::keyCodeOf(SDL_Keycode key) {
    // The offset carries over, so SDLK_c becomes KEY_A + 2. This relies on KeyCode listing its
    // letters, and below its digits, consecutively in the same order as SDL.
    if (key >= SDLK_a && key <= SDLK_z) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::KEY_A) + (key - SDLK_a));
    }
    // Only the digits of the main row lie in this range; those of the keypad end in KEY_NONE.
    if (key >= SDLK_0 && key <= SDLK_9) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::KEY_0) + (key - SDLK_0));
    }
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_BACKSPACE:
        case SDLK_AC_BACK:
            return KeyCode::KEY_BACK;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::KEY_ENTER;
        case SDLK_SPACE:
            return KeyCode::KEY_SPACE;
        case SDLK_TAB:
            return KeyCode::KEY_TAB;
        case SDLK_LEFT:
            return KeyCode::KEY_LEFT_ARROW;
        case SDLK_RIGHT:
            return KeyCode::KEY_RIGHT_ARROW;
        case SDLK_UP:
            return KeyCode::KEY_UP_ARROW;
        case SDLK_DOWN:
            return KeyCode::KEY_DOWN_ARROW;
        default:
            return KeyCode::KEY_NONE;
    }
}

// The result tells the kind of event, not whether something was queued: an ignored button, a
// second finger or a dropped key still returns true.
bool SdlInput::handleEvent(const SDL_Event& event, SDL_Window* window, const Director& director) {
    const bool accepting = director.isAnimating();
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT &&
                accepting) {
                press(Source::MOUSE, 0,
                      mousePixels(event.button.x, event.button.y, window, director), director);
            }
            return true;
        case SDL_MOUSEMOTION:
            // Without a touch held by the mouse, plain pointer movement stops here.
            if (event.motion.which != SDL_TOUCH_MOUSEID && _source == Source::MOUSE) {
                move(mousePixels(event.motion.x, event.motion.y, window, director), director,
                     accepting);
            }
            return true;
        // `accepting` is not asked for here: dropping the release would leave `_source` set, and
        // every later press would be refused.
        case SDL_MOUSEBUTTONUP:
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT &&
                _source == Source::MOUSE) {
                release(mousePixels(event.button.x, event.button.y, window, director), director);
            }
            return true;
        case SDL_FINGERDOWN:
            if (accepting) {
                press(Source::FINGER, event.tfinger.fingerId,
                      fingerPixels(event.tfinger.x, event.tfinger.y, director), director);
            }
            return true;
        case SDL_FINGERMOTION:
            // Finger ids mean something only while a finger owns the touch, so the source is
            // checked as well as the id.
            if (_source == Source::FINGER && event.tfinger.fingerId == _finger) {
                move(fingerPixels(event.tfinger.x, event.tfinger.y, director), director, accepting);
            }
            return true;
        case SDL_FINGERUP:
            if (_source == Source::FINGER && event.tfinger.fingerId == _finger) {
                release(fingerPixels(event.tfinger.x, event.tfinger.y, director), director);
            }
            return true;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            handleKey(event.key, accepting);
            return true;
        case SDL_MOUSEWHEEL:
            if (event.wheel.which != SDL_TOUCH_MOUSEID && accepting) {
                handleWheel(event.wheel, window, director);
            }
            return true;
        default:
            return false;
    }
}

void SdlInput::press(Source source, SDL_FingerID finger, const Vec2& pixels,
                     const Director& director) {
    if (_source != Source::NONE) {
        return;
    }
    // Ownership is claimed only after the area test, so a press in a bar leaves the touch free for
    // another finger or the mouse.
    const Vec2 location = director.convertToGL(pixels);
    if (!insideDesignArea(location, director.getWinSize())) {
        return;
    }
    _source = source;
    _finger = finger;
    _lastLocation = location;
    _queue.push_back({Kind::TOUCH_BEGAN, location});
}

void SdlInput::move(const Vec2& pixels, const Director& director, bool accepting) {
    const Vec2 location = director.convertToGL(pixels);
    // Stored even when the move itself is dropped, so that a later cancellation reports the latest
    // known place.
    _lastLocation = location;
    if (!accepting) {
        return;
    }
    // Moves that pile up within one frame reach the listeners as one.
    if (!_queue.empty() && _queue.back().kind == Kind::TOUCH_MOVED) {
        // Only the last entry is merged, which keeps the order: moves to x = 10, 20 and 30 leave
        // one at 30, but a key press between two moves keeps both.
        _queue.back().location = location;
        return;
    }
    _queue.push_back({Kind::TOUCH_MOVED, location});
}

void SdlInput::release(const Vec2& pixels, const Director& director) {
    const Vec2 location = director.convertToGL(pixels);
    // `_finger` may keep its old value, since it is compared only while `_source` is FINGER.
    _source = Source::NONE;
    _lastLocation = location;
    _queue.push_back({Kind::TOUCH_ENDED, location});
}

void SdlInput::cancelActiveTouch() {
    if (_source == Source::NONE) {
        return;
    }
    _source = Source::NONE;
    // A cancellation has no position of its own; `_lastLocation` is already in design coordinates.
    // Clearing `_source` first means a second call queues nothing.
    _queue.push_back({Kind::TOUCH_CANCELLED, _lastLocation});
}

void SdlInput::handleKey(const SDL_KeyboardEvent& key, bool accepting) {
    const KeyCode code = keyCodeOf(key.keysym.sym);
    // The first press of a held key has `repeat` 0 and passes; the repeats that follow do not.
    if (!accepting || key.repeat != 0 || code == KeyCode::KEY_NONE) {
        return;
    }
    _queue.push_back(
        {key.type == SDL_KEYDOWN ? Kind::KEY_PRESSED : Kind::KEY_RELEASED, Vec2::ZERO, code});
}

void SdlInput::handleWheel(const SDL_MouseWheelEvent& wheel, SDL_Window* window,
                           const Director& director) {
    if (wheel.x == 0 && wheel.y == 0) {
        return;
    }
    // A flipped event with y = -2 is queued as a scroll of 2.
    const int flip = wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1 : 1;
    // The pointer's position comes with the event (SDL 2.26), so a queued turn keeps the place
    // it happened at.
    const Vec2 location =
        director.convertToGL(mousePixels(wheel.mouseX, wheel.mouseY, window, director));
    // Turns are not merged as moves are: two turns of one notch reach the listeners as two
    // scrolls.
    _queue.push_back({Kind::MOUSE_SCROLL, location, KeyCode::KEY_NONE,
                      Vec2(static_cast<float>(flip * wheel.x), static_cast<float>(flip * wheel.y))});
}

void SdlInput::deliver(EventDispatcher& dispatcher) {
    // Listeners may cause more SDL events; they queue for the next frame.
    std::vector<Queued> queue;
    // The swap leaves `_queue` empty before any listener runs, so events queued during dispatch
    // cannot disturb the loop. A `reset` called by a listener likewise clears only what was queued
    // since; the items taken here are still delivered.
    queue.swap(_queue);
    for (const Queued& item : queue) {
        switch (item.kind) {
            case Kind::TOUCH_BEGAN:
                dispatcher.dispatchTouchBegan(kTouchId, item.location);
                break;
            case Kind::TOUCH_MOVED:
                dispatcher.dispatchTouchMoved(kTouchId, item.location);
                break;
            case Kind::TOUCH_ENDED:
                dispatcher.dispatchTouchEnded(kTouchId, item.location);
                break;
            case Kind::TOUCH_CANCELLED:
                dispatcher.dispatchTouchCancelled(kTouchId, item.location);
                break;
            case Kind::KEY_PRESSED:
                dispatcher.dispatchKeyPressed(item.key);
                break;
            case Kind::KEY_RELEASED:
                dispatcher.dispatchKeyReleased(item.key);
                break;
            case Kind::MOUSE_SCROLL:
                dispatcher.dispatchMouseScroll(item.location, item.scroll.x, item.scroll.y);
                break;
        }
    }
}

// A listener that already got the start of a touch hears no end of it after this;
// `cancelActiveTouch` followed by `deliver` is the way to tell it.
void SdlInput::reset() {
    _queue.clear();
    _source = Source::NONE;
    _finger = 0;
    _lastLocation = Vec2::ZERO;
}

}  // namespace engine
