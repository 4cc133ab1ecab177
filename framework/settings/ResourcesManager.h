#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Value.h"
#include "engine/textures/SpriteFrame.h"
#include "engine/textures/Texture2D.h"

namespace framework {

// Texture and sprite-frame chores over the engine's texture cache and sprite-frame cache:
// pictures as sprite frames, frames of sheets loaded on demand, synchronous and sequential
// asynchronous preloading, and freeing textures that nothing uses.
//
// An asynchronous sequence loads its textures strictly one after another, in list order:
// the next load is requested only when the previous one has completed (in a later frame,
// through the texture cache). A sequence ends when its list is exhausted, when its progress
// callback returns false, when it is removed, or when the texture cache discards its pending
// request (`TextureCache::removeAllTextures`, `waitForQuit`, or a director reset dropping the
// completion); the manager then deletes its state. Main thread only.
class ResourcesManager {
public:
    // Called after each texture of a sequence has loaded, with the texture (null when it could
    // not be loaded), its path, its index in the list and the list's length; returning false
    // stops the sequence.
    using TexturesLoadingCallback = std::function<bool(
        engine::Texture2D* texture, const std::string& path, std::size_t index, std::size_t count)>;
    // Called with the texture of one asynchronous load (null on failure).
    using TextureCallback = std::function<void(engine::Texture2D* texture)>;

    // The progress of one asynchronous sequence.
    struct TexturesLoadingState {
        std::vector<std::string> paths;    ///< the textures to load, in order
        std::size_t index = 0;             ///< the position of the next path to load
        bool inFlight = false;             ///< a load of `paths[index]` has been requested
        TexturesLoadingCallback callback;  ///< may be empty
        std::uint64_t id = 0;              ///< tells the completions of different states apart
    };

    // The process-wide manager (made on first use, never destroyed).
    static ResourcesManager* getInstance();

    ResourcesManager(const ResourcesManager&) = delete;
    ResourcesManager& operator=(const ResourcesManager&) = delete;

    // Loads the texture `path` into the texture cache now (a failure is logged by the cache).
    void preloadTexture(const std::string& path);
    // Preloads each path in order.
    void preoadTexturesList(const std::vector<std::string>& paths);
    // Preloads each element, read as a string, in order.
    void preoadTexturesList(const engine::ValueVector& paths);

    // The picture file `path` as one sprite frame covering the whole texture, or null when the
    // picture cannot be loaded. With `useCache`, a frame stored under `path` in the sprite-frame
    // cache is returned as it is, and a new frame is stored there; without it the frame is new
    // and autoreleased.
    engine::SpriteFrame* getSpriteFrameFromFile(const std::string& path, bool useCache);

    // The name the layout files give the frame `frameName` of the sheet `sheet`: the sheet's
    // base name (`sheet` without a trailing ".plist"), "/" and the frame name; a name that
    // already starts with the base name and "/" (or a sheet with an empty base name) leaves
    // the frame name as it is.
    static std::string getLayoutStyleFrameName(const std::string& sheet,
                                               const std::string& frameName);

    // The frame `frameName` (converted by getLayoutStyleFrameName when `layoutStyle`), looked
    // up in the sprite-frame cache and, when missing, again after loading the sheet `sheet`
    // with the texture its metadata names; null (logged) when it is still missing.
    engine::SpriteFrame* getSpriteFrame(const std::string& sheet, const std::string& frameName,
                                        bool layoutStyle);
    // The same, loading a missing sheet with the texture file `textureFile`.
    engine::SpriteFrame* getSpriteFrame(const std::string& sheet, const std::string& textureFile,
                                        const std::string& frameName, bool layoutStyle);
    // A text as third argument means the four-argument form with its flag forgotten; without
    // this it would silently turn into the flag of the three-argument form.
    engine::SpriteFrame* getSpriteFrame(const std::string& sheet, const std::string& textureFile,
                                        const char* frameName) = delete;

    // Starts loading `paths` one after another asynchronously, calling `callback` (may be
    // empty) after each; an empty list ends at once without calling it.
    void preoadTexturesListAsync(const std::vector<std::string>& paths,
                                 TexturesLoadingCallback callback);
    // The same with each element of `paths` read as a string.
    void preoadTexturesListAsync(const engine::ValueVector& paths,
                                 TexturesLoadingCallback callback);
    // Loads `path` asynchronously through the texture cache; `callback` gets the texture.
    void preloadTextureAsync(const std::string& path, TextureCallback callback);

    // Adds a sequence state at its start (index 0, nothing in flight) and returns it; it stays
    // valid until the sequence ends.
    TexturesLoadingState* addTexturesLoadingState(std::vector<std::string> paths,
                                                  TexturesLoadingCallback callback);
    // The step of a sequence: nothing while a load is in flight; at the end of the list the
    // state is removed; otherwise the load of the path at the index is requested. A state
    // that is not (or no longer) the manager's is ignored.
    void updateTexturesLoadingState(TexturesLoadingState* state);
    // Ends the sequence of `state` and deletes it; a completion still pending for it is then
    // ignored. A state that is not the manager's is ignored.
    void removeTexturesLoadingState(TexturesLoadingState* state);
    // The sequences that have not ended, oldest first.
    std::vector<const TexturesLoadingState*> getTexturesLoadingStates() const;

    // Drops textures that only the texture cache holds, then, for each texture whose every
    // sprite frame is held only by the sprite-frame cache and that nothing else holds, removes
    // its frames and the texture; the record of loaded sheets is then forgotten so that any
    // sheet is read again on its next use.
    void cleanupUnusedTextures();

private:
    ResourcesManager() = default;
    ~ResourcesManager() = default;

    TexturesLoadingState* findState(std::uint64_t id) const;
    // A completion of the sequence `id` with the texture of `path`.
    void onTextureLoaded(std::uint64_t id, engine::Texture2D* texture);

    std::vector<std::unique_ptr<TexturesLoadingState>> _states;
    std::uint64_t _nextStateId = 1;
};

}  // namespace framework
