#include "engine/platform/sdl/SdlRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/textures/Texture2D.h"

namespace engine {

namespace {

// The pixel format of every texture the renderer makes (the software renderer's own).
constexpr Uint32 kTextureFormat = SDL_PIXELFORMAT_ARGB8888;
// How far (in texture pixels) a rectangle may reach past its texture before it repeats.
constexpr float kEdgeTolerance = 0.01f;
// The tile translucent fills are copied from (see `fillFromTiles`).
constexpr int kFillTileWidth = 256;
constexpr int kFillTileHeight = 32;
// The most quads one tiled draw makes; a larger repeat count is stretched instead.
constexpr long kMaxTiles = 16384;

SDL_BlendMode toSdl(BlendMode mode) {
    switch (mode) {
        case BlendMode::ALPHA_PREMULTIPLIED:
        case BlendMode::ALPHA:
            return SDL_BLENDMODE_BLEND;
        case BlendMode::ADDITIVE:
            return SDL_BLENDMODE_ADD;
        case BlendMode::NONE:
            return SDL_BLENDMODE_NONE;
        case BlendMode::MULTIPLY:
            return SDL_BLENDMODE_MOD;
    }
    return SDL_BLENDMODE_BLEND;
}

// Whether a draw in `mode` with a fully transparent colour leaves the target as it was.
bool drawsNothingWhenClear(BlendMode mode) {
    return mode == BlendMode::ALPHA || mode == BlendMode::ALPHA_PREMULTIPLIED ||
           mode == BlendMode::ADDITIVE;
}

// Whether every pixel of `image` has full alpha.
bool isOpaque(const Image& image) {
    for (std::size_t at = 3; at < image.pixels.size(); at += 4) {
        if (image.pixels[at] != 255) {
            return false;
        }
    }
    return true;
}

float clamp01(float value) {
    return std::min(1.0f, std::max(0.0f, value));
}

Uint8 toByte(float component) {
    return static_cast<Uint8>(std::lround(clamp01(component) * 255.0f));
}

// Node space to output pixels: the node's transform followed by the projection.
struct PixelMap {
    float a, b, c, d, tx, ty;
    SDL_FPoint apply(float x, float y) const { return {a * x + c * y + tx, b * x + d * y + ty}; }
};

}  // namespace

// What the renderer keeps in a texture: the SDL texture and the revision it shows.
class SdlTextureHandle : public TextureHandle {
public:
    explicit SdlTextureHandle(SdlRenderer* renderer) : owner(renderer) {}

    ~SdlTextureHandle() override {
        if (owner != nullptr) {
            owner->forgetHandle(this);
            destroyTexture();
        }
    }

    SdlTextureHandle(const SdlTextureHandle&) = delete;
    SdlTextureHandle& operator=(const SdlTextureHandle&) = delete;

    // Frees the SDL texture and forgets the renderer (which is going away).
    void detach() {
        destroyTexture();
        owner = nullptr;
    }

    void destroyTexture() {
        if (sdl != nullptr) {
            if (owner != nullptr) {
                owner->_copies.forgetSource(sdl);
            }
            SDL_DestroyTexture(sdl);
            sdl = nullptr;
        }
    }

    SdlRenderer* owner;
    SDL_Texture* sdl = nullptr;  ///< null when the texture could not be made
    std::uint32_t revision = 0;  ///< the texture revision `sdl` shows
    bool opaque = false;         ///< every pixel of `sdl` has full alpha
    int width = 0;
    int height = 0;
};

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : _renderer(renderer) {
    if (_renderer == nullptr) {
        log("SdlRenderer: no SDL renderer; nothing will be drawn");
    }
    if (_renderer != nullptr) {
        // Prepared copies pay on the software renderer only: a GPU scales and tints for free.
        SDL_RendererInfo info;
        _preparesCopies = SDL_GetRendererInfo(_renderer, &info) == 0 &&
                          (info.flags & SDL_RENDERER_SOFTWARE) != 0 &&
                          SDL_RenderTargetSupported(_renderer) == SDL_TRUE;
    }
    _vertices.reserve(4096);
    _indices.reserve(6144);
}

SdlRenderer::~SdlRenderer() {
    _vertices.clear();
    _indices.clear();
    if (_renderer != nullptr && !_targets.empty()) {
        SDL_SetRenderTarget(_renderer, nullptr);
    }
    _targets.clear();
    _copies.clear();
    // The textures may outlive the renderer: leave their handles empty and ownerless.
    for (SdlTextureHandle* handle : _handles) {
        handle->detach();
    }
    _handles.clear();
    if (_whiteTexture != nullptr) {
        SDL_DestroyTexture(_whiteTexture);
    }
    if (_fillTile != nullptr) {
        SDL_DestroyTexture(_fillTile);
    }
}

// --- Frames --------------------------------------------------------------------------------

void SdlRenderer::beginFrame() {
    if (_renderer == nullptr) {
        return;
    }
    flush();
    if (!_targets.empty()) {
        log("SdlRenderer: a frame began with %zu render targets still pushed; dropping them",
            _targets.size());
        _targets.clear();
    }
    if (const std::size_t clips = resetClips(); clips > 0) {
        log("SdlRenderer: a frame began with %zu clips still pushed; dropping them", clips);
    }
    _geometryCalls = 0;
    _preparedCopyDraws = 0;
    _copies.startFrame();
    bindCurrentOutput();
    const Color4F& clear = getClearColor();
    if (!_letterBoxed) {
        SDL_SetRenderDrawColor(_renderer, toByte(clear.r), toByte(clear.g), toByte(clear.b),
                               toByte(clear.a));
        SDL_RenderClear(_renderer);
        return;
    }
    // The bars stay black; the viewport (the clip rectangle) takes the clear colour.
    SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
    SDL_RenderClear(_renderer);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_renderer, toByte(clear.r), toByte(clear.g), toByte(clear.b),
                           toByte(clear.a));
    SDL_RenderFillRect(_renderer, nullptr);
}

void SdlRenderer::endFrame() {
    if (_renderer == nullptr) {
        return;
    }
    flush();
    if (!_targets.empty()) {
        log("SdlRenderer: a frame ended with %zu render targets still pushed; dropping them",
            _targets.size());
        _targets.clear();
        resetClips();
        bindCurrentOutput();
    }
    SDL_RenderPresent(_renderer);
}

// --- Outputs -------------------------------------------------------------------------------

SdlRenderer::Projection SdlRenderer::windowProjection(SDL_Rect* clip) const {
    int outWidth = 0;
    int outHeight = 0;
    SDL_GetRendererOutputSize(_renderer, &outWidth, &outHeight);
    *clip = SDL_Rect{0, 0, outWidth, outHeight};

    Projection projection;
    const Director* director = Director::getInstance();
    const Size& design = director->getWinSize();
    int logicalWidth = 0;
    int logicalHeight = 0;
    SDL_RenderGetLogicalSize(_renderer, &logicalWidth, &logicalHeight);
    if (logicalWidth > 0 && logicalHeight > 0 && design.width > 0.0f && design.height > 0.0f) {
        // SDL letter-boxes a logical size itself: fill the logical area with the design area.
        projection.sx = static_cast<float>(logicalWidth) / design.width;
        projection.sy = static_cast<float>(logicalHeight) / design.height;
        projection.oy = static_cast<float>(logicalHeight);
        *clip = SDL_Rect{0, 0, logicalWidth, logicalHeight};
        return projection;
    }

    const Size& frame = director->getFrameSize();
    const Rect viewport = director->getViewportRect();
    if (!(frame.width > 0.0f && frame.height > 0.0f && design.width > 0.0f &&
          design.height > 0.0f && viewport.size.width > 0.0f && viewport.size.height > 0.0f)) {
        // No window size known: one point per pixel from the bottom-left corner.
        projection.oy = static_cast<float>(outHeight);
        return projection;
    }
    // The viewport is in window pixels with y up from the bottom; the output may have more
    // pixels than the window (high density displays).
    const float kx = static_cast<float>(outWidth) / frame.width;
    const float ky = static_cast<float>(outHeight) / frame.height;
    projection.sx = viewport.size.width / design.width * kx;
    projection.sy = viewport.size.height / design.height * ky;
    projection.ox = viewport.origin.x * kx;
    projection.oy = static_cast<float>(outHeight) - viewport.origin.y * ky;
    const int left = static_cast<int>(std::lround(viewport.origin.x * kx));
    const int top =
        static_cast<int>(std::lround(static_cast<float>(outHeight) - viewport.getMaxY() * ky));
    const int right = static_cast<int>(std::lround(viewport.getMaxX() * kx));
    const int bottom =
        static_cast<int>(std::lround(static_cast<float>(outHeight) - viewport.origin.y * ky));
    const int clipLeft = std::max(0, left);
    const int clipTop = std::max(0, top);
    *clip = SDL_Rect{clipLeft, clipTop, std::min(outWidth, right) - clipLeft,
                     std::min(outHeight, bottom) - clipTop};
    return projection;
}

void SdlRenderer::bindCurrentOutput() {
    if (_targets.empty()) {
        SDL_SetRenderTarget(_renderer, nullptr);
        SDL_Rect clip;
        _projection = windowProjection(&clip);
        int width = 0;
        int height = 0;
        SDL_GetRendererOutputSize(_renderer, &width, &height);
        _letterBoxed = clip.x > 0 || clip.y > 0 || clip.w < width || clip.h < height;
        _outputClip = clip;
    } else {
        const PushedTarget& top = _targets.back();
        SDL_SetRenderTarget(_renderer, top.texture);
        _projection = top.projection;
        _outputClip = SDL_Rect{0, 0, 0, 0};
        SDL_QueryTexture(top.texture, nullptr, nullptr, &_outputClip.w, &_outputClip.h);
    }
    applyClip();
}

void SdlRenderer::clipChanged(const Rect* /*pushed*/) {
    if (_renderer == nullptr) {
        return;
    }
    flush();  // the pending draws were made under the old clip
    applyClip();
}

void SdlRenderer::applyClip() {
    _clipEmpty = false;
    _clipActive = false;
    if (!isClipping()) {
        // Clip only when there are bars to keep clear: clipping costs the software renderer.
        const bool bars = _targets.empty() && _letterBoxed;
        SDL_RenderSetClipRect(_renderer, bars ? &_outputClip : nullptr);
        return;
    }
    // World (y up) to output pixels (y down): the top edge comes from the largest y.
    const Rect world = getClipRect();
    const Projection& p = _projection;
    const auto pixel = [](float value) {
        return static_cast<long>(std::lround(std::clamp(value, -1.0e9f, 1.0e9f)));
    };
    const long left = pixel(p.ox + world.getMinX() * p.sx);
    const long right = pixel(p.ox + world.getMaxX() * p.sx);
    const long top = pixel(p.oy - world.getMaxY() * p.sy);
    const long bottom = pixel(p.oy - world.getMinY() * p.sy);
    const long clipLeft = std::max(left, static_cast<long>(_outputClip.x));
    const long clipTop = std::max(top, static_cast<long>(_outputClip.y));
    const long clipRight = std::min(right, static_cast<long>(_outputClip.x) + _outputClip.w);
    const long clipBottom = std::min(bottom, static_cast<long>(_outputClip.y) + _outputClip.h);
    SDL_Rect clip{0, 0, 0, 0};
    if (clipRight > clipLeft && clipBottom > clipTop) {
        clip = SDL_Rect{static_cast<int>(clipLeft), static_cast<int>(clipTop),
                        static_cast<int>(clipRight - clipLeft),
                        static_cast<int>(clipBottom - clipTop)};
    } else {
        _clipEmpty = true;  // SDL may take an empty rectangle for "no clip": draw nothing
    }
    _clipActive = true;
    _pixelClip = SDL_FRect{static_cast<float>(clip.x), static_cast<float>(clip.y),
                           static_cast<float>(clip.w), static_cast<float>(clip.h)};
    SDL_RenderSetClipRect(_renderer, &clip);
}

bool SdlRenderer::getSdlClip(SDL_Rect& out) const {
    if (_renderer == nullptr || SDL_RenderIsClipEnabled(_renderer) != SDL_TRUE) {
        return false;
    }
    SDL_RenderGetClipRect(_renderer, &out);
    return true;
}

bool SdlRenderer::pushRenderTarget(RenderTarget* target) {
    if (target == nullptr) {
        log("SdlRenderer: cannot draw into a null render target");
        return false;
    }
    if (_renderer == nullptr || SDL_RenderTargetSupported(_renderer) != SDL_TRUE) {
        log("SdlRenderer: this SDL renderer cannot draw into textures");
        return false;
    }
    SdlTextureHandle* handle = handleFor(*target->getTexture());
    if (handle == nullptr || handle->sdl == nullptr) {
        log("SdlRenderer: no texture to draw into for \"%s\"",
            target->getTexture()->getName().c_str());
        return false;
    }
    flush();
    PushedTarget pushed;
    pushed.target = target;
    pushed.texture = handle->sdl;
    const Size size = target->getSize();
    pushed.projection.sx = static_cast<float>(handle->width) / size.width;
    pushed.projection.sy = static_cast<float>(handle->height) / size.height;
    pushed.projection.oy = static_cast<float>(handle->height);
    _targets.push_back(std::move(pushed));
    pushClipScope();
    bindCurrentOutput();
    Color4F clear;
    if (target->takePendingClear(clear)) {
        SDL_SetRenderDrawColor(_renderer, toByte(clear.r), toByte(clear.g), toByte(clear.b),
                               toByte(clear.a));
        SDL_RenderClear(_renderer);
    }
    return true;
}

void SdlRenderer::popRenderTarget() {
    if (_targets.empty()) {
        log("SdlRenderer: popRenderTarget without a pushed render target");
        return;
    }
    flush();
    _targets.pop_back();
    popClipScope();
    bindCurrentOutput();
}

bool SdlRenderer::readPixels(Image& out) {
    if (_renderer == nullptr) {
        return false;
    }
    flush();
    int width = 0;
    int height = 0;
    int logicalWidth = 0;
    int logicalHeight = 0;
    SDL_RenderGetLogicalSize(_renderer, &logicalWidth, &logicalHeight);
    if (_targets.empty() && logicalWidth > 0 && logicalHeight > 0) {
        // SDL reads the letter-boxed logical area, in output pixels.
        SDL_Rect viewport;
        float scaleX = 1.0f;
        float scaleY = 1.0f;
        SDL_RenderGetViewport(_renderer, &viewport);
        SDL_RenderGetScale(_renderer, &scaleX, &scaleY);
        width = static_cast<int>(std::lround(static_cast<float>(viewport.w) * scaleX));
        height = static_cast<int>(std::lround(static_cast<float>(viewport.h) * scaleY));
    } else if (_targets.empty()) {
        SDL_GetRendererOutputSize(_renderer, &width, &height);
    } else {
        SDL_QueryTexture(_targets.back().texture, nullptr, nullptr, &width, &height);
    }
    Image image = Image::blank(width, height);
    if (!image.isValid() || SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32,
                                                 image.pixels.data(), width * 4) != 0) {
        log("SdlRenderer: cannot read the pixels back (%s)", SDL_GetError());
        return false;
    }
    out = std::move(image);
    return true;
}

// --- Textures ------------------------------------------------------------------------------

SdlTextureHandle* SdlRenderer::handleFor(const Texture2D& texture) {
    if (&texture == _lastTexture && _lastHandle->revision == texture.getRevision()) {
        return _lastHandle;
    }
    auto* handle = dynamic_cast<SdlTextureHandle*>(texture.getBackendHandle());
    if (handle == nullptr || handle->owner != this) {
        auto made = std::make_unique<SdlTextureHandle>(this);
        handle = made.get();
        _handles.insert(handle);
        // Replaces (and destroys) what another renderer made of the texture.
        texture.setBackendHandle(std::move(made));
        handle->revision = texture.getRevision() + 1;  // not uploaded yet
    }
    if (handle->revision != texture.getRevision()) {
        upload(*handle, texture);
    }
    _lastTexture = &texture;
    _lastHandle = handle;
    return handle;
}

void SdlRenderer::upload(SdlTextureHandle& handle, const Texture2D& texture) {
    handle.revision = texture.getRevision();
    if (texture.isRenderTarget()) {
        if (handle.sdl != nullptr) {
            return;
        }
        const int width = static_cast<int>(std::lround(texture.getPixelsWide()));
        const int height = static_cast<int>(std::lround(texture.getPixelsHigh()));
        handle.sdl =
            SDL_CreateTexture(_renderer, kTextureFormat, SDL_TEXTUREACCESS_TARGET, width, height);
        if (handle.sdl == nullptr) {
            log("SdlRenderer: cannot make the render target \"%s\" of %d x %d (%s)",
                texture.getName().c_str(), width, height, SDL_GetError());
            return;
        }
        handle.width = width;
        handle.height = height;
        // Target textures start with no blending and undefined pixels: set both.
        SDL_SetTextureBlendMode(handle.sdl, SDL_BLENDMODE_BLEND);
        flush();
        SDL_SetRenderTarget(_renderer, handle.sdl);
        SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 0);
        SDL_RenderClear(_renderer);
        bindCurrentOutput();
        return;
    }

    // Pixels dropped after an earlier upload are made again here (a new renderer, a lost device).
    const Image* image = texture.acquireImage();
    if (image == nullptr || !image->isValid()) {
        log("SdlRenderer: \"%s\" has no pixels to draw", texture.getName().c_str());
        handle.destroyTexture();
        return;
    }
    // The texture may be drawn by the pending batch: send it before its pixels change.
    if (_batchTexture != nullptr && _batchTexture == handle.sdl) {
        flush();
    }
    if (handle.sdl != nullptr) {
        _copies.forgetSource(handle.sdl);  // made from the old pixels
    }
    if (handle.sdl != nullptr && (handle.width != image->width || handle.height != image->height)) {
        handle.destroyTexture();
    }
    if (handle.sdl == nullptr) {
        handle.sdl = SDL_CreateTexture(_renderer, kTextureFormat, SDL_TEXTUREACCESS_STATIC,
                                       image->width, image->height);
        if (handle.sdl == nullptr) {
            log("SdlRenderer: cannot make a texture for \"%s\" of %d x %d (%s)",
                texture.getName().c_str(), image->width, image->height, SDL_GetError());
            return;
        }
        handle.width = image->width;
        handle.height = image->height;
        SDL_SetTextureBlendMode(handle.sdl, SDL_BLENDMODE_BLEND);
    }
    handle.opaque = isOpaque(*image);
    const int pitch = image->width * 4;
    // The converted copy lives only for the upload: kept, it would hold the largest picture
    // ever uploaded a second time.
    // (Left uninitialised: the conversion writes every byte.)
    const std::unique_ptr<std::uint8_t[]> converted(new std::uint8_t[image->pixels.size()]);
    if (SDL_ConvertPixels(image->width, image->height, SDL_PIXELFORMAT_RGBA32, image->pixels.data(),
                          pitch, kTextureFormat, converted.get(), pitch) != 0 ||
        SDL_UpdateTexture(handle.sdl, nullptr, converted.get(), pitch) != 0) {
        log("SdlRenderer: cannot upload \"%s\" (%s)", texture.getName().c_str(), SDL_GetError());
        handle.destroyTexture();
        return;
    }
    texture.imageUploaded();
}

SDL_Texture* SdlRenderer::whiteTexture() {
    if (_whiteTexture == nullptr && !_whiteTextureFailed) {
        _whiteTexture =
            SDL_CreateTexture(_renderer, kTextureFormat, SDL_TEXTUREACCESS_STATIC, 1, 1);
        const Uint32 white = 0xFFFFFFFFu;
        if (_whiteTexture == nullptr || SDL_UpdateTexture(_whiteTexture, nullptr, &white, 4) != 0) {
            log("SdlRenderer: cannot make the texture for solid rectangles (%s); filling "
                "without one",
                SDL_GetError());
            if (_whiteTexture != nullptr) {
                SDL_DestroyTexture(_whiteTexture);
                _whiteTexture = nullptr;
            }
            _whiteTextureFailed = true;
        }
    }
    return _whiteTexture;
}

void SdlRenderer::forgetHandle(SdlTextureHandle* handle) {
    if (handle->sdl != nullptr && _batchTexture == handle->sdl) {
        flush();
        _batchTexture = nullptr;
    }
    if (_lastHandle == handle) {
        _lastTexture = nullptr;
        _lastHandle = nullptr;
    }
    _handles.erase(handle);
}

// --- Drawing -------------------------------------------------------------------------------

void SdlRenderer::useBatch(SDL_Texture* texture, SDL_BlendMode blend) {
    if (texture != _batchTexture || blend != _batchBlend) {
        flush();
        _batchTexture = texture;
        _batchBlend = blend;
    }
}

void SdlRenderer::flush() {
    if (_indices.empty()) {
        return;
    }
    if (_batchTexture != nullptr) {
        SDL_SetTextureBlendMode(_batchTexture, _batchBlend);
    } else {
        SDL_SetRenderDrawBlendMode(_renderer, _batchBlend);
    }
    if (SDL_RenderGeometry(_renderer, _batchTexture, _vertices.data(),
                           static_cast<int>(_vertices.size()), _indices.data(),
                           static_cast<int>(_indices.size())) != 0) {
        log("SdlRenderer: SDL refused %zu triangles (%s)", _indices.size() / 3, SDL_GetError());
    }
    ++_geometryCalls;
    _vertices.clear();
    _indices.clear();
}

bool SdlRenderer::cutToClip(SDL_FPoint (&positions)[4], SDL_FPoint (&uvs)[4]) const {
    constexpr float kTolerance = 1e-3f;
    const auto same = [](float a, float b) { return std::fabs(a - b) <= kTolerance; };
    const SDL_FPoint p0 = positions[0];
    const SDL_FPoint along = {positions[1].x - p0.x, positions[1].y - p0.y};   // corner 0 -> 1
    const SDL_FPoint across = {positions[3].x - p0.x, positions[3].y - p0.y};  // corner 0 -> 3
    const bool alongX = same(along.y, 0.0f) && same(across.x, 0.0f);
    const bool alongY = same(along.x, 0.0f) && same(across.y, 0.0f);
    if (!(alongX || alongY) || !same(positions[2].x, p0.x + along.x + across.x) ||
        !same(positions[2].y, p0.y + along.y + across.y)) {
        return true;  // turned: SDL clips the triangles itself
    }
    float minX = p0.x;
    float maxX = p0.x;
    float minY = p0.y;
    float maxY = p0.y;
    for (const SDL_FPoint& corner : positions) {
        minX = std::min(minX, corner.x);
        maxX = std::max(maxX, corner.x);
        minY = std::min(minY, corner.y);
        maxY = std::max(maxY, corner.y);
    }
    const float left = std::max(minX, _pixelClip.x);
    const float right = std::min(maxX, _pixelClip.x + _pixelClip.w);
    const float top = std::max(minY, _pixelClip.y);
    const float bottom = std::min(maxY, _pixelClip.y + _pixelClip.h);
    if (!(right > left && bottom > top)) {
        return false;
    }
    if (left <= minX && right >= maxX && top <= minY && bottom >= maxY) {
        return true;  // wholly inside
    }
    // Each corner moves into the clip; its texture point follows by the quad's own axes.
    const SDL_FPoint uv0 = uvs[0];
    const SDL_FPoint uvAlong = {uvs[1].x - uv0.x, uvs[1].y - uv0.y};
    const SDL_FPoint uvAcross = {uvs[3].x - uv0.x, uvs[3].y - uv0.y};
    for (int i = 0; i < 4; ++i) {
        const SDL_FPoint moved = {std::clamp(positions[i].x, left, right),
                                  std::clamp(positions[i].y, top, bottom)};
        float s = 0.0f;
        float t = 0.0f;
        if (alongX) {
            s = along.x != 0.0f ? (moved.x - p0.x) / along.x : 0.0f;
            t = across.y != 0.0f ? (moved.y - p0.y) / across.y : 0.0f;
        } else {
            s = along.y != 0.0f ? (moved.y - p0.y) / along.y : 0.0f;
            t = across.x != 0.0f ? (moved.x - p0.x) / across.x : 0.0f;
        }
        positions[i] = moved;
        uvs[i] = SDL_FPoint{uv0.x + s * uvAlong.x + t * uvAcross.x,
                            uv0.y + s * uvAlong.y + t * uvAcross.y};
    }
    return true;
}

void SdlRenderer::appendQuad(const SDL_FPoint (&quadPositions)[4], const SDL_FPoint (&quadUvs)[4],
                             SDL_Color color) {
    SDL_FPoint positions[4] = {quadPositions[0], quadPositions[1], quadPositions[2],
                               quadPositions[3]};
    SDL_FPoint uvs[4] = {quadUvs[0], quadUvs[1], quadUvs[2], quadUvs[3]};
    if (_clipActive && !cutToClip(positions, uvs)) {
        return;
    }
    const int first = static_cast<int>(_vertices.size());
    for (int i = 0; i < 4; ++i) {
        _vertices.push_back(SDL_Vertex{positions[i], color, uvs[i]});
    }
    const int indices[6] = {first, first + 1, first + 2, first, first + 2, first + 3};
    _indices.insert(_indices.end(), indices, indices + 6);
}

void SdlRenderer::appendFan(const SDL_FPoint (&positions)[4], const SDL_FPoint (&uvs)[4],
                            SDL_Color color) {
    const int first = static_cast<int>(_vertices.size());
    for (int i = 0; i < 4; ++i) {
        _vertices.push_back(SDL_Vertex{positions[i], color, uvs[i]});
    }
    const SDL_FPoint centre{(positions[0].x + positions[2].x) / 2.0f,
                            (positions[0].y + positions[2].y) / 2.0f};
    const SDL_FPoint centreUv{(uvs[0].x + uvs[2].x) / 2.0f, (uvs[0].y + uvs[2].y) / 2.0f};
    _vertices.push_back(SDL_Vertex{centre, color, centreUv});
    const int middle = first + 4;
    for (int i = 0; i < 4; ++i) {
        const int indices[3] = {middle, first + i, first + (i + 1) % 4};
        _indices.insert(_indices.end(), indices, indices + 3);
    }
}

void SdlRenderer::drawTexturedQuad(const TexturedQuad& quad) {
    if (quad.texture == nullptr || _renderer == nullptr || _clipEmpty) {
        return;
    }
    const Rect& area = quad.quad;
    if (!(area.size.width > 0.0f && area.size.height > 0.0f && quad.textureRect.size.width > 0.0f &&
          quad.textureRect.size.height > 0.0f)) {
        return;
    }
    SdlTextureHandle* handle = handleFor(*quad.texture);
    if (handle == nullptr || handle->sdl == nullptr) {
        return;
    }
    if (!_targets.empty() && _targets.back().texture == handle->sdl) {
        if (!_loggedSelfDraw) {
            log("SdlRenderer: \"%s\" cannot be drawn into itself; skipped",
                quad.texture->getName().c_str());
            _loggedSelfDraw = true;
        }
        return;
    }
    const Color4B color = applyGroupOpacity(quad.color);
    if (color.a == 0 && drawsNothingWhenClear(quad.blend)) {
        return;
    }
    const SDL_Color vertexColor{color.r, color.g, color.b, color.a};

    const AffineTransform& t = quad.transform;
    const Projection& p = _projection;
    const PixelMap map{p.sx * t.a,  -p.sy * t.b,        p.sx * t.c,
                       -p.sy * t.d, p.ox + p.sx * t.tx, p.oy - p.sy * t.ty};

    // The shown image, in texture pixels; s runs left to right and t top to bottom over it.
    const float pixelsPerPoint = Director::getInstance()->getContentScaleFactor();
    const float tw = static_cast<float>(handle->width);
    const float th = static_cast<float>(handle->height);
    const float rx = quad.textureRect.origin.x * pixelsPerPoint;
    const float ry = quad.textureRect.origin.y * pixelsPerPoint;
    const float rw = quad.textureRect.size.width * pixelsPerPoint;
    const float rh = quad.textureRect.size.height * pixelsPerPoint;

    // Where image point (s, t) lands in node space, mirrored by the flips.
    const float x0 = area.getMinX();
    const float x1 = area.getMaxX();
    const float y0 = area.getMinY();
    const float y1 = area.getMaxY();
    auto nodeX = [&](float s) { return quad.flippedX ? x1 - s * (x1 - x0) : x0 + s * (x1 - x0); };
    auto nodeY = [&](float tt) {
        return quad.flippedY ? y0 + tt * (y1 - y0) : y1 - tt * (y1 - y0);
    };
    auto emit = [&](float s0, float s1, float t0, float t1, const SDL_FPoint(&uvs)[4],
                    bool fan = false) {
        const float xa = nodeX(s0);
        const float xb = nodeX(s1);
        const float ya = nodeY(t0);
        const float yb = nodeY(t1);
        const SDL_FPoint positions[4] = {map.apply(xa, ya), map.apply(xb, ya), map.apply(xb, yb),
                                         map.apply(xa, yb)};
        if (fan) {
            appendFan(positions, uvs, vertexColor);
        } else {
            appendQuad(positions, uvs, vertexColor);
        }
    };

    if (quad.textureRotated) {
        // Stored turned 90° clockwise: image (s, t) sits at stored (1 - t, s), the stored
        // region being rh wide and rw high.
        const float u0 = clamp01(rx / tw);
        const float u1 = clamp01((rx + rh) / tw);
        const float v0 = clamp01(ry / th);
        const float v1 = clamp01((ry + rw) / th);
        const SDL_FPoint uvs[4] = {{u1, v0}, {u1, v1}, {u0, v1}, {u0, v0}};
        useBatch(handle->sdl, toSdl(quad.blend));
        // SDL's software renderer copies a pair of triangles forming an upright rectangle as a
        // plain (unturned) rectangle: four triangles around the centre keep the turn.
        emit(0.0f, 1.0f, 0.0f, 1.0f, uvs, true);
        return;
    }

    const bool repeats = rx < -kEdgeTolerance || ry < -kEdgeTolerance ||
                         rx + rw > tw + kEdgeTolerance || ry + rh > th + kEdgeTolerance;
    // An opaque picture drawn at full opacity over the target replaces what it covers: SDL
    // copies it row by row instead of blending every pixel.
    const bool replaces = handle->opaque && color.a == 255 &&
                          (quad.blend == BlendMode::ALPHA ||
                           quad.blend == BlendMode::ALPHA_PREMULTIPLIED);
    useBatch(handle->sdl, replaces ? SDL_BLENDMODE_NONE : toSdl(quad.blend));
    if (!repeats) {
        const SDL_FPoint corners[4] = {map.apply(nodeX(0.0f), nodeY(0.0f)),
                                       map.apply(nodeX(1.0f), nodeY(0.0f)),
                                       map.apply(nodeX(1.0f), nodeY(1.0f)),
                                       map.apply(nodeX(0.0f), nodeY(1.0f))};
        if (!quad.texture->isRenderTarget() &&
            drawFromPreparedCopy(handle->sdl, quad.blend, corners, Rect(rx, ry, rw, rh),
                                 vertexColor)) {
            return;
        }
        const float u0 = clamp01(rx / tw);
        const float u1 = clamp01((rx + rw) / tw);
        const float v0 = clamp01(ry / th);
        const float v1 = clamp01((ry + rh) / th);
        const SDL_FPoint uvs[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
        emit(0.0f, 1.0f, 0.0f, 1.0f, uvs);
        return;
    }

    // One quad per repeat of the picture: cut the rectangle at every multiple of the texture
    // size, each piece showing its part of the picture.
    const long firstColumn = static_cast<long>(std::floor(rx / tw));
    const long lastColumn = static_cast<long>(std::ceil((rx + rw) / tw)) - 1;
    const long firstRow = static_cast<long>(std::floor(ry / th));
    const long lastRow = static_cast<long>(std::ceil((ry + rh) / th)) - 1;
    const long tiles = (lastColumn - firstColumn + 1) * (lastRow - firstRow + 1);
    if (tiles > kMaxTiles) {
        if (!_loggedTileLimit) {
            log("SdlRenderer: \"%s\" would repeat %ld times; stretching it instead",
                quad.texture->getName().c_str(), tiles);
            _loggedTileLimit = true;
        }
        const SDL_FPoint uvs[4] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
        emit(0.0f, 1.0f, 0.0f, 1.0f, uvs);
        return;
    }
    for (long row = firstRow; row <= lastRow; ++row) {
        const float top = std::max(ry, static_cast<float>(row) * th);
        const float bottom = std::min(ry + rh, static_cast<float>(row + 1) * th);
        if (bottom - top <= kEdgeTolerance) {
            continue;
        }
        const float v0 = clamp01((top - static_cast<float>(row) * th) / th);
        const float v1 = clamp01((bottom - static_cast<float>(row) * th) / th);
        for (long column = firstColumn; column <= lastColumn; ++column) {
            const float left = std::max(rx, static_cast<float>(column) * tw);
            const float right = std::min(rx + rw, static_cast<float>(column + 1) * tw);
            if (right - left <= kEdgeTolerance) {
                continue;
            }
            const float u0 = clamp01((left - static_cast<float>(column) * tw) / tw);
            const float u1 = clamp01((right - static_cast<float>(column) * tw) / tw);
            const SDL_FPoint uvs[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
            emit((left - rx) / rw, (right - rx) / rw, (top - ry) / rh, (bottom - ry) / rh, uvs);
        }
    }
}

bool SdlRenderer::drawFromPreparedCopy(SDL_Texture* source, BlendMode blend,
                                       const SDL_FPoint (&corners)[4], const Rect& region,
                                       SDL_Color color) {
    if (!_preparesCopies || !(blend == BlendMode::ALPHA || blend == BlendMode::ALPHA_PREMULTIPLIED ||
                              blend == BlendMode::ADDITIVE)) {
        return false;
    }
    // Upright and unmirrored: the picture's top-left corner comes first, its top-right second
    // and its bottom-left last, as SDL's own copies lay a picture out.
    const SDL_FPoint& topLeft = corners[0];
    if (!(corners[1].y == topLeft.y && corners[3].x == topLeft.x && corners[1].x > topLeft.x &&
          corners[3].y > topLeft.y)) {
        return false;
    }
    const auto whole = [](float value) { return std::fabs(value - std::round(value)) <= 1e-3f; };
    if (!(whole(region.origin.x) && whole(region.origin.y) && whole(region.size.width) &&
          whole(region.size.height))) {
        return false;
    }
    const SDL_FRect destination{topLeft.x, topLeft.y, corners[1].x - topLeft.x,
                                corners[3].y - topLeft.y};
    // SDL copies to whole pixels, cutting the fractions of the position and of the size.
    const auto pixels = [](float extent) {
        return static_cast<int>(std::clamp(extent, 1.0f, 1.0e6f));
    };
    SdlCopyKey key;
    key.source = source;
    key.region = SDL_Rect{static_cast<int>(std::lround(region.origin.x)),
                          static_cast<int>(std::lround(region.origin.y)),
                          static_cast<int>(std::lround(region.size.width)),
                          static_cast<int>(std::lround(region.size.height))};
    key.width = pixels(destination.w);
    key.height = pixels(destination.h);
    key.color = color;
    const bool plain = color.r == 255 && color.g == 255 && color.b == 255 && color.a == 255 &&
                       key.width == key.region.w && key.height == key.region.h;
    if (plain) {
        return false;  // SDL already copies it on its fast path
    }
    SDL_Texture* copy = preparedCopy(key);
    if (copy == nullptr) {
        return false;
    }
    flush();  // the copy lands over what was drawn before it
    SDL_SetTextureBlendMode(copy, toSdl(blend));
    SDL_RenderCopyF(_renderer, copy, nullptr, &destination);
    ++_preparedCopyDraws;
    return true;
}

SDL_Texture* SdlRenderer::preparedCopy(const SdlCopyKey& key) {
    if (SDL_Texture* kept = _copies.find(key)) {
        return kept;
    }
    if (!_copies.hasRoomFor(key)) {
        return nullptr;
    }
    SDL_Texture* copy = SDL_CreateTexture(_renderer, kTextureFormat, SDL_TEXTUREACCESS_TARGET,
                                          key.width, key.height);
    if (copy == nullptr) {
        return nullptr;  // drawn directly, as without copies
    }
    flush();
    // The region scaled and tinted once, by SDL's own blitter, written over the copy's pixels.
    SDL_SetRenderTarget(_renderer, copy);
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_SetTextureBlendMode(key.source, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(key.source, key.color.r, key.color.g, key.color.b);
    SDL_SetTextureAlphaMod(key.source, key.color.a);
    const bool copied = SDL_RenderCopy(_renderer, key.source, &key.region, nullptr) == 0;
    SDL_SetTextureColorMod(key.source, 255, 255, 255);
    SDL_SetTextureAlphaMod(key.source, 255);
    SDL_SetTextureBlendMode(key.source, SDL_BLENDMODE_BLEND);
    bindCurrentOutput();
    if (!copied) {
        SDL_DestroyTexture(copy);
        return nullptr;
    }
    _copies.add(key, copy);
    return copy;
}

void SdlRenderer::drawSolidRect(const SolidRect& rect) {
    if (_renderer == nullptr || _clipEmpty ||
        !(rect.rect.size.width > 0.0f && rect.rect.size.height > 0.0f)) {
        return;
    }
    const Color4B color = applyGroupOpacity(rect.color);
    const AffineTransform& t = rect.transform;
    const Projection& p = _projection;
    const PixelMap map{p.sx * t.a,  -p.sy * t.b,        p.sx * t.c,
                       -p.sy * t.d, p.ox + p.sx * t.tx, p.oy - p.sy * t.ty};
    const float x0 = rect.rect.getMinX();
    const float x1 = rect.rect.getMaxX();
    const float y0 = rect.rect.getMinY();
    const float y1 = rect.rect.getMaxY();
    if (color.a == 0 && drawsNothingWhenClear(rect.blend)) {
        return;
    }
    if (map.b == 0.0f && map.c == 0.0f) {
        fillUprightRect(map.apply(x0, y0), map.apply(x1, y1), color, toSdl(rect.blend));
        return;
    }
    // SDL's software renderer fills untextured triangles with a blend mode of its own
    // choosing: drawing from a white pixel keeps the mode asked for.
    useBatch(whiteTexture(), toSdl(rect.blend));
    const SDL_FPoint positions[4] = {map.apply(x0, y1), map.apply(x1, y1), map.apply(x1, y0),
                                     map.apply(x0, y0)};
    const SDL_FPoint uvs[4] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
    appendQuad(positions, uvs, SDL_Color{color.r, color.g, color.b, color.a});
}

void SdlRenderer::fillUprightRect(const SDL_FPoint& corner, const SDL_FPoint& opposite,
                                  const Color4B& color, SDL_BlendMode blend) {
    // A fill is one tight loop per row in SDL's software renderer, where a stretched white
    // pixel goes through the scaling, colour-modulating blitter (about ten times slower for a
    // full-screen shade). Edges are rounded to whole pixels as the triangles' are.
    const auto pixel = [](float value) {
        return static_cast<int>(std::lround(std::clamp(value, -1.0e8f, 1.0e8f)));
    };
    const int left = pixel(std::min(corner.x, opposite.x));
    const int right = pixel(std::max(corner.x, opposite.x));
    const int top = pixel(std::min(corner.y, opposite.y));
    const int bottom = pixel(std::max(corner.y, opposite.y));
    if (right <= left || bottom <= top) {
        return;
    }
    flush();  // the fill lands over what was drawn before it
    const SDL_Rect area{left, top, right - left, bottom - top};
    // An opaque colour blended over the target leaves just that colour: SDL's plain fill
    // writes it without the per-pixel blending.
    const bool opaqueOver = blend == SDL_BLENDMODE_BLEND && color.a == 255;
    if (blend == SDL_BLENDMODE_BLEND && !opaqueOver && fillFromTiles(area, color)) {
        return;
    }
    SDL_SetRenderDrawBlendMode(_renderer, opaqueOver ? SDL_BLENDMODE_NONE : blend);
    SDL_SetRenderDrawColor(_renderer, color.r, color.g, color.b, color.a);
    SDL_RenderFillRect(_renderer, &area);
}

bool SdlRenderer::fillFromTiles(const SDL_Rect& area, const Color4B& color) {
    // The window only: the blit keeps no alpha of its own (a render target must get the alpha
    // a blended fill gives it), which the window's pixels do not have.
    if (!_preparesCopies || !_targets.empty()) {
        return false;
    }
    const Uint32 rgb = (Uint32{color.r} << 16) | (Uint32{color.g} << 8) | Uint32{color.b};
    if (_fillTile == nullptr) {
        _fillTile = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STATIC,
                                      kFillTileWidth, kFillTileHeight);
        if (_fillTile == nullptr) {
            _preparesCopies = false;
            log("SdlRenderer: cannot make the tile for translucent fills (%s); filling directly",
                SDL_GetError());
            return false;
        }
        _fillTileFilled = false;
    }
    if (!_fillTileFilled || _fillTileColor != rgb) {
        const std::vector<Uint32> pixels(static_cast<std::size_t>(kFillTileWidth) * kFillTileHeight,
                                         rgb);
        if (SDL_UpdateTexture(_fillTile, nullptr, pixels.data(), kFillTileWidth * 4) != 0) {
            return false;
        }
        _fillTileColor = rgb;
        _fillTileFilled = true;
    }
    SDL_SetTextureBlendMode(_fillTile, SDL_BLENDMODE_BLEND);
    SDL_SetTextureAlphaMod(_fillTile, color.a);
    const int right = area.x + area.w;
    const int bottom = area.y + area.h;
    for (int y = area.y; y < bottom; y += kFillTileHeight) {
        for (int x = area.x; x < right; x += kFillTileWidth) {
            const SDL_Rect part{0, 0, std::min(kFillTileWidth, right - x),
                                std::min(kFillTileHeight, bottom - y)};
            const SDL_Rect at{x, y, part.w, part.h};
            SDL_RenderCopy(_renderer, _fillTile, &part, &at);
        }
    }
    return true;
}

}  // namespace engine
