#include "framework/settings/ResourcesManager.h"

#include <algorithm>
#include <functional>
#include <unordered_map>
#include <utility>

#include "engine/base/RefPtr.h"
#include "engine/math/Rect.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"

namespace framework {

namespace {

constexpr const char* kSheetSuffix = ".plist";

// The frame `name` from the sprite-frame cache; when it is missing, `loadSheet` loads the sheet
// that should hold it and the frame is looked up again (null, logged, when still missing).
template <class LoadSheet>
engine::SpriteFrame* frameLoadingSheet(const std::string& name, const LoadSheet& loadSheet) {
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    if (engine::SpriteFrame* frame = frames->findSpriteFrame(name)) {
        return frame;
    }
    loadSheet(*frames);
    return frames->getSpriteFrameByName(name);
}

std::vector<std::string> stringsOf(const engine::ValueVector& values) {
    std::vector<std::string> strings;
    strings.reserve(values.size());
    for (const engine::Value& value : values) {
        strings.push_back(value.asString());
    }
    return strings;
}

// Travels with the completion of one load of a sequence. The texture cache destroys a
// completion without calling it when it discards its pending requests; the sequence then
// ends, since nothing would ever move it on.
class PendingLoad {
public:
    explicit PendingLoad(std::function<void()> onDiscarded)
        : _onDiscarded(std::move(onDiscarded)) {}
    PendingLoad(const PendingLoad&) = delete;
    PendingLoad& operator=(const PendingLoad&) = delete;
    ~PendingLoad() {
        if (!_arrived) {
            _onDiscarded();
        }
    }
    void markArrived() { _arrived = true; }

private:
    std::function<void()> _onDiscarded;
    bool _arrived = false;
};

}  // namespace

ResourcesManager* ResourcesManager::getInstance() {
    // Never destroyed: completions held by the texture cache may refer to it until exit.
    static ResourcesManager* instance = new ResourcesManager();
    return instance;
}

void ResourcesManager::preloadTexture(const std::string& path) {
    engine::TextureCache::getInstance()->addImage(path);
}

void ResourcesManager::preoadTexturesList(const std::vector<std::string>& paths) {
    for (const std::string& path : paths) {
        preloadTexture(path);
    }
}

void ResourcesManager::preoadTexturesList(const engine::ValueVector& paths) {
    preoadTexturesList(stringsOf(paths));
}

engine::SpriteFrame* ResourcesManager::getSpriteFrameFromFile(const std::string& path,
                                                              bool useCache) {
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    if (useCache) {
        if (engine::SpriteFrame* cached = frames->findSpriteFrame(path)) {
            return cached;
        }
    }
    engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage(path);
    if (texture == nullptr) {
        return nullptr;
    }
    engine::SpriteFrame* frame = engine::SpriteFrame::create(
        texture, engine::Rect(engine::Vec2::ZERO, texture->getContentSize()));
    if (frame != nullptr && useCache) {
        frames->addSpriteFrame(frame, path);
    }
    return frame;
}

std::string ResourcesManager::getLayoutStyleFrameName(const std::string& sheet,
                                                      const std::string& frameName) {
    std::string base = sheet;
    const std::string suffix = kSheetSuffix;
    if (base.size() >= suffix.size() &&
        base.compare(base.size() - suffix.size(), suffix.size(), suffix) == 0) {
        base.erase(base.size() - suffix.size());
    }
    if (base.empty()) {
        return frameName;
    }
    // The separator belongs to the prefix: a frame "menus_title.png" of "menus.plist" is not
    // named after the sheet yet.
    const std::string prefix = base + "/";
    if (frameName.compare(0, prefix.size(), prefix) == 0) {
        return frameName;
    }
    return prefix + frameName;
}

engine::SpriteFrame* ResourcesManager::getSpriteFrame(const std::string& sheet,
                                                      const std::string& frameName,
                                                      bool layoutStyle) {
    return frameLoadingSheet(
        layoutStyle ? getLayoutStyleFrameName(sheet, frameName) : frameName,
        [&](engine::SpriteFrameCache& frames) { frames.addSpriteFramesWithFile(sheet); });
}

engine::SpriteFrame* ResourcesManager::getSpriteFrame(const std::string& sheet,
                                                      const std::string& textureFile,
                                                      const std::string& frameName,
                                                      bool layoutStyle) {
    return frameLoadingSheet(layoutStyle ? getLayoutStyleFrameName(sheet, frameName) : frameName,
                             [&](engine::SpriteFrameCache& frames) {
                                 frames.addSpriteFramesWithFile(sheet, textureFile);
                             });
}

void ResourcesManager::preoadTexturesListAsync(const std::vector<std::string>& paths,
                                               TexturesLoadingCallback callback) {
    updateTexturesLoadingState(addTexturesLoadingState(paths, std::move(callback)));
}

void ResourcesManager::preoadTexturesListAsync(const engine::ValueVector& paths,
                                               TexturesLoadingCallback callback) {
    preoadTexturesListAsync(stringsOf(paths), std::move(callback));
}

void ResourcesManager::preloadTextureAsync(const std::string& path, TextureCallback callback) {
    engine::TextureCache::getInstance()->addImageAsync(path, std::move(callback));
}

ResourcesManager::TexturesLoadingState* ResourcesManager::addTexturesLoadingState(
    std::vector<std::string> paths, TexturesLoadingCallback callback) {
    auto state = std::make_unique<TexturesLoadingState>();
    state->paths = std::move(paths);
    state->callback = std::move(callback);
    state->id = _nextStateId++;
    _states.push_back(std::move(state));
    return _states.back().get();
}

ResourcesManager::TexturesLoadingState* ResourcesManager::findState(std::uint64_t id) const {
    for (const auto& state : _states) {
        if (state->id == id) {
            return state.get();
        }
    }
    return nullptr;
}

void ResourcesManager::updateTexturesLoadingState(TexturesLoadingState* state) {
    const auto owned = std::find_if(_states.begin(), _states.end(),
                                    [state](const auto& held) { return held.get() == state; });
    if (owned == _states.end() || state->inFlight) {
        return;
    }
    if (state->index >= state->paths.size()) {
        removeTexturesLoadingState(state);
        return;
    }
    state->inFlight = true;
    const std::uint64_t id = state->id;
    // The state is looked up by its id: its address may belong to a newer state by then.
    auto pending = std::make_shared<PendingLoad>([this, id]() {
        if (TexturesLoadingState* discarded = findState(id)) {
            removeTexturesLoadingState(discarded);
        }
    });
    engine::TextureCache::getInstance()->addImageAsync(
        state->paths[state->index], [this, id, pending](engine::Texture2D* texture) {
            pending->markArrived();
            onTextureLoaded(id, texture);
        });
}

void ResourcesManager::onTextureLoaded(std::uint64_t id, engine::Texture2D* texture) {
    TexturesLoadingState* state = findState(id);
    if (state == nullptr || !state->inFlight) {
        return;  // removed while its load was in flight
    }
    if (state->callback) {
        // Copies: the callback may end this sequence (and delete the state) while it runs.
        const TexturesLoadingCallback callback = state->callback;
        const std::string path = state->paths[state->index];
        const bool goOn = callback(texture, path, state->index, state->paths.size());
        state = findState(id);
        if (state == nullptr) {
            return;
        }
        if (!goOn) {
            removeTexturesLoadingState(state);
            return;
        }
    }
    state->inFlight = false;
    ++state->index;
    updateTexturesLoadingState(state);
}

void ResourcesManager::removeTexturesLoadingState(TexturesLoadingState* state) {
    const auto owned = std::find_if(_states.begin(), _states.end(),
                                    [state](const auto& held) { return held.get() == state; });
    if (owned == _states.end()) {
        return;
    }
    // Take it out of the list before deleting it: its callback's captures may start or end
    // other sequences while they are destroyed.
    std::unique_ptr<TexturesLoadingState> removed = std::move(*owned);
    _states.erase(owned);
}

std::vector<const ResourcesManager::TexturesLoadingState*>
ResourcesManager::getTexturesLoadingStates() const {
    std::vector<const TexturesLoadingState*> states;
    states.reserve(_states.size());
    for (const auto& state : _states) {
        states.push_back(state.get());
    }
    return states;
}

void ResourcesManager::cleanupUnusedTextures() {
    engine::TextureCache* textures = engine::TextureCache::getInstance();
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    textures->removeUnusedTextures();

    // Raw pointers: holding the textures here would raise the counts being compared.
    struct Group {
        std::size_t frameCount = 0;
        bool framesUnused = true;
    };
    std::vector<engine::Texture2D*> order;
    std::unordered_map<engine::Texture2D*, Group> groups;
    for (const auto& [name, frame] : frames->getSpriteFrames()) {
        engine::Texture2D* texture = frame->getTexture();
        auto [group, added] = groups.try_emplace(texture);
        if (added) {
            order.push_back(texture);
        }
        ++group->second.frameCount;
        if (frame->getReferenceCount() != 1) {
            group->second.framesUnused = false;
        }
    }

    std::vector<engine::RefPtr<engine::Texture2D>> unused;
    for (engine::Texture2D* texture : order) {
        const Group& group = groups[texture];
        if (group.framesUnused && texture->getReferenceCount() <= group.frameCount + 1) {
            unused.emplace_back(texture);
        }
    }
    for (const engine::RefPtr<engine::Texture2D>& texture : unused) {
        // Held here until the end: removing its frames may release its last other holder.
        frames->removeSpriteFramesFromTexture(texture.get());
        frames->clearLoadedFileNames();
        textures->removeTexture(texture.get());
    }
}

}  // namespace framework
