#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/renderer/Renderer.h"

namespace engine {

// A renderer that draws nothing and records every draw of the current frame, in order, so
// that tests can check what a scene would show.
class NullRenderer : public Renderer {
public:
    // What a recorded draw was.
    enum class Kind { TEXTURED_QUAD, SOLID_RECT };

    // One recorded draw, in world space.
    struct Draw {
        Kind kind = Kind::TEXTURED_QUAD;
        std::string textureName;      ///< empty for solid rectangles
        Rect textureRect;             ///< region of the texture (quads only)
        bool textureRotated = false;  ///< region stored turned in the texture (quads only)
        bool flippedX = false;        ///< mirrored left to right (quads only)
        bool flippedY = false;        ///< mirrored top to bottom (quads only)
        std::array<Vec2, 4> corners;  ///< bottom left, bottom right, top right, top left
        Rect bounds;                  ///< axis-aligned bounds of the corners
        Color3B color;                ///< tint or fill colour
        std::uint8_t opacity = 255;   ///< after opacity groups
        BlendMode blend = BlendMode::ALPHA;
    };

    // Clears the records of the previous frame.
    void beginFrame() override;
    // Counts the finished frame.
    void endFrame() override;
    // Records a textured quad.
    void drawTexturedQuad(const TexturedQuad& quad) override;
    // Records a solid rectangle.
    void drawSolidRect(const SolidRect& rect) override;

    // The draws of the current (or last finished) frame, in order.
    const std::vector<Draw>& getDraws() const { return _draws; }
    // The number of frames finished.
    std::size_t getFrameCount() const { return _frames; }
    // Forgets the draws and the frame count.
    void clear();

private:
    std::vector<Draw> _draws;
    std::size_t _frames = 0;
};

}  // namespace engine
