#include "engine/platform/sdl/SdlApplication.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/director/Director.h"
#include "engine/director/ResolutionPolicy.h"
#include "engine/director/ScreenCapture.h"
#include "engine/events/EventDispatcher.h"
#include "engine/platform/Application.h"
#include "engine/platform/ApplicationEvents.h"
#include "engine/platform/Device.h"
#include "engine/platform/Image.h"
#include "engine/platform/ImageCodec.h"
#include "engine/platform/Platform.h"
#include "engine/platform/TerminationSignals.h"
#include "engine/platform/sdl/SdlClipboard.h"
#include "engine/platform/sdl/SdlFontRasterizer.h"
#include "engine/platform/sdl/SdlImageCodec.h"
#include "engine/platform/sdl/SdlRenderer.h"
#include "engine/platform/sdl/SdlRendererChoice.h"
#include "engine/platform/sdl/SdlSessionBus.h"

namespace engine {

namespace {

constexpr float kDesignWidth = 1024.0f;
constexpr float kDesignHeight = 768.0f;
// How long a loop with the animation stopped waits for an event before it runs queued tasks.
constexpr int kIdleWaitMilliseconds = 50;

// Whole milliseconds for an SDL wait, rounded up so that a wait for a timer does not wake
// just before it is due.
int waitMilliseconds(double seconds) {
    const double milliseconds = std::ceil(std::max(0.0, seconds) * 1000.0);
    return static_cast<int>(std::min(milliseconds, 1e6));
}

double clockSeconds() {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

void applyContextAttributes(const GLContextAttrs& attrs) {
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, attrs.redBits);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, attrs.greenBits);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, attrs.blueBits);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, attrs.alphaBits);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, attrs.depthBits);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, attrs.stencilBits);
}

}  // namespace

// --- SdlApplication ----------------------------------------------------------------------------

SdlApplication::SdlApplication() = default;

SdlApplication::~SdlApplication() {
    shutdown();
}

bool SdlApplication::init(const SdlApplicationConfig& config) {
    if (_initialized) {
        log("SdlApplication: already running");
        return false;
    }
    _headless = config.headless;
    if (_headless) {
        // Hints give way to the environment variables of the same names, so a user's choice
        // of driver still holds. SDL forgets its hints when it quits.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        // The software renderer draws into the window's own surface; without this the
        // offscreen driver would load EGL to present that surface.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    // The system's back key arrives as a key instead of closing the application.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    // Ours before SDL's: SDL then leaves SIGTERM and SIGINT to the loop's flag.
    TerminationSignals::install();
    _handlesSignals = true;
    {
        // SDL links to the session bus while it starts; it must not start a bus for that.
        const ScopedSessionBusAutolaunchBlock noAutolaunchedBus;
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
            log("SdlApplication: SDL cannot start: %s", SDL_GetError());
            return false;
        }
    }
    _sdlStarted = true;

    if (Application* app = Application::getInstance()) {
        app->initGLContextAttrs();
    }
    if (!_headless) {
        applyContextAttributes(Application::getGLContextAttrs());
    }

    const int width = config.width > 0 ? config.width : static_cast<int>(kDesignWidth);
    const int height = config.height > 0 ? config.height : static_cast<int>(kDesignHeight);
    Uint32 windowFlags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (config.fullscreen && !_headless) {
        windowFlags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    _window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               width, height, windowFlags);
    if (_window == nullptr) {
        log("SdlApplication: cannot open a %d x %d window: %s", width, height, SDL_GetError());
        shutdown();
        return false;
    }
    _sdlRenderer = createRenderer(config.renderer);
    if (_sdlRenderer == nullptr) {
        shutdown();
        return false;
    }
    _renderer = std::make_unique<SdlRenderer>(_sdlRenderer);
    _windowedWidth = width;
    _windowedHeight = height;

    Director* director = Director::getInstance();
    director->setRenderer(_renderer.get());
    updateFrameSize();
    director->setDesignResolutionSize(kDesignWidth, kDesignHeight, ResolutionPolicy::SHOW_ALL);
    director->setInputHandler(
        [this] { _input.deliver(*Director::getInstance()->getEventDispatcher()); });
    Platform::setImageCodec(&SdlImageCodec::shared());
    Platform::setFontRasterizer(&SdlFontRasterizer::shared());
    Platform::setClipboard(&SdlClipboard::shared());
    readDeviceInformation();

    // Tasks queued from other threads wake a loop that sleeps while nothing moves.
    _wakeEventType = SDL_RegisterEvents(1);
    if (_wakeEventType != static_cast<Uint32>(-1)) {
        const Uint32 type = _wakeEventType;
        MainThreadQueue::getInstance()->setWakeHandler([type] {
            SDL_Event wake{};
            wake.type = type;
            SDL_PushEvent(&wake);
        });
    }

    _input.reset();
    _inBackground = false;
    _initialized = true;
    if (config.startAudio) {
        config.startAudio();
    }
    _stopAudio = config.stopAudio;
    return true;
}

SDL_Renderer* SdlApplication::createRenderer(SdlRendererPreference preference) {
    SdlGraphicsSituation situation;
    situation.preference = preference;
    situation.headless = _headless;
    situation.hasGraphicsDevice = hasGraphicsDevice();
    if (const char* driver = SDL_getenv("SDL_RENDER_DRIVER")) {
        situation.requestedRenderDriver = driver;
    }
    for (const SdlDrawing drawing : chooseDrawings(situation)) {
        SDL_Renderer* renderer = nullptr;
        if (drawing == SdlDrawing::Software) {
            // The window's surface is shown as it is; left to itself SDL would present it
            // through a GL texture and load the GL driver for nothing. The environment
            // variable of the same name still decides.
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
            renderer =
                SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
        } else {
            renderer = SDL_CreateRenderer(_window, -1,
                                          SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
        }
        if (renderer != nullptr) {
            return renderer;
        }
        log("SdlApplication: no %s renderer: %s",
            drawing == SdlDrawing::Software ? "software" : "accelerated", SDL_GetError());
    }
    log("SdlApplication: cannot create a renderer");
    return nullptr;
}

void SdlApplication::readDisplayDPI() {
    float dpi = 0.0f;
    if (!_headless) {
        const int display = SDL_GetWindowDisplayIndex(_window);
        if (display < 0 || SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) != 0) {
            dpi = 0.0f;
        }
    }
    // Zero means unknown: the device reports its default.
    Device::setDPI(dpi);
}

void SdlApplication::readDeviceInformation() {
    readDisplayDPI();

    std::string language;
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        for (const SDL_Locale* locale = locales; locale->language != nullptr; ++locale) {
            language = Device::languageCodeFromLocale(locale->language);
            if (!language.empty()) {
                break;
            }
        }
        SDL_free(locales);
    }
    // Without one from SDL the device falls back to the locale environment, then "en".
    Device::setCurrentLanguageCode(language);
}

void SdlApplication::shutdown() {
    if (_stopAudio) {
        std::function<void()> stopAudio = std::move(_stopAudio);
        _stopAudio = nullptr;
        stopAudio();
    }
    Director* director = Director::getInstance();
    if (_renderer && director->getRenderer() == _renderer.get()) {
        director->setRenderer(nullptr);
    }
    if (_initialized) {
        director->setInputHandler(nullptr);
        MainThreadQueue::getInstance()->setWakeHandler(nullptr);
        if (Platform::getImageCodec() == &SdlImageCodec::shared()) {
            Platform::setImageCodec(nullptr);
        }
        if (Platform::getFontRasterizer() == &SdlFontRasterizer::shared()) {
            Platform::setFontRasterizer(nullptr);
        }
        if (Platform::getClipboard() == &SdlClipboard::shared()) {
            Platform::setClipboard(nullptr);
        }
    }
    _renderer.reset();
    if (_sdlRenderer != nullptr) {
        SDL_DestroyRenderer(_sdlRenderer);
        _sdlRenderer = nullptr;
    }
    if (_window != nullptr) {
        SDL_DestroyWindow(_window);
        _window = nullptr;
    }
    if (_sdlStarted) {
        SDL_Quit();
        _sdlStarted = false;
    }
    _input.reset();
    _application = nullptr;
    _windowStateCallback = nullptr;
    _windowedWidth = 0;
    _windowedHeight = 0;
    _initialized = false;
    _inBackground = false;
    if (_handlesSignals) {
        TerminationSignals::uninstall();
        _handlesSignals = false;
    }
}

bool SdlApplication::launch(Application& application, const char* caller) {
    if (!_initialized) {
        log("SdlApplication: %s before init", caller);
        return false;
    }
    _application = &application;
    if (!application.applicationDidFinishLaunching()) {
        log("SdlApplication: the application did not finish launching");
        _application = nullptr;
        return false;
    }
    return true;
}

int SdlApplication::run(Application& application) {
    if (!launch(application, "run")) {
        return 1;
    }
    Director* director = Director::getInstance();
    if (_headless) {
        while (!director->hasEnded()) {
            if (!director->isAnimating()) {
                SDL_WaitEventTimeout(nullptr, kIdleWaitMilliseconds);
            }
            pumpEvents();
            director->mainLoop(director->getAnimationInterval());
        }
    } else {
        runWindowLoop();
    }
    return terminateApplication();
}

int SdlApplication::runFrames(Application& application, int frames) {
    if (!launch(application, "runFrames")) {
        return 1;
    }
    stepFrames(frames);
    return terminateApplication();
}

int SdlApplication::terminateApplication() {
    Application* launched = _application;
    _application = nullptr;
    if (launched == nullptr) {
        return 0;
    }
    launched->applicationWillTerminate();
    return launched->getExitStatus();
}

void SdlApplication::endOnTerminationSignal() {
    if (TerminationSignals::takeRequest()) {
        log("SdlApplication: asked to terminate; ending after this frame");
        Director::getInstance()->end();
    }
}

void SdlApplication::runWindowLoop() {
    Director* director = Director::getInstance();
    _pacer.start(clockSeconds());
    bool wasAnimating = true;
    while (!director->hasEnded()) {
        if (!director->isAnimating()) {
            // Nothing draws: sleep until an event comes, waking now and then for queued tasks.
            SDL_WaitEventTimeout(nullptr, kIdleWaitMilliseconds);
        }
        pumpEvents();
        const bool animating = director->isAnimating();
        if (animating && !wasAnimating) {
            // The time spent stopped is not animation time.
            _pacer.start(clockSeconds() - director->getAnimationInterval());
        }
        wasAnimating = animating;
        const double interval = director->getAnimationInterval();
        director->mainLoop(static_cast<float>(_pacer.frameDelta(clockSeconds(), interval)));
        if (!director->isAnimating()) {
            continue;
        }
        const SdlFramePacer::Wait wait =
            _pacer.waitAfterFrame(clockSeconds(), interval, director->needsNextFrame(),
                                  director->getTimeUntilNextTimer());
        if (!wait.untilEvent) {
            if (wait.seconds >= 0.001) {
                SDL_Delay(static_cast<Uint32>(wait.seconds * 1000.0));
            }
            continue;
        }
        // Nothing moves: no frame draws until an event comes or the next timer is due.
        SDL_Event event;
        const bool woken = SDL_WaitEventTimeout(&event, waitMilliseconds(wait.seconds)) != 0;
        // The time slept passes in a frame of its own, before the event that ended the sleep
        // is handled: timers due meanwhile fire, and what the input starts (actions, timers)
        // begins at the wake-up instead of jumping by the whole sleep.
        if (!director->hasEnded() && director->isAnimating()) {
            director->mainLoop(static_cast<float>(_pacer.frameDelta(clockSeconds(), interval)));
        }
        if (woken) {
            handleEvent(event);
        }
    }
}

bool SdlApplication::stepFrames(int frames) {
    if (!_initialized) {
        log("SdlApplication: stepFrames before init");
        return false;
    }
    Director* director = Director::getInstance();
    for (int i = 0; i < frames; ++i) {
        if (director->hasEnded()) {
            return false;
        }
        pumpEvents();
        director->mainLoop(director->getAnimationInterval());
    }
    return !director->hasEnded();
}

bool SdlApplication::saveScreenshot(const std::string& path) {
    if (!_initialized) {
        log("SdlApplication: no frame to save as \"%s\"", path.c_str());
        return false;
    }
    ImageCodec* installed = Platform::getImageCodec();
    ImageCodec* codec = installed != nullptr ? installed : &SdlImageCodec::shared();
    SDL_RendererInfo info{};
    const bool keepsFrame =
        SDL_GetRendererInfo(_sdlRenderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    if (keepsFrame) {
        return ScreenCapture::saveRendererOutput(_renderer.get(), path, codec);
    }
    // The presented picture is gone: draw the frame again, without advancing time, and read
    // it before it is presented.
    // A frame that does not draw (the animation stopped) leaves the task behind; the shared
    // state tells it later that nobody waits any more.
    struct Capture {
        bool waiting = true;
        bool ran = false;
        bool saved = false;
    };
    auto capture = std::make_shared<Capture>();
    Director* director = Director::getInstance();
    director->runAtEndOfNextDrawnFrame([capture, path, codec](Renderer* renderer) {
        if (capture->waiting) {
            capture->ran = true;
            capture->saved = ScreenCapture::saveRendererOutput(renderer, path, codec);
        }
    });
    director->mainLoop(0.0f);
    capture->waiting = false;
    if (!capture->ran) {
        log("SdlApplication: no frame was drawn to save as \"%s\"", path.c_str());
    }
    return capture->saved;
}

void SdlApplication::pumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        handleEvent(event);
    }
    endOnTerminationSignal();
}

void SdlApplication::handleEvent(const SDL_Event& event) {
    Director* director = Director::getInstance();
    switch (event.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            director->end();
            return;
        case SDL_APP_WILLENTERBACKGROUND:
            enterBackground();
            return;
        case SDL_APP_DIDENTERFOREGROUND:
            enterForeground();
            return;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            director->setNeedsRedraw();
            return;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (!handleFullscreenKey(event.key)) {
                _input.handleEvent(event, _window, *director);
            }
            return;
        case SDL_WINDOWEVENT:
            // Shown, uncovered, resized, restored...: the window needs its picture again.
            director->setNeedsRedraw();
            switch (event.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    updateFrameSize();
                    noteWindowedSize();
                    break;
                case SDL_WINDOWEVENT_RESIZED:
                    // Sent when the user or the window manager changed the size.
                    noteWindowedSize();
                    reportWindowState();
                    break;
                case SDL_WINDOWEVENT_DISPLAY_CHANGED:
                    readDisplayDPI();
                    updateFrameSize();
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    director->getEventDispatcher()->dispatchCustomEvent(
                        kEventApplicationFocusLost);
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    enterBackground();
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                    enterForeground();
                    break;
                default:
                    break;
            }
            return;
        default:
            if (event.type == _wakeEventType) {
                return;  // only there to end a wait; the queued tasks run in the next frame
            }
            _input.handleEvent(event, _window, *director);
            return;
    }
}

bool SdlApplication::handleFullscreenKey(const SDL_KeyboardEvent& key) {
    const SDL_Keycode sym = key.keysym.sym;
    const bool altEnter =
        (sym == SDLK_RETURN || sym == SDLK_KP_ENTER) && (key.keysym.mod & KMOD_ALT) != 0;
    if (sym != SDLK_F11 && !altEnter) {
        return false;
    }
    if (key.type == SDL_KEYDOWN && key.repeat == 0) {
        setFullscreen(!isFullscreen());
    }
    return true;
}

bool SdlApplication::setFullscreen(bool fullscreen) {
    if (!_initialized || _headless) {
        return false;
    }
    if (fullscreen == isFullscreen()) {
        return true;
    }
    if (SDL_SetWindowFullscreen(_window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        log("SdlApplication: cannot %s full screen: %s", fullscreen ? "enter" : "leave",
            SDL_GetError());
        return false;
    }
    if (!fullscreen && _windowedWidth > 0 && _windowedHeight > 0) {
        SDL_SetWindowSize(_window, _windowedWidth, _windowedHeight);
    }
    // The size event follows; the frame size is set now too, so this frame letter-boxes right.
    updateFrameSize();
    Director::getInstance()->setNeedsRedraw();
    reportWindowState();
    return true;
}

bool SdlApplication::isFullscreen() const {
    return _window != nullptr && (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN) != 0;
}

bool SdlApplication::setWindowedSize(int width, int height) {
    if (!_initialized || width < 1 || height < 1) {
        return false;
    }
    _windowedWidth = width;
    _windowedHeight = height;
    if (!isFullscreen()) {
        SDL_SetWindowSize(_window, width, height);
    }
    return true;
}

SdlWindowState SdlApplication::getWindowState() const {
    return SdlWindowState{_windowedWidth, _windowedHeight, isFullscreen()};
}

void SdlApplication::noteWindowedSize() {
    if (_window == nullptr ||
        (SDL_GetWindowFlags(_window) &
         (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)) != 0) {
        return;
    }
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(_window, &width, &height);
    if (width > 0 && height > 0) {
        _windowedWidth = width;
        _windowedHeight = height;
    }
}

void SdlApplication::reportWindowState() {
    if (_headless || !_windowStateCallback) {
        return;
    }
    // A copy: the listener may replace the callback.
    const std::function<void(const SdlWindowState&)> callback = _windowStateCallback;
    callback(getWindowState());
}

void SdlApplication::updateFrameSize() {
    int width = 0;
    int height = 0;
    if (SDL_GetRendererOutputSize(_sdlRenderer, &width, &height) != 0 || width <= 0 ||
        height <= 0) {
        // A minimised window may report no size; the last one stays.
        return;
    }
    Director::getInstance()->setFrameSize(
        Size(static_cast<float>(width), static_cast<float>(height)));
}

Application* SdlApplication::application() const {
    return _application != nullptr ? _application : Application::getInstance();
}

void SdlApplication::enterBackground() {
    if (_inBackground) {
        return;
    }
    _inBackground = true;
    _input.cancelActiveTouch();
    Director::getInstance()->stopAnimation();
    if (Application* app = application()) {
        app->applicationDidEnterBackground();
    }
    Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
        kEventApplicationDidEnterBackground);
}

void SdlApplication::enterForeground() {
    if (!_inBackground) {
        return;
    }
    _inBackground = false;
    Director::getInstance()->startAnimation();
    if (Application* app = application()) {
        app->applicationWillEnterForeground();
    }
    Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
        kEventApplicationWillEnterForeground);
}

}  // namespace engine
