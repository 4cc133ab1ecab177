#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <unordered_set>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/platform/sdl/SdlCopyCache.h"
#include "engine/renderer/RenderTarget.h"
#include "engine/renderer/Renderer.h"

namespace engine {

class SdlTextureHandle;
class Texture2D;

// The renderer over an SDL_Renderer: draws design space (points, y up) onto the window
// through the director's viewport (the letter-boxed rectangle of `Director::getViewportRect`),
// or onto a pushed render target by the target's own size.
//
// Textures are uploaded on first use and kept in the texture's back-end handle; a new revision
// of the pixels is uploaded again. Every SDL texture is freed when its Texture2D goes or when
// the renderer goes, whichever comes first.
//
// Draws are batched: consecutive quads and rectangles with the same texture and blend mode go
// to SDL in one `SDL_RenderGeometry` call. The batch is sent when the texture or the blend mode
// changes, when a render target is pushed or popped, at `endFrame` and before `readPixels`.
// Tint and opacity travel in the vertex colours. A texture rectangle reaching beyond its
// texture repeats the picture, one quad per repeat.
//
// Clips (`Renderer::pushClip`) go to `SDL_RenderSetClipRect`: the world rectangle is mapped to
// output pixels by the current projection (the viewport on the window, the target's size in a
// render target), edges rounded to whole pixels, and intersected with the letter-box area on
// the window. Each render target starts unclipped; popping it, or a clip, sets the enclosing
// clip again. Nothing is drawn while the clip is empty. The software renderer copies an
// upright quad as a scaled blit, and a blit cut by the clip rectangle loses its source
// rectangle to rounding (a one-pixel texture stretched over a large area vanishes): under a
// clip, upright quads are therefore cut to the clip here, their texture coordinates with
// them, so that SDL never has to cut them; turned quads are left to SDL's clipped triangles.
//
// On the software renderer, whose generic blitter scales and tints about eight times slower
// per pixel than it copies: an upright, unmirrored quad drawn scaled, tinted or faded is drawn
// 1:1 from a copy of its region made at its output size with its colour applied (SdlCopyCache;
// kept while drawn in consecutive frames); an opaque picture drawn at full opacity is copied
// without blending; and a translucent upright fill on the window is blended from an opaque tile
// of its colour at its opacity. The pictures match the plain draws within the blenders' rounding.
//
// Blend modes: textures hold straight alpha, so ALPHA_PREMULTIPLIED and ALPHA both blend with
// the source alpha; ADDITIVE adds the source weighted by its alpha; NONE overwrites colour and
// alpha; MULTIPLY multiplies the target's colour by the source colour and keeps its alpha.
class SdlRenderer : public Renderer, public PixelReader {
public:
    // Draws through `renderer` (not owned; it must outlive this object).
    explicit SdlRenderer(SDL_Renderer* renderer);
    // Frees every SDL texture this renderer made.
    ~SdlRenderer() override;

    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Draws into the window again, black letter-box bars, the viewport in the clear colour.
    void beginFrame() override;
    // Sends the pending draws, drops render targets left pushed (with a log line) and presents.
    void endFrame() override;

    // Queues a textured quad (a texture that cannot be uploaded draws nothing).
    void drawTexturedQuad(const TexturedQuad& quad) override;
    // Queues a solid rectangle.
    void drawSolidRect(const SolidRect& rect) override;

    // Draws into `target` until the matching `popRenderTarget`; false (with a log line) for a
    // null target or when SDL cannot draw into textures. Targets nest.
    bool pushRenderTarget(RenderTarget* target) override;
    // Returns to the previous target or to the window.
    void popRenderTarget() override;

    // The pixels of the current output (the innermost pushed target, or the window) as RGBA,
    // rows from the top; false when SDL cannot read them. Read before `endFrame` when the
    // frame matters: after presenting, only the software renderer keeps the picture.
    bool readPixels(Image& out) override;

    // The SDL renderer drawn through.
    SDL_Renderer* getSdlRenderer() const { return _renderer; }

    // The clip SDL draws with now, in output pixels; false when it draws unclipped.
    bool getSdlClip(SDL_Rect& out) const;

    // Sends the pending batch to SDL now.
    void flush();
    // The number of `SDL_RenderGeometry` calls made since the last `beginFrame`.
    std::size_t getGeometryCallCount() const { return _geometryCalls; }
    // The number of quads drawn from prepared copies since the last `beginFrame`, and the
    // copies kept now.
    std::size_t getPreparedCopyDrawCount() const { return _preparedCopyDraws; }
    std::size_t getPreparedCopyCount() const { return _copies.getCopyCount(); }

private:
    friend class SdlTextureHandle;

    // Sends the draws made under the old clip, then applies the new one.
    void clipChanged(const Rect* pushed) override;
    // Sets SDL's clip from the clip in force and the output's own limit.
    void applyClip();

    // Design space to output pixels: x' = ox + x * sx, y' = oy - y * sy.
    struct Projection {
        float sx = 1.0f;
        float sy = 1.0f;
        float ox = 0.0f;
        float oy = 0.0f;
    };
    struct PushedTarget {
        RefPtr<RenderTarget> target;
        SDL_Texture* texture = nullptr;
        Projection projection;
    };

    // This renderer's handle of `texture`, made and uploaded when needed (its SDL texture is
    // null when it cannot be made).
    SdlTextureHandle* handleFor(const Texture2D& texture);
    // Makes the SDL texture of a handle show the texture's current pixels (or target size).
    void upload(SdlTextureHandle& handle, const Texture2D& texture);
    // A white pixel that solid rectangles are drawn from (null when it cannot be made).
    SDL_Texture* whiteTexture();
    // Called by a handle that goes away: sends a batch that uses it and forgets it.
    void forgetHandle(SdlTextureHandle* handle);

    // Makes the window (or the innermost target) SDL's target again and sets the projection.
    void bindCurrentOutput();
    Projection windowProjection(SDL_Rect* clip) const;
    // Starts a new batch when the texture or blend mode differs from the pending one.
    void useBatch(SDL_Texture* texture, SDL_BlendMode blend);
    void appendQuad(const SDL_FPoint (&quadPositions)[4], const SDL_FPoint (&quadUvs)[4],
                    SDL_Color color);
    // Cuts an upright quad (output pixels) to the clip in force, moving its texture
    // coordinates with its corners; false when nothing of it is left. Turned quads pass as
    // they are.
    bool cutToClip(SDL_FPoint (&positions)[4], SDL_FPoint (&uvs)[4]) const;
    // The same quad as four triangles around its centre.
    void appendFan(const SDL_FPoint (&positions)[4], const SDL_FPoint (&uvs)[4], SDL_Color color);
    // Draws an upright, unmirrored quad (its pixel corners: top left, top right, bottom right,
    // bottom left) showing `region` (texture pixels) of `source` from a copy made at its output
    // size with its colour applied, when that pays (see SdlCopyCache); false when the quad is
    // to be drawn as triangles.
    bool drawFromPreparedCopy(SDL_Texture* source, BlendMode blend,
                              const SDL_FPoint (&corners)[4], const Rect& region,
                              SDL_Color color);
    // The copy `key` describes, kept or made now; null when it does not fit the budget or SDL
    // cannot make it.
    SDL_Texture* preparedCopy(const SdlCopyKey& key);
    // Blends a translucent colour over the pixel rectangle `area` of the window by 1:1 copies
    // of an opaque tile of that colour at the colour's opacity: SDL blends a fill with
    // divisions per pixel, such a copy on a vectorised path (a full-screen shade: about 2 ms
    // against 0.3). False when the output is a render target or there is no tile.
    bool fillFromTiles(const SDL_Rect& area, const Color4B& color);
    // Fills the upright pixel rectangle between two opposite corners with SDL's own fill.
    void fillUprightRect(const SDL_FPoint& corner, const SDL_FPoint& opposite,
                         const Color4B& color, SDL_BlendMode blend);

    SDL_Renderer* _renderer;
    std::unordered_set<SdlTextureHandle*> _handles;
    std::vector<PushedTarget> _targets;
    Projection _projection;
    bool _letterBoxed = false;         ///< the window shows bars around the design area
    SDL_Rect _outputClip{0, 0, 0, 0};  ///< the drawable area of the current output, in pixels
    bool _clipEmpty = false;           ///< the clip in force leaves nothing to draw into
    bool _clipActive = false;          ///< a clip is in force: upright quads are cut to it
    SDL_FRect _pixelClip{0, 0, 0, 0};  ///< the clip in force, in output pixels

    // The pending batch.
    std::vector<SDL_Vertex> _vertices;
    std::vector<int> _indices;
    SDL_Texture* _batchTexture = nullptr;
    SDL_BlendMode _batchBlend = SDL_BLENDMODE_BLEND;
    std::size_t _geometryCalls = 0;
    bool _loggedTileLimit = false;
    bool _loggedSelfDraw = false;
    SDL_Texture* _whiteTexture = nullptr;
    bool _whiteTextureFailed = false;
    bool _preparesCopies = false;  ///< the software renderer, which has render targets
    SdlCopyCache _copies;
    SDL_Texture* _fillTile = nullptr;  ///< an opaque tile of `_fillTileColor` (0xRRGGBB)
    Uint32 _fillTileColor = 0;
    bool _fillTileFilled = false;
    std::size_t _preparedCopyDraws = 0;

    // The last texture looked up, to skip the handle lookup for runs of one texture.
    const Texture2D* _lastTexture = nullptr;
    SdlTextureHandle* _lastHandle = nullptr;
};

}  // namespace engine
