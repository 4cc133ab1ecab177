/*
 * Finds the user's pictures folder and stores byte-for-byte copies of picture files in it. A save
 * first reads and decodes the source, then looks up and creates the folder, and last claims a free
 * name and fills it. Because of that order a bad source never causes a folder or a file to be
 * made. Failures are reported as an empty string, both between the helpers and to the caller.
 */
#include "plugins/desktop/PicturesFolder.h"

#include <errno.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "engine/base/Log.h"
#include "engine/files/AtomicFileWriter.h"
#include "engine/files/FileUtils.h"
#include "engine/platform/Image.h"
#include "engine/platform/ImageCodec.h"
#include "engine/platform/Platform.h"
#include "plugins/desktop/ChildProcess.h"

namespace plugins {

namespace {

// The cast matters where char is signed: the bytes of a UTF-8 letter such as é would be negative
// and count as below 0x20, so folders with accented names would be refused.
bool hasControlCharacter(const std::string& text) {
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
}

// What xdg-user-dir prints for the pictures folder, or "" when it gives no absolute path.
std::string askXdgUserDir() {
    std::string output;
    std::string error;
    if (!ChildProcess::runForOutput({"xdg-user-dir", "PICTURES"},
                                    std::chrono::milliseconds(PicturesFolder::kLookupTimeoutMs),
                                    PicturesFolder::kLookupBytes, output, error)) {
        engine::log("PicturesFolder: no answer from xdg-user-dir (%s), using $HOME/Pictures",
                    error.c_str());
        return {};
    }
    // The line ending has to go before the check below, because a newline is itself a control
    // character and would make "/home/user/Pictures\n" fail.
    while (!output.empty() && (output.back() == '\n' || output.back() == '\r')) {
        output.pop_back();
    }
    if (output.empty() || output.front() != '/' || hasControlCharacter(output)) {
        engine::log("PicturesFolder: xdg-user-dir gave no absolute path, using $HOME/Pictures");
        return {};
    }
    return output;
}

// The extension a copy of `sourcePath` gets.
std::string extensionFor(const std::string& sourcePath) {
    const std::string name = std::filesystem::path(sourcePath).filename().string();
    const std::size_t dot = name.rfind('.');
    // A leading dot marks a hidden file rather than an extension, so ".jpg" gives "png" just as
    // "photo" does.
    if (dot == std::string::npos || dot == 0) {
        return "png";
    }
    std::string extension = name.substr(dot + 1);
    // The part after the last dot becomes part of a new file name, so it is limited to a short run
    // of letters and digits: "a.JPEG" gives "jpeg", while "a." and "a.b c" fall back to "png".
    const bool plain = !extension.empty() && extension.size() <= 8 &&
                       std::all_of(extension.begin(), extension.end(), [](char c) {
                           return std::isalnum(static_cast<unsigned char>(c)) != 0;
                       });
    if (!plain) {
        return "png";
    }
    std::transform(extension.begin(), extension.end(), extension.begin(), [](char c) {
        return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    });
    return extension;
}

// "crumbleton-YYYYMMDD-HHMMSS" for `when` in local time.
std::string stampFor(std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    // The finished stamp is 11 + 8 + 1 + 6 = 26 characters plus the terminator, well within the
    // buffer.
    char stamp[64];
    std::strftime(stamp, sizeof stamp, "crumbleton-%Y%m%d-%H%M%S", &local);
    return stamp;
}

}  // namespace

PicturesFolder::PicturesFolder() : _clock([] { return std::time(nullptr); }) {}

std::string PicturesFolder::locate() const {
    if (!_folderOverride.empty()) {
        return _folderOverride;
    }
    std::string folder = askXdgUserDir();
    if (!folder.empty()) {
        return folder;
    }
    const char* home = std::getenv("HOME");
    // A relative $HOME would put the folder under the current working directory, so it is refused
    // like a missing one.
    if (home == nullptr || home[0] != '/') {
        engine::log("PicturesFolder: $HOME is not set to an absolute path, no pictures folder");
        return {};
    }
    return (std::filesystem::path(home) / "Pictures").string();
}

std::string PicturesFolder::saveCopyOf(const std::string& sourcePath) const {
    const std::vector<std::uint8_t> bytes =
        sourcePath.empty() ? std::vector<std::uint8_t>()
                           : engine::FileUtils::getInstance()->getDataFromFile(sourcePath);
    if (bytes.empty()) {
        engine::log("PicturesFolder: cannot read the picture to save");
        return {};
    }
    engine::ImageCodec* codec = engine::Platform::getImageCodec();
    if (codec == nullptr) {
        engine::log("PicturesFolder: no picture codec installed, nothing saved");
        return {};
    }
    engine::Image image;
    std::string error;
    // The decoded image is not used further; decoding is the test that the bytes are a picture,
    // and the copy is written from the original bytes without encoding them again.
    if (!codec->decode(bytes, image, error)) {
        engine::log("PicturesFolder: the file to save is not a picture (%s)", error.c_str());
        return {};
    }

    const std::string folder = locate();
    if (folder.empty()) {
        return {};
    }
    std::error_code folderError;
    // The result of creating is not checked on its own. The test below decides, and it also covers
    // a folder that was there before.
    std::filesystem::create_directories(folder, folderError);
    if (!std::filesystem::is_directory(folder, folderError)) {
        engine::log("PicturesFolder: cannot make the pictures folder %s", folder.c_str());
        return {};
    }

    // The clock is read once, so the attempts below share one stamp even if the second changes
    // meanwhile.
    const std::string stem = (std::filesystem::path(folder) / stampFor(_clock())).string();
    const std::string extension = "." + extensionFor(sourcePath);
    // The first attempt has no number, the second ends in "-2" and the last in "-1000".
    for (int attempt = 1; attempt <= kMaxNameAttempts; ++attempt) {
        std::string path =
            stem + (attempt == 1 ? std::string() : "-" + std::to_string(attempt)) + extension;
        // Claims the name: fails when anything, even a dangling link, is there already.
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0) {
            // A taken name is the one error worth another attempt; a missing permission or a full
            // disk would fail the same way for the next name.
            if (errno == EEXIST) {
                continue;
            }
            engine::log("PicturesFolder: cannot write into %s: %s", folder.c_str(),
                        std::strerror(errno));
            return {};
        }
        ::close(fd);
        // The write replaces only the empty file claimed just now.
        if (!engine::AtomicFileWriter::write(reinterpret_cast<const char*>(bytes.data()),
                                             bytes.size(), path)) {
            ::unlink(path.c_str());
            return {};
        }
        return path;
    }
    engine::log("PicturesFolder: every name for this second is taken in %s", folder.c_str());
    return {};
}

}  // namespace plugins
