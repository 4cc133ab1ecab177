#pragma once

#include <string>

namespace engine {
class SpriteFrame;
}

namespace crumbleton {

// The sheets and frames the panel widgets draw themselves with.
inline constexpr const char* kMenusSheet = "menus.plist";
inline constexpr const char* kGameUiSheet = "game_ui.plist";
inline constexpr const char* kKrekerFrame = "kreker.png";
inline constexpr const char* kKrekerBadFrame = "kreker_bad.png";
// The puff over a button whose last use is gone: "smoke_01.png" to "smoke_08.png".
inline constexpr const char* kSmokeFramePattern = "smoke_%02d.png";
inline constexpr const char* kSmokeFirstFrame = "smoke_01.png";
inline constexpr int kSmokeFrameCount = 8;

// The frame `frame` of the sheet `sheet`, loading the sheet when the frame is not cached yet;
// null (logged by the resources manager) when it cannot be found.
engine::SpriteFrame* widgetFrame(const std::string& sheet, const std::string& frame);

}  // namespace crumbleton
