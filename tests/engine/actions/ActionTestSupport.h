#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <ostream>

#include "engine/actions/Action.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Scene.h"

namespace actiontest {

// A node that counts live instances, so tests see leaks and early deletes.
class TrackedNode : public engine::Node {
public:
    inline static int alive = 0;
    static TrackedNode* create() {
        auto* node = new TrackedNode();
        node->init();
        node->autorelease();
        return node;
    }
    ~TrackedNode() override { --alive; }

protected:
    TrackedNode() { ++alive; }
};

// Everything an action may change on a node.
struct NodeState {
    engine::Vec2 position;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float rotation = 0.0f;
    std::uint8_t opacity = 255;
    engine::Color3B color;
    bool visible = true;

    static NodeState of(const engine::Node* node) {
        return {node->getPosition(), node->getScaleX(), node->getScaleY(), node->getRotation(),
                node->getOpacity(),  node->getColor(),  node->isVisible()};
    }
    void applyTo(engine::Node* node) const {
        node->setPosition(position);
        node->setScale(scaleX, scaleY);
        node->setRotation(rotation);
        node->setOpacity(opacity);
        node->setColor(color);
        node->setVisible(visible);
    }
    bool operator==(const NodeState& o) const {
        return position == o.position && scaleX == o.scaleX && scaleY == o.scaleY &&
               rotation == o.rotation && opacity == o.opacity && color == o.color &&
               visible == o.visible;
    }
};

inline std::ostream& operator<<(std::ostream& os, const NodeState& s) {
    return os << "{pos (" << s.position.x << ", " << s.position.y << ") scale (" << s.scaleX << ", "
              << s.scaleY << ") rot " << s.rotation << " opacity " << int(s.opacity) << " color ("
              << int(s.color.r) << ", " << int(s.color.g) << ", " << int(s.color.b) << ") "
              << (s.visible ? "visible" : "hidden") << "}";
}

// The state every action test starts from.
inline NodeState startState() {
    return {engine::Vec2(10.0f, 20.0f), 1.5f, 1.5f, 30.0f, 200, engine::Color3B(10, 20, 30), true};
}

// Resets the director and the pool around every test and checks that no node leaked.
class ActionFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::getInstance()->reset();
        TrackedNode::alive = 0;
        node = TrackedNode::create();
        startState().applyTo(node.get());
    }
    void TearDown() override {
        node.reset();
        engine::Director::getInstance()->reset();
        engine::AutoreleasePool::getInstance()->clear();
        EXPECT_EQ(TrackedNode::alive, 0) << "a node leaked";
    }

    // Starts `action` on the test node without an action manager.
    void start(engine::Action* action) {
        held = action;
        action->startWithTarget(node.get());
    }

    // Steps the started action by each of `steps`.
    void stepBy(std::initializer_list<float> steps) {
        for (float dt : steps) {
            held->step(dt);
        }
    }

    // Steps `action` over `duration` in uneven steps; checks it ends with the last step only.
    void runToEnd(engine::Action* action, float duration) {
        start(action);
        const float fractions[] = {0.13f, 0.29f, 0.07f, 0.31f};  // the rest: 0.2
        float elapsed = 0.0f;
        for (float fraction : fractions) {
            held->step(fraction * duration);
            elapsed += fraction * duration;
            if (duration > 0.0f) {
                ASSERT_FALSE(held->isDone()) << "done early, after " << elapsed;
            }
        }
        held->step(duration - elapsed);
        ASSERT_TRUE(held->isDone()) << "not done after exactly " << duration << " s";
    }

    engine::RefPtr<TrackedNode> node;
    engine::RefPtr<engine::Action> held;
};

// A running scene with the test node in it, for tests through the director's action manager.
class SceneFixture : public ActionFixture {
protected:
    void SetUp() override {
        ActionFixture::SetUp();
        scene = engine::Scene::create();
        scene->addChild(node.get());
        engine::Director::getInstance()->runWithScene(scene.get());
        engine::Director::getInstance()->step(0.0f);
        ASSERT_TRUE(node->isRunning());
    }
    void TearDown() override {
        scene.reset();
        ActionFixture::TearDown();
    }

    // Runs one frame of `dt` seconds.
    static void frame(float dt) { engine::Director::getInstance()->step(dt); }

    engine::RefPtr<engine::Scene> scene;
};

}  // namespace actiontest
