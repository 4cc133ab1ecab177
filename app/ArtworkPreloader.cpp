#include "app/ArtworkPreloader.h"

#include <cstdint>
#include <utility>

#include "content/CellsSet.h"
#include "content/DataProvider.h"
#include "content/FieldBackground.h"
#include "content/GameSkin.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Scheduler.h"
#include "engine/director/Director.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"
#include "framework/settings/ResourcesManager.h"

namespace crumbleton {

namespace {

constexpr const char* kSlowTimerKey = "artwork_slow";
constexpr const char* kSharedPictures[] = {"menus.png", "backgrounds.png"};

}  // namespace

std::vector<PreloadedPicture> ArtworkPreloader::listLaunchArtwork() {
    std::vector<PreloadedPicture> pictures;
    for (const char* picture : kSharedPictures) {
        pictures.push_back({picture, ""});
    }
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    for (GameSkin* skin : DataProvider::getInstance()->getGameSkins()) {
        for (CellsSet* set : skin->getCellSets()) {
            const std::string sheet = skin->bundlePathFromRelativePath(set->getSpriteSheetFile());
            // A sheet that cannot be read is logged and left to load (and fail) on first use.
            if (std::string texture = frames->getTextureFileOfSheet(sheet); !texture.empty()) {
                pictures.push_back({std::move(texture), sheet});
            }
        }
        for (FieldBackground* background : skin->getBackgrounds()) {
            pictures.push_back({skin->bundlePathFromRelativePath(background->getImageFile()), ""});
        }
    }
    return pictures;
}

ArtworkPreloader* ArtworkPreloader::create(std::vector<PreloadedPicture> pictures) {
    auto* preloader = new ArtworkPreloader(std::move(pictures));
    preloader->autorelease();
    return preloader;
}

ArtworkPreloader::ArtworkPreloader(std::vector<PreloadedPicture> pictures)
    : _pictures(std::move(pictures)) {}

ArtworkPreloader::~ArtworkPreloader() {
    engine::Director::getInstance()->getScheduler()->unschedule(kSlowTimerKey, this);
}

void ArtworkPreloader::loadNow() {
    framework::ResourcesManager* resources = framework::ResourcesManager::getInstance();
    for (const PreloadedPicture& picture : _pictures) {
        resources->preloadTexture(picture.texture);
        addSheet(picture);
    }
    _done = true;
}

void ArtworkPreloader::loadAsync(float slowAfter, Listener listener) {
    if (_running) {
        engine::log("ArtworkPreloader: already loading; the second load is ignored");
        return;
    }
    _listener = std::move(listener);
    _loaded = 0;
    if (_pictures.empty()) {
        finish();
        return;
    }
    _running = true;
    engine::Director::getInstance()->getScheduler()->scheduleOnce(
        [this](float) {
            if (_listener.onSlow) {
                _listener.onSlow();
            }
        },
        this, slowAfter, kSlowTimerKey);
    // All asked for at once: the worker decodes them one after another and hands them back in
    // this order, as many in a frame as are ready, so fast pictures cost no extra frames.
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    const std::uint64_t load = ++_loadNumber;
    for (std::size_t index = 0; index < _pictures.size(); ++index) {
        // Each request holds the preloader until it is answered (or dropped by the cache).
        cache->addImageAsync(_pictures[index].texture,
                             [self = engine::RefPtr<ArtworkPreloader>(this), load,
                              index](engine::Texture2D* texture) {
                                 if (self->_running && self->_loadNumber == load) {
                                     self->onLoaded(texture, index);
                                 }
                             });
    }
}

void ArtworkPreloader::cancel() {
    _running = false;
    _listener = {};
    engine::Director::getInstance()->getScheduler()->unschedule(kSlowTimerKey, this);
}

void ArtworkPreloader::onLoaded(engine::Texture2D* texture, std::size_t index) {
    if (texture != nullptr) {
        addSheet(_pictures[index]);
    }
    ++_loaded;
    if (_listener.onProgress) {
        _listener.onProgress(_loaded, _pictures.size());
    }
    if (_running && _loaded == _pictures.size()) {
        finish();
    }
}

void ArtworkPreloader::addSheet(const PreloadedPicture& picture) const {
    // The picture is in the texture cache by now, so adding the sheet only reads its list.
    if (!picture.sheet.empty()) {
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(picture.sheet,
                                                                        picture.texture);
    }
}

void ArtworkPreloader::finish() {
    _running = false;
    _done = true;
    engine::Director::getInstance()->getScheduler()->unschedule(kSlowTimerKey, this);
    // Taken out first: the listener may cancel or drop this preloader while it runs.
    const std::function<void()> done = std::move(_listener.onDone);
    _listener = {};
    if (done) {
        done();
    }
}

}  // namespace crumbleton
