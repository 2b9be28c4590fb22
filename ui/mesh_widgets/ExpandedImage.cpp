/*
 * Takes the mesh the base image builds, pushes its outer edges outward and extends the UVs at the
 * same rate, so the texture keeps its scale. Each vertex also gets the sprite's UV rectangle in
 * uv1, or the full 0..1 rectangle without an override sprite. The setter only stores the sizes and
 * marks the vertices dirty; the next OnPopulateMesh applies them.
 */
#include "ui/mesh_widgets/ExpandedImage.h"

#include "platform/engine/render/Sprite.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/VertexHelper.h"

#include <algorithm>

namespace KorvaneModules::KorvaneUI {
namespace {

constexpr float kZeroSqr = 1e-10f;

float SqrDistance(Engine::Vector4 a, Engine::Vector4 b) {
    const Engine::Vector4 d = a - b;
    return d.x * d.x + d.y * d.y + d.z * d.z + d.w * d.w;
}

} // namespace

void ExpandedImage::SetMeshExpansion(Engine::Vector4 expansion) {
    if (SqrDistance(expansion, meshExpansion_) < kZeroSqr) return;
    meshExpansion_ = {std::max(0.0f, expansion.x), std::max(0.0f, expansion.y), std::max(0.0f, expansion.z),
                      std::max(0.0f, expansion.w)};
    SetVerticesDirty();
}

void ExpandedImage::OnEnable() {
    EnsureTexCoord1Channel();
    SetAllDirty();
}

void ExpandedImage::EnsureTexCoord1Channel() {
    if (auto* c = canvas()) {
        // OR-ed in, so channels already enabled on the canvas stay on.
        c->SetAdditionalShaderChannels(c->additionalShaderChannels() |
                                       Engine::UI::AdditionalCanvasShaderChannels::TexCoord1);
    }
}

void ExpandedImage::OnPopulateMesh(Engine::UI::VertexHelper& vh) {
    Image::OnPopulateMesh(vh);
    // The canvas may have changed since the last rebuild (re-parenting): the channel goes with it.
    EnsureTexCoord1Channel();
    const int count = vh.currentVertCount();
    if (count == 0) return;
    Engine::UI::UIVertex v;
    vh.PopulateUIVertex(v, 0);
    MeshBounds b{
        {v.position.x, v.position.y}, {v.position.x, v.position.y}, {v.uv0.x, v.uv0.y}, {v.uv0.x, v.uv0.y}};
    for (int i = 1; i < count; ++i) {
        vh.PopulateUIVertex(v, i);
        b.min = Engine::Vector2::Min(b.min, {v.position.x, v.position.y});
        b.max = Engine::Vector2::Max(b.max, {v.position.x, v.position.y});
        b.uvMin = Engine::Vector2::Min(b.uvMin, {v.uv0.x, v.uv0.y});
        b.uvMax = Engine::Vector2::Max(b.uvMax, {v.uv0.x, v.uv0.y});
    }
    // Both sizes are divisors below, so a flat mesh stays as the base class built it, without uv1.
    if (b.width() <= 0.0f || b.height() <= 0.0f) return;
    const auto& s = overrideSprite();
    const Engine::Vector4 spriteRect = s ? s->uvRect() : Engine::Vector4(0, 0, 1, 1);
    const Engine::Vector4 e = meshExpansion_;
    const bool expand = SqrDistance(e, {}) >= kZeroSqr;
    for (int i = 0; i < count; ++i) {
        vh.PopulateUIVertex(v, i);
        if (expand) {
            const float tx = std::clamp((v.position.x - b.min.x) / b.width(), 0.0f, 1.0f);
            const float ty = std::clamp((v.position.y - b.min.y) / b.height(), 0.0f, 1.0f);
            // The left edge (tx 0) moves by -e.x, the right edge (tx 1) by +e.z, the rest in
            // proportion. With width 100, e.x 10 and e.z 20, x 0 becomes -10 and x 100 becomes
            // 120.
            const float x = v.position.x + tx * (e.x + e.z) - e.x;
            const float y = v.position.y + ty * (e.y + e.w) - e.y;
            // Needs the old position, so it runs before the overwrite: UVs 0 and 1 in that example
            // become -0.1 and 1.2.
            v.uv0.x += b.uvWidth() / b.width() * (x - v.position.x);
            v.uv0.y += b.uvHeight() / b.height() * (y - v.position.y);
            v.position.x = x;
            v.position.y = y;
        }
        v.uv1 = spriteRect;
        vh.SetUIVertex(v, i);
    }
}

} // namespace KorvaneModules::KorvaneUI
