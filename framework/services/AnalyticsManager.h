#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/plugin/Plugin.h"

namespace framework {

// The category of the framework's own events.
constexpr const char* kAnalyticsCategoryApplication = "application";
// The category of the game's events.
constexpr const char* kAnalyticsCategoryGame = "game";

// Records screen views and events through the analytics plugin "PluginGAnalytics". Each event
// is a name with a string map of parameters: "category" (when one is given), "label",
// "value" (an integer in decimal) and "is_screen" = "true" for screen views. Every logging
// call sends its event and then asks the plugin to "dispatch" at once.
//
// Without the plugin (or with one of another kind) every call does nothing. `getInstance`
// gives the process-wide manager (never destroyed); tests make their own instances, which
// load the plugin registered at that moment. Main thread only.
class AnalyticsManager {
public:
    static AnalyticsManager* getInstance();

    // A manager holding the analytics plugin registered now (null when there is none).
    AnalyticsManager();

    AnalyticsManager(const AnalyticsManager&) = delete;
    AnalyticsManager& operator=(const AnalyticsManager&) = delete;

    // Starts the plugin's session with `trackingId` and sets its dispatch interval to 60.
    void initWithIdentifier(const std::string& trackingId);

    // A screen view: an event named `screenName` with "is_screen" = "true" (null: an event
    // with an empty name and no "is_screen").
    void logOpenScreen(const char* screenName);
    // An event named `action`, with "category" unless `category` is null.
    void logEvent(const char* category, const std::string& action);
    // ... and "label".
    void logEvent(const char* category, const std::string& action, const std::string& label);
    // ... and "label" and "value".
    void logEvent(const char* category, const std::string& action, const std::string& label,
                  int value);
    // The event "application_started" of the category "application".
    void logStartApp();

private:
    void send(const std::string& name, const engine::PluginStringMap& parameters);

    engine::RefPtr<engine::AnalyticsPlugin> _plugin;
};

}  // namespace framework
