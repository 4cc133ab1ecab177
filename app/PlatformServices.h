#pragma once

#include <string>

#include "app/Advertising.h"
#include "engine/base/RefPtr.h"

namespace plugins {
class DesktopAnalyticsPlugin;
class DesktopGameServicesPlugin;
}  // namespace plugins

namespace crumbleton {

// What the command line asks of the platform services.
struct PlatformOptions {
    // The analytics collector for this run; empty: the setting "analytics-url" (none by
    // default: events are only logged on disk).
    std::string analyticsUrl;
    // Whether the sandbox ad network shows test ads in this run; false: the setting "test-ads".
    bool testAds = false;
};

// The game's platform services on the desktop: registers the desktop plugins behind the
// plugin bridge (native helpers, analytics, game services, sharing, camera, the ad networks)
// and starts the framework's services on them, starts the server-settings download, saves
// what must survive when the game goes to the background, and flushes everything in the exit
// hook.
class PlatformServices {
public:
    // The user-defaults key of the analytics collector's address.
    static constexpr const char* kAnalyticsUrlSetting = "analytics-url";
    // The tracking id written into every analytics event of this game.
    static constexpr const char* kAnalyticsTrackingId = "crumbleton-desktop";

    explicit PlatformServices(PlatformOptions options);
    ~PlatformServices();

    PlatformServices(const PlatformServices&) = delete;
    PlatformServices& operator=(const PlatformServices&) = delete;

    // Registers the plugins and starts the services, in the order they depend on each other.
    // Call once, after the writable folder, the assets' search paths and the settings manager.
    void start();
    // Saves the metrics (the game may be ended while in the background).
    void enterBackground();
    // The exit hook: saves the metrics, puts the analytics events on the disk (one last bounded
    // send when a collector is set) and writes the game-services profile.
    void terminate();

private:
    void startAnalytics();

    PlatformOptions _options;
    Advertising _advertising;
    engine::RefPtr<plugins::DesktopAnalyticsPlugin> _analytics;
    engine::RefPtr<plugins::DesktopGameServicesPlugin> _gameServices;
    bool _started = false;
};

}  // namespace crumbleton
