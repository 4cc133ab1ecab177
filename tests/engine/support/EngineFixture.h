#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Ref.h"
#include "engine/director/Director.h"
#include "engine/nodes/Node.h"

namespace enginetest {

// Counts live instances so that tests see exactly when an object is deleted.
class Probe : public engine::Ref {
public:
    static int alive;
    Probe() { ++alive; }
    ~Probe() override { --alive; }
};

// A node that counts live instances and records its life-cycle hooks into a shared log.
class ProbeNode : public engine::Node {
public:
    static int alive;

    // A probe node named `label` writing to `log` (autoreleased).
    static ProbeNode* create(const std::string& label, std::vector<std::string>* log = nullptr) {
        auto* node = new ProbeNode(label, log);
        node->init();
        node->autorelease();
        return node;
    }

    void onEnter() override {
        record("enter");
        Node::onEnter();
    }
    void onExit() override {
        record("exit");
        Node::onExit();
    }
    void onEnterTransitionDidFinish() override {
        record("enterDone");
        Node::onEnterTransitionDidFinish();
    }
    void onExitTransitionDidStart() override {
        record("exitStart");
        Node::onExitTransitionDidStart();
    }
    void cleanup() override {
        record("cleanup");
        Node::cleanup();
    }
    ~ProbeNode() override { --alive; }

private:
    ProbeNode(std::string label, std::vector<std::string>* log)
        : _label(std::move(label)), _log(log) {
        ++alive;
    }
    void record(const char* hook) {
        if (_log != nullptr) {
            _log->push_back(_label + "." + hook);
        }
    }

    std::string _label;
    std::vector<std::string>* _log;
};

inline int Probe::alive = 0;
inline int ProbeNode::alive = 0;

// Resets the director (scenes, timers, actions, listeners, pool) around every test and
// checks that nothing the test created outlives it.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::getInstance()->reset();
        Probe::alive = 0;
        ProbeNode::alive = 0;
    }
    void TearDown() override {
        engine::Director::getInstance()->reset();
        EXPECT_EQ(Probe::alive, 0) << "a probe leaked";
        EXPECT_EQ(ProbeNode::alive, 0) << "a probe node leaked";
    }

    static engine::Director* director() { return engine::Director::getInstance(); }
    static void drainPool() { engine::AutoreleasePool::getInstance()->clear(); }
};

}  // namespace enginetest
