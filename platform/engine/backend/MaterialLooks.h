#pragma once

#include "platform/engine/ui/Forward.h"

#include <memory>

namespace Engine {

class Material;
class Texture2D;
struct DrawCommand;

// The look of the named canvas shaders the game's components feed, done on the CPU for the
// window: there are no shader programs here, so each named shader gets a plain approximation
// that shows what the component set, not its exact shading. Results are cached per input.
namespace MaterialLooks {

inline constexpr const char* HighlightOverlayShaderName =
    "BrisevaleGameboardGameCore/TutorialHighlightOverlay";
// The view tutorials' overlay: the same darkening, faded by its canvas group.
inline constexpr const char* FadeableHighlightOverlayShaderName = "RaviZezu/TutorialHighlightOverlayFadeable";

// The tutorial overlay's shader: a darkening that the "_TutorialHighlights" mask cuts open (the
// image is expected to cover the screen, as the mask does).
// "UI/LumaToGradient": every texel's luminance looked up in "_GradientTex" (mixed with
// "_GradientTexB" by "_GradientBlend" under "LUMA_GRADIENT_BLEND", offset by "_GradientPhase"
// under "LUMA_GRADIENT_PHASE"), alpha kept. Other shaders: the texture as it is.
std::shared_ptr<Texture2D> TextureFor(const std::shared_ptr<Texture2D>& texture, const Material& material);

// For a graphic's own mesh (`mesh` is what became `cmd`'s vertices, one for one): the luma look
// above; "UI/SdfImage" draws the sprite with a plain outline in "_StrokeColor"; "UI/SdfShape"
// draws a rounded rectangle ("_Geo" radius) filled and stroked with its ramps' middle colours.
void Apply(DrawCommand& cmd, const Material& material, const UI::VertexHelper& mesh);

// Drops the cached textures.
void ClearCache();

} // namespace MaterialLooks
} // namespace Engine
