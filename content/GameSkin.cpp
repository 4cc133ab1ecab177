/*
 * Builds a skin from its parsed description and answers lookups in it. The source file and base
 * path are set before reading, because the records are created with them. Backgrounds, candy sets
 * and shapes then pass through one shared template. Shapes are next checked against the candy
 * sets, and only then are the three lists checked for being empty.
 */
#include "content/GameSkin.h"

#include <algorithm>
#include <cstdint>

namespace crumbleton {

namespace {

// The position of the first record of `records` whose identifier is `identifier`, or -1.
template <typename Record>
int indexOfIdentifier(const engine::Vector<Record*>& records, const std::string& identifier) {
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (records[i]->getIdentifier() == identifier) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

}  // namespace

GameSkin::GameSkin() : DataModel("GameSkin") {}

GameSkin* GameSkin::createWithDictionary(const engine::ValueMap& dictionary,
                                         const std::string& basePath,
                                         const std::string& sourceFile) {
    auto* skin = new GameSkin();
    skin->setSourceFile(sourceFile);
    if (!skin->initWithDictionary(dictionary, basePath)) {
        // A refused skin is deleted directly, since autorelease is reached only once the read has
        // succeeded.
        delete skin;
        return nullptr;
    }
    skin->autorelease();
    return skin;
}

bool GameSkin::initWithDictionary(const engine::ValueMap& dictionary, const std::string& basePath) {
    // Must come first: the other overload hands this path to the candy sets and shapes it creates.
    setBasePath(basePath);
    return initWithDictionary(dictionary);
}

bool GameSkin::initWithDictionary(const engine::ValueMap& dictionary) {
    if (!DataModel::initWithDictionary(dictionary)) {
        return false;
    }
    const std::string& file = getSourceFile();
    const std::string& folder = getBasePath();
    // The first list whose array is missing ends the chain, so the lists after it are not read and
    // the skin is refused.
    const bool listsRead =
        readRecords(dictionary, "backgrounds", _backgrounds,
                    [&](const engine::ValueMap& entry) {
                        return FieldBackground::createWithDictionary(entry, file);
                    }) &&
        readRecords(dictionary, "cells", _cellSets,
                    [&](const engine::ValueMap& entry) {
                        return CellsSet::createWithDictionary(entry, folder, file);
                    }) &&
        readRecords(dictionary, "shapes", _shapes, [&](const engine::ValueMap& entry) {
            return FieldShape::createWithDictionary(entry, folder, file);
        });
    if (!listsRead) {
        return false;
    }
    // Needs the candy sets and shapes already read, and must precede the emptiness check because
    // it can empty the list of shapes.
    dropShapesWithoutCandySet();
    if (_backgrounds.empty() || _cellSets.empty() || _shapes.empty()) {
        // The game field picks one of each for a round.
        logContentError("the skin is refused: it has no usable background, candy set or shape");
        return false;
    }
    return true;
}

void GameSkin::dropShapesWithoutCandySet() {
    // The largest set decides: with sets of 12 and 20 pictures, a shape dealing 20 types stays and
    // one dealing 21 is dropped. With no candy set this stays 0 and no shape is kept, since a
    // shape fits only when it deals at least one type.
    int32_t mostPictures = 0;
    for (const CellsSet* set : _cellSets) {
        mostPictures = std::max(mostPictures, set->getCellsCount());
    }
    engine::Vector<FieldShape*> kept;
    for (FieldShape* shape : _shapes) {
        if (shape->canUsePictureCount(mostPictures)) {
            kept.pushBack(shape);
            continue;
        }
        // Each candy type dealt needs a picture of its own.
        logContentError("the shape \"" + shape->getIdentifier() + "\" deals " +
                        std::to_string(shape->getUsedCellsCount()) +
                        " candy types but no candy set has that many pictures (the most is " +
                        std::to_string(mostPictures) + "); it is left out");
    }
    _shapes = std::move(kept);
}

// Appends to `records` without clearing it first. The result tells only whether the array could be
// read: it is true even when no entry was usable, and the caller checks for empty lists.
template <typename Record, typename Create>
bool GameSkin::readRecords(const engine::ValueMap& dictionary, const std::string& key,
                           engine::Vector<Record*>& records, Create create) {
    const engine::ValueVector* entries = readArray(dictionary, key);
    if (entries == nullptr) {
        return false;
    }
    for (std::size_t i = 0; i < entries->size(); ++i) {
        const engine::Value& entry = (*entries)[i];
        if (entry.getType() != engine::Value::Type::MAP) {
            // The number logged is the place in the file's array, counting entries left out; if
            // entry 0 is dropped, entry 1 becomes record 0.
            logContentError("entry " + std::to_string(i) + " of \"" + key +
                            "\" is not a dictionary; it is left out");
            continue;
        }
        Record* record = create(entry.asValueMap());
        if (record == nullptr) {
            logContentError("entry " + std::to_string(i) + " of \"" + key +
                            "\" is refused; it is left out");
            continue;
        }
        records.pushBack(record);
    }
    return true;
}

const std::string& GameSkin::getBasePath() const {
    return _basePath;
}

const engine::Vector<FieldBackground*>& GameSkin::getBackgrounds() const {
    return _backgrounds;
}

const engine::Vector<CellsSet*>& GameSkin::getCellSets() const {
    return _cellSets;
}

const engine::Vector<FieldShape*>& GameSkin::getShapes() const {
    return _shapes;
}

void GameSkin::setBasePath(const std::string& basePath) {
    _basePath = basePath;
}

std::string GameSkin::bundlePathFromRelativePath(const std::string& relative) const {
    // Plain joining adds no separator: "skins/a/" and "b.png" give "skins/a/b.png".
    return getBasePath() + relative;
}

int GameSkin::indexOfBackgroundWithIdentifier(const std::string& identifier) const {
    return indexOfIdentifier(getBackgrounds(), identifier);
}

int GameSkin::indexOfCellsSetWithIdentifier(const std::string& identifier) const {
    return indexOfIdentifier(getCellSets(), identifier);
}

int GameSkin::indexOfShapeWithIdentifier(const std::string& identifier) const {
    return indexOfIdentifier(getShapes(), identifier);
}

}  // namespace crumbleton
