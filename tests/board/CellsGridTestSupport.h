#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "BoardPiecesTestSupport.h"
#include "board/Cell.h"
#include "board/CellsGrid.h"
#include "board/GameField.h"
#include "content/CellAlignmentMode.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "game/types/IntegerPoint.h"

namespace boardtest {

// The generated backgrounds by index: the shop stands its candies on the squares' middle lines,
// the picnic centres them.
inline constexpr uint32_t kShopBackground = 0;
inline constexpr uint32_t kPicnicBackground = 1;

// The cells among the grid's children.
inline std::vector<crumbleton::Cell*> cellsOf(const crumbleton::CellsGrid* grid) {
    std::vector<crumbleton::Cell*> found;
    for (engine::Node* child : grid->getChildren()) {
        if (auto* cell = dynamic_cast<crumbleton::Cell*>(child)) {
            found.push_back(cell);
        }
    }
    return found;
}

// A grid on the generated pictures with a board the test lays out, placed on the running scene.
class CellsGridTest : public BoardPiecesTest {
protected:
    // Where the grid's square (0, 0) lies on the scene.
    static constexpr float kGridX = 40.0f;
    static constexpr float kGridY = 30.0f;

    // A field on `background` whose shape is `layout` (a full rectangle by default) with
    // `usedCount` candy types, and a grid for it on the scene; every square of the layout gets
    // picture (x + y) % 4 unless `fill` is false.
    crumbleton::CellsGrid* gridOn(uint32_t background, const std::string& layout,
                                  int32_t usedCount = 4, bool fill = true) {
        FixtureSkin* skin = fixtureSkin();
        EXPECT_NE(skin, nullptr);
        if (skin == nullptr) {
            return nullptr;
        }
        const uint32_t shape = skin->addShape("board", layout, usedCount);
        gameField = field(skin, background, 0, shape);
        crumbleton::CellsGrid* grid = crumbleton::CellsGrid::create(gameField);
        EXPECT_NE(grid, nullptr);
        if (grid == nullptr) {
            return nullptr;
        }
        grid->setPosition(kGridX, kGridY);
        scene->addChild(grid);
        if (fill) {
            const crumbleton::FieldShape* fieldShape = gameField->getShape();
            const auto size = fieldShape->getSize();
            for (uint32_t x = 0; x < size.width; ++x) {
                for (uint32_t y = 0; y < size.height; ++y) {
                    if (fieldShape->getData()[y][x] != 0) {
                        grid->setCellType(square(x, y), static_cast<int32_t>((x + y) % 4));
                    }
                }
            }
        }
        return grid;
    }

    static crumbleton::IntegerPoint square(uint32_t x, uint32_t y) {
        return crumbleton::IntegerPoint(static_cast<int32_t>(x), static_cast<int32_t>(y));
    }

    // The point in the grid's space that a tap aims at to hit `at`: the square's position, or,
    // when the candies stand on the middle line, half a step above it.
    static engine::Vec2 aimAt(const crumbleton::CellsGrid* grid, crumbleton::IntegerPoint at) {
        engine::Vec2 point = grid->getPositionOfCell(at);
        const auto* background = grid->getGameField()->getBackground();
        if (background->getCellAlignmentMode() == crumbleton::CellAlignmentMode::BOTTOM) {
            point.y += grid->getGameField()->getCellsStep().y / 2.0f;
        }
        return point;
    }

    // A touch from `from` to `to`, both in the grid's space; `cancel` ends it by cancellation.
    static void touch(const crumbleton::CellsGrid* grid, const engine::Vec2& from,
                      const engine::Vec2& to, bool cancel = false) {
        engine::EventDispatcher* events = director()->getEventDispatcher();
        events->dispatchTouchBegan(0, grid->convertToWorldSpace(from));
        events->dispatchTouchMoved(0, grid->convertToWorldSpace(to));
        if (cancel) {
            events->dispatchTouchCancelled(0, grid->convertToWorldSpace(to));
        } else {
            events->dispatchTouchEnded(0, grid->convertToWorldSpace(to));
        }
    }

    static std::vector<crumbleton::Cell*> cellChildren(const crumbleton::CellsGrid* grid) {
        return cellsOf(grid);
    }

    // The children of the grid of type T.
    template <typename T>
    static std::size_t childrenOf(const crumbleton::CellsGrid* grid) {
        std::size_t count = 0;
        for (engine::Node* child : grid->getChildren()) {
            count += dynamic_cast<T*>(child) != nullptr ? 1 : 0;
        }
        return count;
    }

    engine::RefPtr<crumbleton::GameField> gameField;
};

}  // namespace boardtest
