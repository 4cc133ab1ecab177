#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "content/FieldShape.h"
#include "engine/base/Value.h"
#include "game/Game.h"

namespace crumbleton::test {

// Loads a board drawn as text into `game`: rows separated by '\n', the first row is y = 0;
// '.' is an empty square and the letters A, B, C... are the types 0, 1, 2...
inline bool loadBoard(Game& game, const std::string& text, uint32_t typesCount = 26) {
    std::vector<std::string> rows(1);
    for (const char c : text) {
        if (c == '\n') {
            rows.emplace_back();
        } else {
            rows.back().push_back(c);
        }
    }
    const auto width = static_cast<uint32_t>(rows.front().size());
    std::vector<int32_t> types;
    for (const std::string& row : rows) {
        if (row.size() != width) {
            return false;
        }
        for (const char c : row) {
            types.push_back(c == '.' ? GameCell::EMPTY : c - 'A');
        }
    }
    return game.setBoard(IntegerSize(width, static_cast<uint32_t>(rows.size())), typesCount, types);
}

// Draws the board of `game` the way loadBoard reads it.
inline std::string boardText(const Game& game) {
    std::string text;
    const IntegerSize size = game.getSize();
    for (uint32_t y = 0; y < size.height; ++y) {
        if (y > 0) {
            text += '\n';
        }
        for (uint32_t x = 0; x < size.width; ++x) {
            const int32_t type = game.getCellType(static_cast<int32_t>(x), static_cast<int32_t>(y));
            text += type == GameCell::EMPTY ? '.' : static_cast<char>('A' + type);
        }
    }
    return text;
}

// The dictionary of a shape record.
inline engine::ValueMap shapeDictionary(const std::string& identifier, int usedCount) {
    return {{"id", engine::Value(identifier)},
            {"csv", engine::Value(identifier + ".csv")},
            {"used-count", engine::Value(usedCount)}};
}

// A shape from layout rows written with ';' between values and '\n' between rows (turned
// into the carriage returns of the file format); null when refused.
inline FieldShape* makeShape(const std::string& rows, int usedCount) {
    std::string text = rows;
    for (char& c : text) {
        if (c == '\n') {
            c = '\r';
        }
    }
    return FieldShape::createWithLayout(shapeDictionary("test", usedCount), text);
}

// A fully marked layout of `width` × `height` squares.
inline std::string fullLayout(uint32_t width, uint32_t height) {
    std::string text;
    for (uint32_t y = 0; y < height; ++y) {
        if (y > 0) {
            text += '\n';
        }
        for (uint32_t x = 0; x < width; ++x) {
            text += x > 0 ? ";1" : "1";
        }
    }
    return text;
}

// A full board of 16 types with no joinable pair: type (x + 3y) mod 16 puts different types
// side by side and on each edge, so neither neighbours nor the outside ring join a pair.
inline std::string boardWithoutPairs(uint32_t width = 16, uint32_t height = 10) {
    std::string text;
    for (uint32_t y = 0; y < height; ++y) {
        if (y > 0) {
            text += '\n';
        }
        for (uint32_t x = 0; x < width; ++x) {
            text += static_cast<char>('A' + (x + 3 * y) % 16);
        }
    }
    return text;
}

}  // namespace crumbleton::test
