#pragma once

// A scriptable ads plugin for the ad tests: it records every call ("configureDeveloperInfo",
// "showAds" with its map and position, "hideAds" with its map), can answer each "showAds"
// through a script (for instance by posting a result code, as a network does a frame later)
// and posts listener codes on demand. Register it under the name the provider loads.

#include <functional>
#include <string>
#include <utility>

#include "engine/plugin/Plugin.h"
#include "tests/framework/services/FakePlugin.h"

namespace adstest {

class FakeAdsPlugin : public servicestest::ScriptedPlugin<engine::AdsPlugin> {
public:
    // What the plugin does when it is asked to show: (its map, its position).
    using ShowScript = std::function<void(FakeAdsPlugin&, const engine::PluginStringMap&, int)>;

    explicit FakeAdsPlugin(std::string name) : ScriptedPlugin(std::move(name)) {}

    void showAds(const engine::PluginStringMap& info, int position) override {
        record("showAds", {engine::PluginParameter::stringMap(info),
                           engine::PluginParameter::integer(position)});
        if (_onShow) {
            _onShow(*this, info, position);
        }
    }
    void hideAds(const engine::PluginStringMap& info) override {
        record("hideAds", {engine::PluginParameter::stringMap(info)});
    }

    void setOnShow(ShowScript script) { _onShow = std::move(script); }

    // A network that loads every preload and shows every present: code 0 for a preload and 1
    // for a present, about the value of `identifierKey` in the map, a frame later.
    void answerLikeANetwork(const std::string& identifierKey) {
        setOnShow([identifierKey](FakeAdsPlugin& plugin, const engine::PluginStringMap& info, int) {
            const auto mode = info.find("AdMode");
            const auto identifier = info.find(identifierKey);
            if (mode == info.end() || identifier == info.end()) {
                return;
            }
            plugin.post(mode->second == "preload" ? 0 : 1, identifier->second);
        });
    }

private:
    ShowScript _onShow;
};

}  // namespace adstest
