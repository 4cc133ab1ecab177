#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/base/Map.h"
#include "engine/base/Ref.h"
#include "engine/platform/Image.h"
#include "engine/textures/Texture2D.h"

namespace engine {

class ImageCodec;

// Loads picture files into textures and keeps each one under its key, the full path that
// FileUtils finds for the file, so that every user of a picture shares one texture.
//
// Loads go through the installed image codec (Platform::getImageCodec). A synchronous load
// reads, decodes and uploads at once. An asynchronous load reads and decodes on one worker
// thread and makes the texture on the main thread through the MainThreadQueue, which the
// director runs at the start of every frame: its callback runs at the start of a later frame,
// never inside `addImageAsync`. Callbacks for one path run in the order they were requested;
// several requests for a path that is being decoded share one decode; a request for a path
// already in the cache completes on the next frame without the worker. A failed load calls
// back with null.
//
// Dropping requests: `removeAllTextures` and `waitForQuit` discard every pending
// asynchronous request - their callbacks are destroyed without being called, including the
// ones already queued for the main thread, and a decode the worker is busy with is thrown
// away when it finishes. Director::reset also discards queued completions, so test fixtures
// call `removeAllTextures` alongside it.
//
// Textures of picture files drop their pixels once a renderer has uploaded them (see
// Texture2D::setReleaseImageAfterUpload) and decode the file again when a renderer needs them
// back, so a drawn picture is held once, by the renderer. Pictures made in memory
// (`addImage(image, key)`) keep their pixels unless their maker gives them a source.
//
// The cache holds one reference to each texture: a texture whose reference count is 1 is
// used by nothing else. All members except the worker's internals are for the main thread.
// The codec must stay installed while the worker may use it (until `waitForQuit`).
class TextureCache : public Ref {
public:
    using Callback = std::function<void(Texture2D*)>;

    // The process-wide cache (never destroyed; `waitForQuit` stops its worker).
    static TextureCache* getInstance();

    // The texture for the picture file `path` (found through FileUtils), loading it when it
    // is not cached yet; null and a log line naming the file when it cannot be found, read
    // or decoded, or when no image codec is installed.
    Texture2D* addImage(const std::string& path);
    // Caches a texture showing `image` under `key` as it stands (replacing one cached there);
    // null and a log line for an invalid image. For pictures made in memory.
    Texture2D* addImage(const Image& image, const std::string& key);
    // Loads `path` on the worker and calls `callback` on the main thread with the texture,
    // or with null on failure (logged). See the class comment for ordering and dropping.
    void addImageAsync(const std::string& path, Callback callback);

    // The cached texture for `key` (the path as given, or the full path), or null.
    Texture2D* getTextureForKey(const std::string& key) const;
    // The number of cached textures.
    std::size_t getTextureCount() const { return _textures.size(); }

    // Removes `texture` from the cache (no effect for one that is not cached).
    void removeTexture(Texture2D* texture);
    // Removes the texture cached under `key` (the path as given, or the full path).
    void removeTextureForKey(const std::string& key);
    // Removes every texture that only the cache holds (reference count 1).
    void removeUnusedTextures();
    // Removes every texture and discards every pending asynchronous request.
    void removeAllTextures();

    // Blocks until the worker has decoded every queued request and handed the results to the
    // director (they complete in the next frame). For tests and loading screens.
    void waitForWorkerIdle();
    // Discards every pending asynchronous request, stops the worker and joins it (for tests
    // and shutdown). Cached textures stay; a later `addImageAsync` starts a new worker.
    void waitForQuit();

    // Reads and decodes the picture file at `fullPath` with `codec` without logging (safe on
    // any thread): true with `image` filled, false with `error` set.
    static bool decodePictureFile(const std::string& fullPath, ImageCodec& codec, Image& image,
                                  std::string& error);
    // A source that decodes the picture file at `fullPath` again with the codec installed
    // at that time (for Texture2D::setReleaseImageAfterUpload).
    static Texture2D::ImageSource pictureFileSource(const std::string& fullPath);

private:
    // One file for the worker to read and decode.
    struct Job {
        std::string fullPath;
        ImageCodec* codec = nullptr;
        std::uint64_t generation = 0;
    };

    TextureCache() = default;
    ~TextureCache() override;

    std::string keyFor(const std::string& path) const;
    // Makes the texture of the decoded picture file `fullPath` and caches it; null (logged)
    // when it cannot be made.
    Texture2D* cacheDecodedPicture(const std::string& fullPath, Image image);
    // Calls `callback` with `texture` at the start of the next frame unless requests are dropped.
    void completeLater(Texture2D* texture, Callback callback);
    void startWorkerIfNeeded();
    void workerLoop();
    void onDecoded(const std::string& fullPath, std::uint64_t generation, bool decoded, Image image,
                   const std::string& error);
    void dropPendingRequests();

    Map<std::string, Texture2D*> _textures;

    // Main thread: the callbacks waiting for each path that is being decoded, in order.
    std::unordered_map<std::string, std::vector<Callback>> _waiting;
    // Main thread: bumped whenever pending requests are dropped; results of an older
    // generation are ignored.
    std::uint64_t _generation = 0;

    // Shared with the worker, guarded by _queueMutex.
    std::mutex _queueMutex;
    std::condition_variable _queueChanged;
    std::deque<Job> _jobs;
    bool _busy = false;  ///< the worker is decoding a job taken off the queue
    bool _quit = false;
    std::thread _worker;
};

}  // namespace engine
