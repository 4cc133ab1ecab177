/*
 * Runs a table of finite actions on a test node and checks that each one leaves exactly the
 * expected state. A row pairs a factory with a function that edits a copy of the start state, so
 * only the intended changes are written down and the other properties must stay as they were.
 * Three parameterised tests take each row through uneven steps, through a clone and through a step
 * that goes too far. The fixture steps the action directly, without an action manager.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "ActionTestSupport.h"
#include "engine/actions/Actions.h"

namespace {

using namespace engine;
using actiontest::NodeState;
using actiontest::startState;

// An action made fresh for each run, and the state it must leave after exactly its duration.
struct EndCase {
    // Becomes the end of the gtest test name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    std::string name;
    std::function<FiniteTimeAction*()> make;
    // Relative actions are written as start plus change: RotateBy gives 30 + 725 = 755, which also
    // pins that the angle is not wrapped to one turn.
    std::function<void(NodeState&)> expectChange;  ///< applied to the start state
};

// gtest finds this by argument-dependent lookup when it prints a parameter; without it a failure
// would show the raw bytes of the struct.
void PrintTo(const EndCase& c, std::ostream* os) {
    *os << c.name;
}

class ActionEndValueTest : public actiontest::ActionFixture,
                           public ::testing::WithParamInterface<EndCase> {};

TEST_P(ActionEndValueTest, EndsExactlyAfterItsDuration) {
    FiniteTimeAction* action = GetParam().make();
    ASSERT_NE(action, nullptr);
    NodeState expected = startState();
    GetParam().expectChange(expected);
    // An ASSERT inside runToEnd only leaves that helper, so this macro is needed to end the test
    // as well.
    ASSERT_NO_FATAL_FAILURE(runToEnd(action, action->getDuration()));
    EXPECT_EQ(NodeState::of(node.get()), expected);
}

TEST_P(ActionEndValueTest, CloneEndsTheSameWay) {
    FiniteTimeAction* original = GetParam().make();
    ASSERT_NE(original, nullptr);
    FiniteTimeAction* copy = original->clone();
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, original);
    EXPECT_EQ(copy->getDuration(), original->getDuration());
    NodeState expected = startState();
    GetParam().expectChange(expected);
    ASSERT_NO_FATAL_FAILURE(runToEnd(copy, copy->getDuration()));
    EXPECT_EQ(NodeState::of(node.get()), expected);
}

TEST_P(ActionEndValueTest, OvershootingStepStillEndsExactly) {
    FiniteTimeAction* action = GetParam().make();
    NodeState expected = startState();
    GetParam().expectChange(expected);
    start(action);
    // The steps add up to 1.2 times the duration plus 0.25 s. For the 1.2 s MoveBy they are 0.72 s
    // and 0.97 s, which is 0.49 s too much, and the excess must not carry the node past its
    // target.
    stepBy({action->getDuration() * 0.6f, action->getDuration() * 0.6f + 0.25f});
    EXPECT_TRUE(action->isDone());
    EXPECT_EQ(NodeState::of(node.get()), expected);
}

// Start state: position (10, 20), scale 1.5, rotation 30, opacity 200, colour (10, 20, 30).
const EndCase kCases[] = {
    {"MoveBy", [] { return MoveBy::create(1.2f, Vec2(30.5f, -40.25f)); },
     [](NodeState& s) { s.position = Vec2(40.5f, -20.25f); }},
    {"MoveTo", [] { return MoveTo::create(0.9f, Vec2(-7.3f, 101.1f)); },
     [](NodeState& s) { s.position = Vec2(-7.3f, 101.1f); }},
    {"ScaleTo", [] { return ScaleTo::create(0.7f, 0.3f, 2.2f); },
     [](NodeState& s) {
         s.scaleX = 0.3f;
         s.scaleY = 2.2f;
     }},
    {"ScaleBy", [] { return ScaleBy::create(1.1f, 2.0f, 0.5f); },
     [](NodeState& s) {
         // ScaleBy multiplies the scale already there: 1.5 * 2 = 3 and 1.5 * 0.5 = 0.75.
         s.scaleX = 3.0f;
         s.scaleY = 0.75f;
     }},
    {"RotateToTheShortWay", [] { return RotateTo::create(1.0f, -170.0f); },
     [](NodeState& s) { s.rotation = -170.0f; }},
    {"RotateBy", [] { return RotateBy::create(0.8f, 725.0f); },
     [](NodeState& s) { s.rotation = 755.0f; }},
    {"FadeTo", [] { return FadeTo::create(0.6f, 17); }, [](NodeState& s) { s.opacity = 17; }},
    {"FadeIn", [] { return FadeIn::create(0.5f); }, [](NodeState& s) { s.opacity = 255; }},
    {"FadeOut", [] { return FadeOut::create(0.45f); }, [](NodeState& s) { s.opacity = 0; }},
    {"TintTo", [] { return TintTo::create(1.3f, 250, 128, 0); },
     [](NodeState& s) { s.color = Color3B(250, 128, 0); }},
    {"DelayTime", [] { return DelayTime::create(0.4f); }, [](NodeState&) {}},
    {"EaseInMoveBy", [] { return EaseIn::create(MoveBy::create(0.75f, Vec2(3.0f, 4.0f)), 2.5f); },
     [](NodeState& s) { s.position = Vec2(13.0f, 24.0f); }},
    {"EaseOutScaleTo", [] { return EaseOut::create(ScaleTo::create(0.65f, 0.1f), 3.0f); },
     [](NodeState& s) { s.scaleX = s.scaleY = 0.1f; }},
    {"EaseInOutFadeTo", [] { return EaseInOut::create(FadeTo::create(1.7f, 99), 2.0f); },
     [](NodeState& s) { s.opacity = 99; }},
    {"EaseBounceOutMoveTo",
     [] { return EaseBounceOut::create(MoveTo::create(0.85f, Vec2(0.1f, 0.7f))); },
     [](NodeState& s) { s.position = Vec2(0.1f, 0.7f); }},
    {"EaseElasticOutRotateBy", [] { return EaseElasticOut::create(RotateBy::create(1.0f, 90.0f)); },
     [](NodeState& s) { s.rotation = 120.0f; }},
    {"EaseElasticOutTintWithPeriod",
     [] { return EaseElasticOut::create(TintTo::create(0.5f, 255, 0, 128), 0.45f); },
     [](NodeState& s) { s.color = Color3B(255, 0, 128); }},
    {"SequenceOfEasedPieces",
     [] {
         // The pieces last 1.3 s together. The last step of runToEnd goes from 1.04 s to 1.3 s, so
         // it has to finish the rotation and play the whole fade. The CallFunc without a function
         // must be passed over without ending the sequence.
         return Sequence::create(EaseInOut::create(MoveBy::create(0.3f, Vec2(5.0f, 0.0f)), 2.0f),
                                 EaseIn::create(ScaleTo::create(0.45f, 2.0f), 3.0f),
                                 CallFunc::create(nullptr),
                                 EaseElasticOut::create(RotateBy::create(0.35f, -30.0f)),
                                 EaseBounceOut::create(FadeTo::create(0.2f, 1)));
     },
     [](NodeState& s) {
         s.position = Vec2(15.0f, 20.0f);
         s.scaleX = s.scaleY = 2.0f;
         s.rotation = 0.0f;
         s.opacity = 1;
     }},
    {"NestedSequences",
     [] {
         return Sequence::create(Sequence::create(MoveBy::create(0.2f, Vec2(1.0f, 0.0f)),
                                                  MoveBy::create(0.3f, Vec2(0.0f, 2.0f))),
                                 MoveBy::create(0.1f, Vec2(4.0f, 0.0f)));
     },
     [](NodeState& s) { s.position = Vec2(15.0f, 22.0f); }},
    {"EasedSequence",
     [] {
         return EaseElasticOut::create(Sequence::create(MoveBy::create(0.5f, Vec2(8.0f, 0.0f)),
                                                        MoveBy::create(0.5f, Vec2(0.0f, -8.0f))));
     },
     [](NodeState& s) { s.position = Vec2(18.0f, 12.0f); }},
    {"Spawn",
     [] {
         // The parts last 1.0, 0.4, 0.7 and 0 seconds. The spawn is as long as its longest part,
         // and the shorter ones must keep their end values until then.
         return Spawn::create(MoveBy::create(1.0f, Vec2(-10.0f, 5.0f)), FadeTo::create(0.4f, 0),
                              EaseBounceOut::create(TintTo::create(0.7f, 1, 2, 3)), Hide::create());
     },
     [](NodeState& s) {
         s.position = Vec2(0.0f, 25.0f);
         s.opacity = 0;
         s.color = Color3B(1, 2, 3);
         s.visible = false;
     }},
    {"SpawnOfStackedMoves",
     [] {
         // Both moves write the position in the same steps, so each must add its own share. If
         // each wrote its start plus its offset, the last writer would win and x would stay at 10.
         return Spawn::create(MoveBy::create(0.5f, Vec2(2.0f, 0.0f)),
                              EaseIn::create(MoveBy::create(0.8f, Vec2(0.0f, 4.0f)), 2.0f));
     },
     [](NodeState& s) { s.position = Vec2(12.0f, 24.0f); }},
    {"Repeat", [] { return Repeat::create(MoveBy::create(0.25f, Vec2(2.0f, -4.0f)), 3); },
     [](NodeState& s) { s.position = Vec2(16.0f, 8.0f); }},
    {"RepeatOfASequence",
     [] {
         // One round turns by 10 - 5 = 5 degrees, so four rounds take the rotation from 30 to 50.
         // Each round has to begin where the one before it ended.
         return Repeat::create(
             Sequence::create(RotateBy::create(0.1f, 10.0f), RotateBy::create(0.15f, -5.0f)), 4);
     },
     [](NodeState& s) { s.rotation = 50.0f; }},
};

INSTANTIATE_TEST_SUITE_P(Actions, ActionEndValueTest, ::testing::ValuesIn(kCases),
                         [](const auto& testParam) { return testParam.param.name; });

}  // namespace
