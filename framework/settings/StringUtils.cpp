#include "framework/settings/StringUtils.h"

#include "engine/base/Log.h"

namespace framework {

namespace {

bool isDefaultTrimmed(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

}  // namespace

void splitString(const std::string& text, char delimiter, std::vector<std::string>& out) {
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t found = text.find(delimiter, start);
        if (found == std::string::npos) {
            out.push_back(text.substr(start));
            return;
        }
        out.push_back(text.substr(start, found - start));
        start = found + 1;
    }
}

std::string trimString(const std::string& text, const std::function<bool(char)>& predicate) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && predicate(text[begin])) {
        ++begin;
    }
    while (end > begin && predicate(text[end - 1])) {
        --end;
    }
    return text.substr(begin, end - begin);
}

std::string trimString(const std::string& text) {
    return trimString(text, isDefaultTrimmed);
}

std::string stringReplace(const std::string& text, const std::string& searched,
                          const std::string& replacement) {
    if (searched.empty()) {
        engine::log("stringReplace: empty searched text, \"%s\" left unchanged", text.c_str());
        return text;
    }
    std::string result = text;
    if (replacement.find(searched) != std::string::npos) {
        engine::log("stringReplace: replacement \"%s\" contains \"%s\", replacing once",
                    replacement.c_str(), searched.c_str());
        std::size_t position = result.find(searched);
        while (position != std::string::npos) {
            result.replace(position, searched.size(), replacement);
            position = result.find(searched, position + replacement.size());
        }
        return result;
    }
    // Before the last replacement there was no occurrence, so a new one must overlap the
    // replaced text: searching again from just before it finds the same first occurrence
    // as searching from the start.
    std::size_t position = result.find(searched);
    while (position != std::string::npos) {
        result.replace(position, searched.size(), replacement);
        const std::size_t back = searched.size() - 1;
        position = result.find(searched, position > back ? position - back : 0);
    }
    return result;
}

void glueString(const std::vector<std::string>& list, const std::string& separator,
                std::string& out) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (i != 0) {
            out += separator;
        }
        out += list[i];
    }
}

bool stringHasPrefix(const std::string& text, const std::string& prefix) {
    return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

bool stringHasSuffix(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace framework
