#include <cstdio>
#include <ctime>
#include <memory>
#include <string>

#include "app/BoardPreview.h"
#include "app/CommandLine.h"
#include "content/CRBSettingsManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Director.h"
#include "engine/base/Scheduler.h"
#include "engine/files/FileUtils.h"
#include "engine/nodes/Node.h"
#include "engine/platform/sdl/SdlApplication.h"
#include "engine/platform/sdl/SdlAudioBackend.h"

namespace {

// The desktop platform as the game wants it: titled, with the mixer as the sound back end.
engine::SdlApplicationConfig platformConfig(bool headless) {
    engine::SdlApplicationConfig config;
    config.title = "Crumbleton";
    config.headless = headless;
    config.startAudio = [] {
        engine::AudioEngine::setBackend(std::make_unique<engine::SdlAudioBackend>());
    };
    config.stopAudio = [] {
        engine::AudioEngine::end();
        engine::AudioEngine::setBackend(nullptr);
    };
    return config;
}

// Ends the director after `frames` frames of the window's real-clock loop.
void endAfterFrames(engine::Node* counter, int frames) {
    auto remaining = std::make_shared<int>(frames);
    engine::Director::getInstance()->getScheduler()->scheduleUpdate(
        [remaining](float) {
            if (--*remaining <= 0) {
                engine::Director::getInstance()->end();
            }
        },
        counter, 0, false);
}

// Launches the preview and runs it: headless for exactly the frames asked for, in a window
// until it is closed (or for the frames asked for). Returns the process status.
int runPreview(engine::SdlApplication& platform, crumbleton::BoardPreview& preview,
               const crumbleton::CommandLine& options) {
    if (options.headless) {
        if (!preview.applicationDidFinishLaunching()) {
            return 1;
        }
        platform.stepFrames(*options.frames);
        return 0;
    }
    engine::Node* counter = engine::Node::create();
    counter->retain();
    if (options.frames) {
        endAfterFrames(counter, *options.frames);
    }
    const int status = platform.run(preview);
    engine::Director::getInstance()->getScheduler()->unscheduleUpdate(counter);
    counter->release();
    return status;
}

}  // namespace

// Entry point of the game: until the start-up and the screens exist, it opens a playable
// board (see BoardPreview), in a window or headless.
int main(int argc, char** argv) {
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
    if (!options.dataDir.empty()) {
        engine::FileUtils::getInstance()->setWritablePath(options.dataDir);
    }
    if (!options.settingsUrl.empty()) {
        crumbleton::CRBSettingsManager::setServerSettingsUrl(options.settingsUrl);
    }
    srand48(options.seed.value_or(static_cast<long>(std::time(nullptr))));

    engine::SdlApplication platform;
    if (!platform.init(platformConfig(options.headless))) {
        std::fprintf(stderr, "crumbleton: the window could not be opened\n");
        return 1;
    }
    crumbleton::BoardPreview preview(options.assetsDir.empty() ? CRUMBLETON_DEFAULT_ASSETS_DIR
                                                               : options.assetsDir);
    int status = runPreview(platform, preview, options);
    if (status == 0 && !options.screenshot.empty() && !platform.saveScreenshot(options.screenshot)) {
        status = 1;
    }
    platform.shutdown();
    return status;
}
