#pragma once

// The world of the ads manager tests: a fresh manager with an AdMob provider over a fake
// "PluginAdMob", a native helper over a fake "PluginNative" whose "openURL" answers
// `openUrlAnswer`, and a record of everything the manager's listeners hear.

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "framework/ads/APAdMob.h"
#include "framework/ads/AdProvider.h"
#include "framework/ads/AdsManager.h"
#include "framework/services/NativeHelper.h"
#include "framework/settings/OJson.h"
#include "tests/framework/ads/FakeAdsPlugin.h"
#include "tests/framework/services/FakePlugin.h"
#include "tests/framework/services/ServicesTestFixture.h"

namespace adstest {

// (provider name, result, identifier) as the manager's listeners hear it.
using Heard = std::tuple<std::string, framework::AdResult, std::string>;

// A provider whose answers the test sets: which units are loaded and whether presenting and
// dismissing succeed. It records every request.
class ScriptedProvider : public framework::AdProvider {
public:
    static ScriptedProvider* create(const std::string& name) {
        auto* provider = new ScriptedProvider(name);
        provider->autorelease();
        return provider;
    }

    bool preloadAd(int, const std::string& identifier, bool autoshow, framework::AdsPosition,
                   const engine::Size&, const engine::Vec4&) override {
        requests.push_back("preload " + identifier + (autoshow ? " show" : ""));
        return preloadAnswer;
    }
    bool presentAd(int, const std::string& identifier) override {
        requests.push_back("present " + identifier);
        return presentAnswer;
    }
    bool dismissAd(int, const std::string& identifier) override {
        requests.push_back("dismiss " + identifier);
        return dismissAnswer;
    }
    void cancelAutoshow(const std::string& identifier) override {
        requests.push_back("cancel " + identifier);
    }
    // Marks `identifier` loaded and tells the listeners, as a network would.
    void load(const std::string& identifier) {
        setAdLoaded(identifier, true);
        notifyStateChange(framework::kAdResultLoaded, identifier);
    }

    bool preloadAnswer = true;
    bool presentAnswer = true;
    bool dismissAnswer = true;
    std::vector<std::string> requests;

private:
    explicit ScriptedProvider(const std::string& name)
        : AdProvider(name, {framework::kAdProviderAdTypeBanner}, {}) {}
};

class AdsTest : public servicestest::ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        nativePlugin = servicestest::registerFake<servicestest::FakePlugin>("PluginNative");
        nativePlugin->scriptBool("openURL", [this](const engine::PluginParameters&) {
            return openUrlAnswer;
        });
        adMobPlugin = registerFakeAds("PluginAdMob");
        nativeHelper = std::make_unique<framework::NativeHelper>();
        manager = std::make_unique<framework::AdsManager>();
        manager->setNativeHelper(nativeHelper.get());
        manager->addProvider(framework::APAdMob::create());
        manager->getOnChangeState().add(
            "test", [this](const std::string& provider, framework::AdResult result,
                           const std::string& identifier) {
                heard.emplace_back(provider, result, identifier);
            });
    }
    void TearDown() override {
        manager.reset();
        nativeHelper.reset();
        ServicesTest::TearDown();
    }

    static engine::RefPtr<FakeAdsPlugin> registerFakeAds(const std::string& name) {
        return servicestest::registerFake<FakeAdsPlugin>(name);
    }

    // Hands the manager the ad settings written as JSON and rebuilds its sets.
    void loadSettings(const std::string& json) {
        const engine::Value settings = framework::OJson::parseString(json);
        ASSERT_EQ(settings.getType(), engine::Value::Type::MAP) << json;
        manager->setAdSettings(settings.asValueMap());
        manager->reloadActions();
        manager->reloadBanners();
    }

    // The URLs the native plugin was asked to open.
    std::vector<std::string> openedUrls() const {
        std::vector<std::string> urls;
        for (const auto& call : nativePlugin->callsOf("openURL")) {
            urls.push_back(call.string());
        }
        return urls;
    }

    engine::RefPtr<servicestest::FakePlugin> nativePlugin;
    engine::RefPtr<FakeAdsPlugin> adMobPlugin;
    std::unique_ptr<framework::NativeHelper> nativeHelper;
    std::unique_ptr<framework::AdsManager> manager;
    bool openUrlAnswer = true;
    std::vector<Heard> heard;
};

// Collects log lines while it lives (one at a time).
class LogCapture {
public:
    LogCapture() {
        lines().clear();
        engine::setLogSink([](const char* line) { lines().emplace_back(line); });
    }
    ~LogCapture() { engine::setLogSink(nullptr); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    static bool contains(const std::string& text) {
        for (const std::string& line : lines()) {
            if (line.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

private:
    static std::vector<std::string>& lines() {
        static std::vector<std::string> captured;
        return captured;
    }
};

}  // namespace adstest
