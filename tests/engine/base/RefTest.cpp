/*
 * Tests reference counting and the classes built on it: a new object starts with one reference
 * owned by its creator, and the pool, RefPtr, Vector and Map each hold or take over references.
 * Tracked counts living objects, so every test can tell the exact step at which one is deleted.
 */
#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Map.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Vector.h"

namespace {

// Counts live instances so that tests see exactly when an object is deleted.
class Tracked : public engine::Ref {
public:
    static int alive;
    Tracked() { ++alive; }
    ~Tracked() override { --alive; }
};
int Tracked::alive = 0;

class RefTest : public ::testing::Test {
protected:
    void SetUp() override { Tracked::alive = 0; }
    // The pool is drained first, since objects still waiting in it would otherwise be counted as
    // leaks.
    void TearDown() override {
        engine::AutoreleasePool::getInstance()->clear();
        EXPECT_EQ(Tracked::alive, 0) << "an object leaked";
    }
};

TEST_F(RefTest, ReleaseOfLastReferenceDeletes) {
    auto* object = new Tracked();
    EXPECT_EQ(object->getReferenceCount(), 1u);
    object->retain();
    EXPECT_EQ(object->getReferenceCount(), 2u);
    object->release();
    EXPECT_EQ(Tracked::alive, 1);
    object->release();
    EXPECT_EQ(Tracked::alive, 0);
}

TEST_F(RefTest, AutoreleasedObjectLivesUntilPoolIsDrained) {
    auto* object = new Tracked();
    // Hands the creator's reference to the pool, which gives it up when cleared; no release() may
    // follow for it.
    object->autorelease();
    EXPECT_TRUE(engine::AutoreleasePool::getInstance()->contains(object));
    EXPECT_EQ(Tracked::alive, 1);
    engine::AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(Tracked::alive, 0);
}

TEST_F(RefTest, RetainedAutoreleasedObjectSurvivesDrain) {
    auto* object = new Tracked();
    object->autorelease();
    // The holder adds a reference of its own, making two; draining the pool takes one away and
    // leaves the object alive.
    engine::RefPtr<Tracked> holder(object);
    engine::AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(Tracked::alive, 1);
    EXPECT_EQ(holder->getReferenceCount(), 1u);
    holder.reset();
    EXPECT_EQ(Tracked::alive, 0);
}

TEST_F(RefTest, ObjectReleasedWhileDrainingAnotherIsHandled) {
    // An object whose destructor autoreleases another must not corrupt the pool.
    class Chained : public Tracked {
    public:
        // Runs while the pool is being cleared, so the pool grows during its own drain. The new
        // object has to wait for the second clear(), hence one alive after the first.
        ~Chained() override { (new Tracked())->autorelease(); }
    };
    (new Chained())->autorelease();
    engine::AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(Tracked::alive, 1);
    engine::AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(Tracked::alive, 0);
}

TEST_F(RefTest, RefPtrAssignmentOfSameObjectKeepsIt) {
    // adoptRef takes over the creator's reference without adding one, so the count is 1 and not 2.
    engine::RefPtr<Tracked> holder = engine::adoptRef(new Tracked());
    Tracked* raw = holder.get();
    // The holder has the only reference here. Releasing the old pointer before retaining the new
    // one would delete the object that is being assigned.
    holder = raw;
    holder = holder;
    EXPECT_EQ(Tracked::alive, 1);
    EXPECT_EQ(raw->getReferenceCount(), 1u);
    engine::RefPtr<Tracked> moved = std::move(holder);
    EXPECT_FALSE(holder);
    EXPECT_EQ(moved->getReferenceCount(), 1u);
}

TEST_F(RefTest, VectorRetainsItsElementsAndReleasesOnRemoval) {
    engine::Vector<Tracked*> vector;
    auto* a = new Tracked();
    auto* b = new Tracked();
    vector.pushBack(a);
    vector.pushBack(b);
    // The creator's references go, and the vector's alone keep both objects alive.
    a->release();
    b->release();
    ASSERT_EQ(vector.size(), 2u);
    EXPECT_EQ(vector.getIndex(b), 1);
    vector.eraseObject(a);
    EXPECT_EQ(Tracked::alive, 1);
    EXPECT_TRUE(vector.contains(b));
    // Copying a vector retains each element again, so `b` survives until both vectors are cleared.
    engine::Vector<Tracked*> copy = vector;
    EXPECT_EQ(b->getReferenceCount(), 2u);
    vector.clear();
    EXPECT_EQ(Tracked::alive, 1);
    copy.clear();
    EXPECT_EQ(Tracked::alive, 0);
}

TEST_F(RefTest, MapRetainsValuesAndReleasesReplacedOnes) {
    engine::Map<std::string, Tracked*> map;
    auto* a = new Tracked();
    map.insert("k", a);
    a->release();
    EXPECT_EQ(map.at("k"), a);
    auto* b = new Tracked();
    // Replacing the value under a key must drop the map's reference to the old one; `a` had no
    // other, so only `b` is left alive.
    map.insert("k", b);
    b->release();
    EXPECT_EQ(Tracked::alive, 1);
    EXPECT_EQ(map.at("k"), b);
    EXPECT_EQ(map.at("missing"), nullptr);
    map.erase("k");
    EXPECT_EQ(Tracked::alive, 0);
}

}  // namespace
