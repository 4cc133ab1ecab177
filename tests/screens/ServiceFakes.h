#pragma once

// The native and analytics plugins the screens talk to. The framework keeps one helper of each
// for the process, made with the plugin registered at its first use, so every screens test
// shares these fakes: each is made and registered once, on first use, and the tests call
// `useServiceFakes` before anything reaches the helpers, so the helpers hold them.

#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "framework/services/AnalyticsManager.h"
#include "framework/services/FakePlugin.h"
#include "framework/services/NativeHelper.h"

namespace screenstest {

inline servicestest::FakePlugin& nativePlugin() {
    static engine::RefPtr<servicestest::FakePlugin> plugin = [] {
        engine::RefPtr<servicestest::FakePlugin> fake =
            servicestest::registerFake<servicestest::FakePlugin>("PluginNative");
        fake->answerBool("openURL", true);
        return fake;
    }();
    return *plugin;
}

inline servicestest::FakeAnalyticsPlugin& analyticsPlugin() {
    static engine::RefPtr<servicestest::FakeAnalyticsPlugin> plugin =
        servicestest::registerFake<servicestest::FakeAnalyticsPlugin>("PluginGAnalytics");
    return *plugin;
}

// The names of the events logged in the "application" category, in order.
inline std::vector<std::string> applicationEvents() {
    std::vector<std::string> names;
    for (const servicestest::RecordedCall& call : analyticsPlugin().callsOf("logEvent")) {
        if (call.map(1).count("category") && call.map(1).at("category") == "application") {
            names.push_back(call.string(0));
        }
    }
    return names;
}

// Makes the fakes (forgetting their earlier calls) and the process's helpers that hold them.
inline void useServiceFakes() {
    nativePlugin().clearCalls();
    analyticsPlugin().clearCalls();
    framework::NativeHelper::getInstance();
    framework::AnalyticsManager::getInstance();
}

}  // namespace screenstest
