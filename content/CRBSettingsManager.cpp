/*
 * Adds the game's own start-up steps, server address and server entries to the framework's
 * settings manager. The instance is held by the base class, and getInstance makes sure that it is
 * of this type. Its init counts launches on top of the framework's start, while the readers look
 * entries up in the server settings the base class keeps, falling back to a default.
 */
#include "content/CRBSettingsManager.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <memory>

#include "content/CRBSettingsConfig.h"
#include "engine/base/Log.h"

namespace crumbleton {

namespace {
// The server entry read by getAskReviewMinRate, and its value when absent.
constexpr const char* kServerKeyReviewMinRate = "review_min_rate";
constexpr int kDefaultReviewMinRate = 4;
// The server entry read by getAdSettingsMap.
constexpr const char* kServerKeyAd = "ad";
}  // namespace

std::string CRBSettingsManager::s_serverSettingsUrl;

CRBSettingsManager* CRBSettingsManager::getInstance() {
    SettingsManager* current = peekInstance();
    // The cast also yields null when there is no instance yet, so both a missing and a plain
    // manager lead to a new one being installed.
    if (auto* game = dynamic_cast<CRBSettingsManager*>(current)) {
        return game;
    }
    if (current != nullptr) {
        engine::log("CRBSettingsManager: replacing a plain settings manager made earlier");
    }
    return static_cast<CRBSettingsManager*>(
        installInstance(std::unique_ptr<SettingsManager>(new CRBSettingsManager())));
}

void CRBSettingsManager::destroyInstance() {
    SettingsManager::destroyInstance();
}

void CRBSettingsManager::init() {
    SettingsManager::init();
    const int launches = getInt(kSettingsPropertyLaunchNumber, 0);
    // The counter saturates instead of wrapping; a negative count (a hand edit) starts over.
    const int counted = std::max(launches, 0);
    setInt(kSettingsPropertyLaunchNumber,
           counted < std::numeric_limits<int>::max() ? counted + 1 : counted);
    if (launches == 0) {
        setBool(kSettingsPropertyMusic, true);
    }
    save();
}

void CRBSettingsManager::updateServerSettings() {
    updateServerSettings(getServerSettingsUrl());
}

std::string CRBSettingsManager::getServerSettingsUrl() {
    if (!s_serverSettingsUrl.empty()) {
        return s_serverSettingsUrl;
    }
    const char* fromEnvironment = std::getenv(kServerSettingsUrlEnvironment);
    if (fromEnvironment != nullptr && fromEnvironment[0] != '\0') {
        return fromEnvironment;
    }
    return kDefaultServerSettingsUrl;
}

void CRBSettingsManager::setServerSettingsUrl(const std::string& url) {
    s_serverSettingsUrl = url;
}

int CRBSettingsManager::getAskReviewMinRate() {
    const engine::ValueMap& settings = getServerSettings();
    const auto found = settings.find(kServerKeyReviewMinRate);
    return found != settings.end() ? found->second.asInt() : kDefaultReviewMinRate;
}

const engine::ValueMap& CRBSettingsManager::getAdSettingsMap() {
    // Static because the function returns a reference, which must outlive the call.
    static const engine::ValueMap kEmpty;
    const engine::ValueMap& settings = getServerSettings();
    const auto found = settings.find(kServerKeyAd);
    // An entry of another type is treated like an absent one, so asValueMap is called on a map
    // only.
    if (found != settings.end() && found->second.getType() == engine::Value::Type::MAP) {
        return found->second.asValueMap();
    }
    return kEmpty;
}

}  // namespace crumbleton
