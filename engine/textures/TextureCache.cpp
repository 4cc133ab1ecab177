#include "engine/textures/TextureCache.h"

namespace engine {

TextureCache* TextureCache::getInstance() {
    static TextureCache* instance = new TextureCache();
    return instance;
}

TextureCache::~TextureCache() = default;

Texture2D* TextureCache::addImage(const std::string& /*path*/) { return nullptr; }
Texture2D* TextureCache::addImage(const Image& /*image*/, const std::string& /*key*/) {
    return nullptr;
}
void TextureCache::addImageAsync(const std::string& /*path*/, Callback /*callback*/) {}
Texture2D* TextureCache::getTextureForKey(const std::string& key) const { return _textures.at(key); }
void TextureCache::removeTexture(Texture2D* /*texture*/) {}
void TextureCache::removeTextureForKey(const std::string& key) { _textures.erase(key); }
void TextureCache::removeUnusedTextures() {}
void TextureCache::removeAllTextures() { _textures.clear(); }
void TextureCache::waitForWorkerIdle() {}
void TextureCache::waitForQuit() {}

}  // namespace engine
