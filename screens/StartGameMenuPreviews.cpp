// The new-game menu's previews: a background scaled to the carousel's width, or a grid of
// candies in a shape, laid out on a page of the carousel.
#include "screens/StartGameMenuOwner.h"

#include <cstdint>
#include <cstdlib>

#include "board/Background.h"
#include "board/CellsGrid.h"
#include "board/GameField.h"
#include "engine/base/Log.h"

namespace crumbleton {

using FieldSetting = StartGameMenuOwner::FieldSetting;

// createPageNode drives the work: it turns a page number into a field through createGameField, has
// a create function build and scale the node, then passes it to the matching layout function.
// Scaling comes before layout because the grid's position is computed from its scale. The
// carousel's content size is the common measure, so a preview fits the page it is built for.
engine::Size StartGameMenuOwner::pageSize() const {
    return _snField ? _snField->getContentSize() : engine::Size();
}

Background* StartGameMenuOwner::createBackgroundNode(GameField* field) const {
    Background* node = field != nullptr ? field->createBackgroundNode(true) : nullptr;
    if (node == nullptr) {
        return nullptr;
    }
    node->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    const float width = node->getContentSize().width;
    // A picture without width keeps its own scale, which avoids a division by zero. A 1200 wide
    // picture on a 600 wide page gets 0.5 on both axes, so its proportions hold.
    if (width > 0.0f) {
        node->setScale(pageSize().width / width);
    }
    return node;
}

CellsGrid* StartGameMenuOwner::createCellsGridNode(GameField* field, CellsGrid* source) const {
    CellsGrid* grid = CellsGrid::create(field);
    if (grid == nullptr) {
        return nullptr;
    }
    grid->setIsInteractive(false);
    const FieldBackground* background = field->getBackground();
    if (background != nullptr && background->getPreviewRect().size.width > 0.0f) {
        // The scale comes from the background's preview rectangle, not from the grid's own size,
        // so grids of different shapes on one background share a scale.
        grid->setScale(pageSize().width / background->getPreviewRect().size.width);
    }
    const FieldShape* shape = field->getShape();
    const CellsSet* set = field->getCellsSet();
    // The count check also protects the remainder below from a zero divisor. The grid returned
    // here is scaled but has no candies set.
    if (shape == nullptr || set == nullptr || set->getCellsCount() <= 0) {
        engine::log("StartGameMenuOwner: no candies to preview without a shape and pictures");
        return grid;
    }
    const IntegerSize size = shape->getSize();
    for (int32_t y = 0; y < static_cast<int32_t>(size.height); ++y) {
        for (int32_t x = 0; x < static_cast<int32_t>(size.width); ++x) {
            if (!shape->isCellMarked(x, y)) {
                continue;
            }
            const IntegerPoint square(x, y);
            const Cell* copied = source != nullptr ? source->getCell(square) : nullptr;
            // A square that is empty in the source gets a random candy too. lrand48 is never
            // negative, so with 6 pictures the type lies between 0 and 5.
            const int32_t type = copied != nullptr
                                     ? copied->getSkinCellType()
                                     : static_cast<int32_t>(lrand48() % set->getCellsCount());
            grid->setCellType(square, type);
        }
    }
    return grid;
}

void StartGameMenuOwner::layoutBackgroundNode(engine::Node* node, int page,
                                              const engine::Vec2& offset) const {
    const engine::Size size = pageSize();
    node->setPosition(static_cast<float>(page) * size.width + offset.x + size.width / 2.0f,
                      size.height / 2.0f + offset.y);
}

void StartGameMenuOwner::layoutCellsGridNode(CellsGrid* grid, int page,
                                             const engine::Vec2& offset) const {
    const FieldBackground* background = grid->getGameField()->getBackground();
    if (background == nullptr) {
        return;
    }
    const engine::Size size = pageSize();
    const engine::Rect& rect = background->getPreviewRect();
    const engine::Vec2& origin = background->getMinCellPosition();
    const float scale = grid->getScale();
    // With page 1, width 600, scale 0.5, no offset, and a rectangle 1200 wide at x 100 whose first
    // cell is at x 300, this gives 600 + 0 + 100 = 700.
    grid->setPosition(static_cast<float>(page) * size.width + offset.x +
                          (size.width - scale * rect.size.width) / 2.0f +
                          (origin.x - rect.origin.x) * scale,
                      (size.height - scale * rect.size.height) / 2.0f + offset.y +
                          (origin.y - rect.origin.y) * scale);
}

engine::Node* StartGameMenuOwner::createPageNode(int page) const {
    // The cast keeps the difference signed: page 0 with item 2 chosen gives -2, which
    // createGameField adds back to reach item 0.
    const int delta = page - static_cast<int>(chosenIndex(_currentSetting));
    GameField* field = createGameField(delta);
    if (field == nullptr) {
        return nullptr;
    }
    if (_currentSetting == FieldSetting::BACKGROUND) {
        Background* node = createBackgroundNode(field);
        if (node != nullptr) {
            layoutBackgroundNode(node, page, engine::Vec2::ZERO);
        }
        return node;
    }
    CellsGrid* grid = createCellsGridNode(field, nullptr);
    if (grid != nullptr) {
        layoutCellsGridNode(grid, page, engine::Vec2::ZERO);
    }
    return grid;
}

void StartGameMenuOwner::setFixedBackground(Background* node) {
    // Only the held reference changes here; adding the node to a parent or removing the old one is
    // left to the caller.
    _fixedBackground = node;
}

void StartGameMenuOwner::setFixedCellsGid(CellsGrid* grid) {
    _fixedCellsGrid = grid;
}

}  // namespace crumbleton
