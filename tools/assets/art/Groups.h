#pragma once

#include <string>

namespace art {

struct Output {
    std::string images;         // ".../images/hd/"
    std::string contactSheets;  // ".../contact_sheets/"
};

// The skin every generated picture of the board belongs to.
inline constexpr const char* kSkin = "sweetshop";
// The size of one candy picture in points (and pixels: the "hd" set is drawn at scale 1).
inline constexpr int kCandySize = 56;

bool drawCandies(const Output& out);     // candy sheets and eating-effect particles
bool drawScenery(const Output& out);     // backgrounds, squares, line pieces, menu backdrop
bool drawInterface(const Output& out);   // game_ui, menus and shared_elements sheets
bool drawTransition(const Output& out);  // the six eat-transition masks

}  // namespace art
