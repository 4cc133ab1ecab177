#pragma once

#include <cstddef>
#include <ctime>
#include <functional>
#include <string>
#include <utility>

namespace plugins {

// The user's pictures folder and the copies the game saves into it.
//
// The folder is the one `xdg-user-dir PICTURES` prints (started without a shell, its output
// read through a pipe, at most kLookupBytes within kLookupTimeout); when that program is
// missing, fails or prints no absolute path, it is $HOME/Pictures. It is created when missing.
//
// Every copy gets a new name, "crumbleton-YYYYMMDD-HHMMSS.<ext>" in local time, then "-2",
// "-3", … before the extension: the name is claimed with O_CREAT | O_EXCL, so an existing file
// is never overwritten, and the claimed file is then filled through AtomicFileWriter, so it
// holds either nothing or the whole picture. Main thread only.
class PicturesFolder {
public:
    // What gives the time a copy is named after.
    using Clock = std::function<std::time_t()>;

    // The longest wait for xdg-user-dir, in milliseconds.
    static constexpr int kLookupTimeoutMs = 2000;
    // The most output read from xdg-user-dir, in bytes.
    static constexpr std::size_t kLookupBytes = 4096;
    // How many names of one second are tried ("-2" up to this) before a save gives up.
    static constexpr int kMaxNameAttempts = 1000;

    PicturesFolder();

    // Uses `folder` instead of looking the pictures folder up (empty: look it up again).
    void setFolderOverride(const std::string& folder) { _folderOverride = folder; }
    // Names copies after the time `clock` gives (the system clock by default).
    void setClock(Clock clock) { _clock = std::move(clock); }

    // The folder copies go to: the override, else the looked-up one; empty when none can be
    // found (no xdg-user-dir answer and no usable $HOME).
    std::string locate() const;

    // Copies the picture at `sourcePath` into the folder under a new name and returns the
    // copy's path. The copy keeps the source's extension (lowercased; "png" when it has none
    // of 1 to 8 letters and digits). Gives "" with a log line, writing nothing, when the source
    // cannot be read, is not a picture the installed codec decodes (or no codec is installed),
    // or the folder cannot be made or written.
    std::string saveCopyOf(const std::string& sourcePath) const;

private:
    std::string _folderOverride;
    Clock _clock;
};

}  // namespace plugins
