/*
 * Checks an address, hands it to a separate opener process and remembers the child's pid until it
 * has been collected. Collecting happens without waiting, at the start of each open or when the
 * owner asks for it.
 */
#include "plugins/desktop/UrlLauncher.h"

#include <errno.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>

#include "engine/base/Log.h"
#include "plugins/desktop/ChildProcess.h"

namespace plugins {

namespace {

// Only the text is lowered before comparing, so the prefix must be given in lower case.
bool startsWithIgnoringCase(const std::string& text, const char* prefix) {
    std::size_t i = 0;
    for (; prefix[i] != '\0'; ++i) {
        if (i >= text.size() || std::tolower(static_cast<unsigned char>(text[i])) !=
                                    static_cast<unsigned char>(prefix[i])) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool UrlLauncher::isAllowedUrl(const std::string& url) {
    if (url.empty() || url.size() > kMaxUrlLength) {
        return false;
    }
    // The scheme check also rules out a leading "-", which the opener would take for an option.
    if (!startsWithIgnoringCase(url, "http://") && !startsWithIgnoringCase(url, "https://")) {
        return false;
    }
    // Bytes are compared unsigned, so those of 0x80 and above, as in UTF-8 text, pass instead of
    // looking negative.
    return std::none_of(url.begin(), url.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte <= 0x20 || byte == 0x7f;
    });
}

bool UrlLauncher::open(const std::string& url) {
    // Done before the check, so even a refused address clears away ended children.
    reapFinished();
    if (!isAllowedUrl(url)) {
        engine::log(
            "UrlLauncher: refused to open an address that is not a plain http(s) URL "
            "(%zu bytes)",
            url.size());
        return false;
    }
    std::string error;
    const pid_t pid = ChildProcess::spawn({kOpener, url}, -1, error);
    if (pid < 0) {
        engine::log("UrlLauncher: %s", error.c_str());
        return false;
    }
    _pending.push_back(pid);
    return true;
}

std::size_t UrlLauncher::reapFinished() {
    // With WNOHANG, waitpid gives 0 for a child that is still running, which keeps its pid in the
    // list.
    std::erase_if(_pending, [](pid_t pid) {
        int status = 0;
        const pid_t reaped = ::waitpid(pid, &status, WNOHANG);
        // Gone when reaped, or when it is no child of ours any more (reaped elsewhere).
        return reaped == pid || (reaped < 0 && errno == ECHILD);
    });
    return _pending.size();
}

}  // namespace plugins
