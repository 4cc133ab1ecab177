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
        bool clipped = false;  ///< a clip was in force
        Rect clip;             ///< the clip in force (world space), when clipped
    };

    // One change of the clip in force, in order: a push or a pop.
    struct ClipChange {
        bool push = true;             ///< a `pushClip` (false: a `popClip`)
        Rect requested;               ///< the rectangle pushed (world space; pushes only)
        bool clipped = false;         ///< whether a clip is in force afterwards
        Rect clip;                    ///< the clip in force afterwards, when clipped
        std::size_t drawsBefore = 0;  ///< how many draws of the frame came before the change
    };

    // Clears the records (draws and clip changes) of the previous frame and its clips.
    void beginFrame() override;
    // Counts the finished frame.
    void endFrame() override;
    // Records a textured quad.
    void drawTexturedQuad(const TexturedQuad& quad) override;
    // Records a solid rectangle.
    void drawSolidRect(const SolidRect& rect) override;

    // The draws of the current (or last finished) frame, in order.
    const std::vector<Draw>& getDraws() const { return _draws; }
    // The clip pushes and pops of the current (or last finished) frame, in order.
    const std::vector<ClipChange>& getClipChanges() const { return _clipChanges; }
    // The number of frames finished.
    std::size_t getFrameCount() const { return _frames; }
    // Forgets the draws, the clip changes and the frame count.
    void clear();

protected:
    // Records the change of the clip.
    void clipChanged(const Rect* pushed) override;

private:
    void recordClip(Draw& draw) const;

    std::vector<Draw> _draws;
    std::vector<ClipChange> _clipChanges;
    std::size_t _frames = 0;
};

}  // namespace engine
