#include "content/FieldShape.h"

#include <cstdint>

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "game/types/TextFields.h"

namespace crumbleton {

namespace {

// Splits `text` at every `separator`; a text without it is one piece, and a separator at the
// end leaves an empty last piece.
std::vector<std::string> splitAt(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(separator, start);
        if (at == std::string::npos) {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

// Splits the layout text into rows. A carriage return, a line feed or the pair of them ends a
// row, so files saved on any system read alike; a line break at the very end of the text ends
// the last row instead of starting an empty one.
std::vector<std::string> splitRows(const std::string& text) {
    std::vector<std::string> rows;
    std::string row;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\r' && c != '\n') {
            row += c;
            continue;
        }
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            ++i;
        }
        rows.push_back(std::move(row));
        row.clear();
    }
    if (!row.empty() || rows.empty()) {
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace

FieldShape::FieldShape() : DataModel("FieldShape") {}

FieldShape* FieldShape::createWithDictionary(const engine::ValueMap& dictionary,
                                             const std::string& basePath,
                                             const std::string& sourceFile) {
    auto* shape = new FieldShape();
    shape->setSourceFile(sourceFile);
    if (!shape->initWithDictionary(dictionary, basePath)) {
        delete shape;
        return nullptr;
    }
    shape->autorelease();
    return shape;
}

FieldShape* FieldShape::createWithLayout(const engine::ValueMap& dictionary,
                                         const std::string& layoutText) {
    auto* shape = new FieldShape();
    if (!shape->initWithLayout(dictionary, layoutText)) {
        delete shape;
        return nullptr;
    }
    shape->autorelease();
    return shape;
}

bool FieldShape::initWithDictionary(const engine::ValueMap& dictionary) {
    return initWithDictionary(dictionary, "");
}

bool FieldShape::initWithDictionary(const engine::ValueMap& dictionary,
                                    const std::string& basePath) {
    if (!readDictionary(dictionary)) {
        return false;
    }
    return parseLayout(readLayoutFile(basePath + _csvFilePath));
}

bool FieldShape::initWithLayout(const engine::ValueMap& dictionary, const std::string& layoutText) {
    return readDictionary(dictionary) && parseLayout(layoutText);
}

bool FieldShape::readDictionary(const engine::ValueMap& dictionary) {
    if (!DataModel::initWithDictionary(dictionary)) {
        return false;
    }
    return readString(dictionary, "csv", _csvFilePath) &&
           readInteger(dictionary, "used-count", _usedCellsCount, 1, kMaxUsedCellsCount);
}

bool FieldShape::parseLayout(const std::string& text) {
    if (text.empty()) {
        logContentError("the layout \"" + _csvFilePath + "\" is empty or could not be read");
        return false;
    }
    if (text.size() > kMaxLayoutBytes) {
        logContentError("the layout \"" + _csvFilePath + "\" is longer than " +
                        std::to_string(kMaxLayoutBytes) + " bytes");
        return false;
    }
    const std::vector<std::string> lines = splitRows(text);
    if (lines.size() > kMaxSide) {
        logContentError("the layout \"" + _csvFilePath + "\" has " + std::to_string(lines.size()) +
                        " rows, more than " + std::to_string(kMaxSide));
        return false;
    }
    Layout rows;
    for (const std::string& line : lines) {
        std::vector<std::string> pieces = splitAt(line, ';');
        if (pieces.size() > kMaxSide) {
            logContentError("the layout \"" + _csvFilePath + "\" has a row of " +
                            std::to_string(pieces.size()) + " values, more than " +
                            std::to_string(kMaxSide));
            return false;
        }
        std::vector<int32_t> row;
        row.reserve(pieces.size());
        for (const std::string& piece : pieces) {
            // Read as the C library's string-to-integer conversion does: text without
            // digits is 0, a hole.
            row.push_back(TextFields::readInteger(piece));
        }
        rows.push_back(std::move(row));
    }

    const std::size_t width = rows.front().size();
    uint32_t marked = 0;
    for (std::size_t y = 0; y < rows.size(); ++y) {
        std::vector<int32_t>& row = rows[y];
        for (std::size_t x = 0; x < row.size(); ++x) {
            if (row[x] == 0) {
                continue;
            }
            if (x >= width) {
                // Outside the board: neither a square nor counted, or the deal would look
                // for a square that does not exist.
                logContentError("row " + std::to_string(y) + " marks column " + std::to_string(x) +
                                " beyond the width " + std::to_string(width) +
                                "; the mark is ignored");
                continue;
            }
            ++marked;
        }
        row.resize(width, 0);
    }
    _data = std::move(rows);
    _size = IntegerSize(static_cast<uint32_t>(width), static_cast<uint32_t>(_data.size()));
    _cellsCount = marked;
    return true;
}

std::string FieldShape::readLayoutFile(const std::string& path) {
    // Relative paths are found through the search paths and resolution folders, like every
    // other asset; a missing or unreadable file is logged there. An oversized file is not
    // read at all.
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const long long size = files->getFileSize(path);
    if (size > static_cast<long long>(kMaxLayoutBytes)) {
        engine::log("FieldShape: the layout \"%s\" of %lld bytes is longer than %zu bytes",
                    path.c_str(), size, kMaxLayoutBytes);
        return "";
    }
    return files->getStringFromFile(path);
}

const FieldShape::Layout& FieldShape::getData() const {
    return _data;
}

const std::string& FieldShape::getCSVFilePath() const {
    return _csvFilePath;
}

void FieldShape::setCSVFilePath(const std::string& path) {
    _csvFilePath = path;
}

int32_t FieldShape::getUsedCellsCount() const {
    return _usedCellsCount;
}

void FieldShape::setUsedCellsCount(int32_t count) {
    _usedCellsCount = count;
}

IntegerSize FieldShape::getSize() const {
    return _size;
}

uint32_t FieldShape::getCellsCount() const {
    return _cellsCount;
}

bool FieldShape::isCellMarked(int32_t x, int32_t y) const {
    const Layout& data = getData();
    if (y < 0 || static_cast<std::size_t>(y) >= data.size() || x < 0 ||
        static_cast<std::size_t>(x) >= data[static_cast<std::size_t>(y)].size()) {
        return false;
    }
    return data[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] != 0;
}

bool FieldShape::canUsePictureCount(int32_t pictureCount) const {
    return getUsedCellsCount() >= 1 && getUsedCellsCount() <= pictureCount;
}

}  // namespace crumbleton
