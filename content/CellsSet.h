#pragma once

#include <cstdint>
#include <string>

#include "content/DataModel.h"
#include "engine/base/Value.h"
#include "engine/math/Size.h"

namespace crumbleton {

// A candy set of a skin: its sprite sheet, how its frames are named, the kind of candy node and
// the particle effect shown when a candy is eaten.
class CellsSet : public DataModel {
public:
    // A candy set from an entry of the skin's "cells" with the remove-effect file read from
    // `basePath` followed by "remove-effect-file"; null (logged) when a key is missing or
    // mistyped, "count" is not from 1 to kMaxCellsCount, the frame name format is not one of
    // integers (see isValidFrameFormat), the effect file is not a dictionary, or the sprite
    // sheet at `basePath` followed by "spritesheet-file" is missing, names no texture file that
    // exists, or lacks the frame of one of the pictures.
    // `sourceFile` names the file holding the entry in log lines.
    static CellsSet* createWithDictionary(const engine::ValueMap& dictionary,
                                          const std::string& basePath,
                                          const std::string& sourceFile = "");

    // Reads the entry with the remove-effect file path taken as it stands (an empty base path).
    bool initWithDictionary(const engine::ValueMap& dictionary) override;
    // Reads the entry and the remove-effect file at `basePath` followed by its relative path.
    virtual bool initWithDictionary(const engine::ValueMap& dictionary,
                                    const std::string& basePath);

    // The remove-effect property list, relative to the skin folder.
    virtual const std::string& getCellRemoveEffectFile() const;
    // Replaces the recorded remove-effect file (the dictionary already read stays).
    virtual void setCellRemoveEffectFile(const std::string& file);
    // The sprite sheet holding the candy pictures.
    virtual const std::string& getSpriteSheetFile() const;
    // Replaces the sprite sheet file.
    virtual void setSpriteSheetFile(const std::string& file);
    // The printf-style format of a frame name, filled with the picture index and the count.
    virtual const std::string& getSpriteFrameFormat() const;
    // Replaces the frame name format.
    virtual void setSpriteFrameFormat(const std::string& format);
    // The kind of candy node, handed to the cell nodes.
    virtual const std::string& getCellType() const;
    // Replaces the kind of candy node.
    virtual void setCellType(const std::string& type);
    // The number of candy pictures in the set.
    virtual int32_t getCellsCount() const;
    // Replaces the number of candy pictures.
    virtual void setCellsCount(int32_t count);
    // The size of one candy picture in points.
    virtual const engine::Size& getCellSize() const;
    // Replaces the size of one candy picture.
    virtual void setCellSize(const engine::Size& size);
    // The particle effect description read from the remove-effect file.
    virtual const engine::ValueMap& getCellRemoveEffectDictionary() const;
    // Replaces the particle effect description.
    virtual void setCellRemoveEffectDictionary(const engine::ValueMap& dictionary);

    // The frame name of picture `index`: the format filled with the index and the count (in that
    // order) when 0 <= index < getCellsCount(); "" otherwise, and "" (logged) when the format
    // holds a conversion other than an integer one or more than two of them.
    virtual std::string getCellSpriteFrameName(int32_t index) const;

    // Whether `format` can be filled with two ints into a short name: at most
    // kMaxFrameFormatLength characters, "%%" and at most two integer conversions (d, i, o, u,
    // x, X with flags, a width and a precision of at most two digits each, no '*' and no
    // length modifier; engine::isBoundedIntegerFormat). A name made from such a format is
    // below kMaxFrameNameLength.
    static bool isValidFrameFormat(const std::string& format);

    // The longest frame-name format accepted.
    static constexpr std::size_t kMaxFrameFormatLength = 128;
    // The longest frame name made: the format's length and two fields of 99 places each fit.
    static constexpr std::size_t kMaxFrameNameLength = 512;
    // The most candy pictures a set may hold.
    static constexpr int32_t kMaxCellsCount = 256;

protected:
    CellsSet();

private:
    // Whether the sheet at `sheetPath` reads, its texture file exists and it holds a frame
    // for every picture; false with a log line otherwise.
    bool checkSpriteSheet(const std::string& sheetPath) const;

    std::string _cellRemoveEffectFile;
    std::string _spriteSheetFile;
    std::string _spriteFrameFormat;
    std::string _cellType;
    int32_t _cellsCount = 0;
    engine::Size _cellSize;
    engine::ValueMap _cellRemoveEffectDictionary;
};

}  // namespace crumbleton
