/*
 * Shows one occupied square as two sprites, the square's picture and the candy as its child, and
 * animates their selection and eating. create runs init, which refuses missing pictures before any
 * state is set and then anchors the candy by its visible part. Scaling the cell scales the candy
 * with it, but opacity is passed on by hand in setOpacity. An animated remove leaves the cell on
 * its parent until the last action takes it off, so an owner has to drop the cell from its own
 * tables itself.
 */
#include "board/Cell.h"

#include "engine/actions/EaseActions.h"
#include "engine/actions/FadeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/ScaleActions.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/textures/TextureCache.h"

namespace crumbleton {

namespace {

// The scale a shrinking, eaten cell reaches.
constexpr float kEatenScale = 0.5f;
// The rate of the ease-out of the eating animation.
constexpr float kEatEaseRate = 2.0f;

}  // namespace

Cell* Cell::create(const std::string& cellBackgroundFile, engine::SpriteFrame* candyFrame,
                   const engine::ValueMap& removeEffect, CellAlignmentMode alignmentMode,
                   int32_t skinCellType) {
    auto* cell = new Cell();
    if (!cell->init(cellBackgroundFile, candyFrame, removeEffect, alignmentMode, skinCellType)) {
        delete cell;
        return nullptr;
    }
    cell->autorelease();
    return cell;
}

bool Cell::init(const std::string& cellBackgroundFile, engine::SpriteFrame* candyFrame,
                const engine::ValueMap& removeEffect, CellAlignmentMode alignmentMode,
                int32_t skinCellType) {
    engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage(cellBackgroundFile);
    if (texture == nullptr) {
        engine::log("Cell: cannot load the square picture \"%s\"", cellBackgroundFile.c_str());
        return false;
    }
    if (candyFrame == nullptr) {
        engine::log("Cell: no candy picture for the square picture \"%s\"",
                    cellBackgroundFile.c_str());
        return false;
    }
    if (!initWithTexture(texture, engine::Rect(engine::Vec2::ZERO, texture->getContentSize()),
                         false)) {
        return false;
    }
    _removeEffectDictionary = removeEffect;
    _alignmentMode = alignmentMode;
    _skinCellType = skinCellType;
    _selected = false;
    _touchable = true;

    _candySprite = engine::Sprite::createWithSpriteFrame(candyFrame);
    if (!_candySprite) {
        return false;
    }
    addChild(_candySprite.get());
    setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    // The candy is always placed at the middle of the square; which of its points sits there is
    // decided by this anchor alone, so both alignment modes share the same position.
    _candySprite->setAnchorPoint(candyAnchorPoint(candyFrame, alignmentMode));
    const engine::Size& size = getContentSize();
    _candySprite->setPosition(size.width / 2.0f, size.height / 2.0f);
    return true;
}

engine::Vec2 Cell::candyAnchorPoint(const engine::SpriteFrame* frame,
                                    CellAlignmentMode alignmentMode) {
    const engine::Size& original = frame->getOriginalSize();
    const engine::Size& trimmed = frame->getTrimmedSize();
    const engine::Vec2& offset = frame->getOffset();
    // A frame without extent would cause a division by zero below, so its plain middle is used.
    if (original.width <= 0.0f || original.height <= 0.0f) {
        return engine::Vec2::ANCHOR_MIDDLE;
    }
    const float left = ((original.width - trimmed.width) / 2.0f + offset.x) / original.width;
    const float right = ((original.width + trimmed.width) / 2.0f + offset.x) / original.width;
    const float bottom = ((original.height - trimmed.height) / 2.0f + offset.y) / original.height;
    const float top = ((original.height + trimmed.height) / 2.0f + offset.y) / original.height;
    if (alignmentMode == CellAlignmentMode::BOTTOM) {
        return engine::Vec2((left + right) / 2.0f, bottom + kBottomModeRaise / original.height);
    }
    return engine::Vec2((left + right) / 2.0f, (bottom + top) / 2.0f);
}

void Cell::setSelected(bool selected, bool animated) {
    // The flag changes at once while the scale may still be moving, so getSelected tells the state
    // being reached, not what is drawn. CellsGrid::cleanup relies on this to jump to the final
    // scale.
    _selected = selected;
    const float scale = selected ? kSelectedScale : 1.0f;
    if (animated) {
        runAction(engine::EaseElasticOut::create(
            engine::ScaleTo::create(kSelectAnimationDuration, scale)));
    } else {
        setScale(scale);
    }
}

bool Cell::getSelected() const {
    return _selected;
}

void Cell::remove(bool animated) {
    if (!animated) {
        // This may release the last reference to the cell, so no member may be used after it.
        removeFromParent(true);
        return;
    }
    // The cell shrinks and fades together and only then removes itself. If its actions are stopped
    // in between, it stays on the parent until someone else takes it off, as CellsGrid::cleanup
    // does.
    runAction(engine::Sequence::create(
        engine::EaseOut::create(
            engine::Spawn::create(engine::ScaleTo::create(kRemoveAnimationDuration, kEatenScale),
                                  engine::FadeOut::create(kRemoveAnimationDuration)),
            kEatEaseRate),
        engine::RemoveSelf::create(true)));
    if (_candySprite) {
        _candySprite->runAction(engine::FadeOut::create(kRemoveAnimationDuration));
    }
    engine::Node* parent = getParent();
    if (parent == nullptr) {
        return;
    }
    engine::ParticleSystem* effect =
        engine::ParticleSystem::createWithDictionary(_removeEffectDictionary);
    if (effect == nullptr) {
        engine::log("Cell: the eating effect of candy %d cannot be built", _skinCellType);
        return;
    }
    // The burst takes the cell's own position because it becomes a sibling; as a child it would
    // shrink with the cell and leave with it.
    effect->setPosition(getPosition());
    // No pointer to the burst is kept here, so it has to remove itself when its particles are
    // done.
    effect->setAutoRemoveOnFinish(true);
    // The burst spreads over the neighbouring squares: one z-order above the cell's own draws it
    // over every candy that shares the cell's z-order instead of being cut off at their squares.
    parent->addChild(effect, getLocalZOrder() + 1);
}

void Cell::setOpacity(std::uint8_t opacity) {
    engine::Sprite::setOpacity(opacity);
    // The candy is null until init has created it, so an earlier call changes only the square.
    if (_candySprite) {
        _candySprite->setOpacity(opacity);
    }
}

bool Cell::getTouchable() const {
    return _touchable;
}

void Cell::setTouchable(bool touchable) {
    _touchable = touchable;
}

int32_t Cell::getSkinCellType() const {
    return _skinCellType;
}

CellAlignmentMode Cell::getAlignmentMode() const {
    return _alignmentMode;
}

const engine::ValueMap& Cell::getRemoveEffectDictionary() const {
    return _removeEffectDictionary;
}

engine::Sprite* Cell::getCandySprite() const {
    return _candySprite.get();
}

}  // namespace crumbleton
