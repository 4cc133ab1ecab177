/*
 * Holds process-wide slots where a back end installs its services and other code fetches them. The
 * slots are raw pointers that are never deleted here, so the installer keeps ownership.
 */
#include "engine/platform/Platform.h"

#include <atomic>

namespace engine {

namespace {
// Atomic because texture decoding reads the codec on a worker thread.
std::atomic<ImageCodec*> installedImageCodec{nullptr};
std::atomic<FontRasterizer*> installedFontRasterizer{nullptr};
std::atomic<Clipboard*> installedClipboard{nullptr};
}  // namespace

ImageCodec* Platform::getImageCodec() { return installedImageCodec.load(); }

// Only the pointer swap is atomic: a decode already running keeps using the old codec, which must
// outlive it.
void Platform::setImageCodec(ImageCodec* codec) { installedImageCodec.store(codec); }

FontRasterizer* Platform::getFontRasterizer() { return installedFontRasterizer.load(); }

void Platform::setFontRasterizer(FontRasterizer* rasterizer) {
    installedFontRasterizer.store(rasterizer);
}

Clipboard* Platform::getClipboard() { return installedClipboard.load(); }

void Platform::setClipboard(Clipboard* clipboard) { installedClipboard.store(clipboard); }

}  // namespace engine
