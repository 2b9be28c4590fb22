#pragma once

#include <memory>

namespace Engine {

class Material;
class Texture2D;

// The look of the named canvas shaders the game's components feed, done on the CPU for the
// window: there are no shader programs here, so each named shader gets a plain approximation
// that shows what the component set (not its exact shading).
namespace MaterialLooks {

// "UI/LumaToGradient": every texel's luminance looked up in "_GradientTex" (mixed with
// "_GradientTexB" by "_GradientBlend" under "LUMA_GRADIENT_BLEND", offset by "_GradientPhase"
// under "LUMA_GRADIENT_PHASE"), alpha kept. Cached per texture, LUTs and their revisions.
// Other shaders: the texture as it is.
std::shared_ptr<Texture2D> TextureFor(const std::shared_ptr<Texture2D>& texture, const Material& material);

// Drops the cached recoloured textures.
void ClearCache();

} // namespace MaterialLooks
} // namespace Engine
