/*
 * Tests a wrapper that runs an action and reports through a callback whether it completed (true)
 * or was cut short (false), once per wrapper. The fixture collects the reports in a list, so a
 * missing, repeated or wrong report shows up as a different list. The tests end the action in many
 * ways, between frames and inside one, and let the callback itself remove the node or start a new
 * action. Reference counts and TrackedNode::alive then show that nothing holds on to the wrapper
 * or the node.
 */
#include "engine/actions/ActionWithCompletion.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "ActionTestSupport.h"
#include "engine/actions/ActionManager.h"
#include "engine/actions/Actions.h"
#include "support/LogCapture.h"

namespace {

using namespace engine;
using actiontest::TrackedNode;
using Reports = std::vector<bool>;

// The test node of a running scene and the reports of the completions started on it.
class ActionWithCompletionTest : public actiontest::SceneFixture {
protected:
    // Runs `action` on the test node with a completion that records into `reports`; returns the
    // wrapper, held by the test so that its reference count can be checked.
    ActionWithCompletion* runReported(Action* action) {
        // The callback captures the fixture, so the wrapper must not outlive it. Keeping the
        // wrapper in a member adds one reference, which is the 1 that the tests expect at the end.
        wrapper = ActionWithCompletion::create(
            action, [this](bool completed) { reports.push_back(completed); });
        node->runAction(wrapper.get());
        return wrapper.get();
    }

    // A one-second move that ends in a call, as a popup's animation does.
    static Sequence* animation(std::function<void()> atEnd = [] {}) {
        // The call takes no time, so it runs in the same frame in which the move ends.
        return Sequence::create(MoveBy::create(1.0f, Vec2(10.0f, 0.0f)),
                                CallFunc::create(std::move(atEnd)));
    }

    Reports reports;
    // Declared after `reports` and so destroyed before it: a wrapper released before it has
    // reported still calls back, and the list has to exist then.
    RefPtr<ActionWithCompletion> wrapper;
};

TEST_F(ActionWithCompletionTest, AnAnimationThatRunsToItsEndReportsCompletedOnce) {
    bool calledAtEnd = false;
    runReported(animation([&] { calledAtEnd = true; }));
    frame(0.5f);
    EXPECT_TRUE(reports.empty());
    frame(0.5f);
    EXPECT_TRUE(calledAtEnd);
    EXPECT_EQ(reports, Reports{true});
    EXPECT_EQ(node->getPosition(), Vec2(20.0f, 20.0f));
    // The extra frame and the stop come after the report. Neither may add a second true or a late
    // false.
    frame(0.5f);
    node->stopAllActions();
    EXPECT_EQ(reports, Reports{true}) << "reported once";
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(wrapper->getReferenceCount(), 1u) << "only the test holds the wrapper";
}

// A way to cut the animation short half way.
struct CutCase {
    const char* name;
    // Must have ended the animation by the time it returns, because the test checks the report
    // before it runs another frame.
    std::function<void(Node* node, Scene* scene, Action* wrapper)> cut;
};

void PrintTo(const CutCase& c, std::ostream* out) {
    *out << c.name;
}

class ActionCutShortTest : public ActionWithCompletionTest,
                           public ::testing::WithParamInterface<CutCase> {};

TEST_P(ActionCutShortTest, ReportsCutShortOnceAndLetsGoOfEverything) {
    runReported(animation());
    frame(0.5f);
    GetParam().cut(node.get(), scene.get(), wrapper.get());
    EXPECT_EQ(reports, Reports{false});
    // These frames bring the total to 2 s, well past the one-second animation, so a wrapper left
    // running would reach its end and report true.
    for (int i = 0; i < 3; ++i) {
        frame(0.5f);
    }
    EXPECT_EQ(reports, Reports{false}) << "reported once";
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(wrapper->getReferenceCount(), 1u) << "only the test holds the wrapper";
    // The test's own reference is one, and a parent adds another. Only the case that removes the
    // node from its parent expects 1; in the others, including the replaced scene, which the
    // fixture still holds, the node stays a child.
    EXPECT_EQ(node->getReferenceCount(), node->getParent() != nullptr ? 2u : 1u)
        << "the action manager let go of the node";
}

INSTANTIATE_TEST_SUITE_P(
    Cuts, ActionCutShortTest,
    ::testing::Values(
        CutCase{"StopAction",
                [](Node* node, Scene*, Action* wrapper) { node->stopAction(wrapper); }},
        CutCase{"StopAllActions", [](Node* node, Scene*, Action*) { node->stopAllActions(); }},
        CutCase{"StopActionByTag",
                [](Node* node, Scene*, Action* wrapper) {
                    // The tag is put on the running wrapper itself, so the stop has to find the
                    // wrapper and not the action inside it.
                    wrapper->setTag(470);
                    node->stopActionByTag(470);
                }},
        CutCase{"StopAllActionsByTag",
                [](Node* node, Scene*, Action* wrapper) {
                    wrapper->setTag(471);
                    node->stopAllActionsByTag(471);
                }},
        CutCase{"RemoveFromParentWithCleanup",
                [](Node* node, Scene*, Action*) { node->removeFromParent(true); }},
        CutCase{"ParentCleanedUp", [](Node*, Scene* scene, Action*) { scene->cleanup(); }},
        CutCase{"SceneReplaced",
                [](Node*, Scene*, Action*) {
                    Director::getInstance()->replaceScene(Scene::create());
                    // A step of zero seconds lets the director carry out the replacement without
                    // moving the animation on, so the report is there when the cut returns.
                    Director::getInstance()->step(0.0f);
                }},
        CutCase{"ManagerRemovesAll",
                [](Node*, Scene*, Action*) {
                    Director::getInstance()->getActionManager()->removeAllActions();
                }}),
    [](const ::testing::TestParamInfo<CutCase>& param) { return param.param.name; });

TEST_F(ActionWithCompletionTest, RemovingTheNodeAtTheEndOfItsSequenceStillReportsTheEnd) {
    // A popup that fades out, takes itself off the screen and holds itself until it is done.
    TrackedNode* popup = TrackedNode::create();
    scene->addChild(popup);
    RefPtr<Node> keepAlive(popup);
    std::vector<std::string> steps;
    // RemoveSelf cleans up the node and so stops the wrapper from inside its own step, before the
    // sequence has reached its last piece. This must still count as completed, even though the
    // CallFunc behind RemoveSelf is never run.
    popup->runAction(ActionWithCompletion::create(
        Sequence::create(FadeOut::create(0.25f), RemoveSelf::create(true),
                         CallFunc::create([&] { steps.push_back("lost in the sequence"); })),
        [&steps, &keepAlive](bool completed) {
            steps.push_back(completed ? "completed" : "cut short");
            keepAlive.reset();  // the popup's last reference goes here
        }));
    EXPECT_EQ(TrackedNode::alive, 2);
    frame(0.25f);
    EXPECT_EQ(steps, std::vector<std::string>{"completed"});
    // A frame without time gives releases put off until the end of a frame the chance to happen.
    // The one node left is the fixture's own.
    frame(0.0f);
    EXPECT_EQ(TrackedNode::alive, 1) << "the popup was freed after its completion";
}

TEST_F(ActionWithCompletionTest, ACompletionThatRemovesTheNodeAndReleasesItsLastReferenceIsSafe) {
    TrackedNode* popup = TrackedNode::create();
    scene->addChild(popup);
    RefPtr<Node> keepAlive(popup);
    bool reported = false;
    popup->runAction(
        ActionWithCompletion::create(MoveBy::create(0.5f, Vec2(1.0f, 1.0f)), [&](bool completed) {
            reported = completed;
            // The removal has to come first, as it goes through the pointer that the next line
            // empties. After both, only the manager may still hold the popup, and it is in the
            // middle of stepping the popup's action.
            keepAlive->removeFromParent(true);
            keepAlive.reset();
        }));
    frame(0.25f);
    frame(0.25f);
    EXPECT_TRUE(reported);
    EXPECT_EQ(TrackedNode::alive, 1) << "the popup went once the manager let go of it";
}

// Where the animation is cut short from: between frames, or inside a frame (from another
// action of the same node, while the manager is updating).
class CompletionRestartTest : public ActionWithCompletionTest,
                              public ::testing::WithParamInterface<bool> {};

TEST_P(CompletionRestartTest, ACompletionMayStartTheNextAnimationOnTheSameNode) {
    const bool insideAFrame = GetParam();
    Node* raw = node.get();
    int restarts = 0;
    // The repeated turn never ends by itself, so the report can only be false. It comes while the
    // stop is still in progress, and the new move is added to the same node at that moment.
    node->runAction(ActionWithCompletion::create(
        RepeatForever::create(RotateBy::create(0.5f, 90.0f)), [raw, &restarts](bool completed) {
            EXPECT_FALSE(completed);
            ++restarts;
            // The same tag: stopping by tag must not stop (or loop over) the new animation.
            raw->runAction(MoveBy::create(1.0f, Vec2(10.0f, 0.0f)))->setTag(5);
        }));
    // The wrapper has no tag yet, so the default tag finds it.
    raw->getActionByTag(Action::INVALID_TAG)->setTag(5);
    frame(0.25f);
    if (insideAFrame) {
        // Added after the wrapper, so the stop comes from another action's step while the manager
        // is updating. The frame of zero seconds leaves the turn where it was.
        node->runAction(CallFunc::create([raw] { raw->stopAllActionsByTag(5); }));
        frame(0.0f);
    } else {
        node->stopAllActionsByTag(5);
    }
    EXPECT_EQ(restarts, 1);
    // The wrapper and the CallFunc are gone and only the new move is left. Had the stop searched
    // for the tag until none was found, it would have taken the move as well.
    ASSERT_EQ(node->getNumberOfRunningActions(), 1u) << "the new animation runs";
    // A quarter of a second at 180 degrees per second has taken the rotation from 30 to 75, and it
    // must stay there while the move runs its full second.
    const float rotation = node->getRotation();
    frame(0.5f);
    frame(0.5f);
    EXPECT_EQ(node->getPosition(), Vec2(20.0f, 20.0f));
    EXPECT_EQ(node->getRotation(), rotation) << "the old animation stays stopped";
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

INSTANTIATE_TEST_SUITE_P(From, CompletionRestartTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& param) {
                             return param.param ? "InsideAFrame" : "BetweenFrames";
                         });

class ActionWithCompletionEdgeTest : public ActionWithCompletionTest,
                                     protected testsupport::LogLines {
protected:
    void SetUp() override {
        ActionWithCompletionTest::SetUp();
        // Capture begins after the scene is set up and ends before it is torn down, so lines
        // logged by the fixture's own work are not recorded.
        startCapture();
    }
    void TearDown() override {
        stopCapture();
        ActionWithCompletionTest::TearDown();
    }
};

TEST_F(ActionWithCompletionEdgeTest, AWrapperReleasedWithoutRunningReportsCutShort) {
    // The wrapper is neither run nor stored, so the pool holds its only reference. Its release is
    // the last chance to report, which keeps a caller from waiting for an answer that never comes.
    ActionWithCompletion::create(MoveBy::create(1.0f, Vec2(1.0f, 0.0f)),
                                 [this](bool completed) { reports.push_back(completed); });
    EXPECT_TRUE(reports.empty());
    frame(0.0f);  // the pool lets go of it
    EXPECT_EQ(reports, Reports{false});
}

TEST_F(ActionWithCompletionEdgeTest, ANullActionReportsCutShortAtOnceWithALogLine) {
    // No wrapper exists to report later, so the callback has to run inside create(). The list is
    // checked without a frame in between.
    EXPECT_EQ(ActionWithCompletion::create(
                  nullptr, [this](bool completed) { reports.push_back(completed); }),
              nullptr);
    EXPECT_EQ(reports, Reports{false});
    EXPECT_TRUE(logged("ActionWithCompletion: null action"));
}

TEST_F(ActionWithCompletionEdgeTest, AWrapperRunAgainAfterItReportedDoesNotReportAgain) {
    runReported(MoveBy::create(0.5f, Vec2(1.0f, 0.0f)));
    frame(0.5f);
    ASSERT_EQ(reports, Reports{true});
    // The second run is stopped half way, which would give false for a fresh wrapper. Having
    // reported once, this one stays silent.
    node->runAction(wrapper.get());
    frame(0.25f);
    node->stopAllActions();
    EXPECT_EQ(reports, Reports{true});
}

TEST_F(ActionWithCompletionEdgeTest, EachCloneReportsOnItsOwn) {
    runReported(MoveBy::create(0.5f, Vec2(1.0f, 0.0f)));
    // The clone carries the same callback, so both write to one list. The original is stopped at
    // 0.25 s and reports false first; the clone runs on to 0.5 s and reports true, so whether a
    // report was made must be kept per wrapper.
    node->runAction(wrapper->clone());
    frame(0.25f);
    node->stopAction(wrapper.get());
    frame(0.25f);
    EXPECT_EQ(reports, (Reports{false, true}));
}

}  // namespace
