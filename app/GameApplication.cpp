/*
 * Runs the game's life cycle, from seeding the random draws to saving the settings at the end. The
 * launch sets up assets, settings, services, screens and geometry in that order, then loads the
 * artwork either on the spot or in the background, where listeners show progress and later bring
 * up the menu. Sound starts separately, after the first picture. Because loading and sound finish
 * at times of their own, a few flags record how far the launch has got, whether the sound runs and
 * whether the game is in the background, and the handlers consult them before acting.
 */
#include "app/GameApplication.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <utility>

#include "app/ArtworkPreloader.h"
#include "app/LoadingScene.h"
#include "app/PlatformServices.h"
#include "board/GameField.h"
#include "content/CRBSettingsManager.h"
#include "content/DataProvider.h"
#include "content/GameSkin.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/ResolutionPolicy.h"
#include "engine/files/FileUtils.h"
#include "engine/platform/Device.h"
#include "framework/sound/EffectsSet.h"
#include "framework/sound/SoundManager.h"
#include "screens/GameScreens.h"
#include "screens/TransitionEatConstants.h"

namespace crumbleton {

namespace {

// The DPI at which a design point is one pixel at vertical scale 1.
constexpr float kReferenceDpi = 132.0f;
// Up to this ratio the interface keeps its layout size.
constexpr float kLargestUnscaledRatio = 2.0f;

// Rounds to the nearest whole number, halves away from zero, so a reading of 767.6 is logged as
// 768 and not cut to 767.
int whole(float value) {
    return static_cast<int>(std::lround(value));
}

// Whether some skin of the content has a shape, candy set and background that make a board
// (every choice passed over is logged by `isPlayable`): without one, no round could start.
bool hasPlayableChoice() {
    // Tries the combinations on a field of its own and stops at the first playable one. The skin
    // is set before the indices because they count within that skin's lists. A skin with an empty
    // list of shapes, candy sets or backgrounds adds no combination, and no skins at all give
    // false.
    engine::RefPtr<GameField> field = GameField::create();
    for (GameSkin* skin : DataProvider::getInstance()->getGameSkins()) {
        field->setSkin(skin);
        for (uint32_t shape = 0; shape < skin->getShapes().size(); ++shape) {
            field->setShapeIndex(shape);
            for (uint32_t set = 0; set < skin->getCellSets().size(); ++set) {
                field->setCellsSetIndex(set);
                for (uint32_t background = 0; background < skin->getBackgrounds().size();
                     ++background) {
                    field->setBackgroundIndex(background);
                    if (field->isPlayable()) {
                        return true;
                    }
                }
            }
        }
    }
    return false;
}

}  // namespace

// The seed is set here, ahead of the launch, so that draws made with the drand48 family during it
// already follow a given seed. Without one, two starts within the same second draw the same
// numbers.
GameApplication::GameApplication(GameApplicationOptions options) : _options(std::move(options)) {
    srand48(_options.seed.value_or(static_cast<long>(std::time(nullptr))));
    if (!_options.registerScreens) {
        _options.registerScreens = registerGameScreens;
    }
}

GameApplication::~GameApplication() {
    // The loader's listeners hold a plain pointer to this object, so a load still under way must
    // be cancelled before the object goes. The pointer is null when the launch did not get as far
    // as the artwork.
    if (_artwork != nullptr) {
        _artwork->cancel();
    }
}

void GameApplication::initGLContextAttrs() {
    setGLContextAttrs(engine::GLContextAttrs{8, 8, 8, 8, 24, 8});
}

bool GameApplication::applicationDidFinishLaunching() {
    _launched = true;
    // Has to come before anything that reads content: the playable check goes through the skins,
    // and the settings take their defaults from the assets.
    useAssetsFolder();
    if (!hasPlayableChoice()) {
        engine::log("GameApplication: no skin in \"%s\" offers a playable shape, candy set and "
                    "background; the game cannot start",
                    _options.assetsDir.c_str());
        return false;
    }
    // Counts this launch; the first one switches the music on.
    CRBSettingsManager::getInstance();
    if (_options.services != nullptr) {
        _options.services->start();
    }
    // The factories must be in place before the main menu is asked for, which can happen at the
    // end of this method or later from onArtworkLoaded.
    _options.registerScreens();
    setUpGeometry();

    _artwork = ArtworkPreloader::create(ArtworkPreloader::listLaunchArtwork());
    if (_options.waitForArtwork) {
        _artwork->loadNow();
    } else {
        ArtworkPreloader::Listener listener;
        // The listeners are set before loading starts and run later through this object.
        // onProgress tests the scene because a quick load finishes without one, and
        // showLoadingScene may fail to make it.
        listener.onSlow = [this] { showLoadingScene(); };
        listener.onProgress = [this](std::size_t loaded, std::size_t count) {
            if (_loadingScene != nullptr) {
                _loadingScene->setProgress(loaded, count);
            }
        };
        listener.onDone = [this] { onArtworkLoaded(); };
        _artwork->loadAsync(kProgressDelay, std::move(listener));
    }

    logScreen();
    updateInterfaceScale();
    engine::Director::getInstance()->setAnimationInterval(kAnimationInterval);
    startSoundAfterFirstPicture();
    // From here on onArtworkLoaded shows the menu itself. If loading finished before this point,
    // that call returned early and the isDone test below lets the launch show the menu, so it is
    // shown once on either path.
    _launchStepsDone = true;
    if (!_artwork->isDone()) {
        return true;  // the main menu follows the artwork (onArtworkLoaded)
    }
    return showMainMenu();
}

void GameApplication::useAssetsFolder() const {
    // The search paths are built by joining strings, so the root needs its closing slash: "data"
    // becomes "data/" and then "data/images/". An empty root stays empty, since adding a slash
    // would turn it into the file system's root.
    std::string root = _options.assetsDir;
    if (!root.empty() && root.back() != '/') {
        root += '/';
    }
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // A file is looked up in "images/hd/" and "hd/" before "images/" and the root.
    files->setSearchPaths({root, root + "images/"});
    files->setSearchResolutionsOrder({kResourceDirectory});
}

void GameApplication::setUpGeometry() {
    engine::Director* director = engine::Director::getInstance();
    director->setDesignResolutionSize(kDesignWidth, kDesignHeight, engine::ResolutionPolicy::SHOW_ALL);
    // 768 / 768 gives a scale of 1: one picture pixel covers one design point.
    director->setContentScaleFactor(kResourceHeight / kDesignHeight);
}

void GameApplication::logScreen() {
    const engine::Director* director = engine::Director::getInstance();
    const engine::Size& frame = director->getFrameSize();
    const float contentScale = director->getContentScaleFactor();
    const engine::Size& window = director->getWinSize();
    engine::log("Physical screen size: %d x %d", whole(frame.width), whole(frame.height));
    engine::log("Logical screen size: %d x %d", whole(frame.width / contentScale),
                whole(frame.height / contentScale));
    engine::log("Device DPI: %d", whole(engine::Device::getDPI()));
    engine::log("Used resolution: %s", kResourceDirectory);
    engine::log("Window size: %d x %d", whole(window.width), whole(window.height));
}

float GameApplication::computeInterfaceScale(float dpi, float verticalScale) {
    // With a vertical scale of 1, 264 DPI gives a ratio of 2 and a scale of 1, and 330 DPI gives
    // 2.5 and 1.25. Half of 2 is 1, so the scale does not jump at the limit.
    const float ratio = dpi / (verticalScale * kReferenceDpi);
    // A vertical scale of 0 makes the ratio infinite or NaN, and a DPI of 0 makes it 0; both end
    // here.
    if (!std::isfinite(ratio) || !(ratio > 0.0f)) {
        return 1.0f;
    }
    return ratio <= kLargestUnscaledRatio ? 1.0f : ratio * 0.5f;
}

void GameApplication::updateInterfaceScale() {
    const engine::Director* director = engine::Director::getInstance();
    const float designHeight = director->getWinSize().height;
    // Needs the design resolution, so setUpGeometry must have run. A viewport 1536 pixels high
    // over a design height of 768 gives 2. The 0 for a missing height avoids the division and is
    // reported below as unusable.
    const float verticalScale =
        designHeight > 0.0f ? director->getViewportRect().size.height / designHeight : 0.0f;
    const float dpi = engine::Device::getDPI();
    if (!(std::isfinite(dpi) && dpi > 0.0f && std::isfinite(verticalScale) && verticalScale > 0.0f)) {
        engine::log("GameApplication: no usable screen reading (DPI %g, vertical scale %g); "
                    "the interface keeps its size",
                    static_cast<double>(dpi), static_cast<double>(verticalScale));
    }
    _interfaceScale = computeInterfaceScale(dpi, verticalScale);
    engine::log("Interface scale: %f", static_cast<double>(_interfaceScale));
}

void GameApplication::setUpSound() {
    framework::SoundManager* sound = framework::SoundManager::getInstance();
    sound->setEffectFilesExtension(".wav");
    sound->addEffectsSet(framework::EffectsSet(kMusicMenuFile, 1, 1), kEffectsSetMusicMenu);
    sound->addEffectsSet(framework::EffectsSet(kSoundBiteMask, 1, 3), kEffectsSetBite);
    // Looks up the set registered under the same name above, so the registration has to come
    // first.
    sound->setBackgroundMusic(sound->getEffectsSets(kEffectsSetMusicMenu), 1.0f, true, true);
}

void GameApplication::startSoundAfterFirstPicture() {
    // The task at the end of the first drawn frame runs before that picture is presented; the
    // one it queues runs at the start of the next frame, after it. Opening the sound device
    // and decoding the music would otherwise hold the first picture back.
    const std::weak_ptr<bool> alive = _alive;
    engine::Director::getInstance()->runAtEndOfNextDrawnFrame([this, alive](engine::Renderer*) {
        engine::Director::getInstance()->performInMainThread([this, alive] {
            if (!alive.expired()) {
                startSound();
            }
        });
    });
}

void GameApplication::startSound() {
    // From now on applicationDidEnterBackground may use the audio engine. Until this is set it
    // leaves the engine alone.
    _soundStarted = true;
    setUpSound();
    framework::SoundManager::getInstance()->setBackgroundMusicIsPlaying(
        CRBSettingsManager::getInstance()->getBool(kSettingsPropertyMusic, false), true, true);
    if (_inBackground) {
        // Sent to the background between the first picture and now: it resumes on return.
        engine::AudioEngine* audio = engine::AudioEngine::getInstance();
        _musicPausedInBackground = audio->isBackgroundMusicPlaying();
        if (_musicPausedInBackground) {
            audio->pauseBackgroundMusic();
        }
    }
}

void GameApplication::showLoadingScene() {
    _loadingScene = LoadingScene::create();
    if (_loadingScene == nullptr) {
        engine::log("GameApplication: the loading scene could not be made; loading on");
        return;
    }
    // Progress reported before the scene existed was dropped by the listener, so the scene is
    // given the current count at once.
    _loadingScene->setProgress(_artwork->getLoadedCount(), _artwork->getPictures().size());
    engine::Director::getInstance()->runWithScene(_loadingScene.get());
}

void GameApplication::onArtworkLoaded() {
    if (!_launchStepsDone) {
        return;  // loaded within the launch, which shows the menu itself
    }
    if (!showMainMenu()) {
        // Better no window than an empty one: the run ends and reports the failure.
        setExitStatus(EXIT_FAILURE);
        engine::Director::getInstance()->end();
    }
    // Gives up this object's hold on the scene. Later progress calls find null, and
    // getLoadingScene reports that none shows.
    _loadingScene = nullptr;
}

bool GameApplication::showMainMenu() {
    if (!GameScreens::showMainMenu(true)) {
        engine::log("GameApplication: the main menu could not be shown; the game ends");
        return false;
    }
    return true;
}

bool GameApplication::isArtworkLoaded() const {
    return _artwork != nullptr && _artwork->isDone();
}

void GameApplication::applicationDidEnterBackground() {
    _inBackground = true;
    engine::Director::getInstance()->stopAnimation();
    // Before the sound has started there is nothing to pause (and the device stays closed).
    if (_soundStarted) {
        engine::AudioEngine* audio = engine::AudioEngine::getInstance();
        // Remembers whether music was playing, so that music the player had switched off stays off
        // on return.
        _musicPausedInBackground = audio->isBackgroundMusicPlaying();
        if (_musicPausedInBackground) {
            audio->pauseBackgroundMusic();
        }
    }
    if (_options.services != nullptr) {
        _options.services->enterBackground();
    }
}

void GameApplication::applicationWillEnterForeground() {
    // Cleared first, so a sound start still waiting in the queue plays normally instead of pausing
    // itself.
    _inBackground = false;
    updateInterfaceScale();
    engine::Director::getInstance()->startAnimation();
    if (_musicPausedInBackground) {
        engine::AudioEngine::getInstance()->resumeBackgroundMusic();
        // Reset so that a second call without a new pause does not resume the music again.
        _musicPausedInBackground = false;
    }
}

void GameApplication::applicationWillTerminate() {
    if (_artwork != nullptr) {
        // No listener should build a menu or scene while the game is shutting down.
        _artwork->cancel();
    }
    if (_options.services != nullptr) {
        _options.services->terminate();
    }
    // Asking for the settings manager counts a launch, so it is left alone when the launch never
    // began.
    if (_launched) {
        CRBSettingsManager::getInstance()->save();
    }
}

}  // namespace crumbleton
