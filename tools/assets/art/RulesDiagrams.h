#pragma once

// The small pictures of the rules pages: a board corner with two equal candies and the line
// that joins them (straight, with one turn, with two turns) around other candies.

#include "Sheet.h"

namespace art {

// Adds "rules_pair.png", "rules_line_straight.png", "rules_line_one_turn.png" and
// "rules_line_two_turns.png" to `sheet`.
void addRulesDiagrams(Sheet& sheet);

}  // namespace art
