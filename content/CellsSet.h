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
    // `basePath` followed by "remove-effect-file"; null (logged) when a key is missing, the
    // frame name format is not one of integers, or the effect file is not a dictionary.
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

    // Whether `format` can be filled with two ints: "%%" and at most two integer conversions
    // (d, i, o, u, x, X with flags, width and precision, no '*' and no length modifier).
    static bool isValidFrameFormat(const std::string& format);

protected:
    CellsSet();

private:
    std::string _cellRemoveEffectFile;
    std::string _spriteSheetFile;
    std::string _spriteFrameFormat;
    std::string _cellType;
    int32_t _cellsCount = 0;
    engine::Size _cellSize;
    engine::ValueMap _cellRemoveEffectDictionary;
};

}  // namespace crumbleton
