#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/base/MainThreadQueue.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/nodes/Scene.h"
#include "engine/plugin/PluginParameter.h"
#include "engine/support/EngineFixture.h"
#include "plugins/desktop/DesktopAdNetworkPlugin.h"
#include "support/LogCapture.h"

namespace adtest {

using plugins::AdNetworkDialect;
using plugins::DesktopAdNetworkPlugin;
using Outcome = std::pair<int, std::string>;
using Outcomes = std::vector<Outcome>;

// One frame of the virtual clock; a power of two, so that frames add up to the latencies
// exactly.
constexpr float kFrame = 0.125f;

// Names parameterised cases by their `name` field.
struct ByName {
    template <class Param>
    std::string operator()(const ::testing::TestParamInfo<Param>& info) const {
        return info.param.name;
    }
};

// The maps the ad providers send.
inline engine::PluginStringMap adMobMap(const char* mode, const char* type, const char* unit) {
    return {{"AdMode", mode}, {"AdType", type}, {"AdUnit", unit}};
}
inline engine::PluginStringMap adMobBannerPreload(const char* unit, float widthPx = 470.0f,
                                                  float heightPx = 44.18f) {
    engine::PluginStringMap map = adMobMap("preload", "banner", unit);
    map["Width"] = std::to_string(widthPx);
    map["Height"] = std::to_string(heightPx);
    for (const char* margin : {"MarginTop", "MarginRight", "MarginBottom", "MarginLeft"}) {
        map[margin] = "0.000000";
    }
    return map;
}
inline engine::PluginStringMap leadBoltMap(const char* mode, const char* placement) {
    return {{"AdMode", mode}, {"AdType", "display"}, {"Placement", placement}};
}
inline engine::PluginStringMap unityAdsMap(const char* mode, const char* type) {
    return {{"AdMode", mode}, {"AdType", type}};
}

// A running 1024 × 768 scene on the null renderer with the virtual clock, and ad plugins whose
// outcomes are recorded in the order they reach the listener.
class AdNetworkTest : public enginetest::EngineTest, protected testsupport::LogLines {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::MainThreadQueue::getInstance()->clear();
        startCapture();
        director()->setFrameSize(engine::Size(1024.0f, 768.0f));
        director()->setDesignResolutionSize(1024.0f, 768.0f, engine::ResolutionPolicy::SHOW_ALL);
        scene = engine::Scene::create();
        director()->runWithScene(scene.get());
        director()->step(kFrame);
    }

    void TearDown() override {
        plugins.clear();
        scene = nullptr;
        EngineTest::TearDown();
        engine::MainThreadQueue::getInstance()->clear();
        stopCapture();
    }

    // A plugin of `dialect` (sandbox on unless `testAds` is false) whose outcomes go to
    // `outcomes`; it lives until the test ends.
    DesktopAdNetworkPlugin* makePlugin(AdNetworkDialect dialect, bool testAds = true,
                                       const plugins::AdNetworkBehaviour& behaviour = {}) {
        engine::RefPtr<DesktopAdNetworkPlugin> plugin = DesktopAdNetworkPlugin::create(dialect);
        plugin->setTestAdsEnabled(testAds);
        EXPECT_TRUE(plugin->setBehaviour(behaviour));
        plugin->setListener(
            [this](int code, const std::string& message) { outcomes.emplace_back(code, message); });
        plugins.push_back(plugin);
        return plugin.get();
    }

    // Runs frames of kFrame for `seconds` of virtual time.
    void run(float seconds) {
        for (float t = 0.0f; t < seconds; t += kFrame) {
            director()->step(kFrame);
        }
    }

    // The outcomes received so far; forgets them.
    Outcomes take() {
        Outcomes taken;
        taken.swap(outcomes);
        return taken;
    }

    std::size_t overlayChildren() { return director()->getOverlay()->getChildrenCount(); }

    void tap(const engine::Vec2& at) {
        engine::EventDispatcher* dispatcher = director()->getEventDispatcher();
        dispatcher->dispatchTouchBegan(1, at);
        dispatcher->dispatchTouchEnded(1, at);
    }

    // The centre of `node` in design space.
    static engine::Vec2 centreOf(const engine::Node* node) {
        const engine::Size& size = node->getContentSize();
        return node->convertToWorldSpace(engine::Vec2(size.width / 2.0f, size.height / 2.0f));
    }

    engine::RefPtr<engine::Scene> scene;
    std::vector<engine::RefPtr<DesktopAdNetworkPlugin>> plugins;
    Outcomes outcomes;
};

}  // namespace adtest
