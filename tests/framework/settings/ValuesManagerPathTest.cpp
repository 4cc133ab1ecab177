#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/framework/settings/ValuesManagerFixture.h"

namespace {

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;
using framework::ValuesManager;

const char* const kTree = R"({"levels":[{"speed":3,"name":"a"},{"speed":5}],)"
                          R"("bonus":{"pair":10,"list":[1,2,3]},"":{"x":1},"n":null})";

TEST(ValuesManagerComponentTest, IndexComponentsStartWithAHash) {
    EXPECT_TRUE(ValuesManager::isIndexComponent("#0"));
    EXPECT_TRUE(ValuesManager::isIndexComponent("#"));
    EXPECT_TRUE(ValuesManager::isIndexComponent("#x"));
    EXPECT_FALSE(ValuesManager::isIndexComponent("0"));
    EXPECT_FALSE(ValuesManager::isIndexComponent("a#0"));
    EXPECT_FALSE(ValuesManager::isIndexComponent(""));
}

struct ReadCase {
    const char* name;
    const char* path;
    // Kind none: the path addresses nothing, and the default comes back.
    Value expected;
    // A fragment of the log line the read must write; null when it must write none.
    const char* logged;
};

void PrintTo(const ReadCase& c, std::ostream* out) {
    *out << c.name;
}

class ValuesManagerReadTest : public testsupport::ValuesManagerTest,
                              public ::testing::WithParamInterface<ReadCase> {};

TEST_P(ValuesManagerReadTest, ReadsThePathOrGivesTheDefault) {
    const ReadCase& c = GetParam();
    const Value original = tree(kTree);
    manager().setValuesTree(original);
    const Value fallback("fallback");

    const Value read = manager().getTreeValue(c.path, false, fallback);
    EXPECT_EQ(read, c.expected.isNull() ? fallback : c.expected);

    Value* node = manager().getTreeValue(c.path, 0, false);
    if (c.expected.isNull()) {
        EXPECT_TRUE(node == nullptr || node->isNull());
    } else {
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(*node, c.expected);
    }
    if (c.logged != nullptr) {
        EXPECT_TRUE(logged(c.logged)) << "expected a log line with: " << c.logged;
    } else {
        EXPECT_TRUE(lines().empty()) << lines().front();
    }
    EXPECT_EQ(manager().getValuesTree(), original) << "a read changed the tree";
}

const ReadCase kReadCases[] = {
    {"MapEntry", "bonus/pair", Value(10), nullptr},
    {"NestedVectorAndMap", "levels/#1/speed", Value(5), nullptr},
    {"FirstElement", "levels/#0/name", Value("a"), nullptr},
    {"VectorElement", "bonus/list/#2", Value(3), nullptr},
    {"LeadingZerosInIndex", "levels/#01/speed", Value(5), nullptr},
    {"WholeSubtree", "bonus/list", Value(ValueVector{Value(1), Value(2), Value(3)}), nullptr},
    {"LeadingSlashIsTheEmptyKey", "/x", Value(1), nullptr},
    {"TrailingSlashIsIgnored", "bonus/pair/", Value(10), nullptr},
    {"StoredNullGivesTheDefault", "n", Value(), nullptr},
    {"MissingKey", "bonus/missing", Value(), nullptr},
    {"MissingTopLevelKey", "nothing/at/all", Value(), nullptr},
    {"IndexPastTheEnd", "levels/#2/speed", Value(), nullptr},
    {"IndexFarPastTheEnd", "bonus/list/#4000000000", Value(), nullptr},
    {"KeyOnAVector", "levels/speed", Value(), nullptr},
    {"IndexOnAMap", "bonus/#0", Value(), nullptr},
    {"KeyThroughANumber", "bonus/pair/x", Value(), nullptr},
    {"KeyThroughNull", "n/x", Value(), nullptr},
    {"HashAlone", "levels/#", Value(), "malformed index component \"#\""},
    {"HashWithLetters", "levels/#x", Value(), "malformed index component \"#x\""},
    {"NegativeIndex", "levels/#-1/speed", Value(), "malformed index component \"#-1\""},
    {"PlusSign", "levels/#+1/speed", Value(), "malformed index component"},
    {"TrailingLetters", "levels/#1a/speed", Value(), "malformed index component \"#1a\""},
    {"InnerSpace", "levels/# 1/speed", Value(), "malformed index component"},
    {"IndexBeyondAnyVector", "levels/#99999999999999999999999", Value(),
     "malformed index component"},
};

INSTANTIATE_TEST_SUITE_P(Cases, ValuesManagerReadTest, ::testing::ValuesIn(kReadCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

struct StoreCase {
    const char* name;
    const char* path;
    bool stored;
    // The whole tree afterwards.
    const char* expectedTree;
    // Where the stored value is read back, when not at `path` (an appended element).
    const char* readPath = nullptr;
};

void PrintTo(const StoreCase& c, std::ostream* out) {
    *out << c.name;
}

const char* const kStoreTree = R"({"list":[1,2],"m":{"k":1},"n":null,"i":7})";

class ValuesManagerStoreTest : public testsupport::ValuesManagerTest,
                               public ::testing::WithParamInterface<StoreCase> {};

TEST_P(ValuesManagerStoreTest, StoresWholeOrNotAtAll) {
    const StoreCase& c = GetParam();
    manager().setValuesTree(tree(kStoreTree));
    EXPECT_EQ(manager().setTreeValue(c.path, Value(5)), c.stored);
    EXPECT_EQ(manager().getValuesTree(), tree(c.expectedTree));
    if (c.stored) {
        const char* readPath = c.readPath != nullptr ? c.readPath : c.path;
        EXPECT_EQ(manager().getTreeValue(readPath, false), Value(5)) << "read back";
        EXPECT_TRUE(lines().empty()) << lines().front();
    } else {
        EXPECT_TRUE(logged("can not store a value")) << "a refusal is logged";
    }
}

const StoreCase kStoreCases[] = {
    {"ReplaceMapEntry", "m/k", true, R"({"list":[1,2],"m":{"k":5},"n":null,"i":7})"},
    {"AddMapEntry", "m/j", true, R"({"list":[1,2],"m":{"k":1,"j":5},"n":null,"i":7})"},
    {"ReplaceElement", "list/#0", true, R"({"list":[5,2],"m":{"k":1},"n":null,"i":7})"},
    {"AppendAtTheEnd", "list/#2", true, R"({"list":[1,2,5],"m":{"k":1},"n":null,"i":7})"},
    {"AppendPastTheEnd", "list/#5", true, R"({"list":[1,2,5],"m":{"k":1},"n":null,"i":7})",
     "list/#2"},
    {"ReplaceTopLevel", "i", true, R"({"list":[1,2],"m":{"k":1},"n":null,"i":5})"},
    {"CreateNestedMaps", "x/y/z", true,
     R"({"list":[1,2],"m":{"k":1},"n":null,"i":7,"x":{"y":{"z":5}}})"},
    {"CreateVectorForLastIndex", "x/#3", true,
     R"({"list":[1,2],"m":{"k":1},"n":null,"i":7,"x":[5]})", "x/#0"},
    {"NullBecomesAMap", "n/k", true, R"({"list":[1,2],"m":{"k":1},"n":{"k":5},"i":7})"},
    {"NullBecomesAVector", "n/#0", true, R"({"list":[1,2],"m":{"k":1},"n":[5],"i":7})"},
    // Refused: the tree stays exactly as it was, without half-built entries.
    {"IndexIntoAFreshVector", "levels/#0/speed", false, kStoreTree},
    {"IndexIntoNullAsParent", "n/#0/k", false, kStoreTree},
    {"IntermediateIndexPastTheEnd", "list/#2/k", false, kStoreTree},
    {"KeyIntoANumberElement", "list/#0/k", false, kStoreTree},
    {"KeyIntoANumber", "i/k", false, kStoreTree},
    {"IndexIntoAMap", "m/#0", false, kStoreTree},
    {"KeyIntoAVector", "list/k", false, kStoreTree},
    {"MalformedLastIndex", "x/#x", false, kStoreTree},
    {"MalformedInnerIndex", "x/#1x/y", false, kStoreTree},
    {"EmptyPath", "", false, kStoreTree},
};

INSTANTIATE_TEST_SUITE_P(Cases, ValuesManagerStoreTest, ::testing::ValuesIn(kStoreCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

using ValuesManagerWalkTest = testsupport::ValuesManagerTest;

TEST_F(ValuesManagerWalkTest, StartsWithAnEmptyMapAndResetReturnsToIt) {
    EXPECT_EQ(manager().getValuesTree(), Value(ValueMap()));
    ASSERT_TRUE(manager().setTreeValue("a/b", Value(1)));
    manager().addModificator(framework::ValueModificator::create(
                                 framework::ValueModificator::ModificationType::ADD, 1, "t"),
                             "a/b");
    listen("a/b");
    manager().reset();
    EXPECT_EQ(manager().getValuesTree(), Value(ValueMap()));
    EXPECT_TRUE(manager().getModificators("a/b").empty());
    EXPECT_TRUE(_events.empty());
}

TEST_F(ValuesManagerWalkTest, SkipsTrailingComponentsAndReportsThem) {
    manager().setValuesTree(tree(kTree));
    std::vector<std::string> components{"kept"};
    Value* node = manager().getTreeValue("levels/#1/speed", 1, false, &components);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(*node, tree(R"({"speed":5})"));
    EXPECT_EQ(components, (std::vector<std::string>{"kept", "levels", "#1", "speed"}));

    EXPECT_EQ(manager().getTreeValue("levels/#1/speed", 3, false), &manager().getValuesTree());
    EXPECT_EQ(manager().getTreeValue("levels/#1/speed", 9, false), &manager().getValuesTree());
    EXPECT_EQ(manager().getTreeValue("", 0, false), &manager().getValuesTree());
}

TEST_F(ValuesManagerWalkTest, CreatingWalkAddsMissingNodesOfTheNeededKind) {
    Value* node = manager().getTreeValue("a/b", 0, true);
    ASSERT_NE(node, nullptr);
    EXPECT_TRUE(node->isNull());
    *node = Value(3);
    EXPECT_EQ(manager().getValuesTree(), tree(R"({"a":{"b":3}})"));

    Value* parent = manager().getTreeValue("v/#0", 1, true);
    ASSERT_NE(parent, nullptr);
    EXPECT_EQ(*parent, Value(ValueVector()));

    Value* root = manager().getTreeValue("#0", 1, true);
    EXPECT_EQ(root, &manager().getValuesTree()) << "an existing root keeps its kind";
}

TEST_F(ValuesManagerWalkTest, FailedCreatingWalkLeavesTheTreeUnchanged) {
    manager().setValuesTree(tree(R"({"n":null})"));
    EXPECT_EQ(manager().getTreeValue("a/b/#0", 0, true), nullptr);
    EXPECT_EQ(manager().getTreeValue("n/#0/x", 0, true), nullptr);
    EXPECT_EQ(manager().getValuesTree(), tree(R"({"n":null})"));
}

TEST_F(ValuesManagerWalkTest, NullRootBecomesTheContainerThePathNeeds) {
    manager().setValuesTree(Value());
    ASSERT_TRUE(manager().setTreeValue("#0", Value(1)));
    EXPECT_EQ(manager().getValuesTree(), Value(ValueVector{Value(1)}));

    manager().setValuesTree(Value());
    ASSERT_TRUE(manager().setTreeValue("k", Value(1)));
    EXPECT_EQ(manager().getValuesTree(), tree(R"({"k":1})"));

    manager().setValuesTree(Value(4));
    EXPECT_FALSE(manager().setTreeValue("k", Value(1)));
    EXPECT_EQ(manager().getValuesTree(), Value(4));
}

TEST_F(ValuesManagerWalkTest, StoresAValueTakenFromInsideTheTree) {
    manager().setValuesTree(tree(R"({"m":{"inner":{"deep":[1,2,3]}},"list":[{"a":1}]})"));
    // The stored value lives inside the node it replaces or inside a vector that grows.
    ASSERT_TRUE(manager().setTreeValue("m", *manager().getTreeValue("m/inner", 0, false)));
    ASSERT_TRUE(manager().setTreeValue("list/#1", *manager().getTreeValue("list/#0", 0, false)));
    EXPECT_EQ(manager().getValuesTree(),
              tree(R"({"m":{"deep":[1,2,3]},"list":[{"a":1},{"a":1}]})"));
}

TEST_F(ValuesManagerWalkTest, BuildsATreeOfLevelsStepByStep) {
    ASSERT_TRUE(manager().setTreeValue("levels/#0", Value(ValueMap())));
    ASSERT_TRUE(manager().setTreeValue("levels/#0/speed", Value(2.5)));
    ASSERT_TRUE(manager().setTreeValue("levels/#1", Value(ValueMap{{"speed", Value(4)}})));
    ASSERT_TRUE(manager().setTreeValue("levels/#1/speed", Value(6)));
    EXPECT_EQ(manager().getValuesTree(), tree(R"({"levels":[{"speed":2.5},{"speed":6}]})"));
}

}  // namespace
