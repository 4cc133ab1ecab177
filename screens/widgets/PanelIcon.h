#pragma once

#include "engine/base/RefPtr.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Sprite.h"
#include "engine/textures/SpriteFrame.h"

namespace engine {
class FiniteTimeAction;
}

namespace crumbleton {

// A small panel picture that plays short animations (the scores and time icons).
//
// The animations move an inner picture, never the icon node itself, so the position, scale
// and rotation the screen gives the icon are never touched. A new animation cuts the one
// playing short; every animation ends with the picture exactly at rest (centred, scale 1, no
// rotation, untinted), and nothing keeps redrawing once it has ended.
class PanelIcon : public engine::Node {
public:
    bool init() override;
    ~PanelIcon() override;

    // Shows `frame` (null: nothing); the icon takes the frame's size.
    void setSpriteFrame(engine::SpriteFrame* frame);
    // The animated picture.
    engine::Sprite* getPicture() const { return _picture.get(); }
    // Whether an animation plays.
    bool isAnimating() const;

protected:
    PanelIcon() = default;

    // Where the picture rests: the centre of the icon.
    engine::Vec2 restPosition() const;
    // Plays `animation` on the picture from rest, replacing one that plays, and puts the
    // picture back at rest at its end.
    void play(engine::FiniteTimeAction* animation);

private:
    void putPictureAtRest();
    static void putAtRest(engine::Sprite* picture, const engine::Vec2& centre);

    engine::RefPtr<engine::Sprite> _picture;
};

}  // namespace crumbleton
