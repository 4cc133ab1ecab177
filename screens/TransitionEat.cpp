#include "screens/TransitionEat.h"

#include <cmath>
#include <cstdio>

#include "engine/base/Log.h"
#include "engine/base/RedrawFlag.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/renderer/Renderer.h"
#include "engine/textures/TextureCache.h"
#include "framework/sound/SoundManager.h"
#include "screens/TransitionEatConstants.h"

namespace crumbleton {

namespace {

// The cache key of the picture made from a mask: white, alpha the mask's inverted alpha.
std::string keptPartKey(const std::string& maskFile) {
    return maskFile + "#kept";
}

// The mask with its alpha inverted and its colour white: opaque where nothing was eaten.
engine::Image invertedMask(const engine::Image& mask) {
    engine::Image kept = mask;
    for (std::size_t at = 0; at + 3 < kept.pixels.size(); at += 4) {
        kept.pixels[at] = 255;
        kept.pixels[at + 1] = 255;
        kept.pixels[at + 2] = 255;
        kept.pixels[at + 3] = static_cast<std::uint8_t>(255 - mask.pixels[at + 3]);
    }
    return kept;
}

// Makes the kept part of the mask file again, for a renderer that needs it back after its
// pixels were dropped.
engine::Texture2D::ImageSource keptPartSource(const std::string& maskPath) {
    return [decodeMask = engine::TextureCache::pictureFileSource(maskPath)](engine::Image& image,
                                                                             std::string& error) {
        engine::Image mask;
        if (!decodeMask(mask, error)) {
            return false;
        }
        image = invertedMask(mask);
        return true;
    };
}

std::string maskFileOfBite(std::size_t bite) {
    char name[64];
    std::snprintf(name, sizeof name, kEatMaskFileFormat, bite);
    return name;
}

}  // namespace

TransitionEat* TransitionEat::create(float duration, engine::Scene* scene) {
    auto* transition = new TransitionEat();
    if (!transition->initWithDuration(duration, scene)) {
        delete transition;
        return nullptr;
    }
    transition->autorelease();
    return transition;
}

void TransitionEat::onEnter() {
    TransitionScene::onEnter();
    _bites = 0;
    bite();
    schedule([this](float) { bite(); }, kEatBiteInterval, kEatTimerKey);
}

void TransitionEat::onExit() {
    unschedule(kEatTimerKey);
    TransitionScene::onExit();
    // A transition kept by someone after its end should not hold two screen-sized pictures.
    _snapshot.reset();
    _remains.reset();
    _mask.reset();
}

void TransitionEat::bite() {
    ++_bites;
    framework::SoundManager* sound = framework::SoundManager::getInstance();
    sound->playRandomEffects(sound->getEffectsSets(kEffectsSetBite));
    if (_bites > kEatMaskCount) {
        unschedule(kEatTimerKey);
        _maskFile.clear();
        finish();
        return;
    }
    _maskFile = maskFileOfBite(_bites);
    _mask = keptPartOfMask(_maskFile);
    _composeNeeded = _mask.get() != nullptr;
    // The bite changes the picture even when nothing else on screen moves.
    engine::RedrawFlag::raise();
}

engine::Texture2D* TransitionEat::keptPartOfMask(const std::string& maskFile) {
    const std::string fullPath = engine::FileUtils::getInstance()->fullPathForFilename(maskFile);
    if (fullPath.empty()) {
        engine::log("TransitionEat: no mask picture \"%s\"; this bite shows the incoming scene",
                    maskFile.c_str());
        return nullptr;
    }
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    const std::string key = keptPartKey(fullPath);
    if (engine::Texture2D* cached = cache->getTextureForKey(key)) {
        return cached;
    }
    engine::Texture2D* mask = cache->addImage(fullPath);  // logs when it cannot be read
    const engine::Image* maskImage = mask == nullptr ? nullptr : mask->acquireImage();
    if (maskImage == nullptr) {
        engine::log(
            "TransitionEat: the mask \"%s\" cannot be used; this bite shows the "
            "incoming scene",
            maskFile.c_str());
        return nullptr;
    }
    // Only the kept part is ever drawn: cache it and let the mask itself go. Like the picture
    // files, it is held by the renderer alone once uploaded.
    engine::Texture2D* kept = cache->addImage(invertedMask(*maskImage), key);
    cache->removeTexture(mask);
    if (kept != nullptr) {
        kept->setReleaseImageAfterUpload(keptPartSource(fullPath));
    }
    return kept;
}

bool TransitionEat::prepareOffscreen() {
    if (_offscreenFailed) {
        return false;
    }
    if (_snapshot && _remains) {
        return true;
    }
    const engine::Size size = engine::Director::getInstance()->getWinSize();
    const int width = static_cast<int>(std::lround(size.width));
    const int height = static_cast<int>(std::lround(size.height));
    _snapshot = engine::RenderTexture::create(width, height);
    _remains = engine::RenderTexture::create(width, height);
    if (!_snapshot || !_remains) {
        engine::log(
            "TransitionEat: cannot make %d x %d offscreen pictures; showing the "
            "incoming scene",
            width, height);
        _offscreenFailed = true;
        return false;
    }
    _snapshot->setPosition(size.width / 2.0f, size.height / 2.0f);
    _remains->setPosition(size.width / 2.0f, size.height / 2.0f);
    // The snapshot replaces the kept part's colour and keeps its alpha.
    _snapshot->getSprite()->setBlendMode(engine::BlendMode::MULTIPLY);
    return true;
}

void TransitionEat::composeOutgoing(engine::Renderer* renderer, std::uint32_t flags) {
    _composeNeeded = false;
    const engine::Color4F& clear = renderer->getClearColor();
    if (!_snapshot->beginWithClear(clear.r, clear.g, clear.b, 1.0f)) {
        engine::log(
            "TransitionEat: the renderer cannot draw offscreen; showing the incoming scene");
        _offscreenFailed = true;
        return;
    }
    _outScene->visit(renderer, engine::AffineTransform::IDENTITY, flags);
    _snapshot->end();

    // Kept part copied as it is (white, alpha = not eaten), then its colour multiplied by the
    // snapshot: the outgoing scene's colours, transparent where it was eaten.
    if (!_remains->beginWithClear(0.0f, 0.0f, 0.0f, 0.0f)) {
        _offscreenFailed = true;
        return;
    }
    engine::Sprite* kept = engine::Sprite::createWithTexture(_mask.get());
    const engine::Size area = engine::Director::getInstance()->getWinSize();
    const engine::Size maskSize = _mask->getContentSize();
    kept->setAnchorPoint(engine::Vec2::ZERO);
    kept->setScale(area.width / maskSize.width, area.height / maskSize.height);
    kept->setBlendMode(engine::BlendMode::NONE);
    kept->visit(renderer, engine::AffineTransform::IDENTITY, 0);
    _snapshot->visit(renderer, engine::AffineTransform::IDENTITY, 0);
    _remains->end();
}

void TransitionEat::draw(engine::Renderer* renderer, const engine::AffineTransform& transform,
                         std::uint32_t flags) {
    if (renderer == nullptr) {
        return;
    }
    const bool showsOutgoing = _outScene && _mask && prepareOffscreen();
    if (showsOutgoing && _composeNeeded) {
        composeOutgoing(renderer, flags);
    }
    drawScene(_inScene.get(), renderer, transform, flags);
    if (showsOutgoing && !_offscreenFailed) {
        _remains->visit(renderer, transform, flags);
    }
}

}  // namespace crumbleton
