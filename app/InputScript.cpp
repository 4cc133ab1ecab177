/*
 * Reads input scripts, text with one timed step a line, into a list of steps. load fetches the
 * file and passes its text and folder to parse, which goes line by line and hands each real step
 * to parseStep; that splits off words by moving a position along the line. Messages gain context
 * on the way up: parseStep names the problem, parse adds the line number and load adds the file.
 * The first bad line ends the reading, and the caller's script is replaced only when the whole
 * text is good.
 */
#include "app/InputScript.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

namespace crumbleton {

namespace {

struct KeyName {
    const char* name;
    engine::KeyCode code;
};

// The named keys; letters are handled apart. The platform reports Escape as the back key, so a
// script does too.
constexpr KeyName kKeyNames[] = {
    {"back", engine::KeyCode::KEY_BACK},         {"escape", engine::KeyCode::KEY_BACK},
    {"enter", engine::KeyCode::KEY_ENTER},       {"space", engine::KeyCode::KEY_SPACE},
    {"left", engine::KeyCode::KEY_LEFT_ARROW},   {"right", engine::KeyCode::KEY_RIGHT_ARROW},
    {"up", engine::KeyCode::KEY_UP_ARROW},       {"down", engine::KeyCode::KEY_DOWN_ARROW},
};

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// The next word of `line` from `position` on (advanced past it); empty at the end.
std::string nextWord(const std::string& line, std::size_t& position) {
    // Skipping blanks first lets words be separated by several spaces or tabs. At the end of the
    // line start equals position, and substr gives the empty word that callers treat as missing.
    while (position < line.size() && isBlank(line[position])) {
        ++position;
    }
    const std::size_t start = position;
    while (position < line.size() && !isBlank(line[position])) {
        ++position;
    }
    return line.substr(start, position - start);
}

// What follows `position`, without the blanks around it.
std::string rest(const std::string& line, std::size_t position) {
    const std::size_t start = line.find_first_not_of(" \t", position);
    if (start == std::string::npos) {
        return {};
    }
    // The last non-blank exists because a first one was found. For "  a b " with position 0, start
    // is 2 and the last is 4, so three characters, "a b", are kept.
    return line.substr(start, line.find_last_not_of(" \t") + 1 - start);
}

bool parseFrame(const std::string& word, int& frame) {
    // Accepting digits only rules out signs and decimals, which strtol would partly take. Seven
    // digits are enough for 1000000, and the cap keeps the value within a long; leading zeros
    // count, so "00000001" is refused.
    if (word.empty() || word.find_first_not_of("0123456789") != std::string::npos ||
        word.size() > 7) {
        return false;
    }
    const long value = std::strtol(word.c_str(), nullptr, 10);
    if (value < 1 || value > InputScript::kMaxFrame) {
        return false;
    }
    frame = static_cast<int>(value);
    return true;
}

bool parseCoordinate(const std::string& word, float& value) {
    if (word.empty()) {
        return false;
    }
    char* end = nullptr;
    // strtof reports a range error only by setting errno and does not clear it on success, so an
    // old value must be removed first.
    errno = 0;
    value = std::strtof(word.c_str(), &end);
    // Text that is no number leaves end at the word's first character, so the second test fails.
    // strtof also reads "inf" and "nan", which isfinite turns away. Negative numbers pass, as no
    // range is checked here.
    return errno == 0 && *end == '\0' && std::isfinite(value);
}

bool parseKey(const std::string& word, engine::KeyCode& key) {
    for (const KeyName& named : kKeyNames) {
        if (word == named.name) {
            key = named.code;
            return true;
        }
    }
    if (word.size() == 1 && word[0] >= 'a' && word[0] <= 'z') {
        // Counts on the key codes from A to Z following one another: "c" is KEY_A + 2. Capital
        // letters are not accepted.
        key = static_cast<engine::KeyCode>(static_cast<int>(engine::KeyCode::KEY_A) +
                                           (word[0] - 'a'));
        return true;
    }
    return false;
}

bool hasControlCharacter(const std::string& text) {
    for (const char c : text) {
        // char may be signed, and the bytes of non-ASCII UTF-8 letters would then be negative and
        // count as below 0x20. The cast keeps such paths allowed.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) {
            return true;
        }
    }
    return false;
}

// Parses one line that is neither blank nor a comment into `step`; false with `error` (without
// the line number) when it is malformed.
bool parseStep(const std::string& line, const std::string& baseFolder, ScriptStep& step,
               std::string& error) {
    std::size_t position = 0;
    const std::string frameWord = nextWord(line, position);
    if (!parseFrame(frameWord, step.frame)) {
        error = "\"" + frameWord + "\" is not a frame from 1 to 1000000";
        return false;
    }
    const std::string command = nextWord(line, position);
    if (command == "tap") {
        step.kind = ScriptStep::Kind::TAP;
        const std::string x = nextWord(line, position);
        const std::string y = nextWord(line, position);
        // Leftover text is an error, so a third number or a comment after the step is refused. The
        // step may be half filled by then; parse drops it on failure.
        if (!parseCoordinate(x, step.point.x) || !parseCoordinate(y, step.point.y) ||
            !rest(line, position).empty()) {
            error = "tap needs two numbers, the design point's x and y";
            return false;
        }
        return true;
    }
    if (command == "key") {
        step.kind = ScriptStep::Kind::KEY;
        const std::string name = nextWord(line, position);
        if (!parseKey(name, step.key) || !rest(line, position).empty()) {
            error = "unknown key \"" + name +
                    "\" (back, escape, enter, space, left, right, up, down or a letter a-z)";
            return false;
        }
        return true;
    }
    if (command == "screenshot") {
        step.kind = ScriptStep::Kind::SCREENSHOT;
        // Takes the rest of the line and not one word, so a path may contain spaces.
        const std::string path = rest(line, position);
        if (path.empty()) {
            error = "screenshot needs the path of the PNG file to write";
            return false;
        }
        if (hasControlCharacter(path)) {
            error = "the screenshot path holds a control character";
            return false;
        }
        const std::filesystem::path written(path);
        // With the base folder "runs", "shots/a.png" becomes "runs/shots/a.png". An absolute path,
        // or any path when the base folder is empty, is kept as written.
        step.path = written.is_relative() && !baseFolder.empty()
                        ? (std::filesystem::path(baseFolder) / written).string()
                        : path;
        return true;
    }
    error = command.empty() ? "a frame needs a step (tap, key or screenshot)"
                            : "unknown step \"" + command + "\" (tap, key or screenshot)";
    return false;
}

}  // namespace

bool InputScript::parse(const std::string& text, const std::string& baseFolder,
                        InputScript& script, std::string& error) {
    InputScript parsed;
    std::istringstream lines(text);
    std::string line;
    // Every line is counted, including blank ones and comments, so the numbers in messages match
    // what an editor shows.
    for (int number = 1; std::getline(lines, line); ++number) {
        // getline removes only the line feed; the carriage return of a Windows line ending would
        // otherwise stick to the last word and spoil it.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        const std::size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line[start] == '#') {
            continue;
        }
        ScriptStep step;
        step.line = number;
        std::string problem;
        if (!parseStep(line, baseFolder, step, problem)) {
            error = "line " + std::to_string(number) + ": " + problem;
            return false;
        }
        // Steps may share a frame and then keep their order in the file; only going back is
        // refused.
        if (step.frame < parsed.lastFrame()) {
            error = "line " + std::to_string(number) + ": frame " + std::to_string(step.frame) +
                    " comes before frame " + std::to_string(parsed.lastFrame()) +
                    " of an earlier line";
            return false;
        }
        parsed.steps.push_back(std::move(step));
    }
    script = std::move(parsed);
    return true;
}

bool InputScript::load(const std::string& path, InputScript& script, std::string& error) {
    std::error_code ignored;
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    // The file type is tested as well as the stream because opening a folder as a file can succeed
    // on some systems.
    if (std::filesystem::is_regular_file(path, ignored) && file) {
        // An empty file copies nothing, which only marks `text` as failed.
        text << file.rdbuf();
    }
    if (!std::filesystem::is_regular_file(path, ignored) || !file || file.bad()) {
        error = "the script \"" + path + "\" cannot be read";
        return false;
    }
    // Empty when the path is a bare file name; relative screenshot paths then stay relative to the
    // working directory.
    const std::string folder = std::filesystem::path(path).parent_path().string();
    std::string problem;
    if (!parse(text.str(), folder, script, problem)) {
        error = "the script \"" + path + "\", " + problem;
        return false;
    }
    return true;
}

}  // namespace crumbleton
