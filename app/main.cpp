#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>

#include "app/AssetsFolder.h"
#include "app/Autoplay.h"
#include "app/CommandLine.h"
#include "app/DataFolder.h"
#include "app/GameApplication.h"
#include "app/InputScript.h"
#include "app/PlatformServices.h"
#include "app/ScriptedInput.h"
#include "app/WindowPlacement.h"
#include "content/CRBSettingsManager.h"
#include "content/DataProvider.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/platform/LargeAllocations.h"
#include "engine/platform/sdl/SdlApplication.h"
#include "engine/platform/sdl/SdlAudioBackend.h"

namespace {

// The desktop platform as the game wants it: titled, with the window as the player left it and
// the mixer as the sound back end.
engine::SdlApplicationConfig platformConfig(bool headless) {
    engine::SdlApplicationConfig config;
    config.title = "Crumbleton";
    config.headless = headless;
    const crumbleton::WindowPlacement placement = crumbleton::readWindowPlacement();
    config.width = placement.width;
    config.height = placement.height;
    config.fullscreen = placement.fullscreen;
    config.startAudio = [] {
        engine::AudioEngine::setBackend(std::make_unique<engine::SdlAudioBackend>());
    };
    config.stopAudio = [] {
        engine::AudioEngine::end();
        engine::AudioEngine::setBackend(nullptr);
    };
    return config;
}

// Launches the game and runs it: for exactly the frames asked for (one animation interval
// each, without waiting: headless, or a window driven as fast as it draws) or, with a script,
// until its last step when that comes later; else in a window until it is closed. SIGTERM or
// SIGINT ends any run early. The game's exit hook runs at the end. Returns the process status.
int runGame(engine::SdlApplication& platform, crumbleton::GameApplication& game,
            const crumbleton::CommandLine& options, const crumbleton::InputScript* script) {
    if (script != nullptr) {
        return platform.runFrames(game, std::max(script->lastFrame(), options.frames.value_or(0)));
    }
    if (!options.frames) {
        return platform.run(game);
    }
    return platform.runFrames(game, *options.frames);
}

// Reads the script named on the command line into `script`; false with the problem (the line
// of a malformed step) printed.
bool loadScript(const std::string& path, crumbleton::InputScript& script) {
    std::string error;
    if (!crumbleton::InputScript::load(path, script, error)) {
        std::fprintf(stderr, "crumbleton: %s\n", error.c_str());
        return false;
    }
    if (script.steps.empty()) {
        std::fprintf(stderr, "crumbleton: the script \"%s\" has no steps\n", path.c_str());
        return false;
    }
    return true;
}

}  // namespace

// Entry point of the game: it starts at the main menu, in a window or headless.
int main(int argc, char** argv) {
    // Before any thread starts: freed pictures leave the process instead of its heaps.
    engine::returnLargeAllocationsToSystem();
    const crumbleton::CommandLine options = crumbleton::CommandLine::parse(argc, argv);
    if (!options.error.empty()) {
        std::fprintf(stderr, "crumbleton: %s\n%s", options.error.c_str(),
                     crumbleton::CommandLine::usage());
        return 2;
    }
    if (options.showHelp) {
        std::printf("%s", crumbleton::CommandLine::usage());
        return 0;
    }
    if (options.showVersion) {
        std::printf("crumbleton %s\n", CRUMBLETON_VERSION);
        return 0;
    }
    // A malformed script stops the launch before anything runs.
    crumbleton::InputScript script;
    if (!options.script.empty() && !loadScript(options.script, script)) {
        return 2;
    }
    if (std::string error; !crumbleton::useDataFolder(options.dataDir, error)) {
        std::fprintf(stderr, "crumbleton: %s\n", error.c_str());
        return 1;
    }
    // The server-settings download at launch reads it.
    if (!options.settingsUrl.empty()) {
        crumbleton::CRBSettingsManager::setServerSettingsUrl(options.settingsUrl);
    }
    engine::SdlApplication platform;
    if (!platform.init(platformConfig(options.headless))) {
        std::fprintf(stderr, "crumbleton: the window could not be opened\n");
        return 1;
    }
    // Remembered with the settings, which the exit hook saves.
    platform.setWindowStateCallback([](const engine::SdlWindowState& state) {
        crumbleton::storeWindowPlacement({state.width, state.height, state.fullscreen});
    });
    crumbleton::PlatformServices services({options.analyticsUrl, options.testAds});
    crumbleton::GameApplicationOptions launch;
    launch.assetsDir = crumbleton::findAssetsFolder(
        {options.assetsDir, crumbleton::currentExecutablePath(),
         CRUMBLETON_INSTALLED_ASSETS_RELATIVE, CRUMBLETON_DEFAULT_ASSETS_DIR});
    launch.seed = options.seed;
    launch.services = &services;
    // Runs of a fixed number of frames must reach the same screens every time.
    launch.waitForArtwork =
        options.headless || options.frames.has_value() || !options.script.empty();
    crumbleton::GameApplication game(std::move(launch));
    engine::RefPtr<crumbleton::ScriptedInput> scripted;
    if (!options.script.empty()) {
        scripted = crumbleton::ScriptedInput::create(script);
        scripted->start();
    }
    engine::RefPtr<crumbleton::Autoplay> autoplay;
    if (options.autoplay) {
        // Plays whichever game screen runs; it waits on the menus.
        autoplay = crumbleton::Autoplay::create();
        autoplay->start();
    }
    int status = runGame(platform, game, options, scripted ? &script : nullptr);
    if (autoplay) {
        autoplay->stop();
        std::printf("crumbleton: autoplay joined %d pairs and cleared %d boards\n",
                    autoplay->getPairsJoined(), autoplay->getBoardsCleared());
    }
    if (scripted) {
        scripted->stop();
        if (!scripted->isFinished()) {
            std::fprintf(stderr, "crumbleton: the run ended before the script's last step\n");
            status = status == 0 ? 1 : status;
        }
        if (scripted->getFailedScreenshots() > 0) {
            status = status == 0 ? 1 : status;
        }
    }
    if (status == 0 && !options.screenshot.empty() &&
        !platform.saveScreenshot(options.screenshot)) {
        status = 1;
    }
    platform.shutdown();
    // Records made while loading (refused ones too) wait in the pool for a frame that a failed
    // launch never runs; release them with the content store before leaving.
    crumbleton::DataProvider::destroyInstance();
    engine::AutoreleasePool::getInstance()->clear();
    return status;
}
