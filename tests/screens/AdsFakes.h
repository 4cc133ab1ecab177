#pragma once

// A scripted ad network inside the process's ads manager, for screens that ask for ad actions
// by name. The manager is a process-wide singleton that is never destroyed, so a test installs
// the network and its action sets in SetUp (`ScriptedAdNetwork::install`) and takes them away
// in TearDown (`uninstall`).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/base/Value.h"
#include "framework/ads/AdProvider.h"
#include "framework/ads/AdTypes.h"
#include "framework/ads/AdsManager.h"
#include "framework/settings/OJson.h"

namespace screenstest {

// A network whose ads load when the test says so; it records every request.
class ScriptedAdNetwork : public framework::AdProvider {
public:
    static constexpr const char* kName = "ScriptedNetwork";

    // Adds a network to the process's ads manager and makes each of `actions` a set of one
    // full-screen ad of this network, the unit named like the action.
    static engine::RefPtr<ScriptedAdNetwork> install(const std::vector<std::string>& actions) {
        engine::RefPtr<ScriptedAdNetwork> network = engine::adoptRef(new ScriptedAdNetwork());
        framework::AdsManager* ads = framework::AdsManager::getInstance();
        ads->addProvider(network.get());
        std::string sets;
        for (const std::string& action : actions) {
            sets += (sets.empty() ? "" : ",") + ("\"" + action + "\": {\"actions\": [") +
                    "{\"action\": \"ad\", \"provider\": \"" + kName + "\", \"ad_id\": \"" +
                    action + "\", \"ad_type\": \"inter\"}]}";
        }
        const engine::Value settings =
            framework::OJson::parseString("{\"actions\": {" + sets + "}}");
        EXPECT_EQ(settings.getType(), engine::Value::Type::MAP);
        ads->setAdSettings(settings.asValueMap());
        ads->reloadActions();
        return network;
    }
    // Takes the network and the action sets out of the process's ads manager.
    static void uninstall() {
        framework::AdsManager* ads = framework::AdsManager::getInstance();
        ads->setAdSettings({});
        ads->reloadActions();
        ads->removeProviderWithName(kName);
    }

    bool preloadAd(int, const std::string& unit, bool, framework::AdsPosition, const engine::Size&,
                   const engine::Vec4&) override {
        preloads.push_back(unit);
        setAdLoaded(unit, false);
        return true;
    }
    bool presentAd(int, const std::string& unit) override {
        presented.push_back(unit);
        return true;
    }
    bool dismissAd(int, const std::string&) override { return true; }

    // The ad of `unit` has loaded: the manager's listeners hear it, as from a real network.
    void load(const std::string& unit) {
        setAdLoaded(unit, true);
        notifyStateChange(framework::kAdResultLoaded, unit);
    }
    // How often the ad of `unit` was presented.
    int presentationsOf(const std::string& unit) const {
        int count = 0;
        for (const std::string& shown : presented) {
            count += shown == unit ? 1 : 0;
        }
        return count;
    }

    std::vector<std::string> preloads;
    std::vector<std::string> presented;

private:
    ScriptedAdNetwork()
        : AdProvider(kName, {framework::kAdProviderAdTypeInterstitial}, {}) {}
};

}  // namespace screenstest
