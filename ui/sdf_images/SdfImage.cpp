/*
 * Builds the mesh and fills the material for a sprite drawn with a distance field. OnPopulateMesh
 * takes a margin from ComputePaddingLocalUnits and then lays out either one quad or a nine-slice
 * grid with a padded ring around it. Separately, GetModifiedMaterial and
 * ApplyEffectPropertiesToExistingMaterials send the effect values through ApplyEffectProperties,
 * which a derived class can extend. The knot arrays and the secondary texture buffer are common
 * scratch space, so their contents hold only within the call that fills them. The component's
 * material is ensured on Awake and OnEnable and released on OnDestroy.
 */
#include "ui/sdf_images/SdfImage.h"

#include "platform/engine/render/Material.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/render/Texture2D.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/VertexHelper.h"
#include "ui/sdf_images/SdfImageConstants.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace KorvaneModules::KorvaneUI {
namespace {

constexpr float kEpsilon = 0.0001f;

// Shared by every SDF image on the main thread, so rebuilding a mesh allocates nothing.
float XPositions[6];
float YPositions[6];
float XUvs[6];
float YUvs[6];
std::vector<Engine::SecondarySpriteTexture>& SecondaryScratch() {
    static std::vector<Engine::SecondarySpriteTexture> buffer(4);
    return buffer;
}

// A segment no longer than kEpsilon gets slope 0 in place of a division by almost nothing. With
// zero padding both end segments collapse this way, and MapAxis then holds the end UV beyond them.
float SegmentSlope(int k, const float (&positions)[6], const float (&uvs)[6]) {
    const float length = positions[k + 1] - positions[k];
    return length > kEpsilon ? (uvs[k + 1] - uvs[k]) / length : 0.0f;
}

Engine::UI::UIVertex Vertex(float x, float y, Engine::Color32 color, float u, float v, Engine::Vector4 outer,
                            float texel, float shadowU, float shadowV) {
    Engine::UI::UIVertex vertex;
    vertex.position = {x, y, 0.0f};
    vertex.color = color;
    vertex.uv0 = {u, v, 0.0f, 0.0f};
    vertex.uv1 = outer;
    vertex.uv2 = {texel, 0.0f, shadowU, shadowV};
    return vertex;
}

// The corners must run around the quad in order, since the two triangles share the diagonal from
// corner 0 to corner 2.
void AddQuad(Engine::UI::VertexHelper& vh, const Engine::UI::UIVertex (&quad)[4]) {
    const int start = vh.currentVertCount();
    for (const auto& v : quad)
        vh.AddVert(v);
    vh.AddTriangle(start, start + 1, start + 2);
    vh.AddTriangle(start + 2, start + 3, start);
}

} // namespace

// A copy shares the authored effects, never the materials.
SdfImage::SdfImage(const SdfImage& other)
    : Image(other), strokeEnabled_(other.strokeEnabled_), strokeColor_(other.strokeColor_),
      strokeWidth_(other.strokeWidth_), strokeSoftness_(other.strokeSoftness_),
      glowEnabled_(other.glowEnabled_), glowColor_(other.glowColor_), glowRadius_(other.glowRadius_),
      glowPower_(other.glowPower_), shadowEnabled_(other.shadowEnabled_), shadowColor_(other.shadowColor_),
      shadowOffset_(other.shadowOffset_), shadowSoftness_(other.shadowSoftness_),
      shadowDilate_(other.shadowDilate_) {}

namespace {

// The sprite's "_SDFTex", read through the shared scratch buffer (grown, never shrunk).
std::shared_ptr<Engine::Texture2D> FindSdfTexture(const Engine::Sprite& sprite) {
    const int count = sprite.GetSecondaryTextureCount();
    if (count == 0) return nullptr;
    auto& buffer = SecondaryScratch();
    if (count > static_cast<int>(buffer.size())) buffer.resize(static_cast<std::size_t>(count));
    const int read = sprite.GetSecondaryTextures(buffer);
    std::shared_ptr<Engine::Texture2D> found;
    // The loop goes on after a match so that each entry that was read is cleared; the first match
    // with a texture is the one returned.
    for (int i = 0; i < read; ++i) {
        auto& entry = buffer[static_cast<std::size_t>(i)];
        if (!found && entry.name == SdfImageConstants::SecondaryTextureName) found = entry.texture;
        entry.texture.reset(); // the scratch keeps no texture alive
    }
    return found;
}

} // namespace

// Goes by the name alone: an entry with the right name but a null texture still gives true,
// whereas FindSdfTexture passes over it.
bool SdfImage::SpriteHasSdfTexture(const Engine::Sprite* sprite) {
    if (sprite == nullptr) return false;
    const int count = sprite->GetSecondaryTextureCount();
    auto& buffer = SecondaryScratch();
    if (count > static_cast<int>(buffer.size())) buffer.resize(static_cast<std::size_t>(count));
    const int read = sprite->GetSecondaryTextures(buffer);
    bool has = false;
    for (int i = 0; i < read; ++i) {
        auto& entry = buffer[static_cast<std::size_t>(i)];
        has = has || entry.name == SdfImageConstants::SecondaryTextureName;
        entry.texture.reset();
    }
    return has;
}

const std::shared_ptr<Engine::Texture2D>& SdfImage::ResolveSdfTexture() {
    const auto& s = overrideSprite();
    const auto t = s ? s->texture() : nullptr;
    // The cached result stands while the sprite and its texture are the same. A sprite that
    // yielded no distance field is searched again on each call, so one attached later is picked
    // up.
    if (s == sdfSourceSprite_ && t == sdfSourceTexture_ && !(s && !sdfTexture_)) return sdfTexture_;
    sdfSourceSprite_ = s;
    sdfSourceTexture_ = t;
    sdfTexture_ = s ? FindSdfTexture(*s) : nullptr;
    return sdfTexture_;
}

void SdfImage::ApplyEffectProperties(Engine::Material& material) {
    const auto mainTex = mainTexture();
    material.SetTexture("_MainTex", mainTex ? mainTex : Engine::Texture2D::whiteTexture());
    material.SetTexture("_SDFTex", ResolveSdfTexture());
    material.SetFloat("_SdfSpread", SdfImageConstants::SpreadTexels);
    const Engine::Color off(0, 0, 0, 0);
    // A disabled effect is sent as a fully transparent colour, while its sizes are still written,
    // so enabling it again needs no other state.
    material.SetColor("_StrokeColor", strokeEnabled_ ? strokeColor_ : off);
    material.SetFloat("_StrokeWidth", strokeWidth_);
    material.SetFloat("_StrokeSoftness", strokeSoftness_);
    material.SetColor("_GlowColor", glowEnabled_ ? glowColor_ : off);
    material.SetFloat("_GlowRadius", glowRadius_);
    material.SetFloat("_GlowPower", glowPower_);
    material.SetColor("_ShadowColor", shadowEnabled_ ? shadowColor_ : off);
    material.SetFloat("_ShadowSoftness", shadowSoftness_);
    material.SetFloat("_ShadowDilate", shadowDilate_);
}

void SdfImage::ApplyEffectPropertiesToExistingMaterials() {
    ownMaterial_.ForEachExisting([this](Engine::Material& m) { ApplyEffectProperties(m); });
}

std::shared_ptr<Engine::Material>
SdfImage::GetModifiedMaterial(const std::shared_ptr<Engine::Material>& baseMaterial) {
    // The base class goes first, so this component's step starts from whatever material Image
    // returns.
    return ownMaterial_.Modify(Image::GetModifiedMaterial(baseMaterial), material(),
                               [this](Engine::Material& target) { ApplyEffectProperties(target); });
}

// The effects overlap, so the largest reach counts and not the sum. With the default values and
// all three enabled, the stroke needs 4 * 0.5 + 1 = 3, the glow 16 and the shadow 0 + 12 + max(4,
// 6) = 18, which gives 18 + 2 = 20. A negative dilate can shrink the shadow's share but never
// takes the result below zero.
float SdfImage::ComputePaddingLocalUnits() const {
    float p = 0.0f;
    if (strokeEnabled_) p = std::max(0.0f, strokeWidth_ * 0.5f + strokeSoftness_);
    if (glowEnabled_) p = std::max(p, glowRadius_);
    if (shadowEnabled_) {
        p = std::max(p, shadowDilate_ + shadowSoftness_ +
                            std::max(std::abs(shadowOffset_.x), std::abs(shadowOffset_.y)));
    }
    return p > 0.0f ? p + 2.0f : 0.0f;
}

float SdfImage::MapAxis(float position, const float (&positions)[6], const float (&uvs)[6]) {
    constexpr int last = 5;
    if (position <= positions[0]) return uvs[0] + (position - positions[0]) * SegmentSlope(0, positions, uvs);
    if (position >= positions[last]) {
        return uvs[last] + (position - positions[last]) * SegmentSlope(last - 1, positions, uvs);
    }
    // Positions must ascend. The first usable segment whose end reaches the position is taken:
    // between knots 20 and 80 with UVs 0.2 and 0.8, position 35 gives 0.2 + 0.25 * 0.6 = 0.35. The
    // clamp serves a position inside a skipped, collapsed segment, which lies just before the
    // segment that is used.
    for (int k = 0; k < last; ++k) {
        const float length = positions[k + 1] - positions[k];
        if (positions[k + 1] >= position && length > kEpsilon) {
            return uvs[k] +
                   std::clamp((position - positions[k]) / length, 0.0f, 1.0f) * (uvs[k + 1] - uvs[k]);
        }
    }
    // Reached when the position falls in a collapsed stretch at the very end.
    return uvs[last];
}

void SdfImage::BuildSimpleQuad(Engine::UI::VertexHelper& vh, const Engine::Sprite& sprite, float p) const {
    const Engine::Rect r = rectTransform()->rect();
    const Engine::Vector4 o = sprite.uvRect();
    const Engine::Rect s = sprite.rect();
    // The lower limit keeps the divisions below finite for a rectangle with no width or height.
    const float w = std::max(r.width, 0.001f);
    const float h = std::max(r.height, 0.001f);
    // UV per local unit, which turns padding and shadow offset into UV. A range from 0.25 to 0.75
    // over a width of 200 gives 0.0025, so 20 units of padding widen it by 0.05 on each side.
    const float du = (o.z - o.x) / w;
    const float dv = (o.w - o.y) / h;
    // The axes may be stretched differently, so their mean is used: a 100 by 50 sprite drawn at
    // 200 by 50 gives 0.5 * (2 + 1) = 1.5.
    const float texel = 0.5f * (w / std::max(s.width, 1.0f) + h / std::max(s.height, 1.0f));
    // Subtracted from the UVs below: each point looks up the shape at its own place minus the
    // offset, which makes the shadow appear moved by plus the offset.
    const float su = shadowEnabled_ ? du * shadowOffset_.x : 0.0f;
    const float sv = shadowEnabled_ ? dv * shadowOffset_.y : 0.0f;
    const Engine::Color32 c(color());
    const float x0 = r.x - p;
    const float x1 = r.x + r.width + p;
    const float y0 = r.y - p;
    const float y1 = r.y + r.height + p;
    const float u0 = o.x - du * p;
    const float u1 = o.z + du * p;
    const float v0 = o.y - dv * p;
    const float v1 = o.w + dv * p;
    const Engine::UI::UIVertex quad[4] = {
        Vertex(x0, y0, c, u0, v0, o, texel, u0 - su, v0 - sv),
        Vertex(x0, y1, c, u0, v1, o, texel, u0 - su, v1 - sv),
        Vertex(x1, y1, c, u1, v1, o, texel, u1 - su, v1 - sv),
        Vertex(x1, y0, c, u1, v0, o, texel, u1 - su, v0 - sv),
    };
    AddQuad(vh, quad);
}

void SdfImage::BuildSlicedMesh(Engine::UI::VertexHelper& vh, const Engine::Sprite& sprite, float p) const {
    const Engine::Rect r = rectTransform()->rect();
    const Engine::Vector4 o = sprite.uvRect();
    const Engine::Vector4 inner = sprite.innerUV();
    const float ppu = pixelsPerUnitMultiplier();
    Engine::Vector4 b = sprite.border() / ppu;
    // Borders that do not fit shrink in proportion.
    const float sumX = b.x + b.z;
    // Borders of 30 and 50 in a width of 40 become 15 and 25. The middle column then has no width
    // and is skipped when the quads are made.
    if (sumX != 0.0f && r.width < sumX) {
        b.x *= r.width / sumX;
        b.z *= r.width / sumX;
    }
    const float sumY = b.y + b.w;
    if (sumY != 0.0f && r.height < sumY) {
        b.y *= r.height / sumY;
        b.w *= r.height / sumY;
    }
    const float unitsPerTexel = 1.0f / std::max(ppu, 0.001f);
    // The UVs span the whole texture, which may be an atlas, so the divisor is the texture's width
    // and not the sprite's. Padding of 20 at 0.5 units per texel is 40 texels, or 40/1024 on a
    // texture 1024 wide.
    const float padU = p / (unitsPerTexel * std::max(static_cast<float>(sprite.texture()->width()), 1.0f));
    const float padV = p / (unitsPerTexel * std::max(static_cast<float>(sprite.texture()->height()), 1.0f));
    const float xMax = r.x + r.width;
    const float yMax = r.y + r.height;
    // Each axis has six knots: padded edge, sprite edge, border line, then the same mirrored.
    // Positions and UVs pair up by index, so both lists must keep this order.
    const float xs[6] = {r.x - p, r.x, r.x + b.x, xMax - b.z, xMax, xMax + p};
    const float ys[6] = {r.y - p, r.y, r.y + b.y, yMax - b.w, yMax, yMax + p};
    const float us[6] = {o.x - padU, o.x, inner.x, inner.z, o.z, o.z + padU};
    const float vs[6] = {o.y - padV, o.y, inner.y, inner.w, o.w, o.w + padV};
    std::copy(std::begin(xs), std::end(xs), XPositions);
    std::copy(std::begin(ys), std::end(ys), YPositions);
    std::copy(std::begin(us), std::end(us), XUvs);
    std::copy(std::begin(vs), std::end(vs), YUvs);
    const Engine::Color32 c(color());
    auto vertex = [&](int i, int j) {
        // The UV scale changes from segment to segment, so the shifted position is mapped anew; a
        // constant UV shift would be off wherever it crosses a border line.
        const float su =
            shadowEnabled_ ? MapAxis(XPositions[i] - shadowOffset_.x, XPositions, XUvs) : XUvs[i];
        const float sv =
            shadowEnabled_ ? MapAxis(YPositions[j] - shadowOffset_.y, YPositions, YUvs) : YUvs[j];
        return Vertex(XPositions[i], YPositions[j], c, XUvs[i], YUvs[j], o, unitsPerTexel, su, sv);
    };
    for (int column = 0; column < 5; ++column) {
        // Collapsed columns and rows would only add quads without area. Without padding the outer
        // ring drops out and at most 9 of the 25 cells remain.
        if (XPositions[column + 1] - XPositions[column] <= kEpsilon) continue;
        for (int row = 0; row < 5; ++row) {
            if (YPositions[row + 1] - YPositions[row] <= kEpsilon) continue;
            const Engine::UI::UIVertex quad[4] = {vertex(column, row), vertex(column, row + 1),
                                                  vertex(column + 1, row + 1), vertex(column + 1, row)};
            AddQuad(vh, quad);
        }
    }
}

void SdfImage::OnPopulateMesh(Engine::UI::VertexHelper& vh) {
    const auto& sprite = overrideSprite();
    // Without a sprite there is no UV rectangle to extend, so the base class draws its own mesh
    // with no padding.
    if (!sprite || rectTransform() == nullptr) {
        Image::OnPopulateMesh(vh);
        return;
    }
    vh.Clear();
    const float padding = ComputePaddingLocalUnits();
    // A sliced image whose sprite has no border takes the single quad, as do the other image
    // types.
    if (type() == Type::Sliced && sprite->border() != Engine::Vector4()) {
        BuildSlicedMesh(vh, *sprite, padding);
    } else {
        BuildSimpleQuad(vh, *sprite, padding);
    }
}

void SdfImage::EnsureCanvasChannels() {
    auto* c = canvas();
    if (c == nullptr) return;
    if ((c->additionalShaderChannels() & RequiredCanvasChannels) != RequiredCanvasChannels) {
        // The bits are added to those already set, so channels enabled for other graphics survive:
        // 4 becomes 7.
        c->SetAdditionalShaderChannels(c->additionalShaderChannels() | RequiredCanvasChannels);
    }
}

void SdfImage::Awake() {
    ownMaterial_.Ensure(material());
}

void SdfImage::OnEnable() {
    EnsureCanvasChannels();
    ownMaterial_.Ensure(material());
    // Marked dirty last, so the rebuild finds the channels and the material in place.
    SetAllDirty();
}

void SdfImage::OnDestroy() {
    ownMaterial_.Release();
}

} // namespace KorvaneModules::KorvaneUI
