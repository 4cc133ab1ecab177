#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/plugin/Plugin.h"
#include "framework/services/GameServicesManager.h"

namespace testsupport {

// A scriptable "PluginGameServices": it records every call with its string-map parameters,
// answers "getAchievement" and "getAllAchievements" with texts the test sets, and sends the
// outcomes the test asks for through the bridge (delivered at the next run of the main-thread
// queue, as a real plugin's are).
class GameServicesFakePlugin : public engine::UserPlugin {
public:
    struct Call {
        std::string method;
        engine::PluginStringMap parameters;
        bool operator==(const Call&) const = default;
    };

    static engine::RefPtr<GameServicesFakePlugin> make() {
        return engine::adoptRef(new GameServicesFakePlugin());
    }

    void configureDeveloperInfo(const engine::PluginStringMap& info) override {
        developerInfo = info;
    }
    void logIn() override { calls.push_back({"logIn", {}}); }
    void logOut() override { calls.push_back({"logOut", {}}); }
    bool isLoggedIn() override { return loggedIn; }

    // Queues the outcome (code, message) for the plugin's listener.
    void send(int code, std::string message = {}) { postToListener(code, std::move(message)); }

    // The calls of `method`, in order.
    std::vector<Call> callsOf(const std::string& method) const {
        std::vector<Call> found;
        for (const Call& call : calls) {
            if (call.method == method) {
                found.push_back(call);
            }
        }
        return found;
    }

    std::vector<Call> calls;
    engine::PluginStringMap developerInfo;
    bool loggedIn = false;
    // The answer of "getAchievement" by "AchievementId" ("" for ids not listed).
    std::map<std::string, std::string> achievementAnswers;
    // The answer of "getAllAchievements".
    std::string allAchievementsAnswer;

protected:
    void handleVoid(const std::string& method, const engine::PluginParameters& parameters) override {
        calls.push_back({method, firstMap(parameters)});
    }

    std::string handleString(const std::string& method,
                             const engine::PluginParameters& parameters) override {
        const engine::PluginStringMap map = firstMap(parameters);
        calls.push_back({method, map});
        if (method == "getAllAchievements") {
            return allAchievementsAnswer;
        }
        if (method == "getAchievement") {
            const auto id = map.find("AchievementId");
            if (id != map.end()) {
                const auto answer = achievementAnswers.find(id->second);
                return answer == achievementAnswers.end() ? std::string() : answer->second;
            }
        }
        return {};
    }

private:
    GameServicesFakePlugin() : UserPlugin(framework::GameServicesManager::kPluginName) {}

    static engine::PluginStringMap firstMap(const engine::PluginParameters& parameters) {
        return parameters.empty() ? engine::PluginStringMap() : parameters.front().asStringMap();
    }
};

}  // namespace testsupport
