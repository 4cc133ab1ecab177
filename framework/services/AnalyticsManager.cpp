#include "framework/services/AnalyticsManager.h"

#include "engine/plugin/PluginRegistry.h"

namespace framework {

namespace {

constexpr const char* kPluginName = "PluginGAnalytics";
constexpr int kDispatchIntervalSeconds = 60;

engine::PluginStringMap categoryParameters(const char* category) {
    engine::PluginStringMap parameters;
    if (category != nullptr) {
        parameters["category"] = category;
    }
    return parameters;
}

}  // namespace

AnalyticsManager* AnalyticsManager::getInstance() {
    static AnalyticsManager* instance = new AnalyticsManager();
    return instance;
}

AnalyticsManager::AnalyticsManager()
    : _plugin(engine::PluginRegistry::getInstance()->loadPluginOfKind<engine::AnalyticsPlugin>(
          kPluginName)) {}

void AnalyticsManager::initWithIdentifier(const std::string& trackingId) {
    if (!_plugin) {
        return;
    }
    _plugin->startSession(trackingId);
    _plugin->callVoid("setDispatchInterval",
                      {engine::PluginParameter::integer(kDispatchIntervalSeconds)});
}

void AnalyticsManager::logOpenScreen(const char* screenName) {
    engine::PluginStringMap parameters;
    if (screenName != nullptr) {
        parameters["is_screen"] = "true";
    }
    send(screenName != nullptr ? screenName : "", parameters);
}

void AnalyticsManager::logEvent(const char* category, const std::string& action) {
    send(action, categoryParameters(category));
}

void AnalyticsManager::logEvent(const char* category, const std::string& action,
                                const std::string& label) {
    engine::PluginStringMap parameters = categoryParameters(category);
    parameters["label"] = label;
    send(action, parameters);
}

void AnalyticsManager::logEvent(const char* category, const std::string& action,
                                const std::string& label, int value) {
    engine::PluginStringMap parameters = categoryParameters(category);
    parameters["label"] = label;
    parameters["value"] = std::to_string(value);
    send(action, parameters);
}

void AnalyticsManager::logStartApp() {
    logEvent(kAnalyticsCategoryApplication, "application_started");
}

void AnalyticsManager::send(const std::string& name, const engine::PluginStringMap& parameters) {
    if (!_plugin) {
        return;
    }
    _plugin->logEvent(name, parameters);
    _plugin->callVoid("dispatch");
}

}  // namespace framework
