/*
 * Exercises the node tree: child order, lookup, refused additions, cascading colour and opacity,
 * lifecycle hooks, and the timers and actions tied to a node. Tests that need running nodes first
 * put a scene on stage with runScene, then attach and detach subtrees. Probe nodes write their
 * hooks into the fixture's log and count live instances, which reveals both the order of calls and
 * whether removed nodes are really freed. The other tests work on detached trees held by a RefPtr.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Scheduler.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Scene.h"
#include "engine/support/EngineFixture.h"

namespace {

using engine::Color3B;
using engine::Node;
using engine::RefPtr;
using enginetest::ProbeNode;

// An action that never finishes; enough to see whether a node still has actions.
class EndlessAction : public engine::Action {
public:
    // Hands the creation reference to the autorelease pool, so the action lives on only if
    // something such as a running node keeps it.
    static EndlessAction* create() {
        auto* action = new EndlessAction();
        action->autorelease();
        return action;
    }
    void step(float /*dt*/) override { ++steps; }
    bool isDone() const override { return false; }
    // Gives a fresh action whose step count starts at zero instead of copying the current count.
    engine::Action* clone() const override { return create(); }
    int steps = 0;
};

class NodeTreeTest : public enginetest::EngineTest {
protected:
    // Runs `scene` in the director and enters it.
    engine::Scene* runScene() {
        engine::Scene* scene = engine::Scene::create();
        director()->runWithScene(scene);
        // A step of zero time lets the director bring the scene on stage. Children added
        // afterwards then enter inside addChild, without waiting for a frame.
        director()->step(0.0f);
        return scene;
    }

    // Probe nodes write here through a pointer, so it must outlive them.
    std::vector<std::string> log;
};

// Lists the direct children in the order the parent stores them, without descending further.
std::vector<std::string> namesOf(const Node* parent) {
    std::vector<std::string> names;
    for (const Node* child : parent->getChildren()) {
        names.push_back(child->getName());
    }
    return names;
}

TEST_F(NodeTreeTest, ChildrenAreOrderedByZOrderThenByArrival) {
    RefPtr<Node> parent = Node::create();
    const std::vector<std::pair<std::string, int>> children = {
        {"a", 0}, {"b", -1}, {"c", 0}, {"d", 1}, {"e", -1}};
    for (const auto& [name, z] : children) {
        parent->addChild(Node::create(), z, name);
    }
    // The two nodes at -1 come first in the order they were added, then the two at 0, then the one
    // at 1.
    EXPECT_EQ(namesOf(parent.get()), (std::vector<std::string>{"b", "e", "a", "c", "d"}));

    // Setting a z-order again moves the node behind its equals.
    parent->getChildByName("a")->setLocalZOrder(0);
    EXPECT_EQ(namesOf(parent.get()), (std::vector<std::string>{"b", "e", "c", "a", "d"}));
    parent->getChildByName("d")->setLocalZOrder(-2);
    EXPECT_EQ(namesOf(parent.get()), (std::vector<std::string>{"d", "b", "e", "c", "a"}));
}

TEST_F(NodeTreeTest, LookupAndRemovalByTagAndName) {
    RefPtr<Node> parent = Node::create();
    auto* tagged = ProbeNode::create("tagged");
    parent->addChild(tagged, 0, 42);
    parent->addChild(ProbeNode::create("named"), 0, std::string("hello"));
    // Drops the pool's references so that the parent is the sole owner. Only then does each
    // removal destroy its node and lower the live count at once.
    drainPool();
    EXPECT_EQ(parent->getChildByTag(42), tagged);
    EXPECT_EQ(tagged->getParent(), parent.get());
    EXPECT_EQ(parent->getChildByTag(7), nullptr);
    parent->removeChildByTag(42);
    EXPECT_EQ(ProbeNode::alive, 1);
    parent->removeChildByName("hello");
    EXPECT_EQ(ProbeNode::alive, 0);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

TEST_F(NodeTreeTest, AddingAChildTwiceOrIntoItsOwnSubtreeIsRefused) {
    RefPtr<Node> parent = Node::create();
    RefPtr<Node> other = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    // A child that has a parent is not moved to the new one; it has to be removed first.
    other->addChild(child);
    EXPECT_EQ(child->getParent(), parent.get());
    // Adding an ancestor or the node itself would close a loop in the tree, so both calls must
    // leave it unchanged.
    child->addChild(parent.get());
    child->addChild(child);
    EXPECT_EQ(child->getChildrenCount(), 0u);
    EXPECT_EQ(parent->getParent(), nullptr);
}

TEST_F(NodeTreeTest, OpacityAndColourCascadeOnlyThroughCascadingParents) {
    RefPtr<Node> parent = Node::create();
    Node* child = Node::create();
    Node* grandchild = Node::create();
    parent->addChild(child);
    child->addChild(grandchild);
    parent->setCascadeOpacityEnabled(true);
    parent->setOpacity(128);
    child->setOpacity(128);
    // Own opacity times the parent's displayed opacity: 128 * 128 / 255 is about 64.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 255) << "the child does not cascade";

    child->setCascadeOpacityEnabled(true);
    // Switching the cascade on updates the subtree at once: the grandchild takes the child's
    // displayed 64, not its own 128.
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 64);
    parent->setOpacity(255);
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 128);
    parent->setOpacity(0);
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 0);
    parent->setCascadeOpacityEnabled(false);
    // Without the parent's cascade the child shows its own 128 again. The child still cascades, so
    // the grandchild follows with 128.
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 128);
    EXPECT_EQ(child->getOpacity(), 128) << "own opacity never changes";

    parent->setCascadeColorEnabled(true);
    parent->setColor(Color3B(255, 128, 0));
    child->setColor(Color3B(128, 255, 255));
    EXPECT_EQ(child->getDisplayedColor(), Color3B(128, 128, 0));
    // Colour and opacity have separate switches, and the child has only the opacity one on, so the
    // grandchild stays white.
    EXPECT_EQ(grandchild->getDisplayedColor(), Color3B::WHITE);

    // A child added later takes the cascade; one removed drops it.
    Node* late = Node::create();
    parent->addChild(late);
    EXPECT_EQ(late->getDisplayedColor(), Color3B(255, 128, 0));
    // Keeps the node alive on its own account, so it can still be read once the parent has let go.
    RefPtr<Node> keep(late);
    late->removeFromParent();
    EXPECT_EQ(late->getDisplayedColor(), Color3B::WHITE);
}

TEST_F(NodeTreeTest, HooksRunParentFirstAndTheCallbacksSetFromOutsideFire) {
    engine::Scene* scene = runScene();
    auto* child = ProbeNode::create("child", &log);
    auto* grandchild = ProbeNode::create("grand", &log);
    child->addChild(grandchild);
    int enterCalls = 0;
    int exitCalls = 0;
    grandchild->setOnEnterCallback([&] {
        ++enterCalls;
        EXPECT_TRUE(grandchild->isRunning());
    });
    grandchild->setOnExitCallback([&] { ++exitCalls; });
    EXPECT_FALSE(child->isRunning());
    scene->addChild(child);
    EXPECT_TRUE(grandchild->isRunning());
    // The whole subtree finishes enter before any enterDone, so a node in enterDone can count on
    // its descendants being entered. Leaving uses the same two passes, exitStart and then exit.
    EXPECT_EQ(log, (std::vector<std::string>{"child.enter", "grand.enter", "child.enterDone",
                                             "grand.enterDone"}));
    log.clear();
    // Without cleanup the node leaves the stage but keeps its timers and actions, so no cleanup
    // entry may show up in the log.
    child->removeFromParent(false);
    EXPECT_FALSE(grandchild->isRunning());
    EXPECT_EQ(log, (std::vector<std::string>{"child.exitStart", "grand.exitStart", "child.exit",
                                             "grand.exit"}));
    EXPECT_EQ(enterCalls, 1);
    EXPECT_EQ(exitCalls, 1);
}

TEST_F(NodeTreeTest, TimersAndActionsRunOnlyWhileTheNodeRuns) {
    engine::Scene* scene = runScene();
    RefPtr<Node> node = Node::create();
    int ticks = 0;
    // An interval of zero fires once per step, so the counter equals the number of steps during
    // which the node was running.
    node->schedule([&](float) { ++ticks; }, 0.0f, "tick");
    auto* action = EndlessAction::create();
    node->runAction(action);
    director()->step(0.1f);
    EXPECT_EQ(ticks, 0) << "not in a running scene yet";
    EXPECT_EQ(action->steps, 0);
    scene->addChild(node.get());
    director()->step(0.1f);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(action->steps, 1);
    node->removeFromParent(false);  // no cleanup: paused, but kept
    director()->step(0.1f);
    EXPECT_EQ(ticks, 1);
    scene->addChild(node.get());
    director()->step(0.1f);
    EXPECT_EQ(ticks, 2);
    // Two of the four steps fell while the node was on stage. Time spent away is not made up for
    // after it returns.
    EXPECT_EQ(action->steps, 2);
}

TEST_F(NodeTreeTest, CleanupStopsActionsAndTimersOfTheWholeSubtree) {
    engine::Scene* scene = runScene();
    auto* parent = ProbeNode::create("parent", &log);
    auto* child = ProbeNode::create("child", &log);
    parent->addChild(child);
    scene->addChild(parent);
    int ticks = 0;
    child->schedule([&](float) { ++ticks; }, 0.0f, "tick");
    // The per-frame update is registered apart from the named timers, so it needs its own check
    // through the scheduler further down.
    child->scheduleUpdate();
    child->runAction(EndlessAction::create());
    parent->runAction(EndlessAction::create());
    director()->step(0.1f);
    ASSERT_EQ(ticks, 1);
    log.clear();

    RefPtr<Node> keepParent(parent);  // to inspect the nodes after their removal
    RefPtr<Node> keepChild(child);
    parent->removeFromParent(true);
    // Exit completes for the whole subtree before cleanup starts, and cleanup also goes from the
    // parent down.
    EXPECT_EQ(log, (std::vector<std::string>{"parent.exitStart", "child.exitStart", "parent.exit",
                                             "child.exit", "parent.cleanup", "child.cleanup"}));
    EXPECT_FALSE(child->isScheduled("tick"));
    EXPECT_EQ(child->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(parent->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(director()->getScheduler()->isUpdateScheduled(child));
    // One more step would raise the count if the timer had only been paused instead of removed.
    director()->step(0.1f);
    EXPECT_EQ(ticks, 1);
    keepChild.reset();
    keepParent.reset();
    EXPECT_EQ(ProbeNode::alive, 0) << "nothing else holds the removed nodes";
}

// The node is never on stage, so its actions stay paused. They still count as running and can be
// found and stopped by tag.
TEST_F(NodeTreeTest, ActionsByTagThroughTheNode) {
    RefPtr<Node> node = Node::create();
    auto* first = EndlessAction::create();
    first->setTag(3);
    node->runAction(first);
    node->runAction(EndlessAction::create());
    EXPECT_EQ(node->getActionByTag(3), first);
    EXPECT_EQ(node->getNumberOfRunningActions(), 2u);
    node->stopActionByTag(3);
    EXPECT_EQ(node->getActionByTag(3), nullptr);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    // A null action is refused by returning null instead of failing.
    EXPECT_EQ(node->runAction(nullptr), nullptr);
    node->stopAllActions();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

}  // namespace
