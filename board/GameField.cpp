/*
 * Turns a choice of background, candy set and shape, kept as three indexes into the lists of a
 * skin, into what the board needs to be drawn. The indexes are resolved to records at each
 * request, and an index past its list gives null instead of an error. Two results are cached: the
 * spacing of the squares, and a random assignment of candy pictures to the game's cell types. Both
 * are built on first use from the choice at that moment, so the skin and indexes should be set
 * before either is asked for. The node builders hand the chosen records' files and settings to
 * Background and Cell.
 */
#include "board/GameField.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/base/Log.h"
#include "framework/settings/ResourcesManager.h"

namespace crumbleton {

namespace {

// The only kind of background and candy set that has nodes.
const std::string kStaticType = "static";

template <typename Record>
Record* recordAt(const engine::Vector<Record*>& records, uint32_t index) {
    return index < records.size() ? records.at(index) : nullptr;
}

}  // namespace

// The field is autoreleased, so a caller that wants to keep it must retain it.
GameField* GameField::create() {
    auto* field = new GameField();
    field->autorelease();
    return field;
}

GameSkin* GameField::getSkin() const {
    return _skin.get();
}

void GameField::setSkin(GameSkin* skin) {
    _skin.reset(skin);
}

uint32_t GameField::getCellsSetIndex() const {
    return _cellsSetIndex;
}

void GameField::setCellsSetIndex(uint32_t index) {
    _cellsSetIndex = index;
}

uint32_t GameField::getBackgroundIndex() const {
    return _backgroundIndex;
}

void GameField::setBackgroundIndex(uint32_t index) {
    _backgroundIndex = index;
    // The spacing is derived from the background's cell positions and row height, so the next
    // getCellsStep has to work it out again.
    _cellsStepValid = false;
}

uint32_t GameField::getShapeIndex() const {
    return _shapeIndex;
}

void GameField::setShapeIndex(uint32_t index) {
    _shapeIndex = index;
    _cellsStepValid = false;
}

CellsSet* GameField::getCellsSet() const {
    return _skin ? recordAt(_skin->getCellSets(), _cellsSetIndex) : nullptr;
}

FieldBackground* GameField::getBackground() const {
    return _skin ? recordAt(_skin->getBackgrounds(), _backgroundIndex) : nullptr;
}

FieldShape* GameField::getShape() const {
    return _skin ? recordAt(_skin->getShapes(), _shapeIndex) : nullptr;
}

// The outermost columns sit on the background's minimum and maximum cell positions and the others
// are spread evenly between them. With x from 40 to 320 and 8 columns there are 7 gaps, so the
// step is 280 / 7 = 40.
engine::Vec2 GameField::getCellsStep() {
    if (_cellsStepValid) {
        return _cellsStep;
    }
    _cellsStep = engine::Vec2::ZERO;
    // Marked valid before the checks, so a choice that cannot be laid out is logged once and then
    // answers zero until setBackgroundIndex or setShapeIndex clears the flag.
    _cellsStepValid = true;
    const FieldBackground* background = getBackground();
    const FieldShape* shape = getShape();
    if (background == nullptr || shape == nullptr) {
        engine::log("GameField: no grid spacing without a background and a shape");
        return _cellsStep;
    }
    const IntegerSize size = shape->getSize();
    const bool fixedRows = background->getRowsCount() != 0;
    // The divisions below are by size minus one, so a single column would divide by zero. A single
    // row is accepted when the background fixes its rows, because the height is then not used.
    if (size.width < 2 || (!fixedRows && size.height < 2)) {
        engine::log(
            "GameField: the shape \"%s\" of %s squares is too small to lay out on the "
            "background \"%s\"",
            shape->getIdentifier().c_str(), size.toString().c_str(),
            background->getIdentifier().c_str());
        return _cellsStep;
    }
    const engine::Vec2& low = background->getMinCellPosition();
    const engine::Vec2& high = background->getMaxCellPosition();
    _cellsStep.x = (high.x - low.x) / static_cast<float>(size.width - 1);
    _cellsStep.y = fixedRows ? background->getRowHeight()
                             : (high.y - low.y) / static_cast<float>(size.height - 1);
    return _cellsStep;
}

// A negative type passes through unchanged, which CellsGrid::setCellType takes as an empty square.
// A type beyond the map, or any type from 0 up when the map could not be built, gives NO_PICTURE.
int32_t GameField::gameCellTypeToSkinCellType(int32_t type) {
    if (type < 0) {
        return type;
    }
    if (!_cellIndexesMapValid) {
        updateCellIndexesMap();
    }
    const auto index = static_cast<std::size_t>(type);
    return index < _cellIndexesMap.size() ? _cellIndexesMap[index] : NO_PICTURE;
}

void GameField::updateCellIndexesMap() {
    _cellIndexesMap.clear();
    // Set even when the checks below fail: the map then stays empty and the lookup does not retry
    // and log for every cell.
    _cellIndexesMapValid = true;
    const CellsSet* set = getCellsSet();
    const FieldShape* shape = getShape();
    if (set == nullptr || shape == nullptr) {
        engine::log("GameField: no candy pictures without a candy set and a shape");
        return;
    }
    const int32_t used = shape->getUsedCellsCount();
    const int32_t pictures = set->getCellsCount();
    // Each type needs a picture of its own: with fewer pictures the draw would never end.
    if (pictures <= 0 || used > pictures) {
        engine::log(
            "GameField: the shape \"%s\" deals %d candy types but the candy set \"%s\" "
            "has %d pictures",
            shape->getIdentifier().c_str(), used, set->getIdentifier().c_str(), pictures);
        return;
    }
    // The position in the map is the game type and the value is its picture. With 3 types and 5
    // pictures, draws of 4, 4, 0, 2 give the map 4, 0, 2: the repeated 4 is drawn again, and type
    // 1 shows picture 0.
    for (int32_t t = 0; t < used; ++t) {
        int32_t picture = 0;
        do {
            // lrand48 is never negative, so the remainder always lies between 0 and pictures - 1.
            picture = static_cast<int32_t>(lrand48() % pictures);
        } while (std::find(_cellIndexesMap.begin(), _cellIndexesMap.end(), picture) !=
                 _cellIndexesMap.end());
        _cellIndexesMap.push_back(picture);
    }
}

Background* GameField::createBackgroundNode(bool withPreviewRect) {
    const FieldBackground* background = getBackground();
    if (background == nullptr || background->getType() != kStaticType) {
        return nullptr;
    }
    // A background was found, which getBackground only manages with a skin set, so _skin needs no
    // check of its own here.
    const std::string path = _skin->bundlePathFromRelativePath(background->getImageFile());
    Background* node = withPreviewRect ? Background::create(path, background->getPreviewRect())
                                       : Background::create(path);
    if (node != nullptr) {
        node->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
    }
    return node;
}

// Takes a picture index of the candy set, as returned by gameCellTypeToSkinCellType, not a game
// type. The result is null when a record, the picture's name or its sprite frame is missing, so
// callers must check it.
Cell* GameField::createCellNode(int32_t skinCellType) {
    const CellsSet* set = getCellsSet();
    const FieldBackground* background = getBackground();
    if (set == nullptr || background == nullptr || set->getCellType() != kStaticType) {
        return nullptr;
    }
    const std::string square =
        _skin->bundlePathFromRelativePath(background->getCellsBackgroundImageFile());
    const std::string sheet = _skin->bundlePathFromRelativePath(set->getSpriteSheetFile());
    const std::string name = set->getCellSpriteFrameName(skinCellType);
    if (name.empty()) {
        engine::log("GameField: the candy set \"%s\" has no picture %d",
                    set->getIdentifier().c_str(), skinCellType);
        return nullptr;
    }
    engine::SpriteFrame* frame =
        framework::ResourcesManager::getInstance()->getSpriteFrame(sheet, name, false);
    if (frame == nullptr) {
        return nullptr;
    }
    return Cell::create(square, frame, set->getCellRemoveEffectDictionary(),
                        background->getCellAlignmentMode(), skinCellType);
}

// Makes the same demands as getCellsStep and updateCellIndexesMap, but without touching their
// caches or drawing pictures, so a choice can be tested before a round. The conditions here must
// change together with theirs, or a field that passes could still end up with a zero step or an
// empty map.
bool GameField::isPlayable() const {
    const FieldBackground* background = getBackground();
    const CellsSet* set = getCellsSet();
    const FieldShape* shape = getShape();
    if (background == nullptr || set == nullptr || shape == nullptr) {
        engine::log(
            "GameField: the choice (background %u, candy set %u, shape %u) is not in "
            "the skin",
            _backgroundIndex, _cellsSetIndex, _shapeIndex);
        return false;
    }
    const IntegerSize size = shape->getSize();
    if (size.width < 2 || (background->getRowsCount() == 0 && size.height < 2)) {
        engine::log(
            "GameField: the shape \"%s\" of %s squares is too small to lay out on the "
            "background \"%s\"",
            shape->getIdentifier().c_str(), size.toString().c_str(),
            background->getIdentifier().c_str());
        return false;
    }
    if (set->getCellsCount() <= 0 || shape->getUsedCellsCount() > set->getCellsCount()) {
        engine::log(
            "GameField: the shape \"%s\" deals %d candy types but the candy set \"%s\" "
            "has %d pictures",
            shape->getIdentifier().c_str(), shape->getUsedCellsCount(),
            set->getIdentifier().c_str(), set->getCellsCount());
        return false;
    }
    return true;
}

}  // namespace crumbleton
