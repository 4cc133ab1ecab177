#pragma once

#include <SDL.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/platform/sdl/SdlFramePacer.h"
#include "engine/platform/sdl/SdlInput.h"
#include "engine/platform/sdl/SdlRendererChoice.h"

namespace engine {

class Application;
class SdlRenderer;

// What the user has made of the window: its size in screen coordinates when not full screen,
// and whether it is in full screen.
struct SdlWindowState {
    int width = 0;
    int height = 0;
    bool fullscreen = false;
};

// How the desktop back end starts.
struct SdlApplicationConfig {
    // The window's title.
    std::string title;
    // The window's size in screen coordinates at start (the design area is 1024 x 768
    // whatever the window's size).
    int width = 1024;
    int height = 768;
    // Opens the window in desktop full screen (ignored headless); `width` and `height` stay the
    // size the window returns to when full screen is left.
    bool fullscreen = false;
    // No window on screen: SDL's offscreen video driver, the software renderer, the dummy
    // audio driver and the virtual clock. Needs no display at all. SDL_VIDEODRIVER and
    // SDL_AUDIODRIVER set in the environment still choose the drivers.
    bool headless = false;
    // How the window draws (see `chooseDrawings`): by default accelerated only where a
    // graphics device drives GL; the other drawing is the fallback. Headless always draws in
    // software.
    SdlRendererPreference renderer = SdlRendererPreference::Automatic;
    // Called once SDL runs, before the application launches (the audio driver is chosen by
    // then): the place to install the sound back end.
    std::function<void()> startAudio;
    // Called in `shutdown` before SDL quits: the place to shut the sound back end down.
    std::function<void()> stopAudio;
};

// The desktop platform: a resizable window (or a headless offscreen target) drawn through
// `SdlRenderer`, input, frame pacing, the application hooks and device information.
//
// `init` starts SDL (without letting D-Bus start a session bus for it, see
// `ScopedSessionBusAutolaunchBlock`), creates the window and the renderer (accelerated only
// where a graphics device drives GL, else SDL's software renderer presenting the window's
// surface without GL: see `chooseDrawings`), installs the renderer, the picture
// codec (`SdlImageCodec`) and the text renderer (`SdlFontRasterizer`), sets the frame size
// and the 1024 x 768 design resolution with the show-all policy, and fills in `Device`. The
// frame size is the window's drawable size in pixels, which a high-DPI screen makes larger
// than its size in screen coordinates; mouse positions are scaled to match.
// `run` launches the application and runs frames until `Director::end`:
//   pending SDL events -> `Director::mainLoop`, whose input step delivers the converted
//   touches and keys (see `SdlInput`) before the scheduler runs.
// In a window each frame advances by the real time since the last one (paced to the
// director's animation interval, stalls cut to one interval); headless, each frame advances by
// exactly one interval and runs without waiting.
// In a window, while nothing moves (no action runs, no per-frame update animates, no redraw or
// task waits: `Director::needsNextFrame`), the loop draws nothing and sleeps until an event
// comes or the next timer is due (see `SdlFramePacer`). The time slept passes in a frame of its
// own before the event that woke the loop is handled, so timers due meanwhile fire and what the
// input starts begins at the wake-up. Tasks queued from other threads wake the loop through an
// SDL event.
//
// Device information: the DPI of the window's display (`Device::kDefaultDPI` when SDL does
// not know it, and headless), read again when the window moves to another display; the
// language of SDL's preferred locales, else of the locale environment, else "en".
//
// Window events make the next frame draw (an uncovered or resized window needs its picture);
// a new window size becomes the director's frame size (the design resolution
// stays); a minimised window or the system sending the application to the background cancels
// the touch in progress, stops the animation and calls `applicationDidEnterBackground`; a
// restored window or the return to the foreground starts the animation and calls
// `applicationWillEnterForeground` (each once per change: restoring a window that was never
// minimised, e.g. from maximised, calls nothing). After each of those hooks the back end
// dispatches the custom event `kEventApplicationDidEnterBackground` or
// `kEventApplicationWillEnterForeground` (engine/platform/ApplicationEvents.h), and a window
// losing the keyboard focus dispatches `kEventApplicationFocusLost`, so that screens react
// without knowing the back end. While the animation is stopped the loop
// still handles events and runs queued tasks, waiting for events in between instead of
// drawing.
//
// Full screen: F11, or Enter with Alt held, toggles the window between its windowed size and
// desktop full screen (SDL_WINDOW_FULLSCREEN_DESKTOP: the desktop's mode, no mode switch); those
// keys are not delivered to the game. The new size arrives as a size event, which sets the frame
// size, so the design area stays letter-boxed on the new shape. The windowed size is what the
// window measures while neither full screen nor maximised. Every user resize and toggle calls
// the window-state callback, for the application to remember. Headless, full screen is ignored
// and the callback never called.
//
// Closing the window ends the director, and so do SIGTERM and SIGINT: while the back
// end runs, their handlers only set a flag (`TerminationSignals`), which the loop reads after
// each round of events.
class SdlApplication {
public:
    SdlApplication();
    // Shuts down what `init` started.
    ~SdlApplication();

    SdlApplication(const SdlApplication&) = delete;
    SdlApplication& operator=(const SdlApplication&) = delete;

    // Starts SDL and the window as `config` says; false (with a log line, and nothing left
    // running) when SDL, the window or the renderer cannot start, or when it runs already.
    // The application object that exists at this point is asked for its context attributes.
    bool init(const SdlApplicationConfig& config);

    // Launches `application` and runs frames until the director ends, then calls its
    // `applicationWillTerminate`; returns its exit status then (0 unless it set one), 1
    // (without the exit hook) when not initialised or when the launch fails.
    int run(Application& application);

    // Launches `application`, runs `frames` frames as `stepFrames` does (fewer when the director
    // ends first) and calls its `applicationWillTerminate`; returns its exit status then (0
    // unless it set one), 1 (without the exit hook) when not initialised or when the launch
    // fails.
    int runFrames(Application& application, int frames);

    // Runs `frames` frames of exactly one animation interval each, handling pending SDL events
    // before each (for headless scripts and tests; works in a window too). Returns false when
    // not initialised or once the director has ended.
    bool stepFrames(int frames);

    // Writes the current frame (the last one drawn) as a PNG file through the installed picture
    // codec (`ScreenCapture`); false with a log line when there is no frame or the file cannot
    // be written. A renderer that loses the picture when presenting it (an accelerated one)
    // draws the frame again for it, reading it before it is presented: one more frame of zero
    // seconds (none draws while the animation is stopped, and the screenshot then fails).
    bool saveScreenshot(const std::string& path);

    // Ends the back end: shuts sound down, uninstalls the renderer and services from the
    // director and the platform, closes the window and quits SDL. Safe to call again.
    void shutdown();

    // Enters (true) or leaves desktop full screen; false (nothing changed) headless, before
    // `init` or when SDL refuses (logged). Calls the window-state callback when it changed.
    bool setFullscreen(bool fullscreen);
    // Whether the window is in full screen.
    bool isFullscreen() const;
    // Sets the windowed size (screen coordinates, each at least 1), applied at once when not
    // in full screen and on leaving it otherwise; false before `init` or for a size below 1.
    bool setWindowedSize(int width, int height);
    // The windowed size and the full-screen choice.
    SdlWindowState getWindowState() const;
    // Called with the new state after the user resized the window or toggled full screen
    // (null: nobody listens).
    void setWindowStateCallback(std::function<void(const SdlWindowState&)> callback) {
        _windowStateCallback = std::move(callback);
    }

    // Whether `init` succeeded and `shutdown` has not run since.
    bool isInitialized() const { return _initialized; }
    // Whether the back end runs without a window on screen.
    bool isHeadless() const { return _headless; }
    // The window (offscreen when headless), or null before `init`.
    SDL_Window* getWindow() const { return _window; }
    // The renderer the director draws through, or null before `init`.
    SdlRenderer* getRenderer() const { return _renderer.get(); }

private:
    // The renderer for the window: the drawings `chooseDrawings` gives, tried in order; null
    // (logged) when none starts.
    SDL_Renderer* createRenderer(SdlRendererPreference preference);
    void pumpEvents();
    void handleEvent(const SDL_Event& event);
    void updateFrameSize();
    // Toggles full screen for the keys that ask for it; false for other key events.
    bool handleFullscreenKey(const SDL_KeyboardEvent& key);
    void noteWindowedSize();
    void reportWindowState();
    void enterBackground();
    void enterForeground();
    void readDeviceInformation();
    void readDisplayDPI();
    Application* application() const;
    // Launches `application` for run or runFrames (`caller`, for the log); false, logged, when
    // the back end is not initialised or the application does not finish launching.
    bool launch(Application& application, const char* caller);
    void runWindowLoop();
    // Calls the launched application's exit hook; its exit status (0 when none was launched).
    int terminateApplication();
    void endOnTerminationSignal();

    SDL_Window* _window = nullptr;
    SDL_Renderer* _sdlRenderer = nullptr;
    std::unique_ptr<SdlRenderer> _renderer;
    SdlInput _input;
    SdlFramePacer _pacer;
    Uint32 _wakeEventType = static_cast<Uint32>(-1);  ///< the event that ends an idle wait
    std::function<void()> _stopAudio;
    std::function<void(const SdlWindowState&)> _windowStateCallback;
    int _windowedWidth = 0;
    int _windowedHeight = 0;
    Application* _application = nullptr;
    bool _sdlStarted = false;
    bool _initialized = false;
    bool _headless = false;
    bool _inBackground = false;
    bool _handlesSignals = false;
};

}  // namespace engine
