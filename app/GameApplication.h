#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/platform/Application.h"

namespace crumbleton {

class ArtworkPreloader;
class LoadingScene;
class PlatformServices;

// The sound manager's list that holds the menu music.
inline constexpr const char* kEffectsSetMusicMenu = "music_menu";
// The file of the menu music.
inline constexpr const char* kMusicMenuFile = "music/game_wheel.mp3";
// The bite effects (indices 1 to 3), played by the eat transition from the list "bite".
inline constexpr const char* kSoundBiteMask = "sounds/bite_%d";

// How the game is launched.
struct GameApplicationOptions {
    // The folder of the game's assets; its "images" folder (with the "hd" pictures) is searched
    // too.
    std::string assetsDir;
    // The seed of the process's random draws (`srand48`); none: the current time in seconds.
    std::optional<long> seed;
    // The platform services started, backgrounded and flushed with the game (not owned; null:
    // none, as for an application made by a test).
    PlatformServices* services = nullptr;
    // Whether the launch loads the artwork before it returns and shows the main menu at once,
    // instead of loading it in the background behind a progress scene: for runs of a fixed
    // number of frames, which must reach the same screens every time.
    bool waitForArtwork = false;
    // Installs the factories of the game's screens (`registerGameScreens`); tests put their
    // own fakes in.
    std::function<void()> registerScreens;
};

// The game's application object: the launch wires the services, fixes the screen geometry,
// counts the launch in the settings, preloads the shared artwork, sets up the sounds and the
// music and shows the main menu (`GameScreens::showMainMenu`), in this order:
//
//   1. assets folder, search paths "images" and resolution "hd" (the settings read their
//      defaults from the assets);
//   2. the game settings (`CRBSettingsManager`: the launch counter, music on at the first
//      launch);
//   3. the platform services: store helper, analytics, ads with their providers, then the
//      server-settings download ("notif_ss_updated" reloads the ads);
//   4. the design resolution 1024 x 768 shown whole (letter-boxed), content scale 1;
//   5. the artwork: "menus.png", "backgrounds.png", every skin's candy sheets and backgrounds;
//   6. the screen's sizes and DPI in the log, then the interface scale;
//   7. the animation interval (1/60 s); in the frame after the first picture, the effect sets
//      and the music as "setting-music" says;
//   8. the main menu, once the artwork has loaded.
//
// The artwork loads in the background: when it takes longer than `kProgressDelay` of frame
// time, a `LoadingScene` shows how far it got until the menu replaces it. A main menu that
// cannot be built fails the launch (false) or, when it was asked for after the launch, sets
// the exit status 1 and ends the director; either way the process exits non-zero instead of
// showing an empty window.
//
// Going to the background pauses the music (when it plays) and saves what the services keep;
// coming back recomputes the interface scale and resumes the music. The round pauses through
// the game screen, not here.
class GameApplication : public engine::Application {
public:
    // The size all layouts are made for.
    static constexpr float kDesignWidth = 1024.0f;
    static constexpr float kDesignHeight = 768.0f;
    // The one artwork set: its height over the design height is the content scale factor.
    static constexpr float kResourceHeight = 768.0f;
    static constexpr const char* kResourceDirectory = "hd";
    // Seconds per frame.
    static constexpr float kAnimationInterval = 1.0f / 60.0f;
    // Seconds of loading after which the progress scene shows.
    static constexpr float kProgressDelay = 0.15f;

    explicit GameApplication(GameApplicationOptions options);
    ~GameApplication() override;

    // The drawing context's bits: 8 for each colour and alpha, depth 24, stencil 8.
    void initGLContextAttrs() override;
    // The launch (see the class comment); false, logged, when the artwork is loaded before
    // returning and the main menu then cannot be built.
    bool applicationDidFinishLaunching() override;
    // Stops the frame loop, pauses the music when it plays and saves the services' data.
    void applicationDidEnterBackground() override;
    // Recomputes the interface scale, restarts the frame loop and resumes the music.
    void applicationWillEnterForeground() override;
    // Flushes the services and saves the settings.
    void applicationWillTerminate() override;

    // The factor by which interface pieces grow on dense screens, 1 on ordinary ones.
    float getInterfaceScale() const { return _interfaceScale; }

    // The interface scale of a screen of `dpi` whose design area is scaled by
    // `verticalScale`: ratio = dpi / (verticalScale x 132); 1 while the ratio is at most 2,
    // else ratio x 0.5. A reading that is not a finite positive number gives 1.
    static float computeInterfaceScale(float dpi, float verticalScale);

    // Whether the launch's artwork has loaded.
    bool isArtworkLoaded() const;
    // The progress scene, while it shows (null otherwise).
    LoadingScene* getLoadingScene() const { return _loadingScene.get(); }

private:
    void useAssetsFolder() const;
    static void setUpGeometry();
    static void logScreen();
    void updateInterfaceScale();
    // Registers the effect sets and the menu music.
    static void setUpSound();
    // Sets the sound up and starts the music as "setting-music" says, in the frame after the
    // first picture: the sound device opens on the sound manager's first use.
    void startSoundAfterFirstPicture();
    void startSound();
    void showLoadingScene();
    void onArtworkLoaded();
    bool showMainMenu();

    GameApplicationOptions _options;
    float _interfaceScale = 1.0f;
    bool _launched = false;
    bool _launchStepsDone = false;
    bool _musicPausedInBackground = false;
    bool _inBackground = false;
    bool _soundStarted = false;
    // Held while the application lives: a music start queued for later runs only while it does.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    engine::RefPtr<ArtworkPreloader> _artwork;
    engine::RefPtr<LoadingScene> _loadingScene;
};

}  // namespace crumbleton
