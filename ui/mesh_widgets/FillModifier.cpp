/*
 * Crops a finished mesh by sliding the vertices beyond a cut line back onto it and interpolating
 * their UVs to match. The cut is placed across the bounds of the whole mesh, then applied quad by
 * quad, so a mesh of several quads is cropped as one shape. Setting the amount only marks the
 * graphic dirty; ModifyMesh does the cropping during a rebuild.
 */
#include "ui/mesh_widgets/FillModifier.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/ui/VertexHelper.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace KorvaneModules::KorvaneUI {
namespace {

bool Approximately(float a, float b) {
    // The tolerance is relative to the larger value; the tiny floor lets two zeros compare as
    // equal.
    return std::abs(b - a) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)),
                                      std::numeric_limits<float>::denorm_min() * 8.0f);
}

} // namespace

void FillModifier::SetFillAmount(float amount) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (Approximately(amount, fillAmount_)) return;
    fillAmount_ = amount;
    if (gameObject() != nullptr) {
        if (auto* graphic = gameObject()->GetComponent<Engine::UI::Graphic>()) graphic->SetVerticesDirty();
    }
}

void FillModifier::ModifyMesh(Engine::UI::VertexHelper& vh) {
    if (!isActiveAndEnabled() || fillAmount_ >= 1.0f || vh.currentVertCount() == 0) return;
    const bool horizontal = axis == FillAxis::Horizontal;
    auto along = [horizontal](const Engine::UI::UIVertex& v) {
        return horizontal ? v.position.x : v.position.y;
    };
    auto uvAlong = [horizontal](const Engine::UI::UIVertex& v) { return horizontal ? v.uv0.x : v.uv0.y; };
    const int count = vh.currentVertCount();
    Engine::UI::UIVertex v;
    vh.PopulateUIVertex(v, 0);
    float lo = along(v);
    float hi = lo;
    for (int i = 1; i < count; ++i) {
        vh.PopulateUIVertex(v, i);
        lo = std::min(lo, along(v));
        hi = std::max(hi, along(v));
    }
    if (!(hi > lo)) return;
    // With bounds 0 to 200 and an amount of 0.25, the cut lies at 50, or at 150 when filled from
    // the far edge.
    const float cut = isFilledFromFarEdge ? hi + (lo - hi) * fillAmount_ : lo + (hi - lo) * fillAmount_;
    Engine::UI::UIVertex quad[4];
    // Relies on vertices coming in groups of four, one group per quad.
    for (int start = 0; start + 4 <= count; start += 4) {
        for (int k = 0; k < 4; ++k)
            vh.PopulateUIVertex(quad[k], start + k);
        int lowest = 0;
        int highest = 0;
        for (int k = 1; k < 4; ++k) {
            if (along(quad[k]) < along(quad[lowest])) lowest = k;
            if (along(quad[k]) > along(quad[highest])) highest = k;
        }
        const float low = along(quad[lowest]);
        const float high = along(quad[highest]);
        // The clamp handles quads wholly beyond the cut: all four corners land on it with one
        // shared UV, leaving no area. A quad from 40 to 60 cut at 50 gives s 0.5, the middle of
        // its UV range.
        const float s = high == low ? 0.0f : std::clamp((cut - low) / (high - low), 0.0f, 1.0f);
        const float cutUv = uvAlong(quad[lowest]) + (uvAlong(quad[highest]) - uvAlong(quad[lowest])) * s;
        for (int k = 0; k < 4; ++k) {
            auto& q = quad[k];
            const bool beyond = isFilledFromFarEdge ? along(q) < cut : along(q) > cut;
            if (!beyond) continue;
            if (horizontal) {
                q.position.x = cut;
                q.uv0.x = cutUv;
            } else {
                q.position.y = cut;
                q.uv0.y = cutUv;
            }
            vh.SetUIVertex(q, start + k);
        }
    }
}

} // namespace KorvaneModules::KorvaneUI
