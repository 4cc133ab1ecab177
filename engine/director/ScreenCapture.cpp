/*
 * Waits for the end of the next drawn frame, reads its pixels back from the renderer, has the
 * codec write them, and posts the result to the main thread queue, where the caller's completion
 * runs.
 */
#include "engine/director/ScreenCapture.h"

#include <utility>

#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/director/Director.h"
#include "engine/platform/Image.h"
#include "engine/platform/ImageCodec.h"
#include "engine/platform/Platform.h"
#include "engine/renderer/RenderTarget.h"
#include "engine/renderer/Renderer.h"

namespace engine {

void ScreenCapture::saveNextFrame(const std::string& path, Completion completion) {
    Director::getInstance()->runAtEndOfNextDrawnFrame(
        [path, completion = std::move(completion)](Renderer* renderer) {
            // The codec is looked up when the frame has been drawn, not when the capture was
            // requested, so one installed in between is still used.
            const bool saved = saveRendererOutput(renderer, path, Platform::getImageCodec());
            // Not inside the frame's drawing: the completion may change the scene.
            MainThreadQueue::getInstance()->post([path, completion, saved] {
                // An empty completion is allowed; the file is written all the same.
                if (completion) {
                    completion(saved, path);
                }
            });
        });
}

bool ScreenCapture::saveRendererOutput(Renderer* renderer, const std::string& path,
                                       ImageCodec* codec) {
    // The cast gives null both for a null renderer and for one that is no `PixelReader`, so the
    // single test below covers both.
    auto* reader = dynamic_cast<PixelReader*>(renderer);
    Image image;
    if (reader == nullptr || !reader->readPixels(image) || !image.isValid()) {
        log("ScreenCapture: cannot read the frame for \"%s\"", path.c_str());
        return false;
    }
    if (codec == nullptr) {
        log("ScreenCapture: no image codec installed to write \"%s\"", path.c_str());
        return false;
    }
    std::string error;
    if (!codec->savePng(image, path, error)) {
        log("ScreenCapture: cannot write \"%s\": %s", path.c_str(), error.c_str());
        return false;
    }
    return true;
}

}  // namespace engine
