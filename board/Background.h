#pragma once

#include <cstdint>
#include <string>

#include "engine/math/Rect.h"
#include "engine/nodes/Sprite.h"

namespace crumbleton {

// How long a background takes to fade to a new opacity.
inline constexpr float kBackgroundFadeDuration = 0.3f;

// A node showing a background picture, whole or cut to a rectangle, that can fade.
class Background : public engine::Sprite {
public:
    // A background showing the whole picture at `path` (autoreleased), or null (logged) when it
    // cannot be loaded.
    static Background* create(const std::string& path);
    // A background showing only `rect` of the picture at `path` (autoreleased), the rectangle
    // measured from the picture's bottom-left corner; null (logged) when the picture cannot be
    // loaded.
    static Background* create(const std::string& path, const engine::Rect& rect);

    using engine::Sprite::setOpacity;
    // Sets the opacity from a value 0 to 255 (truncated to a whole number, clamped to that
    // range); with `animated` the node fades there over kBackgroundFadeDuration.
    virtual void setOpacity(float opacity, bool animated);

protected:
    Background() = default;
};

}  // namespace crumbleton
