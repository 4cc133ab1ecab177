#pragma once

#include <string>

namespace art {

struct Output {
    std::string images;           // ".../images/hd/"
    std::string contactSheets;    // ".../contact_sheets/"
    std::string skinDescription;  // the committed skin description the pictures are drawn for
};

// The skin every generated picture of the board belongs to.
inline constexpr const char* kSkin = "sweetshop";

bool drawCandies(const Output& out);     // candy sheets and eating-effect particles
bool drawScenery(const Output& out);     // backgrounds, squares, line pieces, menu backdrop
bool drawInterface(const Output& out);   // game_ui, menus and shared_elements sheets
bool drawTransition(const Output& out);  // the six eat-transition masks
bool drawHouseAds(const Output& out);    // the development server's house-ad pictures
bool drawIcon(const Output& out);        // the desktop icon, at each size and as SVG

}  // namespace art
