#pragma once

#include <cstdint>
#include <string>

#include "content/CellAlignmentMode.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Value.h"
#include "engine/math/Vec2.h"
#include "engine/nodes/Sprite.h"
#include "engine/textures/SpriteFrame.h"

namespace crumbleton {

// How long a cell takes to grow into, or shrink out of, its selected scale.
inline constexpr float kSelectAnimationDuration = 0.7f;
// How long the eating of a candy (and the fading of the connection line) takes.
inline constexpr float kRemoveAnimationDuration = 0.7f;

// The node of one occupied square: the square's picture with the candy picture on top, the
// selection pulse and the eating animation with its particle effect.
class Cell : public engine::Sprite {
public:
    // The scale of a selected cell.
    static constexpr float kSelectedScale = 1.2f;
    // How far the visible bottom of a candy in the bottom mode lies below the square's middle.
    static constexpr float kBottomModeRaise = 3.0f;

    // A cell showing the picture `cellBackgroundFile` with the candy `candyFrame` on it
    // (autoreleased), or null (logged) when the square picture cannot be loaded or there is no
    // candy frame. `removeEffect` describes the particle effect shown when the candy is eaten.
    static Cell* create(const std::string& cellBackgroundFile, engine::SpriteFrame* candyFrame,
                        const engine::ValueMap& removeEffect, CellAlignmentMode alignmentMode,
                        int32_t skinCellType);

    // Sets the cell up as `create` describes; false when the square picture cannot be loaded
    // or there is no candy frame.
    virtual bool init(const std::string& cellBackgroundFile, engine::SpriteFrame* candyFrame,
                      const engine::ValueMap& removeEffect, CellAlignmentMode alignmentMode,
                      int32_t skinCellType);

    // Marks the cell as the player's selection (scale 1.2) or not (scale 1.0); with `animated`
    // the scale springs there over kSelectAnimationDuration with an elastic ease-out.
    virtual void setSelected(bool selected, bool animated);
    // Whether the cell is the player's current selection.
    virtual bool getSelected() const;

    // Takes the cell off the board: at once without `animated`; otherwise the candy is eaten
    // (the cell shrinks to half and fades over kRemoveAnimationDuration, a particle burst is
    // left on the parent, drawn above the cell and its sibling candies) and the cell leaves its
    // parent when the animation ends.
    virtual void remove(bool animated);

    // Sets the opacity of the square and of its candy together.
    void setOpacity(std::uint8_t opacity) override;

    // Whether the board view lets the player tap the cell; true after creation.
    virtual bool getTouchable() const;
    // Lets the player tap the cell or not.
    virtual void setTouchable(bool touchable);
    // The index of the candy picture in its set.
    virtual int32_t getSkinCellType() const;
    // How the candy sits on its square.
    virtual CellAlignmentMode getAlignmentMode() const;
    // The particle effect description shown when the candy is eaten.
    virtual const engine::ValueMap& getRemoveEffectDictionary() const;
    // The candy picture, a child of the cell.
    engine::Sprite* getCandySprite() const;

    // The anchor point of a candy sprite showing `frame`: the middle of the frame's visible
    // part in the centre mode, the middle of its visible bottom edge raised by 3 points in the
    // bottom mode (fractions of the untrimmed frame).
    static engine::Vec2 candyAnchorPoint(const engine::SpriteFrame* frame,
                                         CellAlignmentMode alignmentMode);

protected:
    Cell() = default;

private:
    using engine::Sprite::init;

private:
    engine::RefPtr<engine::Sprite> _candySprite;
    engine::ValueMap _removeEffectDictionary;
    CellAlignmentMode _alignmentMode = CellAlignmentMode::CENTER;
    int32_t _skinCellType = 0;
    bool _selected = false;
    bool _touchable = true;
};

}  // namespace crumbleton
