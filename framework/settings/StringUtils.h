#pragma once

#include <functional>
#include <string>
#include <vector>

namespace framework {

// Appends to `out` the pieces of `text` between `delimiter` characters, without clearing
// `out`. An empty text adds nothing, a trailing delimiter adds no empty last piece and a
// leading delimiter adds an empty first piece.
void splitString(const std::string& text, char delimiter, std::vector<std::string>& out);

// `text` without the characters at either end for which `predicate` holds.
std::string trimString(const std::string& text, const std::function<bool(char)>& predicate);

// `text` without spaces, tabs, carriage returns and line feeds at either end.
std::string trimString(const std::string& text);

// `text` after repeatedly replacing the first occurrence of `searched` with `replacement`
// until none is left (so "aab" with "ab" -> "b" gives "b"). Where that would never end — an
// empty `searched`, or a `replacement` that contains `searched` — the call is logged: an
// empty `searched` leaves the text unchanged, and otherwise every occurrence in the original
// text is replaced once, left to right.
std::string stringReplace(const std::string& text, const std::string& searched,
                          const std::string& replacement);

// Appends the elements of `list` to `out`, with `separator` between them and not after the
// last one, without clearing `out`.
void glueString(const std::vector<std::string>& list, const std::string& separator,
                std::string& out);

// Whether `text` starts with `prefix`.
bool stringHasPrefix(const std::string& text, const std::string& prefix);

// Whether `text` ends with `suffix`; a suffix longer than the text gives false.
bool stringHasSuffix(const std::string& text, const std::string& suffix);

}  // namespace framework
