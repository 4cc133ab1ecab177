/*
 * Loads the description of a candy set and refuses it unless its pictures can actually be shown.
 * Reading goes from the plain fields to the frame format, then the remove-effect dictionary and
 * finally the sprite sheet, since the last check needs the count and format read earlier. Frame
 * names are made from the format on each request, and the sheet check uses the same method, so the
 * names tested are the names handed out later.
 */
#include "content/CellsSet.h"

#include <cstdio>

#include "engine/base/FormatCheck.h"
#include "engine/files/FileUtils.h"

namespace crumbleton {

namespace {

// Two, because getCellSpriteFrameName passes exactly two ints: the picture's index and the set's
// count.
constexpr int kMaxFrameConversions = 2;

}  // namespace

CellsSet::CellsSet() : DataModel("CellsSet") {}

CellsSet* CellsSet::createWithDictionary(const engine::ValueMap& dictionary,
                                         const std::string& basePath,
                                         const std::string& sourceFile) {
    auto* set = new CellsSet();
    // The source file is set before the dictionary is read, so it is already in place when a
    // content error is logged.
    set->setSourceFile(sourceFile);
    if (!set->initWithDictionary(dictionary, basePath)) {
        delete set;
        return nullptr;
    }
    set->autorelease();
    return set;
}

bool CellsSet::initWithDictionary(const engine::ValueMap& dictionary) {
    // With an empty base path the file names in the dictionary are used just as they are written.
    return initWithDictionary(dictionary, "");
}

bool CellsSet::initWithDictionary(const engine::ValueMap& dictionary, const std::string& basePath) {
    // The chain stops at the first field that fails, leaving the later ones unread. The lower
    // bound of 1 on the count means that the sheet check looks for at least one frame.
    if (!DataModel::initWithDictionary(dictionary) ||
        !readString(dictionary, "remove-effect-file", _cellRemoveEffectFile) ||
        !readString(dictionary, "spritesheet-file", _spriteSheetFile) ||
        !readString(dictionary, "sprite-frame-format", _spriteFrameFormat) ||
        !readString(dictionary, "type", _cellType) ||
        !readInteger(dictionary, "count", _cellsCount, 1, kMaxCellsCount) ||
        !readSize(dictionary, "cell-size", _cellSize)) {
        return false;
    }
    if (!isValidFrameFormat(_spriteFrameFormat)) {
        // Filling any other conversion with two ints would read arguments that are not there.
        logContentError("the sprite-frame-format \"" + _spriteFrameFormat +
                        "\" is not a format of at most two integers");
        return false;
    }
    const std::string effectPath = basePath + _cellRemoveEffectFile;
    engine::FileUtils* files = engine::FileUtils::getInstance();
    if (files->isFileExist(effectPath)) {
        _cellRemoveEffectDictionary = files->getValueMapFromFile(effectPath);
    }
    // One test covers a missing file, where the dictionary was not filled, and a file that yields
    // no entries.
    if (_cellRemoveEffectDictionary.empty()) {
        logContentError("the remove-effect file \"" + effectPath +
                        "\" is missing or not a dictionary");
        return false;
    }
    return checkSpriteSheet(basePath + _spriteSheetFile);
}

bool CellsSet::checkSpriteSheet(const std::string& sheetPath) const {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // A missing sheet becomes an empty map, so the lookup of "frames" below reports it together
    // with a sheet of the wrong form.
    const engine::ValueMap sheet =
        files->isFileExist(sheetPath) ? files->getValueMapFromFile(sheetPath) : engine::ValueMap();
    const auto frames = sheet.find("frames");
    if (frames == sheet.end() || frames->second.getType() != engine::Value::Type::MAP) {
        logContentError("the sprite sheet \"" + sheetPath + "\" is missing or has no frames");
        return false;
    }
    // The texture is found as the sprite-frame cache finds it: the name in the metadata,
    // relative to the sheet's folder, or else the sheet's name with ".png".
    std::string texture;
    if (const auto metadata = sheet.find("metadata"); metadata != sheet.end()) {
        const engine::ValueMap& meta = metadata->second.asValueMap();
        // The order is a preference: the first key holding a non-empty string wins, and the second
        // is looked at only when the first gives nothing.
        for (const char* key : {"realTextureFileName", "textureFileName"}) {
            const auto name = meta.find(key);
            if (name != meta.end() && name->second.getType() == engine::Value::Type::STRING &&
                !name->second.asString().empty()) {
                texture = name->second.asString();
                break;
            }
        }
    }
    if (texture.empty()) {
        // 6 is the length of ".plist", and the size test keeps the subtraction from wrapping on
        // shorter names. "a/cells.plist" becomes "a/cells.png", while "a/cells" simply gets ".png"
        // added.
        texture = sheetPath.size() > 6 && sheetPath.compare(sheetPath.size() - 6, 6, ".plist") == 0
                      ? sheetPath.substr(0, sheetPath.size() - 6) + ".png"
                      : sheetPath + ".png";
    } else if (texture.front() != '/') {
        // The slash is kept with the folder, so "cells.png" named in "skins/a/cells.plist" becomes
        // "skins/a/cells.png". A sheet path without a folder adds nothing, and a texture name
        // starting with a slash is left as it is.
        const std::size_t slash = sheetPath.find_last_of('/');
        texture = (slash == std::string::npos ? "" : sheetPath.substr(0, slash + 1)) + texture;
    }
    if (!files->isFileExist(texture)) {
        logContentError("the texture \"" + texture + "\" of the sprite sheet \"" + sheetPath +
                        "\" is missing");
        return false;
    }
    // Every picture of the set must be a frame of the sheet, or its candies would not show.
    const engine::ValueMap& names = frames->second.asValueMap();
    // Indices start at 0, so a count of 8 needs the frames for 0 to 7. The first missing one
    // refuses the whole set.
    for (int32_t index = 0; index < _cellsCount; ++index) {
        const std::string name = getCellSpriteFrameName(index);
        if (names.find(name) == names.end()) {
            logContentError("the sprite sheet \"" + sheetPath + "\" has no frame \"" + name +
                            "\" for picture " + std::to_string(index) + " of " +
                            std::to_string(_cellsCount));
            return false;
        }
    }
    return true;
}

bool CellsSet::isValidFrameFormat(const std::string& format) {
    return engine::isBoundedIntegerFormat(format, kMaxFrameConversions, kMaxFrameFormatLength);
}

// Fills the format with the index and then the count: for picture 3 of 8, "c%d.png" gives "c3.png"
// and "c%d_%d.png" gives "c3_8.png". An index out of range, an unusable format, or an empty or
// overlong result gives an empty name.
std::string CellsSet::getCellSpriteFrameName(int32_t index) const {
    const int32_t count = getCellsCount();
    if (index < 0 || index >= count) {
        return "";
    }
    const std::string& format = getSpriteFrameFormat();
    // Checked again on each call because setSpriteFrameFormat stores any text without testing it.
    if (!isValidFrameFormat(format)) {
        logContentError("the sprite-frame-format \"" + format +
                        "\" is not a format of at most two integers");
        return "";
    }
    // The format was checked above to take at most two ints.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    const int length = std::snprintf(nullptr, 0, format.c_str(), index, count);
    if (length <= 0 || static_cast<std::size_t>(length) > kMaxFrameNameLength) {
        return "";
    }
    // One character more than the name, as snprintf also writes a terminating zero; the resize
    // below drops it again.
    std::string name(static_cast<std::size_t>(length) + 1, '\0');
    std::snprintf(name.data(), name.size(), format.c_str(), index, count);
#pragma GCC diagnostic pop
    name.resize(static_cast<std::size_t>(length));
    return name;
}

const std::string& CellsSet::getCellRemoveEffectFile() const {
    return _cellRemoveEffectFile;
}

// Changes the name only; the effect dictionary loaded earlier stays until
// setCellRemoveEffectDictionary replaces it.
void CellsSet::setCellRemoveEffectFile(const std::string& file) {
    _cellRemoveEffectFile = file;
}

const std::string& CellsSet::getSpriteSheetFile() const {
    return _spriteSheetFile;
}

void CellsSet::setSpriteSheetFile(const std::string& file) {
    _spriteSheetFile = file;
}

const std::string& CellsSet::getSpriteFrameFormat() const {
    return _spriteFrameFormat;
}

void CellsSet::setSpriteFrameFormat(const std::string& format) {
    _spriteFrameFormat = format;
}

const std::string& CellsSet::getCellType() const {
    return _cellType;
}

void CellsSet::setCellType(const std::string& type) {
    _cellType = type;
}

int32_t CellsSet::getCellsCount() const {
    return _cellsCount;
}

// Neither the range nor the sprite sheet is checked again here. A larger count makes
// getCellSpriteFrameName accept indices whose frames were not looked up at loading, and it changes
// the names when the format prints the count.
void CellsSet::setCellsCount(int32_t count) {
    _cellsCount = count;
}

const engine::Size& CellsSet::getCellSize() const {
    return _cellSize;
}

void CellsSet::setCellSize(const engine::Size& size) {
    _cellSize = size;
}

const engine::ValueMap& CellsSet::getCellRemoveEffectDictionary() const {
    return _cellRemoveEffectDictionary;
}

void CellsSet::setCellRemoveEffectDictionary(const engine::ValueMap& dictionary) {
    _cellRemoveEffectDictionary = dictionary;
}

}  // namespace crumbleton
