/*
 * Turns picture files into shared textures, either at once on the calling thread or through one
 * worker thread. An asynchronous request puts its callback in _waiting and a Job in _jobs;
 * workerLoop decodes the file and posts the result to the MainThreadQueue, where onDecoded caches
 * the texture and runs the callbacks. _queueMutex guards _jobs, _busy and _quit, while _textures,
 * _waiting and _generation belong to the main thread and need no lock. Dropping requests bumps
 * _generation, so results of earlier work are recognised by their old number and ignored.
 */
#include "engine/textures/TextureCache.h"

#include <fstream>
#include <utility>

#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/base/RefPtr.h"
#include "engine/files/FileUtils.h"
#include "engine/platform/ImageCodec.h"
#include "engine/platform/Platform.h"

namespace engine {

namespace {

// Reads a whole file without logging, so that the worker never writes to the log (log
// sinks are for the main thread).
bool readFileQuietly(const std::string& path, std::vector<std::uint8_t>& bytes) {
    // Opening at the end makes tellg give the file's size, so the buffer is sized once before
    // seekg goes back to the start. An empty file succeeds with no bytes and goes on to the codec.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        return false;
    }
    const std::streamoff size = in.tellg();
    if (size < 0) {
        return false;
    }
    bytes.resize(static_cast<std::size_t>(size));
    in.seekg(0);
    return static_cast<bool>(in.read(reinterpret_cast<char*>(bytes.data()), size));
}

}  // namespace

TextureCache* TextureCache::getInstance() {
    // Never destroyed: queued completions and the worker may refer to it until process exit.
    static TextureCache* instance = new TextureCache();
    return instance;
}

TextureCache::~TextureCache() {
    // Destroying a std::thread that is still joinable terminates the process, so the worker is
    // joined first.
    waitForQuit();
}

std::string TextureCache::keyFor(const std::string& path) const {
    return FileUtils::getInstance()->fullPathForFilename(path);
}

Texture2D* TextureCache::addImage(const std::string& path) {
    const std::string key = keyFor(path);
    if (key.empty()) {
        log("TextureCache: cannot find the picture \"%s\"", path.c_str());
        return nullptr;
    }
    if (Texture2D* cached = _textures.at(key)) {
        return cached;
    }
    ImageCodec* codec = Platform::getImageCodec();
    if (codec == nullptr) {
        log("TextureCache: no image codec installed to decode \"%s\"", path.c_str());
        return nullptr;
    }
    Image image;
    std::string error;
    if (!decodePictureFile(key, *codec, image, error)) {
        log("TextureCache: cannot load the picture \"%s\": %s", key.c_str(), error.c_str());
        return nullptr;
    }
    return cacheDecodedPicture(key, std::move(image));
}

Texture2D* TextureCache::cacheDecodedPicture(const std::string& fullPath, Image image) {
    Texture2D* texture = Texture2D::createWithImage(fullPath, std::move(image));
    if (texture == nullptr) {
        log("TextureCache: cannot make a texture of the picture \"%s\"", fullPath.c_str());
        return nullptr;
    }
    texture->setReleaseImageAfterUpload(pictureFileSource(fullPath));
    _textures.insert(fullPath, texture);
    return texture;
}

bool TextureCache::decodePictureFile(const std::string& fullPath, ImageCodec& codec, Image& image,
                                     std::string& error) {
    std::vector<std::uint8_t> bytes;
    if (!readFileQuietly(fullPath, bytes)) {
        error = "cannot read the file";
        return false;
    }
    return codec.decode(bytes, image, error);
}

Texture2D::ImageSource TextureCache::pictureFileSource(const std::string& fullPath) {
    // The path is captured by copy because the function outlives this call. The codec is looked up
    // on each run, so no texture keeps a pointer to an old one.
    return [fullPath](Image& image, std::string& error) {
        ImageCodec* codec = Platform::getImageCodec();
        if (codec == nullptr) {
            error = "no image codec installed";
            return false;
        }
        return decodePictureFile(fullPath, *codec, image, error);
    };
}

Texture2D* TextureCache::addImage(const Image& image, const std::string& key) {
    Texture2D* texture = Texture2D::createWithImage(key, image);
    if (texture == nullptr) {
        log("TextureCache: cannot make a texture named \"%s\"", key.c_str());
        return nullptr;
    }
    _textures.insert(key, texture);
    return texture;
}

void TextureCache::completeLater(Texture2D* texture, Callback callback) {
    if (!callback) {
        return;
    }
    // The request carries the generation it was made in: if that was 4 and removeAllTextures has
    // since made it 5, the callback is skipped. `keep` holds the texture meanwhile, even if the
    // cache lets it go.
    const std::uint64_t generation = _generation;
    RefPtr<Texture2D> keep(texture);
    MainThreadQueue::getInstance()->post(
        [this, generation, keep, callback = std::move(callback)]() {
            if (generation == _generation) {
                callback(keep.get());
            }
        });
}

void TextureCache::addImageAsync(const std::string& path, Callback callback) {
    const std::string key = keyFor(path);
    if (key.empty()) {
        log("TextureCache: cannot find the picture \"%s\"", path.c_str());
        completeLater(nullptr, std::move(callback));
        return;
    }
    // A path already being decoded keeps its callbacks in request order, even when the
    // texture got cached meanwhile by a synchronous load.
    auto waiting = _waiting.find(key);
    if (waiting != _waiting.end()) {
        waiting->second.push_back(std::move(callback));
        return;
    }
    if (Texture2D* cached = _textures.at(key)) {
        completeLater(cached, std::move(callback));
        return;
    }
    ImageCodec* codec = Platform::getImageCodec();
    if (codec == nullptr) {
        log("TextureCache: no image codec installed to decode \"%s\"", path.c_str());
        completeLater(nullptr, std::move(callback));
        return;
    }
    // This entry marks the path as being decoded: a second request made before onDecoded runs
    // joins it, so two callbacks share one job.
    _waiting[key].push_back(std::move(callback));
    // Called before the lock below because it takes _queueMutex itself, and a thread must not lock
    // a std::mutex twice.
    startWorkerIfNeeded();
    {
        std::lock_guard<std::mutex> lock(_queueMutex);
        _jobs.push_back(Job{key, codec, _generation});
    }
    _queueChanged.notify_all();
}

void TextureCache::startWorkerIfNeeded() {
    if (_worker.joinable()) {
        return;
    }
    {
        std::lock_guard<std::mutex> lock(_queueMutex);
        // waitForQuit leaves _quit set; unless it is cleared before the thread starts, the new
        // worker returns at once.
        _quit = false;
    }
    _worker = std::thread([this]() { workerLoop(); });
}

void TextureCache::workerLoop() {
    std::unique_lock<std::mutex> lock(_queueMutex);
    while (true) {
        _queueChanged.wait(lock, [this]() { return _quit || !_jobs.empty(); });
        if (_quit) {
            return;
        }
        Job job = std::move(_jobs.front());
        _jobs.pop_front();
        // Set under the same lock as the pop, so waitForWorkerIdle cannot mistake an empty queue
        // for finished work. The lock is then released so that the main thread can queue more jobs
        // during the slow decode.
        _busy = true;
        lock.unlock();

        Image image;
        std::string error;
        const bool decoded = decodePictureFile(job.fullPath, *job.codec, image, error);
        // Posted before _busy is cleared, so the result is already queued for the main thread when
        // waitForWorkerIdle returns.
        MainThreadQueue::getInstance()->post(
            [this, job, decoded, image = std::move(image), error]() mutable {
                onDecoded(job.fullPath, job.generation, decoded, std::move(image), error);
            });

        lock.lock();
        _busy = false;
        _queueChanged.notify_all();
    }
}

void TextureCache::onDecoded(const std::string& fullPath, std::uint64_t generation, bool decoded,
                             Image image, const std::string& error) {
    if (generation != _generation) {
        return;  // dropped by removeAllTextures or waitForQuit
    }
    auto waiting = _waiting.find(fullPath);
    if (waiting == _waiting.end()) {
        return;
    }
    // The list is taken out and its entry erased before the callbacks run: one that requests the
    // same path again then finds the cached texture or starts a new decode, instead of growing the
    // vector being looped over.
    std::vector<Callback> callbacks = std::move(waiting->second);
    _waiting.erase(waiting);

    // A synchronous load may have cached the picture while it was being decoded.
    RefPtr<Texture2D> texture = _textures.at(fullPath);
    if (!texture) {
        if (!decoded) {
            log("TextureCache: cannot decode the picture \"%s\": %s", fullPath.c_str(),
                error.c_str());
        } else {
            texture = cacheDecodedPicture(fullPath, std::move(image));
        }
    }
    // `texture` holds its own reference, so a callback that removes the picture from the cache
    // does not destroy it under the later ones. After a failed decode it is null.
    for (Callback& callback : callbacks) {
        // A callback may drop everything; the ones after it are dropped with the rest.
        if (generation != _generation) {
            return;
        }
        if (callback) {
            callback(texture.get());
        }
    }
}

Texture2D* TextureCache::getTextureForKey(const std::string& key) const {
    // The key is tried as it stands first, because pictures made in memory are cached under names
    // that need not be files.
    if (Texture2D* texture = _textures.at(key)) {
        return texture;
    }
    const std::string fullPath = keyFor(key);
    return fullPath.empty() ? nullptr : _textures.at(fullPath);
}

void TextureCache::removeTexture(Texture2D* texture) {
    if (texture == nullptr) {
        return;
    }
    std::vector<std::string> keys;
    for (const auto& [key, cached] : _textures) {
        if (cached == texture) {
            keys.push_back(key);
        }
    }
    for (const std::string& key : keys) {
        _textures.erase(key);
    }
}

void TextureCache::removeTextureForKey(const std::string& key) {
    if (_textures.erase(key)) {
        return;
    }
    const std::string fullPath = keyFor(key);
    if (!fullPath.empty()) {
        _textures.erase(fullPath);
    }
}

void TextureCache::removeUnusedTextures() {
    std::vector<std::string> unused;
    for (const auto& [key, texture] : _textures) {
        if (texture->getReferenceCount() == 1) {
            unused.push_back(key);
        }
    }
    for (const std::string& key : unused) {
        _textures.erase(key);
    }
}

void TextureCache::dropPendingRequests() {
    // The bump covers work that can no longer be taken back: completions already posted and the
    // job being decoded. Clearing _jobs removes the ones not yet started.
    ++_generation;
    {
        std::lock_guard<std::mutex> lock(_queueMutex);
        _jobs.clear();
    }
    // Destroy the callbacks outside any lock: they may hold objects that release others.
    std::unordered_map<std::string, std::vector<Callback>> dropped;
    dropped.swap(_waiting);
}

void TextureCache::removeAllTextures() {
    // Pending requests go too, or a decode still under way would later put its picture into the
    // emptied cache.
    dropPendingRequests();
    _textures.clear();
}

void TextureCache::waitForWorkerIdle() {
    std::unique_lock<std::mutex> lock(_queueMutex);
    _queueChanged.wait(lock, [this]() { return !_worker.joinable() || (_jobs.empty() && !_busy); });
}

void TextureCache::waitForQuit() {
    dropPendingRequests();
    if (!_worker.joinable()) {
        return;
    }
    {
        // Set under the mutex so that the worker cannot test the flag, miss the notification and
        // then sleep. The lock ends before the join because the worker needs the mutex to wake and
        // return.
        std::lock_guard<std::mutex> lock(_queueMutex);
        _quit = true;
    }
    _queueChanged.notify_all();
    // Blocks until a decode in progress has finished. Afterwards _worker is no longer joinable,
    // which lets startWorkerIfNeeded start another.
    _worker.join();
}

}  // namespace engine
