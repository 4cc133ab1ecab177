/*
 * Covers a single metric: which values it accepts, and whom it tells when its value changes. A
 * notified change first stores the value, then calls the listeners, then the events whose
 * condition holds. Both kinds of callback append to the shared `calls` list, so comparing that
 * list checks order and count at once. The later tests change the metric from inside its own
 * callbacks, where lists and objects must stay valid until the change has been fully delivered.
 */
#include "framework/metrics/Metric.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <limits>
#include <string>
#include <vector>

#include "MetricsTestSupport.h"
#include "engine/base/RefPtr.h"
#include "framework/metrics/MetricConditionEqual.h"
#include "framework/metrics/MetricConditionRange.h"
#include "framework/metrics/MetricEvent.h"

namespace {

using engine::RefPtr;
using engine::Value;
using framework::Metric;
using framework::MetricConditionEqual;
using framework::MetricConditionRange;
using framework::MetricEvent;

// Infinity is a float and NaN a double, so the refusals are tried on both floating-point kinds.
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A metric whose listener and events write what they saw into `calls`.
class MetricTest : public metricstest::MetricsFixture {
protected:
    // An event named `name` that fires for every value of the metric's kind that compares
    // at or above the lowest number, and records its name.
    MetricEvent* recordingEvent(const std::string& name) {
        // The lower end is included and the upper end unchecked, so the range also takes the
        // lowest finite double. The callback captures the fixture, which outlives the metrics
        // created in a test body.
        return MetricEvent::create(
            name, MetricConditionRange::create(Value(-DBL_MAX), Value(), true, false, true, false),
            [this](Metric*, MetricEvent* event) { calls.push_back(event->getName()); });
    }

    // Registers a listener "listener" that records "changed".
    void listenTo(Metric* metric) {
        // Listeners are kept under a key, which is how other tests here remove them or ask whether
        // they are present.
        metric->getOnChange().add("listener", [this](Metric*) { calls.push_back("changed"); });
    }

    // Everything that was called, in order. Tests clear it between steps to look at one change at
    // a time.
    std::vector<std::string> calls;
};

TEST_F(MetricTest, CreateRefusesAnEmptyNameAndAMissingOrNonFiniteValue) {
    EXPECT_EQ(Metric::create(""), nullptr);
    EXPECT_EQ(Metric::create("m", Value()), nullptr);
    EXPECT_EQ(Metric::create("m", Value(kNaN)), nullptr);
    // The overload with a tag in front applies the same check on the value, here with a float
    // infinity.
    EXPECT_EQ(Metric::create(3, "m", Value(kInf)), nullptr);

    // Without a value the metric starts at the integer 0, enabled and with tag 0.
    Metric* plain = Metric::create("m");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->getValue(), Value(0));
    EXPECT_TRUE(plain->getEnabled());
    EXPECT_EQ(plain->getTag(), 0);
    Metric* tagged = Metric::create(7, "t", Value(2.5));
    ASSERT_NE(tagged, nullptr);
    EXPECT_EQ(tagged->getTag(), 7);
    EXPECT_EQ(tagged->getValue(), Value(2.5));
}

TEST_F(MetricTest, ANotifiedChangeCallsTheListenersThenTheEventsAndASilentOneNobody) {
    RefPtr<Metric> metric = Metric::create("pairs");
    listenTo(metric);
    metric->addEvent(recordingEvent("event"));

    // The second argument asks for notification. The value is stored either way; the flag decides
    // whether listeners and events hear of it.
    EXPECT_TRUE(metric->increment(Value(2), true));
    EXPECT_EQ(metric->getValue(), Value(2));
    EXPECT_EQ(calls, (std::vector<std::string>{"changed", "event"}));

    calls.clear();
    EXPECT_TRUE(metric->increment(Value(1), false));
    EXPECT_TRUE(metric->setValue(Value(10), false));
    EXPECT_EQ(metric->getValue(), Value(10));
    EXPECT_TRUE(calls.empty());

    // Leaving the flag out of setValue means notify, so the listener and the event are both called
    // again.
    EXPECT_TRUE(metric->setValue(Value(11)));
    EXPECT_EQ(calls, (std::vector<std::string>{"changed", "event"}));
}

TEST_F(MetricTest, ADisabledEventOrOneWithoutAConditionDoesNotFire) {
    RefPtr<Metric> metric = Metric::create("pairs");
    MetricEvent* disabled = recordingEvent("disabled");
    disabled->setEnabled(false);
    MetricEvent* bare = recordingEvent("bare");
    // Taking the condition away does not make the event unconditional: an event without one stays
    // silent.
    bare->setCondition(nullptr);
    metric->addEvent(disabled);
    metric->addEvent(bare);
    metric->addEvent(MetricEvent::create("at 3", MetricConditionEqual::create(Value(3)),
                                         [this](Metric*, MetricEvent*) { calls.push_back("3"); }));

    // The value runs through 1, 2, 3 and 4. The equality event fires at 3 alone, which also shows
    // that the other two stayed silent on all four changes.
    for (int i = 0; i < 4; ++i) {
        metric->increment(Value(1), true);
    }
    EXPECT_EQ(calls, std::vector<std::string>{"3"});
}

TEST_F(MetricTest, IncrementingAStringDoesNothingAndCallsNobody) {
    RefPtr<Metric> metric = Metric::create("title", Value("abc"));
    listenTo(metric);
    // This condition holds for the unchanged value, so the event would fire if the failed
    // increment still notified.
    metric->addEvent(MetricEvent::create("any", MetricConditionEqual::create(Value("abc")),
                                         [this](Metric*, MetricEvent*) { calls.push_back("e"); }));

    EXPECT_FALSE(metric->increment(Value(1), true));
    EXPECT_EQ(metric->getValue(), Value("abc"));
    EXPECT_TRUE(calls.empty());
}

// What a metric refuses: a non-finite delta or sum, or a non-finite assignment.
struct NonFiniteCase {
    const char* what;
    Value start;
    Value change;
    bool assign;  // setValue instead of increment
};

TEST_F(MetricTest, NonFiniteNumbersLeaveTheValueUnchangedAndCallNobody) {
    // The sums are checked in the metric's own kind: FLT_MAX plus FLT_MAX would fit in a double
    // but overflows as a float, so it is refused. The integer row shows that a non-finite delta is
    // refused for integer metrics as well.
    const NonFiniteCase cases[] = {
        {"NaN added to a float", Value(1.5f), Value(std::numeric_limits<float>::quiet_NaN()),
         false},
        {"infinity added to a double", Value(1.5), Value(kInf), false},
        {"minus infinity added to an integer", Value(4), Value(-kInf), false},
        {"a float sum that overflows", Value(FLT_MAX), Value(FLT_MAX), false},
        {"a double sum that overflows", Value(DBL_MAX), Value(DBL_MAX), false},
        {"NaN assigned", Value(2), Value(kNaN), true},
        {"infinity assigned as a float", Value(2.0f), Value(kInf), true},
    };
    for (const NonFiniteCase& c : cases) {
        SCOPED_TRACE(c.what);
        calls.clear();
        // Captured log lines are dropped for each row, so the message looked for at the end must
        // come from this row's refusal.
        lines().clear();
        RefPtr<Metric> metric = Metric::create("m", c.start);
        listenTo(metric);
        metric->addEvent(recordingEvent("event"));

        const bool applied =
            c.assign ? metric->setValue(c.change, true) : metric->increment(c.change, true);
        // A refusal shows in four ways: a false return, the old value, no calls and a log message.
        EXPECT_FALSE(applied);
        EXPECT_EQ(metric->getValue(), c.start);
        EXPECT_TRUE(calls.empty());
        EXPECT_TRUE(logged("not a finite number"));
    }
}

TEST_F(MetricTest, EventsRemovedDuringAChangeAreSkippedAndAddedOnesWaitForTheNext) {
    RefPtr<Metric> metric = Metric::create("pairs");
    // `second` and `added` are held here because the metric gives up the one and does not yet have
    // the other; the callback below uses both by reference.
    RefPtr<MetricEvent> second = recordingEvent("second");
    RefPtr<MetricEvent> added = recordingEvent("added");
    metric->addEvent(MetricEvent::create("first", MetricConditionEqual::create(Value(1)),
                                         [&, this](Metric* changed, MetricEvent*) {
                                             // The metric is going through its events while this
                                             // runs. Removal takes effect at once, so `second` is
                                             // skipped in the same change, but an added event is
                                             // not reached until the next one.
                                             calls.push_back("first");
                                             changed->removeEvent(second);
                                             changed->addEvent(added);
                                         }));
    metric->addEvent(second);

    metric->increment(Value(1), true);
    EXPECT_EQ(calls, std::vector<std::string>{"first"});

    calls.clear();
    // The value is now 2, so "first" no longer matches; "second" is gone, and "added" gets its
    // first turn.
    metric->increment(Value(1), true);
    EXPECT_EQ(calls, std::vector<std::string>{"added"});
}

TEST_F(MetricTest, ListenersRemovedDuringAChangeAreSkippedAndAddedOnesWaitForTheNext) {
    RefPtr<Metric> metric = Metric::create("pairs");
    metric->getOnChange().add("a", [this](Metric* changed) {
        calls.push_back("a");
        changed->getOnChange().remove("b");
        // "a" runs on both changes, so without this test it would add "c" a second time on the
        // next one.
        if (!changed->getOnChange().contains("c")) {
            changed->getOnChange().add("c", [this](Metric*) { calls.push_back("c"); });
        }
    });
    metric->getOnChange().add("b", [this](Metric*) { calls.push_back("b"); });

    metric->increment(Value(1), true);
    EXPECT_EQ(calls, std::vector<std::string>{"a"});

    // On the second change "b" is still gone and "c", added during the first, is now called after
    // "a".
    calls.clear();
    metric->increment(Value(1), true);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "c"}));
}

TEST_F(MetricTest, AnEventMayDropTheLastReferenceToItsMetricAndItself) {
    RefPtr<Metric> holder = Metric::create("pairs");
    RefPtr<MetricEvent> event = recordingEvent("drop");
    // Captures `event` and `holder` by reference and clears both while the metric is still
    // delivering the change. The last line uses the captured fixture after that, so the event, and
    // this callback with it, must be kept alive until the call returns.
    event->setCallback([&, this](Metric* changed, MetricEvent* self) {
        changed->removeEvent(self);
        event = nullptr;
        holder = nullptr;
        calls.push_back("dropped");
    });
    holder->addEvent(event);
    holder->addEvent(recordingEvent("after"));
    // Objects from create are still referenced by the autorelease pool. Clearing it leaves
    // `holder`, `event` and the metric's own list as the owners, so that the callback really drops
    // the last references.
    engine::AutoreleasePool::getInstance()->clear();
    // A raw pointer, because `holder` becomes null in the middle of the call; it must not be used
    // after increment returns.
    Metric* metric = holder.get();

    EXPECT_TRUE(metric->increment(Value(1), true));
    // The metric stayed alive through its own change, and the later event still fired.
    EXPECT_EQ(calls, (std::vector<std::string>{"dropped", "after"}));
}

}  // namespace
