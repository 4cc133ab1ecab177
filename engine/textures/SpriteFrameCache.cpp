#include "engine/textures/SpriteFrameCache.h"

namespace engine {

SpriteFrameCache* SpriteFrameCache::getInstance() {
    static SpriteFrameCache* instance = new SpriteFrameCache();
    return instance;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& /*plist*/) { return false; }
bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& /*plist*/,
                                               const std::string& /*textureFile*/) {
    return false;
}
bool SpriteFrameCache::addSpriteFramesWithDictionary(const ValueMap& /*dictionary*/,
                                                     Texture2D* /*texture*/,
                                                     const std::string& /*sourceName*/) {
    return false;
}
void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (frame != nullptr) {
        _frames.insert(name, frame);
    }
}
SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    return _frames.at(name);
}
SpriteFrame* SpriteFrameCache::findSpriteFrame(const std::string& name) const {
    return _frames.at(name);
}
void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) { _frames.erase(name); }
void SpriteFrameCache::removeSpriteFramesFromTexture(Texture2D* /*texture*/) {}
void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& /*plist*/) {}
void SpriteFrameCache::removeUnusedSpriteFrames() {}
void SpriteFrameCache::removeSpriteFrames() { _frames.clear(); }
bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& /*plist*/) const {
    return false;
}
void SpriteFrameCache::clearLoadedFileNames() {}

}  // namespace engine
