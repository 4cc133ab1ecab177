#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tests/framework/settings/ValuesManagerFixture.h"

namespace {

using engine::Value;
using framework::ValueModificator;
using Type = ValueModificator::ModificationType;

ValueModificator* modificator(Type type, double operand, const std::string& tag = "") {
    return ValueModificator::create(type, operand, tag);
}

struct ChainStep {
    Type type;
    double operand;
};

struct ChainCase {
    const char* name;
    Value stored;
    std::vector<ChainStep> chain;
    Value expected;
};

void PrintTo(const ChainCase& c, std::ostream* out) {
    *out << c.name;
}

class ValuesManagerChainTest : public testsupport::ValuesManagerTest,
                               public ::testing::WithParamInterface<ChainCase> {};

TEST_P(ValuesManagerChainTest, AppliesTheChainInTheOrderItWasBuilt) {
    const ChainCase& c = GetParam();
    ASSERT_TRUE(manager().setTreeValue("unit/hp", c.stored));
    for (const ChainStep& step : c.chain) {
        manager().addModificator(modificator(step.type, step.operand), "unit/hp");
    }
    EXPECT_EQ(manager().getTreeValue("unit/hp", true), c.expected);
    EXPECT_EQ(manager().getTreeValue("unit/hp", false), c.stored) << "a plain read is unmodified";
    EXPECT_EQ(manager().getTreeValue("unit/hp", 0, false)->getType(), c.stored.getType());

    Value loose = c.stored;
    manager().modifyValue(loose, "unit/hp");
    EXPECT_EQ(loose, c.expected) << "modifyValue applies the same chain";
}

const ChainCase kChainCases[] = {
    {"AddThenMultiply", Value(100), {{Type::ADD, 10}, {Type::MULTIPLY, 1.5}}, Value(165)},
    {"MultiplyThenAdd", Value(100), {{Type::MULTIPLY, 1.5}, {Type::ADD, 10}}, Value(160)},
    // Each step is stored in the kind before the next one runs: 7/2 truncates to 3 first.
    {"IntegerTruncatesAtEachStep", Value(7), {{Type::DIVIDE, 2}, {Type::MULTIPLY, 2}}, Value(6)},
    {"DoubleKeepsFractions", Value(7.0), {{Type::DIVIDE, 2}, {Type::MULTIPLY, 2}}, Value(7.0)},
    {"ByteWrapsAtEachStep",
     Value(static_cast<unsigned char>(250)),
     {{Type::ADD, 10}, {Type::SUBTRACT, 10}},
     Value(static_cast<unsigned char>(250))},
    {"PowerThenSubtract", Value(3.0f), {{Type::POWER, 3}, {Type::SUBTRACT, 2}}, Value(25.0f)},
    {"FaultyStepIsSkipped",
     Value(9),
     {{Type::ADD, 1}, {Type::DIVIDE, 0}, {Type::MULTIPLY, 2}},
     Value(20)},
    {"StringIgnoresTheChain", Value("x"), {{Type::ADD, 1}, {Type::MULTIPLY, 2}}, Value("x")},
    {"EmptyChain", Value(4), {}, Value(4)},
};

INSTANTIATE_TEST_SUITE_P(Cases, ValuesManagerChainTest, ::testing::ValuesIn(kChainCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

using ValuesManagerModificatorTest = testsupport::ValuesManagerTest;

TEST_F(ValuesManagerModificatorTest, ModifiesTheDefaultOfAMissingValue) {
    manager().addModificator(modificator(Type::ADD, 10), "missing");
    EXPECT_EQ(manager().getTreeValue("missing", true, Value(1)), Value(11));
    EXPECT_EQ(manager().getTreeValue("missing", false, Value(1)), Value(1));
    EXPECT_EQ(manager().getTreeValue("missing", true), Value()) << "no default: none stays none";
}

TEST_F(ValuesManagerModificatorTest, ChainsBelongToTheirExactPath) {
    ASSERT_TRUE(manager().setTreeValue("a/b", Value(1)));
    ASSERT_TRUE(manager().setTreeValue("a/c", Value(1)));
    manager().addModificator(modificator(Type::ADD, 10), "a/b");
    manager().addModificator(modificator(Type::ADD, 100), "a");
    EXPECT_EQ(manager().getTreeValue("a/b", true), Value(11));
    EXPECT_EQ(manager().getTreeValue("a/c", true), Value(1));
    EXPECT_EQ(manager().getTreeValue("a/b/", true), Value(1))
        << "the chain is keyed by the path text";
}

TEST_F(ValuesManagerModificatorTest, RemovesByTagEveryMatchAndKeepsTheRestInOrder) {
    ASSERT_TRUE(manager().setTreeValue("hp", Value(10)));
    ValueModificator* first = modificator(Type::ADD, 1, "buff");
    ValueModificator* doubler = modificator(Type::MULTIPLY, 2, "double");
    ValueModificator* second = modificator(Type::ADD, 3, "buff");
    ValueModificator* minus = modificator(Type::SUBTRACT, 4, "debuff");
    for (ValueModificator* each : {first, doubler, second, minus}) {
        manager().addModificator(each, "hp");
    }
    manager().addModificator(modificator(Type::ADD, 5, "buff"), "mp");

    EXPECT_EQ(manager().getModificator("buff", "hp"), first) << "the first with the tag";
    EXPECT_EQ(manager().getModificator("none", "hp"), nullptr);
    EXPECT_EQ(manager().getModificator("buff", "nowhere"), nullptr);
    EXPECT_EQ(manager().getTreeValue("hp", true), Value(((10 + 1) * 2 + 3) - 4));

    manager().removeModificator(std::string("buff"), "hp");
    EXPECT_EQ(manager().getModificator("buff", "hp"), nullptr);
    EXPECT_EQ(manager().getModificators("hp"),
              (framework::ValuesManager::ModificatorList{doubler, minus}));
    EXPECT_EQ(manager().getTreeValue("hp", true), Value(10 * 2 - 4));
    EXPECT_NE(manager().getModificator("buff", "mp"), nullptr) << "other paths keep theirs";
}

TEST_F(ValuesManagerModificatorTest, RemovesOneModificatorWhereverItOccurs) {
    ASSERT_TRUE(manager().setTreeValue("hp", Value(1)));
    ValueModificator* twice = modificator(Type::ADD, 1, "same");
    ValueModificator* other = modificator(Type::ADD, 1, "same");
    manager().addModificator(twice, "hp");
    manager().addModificator(other, "hp");
    manager().addModificator(twice, "hp");
    manager().addModificator(twice, "mp");
    EXPECT_EQ(manager().getTreeValue("hp", true), Value(4));

    manager().removeModificator(twice, "hp");
    EXPECT_EQ(manager().getModificators("hp"), (framework::ValuesManager::ModificatorList{other}));
    EXPECT_EQ(manager().getModificators("mp").size(), 1U);
    manager().removeModificator(static_cast<ValueModificator*>(nullptr), "hp");
    EXPECT_EQ(manager().getModificators("hp").size(), 1U);
}

TEST_F(ValuesManagerModificatorTest, HoldsItsModificatorsAndReleasesThemOnRemoval) {
    ValueModificator* held = modificator(Type::ADD, 1, "t");
    engine::RefPtr<ValueModificator> watch(held);
    manager().addModificator(held, "p");
    engine::AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(held->getReferenceCount(), 2U) << "the chain and the watch";

    manager().removeModificator(held, "p");
    EXPECT_EQ(held->getReferenceCount(), 1U);
    manager().addModificator(held, "p");
    manager().addModificator(held, "q");
    manager().cleanModificators();
    EXPECT_EQ(held->getReferenceCount(), 1U);
}

TEST_F(ValuesManagerModificatorTest, RemovesByTheTagOfTheLastHolder) {
    // The tag text belongs to a modificator that only the chain holds, and it goes while the
    // chain is compacted: the removal must not read the text after that.
    const std::string tag = "a-tag-long-enough-to-live-on-the-heap";
    manager().addModificator(modificator(Type::ADD, 1, tag), "p");
    ValueModificator* kept = modificator(Type::ADD, 2, "kept");
    manager().addModificator(kept, "p");
    manager().addModificator(modificator(Type::ADD, 3, tag), "p");
    engine::AutoreleasePool::getInstance()->clear();
    const ValueModificator* first = manager().getModificators("p").front().get();
    manager().removeModificator(first->getTag(), "p");
    EXPECT_EQ(manager().getModificators("p"), (framework::ValuesManager::ModificatorList{kept}));
}

TEST_F(ValuesManagerModificatorTest, RefusesANullModificator) {
    listen("p");
    manager().addModificator(nullptr, "p");
    EXPECT_TRUE(manager().getModificators("p").empty());
    EXPECT_TRUE(_events.empty());
    EXPECT_TRUE(logged("null modificator for \"p\" refused"));
}

struct EventCase {
    const char* name;
    std::function<void(framework::ValuesManager&)> change;
    std::vector<std::string> expected;
};

void PrintTo(const EventCase& c, std::ostream* out) {
    *out << c.name;
}

class ValuesManagerEventTest : public testsupport::ValuesManagerTest,
                               public ::testing::WithParamInterface<EventCase> {
protected:
    void SetUp() override {
        ValuesManagerTest::SetUp();
        manager().addModificator(modificator(Type::ADD, 1, "t"), "b");
        manager().addModificator(modificator(Type::ADD, 1, "t"), "a/x");
        for (const char* path : {"a/x", "b", "c", ""}) {
            listen(path);
        }
    }
};

TEST_P(ValuesManagerEventTest, AnnouncesEachChangeByPath) {
    const EventCase& c = GetParam();
    c.change(manager());
    EXPECT_EQ(_events, c.expected);
}

const EventCase kEventCases[] = {
    {"Add",
     [](auto& m) { m.addModificator(modificator(Type::ADD, 1), "c"); },
     {"notif_vm_change_c"}},
    {"RemoveByPointer",
     [](auto& m) { m.removeModificator(m.getModificator("t", "b"), "b"); },
     {"notif_vm_change_b"}},
    {"RemoveByTag",
     [](auto& m) { m.removeModificator(std::string("t"), "a/x"); },
     {"notif_vm_change_a/x"}},
    {"RemoveAbsentTagStillAnnounces",
     [](auto& m) { m.removeModificator(std::string("none"), "c"); },
     {"notif_vm_change_c"}},
    {"CleanOnePath", [](auto& m) { m.cleanModificators("b"); }, {"notif_vm_change_b"}},
    {"CleanAllInPathOrder",
     [](auto& m) { m.cleanModificators(); },
     {"notif_vm_change_a/x", "notif_vm_change_b"}},
    {"CleanAllTwiceAnnouncesOnce",
     [](auto& m) {
         m.cleanModificators();
         m.cleanModificators();
     },
     {"notif_vm_change_a/x", "notif_vm_change_b"}},
    {"Notify", [](auto& m) { m.notifyModificatorsChanged("c"); }, {"notif_vm_change_c"}},
    {"EmptyPath",
     [](auto& m) { m.addModificator(modificator(Type::ADD, 1), ""); },
     {"notif_vm_change_"}},
    {"StoringAValueIsNoModificatorChange", [](auto& m) { m.setTreeValue("b", Value(1)); }, {}},
};

INSTANTIATE_TEST_SUITE_P(Cases, ValuesManagerEventTest, ::testing::ValuesIn(kEventCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(ValuesManagerModificatorTest, ListenersSeeTheChangeDoneAndMayChangeAgain) {
    ASSERT_TRUE(manager().setTreeValue("hp", Value(10)));
    std::vector<Value> seen;
    bool nestedAdded = false;
    engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        "notif_vm_change_hp", [&](engine::EventCustom*) {
            seen.push_back(manager().getTreeValue("hp", true));
            if (!nestedAdded) {
                nestedAdded = true;
                // Adding from inside the listener announces again, after this event.
                manager().addModificator(modificator(Type::MULTIPLY, 2, "nested"), "hp");
            }
        });
    manager().addModificator(modificator(Type::ADD, 5, "outer"), "hp");
    EXPECT_EQ(seen, (std::vector<Value>{Value(15), Value(30)}));

    seen.clear();
    manager().cleanModificators();
    EXPECT_EQ(seen, (std::vector<Value>{Value(10)}));
}

TEST_F(ValuesManagerModificatorTest, SurvivesAListenerThatDropsTheManager) {
    manager().addModificator(modificator(Type::ADD, 1), "a");
    manager().addModificator(modificator(Type::ADD, 1), "b");
    listen("b");
    engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        "notif_vm_change_a", [this](engine::EventCustom*) { _manager = nullptr; });
    manager().cleanModificators();
    EXPECT_EQ(_manager.get(), nullptr);
    EXPECT_EQ(_events, (std::vector<std::string>{"notif_vm_change_b"}));
}

}  // namespace
