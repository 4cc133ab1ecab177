#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "content/DataModel.h"
#include "game/types/IntegerSize.h"

namespace crumbleton {

// A board shape: which squares of a width × height grid belong to the board, read from a CSV
// layout, and how many candy types are dealt on it.
//
// The layout text has one row per line (a carriage return, a line feed or both end a line) and
// semicolons between values; each value reads as a decimal integer (text without digits is 0,
// a hole). A shape is refused (the factories return null, with a log line) when its layout is
// empty, larger than kMaxSide × kMaxSide (more rows, or a row of more values) or longer than
// kMaxLayoutBytes, or when its used-cells count is not a whole number from 1 to
// kMaxUsedCellsCount. A row shorter than the first is padded with holes
// and a longer one is cut at the first row's length (marks beyond it are outside the board,
// ignored with a log line), so every row of `getData` is exactly `width` long and
// `getCellsCount` counts exactly the marked squares of the board.
class FieldShape : public DataModel {
public:
    // Rows of layout values (row y, column x); non-zero marks a square of the board.
    using Layout = std::vector<std::vector<int32_t>>;

    // The largest width and height of a layout.
    static constexpr uint32_t kMaxSide = 64;
    // The longest layout text read (64 × 64 values with generous spacing fit many times over).
    static constexpr std::size_t kMaxLayoutBytes = 1 << 20;
    // The most candy types a shape may deal: a type needs a pair of squares and a picture of
    // its own, and no candy set holds more pictures than this.
    static constexpr int32_t kMaxUsedCellsCount = 256;

    // A shape from its dictionary ("id", "csv", "used-count") with the layout file read from
    // `basePath` followed by "csv" (found through FileUtils); null when the file or the content
    // is refused. `sourceFile` names the file holding the dictionary in log lines.
    static FieldShape* createWithDictionary(const engine::ValueMap& dictionary,
                                            const std::string& basePath,
                                            const std::string& sourceFile = "");
    // A shape from its dictionary and the text of its layout file; null when refused.
    static FieldShape* createWithLayout(const engine::ValueMap& dictionary,
                                        const std::string& layoutText);

    // Reads the dictionary with the layout path taken as it stands (an empty base path).
    bool initWithDictionary(const engine::ValueMap& dictionary) override;
    // Reads the dictionary and the layout file at `basePath` followed by the "csv" entry.
    virtual bool initWithDictionary(const engine::ValueMap& dictionary,
                                    const std::string& basePath);
    // Reads the dictionary and takes the layout from `layoutText` instead of a file.
    virtual bool initWithLayout(const engine::ValueMap& dictionary, const std::string& layoutText);

    // The layout, `getSize().height` rows of `getSize().width` values each.
    virtual const Layout& getData() const;
    // The layout file, relative to the skin folder.
    virtual const std::string& getCSVFilePath() const;
    // Replaces the recorded layout file path (the layout already read stays).
    virtual void setCSVFilePath(const std::string& path);
    // The number of candy types dealt on this shape.
    virtual int32_t getUsedCellsCount() const;
    // Replaces the number of candy types dealt on this shape.
    virtual void setUsedCellsCount(int32_t count);
    // The grid size: the length of the first layout row by the number of rows.
    virtual IntegerSize getSize() const;
    // The number of marked squares.
    virtual uint32_t getCellsCount() const;

    // Whether (x, y) is a marked square; false for any point outside the layout.
    bool isCellMarked(int32_t x, int32_t y) const;
    // Whether a candy set with `pictureCount` pictures has a picture for every type dealt.
    bool canUsePictureCount(int32_t pictureCount) const;

    // The whole content of the file found for `path` through FileUtils (search paths and
    // resolution folders for a relative path); empty (with a log line) when it cannot be read
    // or is longer than kMaxLayoutBytes.
    static std::string readLayoutFile(const std::string& path);

protected:
    FieldShape();

private:
    bool readDictionary(const engine::ValueMap& dictionary);
    bool parseLayout(const std::string& text);

    Layout _data;
    std::string _csvFilePath;
    int32_t _usedCellsCount = 0;
    IntegerSize _size;
    uint32_t _cellsCount = 0;
};

}  // namespace crumbleton
