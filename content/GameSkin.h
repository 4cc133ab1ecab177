#pragma once

#include <string>

#include "content/CellsSet.h"
#include "content/DataModel.h"
#include "content/FieldBackground.h"
#include "content/FieldShape.h"
#include "engine/base/Value.h"
#include "engine/base/Vector.h"

namespace crumbleton {

// A skin: its backgrounds, candy sets and board shapes, read from its description in the skin
// folder. Every other file of the skin is named relative to that folder.
//
// A background, candy set or shape that is refused is logged and left out; the others load.
// So is a shape that deals more candy types than any of the skin's candy sets has pictures.
// The skin itself is refused when "id", "backgrounds", "cells" or "shapes" is missing or when
// one of the three lists ends up empty, since no round can be played on it.
class GameSkin : public DataModel {
public:
    // A skin from its description with `basePath` (the skin folder, ending with "/") as its
    // folder; null (logged) when refused. `sourceFile` names the description in log lines.
    static GameSkin* createWithDictionary(const engine::ValueMap& dictionary,
                                          const std::string& basePath,
                                          const std::string& sourceFile = "");

    // Reads the description with the base path already set (see setBasePath).
    bool initWithDictionary(const engine::ValueMap& dictionary) override;
    // Sets the base path to `basePath` and reads the description.
    virtual bool initWithDictionary(const engine::ValueMap& dictionary,
                                    const std::string& basePath);

    // The skin folder, ending with "/".
    virtual const std::string& getBasePath() const;
    // The backgrounds in file order.
    virtual const engine::Vector<FieldBackground*>& getBackgrounds() const;
    // The candy sets in file order.
    virtual const engine::Vector<CellsSet*>& getCellSets() const;
    // The board shapes in file order.
    virtual const engine::Vector<FieldShape*>& getShapes() const;
    // Replaces the skin folder (already loaded records keep what they read).
    virtual void setBasePath(const std::string& basePath);

    // The base path followed by `relative`.
    std::string bundlePathFromRelativePath(const std::string& relative) const;
    // The position of the first background whose identifier is exactly `identifier`, or -1.
    int indexOfBackgroundWithIdentifier(const std::string& identifier) const;
    // The position of the first candy set whose identifier is exactly `identifier`, or -1.
    int indexOfCellsSetWithIdentifier(const std::string& identifier) const;
    // The position of the first shape whose identifier is exactly `identifier`, or -1.
    int indexOfShapeWithIdentifier(const std::string& identifier) const;

protected:
    GameSkin();

private:
    // Reads each dictionary of the array under `key` with `create` into `records`; false
    // (logged) when the array is missing. Entries that are not dictionaries or are refused are
    // logged and left out.
    template <typename Record, typename Create>
    bool readRecords(const engine::ValueMap& dictionary, const std::string& key,
                     engine::Vector<Record*>& records, Create create);
    // Leaves out (logged) every shape that no candy set of the skin has pictures enough for.
    void dropShapesWithoutCandySet();

    std::string _basePath;
    engine::Vector<FieldBackground*> _backgrounds;
    engine::Vector<CellsSet*> _cellSets;
    engine::Vector<FieldShape*> _shapes;
};

}  // namespace crumbleton
