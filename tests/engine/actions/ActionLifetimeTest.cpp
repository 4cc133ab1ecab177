/*
 * Checks when actions, their callbacks and their target nodes are let go while the director drives
 * them frame by frame. The tests start actions on a node in the running scene, advance time with
 * frame(), and stop the actions or remove the node at an awkward moment. Counters captured by the
 * callbacks show whether later pieces still ran. TrackedNode::alive shows whether anything still
 * holds the node, which is only meaningful once the test has dropped its own reference.
 */
#include <gtest/gtest.h>

#include "ActionTestSupport.h"
#include "engine/actions/ActionManager.h"
#include "engine/actions/Actions.h"

namespace {

using namespace engine;
using actiontest::TrackedNode;

// Actions run through the director's action manager on a node of the running scene.
class ActionLifetimeTest : public actiontest::SceneFixture {
protected:
    ActionManager* manager() { return Director::getInstance()->getActionManager(); }
};

TEST_F(ActionLifetimeTest, CallFuncRunsOnceAndIsRemoved) {
    int calls = 0;
    node->runAction(CallFunc::create([&calls] { ++calls; }));
    frame(0.016f);
    // The call has no duration and is finished after the first frame; the two extra frames would
    // expose a second run.
    frame(0.016f);
    frame(0.016f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionLifetimeTest, StopByTagStopsOnlyThatAction) {
    Action* move = node->runAction(MoveBy::create(1.0f, Vec2(10.0f, 0.0f)));
    Action* turn = node->runAction(RotateBy::create(1.0f, 90.0f));
    // The tags are set on actions that already run, so the lookup must read the tag as it is at
    // the time of the search.
    move->setTag(7);
    turn->setTag(8);
    frame(0.5f);
    EXPECT_EQ(node->getActionByTag(7), move);
    node->stopActionByTag(7);
    EXPECT_EQ(node->getActionByTag(7), nullptr);
    EXPECT_EQ(node->getActionByTag(8), turn);
    frame(0.5f);
    EXPECT_EQ(node->getPosition(), Vec2(15.0f, 20.0f)) << "the move stopped half way";
    EXPECT_EQ(node->getRotation(), 120.0f) << "the turn went on to its end";
}

TEST_F(ActionLifetimeTest, StopAllStopsEveryAction) {
    node->runAction(MoveBy::create(1.0f, Vec2(10.0f, 0.0f)));
    node->runAction(RepeatForever::create(RotateBy::create(0.5f, 90.0f)));
    frame(0.25f);
    node->stopAllActions();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    // Taken a quarter of a second in, at position (12.5, 20) and rotation 75. Neither action has
    // reached an end by then, so an action left running would change this state in the next frame.
    const actiontest::NodeState stopped = actiontest::NodeState::of(node.get());
    frame(0.25f);
    EXPECT_EQ(actiontest::NodeState::of(node.get()), stopped);
}

TEST_F(ActionLifetimeTest, RemoveSelfTakesTheNodeOutAndStopsItsActions) {
    int after = 0;
    // The second 0.1 s frame ends the move and runs RemoveSelf in the same step. Its cleanup stops
    // the very sequence that is running it, so the CallFunc behind it is never reached.
    node->runAction(Sequence::create(MoveBy::create(0.2f, Vec2(1.0f, 0.0f)), RemoveSelf::create(),
                                     CallFunc::create([&after] { ++after; })));
    node->runAction(RotateBy::create(5.0f, 90.0f));
    frame(0.1f);
    EXPECT_EQ(node->getParent(), scene.get());
    frame(0.1f);
    EXPECT_EQ(node->getParent(), nullptr);
    EXPECT_EQ(after, 0) << "cleanup stopped the rest of the sequence";
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    node.reset();
    frame(0.1f);
    EXPECT_EQ(TrackedNode::alive, 0) << "nothing keeps the removed node";
}

TEST_F(ActionLifetimeTest, RemoveSelfWithoutCleanupKeepsTheActions) {
    node->runAction(RemoveSelf::create(false));
    Action* turn = node->runAction(RotateBy::create(1.0f, 90.0f));
    frame(0.1f);
    EXPECT_EQ(node->getParent(), nullptr);
    // No tag was set on either action, so the default tag finds whatever is left. RemoveSelf has
    // finished, which leaves the turn, still registered although the node has no parent.
    EXPECT_EQ(node->getActionByTag(Action::INVALID_TAG), turn);
}

TEST_F(ActionLifetimeTest, TargetRemovedMidActionIsCleanedUp) {
    int calls = 0;
    node->runAction(
        Sequence::create(EaseInOut::create(MoveBy::create(1.0f, Vec2(5.0f, 5.0f)), 2.0f),
                         CallFunc::create([&calls] { ++calls; })));
    node->runAction(RepeatForever::create(FadeOut::create(0.3f)));
    frame(0.5f);
    // Half way through the one-second move. The two frames that follow would take the sequence
    // past its end and run the call if it were still registered.
    scene->removeChild(node.get(), true);
    node.reset();
    frame(0.5f);
    frame(0.5f);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(TrackedNode::alive, 0);
}

TEST_F(ActionLifetimeTest, CallbackMayRemoveItsOwnTargetMidSequence) {
    TrackedNode* raw = node.get();
    int calls = 0;
    // The callback captures a bare pointer, because a RefPtr stored in the action would itself
    // keep the node alive. The first 0.5 s frame is longer than the whole sequence, so the later
    // pieces are already due in the step in which the node is removed.
    node->runAction(Sequence::create(
        DelayTime::create(0.1f), CallFunc::create([raw] { raw->removeFromParent(true); }),
        MoveBy::create(0.1f, Vec2(1.0f, 0.0f)), CallFunc::create([&calls] { ++calls; })));
    node.reset();  // only the scene and the running action hold the node now
    frame(0.5f);
    frame(0.5f);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(TrackedNode::alive, 0);
}

TEST_F(ActionLifetimeTest, CallbackMayStopEveryActionOfItsTarget) {
    TrackedNode* raw = node.get();
    int after = 0;
    // Each of the two actions stops everything on the node, itself included, from inside its own
    // step. The frames add up to 0.4 s, past the 0.2 s delay, so a surviving branch would raise
    // the counter.
    node->runAction(Spawn::create(
        CallFunc::create([raw] { raw->stopAllActions(); }),
        Sequence::create(DelayTime::create(0.2f), CallFunc::create([&after] { ++after; }))));
    node->runAction(RepeatForever::create(Sequence::create(
        CallFunc::create([raw] { raw->stopAllActions(); }), DelayTime::create(0.1f))));
    frame(0.1f);
    frame(0.3f);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionLifetimeTest, ActionsOfARemovedSceneAreReleased) {
    node->runAction(RepeatForever::create(MoveBy::create(0.2f, Vec2(1.0f, 0.0f))));
    frame(0.1f);
    node.reset();
    scene.reset();
    // The repeated move never ends by itself, so the node can be freed only if replacing the scene
    // also removes the scene's actions.
    Director::getInstance()->replaceScene(Scene::create());
    frame(0.1f);
    frame(0.1f);
    EXPECT_EQ(TrackedNode::alive, 0);
}

}  // namespace
