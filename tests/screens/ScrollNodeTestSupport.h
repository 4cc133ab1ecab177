#pragma once

#include <cmath>

#include "engine/base/RefPtr.h"
#include "engine/events/EventDispatcher.h"
#include "engine/nodes/Scene.h"
#include "screens/ScrollNode.h"
#include "ScreensTestSupport.h"

namespace screenstest {

// A 200 x 100 scroll node at (100, 100) of a running scene, counting its callbacks. Frames
// last 1/64 s so that the virtual clock adds up exactly.
class ScrollNodeTest : public ScreensTest {
protected:
    static constexpr float kStep = 1.0f / 64.0f;
    static constexpr float kViewWidth = 200.0f;
    static constexpr float kViewHeight = 100.0f;
    static inline const engine::Vec2 kOrigin{100.0f, 100.0f};

    void SetUp() override {
        ScreensTest::SetUp();
        scene = engine::Scene::create();
        node = crumbleton::ScrollNode::create();
        node->setPosition(kOrigin);
        node->setContentSize(engine::Size(kViewWidth, kViewHeight));
        node->setOnDidScroll([this](crumbleton::ScrollNode*) { ++scrolls; });
        node->setOnDidStartDecelerating([this](crumbleton::ScrollNode*) { ++starts; });
        node->setOnDidEndDecelerating([this](crumbleton::ScrollNode* scrolled) {
            ++ends;
            EXPECT_FALSE(scrolled->isScrollingAnimated()) << "did-end while animating";
            EXPECT_EQ(scrolled->getVelocity(), engine::Vec2(0.0f, 0.0f)) << "did-end while moving";
        });
        scene->addChild(node.get());
        director()->runWithScene(scene.get());
        director()->step(0.0f);
    }
    void TearDown() override {
        node = nullptr;
        scene = nullptr;
        ScreensTest::TearDown();
    }

    // Pages of the view's size, `columns` x `rows` of them, paging on.
    void makePages(int columns, int rows) {
        node->setContentNodeSize(engine::Size(kViewWidth * static_cast<float>(columns),
                                              kViewHeight * static_cast<float>(rows)));
        node->setPageFrame(engine::Rect(0.0f, 0.0f, kViewWidth, kViewHeight));
        node->setPaging(true);
    }

    void resetCounts() { scrolls = starts = ends = 0; }

    static engine::EventDispatcher* dispatcher() { return director()->getEventDispatcher(); }
    static void step(float seconds) { director()->step(seconds); }
    // Runs `frames` frames of kStep.
    static void frames(int count) {
        for (int i = 0; i < count; ++i) {
            step(kStep);
        }
    }

    // A finger that goes down at `from` (node points), moves by `perFrame` once a frame
    // `moves` times and lifts (or is cancelled).
    void swipe(const engine::Vec2& from, const engine::Vec2& perFrame, int moves,
               bool cancel = false) {
        engine::Vec2 at = kOrigin + from;
        dispatcher()->dispatchTouchBegan(1, at);
        for (int i = 0; i < moves; ++i) {
            step(kStep);
            at += perFrame;
            dispatcher()->dispatchTouchMoved(1, at);
        }
        if (cancel) {
            dispatcher()->dispatchTouchCancelled(1, at);
        } else {
            dispatcher()->dispatchTouchEnded(1, at);
        }
    }
    // A finger down and up at once at `at` (node points).
    void tap(const engine::Vec2& at = engine::Vec2(50.0f, 50.0f)) { swipe(at, {}, 0); }

    static bool isFinite(const engine::Vec2& v) { return std::isfinite(v.x) && std::isfinite(v.y); }

    engine::RefPtr<engine::Scene> scene;
    engine::RefPtr<crumbleton::ScrollNode> node;
    int scrolls = 0;
    int starts = 0;
    int ends = 0;
};

}  // namespace screenstest
