// The shake container holds its cell with a counted reference and keeps the flight values.

#include <gtest/gtest.h>

#include "BoardPiecesTestSupport.h"
#include "board/CellShakeContainer.h"

namespace boardtest {
namespace {

using crumbleton::CellShakeContainer;

// Uses the shared fixture unchanged, since field() needs the generated skin that its set-up makes
// loadable.
class CellShakeContainerTest : public BoardPiecesTest {};

TEST_F(CellShakeContainerTest, HoldsItsCellWhileItLives) {
    crumbleton::GameSkin* skin = generatedSkin();
    ASSERT_NE(skin, nullptr);
    crumbleton::GameField* f = field(skin, 0, 0, 0);
    engine::RefPtr<crumbleton::Cell> first = f->createCellNode(0);
    engine::RefPtr<crumbleton::Cell> second = f->createCellNode(1);
    ASSERT_TRUE(first && second);
    // Draining first lets pending autoreleases run, so the counts read below change through the
    // container alone.
    drainPool();
    // A measured baseline, so the test does not depend on how many owners a fresh cell has. It
    // serves for the second cell too, which is made and held the same way.
    const unsigned int alone = first->getReferenceCount();

    engine::RefPtr<CellShakeContainer> container = CellShakeContainer::create();
    drainPool();
    container->setCellNode(first);
    EXPECT_EQ(container->getCellNode(), first.get());
    EXPECT_EQ(first->getReferenceCount(), alone + 1);
    // A setter that retained again without releasing would read alone + 2 here.
    container->setCellNode(first);
    EXPECT_EQ(first->getReferenceCount(), alone + 1) << "setting the same cell again";
    container->setCellNode(second);
    EXPECT_EQ(first->getReferenceCount(), alone) << "the previous cell is released";
    EXPECT_EQ(second->getReferenceCount(), alone + 1);

    // The new position lies off a board on purpose: the container stores values without checking
    // their range.
    container->setOldPosition({2, 3});
    container->setNewPosition({-1, 4});
    container->setRadius(12.5f);
    container->setAngle(1.25f);
    container->setSpeed(-3.0f);
    EXPECT_EQ(container->getOldPosition(), crumbleton::IntegerPoint(2, 3));
    EXPECT_EQ(container->getNewPosition(), crumbleton::IntegerPoint(-1, 4));
    EXPECT_FLOAT_EQ(container->getRadius(), 12.5f);
    EXPECT_FLOAT_EQ(container->getAngle(), 1.25f);
    EXPECT_FLOAT_EQ(container->getSpeed(), -3.0f);

    // The pool was drained after create(), so this drops the last reference and destroys the
    // container.
    container = nullptr;
    EXPECT_EQ(second->getReferenceCount(), alone) << "released with the container";
}

}  // namespace
}  // namespace boardtest
