/*
 * Reads brace-delimited number texts with a small cursor that moves forward over the text and
 * never backtracks. The parse functions chain its steps with &&, so the first piece that does not
 * match ends the reading. Results gather in locals and reach `out` only after atEnd has confirmed
 * that nothing follows.
 */
#include "engine/textures/GeometryText.h"

#include <charconv>
#include <cmath>

namespace engine {

namespace {

// A cursor over the text that reads the grammar's pieces.
class Reader {
public:
    explicit Reader(std::string_view text) : _text(text) {}

    void skipSpace() {
        while (_position < _text.size() && isSpace(_text[_position])) {
            ++_position;
        }
    }
    // On a mismatch only the white space before it has been consumed.
    bool expect(char c) {
        skipSpace();
        if (_position < _text.size() && _text[_position] == c) {
            ++_position;
            return true;
        }
        return false;
    }
    bool number(float& out) {
        skipSpace();
        const char* begin = _text.data() + _position;
        const char* end = _text.data() + _text.size();
        // from_chars takes no leading '+', no "inf"/"nan" check is needed beyond finiteness,
        // and hexadecimal is not part of chars_format::general.
        float value = 0.0f;
        // The explicit end pointer matters because a string_view need not be zero-terminated. A
        // number too large for a float sets an error status and is refused.
        auto [stop, status] = std::from_chars(begin, end, value, std::chars_format::general);
        if (status != std::errc() || !std::isfinite(value)) {
            return false;
        }
        _position += static_cast<std::size_t>(stop - begin);
        out = value;
        return true;
    }
    bool pair(float& a, float& b) {
        return expect('{') && number(a) && expect(',') && number(b) && expect('}');
    }
    bool atEnd() {
        skipSpace();
        return _position == _text.size();
    }

private:
    static bool isSpace(char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
    }

    std::string_view _text;
    std::size_t _position = 0;
};

}  // namespace

bool parsePointText(std::string_view text, Vec2& out) {
    Reader reader(text);
    float x = 0.0f;
    float y = 0.0f;
    if (!reader.pair(x, y) || !reader.atEnd()) {
        return false;
    }
    out = Vec2(x, y);
    return true;
}

// Signs are not checked here, so "{-1,5}" reads as a size and callers must test for negatives.
bool parseSizeText(std::string_view text, Size& out) {
    Vec2 pair;
    if (!parsePointText(text, pair)) {
        return false;
    }
    out = Size(pair.x, pair.y);
    return true;
}

bool parseRectText(std::string_view text, Rect& out) {
    Reader reader(text);
    float x = 0.0f;
    float y = 0.0f;
    float w = 0.0f;
    float h = 0.0f;
    // For "{{1,2},{3,4}}" the outer brace is taken first, then pair reads 1 and 2, the comma
    // follows, and pair reads 3 and 4 before the last brace.
    if (!(reader.expect('{') && reader.pair(x, y) && reader.expect(',') && reader.pair(w, h) &&
          reader.expect('}') && reader.atEnd())) {
        return false;
    }
    out = Rect(x, y, w, h);
    return true;
}

}  // namespace engine
