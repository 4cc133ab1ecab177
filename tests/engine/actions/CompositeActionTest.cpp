/*
 * Drives engine actions by hand, with no scheduler, and compares the node's state with values
 * worked out from the step times. A test hands an action to `start`, advances it with `stepBy` or
 * `held->step`, then reads `node`, `held` or the marks in `calls`. The main concern is time: what
 * one step leaves over must reach the next piece, instants must run once, and ends must be exact.
 * The later tests cover reverses, refused arguments, and values that overshoot, wrap or add up.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ActionTestSupport.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"

namespace {

using namespace engine;

// The expected positions rest on the node starting at (10, 20): a move by (100, 0) must end at x =
// 110. Changing that start in the base fixture breaks the absolute positions below.
class CompositeActionTest : public actiontest::ActionFixture {
protected:
    // A CallFunc that appends `mark` to `calls`.
    CallFunc* record(const std::string& mark) {
        // `mark` is captured by value because the argument is usually a temporary string that is
        // gone before the action runs. `this` is captured as a plain pointer, so the action must
        // not run after the fixture is destroyed.
        return CallFunc::create([this, mark] { calls.push_back(mark); });
    }

    // Shared by all recorders of a test, so it shows their order as well as their number.
    std::vector<std::string> calls;
};

TEST_F(CompositeActionTest, IntervalCountsTheFirstStepAndReportsProgress) {
    std::vector<float> seen;
    // A local class cannot use the local variables of its function, so the probe gets the address
    // of `seen` instead.
    class Probe : public DelayTime {
    public:
        static Probe* create(std::vector<float>* out) {
            auto* probe = new Probe();
            probe->initWithDuration(1.0f, "Probe");
            probe->_out = out;
            probe->autorelease();
            return probe;
        }
        // `t` is progress from 0 to 1, not seconds; the two look alike here only because the
        // duration is 1 s.
        void update(float t) override { _out->push_back(t); }

    private:
        std::vector<float>* _out = nullptr;
    };
    start(Probe::create(&seen));
    // The running times are 0.25, 0.75 and 1.25 s. The first step must count in full, and the last
    // must be cut to 1.0.
    stepBy({0.25f, 0.5f, 0.5f});
    EXPECT_EQ(seen, (std::vector<float>{0.25f, 0.75f, 1.0f}));
}

TEST_F(CompositeActionTest, SequenceCarriesLeftoverTimeIntoTheNextPiece) {
    start(Sequence::create(MoveBy::create(0.5f, Vec2(100.0f, 0.0f)),
                           MoveBy::create(0.5f, Vec2(0.0f, 100.0f))));
    // 0.6 s in total: the second step spends 0.2 s finishing the first piece and passes 0.1 s on.
    // That is a fifth of the second move, so y = 20 + 20 = 40.
    stepBy({0.3f, 0.3f});
    EXPECT_EQ(node->getPositionX(), 110.0f) << "the first piece ends exactly";
    EXPECT_NEAR(node->getPositionY(), 40.0f, 1e-3) << "0.1 s of the second piece has run";
}

TEST_F(CompositeActionTest, OneLongStepRunsEveryPieceToItsEnd) {
    start(Sequence::create(MoveBy::create(0.1f, Vec2(1.0f, 0.0f)), record("a"),
                           MoveBy::create(0.1f, Vec2(0.0f, 1.0f)), record("b"),
                           MoveBy::create(0.1f, Vec2(1.0f, 0.0f))));
    // The step is far longer than the 0.3 s sequence, so no piece may be skipped: the moves add
    // (2, 1) to (10, 20), and both callbacks run in order.
    stepBy({5.0f});
    EXPECT_TRUE(held->isDone());
    EXPECT_EQ(node->getPosition(), Vec2(12.0f, 21.0f));
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
}

TEST_F(CompositeActionTest, InstantsAtTheBoundariesRunOnceAtTheirTime) {
    start(Sequence::create(record("first"), DelayTime::create(0.5f), record("middle"),
                           DelayTime::create(0.5f), record("last")));
    // The running time goes 0.01, 0.49, 0.50, 0.99, 1.00 s. Each instant is thus checked just
    // before its boundary and again on it, and the last one must run in the very step that
    // completes the sequence.
    stepBy({0.01f});
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    stepBy({0.48f});
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    stepBy({0.01f});
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "middle"}));
    stepBy({0.49f});
    EXPECT_FALSE(held->isDone());
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "middle"}));
    stepBy({0.01f});
    EXPECT_TRUE(held->isDone());
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "middle", "last"}));
    stepBy({0.3f, 0.3f});
    EXPECT_EQ(calls.size(), 3u) << "steps after the end apply nothing again";
}

TEST_F(CompositeActionTest, SequenceOfInstantsRunsAllOnTheFirstStep) {
    start(Sequence::create(record("a"), Hide::create(), record("b")));
    // The total duration is zero, so a step of zero seconds already has to complete it; dividing
    // elapsed time by duration would be 0 / 0 here.
    stepBy({0.0f});
    EXPECT_TRUE(held->isDone());
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
}

TEST_F(CompositeActionTest, EmptySequenceAndSpawnAreDoneAtOnce) {
    // The casts give the braced list one element type, which the loop needs to deduce it from two
    // different pointer classes.
    for (FiniteTimeAction* action : {static_cast<FiniteTimeAction*>(Sequence::create()),
                                     static_cast<FiniteTimeAction*>(Spawn::create())}) {
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->getDuration(), 0.0f);
        start(action);
        stepBy({0.1f});
        EXPECT_TRUE(action->isDone());
    }
    EXPECT_EQ(actiontest::NodeState::of(node.get()), actiontest::startState());
}

TEST_F(CompositeActionTest, ElasticSequenceOvershootsInTheLastPieceAndEndsExactly) {
    start(EaseElasticOut::create(Sequence::create(MoveBy::create(0.5f, Vec2(10.0f, 0.0f)),
                                                  MoveBy::create(0.5f, Vec2(0.0f, 10.0f)))));
    float highest = 0.0f;
    // Nineteen steps stop at 0.95 s, just before the end. An eased value of 1.1 would put the
    // second piece at (1.1 - 0.5) / 0.5 = 1.2 of its way, y = 32, so a sequence that cut its input
    // at 1 would fail the check for more than 30.
    for (int i = 0; i < 19; ++i) {
        held->step(0.05f);
        highest = std::max(highest, node->getPositionY());
    }
    EXPECT_GT(highest, 30.0f) << "the spring passes the end";
    held->step(0.05f);
    EXPECT_TRUE(held->isDone());
    EXPECT_EQ(node->getPosition(), Vec2(20.0f, 30.0f));
}

TEST_F(CompositeActionTest, SpawnFinishesShortPiecesOnTheirOwnTime) {
    start(Spawn::create(MoveBy::create(1.0f, Vec2(10.0f, 0.0f)), FadeTo::create(0.25f, 0),
                        record("instant")));
    stepBy({0.1f});
    EXPECT_EQ(calls, (std::vector<std::string>{"instant"}));
    // The time goes from 0.1 to 0.3 s and jumps over the fade's end at 0.25 s. The fade must still
    // land on 0, while the move is at 0.3 of its way: x = 10 + 3.
    stepBy({0.2f});
    EXPECT_EQ(node->getOpacity(), 0) << "the fade ended within this step";
    EXPECT_NEAR(node->getPositionX(), 13.0f, 1e-4);
    EXPECT_FALSE(held->isDone());
    stepBy({0.7f});
    EXPECT_TRUE(held->isDone());
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(CompositeActionTest, RepeatRunsTheGivenNumberOfRounds) {
    struct Case {
        unsigned int times;
        float roundSeconds;
    };
    // The cases cover rounds that do not line up with the 0.15 s steps, a single round, three
    // rounds of no length that share one instant, and zero rounds, where the callback must not run
    // at all.
    for (const Case c : {Case{4, 0.2f}, Case{1, 0.3f}, Case{3, 0.0f}, Case{0, 0.5f}}) {
        calls.clear();
        // The two arms are pointers to unrelated classes, so one is cast to the common base to
        // give the expression a type.
        FiniteTimeAction* round = c.roundSeconds > 0.0f
                                      ? static_cast<FiniteTimeAction*>(Sequence::create(
                                            DelayTime::create(c.roundSeconds), record("round")))
                                      : record("round");
        Repeat* repeat = Repeat::create(round, c.times);
        ASSERT_NE(repeat, nullptr);
        EXPECT_FLOAT_EQ(repeat->getDuration(), c.roundSeconds * static_cast<float>(c.times));
        start(repeat);
        int steps = 0;
        // The limit of 1000 steps turns a repeat that fails to finish into a failed check instead
        // of a hanging test.
        while (!repeat->isDone() && steps < 1000) {
            repeat->step(0.15f);
            ++steps;
        }
        EXPECT_EQ(calls.size(), c.times) << c.times << " rounds of " << c.roundSeconds << " s";
        repeat->step(0.15f);
        EXPECT_EQ(calls.size(), c.times) << "nothing runs after the end";
    }
}

TEST_F(CompositeActionTest, RepeatForeverKeepsGoingAndCarriesTimeOver) {
    int rounds = 0;
    start(RepeatForever::create(Sequence::create(MoveBy::create(0.5f, Vec2(1.0f, 0.0f)),
                                                 CallFunc::create([&rounds] { ++rounds; }))));
    // 26 steps of 0.2 s make 5.2 s, which is ten rounds of 0.5 s and 0.2 s more. If the leftover
    // were dropped at the end of a round, each round would take three steps and only 8 would
    // complete.
    for (int i = 0; i < 26; ++i) {
        held->step(0.2f);
        EXPECT_FALSE(held->isDone());
    }
    EXPECT_EQ(rounds, 10);
    EXPECT_NEAR(node->getPositionX(), 20.4f, 1e-3) << "10 rounds and 0.2 s of the 11th";
}

TEST_F(CompositeActionTest, RepeatForeverOfAnInstantRunsOncePerFrame) {
    int count = 0;
    // A round without length uses up no time, so carrying time over could start new rounds without
    // end. One round per step is the rule that stops this.
    start(RepeatForever::create(Sequence::create(CallFunc::create([&count] { ++count; }))));
    stepBy({0.1f, 0.1f, 0.1f});
    EXPECT_EQ(count, 3);
    EXPECT_FALSE(held->isDone());
}

TEST_F(CompositeActionTest, ReversesUndoTheirAction) {
    struct Case {
        const char* name;
        FiniteTimeAction* action;
    };
    const Case cases[] = {
        {"MoveBy", MoveBy::create(0.3f, Vec2(4.0f, -8.0f))},
        {"RotateBy", RotateBy::create(0.3f, 45.0f)},
        {"ScaleBy", ScaleBy::create(0.3f, 2.0f, 4.0f)},
        {"Sequence", Sequence::create(MoveBy::create(0.2f, Vec2(1.0f, 0.0f)),
                                      DelayTime::create(0.1f), RotateBy::create(0.2f, 90.0f))},
        {"Spawn",
         Spawn::create(MoveBy::create(0.2f, Vec2(0.0f, 2.0f)), RotateBy::create(0.4f, 8.0f))},
        {"Repeat", Repeat::create(MoveBy::create(0.1f, Vec2(1.0f, 1.0f)), 3)},
        {"EaseIn", EaseIn::create(MoveBy::create(0.3f, Vec2(2.0f, 0.0f)), 2.0f)},
        {"EaseInOut", EaseInOut::create(RotateBy::create(0.3f, 10.0f), 3.0f)},
    };
    // The cases share one node and run one after another, so `before` is read anew for each. The
    // reverse is made before the action has run and so cannot depend on anything learned while
    // running.
    for (const Case& c : cases) {
        const actiontest::NodeState before = actiontest::NodeState::of(node.get());
        FiniteTimeAction* reversed = c.action->reverse();
        ASSERT_NE(reversed, nullptr) << c.name;
        EXPECT_FLOAT_EQ(reversed->getDuration(), c.action->getDuration()) << c.name;
        // A fatal check inside a helper leaves only the helper; this wrapper makes it end the test
        // too.
        ASSERT_NO_FATAL_FAILURE(runToEnd(c.action, c.action->getDuration()));
        // Without this check an action that did nothing would pass, since its reverse would
        // trivially restore the node.
        EXPECT_NE(actiontest::NodeState::of(node.get()), before) << c.name;
        ASSERT_NO_FATAL_FAILURE(runToEnd(reversed, reversed->getDuration()));
        const actiontest::NodeState after = actiontest::NodeState::of(node.get());
        EXPECT_NEAR(after.position.x, before.position.x, 1e-4) << c.name;
        EXPECT_NEAR(after.position.y, before.position.y, 1e-4) << c.name;
        EXPECT_NEAR(after.rotation, before.rotation, 1e-4) << c.name;
        EXPECT_NEAR(after.scaleX, before.scaleX, 1e-5) << c.name;
        EXPECT_NEAR(after.scaleY, before.scaleY, 1e-5) << c.name;
    }
}

TEST_F(CompositeActionTest, PairedReversesSwapTheirEffect) {
    // The cast tests the class of the object behind the pointer, and a null reverse fails it as
    // well.
    EXPECT_NE(dynamic_cast<FadeOut*>(FadeIn::create(0.2f)->reverse()), nullptr);
    EXPECT_NE(dynamic_cast<FadeIn*>(FadeOut::create(0.2f)->reverse()), nullptr);
    EXPECT_NE(dynamic_cast<Hide*>(Show::create()->reverse()), nullptr);
    EXPECT_NE(dynamic_cast<Show*>(Hide::create()->reverse()), nullptr);
    EXPECT_NE(dynamic_cast<EaseOut*>(
                  EaseIn::create(MoveBy::create(0.1f, Vec2(1.0f, 0.0f)), 2.0f)->reverse()),
              nullptr);
}

TEST_F(CompositeActionTest, ActionsWithoutAReverseGiveNull) {
    EXPECT_EQ(MoveTo::create(0.2f, Vec2(1.0f, 1.0f))->reverse(), nullptr);
    // `reverse` is called on the result directly, so creating a callback action from a null
    // function must still give an object.
    EXPECT_EQ(CallFunc::create(nullptr)->reverse(), nullptr);
    EXPECT_EQ(EaseBounceOut::create(MoveBy::create(0.2f, Vec2(1.0f, 0.0f)))->reverse(), nullptr);
    Sequence* mixed =
        Sequence::create(MoveBy::create(0.2f, Vec2(1.0f, 0.0f)), TintTo::create(0.1f, 1, 1, 1));
    ASSERT_NE(mixed, nullptr);
    EXPECT_EQ(mixed->reverse(), nullptr) << "a sequence with a piece that has no reverse";
}

// Collects log lines for the tests of bad input.
std::vector<std::string>* gLogLines = nullptr;

// Counts log lines to show that bad arguments are reported. The sink lambda has no captures, so it
// reaches the current test's `lines` through the global `gLogLines`.
class ActionBadInputTest : public CompositeActionTest {
protected:
    void SetUp() override {
        CompositeActionTest::SetUp();
        // The pointer is set before the sink is installed and cleared after the sink is removed,
        // so no line arrives while it is null.
        gLogLines = &lines;
        setLogSink([](const char* line) { gLogLines->push_back(line); });
    }
    void TearDown() override {
        setLogSink(nullptr);
        gLogLines = nullptr;
        CompositeActionTest::TearDown();
    }
    std::vector<std::string> lines;
};

TEST_F(ActionBadInputTest, NullPiecesGiveNullWithALogLine) {
    MoveBy* move = MoveBy::create(0.1f, Vec2(1.0f, 0.0f));
    MoveBy* none = nullptr;
    EXPECT_EQ(Sequence::create(move, none), nullptr);
    EXPECT_EQ(Spawn::create(none, move), nullptr);
    EXPECT_EQ(Repeat::create(nullptr, 2), nullptr);
    EXPECT_EQ(RepeatForever::create(nullptr), nullptr);
    EXPECT_EQ(EaseIn::create(nullptr, 2.0f), nullptr);
    EXPECT_EQ(EaseElasticOut::create(nullptr), nullptr);
    // Six refused calls, one line each; a call that logged twice or kept silent would change the
    // count.
    EXPECT_EQ(lines.size(), 6u);
}

TEST_F(ActionBadInputTest, NegativeDurationBecomesZeroWithALogLine) {
    MoveBy* move = MoveBy::create(-1.0f, Vec2(5.0f, 5.0f));
    EXPECT_EQ(move->getDuration(), 0.0f);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("MoveBy"), std::string::npos) << lines[0];
    start(move);
    // With the duration set to zero, a step of no time applies the whole move: (10 + 5, 20 + 5).
    stepBy({0.0f});
    EXPECT_TRUE(move->isDone());
    EXPECT_EQ(node->getPosition(), Vec2(15.0f, 25.0f));
}

TEST_F(CompositeActionTest, FadeKeepsOpacityInRangeUnderOvershoot) {
    node->setOpacity(250);
    // With period 0.3 the elastic curve is 1.25 at t = 0.1, so the raw opacity would be 250 + 5 *
    // 1.25 = 256.25. Stored in eight bits without a limit, that would wrap round to about 0.
    start(EaseElasticOut::create(FadeTo::create(1.0f, 255), 0.3f));
    for (int i = 0; i < 9; ++i) {
        held->step(0.1f);
        EXPECT_GE(node->getOpacity(), 250) << "no wrap-around past 255";
    }
    held->step(0.1f);
    EXPECT_EQ(node->getOpacity(), 255);
}

TEST_F(CompositeActionTest, RotateToTurnsTheShortWay) {
    node->setRotation(350.0f);
    // The plain difference is -340 degrees, so the turn goes +20 instead and passes 360 halfway.
    // The end must read as the requested 10, not 370.
    start(RotateTo::create(1.0f, 10.0f));
    stepBy({0.5f});
    EXPECT_NEAR(node->getRotation(), 360.0f, 1e-4) << "through 0, not back through 180";
    stepBy({0.5f});
    EXPECT_EQ(node->getRotation(), 10.0f);
}

TEST_F(CompositeActionTest, MovesOnOneNodeAddUp) {
    // The test needs its own reference here because `start` looks after the other action.
    RefPtr<Action> second = MoveBy::create(1.0f, Vec2(0.0f, 10.0f));
    start(MoveBy::create(1.0f, Vec2(10.0f, 0.0f)));
    second->startWithTarget(node.get());
    for (int i = 0; i < 4; ++i) {
        held->step(0.25f);
        second->step(0.25f);
    }
    // Each move must add its own change to the current position. If each wrote its start plus its
    // progress, the one stepped last would win and x would stay at 10.
    EXPECT_EQ(node->getPosition(), Vec2(20.0f, 30.0f));
}

}  // namespace
