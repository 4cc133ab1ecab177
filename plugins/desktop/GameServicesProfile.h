#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace plugins {

// What one player has reached in the desktop game services, as kept in
// <writable>/game_services/<profile>.json:
//   {"achievements": {"<id>": {"completed": true, "progress": 3.0}, …},
//    "leaderboards": {"<id>": "<best score as decimal text>", …}}
// Best scores are texts so that every 64-bit score survives (JSON readers keep integers to 32
// bits). Entries of achievements and leaderboards the definitions no longer name are kept and
// written back as they were read.
class GameServicesProfile {
public:
    struct AchievementState {
        bool completed = false;
        double progress = 0.0;  ///< finite, at least 0
    };

    // Reads the profile at `path`. A missing file is an empty profile. A file that is not a
    // profile (not JSON, a section or entry of another kind, a progress that is negative or
    // not finite, a score that is not a 64-bit whole number) is renamed to
    // "<path>.corrupt-<UTC stamp>[-n]" with a log line and the profile starts empty; when the
    // rename fails, `save` refuses to write over the file.
    bool load(const std::string& path);
    // Writes the profile to the path it was loaded from, atomically, making its folder when
    // missing. False (logged) when the write fails or the unreadable file is kept.
    bool save() const;

    const std::string& getPath() const { return _path; }

    // Reads the whole of `text` as a decimal 64-bit whole number ("-12", "340"); false for
    // anything else, an out-of-range number included.
    static bool parseScore(const std::string& text, std::int64_t& out);

    std::map<std::string, AchievementState> achievements;
    std::map<std::string, std::int64_t> bestScores;

private:
    bool parse(const std::string& text);

    std::string _path;
    bool _keepUnreadableFile = false;
};

}  // namespace plugins
