#include "engine/platform/sdl/SdlRenderer.h"

namespace engine {

class SdlTextureHandle : public TextureHandle {};

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : _renderer(renderer) {}

SdlRenderer::~SdlRenderer() = default;

void SdlRenderer::beginFrame() {}
void SdlRenderer::endFrame() {}
void SdlRenderer::drawTexturedQuad(const TexturedQuad& /*quad*/) {}
void SdlRenderer::drawSolidRect(const SolidRect& /*rect*/) {}
bool SdlRenderer::pushRenderTarget(RenderTarget* /*target*/) {
    return false;
}
void SdlRenderer::popRenderTarget() {}
bool SdlRenderer::readPixels(Image& /*out*/) {
    return false;
}
void SdlRenderer::flush() {}

}  // namespace engine
