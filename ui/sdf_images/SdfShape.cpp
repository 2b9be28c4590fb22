/*
 * Turns a shape's settings into one padded quad and a set of shader properties.
 * GetModifiedMaterial runs ApplyShapeProperties, which bakes the ramp atlas when it is dirty
 * before passing it to the material, while OnPopulateMesh sizes the quad from the rect, the skew
 * and the shadow. The atlas holds the fill row first and the stroke row after it, and the row
 * numbers sent to the shader depend on that order. A one-shot glint is moved on by Update, which
 * dirties the material until the run ends.
 */
#include "ui/sdf_images/SdfShape.h"

#include "platform/engine/loop/Time.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/Texture2D.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/VertexHelper.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace KorvaneModules::KorvaneUI {
namespace {

// Texels per ramp. The bake divides by 255, this width less one, so the two must change together.
constexpr int kAtlasWidth = 256;

// Shared by every shape on the main thread.
std::vector<const Engine::Gradient*>& RampScratch() {
    // Holds borrowed pointers that are valid only during one bake, which clears the list before
    // and after use. Two slots are enough for a fill and a stroke, so later bakes don't allocate.
    static std::vector<const Engine::Gradient*> ramps = [] {
        std::vector<const Engine::Gradient*> v;
        v.reserve(2);
        return v;
    }();
    return ramps;
}

// Built once on first use, and stands in for a paint whose ramp is nullopt.
const Engine::Gradient& NeutralRampInstance() {
    static const Engine::Gradient neutral = SdfShape::NeutralRamp();
    return neutral;
}

} // namespace

// Copies the settings but not the own material, the atlas or the glint's progress and clock. The
// copy therefore bakes its own atlas, and a glint running in the source is idle in the copy.
SdfShape::SdfShape(const SdfShape& other)
    : Graphic(other), skew_(other.skew_), bulge_(other.bulge_), bevel_(other.bevel_),
      cornerRadius_(other.cornerRadius_), radiusPercent_(other.radiusPercent_), fill_(other.fill_),
      stroke_(other.stroke_), specStrength_(other.specStrength_), specColor_(other.specColor_),
      specAnchor_(other.specAnchor_), specAlong_(other.specAlong_), specOffset_(other.specOffset_),
      specLength_(other.specLength_), specWidth_(other.specWidth_), glintMode_(other.glintMode_),
      glintColor_(other.glintColor_), glintAngle_(other.glintAngle_), glintWidth_(other.glintWidth_),
      glintHardness_(other.glintHardness_), glintSpeed_(other.glintSpeed_), glintPause_(other.glintPause_),
      fillTexture_(other.fillTexture_), fillTexTile_(other.fillTexTile_),
      fillTexOffset_(other.fillTexOffset_), fillTexTint_(other.fillTexTint_), hasShadow_(other.hasShadow_),
      shadowSize_(other.shadowSize_), shadowStrength_(other.shadowStrength_),
      shadowColor_(other.shadowColor_), shadowOffset_(other.shadowOffset_) {}

Engine::Gradient SdfShape::NeutralRamp() {
    Engine::Gradient g;
    g.SetKeys({{Engine::Color::white, 0.0f}, {Engine::Color::white, 1.0f}}, {{1.0f, 0.0f}, {1.0f, 1.0f}});
    return g;
}

// Restarts a run from 0 even if one is under way, and replaces Loop mode. The clock is reset so
// that the first step doesn't count the time since an earlier run.
void SdfShape::PlayGlint() {
    glintProgress_ = 0.0f;
    glintMode_ = GlintMode::OneShot;
    glintLastT_ = Engine::Time::realtimeSinceStartupAsDouble();
    SetMaterialDirty();
}

void SdfShape::Rebuild() {
    atlasDirty_ = true;
    SetAllDirty();
}

// Enough when only the colours changed, as the mesh doesn't depend on the ramps.
void SdfShape::SetRampsDirty() {
    atlasDirty_ = true;
    SetMaterialDirty();
}

// In percent mode the shorter side counts: 24 percent of a 200 by 100 rect gives 24, and a
// negative side gives 0. Otherwise the radius is returned as set, without a clamp to the rect.
float SdfShape::ResolveRadius(const Engine::Rect& rect) const {
    return radiusPercent_ ? std::max(0.0f, std::min(rect.width, rect.height)) * cornerRadius_ / 100.0f
                          : cornerRadius_;
}

float SdfShape::SkewTangent() const {
    return skew_ == 0.0f ? 0.0f : std::tan(skew_ * std::numbers::pi_v<float> / 180.0f);
}

// Walks the outline from the middle of the right edge: half that edge (ey), a corner arc (a), the
// top edge (2 * ex), and so on round. For a 200 by 100 rect with offset 6 and radius 24, hx is 94,
// hy 44, ex 70, ey 20 and a about 37.7, so TopRight is at 20 + 18.85 = 38.85.
float SdfShape::SpecAnchorPosition(const Engine::Rect& rect, float radius) const {
    const float hx = std::max(rect.width / 2.0f - specOffset_, 0.0001f);
    const float hy = std::max(rect.height / 2.0f - specOffset_, 0.0001f);
    const float r = std::min({radius, hx, hy});
    const float ex = std::max(hx - r, 0.0f);
    const float ey = std::max(hy - r, 0.0f);
    const float a = r * 1.5707963f;
    // g, h and e are the distances at which the top-left, bottom-left and bottom-right arcs begin.
    // In the example they are about 197.7, 275.4 and 453.1. The middle of an edge is the mean of
    // its two ends, and the middle of a corner is the arc's start plus a / 2.
    const float g = a + ey + 2.0f * ex;
    const float h = 2.0f * ey + a + g;
    const float e = 2.0f * ex + a + h;
    switch (specAnchor_) {
    case SpecAnchorPos::RightEdge:
        return 0.0f;
    case SpecAnchorPos::TopRight:
        return ey + a / 2.0f;
    case SpecAnchorPos::TopEdge:
        return (a + ey + g) / 2.0f;
    case SpecAnchorPos::TopLeft:
        return g + a / 2.0f;
    case SpecAnchorPos::LeftEdge:
        return (a + g + h) / 2.0f;
    case SpecAnchorPos::BottomLeft:
        return h + a / 2.0f;
    case SpecAnchorPos::BottomEdge:
        return (a + h + e) / 2.0f;
    case SpecAnchorPos::BottomRight:
        break;
    }
    return e + a / 2.0f;
}

// Does nothing while the atlas exists and is not dirty. A paint that is off takes no row, so
// switching one on or off needs a new bake as much as a colour change does.
void SdfShape::BakeAtlasIfDirty() {
    if (!atlasDirty_ && atlas_) return;
    auto& ramps = RampScratch();
    ramps.clear();
    if (fill_.on) ramps.push_back(fill_.ramp ? &*fill_.ramp : &NeutralRampInstance());
    if (stroke_.on) ramps.push_back(stroke_.ramp ? &*stroke_.ramp : &NeutralRampInstance());
    // At least one row, so the texture has a valid height when both paints are off.
    const int rows = std::max(1, static_cast<int>(ramps.size()));
    // The texture is replaced only when the row count changes; a colour change rewrites the pixels
    // of the existing one.
    if (!atlas_ || atlas_->height() != rows) {
        if (atlas_) atlas_->Destroy();
        atlas_ = std::make_shared<Engine::Texture2D>(kAtlasWidth, rows);
        atlas_->SetName("SdfShape RampAtlas");
        atlas_->SetMipChain(false);
        atlas_->SetLinear(false);
        atlas_->SetWrapMode(Engine::TextureWrapMode::Clamp);
        atlas_->SetFilterMode(Engine::FilterMode::Bilinear);
        atlas_->SetDontSave(true);
    }
    if (ramps.empty()) {
        atlas_->SetPixel(0, 0, Engine::Color::white);
    } else {
        for (int row = 0; row < rows; ++row) {
            // Texel 0 samples the ramp at 0 and texel 255 at exactly 1, so both end keys are
            // reached.
            for (int i = 0; i < kAtlasWidth; ++i)
                atlas_->SetPixel(
                    i, row, ramps[static_cast<std::size_t>(row)]->Evaluate(static_cast<float>(i) / 255.0f));
        }
    }
    atlas_->Apply();
    ramps.clear();
    atlasDirty_ = false;
}

void SdfShape::ApplyShapeProperties(Engine::Material& material) {
    const Engine::Rect rect = rectTransform() ? rectTransform()->rect() : Engine::Rect();
    const float radius = ResolveRadius(rect);
    // Must come before the atlas and its height are read below, since the bake may replace the
    // texture.
    BakeAtlasIfDirty();
    material.SetFloat("_Skew", SkewTangent());
    material.SetFloat("_Bulge", bulge_ * BulgeScale);
    auto flag = [this](int corner) { return (bevel_ & corner) != 0 ? 1.0f : 0.0f; };
    material.SetVector("_Bevel", {flag(TopLeft), flag(TopRight), flag(BottomRight), flag(BottomLeft)});
    material.SetVector("_Geo", {radius, fill_.on ? 1.0f : 0.0f, stroke_.on ? 1.0f : 0.0f, stroke_.width});
    material.SetVector("_FillP",
                       {static_cast<float>(fill_.mode), fill_.angle, fill_.on ? 0.0f : -1.0f, 0.0f});
    // The stroke's row is 1 below an active fill, 0 when it is alone, and -1 when it is off.
    const float strokeRow = !stroke_.on ? -1.0f : (fill_.on ? 1.0f : 0.0f);
    material.SetVector("_StrokeP",
                       {static_cast<float>(stroke_.mode), stroke_.angle, strokeRow, stroke_.elevation});
    material.SetTexture("_RampAtlas", atlas_);
    material.SetFloat("_RampRows", static_cast<float>(std::max(1, atlas_ ? atlas_->height() : 0)));
    material.SetTexture("_FillTex", fillTexture_ ? fillTexture_ : Engine::Texture2D::blackTexture());
    material.SetFloat("_FillTexOn", fillTexture_ ? 1.0f : 0.0f);
    material.SetVector("_FillTexP", {fillTexTile_, fillTexOffset_.x, fillTexOffset_.y, 0.0f});
    material.SetColor("_FillTexTint", fillTexTint_);
    material.SetVector("_Shadow", {shadowSize_, hasShadow_ ? shadowStrength_ : 0.0f, 0.0f, 0.0f});
    material.SetColor("_ShadowColor", shadowColor_);
    material.SetVector("_ShadowOffset", {shadowOffset_.x, shadowOffset_.y, 0.0f, 0.0f});
    material.SetFloat("_SpecStrength", specStrength_);
    material.SetColor("_SpecColor", specColor_);
    // With no specular strength the position isn't worked out, and these two vectors keep their
    // earlier values.
    if (specStrength_ > 0.0f) {
        material.SetVector("_SpecAnchor", {SpecAnchorPosition(rect, radius) + specAlong_, 0.0f, 0.0f, 0.0f});
        material.SetVector("_SpecShape", {specLength_, specWidth_, specOffset_, 0.0f});
    }
    material.SetVector("_GlintP", {glintAngle_, glintWidth_, glintHardness_, 0.0f});
    material.SetVector("_GlintT", {std::max(glintSpeed_, 0.0001f), std::max(glintPause_, 0.0001f),
                                   static_cast<float>(glintMode_), glintProgress_});
    material.SetColor("_GlintColor", glintColor_);
}

std::shared_ptr<Engine::Material>
SdfShape::GetModifiedMaterial(const std::shared_ptr<Engine::Material>& baseMaterial) {
    // The base class's result is passed on to the own material, with the callback that fills in
    // the shape's properties.
    return ownMaterial_.Modify(Graphic::GetModifiedMaterial(baseMaterial), material(),
                               [this](Engine::Material& target) { ApplyShapeProperties(target); });
}

// Clearing first means that a missing transform or an empty rect leaves no geometry, not the
// previous quad.
void SdfShape::OnPopulateMesh(Engine::UI::VertexHelper& vh) {
    vh.Clear();
    if (rectTransform() == nullptr) return;
    const Engine::Rect r = rectTransform()->rect();
    if (r.width <= 0.0f || r.height <= 0.0f) return;
    // Skew moves the top and bottom edges by tan * height / 2: at 45 degrees and height 100 that
    // is 50, plus a margin of 2. The shadow offset is added on both sides whatever its sign, so
    // the default shadow (size 16, offset -8) makes py 2 + 16 + 8 = 26.
    float px = std::abs(SkewTangent()) * r.height * 0.5f + 2.0f;
    float py = 2.0f;
    if (hasShadow_) {
        px += shadowSize_ + std::abs(shadowOffset_.x);
        py += shadowSize_ + std::abs(shadowOffset_.y);
    }
    const float cx = r.x + r.width / 2.0f;
    const float cy = r.y + r.height / 2.0f;
    const Engine::Color32 c(color());
    const Engine::Vector4 half{r.width / 2.0f, r.height / 2.0f, 0.0f, 0.0f};
    const float xs[2] = {r.x - px, r.x + r.width + px};
    const float ys[2] = {r.y - py, r.y + r.height + py};
    const int start = vh.currentVertCount();
    // The corners go round the quad, so the two triangles share the diagonal from the first to the
    // third.
    for (const auto& [i, j] : std::array<std::pair<int, int>, 4>{{{0, 0}, {0, 1}, {1, 1}, {1, 0}}}) {
        Engine::UI::UIVertex v;
        v.position = {xs[i], ys[j], 0.0f};
        v.color = c;
        v.uv0 = {xs[i] - cx, ys[j] - cy, 0.0f, 0.0f};
        v.uv1 = half;
        vh.AddVert(v);
    }
    vh.AddTriangle(start, start + 1, start + 2);
    vh.AddTriangle(start + 2, start + 3, start);
}

void SdfShape::Update() {
    if (glintMode_ != GlintMode::OneShot || glintProgress_ < 0.0f) return;
    const double now = Engine::Time::realtimeSinceStartupAsDouble();
    const double dt = now - glintLastT_;
    glintLastT_ = now;
    // A step counts at most 0.1 s, so a long frame can't skip the glint. At speed 2 a run lasts
    // half a second and one step adds no more than 0.2.
    glintProgress_ += static_cast<float>(std::min(dt, 0.1)) * std::max(glintSpeed_, 0.0001f);
    // -1 marks the run as over and makes the next Update return early; the call below still sends
    // this last value to the material.
    if (glintProgress_ > 1.0f) glintProgress_ = -1.0f;
    SetMaterialDirty();
}

void SdfShape::EnsureCanvasChannels() {
    auto* c = canvas();
    // The test works because the required mask is a single bit. The OR keeps channels that other
    // graphics on the canvas asked for.
    if (c != nullptr && (c->additionalShaderChannels() & RequiredCanvasChannels) == 0) {
        c->SetAdditionalShaderChannels(c->additionalShaderChannels() | RequiredCanvasChannels);
    }
}

void SdfShape::Awake() {
    ownMaterial_.Ensure(material());
}

void SdfShape::OnEnable() {
    EnsureCanvasChannels();
    ownMaterial_.Ensure(material());
    atlasDirty_ = true;
    // Keeps the time spent disabled out of a glint that was under way.
    glintLastT_ = Engine::Time::realtimeSinceStartupAsDouble();
    SetAllDirty();
}

void SdfShape::OnDestroy() {
    ownMaterial_.Release();
    if (atlas_) atlas_->Destroy();
    atlas_.reset();
}

} // namespace KorvaneModules::KorvaneUI
