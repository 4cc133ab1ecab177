#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/support/EngineFixture.h"
#include "framework/ui/AppearenceReason.h"
#include "framework/ui/ModalPanelContainer.h"
#include "framework/ui/ModalPanelContent.h"
#include "support/LogCapture.h"

namespace uitest {

inline const char* reasonName(framework::AppearenceReason reason) {
    switch (reason) {
        case framework::AppearenceReason::PRESENTATION:
            return "PRESENTATION";
        case framework::AppearenceReason::PUSH:
            return "PUSH";
        case framework::AppearenceReason::POP:
            return "POP";
    }
    return "?";
}

// A panel content that records its appearance hooks ("A.beforePresent PUSH") into a shared
// log and counts live instances, so that tests see the order of hooks and every leak.
class ProbeContent : public framework::ModalPanelContent {
public:
    static int alive;

    // A probe named `label` writing to `log`, appearing in 0.5 s (longer than the overlay's
    // fade) and disappearing in 0.2 s (shorter than it) (autoreleased).
    static ProbeContent* create(const std::string& label, std::vector<std::string>* log) {
        auto* content = new ProbeContent(label, log);
        content->init();
        content->setAppearenceDuration(0.5f);
        content->setDisappearenceDuration(0.2f);
        content->autorelease();
        return content;
    }
    ~ProbeContent() override { --alive; }

    void beforePresent(bool animated, framework::AppearenceReason reason) override {
        record("beforePresent", animated, reason);
        ModalPanelContent::beforePresent(animated, reason);
    }
    void afterPresent(bool animated, framework::AppearenceReason reason) override {
        record("afterPresent", animated, reason);
        ModalPanelContent::afterPresent(animated, reason);
    }
    void beforeDismiss(bool animated, framework::AppearenceReason reason) override {
        record("beforeDismiss", animated, reason);
        ModalPanelContent::beforeDismiss(animated, reason);
    }
    void afterDismiss(bool animated, framework::AppearenceReason reason) override {
        record("afterDismiss", animated, reason);
        ModalPanelContent::afterDismiss(animated, reason);
    }

private:
    ProbeContent(std::string label, std::vector<std::string>* log)
        : _label(std::move(label)), _log(log) {
        ++alive;
    }
    void record(const char* hook, bool animated, framework::AppearenceReason reason) {
        if (_log != nullptr) {
            _log->push_back(_label + "." + hook + (animated ? " animated " : " ") +
                            reasonName(reason));
        }
    }

    std::string _label;
    std::vector<std::string>* _log;
};

inline int ProbeContent::alive = 0;

// A running scene of the design size (1024 × 768 by default) with one node already on it,
// and a hook log; checks that no probe content outlives the test.
class ModalPanelTest : public enginetest::EngineTest, protected testsupport::LogLines {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        startCapture();
        ProbeContent::alive = 0;
        scene = engine::Scene::create();
        background = engine::Node::create();
        background->setLocalZOrder(5);
        scene->addChild(background);
        director()->runWithScene(scene);
        director()->step(0.0f);
    }
    void TearDown() override {
        director()->reset();
        EXPECT_EQ(ProbeContent::alive, 0) << "a panel content leaked";
        stopCapture();
        EngineTest::TearDown();
    }

    ProbeContent* probe(const std::string& label) { return ProbeContent::create(label, &log); }
    // Advances the virtual clock by `seconds` in frames of 1/60 s.
    static void run(float seconds) {
        for (float elapsed = 0.0f; elapsed < seconds - 1e-4f; elapsed += 1.0f / 60.0f) {
            director()->step(1.0f / 60.0f);
        }
    }
    // Returns the hooks logged so far and forgets them.
    std::vector<std::string> takeLog() { return std::exchange(log, {}); }

    std::vector<std::string> log;
    engine::Scene* scene = nullptr;
    engine::Node* background = nullptr;
};

}  // namespace uitest
