#pragma once

namespace engine {
class EventListenerCustom;
}  // namespace engine

namespace crumbleton {

// What the board preview asks of the ads, as the game screen and the main menu will: the
// banner of the place "level" at the bottom of the screen, shown once it has loaded, and,
// once a server-settings download has ended, the action "startup", executed once it is ready.
class PreviewAds {
public:
    // The key of the preview's listener on the ads manager's state list.
    static constexpr const char* kListenerKey = "preview";

    PreviewAds() = default;
    // Stops listening (a banner on screen stays: the preview ends with the process).
    ~PreviewAds();
    PreviewAds(const PreviewAds&) = delete;
    PreviewAds& operator=(const PreviewAds&) = delete;

    // Starts listening and preloads the banner.
    void start();

private:
    void preloadBanner();
    void onAdStateChanged();

    engine::EventListenerCustom* _settingsListener = nullptr;
    bool _startupRequested = false;
    bool _started = false;
};

}  // namespace crumbleton
