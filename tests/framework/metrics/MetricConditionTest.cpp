/*
 * Exercises the conditions that metric events test: a range over one value, equality with one
 * value, and a combination of named sub-conditions. Range and equality conditions judge the value
 * handed to isTrue, so their tests pass a null context. A combination reads its metrics by name
 * from the map passed as context, so its tests pass a null Value and the shared `metrics` map
 * instead. Factories return nullptr for a setup that makes no sense, which is why each created
 * condition is checked before it is used in the range tests.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "MetricsTestSupport.h"
#include "engine/base/RefPtr.h"
#include "framework/metrics/Metric.h"
#include "framework/metrics/MetricConditionEqual.h"
#include "framework/metrics/MetricConditionRange.h"
#include "framework/metrics/MetricConditionSuper.h"

namespace {

using engine::RefPtr;
using engine::Value;
using engine::ValueMap;
using framework::Metric;
using framework::MetricConditionEqual;
using framework::MetricConditionRange;
using framework::MetricConditionSuper;
using framework::MetricsMap;

using MetricConditionTest = metricstest::MetricsFixture;

// One row of the range table: the first six settings go to MetricConditionRange::create in the
// same order, then `value` is tested against the result. An end whose check flag is false takes no
// part in the outcome, whatever its value and inclusion flag say.
struct RangeCase {
    const char* what;
    Value from;
    Value to;
    bool includingFrom;
    bool includingTo;
    bool checkFrom;
    bool checkTo;
    Value value;
    bool expected;
};

TEST_F(MetricConditionTest, RangeEndsAreCheckedIncludedOrExcludedAsConfigured) {
    // A null Value stands in for an end that the row does not check.
    const Value none;
    // Numbers of different kinds compare by size, so the double 10.5 lies above the integer 10 and
    // the float 15 lies inside 10 to 20. A string and a number do not compare at all: "50" fails
    // against a lower end of 10, and 1 fails against an upper end of "z". Two strings compare in
    // alphabetical order.
    const RangeCase cases[] = {
        {"from 10 inclusive, at 10", Value(10), none, true, false, true, false, Value(10), true},
        {"from 10 inclusive, above", Value(10), none, true, false, true, false, Value(500), true},
        {"from 10 inclusive, below", Value(10), none, true, false, true, false, Value(9), false},
        {"from 10 exclusive, at 10", Value(10), none, false, false, true, false, Value(10), false},
        {"from 10 exclusive, just above", Value(10), none, false, false, true, false, Value(10.5),
         true},
        {"to 20 inclusive, at 20", none, Value(20), false, true, false, true, Value(20), true},
        {"to 20 exclusive, at 20", none, Value(20), false, false, false, true, Value(20), false},
        {"to 20 exclusive, below", none, Value(20), false, false, false, true, Value(-4), true},
        {"10 to 20, inside", Value(10), Value(20), true, true, true, true, Value(15.0f), true},
        {"10 to 20, above", Value(10), Value(20), true, true, true, true, Value(21), false},
        {"an unchecked lower end is ignored", Value(10), Value(20), true, true, false, true,
         Value(3), true},
        {"a string against numbers", Value(10), none, true, false, true, false, Value("50"), false},
        {"a number against a string end", none, Value("z"), false, true, false, true, Value(1),
         false},
        {"strings in range", Value("b"), Value("d"), true, false, true, true, Value("c"), true},
        {"a string below the range", Value("b"), Value("d"), true, false, true, true, Value("a"),
         false},
    };
    for (const RangeCase& c : cases) {
        SCOPED_TRACE(c.what);
        RefPtr<MetricConditionRange> range = MetricConditionRange::create(
            c.from, c.to, c.includingFrom, c.includingTo, c.checkFrom, c.checkTo);
        // A fatal check, because the next line dereferences the pointer; the trace above names the
        // row that failed.
        ASSERT_NE(range, nullptr);
        EXPECT_EQ(range->isTrue(c.value, nullptr), c.expected);
    }
}

TEST_F(MetricConditionTest, ARangeWithoutEndsOrWithCrossedEndsIsRefused) {
    // With both check flags off the range would accept everything, so creation fails even though
    // both inclusion flags are set.
    EXPECT_EQ(MetricConditionRange::create(Value(), Value(), true, true, false, false), nullptr);
    EXPECT_EQ(MetricConditionRange::create(Value(5), Value(1), true, true, true, true), nullptr);
    EXPECT_EQ(MetricConditionRange::create(Value("d"), Value("b"), true, true, true, true),
              nullptr);
    // Crossed ends are fine while only one of them is checked.
    EXPECT_NE(MetricConditionRange::create(Value(5), Value(1), true, true, true, false), nullptr);
    // Equal ends are not crossed: with both included, 5 to 5 is a range that holds the single
    // value 5.
    EXPECT_NE(MetricConditionRange::create(Value(5), Value(5), true, true, true, true), nullptr);
}

TEST_F(MetricConditionTest, ConditionsReadTheirKeysFromAValueMap) {
    // There is no key for the check flags here: giving "f_val" is what turns on the lower check,
    // and leaving out the upper value keeps the upper check off. An inclusion flag that is absent
    // reads as false, while "user_data" is carried along without affecting the outcome.
    RefPtr<MetricConditionRange> range = MetricConditionRange::createWithValueMap(
        ValueMap{{"f_val", Value(10)}, {"f_incl", Value(true)}, {"user_data", Value("gold")}});
    ASSERT_NE(range, nullptr);
    EXPECT_TRUE(range->getCheckFrom());
    EXPECT_FALSE(range->getCheckTo());
    EXPECT_TRUE(range->getIncludingFrom());
    EXPECT_FALSE(range->getIncludingTo());
    EXPECT_EQ(range->getUserData(), Value("gold"));
    EXPECT_TRUE(range->isTrue(Value(10), nullptr));

    // Just an upper end, with no inclusion flag, so the end itself is excluded: 2 passes and 3
    // does not.
    RefPtr<MetricConditionRange> upper =
        MetricConditionRange::createWithValueMap(ValueMap{{"t_val", Value(3)}});
    ASSERT_NE(upper, nullptr);
    EXPECT_FALSE(upper->getCheckFrom());
    EXPECT_TRUE(upper->isTrue(Value(2), nullptr));
    EXPECT_FALSE(upper->isTrue(Value(3), nullptr));
    EXPECT_TRUE(upper->getUserData().isNull());

    // An inclusion flag without a value configures no end, so this is refused like a range with
    // both checks off.
    EXPECT_EQ(MetricConditionRange::createWithValueMap(ValueMap{{"f_incl", Value(true)}}), nullptr);

    RefPtr<MetricConditionEqual> equal =
        MetricConditionEqual::createWithValueMap(ValueMap{{"val", Value(3)}});
    ASSERT_NE(equal, nullptr);
    EXPECT_TRUE(equal->isTrue(Value(3), nullptr));
    // Variant equality: another kind of the same number is another value.
    EXPECT_FALSE(equal->isTrue(Value(3.0), nullptr));
}

// Two metrics, "a" = 5 and "b" = 1, as the manager would hold them.
class SuperConditionTest : public MetricConditionTest {
protected:
    // The base SetUp has to be called explicitly, since this override replaces it; the metrics are
    // added once it has run.
    void SetUp() override {
        MetricConditionTest::SetUp();
        metrics.insert("a", Metric::create("a", Value(5)));
        metrics.insert("b", Metric::create("b", Value(1)));
    }

    // Shorthand for an integer equality condition. The integer kind matters, because equality also
    // compares the kind and the metrics below hold integers.
    static MetricConditionEqual* equalTo(int n) { return MetricConditionEqual::create(Value(n)); }

    // Passed by address as the context of isTrue; the conditions look up their metrics here by the
    // name each sub-condition was added under.
    MetricsMap metrics;
};

TEST_F(SuperConditionTest, AllNeedsEverySubConditionAndAnyOne) {
    // Both combinations get the same pair: "a" is 5 and matches 5, while "b" is 1 and does not
    // match 2. One success is enough for kModeAny and too little for kModeAll.
    RefPtr<MetricConditionSuper> all = MetricConditionSuper::create(MetricConditionSuper::kModeAll);
    all->addCondition("a", equalTo(5));
    all->addCondition("b", equalTo(2));
    RefPtr<MetricConditionSuper> any = MetricConditionSuper::create(MetricConditionSuper::kModeAny);
    any->addCondition("a", equalTo(5));
    any->addCondition("b", equalTo(2));

    EXPECT_FALSE(all->isTrue(Value(), &metrics));
    EXPECT_TRUE(any->isTrue(Value(), &metrics));
    // Read after isTrue has run: the names are sorted by how their own sub-condition came out, not
    // by the combined result.
    EXPECT_EQ(all->getTrueNames(), std::set<std::string>{"a"});
    EXPECT_EQ(all->getFalseNames(), std::set<std::string>{"b"});

    // Adding under a name replaces that sub-condition.
    all->addCondition("b", equalTo(1));
    EXPECT_TRUE(all->isTrue(Value(), &metrics));
    EXPECT_EQ(all->getCondition("b")->isTrue(Value(1), nullptr), true);
    // Without a context there is nothing to read.
    EXPECT_FALSE(all->isTrue(Value(), nullptr));
}

TEST_F(SuperConditionTest, AMissingMetricMakesItFalseInEitherMode) {
    for (auto mode : {MetricConditionSuper::kModeAll, MetricConditionSuper::kModeAny}) {
        SCOPED_TRACE(mode);
        RefPtr<MetricConditionSuper> condition = MetricConditionSuper::create(mode);
        condition->addCondition("a", equalTo(5));
        condition->addCondition("b", equalTo(1));
        // Both sub-conditions hold in both modes at this point, so the false result below can come
        // from nothing but the added name.
        ASSERT_TRUE(condition->isTrue(Value(), &metrics));
        // No metric is called "missing". Even kModeAny, which already has two matching
        // sub-conditions, must then give false.
        condition->addCondition("missing", equalTo(0));
        EXPECT_FALSE(condition->isTrue(Value(), &metrics));
    }
}

TEST_F(SuperConditionTest, ANestedSuperConditionReadsTheSameMetrics) {
    RefPtr<MetricConditionSuper> inner =
        MetricConditionSuper::create(MetricConditionSuper::kModeAll);
    inner->addCondition("b", equalTo(1));
    RefPtr<MetricConditionSuper> outer =
        MetricConditionSuper::create(MetricConditionSuper::kModeAll);
    // The nested condition is filed under "a", a metric that exists, because a missing name would
    // make the outer condition false. What decides the result is the inner lookup of "b" in the
    // same map.
    outer->addCondition("a", inner);

    EXPECT_TRUE(outer->isTrue(Value(), &metrics));
    // Changed without notifying anyone. The next isTrue must still see 9 instead of 1, so the
    // result has to come from the metric's current value rather than from an earlier evaluation.
    metrics.at("b")->setValue(Value(9), false);
    EXPECT_FALSE(outer->isTrue(Value(), &metrics));
}

}  // namespace
