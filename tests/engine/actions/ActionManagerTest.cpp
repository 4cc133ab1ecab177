/*
 * Tests the action manager with scripted actions that write their start, step and stop calls to a
 * shared log. Comparing the whole log pins both the order of calls and the absence of extra ones.
 * Most tests call update() on a manager of their own, while the last uses the director's. A hook
 * on an action lets a test change the manager in the middle of an update. Draining the autorelease
 * pool first matters there, because otherwise the pool would keep alive what the manager should be
 * holding.
 */
#include "engine/actions/ActionManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/RefPtr.h"
#include "engine/nodes/Node.h"
#include "engine/support/EngineFixture.h"

namespace {

using engine::Action;
using engine::ActionManager;
using engine::Node;
using enginetest::ProbeNode;

// An action that finishes after `steps` steps, logs what happens to it and may run a hook on
// each step.
class StepAction : public Action {
public:
    // Live instances, raised in the constructor and lowered in the destructor. SetUp sets it to
    // zero and TearDown expects zero again.
    static int alive;

    static StepAction* create(std::string label, int steps, std::vector<std::string>* log) {
        auto* action = new StepAction(std::move(label), steps, log);
        action->autorelease();
        return action;
    }

    void startWithTarget(Node* target) override {
        Action::startWithTarget(target);
        _log->push_back(_label + ".start");
    }
    void step(float /*dt*/) override {
        // Counted and logged before the hook runs, so isDone() already includes this step, and
        // whatever the hook causes appears in the log after ".step".
        ++_done;
        _log->push_back(_label + ".step");
        if (onStep) {
            // One-shot: the hook may drop this action, so it must not live in it while running.
            auto hook = std::exchange(onStep, nullptr);
            // Nothing in this method touches a member after the hook, since the hook may have
            // removed this action from its manager.
            hook();
        }
    }
    bool isDone() const override { return _done >= _steps; }
    void stop() override {
        _log->push_back(_label + ".stop");
        Action::stop();
    }
    // The clone shares the label and the log but begins with no steps done and without the hook.
    // Its entries therefore cannot be told from the original's except by their place in the log.
    Action* clone() const override { return create(_label, _steps, _log); }
    ~StepAction() override { --alive; }

    std::function<void()> onStep;  ///< runs once, on the next step

private:
    StepAction(std::string label, int steps, std::vector<std::string>* log)
        : _label(std::move(label)), _steps(steps), _log(log) {
        ++alive;
    }

    std::string _label;
    int _steps;
    int _done = 0;
    // Not owned. The vector has to outlive the action, which writes to it when it is stopped.
    std::vector<std::string>* _log;
};
int StepAction::alive = 0;

class ActionManagerTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        StepAction::alive = 0;
        manager = engine::adoptRef(new ActionManager());
    }
    void TearDown() override {
        // The manager and the pool can both hold actions, so both have to let go before the count
        // is checked.
        manager.reset();
        drainPool();
        EXPECT_EQ(StepAction::alive, 0) << "an action leaked";
        EngineTest::TearDown();
    }

    engine::RefPtr<ActionManager> manager;
    std::vector<std::string> log;
};

TEST_F(ActionManagerTest, ActionsStepInOrderAndFinishedOnesAreStoppedAndReleased) {
    auto* node = ProbeNode::create("n");
    auto* shortOne = StepAction::create("a", 1, &log);
    auto* longOne = StepAction::create("b", 2, &log);
    manager->addAction(shortOne, node, false);
    manager->addAction(longOne, node, false);
    // Drops the references that create() left to the pool. The count of 1 checked next is then the
    // manager's alone, and the bare node pointer is valid only while an action is registered.
    drainPool();
    EXPECT_EQ(node->getReferenceCount(), 1u) << "the manager retains the target";
    EXPECT_EQ(manager->getNumberOfRunningActionsInTarget(node), 2u);

    manager->update(0.1f);
    manager->update(0.1f);
    // Both starts come from addAction, before any update. In the first update "a" is stopped right
    // after its only step and before "b" steps, so removing a finished action must not make the
    // loop skip its neighbour.
    EXPECT_EQ(log, (std::vector<std::string>{"a.start", "b.start", "a.step", "a.stop", "b.step",
                                             "b.step", "b.stop"}));
    // Checked without draining the pool again, so the releases must have happened within update().
    EXPECT_EQ(StepAction::alive, 0);
    EXPECT_EQ(ProbeNode::alive, 0) << "the target is released with its last action";
}

TEST_F(ActionManagerTest, TagsFindAndRemoveActions) {
    engine::RefPtr<Node> node = ProbeNode::create("n");
    auto* first = StepAction::create("a", 5, &log);
    auto* second = StepAction::create("b", 5, &log);
    auto* third = StepAction::create("c", 5, &log);
    first->setTag(7);
    second->setTag(7);
    third->setTag(8);
    for (Action* action :
         {static_cast<Action*>(first), static_cast<Action*>(second), static_cast<Action*>(third)}) {
        manager->addAction(action, node.get(), false);
    }
    // Two actions share tag 7. The lookup returns the one added first, and removeActionByTag takes
    // away just that one, so the second is found next.
    EXPECT_EQ(manager->getActionByTag(7, node.get()), first);
    manager->removeActionByTag(7, node.get());
    EXPECT_EQ(manager->getActionByTag(7, node.get()), second);
    manager->removeAllActionsByTag(8, node.get());
    EXPECT_EQ(manager->getActionByTag(8, node.get()), nullptr);
    EXPECT_EQ(manager->getNumberOfRunningActionsInTarget(node.get()), 1u);
    manager->removeAction(second);
    EXPECT_EQ(manager->getNumberOfRunningActionsInTarget(node.get()), 0u);
    // The two references left are the test's RefPtr and the pool's, as this test does not drain
    // the pool.
    EXPECT_EQ(node->getReferenceCount(), 2u) << "the manager let go of the target";
}

TEST_F(ActionManagerTest, PausedTargetsActionsDoNotStep) {
    engine::RefPtr<Node> node = ProbeNode::create("n");
    // Added as paused: the action is started at once, but the first update must not step it. Of
    // the three updates only the one between resume and pause counts.
    manager->addAction(StepAction::create("a", 3, &log), node.get(), true);
    manager->update(0.1f);
    EXPECT_TRUE(manager->isTargetPaused(node.get()));
    manager->resumeTarget(node.get());
    manager->update(0.1f);
    manager->pauseTarget(node.get());
    manager->update(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"a.start", "a.step"}));
    // Removed after the log was compared, because removal adds a ".stop" entry.
    manager->removeAllActionsFromTarget(node.get());
}

TEST_F(ActionManagerTest, AddingTheSameActionTwiceIsRefused) {
    engine::RefPtr<Node> node = ProbeNode::create("n");
    auto* action = StepAction::create("a", 3, &log);
    manager->addAction(action, node.get(), false);
    // Neither the repeated add nor the null one may change the count, so a single entry is left
    // for the target.
    manager->addAction(action, node.get(), false);
    manager->addAction(nullptr, node.get(), false);
    EXPECT_EQ(manager->getNumberOfRunningActionsInTarget(node.get()), 1u);
    manager->removeAllActions();
    EXPECT_EQ(manager->getNumberOfRunningActionsInTarget(node.get()), 0u);
}

// A step that changes the manager: each case is one kind of change made from inside.
struct MutationCase {
    const char* name;
    // Called inside the first step of "m", while the manager is in the middle of update().
    std::function<void(ActionManager*, Node*, Action* other)> mutate;
    std::vector<std::string> expected;
};

class ActionMutationTest : public ActionManagerTest,
                           public ::testing::WithParamInterface<MutationCase> {};

TEST_P(ActionMutationTest, StepThatChangesTheManagerIsSafe) {
    const MutationCase& c = GetParam();
    auto* node = ProbeNode::create("n");
    auto* mutator = StepAction::create("m", 3, &log);
    auto* other = StepAction::create("o", 3, &log);
    manager->addAction(mutator, node, false);
    manager->addAction(other, node, false);
    drainPool();  // from here the manager holds the only references
    // Set after both starts, so it fires in the first update. Three steps per action against two
    // updates means that neither action finishes by itself, and a stop in the log comes from the
    // mutation.
    mutator->onStep = [&, node, other] { c.mutate(manager.get(), node, other); };
    manager->update(0.1f);
    manager->update(0.1f);
    EXPECT_EQ(log, c.expected);
    manager->removeAllActions();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ActionMutationTest,
    ::testing::Values(MutationCase{"RemovesTheOtherAction",
                                   [](ActionManager* m, Node*, Action* other) {
                                       // "o" comes after "m" in the list and is removed before its
                                       // turn, so it is stopped without ever stepping. "m" goes on
                                       // in the second update.
                                       m->removeAction(other);
                                   },
                                   {"m.start", "o.start", "m.step", "o.stop", "m.step"}},
                      MutationCase{"RemovesEverythingOfItsTarget",
                                   [](ActionManager* m, Node* node, Action*) {
                                       // This removes the action whose step is still on the call
                                       // stack. The manager has to keep "m" alive until that step
                                       // returns, and the second update finds nothing to do.
                                       m->removeAllActionsFromTarget(node);
                                   },
                                   {"m.start", "o.start", "m.step", "m.stop", "o.stop"}},
                      MutationCase{"RemovesAllActions",
                                   [](ActionManager* m, Node*, Action*) { m->removeAllActions(); },
                                   {"m.start", "o.start", "m.step", "m.stop", "o.stop"}},
                      MutationCase{"AddsAnActionThatStartsNextFrame",
                                   [](ActionManager* m, Node* node, Action* other) {
                                       // The clone is started at once but takes no step in the
                                       // running update. The second update therefore logs "m.step"
                                       // and then "o.step" twice, once for the original and once
                                       // for the clone.
                                       m->addAction(other->clone(), node, false);
                                   },
                                   {"m.start", "o.start", "m.step", "o.start", "o.step", "m.step",
                                    "o.step", "o.step"}}),
    [](const ::testing::TestParamInfo<MutationCase>& param) { return param.param.name; });

TEST_F(ActionManagerTest, StepThatCleansUpAndDropsItsNodeDoesNotTouchFreedMemory) {
    // The node lives only in a parent; the action removes it with cleanup while stepping.
    // Cleanup goes through the director's manager, so this test uses that one.
    ActionManager* directorManager = director()->getActionManager();
    // The parent holds the child and the test holds the parent. After the drain the child has only
    // its parent and the manager behind it, and the hook takes both away during one step.
    engine::RefPtr<Node> parent = Node::create();
    auto* child = ProbeNode::create("child");
    parent->addChild(child);
    auto* action = StepAction::create("a", 5, &log);
    action->onStep = [child] { child->removeFromParent(true); };
    directorManager->addAction(action, child, false);
    directorManager->addAction(StepAction::create("b", 5, &log), child, false);
    drainPool();
    directorManager->update(0.1f);
    // Both actions are stopped from within the first one's step, so "b" never gets a step although
    // it was due in the same update.
    EXPECT_EQ(log, (std::vector<std::string>{"a.start", "b.start", "a.step", "a.stop", "b.stop"}));
    EXPECT_EQ(ProbeNode::alive, 0) << "the child goes once the update has finished with it";
    EXPECT_EQ(directorManager->getNumberOfRunningActionsInTarget(parent.get()), 0u);
}

}  // namespace
