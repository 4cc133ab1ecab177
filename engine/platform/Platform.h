#pragma once

namespace engine {

class Clipboard;
class FontRasterizer;
class ImageCodec;

// The platform services the engine's portable code calls through interfaces: a back end
// (engine/platform/sdl/) installs its implementations at start-up, tests may install fakes.
// None is installed by default; callers treat a missing service as a failure with a log line.
// The services are not owned: whoever installs one keeps it alive while it is installed.
class Platform {
public:
    // The installed picture decoder and PNG writer, or null.
    static ImageCodec* getImageCodec();
    // Installs the picture decoder (null removes it).
    static void setImageCodec(ImageCodec* codec);

    // The installed text renderer, or null.
    static FontRasterizer* getFontRasterizer();
    // Installs the text renderer (null removes it).
    static void setFontRasterizer(FontRasterizer* rasterizer);

    // The installed system clipboard, or null when the platform offers none.
    static Clipboard* getClipboard();
    // Installs the system clipboard (null removes it).
    static void setClipboard(Clipboard* clipboard);
};

}  // namespace engine
