/*
 * Checks that framework::Null objects are created separately, belong to the autorelease pool at
 * first, and can live in an object container as entries. The fixture empties the shared pool
 * before and after each test, so no pending object crosses between tests.
 */
#include "framework/settings/Null.h"

#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Vector.h"

namespace {

class NullTest : public ::testing::Test {
protected:
    void SetUp() override { engine::AutoreleasePool::getInstance()->clear(); }
    void TearDown() override { engine::AutoreleasePool::getInstance()->clear(); }
};

TEST_F(NullTest, CreateGivesADistinctAutoreleasedInstance) {
    framework::Null* first = framework::Null::create();
    framework::Null* second = framework::Null::create();
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, second);
    // The single reference is the one that the pool will release.
    EXPECT_EQ(first->getReferenceCount(), 1u);
    EXPECT_TRUE(engine::AutoreleasePool::getInstance()->contains(first));
    EXPECT_TRUE(engine::AutoreleasePool::getInstance()->contains(second));
}

TEST_F(NullTest, StandsInAsAnEntryOfAnObjectContainer) {
    engine::Vector<engine::Ref*> entries;
    entries.pushBack(framework::Null::create());
    // Clearing drops the pool's reference, so the object survives only through the one the
    // container holds.
    engine::AutoreleasePool::getInstance()->clear();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_NE(dynamic_cast<framework::Null*>(entries.at(0)), nullptr);
    EXPECT_EQ(entries.at(0)->getReferenceCount(), 1u);
}

}  // namespace
