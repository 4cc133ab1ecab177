#pragma once

#include <cstdint>
#include <vector>

#include "board/Background.h"
#include "board/Cell.h"
#include "content/CellsSet.h"
#include "content/FieldBackground.h"
#include "content/FieldShape.h"
#include "content/GameSkin.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/math/Vec2.h"

namespace crumbleton {

// The player's choice for a round: a skin and, by index within it, a background, a candy set
// and a board shape. It turns the choice into what the board needs: the grid spacing, the
// candy picture for each game cell type, and the background and candy nodes.
class GameField : public engine::Ref {
public:
    // What gameCellTypeToSkinCellType gives for a type that has no picture (the content was
    // refused): a negative index, for which createCellNode makes no node.
    static constexpr int32_t NO_PICTURE = -1;

    // A field with no skin, every index 0 and nothing computed yet (autoreleased).
    static GameField* create();

    // The chosen skin, or null.
    virtual GameSkin* getSkin() const;
    // Chooses the skin (retained; the previous one is released).
    virtual void setSkin(GameSkin* skin);
    // The index of the candy set within the skin.
    virtual uint32_t getCellsSetIndex() const;
    // Chooses the candy set (the grid spacing stays).
    virtual void setCellsSetIndex(uint32_t index);
    // The index of the background within the skin.
    virtual uint32_t getBackgroundIndex() const;
    // Chooses the background; the grid spacing is computed again on its next use.
    virtual void setBackgroundIndex(uint32_t index);
    // The index of the board shape within the skin.
    virtual uint32_t getShapeIndex() const;
    // Chooses the board shape; the grid spacing is computed again on its next use.
    virtual void setShapeIndex(uint32_t index);
    // The chosen candy set, or null without a skin or when the index is beyond the list.
    virtual CellsSet* getCellsSet() const;
    // The chosen background, or null without a skin or when the index is beyond the list.
    virtual FieldBackground* getBackground() const;
    // The chosen shape, or null without a skin or when the index is beyond the list.
    virtual FieldShape* getShape() const;

    // The distance between neighbouring squares on the background, x and y: the board stretched
    // between the background's first and last square positions, except vertically on a
    // background drawn for a fixed number of rows, which keeps its row height. Cached until the
    // background or the shape changes. (0, 0), logged, without a background or shape or for a
    // shape too small to stretch (narrower than 2, or lower than 2 when the rows follow from
    // the cell positions).
    engine::Vec2 getCellsStep();

    // The candy picture index for game cell type `type`: `type` itself when negative (so
    // GameCell::EMPTY passes through), otherwise the mapped picture, building the map first
    // when needed; NO_PICTURE for a type beyond the map.
    int32_t gameCellTypeToSkinCellType(int32_t type);
    // Picks, once for the field's life, a different random picture of the candy set for each
    // type the shape deals. Content that cannot be mapped (no candy set or shape, a set without
    // pictures, more types than pictures) is refused with a log line and leaves the map empty.
    void updateCellIndexesMap();

    // A node of the chosen background picture, whole or cut to its preview rectangle, anchored
    // at its bottom-left corner; null when the background is not "static" or its picture is
    // missing.
    Background* createBackgroundNode(bool withPreviewRect);
    // The candy node for picture `skinCellType` on the background's square picture; null when
    // the candy set is not "static", the picture has no frame or a picture is missing.
    Cell* createCellNode(int32_t skinCellType);

    // Whether the choice can be played: a skin with the chosen background, candy set and shape,
    // a shape at least 2 wide (and 2 high when the background's rows follow from its cell
    // positions) and no more types than the candy set has pictures. Logs the first fault.
    bool isPlayable() const;

protected:
    GameField() = default;

private:
    engine::RefPtr<GameSkin> _skin;
    uint32_t _cellsSetIndex = 0;
    uint32_t _backgroundIndex = 0;
    uint32_t _shapeIndex = 0;
    engine::Vec2 _cellsStep;
    bool _cellsStepValid = false;
    std::vector<int32_t> _cellIndexesMap;
    bool _cellIndexesMapValid = false;
};

}  // namespace crumbleton
