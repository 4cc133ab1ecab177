#pragma once

#include <functional>
#include <string>

namespace engine {

class ImageCodec;
class Renderer;

// Saves what the window shows as a PNG file: the pixels of a drawn frame, read back through
// the renderer's `PixelReader` and written by an `ImageCodec`.
class ScreenCapture {
public:
    using Completion = std::function<void(bool succeeded, const std::string& path)>;

    ScreenCapture() = delete;

    // Writes the next frame the director draws (it makes that frame draw) as a PNG file at
    // `path`, through the installed codec, and then calls `completion` with whether the file
    // was written and `path`, on the main thread at the start of the following frame. It
    // fails (logged) when the renderer cannot read its pixels, no codec is installed or the
    // file cannot be written. Main thread only.
    static void saveNextFrame(const std::string& path, Completion completion);

    // Reads the current output of `renderer` now and writes it as a PNG file at `path`
    // through `codec`; false with a log line when any of that fails.
    static bool saveRendererOutput(Renderer* renderer, const std::string& path,
                                   ImageCodec* codec);
};

}  // namespace engine
