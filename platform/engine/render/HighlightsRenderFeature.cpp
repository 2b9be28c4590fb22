/*
 * Draws highlight triangles on the CPU into a scaled-down screen mask and publishes that mask as a
 * global shader texture. OnCameraSetup provides the mask, Execute rasterises into it and remembers
 * what it drew, and OnFinishCameraStackRendering lets go of it. When the next triangles match the
 * remembered ones, RepublishMaskOf can offer the earlier mask again without any drawing. The
 * feature owns the pass, shares its settings with it, and decides through a process-wide toggle
 * whether the pass is handed out at all.
 */
#include "platform/engine/render/HighlightsRenderFeature.h"

#include "platform/engine/loop/Screen.h"
#include "platform/engine/render/RenderLayers.h"
#include "platform/engine/render/Shader.h"
#include "platform/engine/render/Texture2D.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// Shared by every feature object, and not put back by anything here when a run ends.
bool runtimeToggle = true;

// Twice the signed area of triangle a, b, p: positive when p lies to the left of the line from a
// to b, zero on the line.
float Edge(Vector2 a, Vector2 b, Vector2 p) {
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

float Channel(std::uint8_t value) {
    return static_cast<float>(value) / 255.0f;
}

// Clamps first so that an overshoot cannot wrap around, then rounds: 0.5 becomes 127.5 and is
// stored as 128.
std::uint8_t Byte(float value) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

// Bilinear, with the texture's wrap mode at the edges.
Color Sample(const Texture2D& texture, Vector2 uv) {
    // Texel centres sit at half coordinates, hence the 0.5. In a texture 4 wide, u = 0.5 gives x =
    // 1.5, an even mix of texels 1 and 2. At u = 0, x is -0.5 and floor gives -1, so GetPixel must
    // accept indices outside the texture.
    const float x = uv.x * static_cast<float>(texture.width()) - 0.5f;
    const float y = uv.y * static_cast<float>(texture.height()) - 0.5f;
    const int x0 = static_cast<int>(std::floor(x));
    const int y0 = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(x0);
    const float fy = y - static_cast<float>(y0);
    const Color a = Color::LerpUnclamped(texture.GetPixel(x0, y0), texture.GetPixel(x0 + 1, y0), fx);
    const Color b = Color::LerpUnclamped(texture.GetPixel(x0, y0 + 1), texture.GetPixel(x0 + 1, y0 + 1), fx);
    return Color::LerpUnclamped(a, b, fy);
}

// Alpha blended over what is there, sampled at pixel centres.
void Rasterize(std::vector<Color32>& target, int width, int height, const HighlightTriangle& triangle,
               float scale) {
    // Positions shrink by the same factor as the mask, so a triangle covers the same part of the
    // mask as of the screen.
    const Vector2 p0 = triangle.position[0] * scale;
    const Vector2 p1 = triangle.position[1] * scale;
    const Vector2 p2 = triangle.position[2] * scale;
    const float area = Edge(p0, p1, p2);
    // Drops triangles with almost no area, which would divide by nearly zero below. Written as a
    // negated comparison so that a NaN area is dropped too.
    if (!(std::fabs(area) > 1e-8f)) return;
    // The bounding box is cut to the target, so a triangle wholly outside it leaves the loops
    // empty and no index goes out of range.
    const int xMin = std::max(0, static_cast<int>(std::floor(std::min({p0.x, p1.x, p2.x}))));
    const int yMin = std::max(0, static_cast<int>(std::floor(std::min({p0.y, p1.y, p2.y}))));
    const int xMax = std::min(width - 1, static_cast<int>(std::ceil(std::max({p0.x, p1.x, p2.x}))));
    const int yMax = std::min(height - 1, static_cast<int>(std::ceil(std::max({p0.y, p1.y, p2.y}))));
    // A missing or destroyed texture leaves the triangle filled with its plain colour.
    const Texture2D* texture = IsAlive(triangle.texture) ? triangle.texture.get() : nullptr;
    for (int y = yMin; y <= yMax; ++y) {
        for (int x = xMin; x <= xMax; ++x) {
            const Vector2 c{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            // Barycentric weights. Dividing by the signed area makes them positive inside for
            // either winding. For corners (0,0), (4,0), (0,4) the area value is 16, and the centre
            // (0.5, 0.5) gets 12/16 = 0.75, 2/16 = 0.125 and the remaining 0.125.
            const float w0 = Edge(p1, p2, c) / area;
            const float w1 = Edge(p2, p0, c) / area;
            const float w2 = 1.0f - w0 - w1;
            if (w0 < 0.0f || w1 < 0.0f || w2 < 0.0f) continue;
            Color source = triangle.color;
            if (texture != nullptr) {
                const Vector2 uv = triangle.uv[0] * w0 + triangle.uv[1] * w1 + triangle.uv[2] * w2;
                const Color texel = Sample(*texture, uv);
                source = {source.r * texel.r, source.g * texel.g, source.b * texel.b, source.a * texel.a};
            }
            Color32& pixel = target[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                    static_cast<std::size_t>(x)];
            const float keep = 1.0f - source.a;
            // The colour is multiplied by its alpha as it is stored: red at alpha 0.5 over an
            // all-zero pixel leaves red 128 and alpha 128, not red 255.
            pixel = Color32(Byte(source.r * source.a + Channel(pixel.r) * keep),
                            Byte(source.g * source.a + Channel(pixel.g) * keep),
                            Byte(source.b * source.a + Channel(pixel.b) * keep),
                            Byte(source.a + Channel(pixel.a) * keep));
        }
    }
}

} // namespace

// The casts cut off fractions and the result may be 0 on a tiny screen; callers that build or
// compare a texture raise it to 1.
void HighlightsRenderPassSettings::GetMaskResolution(int& highLightMapWidth, int& highLightMapHeight) const {
    highLightMapWidth = static_cast<int>(renderScale * static_cast<float>(Screen::width()));
    highLightMapHeight = static_cast<int>(renderScale * static_cast<float>(Screen::height()));
}

// The argument is moved from, so the later initialisers read the member passSettings_, which must
// be declared before them and must not be null. The event is copied here, so changing it in the
// settings afterwards does not alter the pass's copy.
HighlightsRenderPass::HighlightsRenderPass(std::shared_ptr<const HighlightsRenderPassSettings> passSettings)
    : passSettings_(std::move(passSettings)), shaderTagIdList_(ShaderTags.begin(), ShaderTags.end()),
      renderPassEvent_(passSettings_->renderPassEvent), descriptorWidth_(Screen::width()),
      descriptorHeight_(Screen::height()) {}

void HighlightsRenderPass::OnCameraSetup() {
    passSettings_->GetMaskResolution(descriptorWidth_, descriptorHeight_);
    const int width = std::max(descriptorWidth_, 1);
    const int height = std::max(descriptorHeight_, 1);
    const bool matches = IsAlive(highlightsTextureHandle_) && highlightsTextureHandle_->width() == width &&
                         highlightsTextureHandle_->height() == height;
    // A mask of the right size is kept with its pixels as they are. Since Execute blends over
    // them, a fresh mask at the same size needs the old one released first.
    if (matches) return;
    highlightsTextureHandle_ = std::make_shared<Texture2D>(width, height);
    highlightsTextureHandle_->SetName(HighlightConstants::HighlightsTextureName);
    highlightsTextureHandle_->SetFilterMode(FilterMode::Bilinear);
    highlightsTextureHandle_->SetWrapMode(TextureWrapMode::Repeat);
    highlightsTextureHandle_->SetMipChain(false);
    highlightsTextureHandle_->SetDontSave(true);
    highlightsTextureHandle_->SetPixels32(
        std::vector<Color32>(static_cast<std::size_t>(width) * static_cast<std::size_t>(height)));
}

void HighlightsRenderPass::Execute(const std::vector<HighlightTriangle>& triangles) {
    if (!highlightsTextureHandle_) OnCameraSetup();
    Texture2D& mask = *highlightsTextureHandle_;
    const float scale = HighlightsRenderPassSettings::renderScale;
    // With no triangles the pixel copy is skipped, but the mask is still published, so shaders do
    // not go on reading an earlier one.
    if (!triangles.empty()) {
        std::vector<Color32> pixels = mask.GetPixels32();
        for (const HighlightTriangle& triangle : triangles)
            Rasterize(pixels, mask.width(), mask.height(), triangle, scale);
        mask.SetPixels32(pixels);
    }
    mask.Apply(false);
    Shader::SetGlobalTexture(HighlightConstants::HighlightsTextureName, highlightsTextureHandle_);
    lastMask_ = highlightsTextureHandle_;
    lastTriangles_ = triangles;
    // Holds entries for textured triangles only: textured, plain, textured gives two revisions, at
    // indices 0 and 1.
    lastRevisions_.clear();
    for (const HighlightTriangle& triangle : triangles)
        if (triangle.texture) lastRevisions_.push_back(triangle.texture->revision());
}

bool HighlightsRenderPass::RepublishMaskOf(const std::vector<HighlightTriangle>& triangles) {
    // The pass keeps only a weak reference here, so the old mask can be reused only while
    // something else still holds it; this lock keeps it alive for the rest of the call.
    const auto last = lastMask_.lock();
    int width = 0;
    int height = 0;
    passSettings_->GetMaskResolution(width, height);
    // A screen resize changes the expected size, and the caller then has to draw again.
    if (!IsAlive(last) || last->width() != std::max(width, 1) || last->height() != std::max(height, 1))
        return false;
    if (triangles.size() != lastTriangles_.size()) return false;
    std::size_t revision = 0;
    for (std::size_t i = 0; i < triangles.size(); ++i) {
        const HighlightTriangle& a = triangles[i];
        const HighlightTriangle& b = lastTriangles_[i];
        if (a.texture != b.texture) return false;
        // The index advances only for textured triangles, matching how Execute filled the list.
        // The texture comparison above ensures both lists have textures in the same places, so it
        // stays in range. The revision catches a texture whose content changed while the object
        // stayed the same.
        if (a.texture && a.texture->revision() != lastRevisions_[revision++]) return false;
        if (a.color.r != b.color.r || a.color.g != b.color.g || a.color.b != b.color.b ||
            a.color.a != b.color.a)
            return false;
        for (std::size_t k = 0; k < 3; ++k)
            if (!a.position[k].Equals(b.position[k]) || !a.uv[k].Equals(b.uv[k])) return false;
    }
    Shader::SetGlobalTexture(HighlightConstants::HighlightsTextureName, last);
    return true;
}

void HighlightsRenderPass::OnFinishCameraStackRendering() {
    // Drops the pass's own hold only. The weak reference and the remembered triangles stay, as
    // RepublishMaskOf needs them after this point.
    highlightsTextureHandle_.reset();
}

void HighlightsRenderPass::Dispose() {
    highlightsTextureHandle_.reset();
}

// The feature and the pass point to one settings object, so passSettings_ has to be built first.
HighlightsRenderFeature::HighlightsRenderFeature()
    : passSettings_(std::make_shared<HighlightsRenderPassSettings>()),
      renderPass_(std::make_unique<HighlightsRenderPass>(passSettings_)) {}

HighlightsRenderFeature::~HighlightsRenderFeature() {
    renderPass_->Dispose();
}

bool HighlightsRenderFeature::RuntimeToggle() {
    return runtimeToggle;
}

void HighlightsRenderFeature::SetRuntimeToggle(bool on) {
    runtimeToggle = on;
}

HighlightsRenderPass* HighlightsRenderFeature::AddRenderPasses(bool gameIsRunning) {
    // The feature keeps ownership of the pass; null means there is nothing to run this time.
    return gameIsRunning && runtimeToggle ? renderPass_.get() : nullptr;
}

bool HighlightsRenderFeature::DrawsLayer(int layer) const {
    // The range check comes first because shifting by a negative count or by 32 is undefined. The
    // unsigned shift keeps layer 31 valid. A LayerMask of 40 draws layers 3 and 5 only.
    return layer >= 0 && layer < 32 && (static_cast<unsigned>(passSettings_->LayerMask) & (1u << layer)) != 0;
}

HighlightsRenderFeature& HighlightsRenderFeature::Default() {
    // The lambda runs once, on the first call, so the tutorial highlight layer is only the
    // starting mask and later changes to the settings are not overwritten.
    static HighlightsRenderFeature& feature = []() -> HighlightsRenderFeature& {
        static HighlightsRenderFeature made;
        made.passSettings_->LayerMask = static_cast<int>(1u << RenderLayers::TutorialHighlights);
        return made;
    }();
    return feature;
}

} // namespace Engine
