#pragma once

#include <string>
#include <vector>

#include "engine/events/KeyCode.h"
#include "engine/math/Vec2.h"

namespace crumbleton {

// One step of an input script: what happens at the start of which frame.
struct ScriptStep {
    enum class Kind { TAP, KEY, SCREENSHOT };

    int frame = 0;     ///< the frame of the run (1 is the first frame after the launch)
    Kind kind = Kind::TAP;
    engine::Vec2 point;                                 ///< TAP: design coordinates
    engine::KeyCode key = engine::KeyCode::KEY_NONE;    ///< KEY: the key pressed and released
    std::string path;                                   ///< SCREENSHOT: the PNG file to write
    int line = 0;                                       ///< the line of the script it came from
};

// A session written as text, one step a line, that drives the game without a player:
//
//   # a comment; blank lines are ignored too
//   120 tap 512 384                 a touch began and ended at a design point (x, y; origin at
//                                   the bottom left, y up, 1024 x 768)
//   150 key back                    a key pressed and released: back (also escape), enter,
//                                   space, left, right, up, down or a letter a-z
//   200 screenshot shots/tap.png    the picture of that frame written as a PNG file; a relative
//                                   path is relative to the folder of the script
//
// Frames count from 1, at most 1000000, and never go down; steps on the same frame run in the
// order written. A path may hold spaces but no control characters.
struct InputScript {
    // The highest frame a step may name (the same bound as --frames).
    static constexpr int kMaxFrame = 1000000;

    std::vector<ScriptStep> steps;

    // Reads `text`; relative screenshot paths are made relative to `baseFolder` (empty: kept
    // as written). False with `error` set to "line N: what is wrong" at the first bad line;
    // `script` is then left unchanged.
    static bool parse(const std::string& text, const std::string& baseFolder, InputScript& script,
                      std::string& error);

    // Reads and parses the script file at `path` (relative screenshot paths are relative to its
    // folder). False with `error` naming the file when it cannot be read or a line is bad.
    static bool load(const std::string& path, InputScript& script, std::string& error);

    // The frame of the last step (0 without steps).
    int lastFrame() const { return steps.empty() ? 0 : steps.back().frame; }
};

}  // namespace crumbleton
