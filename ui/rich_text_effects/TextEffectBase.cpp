/*
 * Reruns a text effect each time its label lays out its mesh, and asks for a new layout when the
 * effect's surroundings change. While enabled, the base class has ModifyText subscribed to the
 * label's pre-render signal. Its late update folds a new rectangle size or parent into the dirty
 * flag, so several changes in one frame cost one rebuild. The bend effect rewrites the vertices in
 * place, one mesh at a time.
 */
#include "ui/rich_text_effects/TextEffectBase.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace KorvaneModules::RichTextUtilities {

void TextEffectBase::OnEnable() {
    if (richText.get() == nullptr)
        richText = Engine::Ref<Engine::UI::RichTextLabel>(GetComponent<Engine::UI::RichTextLabel>());
    if (auto* label = richText.get()) {
        preRender_ =
            label->onPreRenderText().Subscribe([this](Engine::UI::RichTextInfo& info) { ModifyText(info); });
    }
    // Starting values for the comparisons in LateUpdate, so that being enabled does not by itself
    // count as a change.
    if (const auto* rect = Engine::UI::RectTransform::Of(gameObject())) lastSize_ = rect->rect().size();
    lastParent_ = transform()->parent();
}

void TextEffectBase::OnDisable() {
    preRender_.Reset();
}

void TextEffectBase::LateUpdate() {
    if (const auto* rect = Engine::UI::RectTransform::Of(gameObject())) {
        const Engine::Vector2 size = rect->rect().size();
        if (size != lastSize_) {
            lastSize_ = size;
            isDirty_ = true;
        }
    }
    if (transform()->parent() != lastParent_) {
        lastParent_ = transform()->parent();
        isDirty_ = true;
    }
    if (!isDirty_) return;
    // Cleared before the rebuild, so a SetDirty call made during it is kept for the next late
    // update.
    isDirty_ = false;
    if (auto* label = richText.get()) label->ForceMeshUpdate();
}

void TextBendEffect::ModifyText(Engine::UI::RichTextInfo& textInfo) {
    for (auto& mesh : textInfo.meshInfo) {
        auto& vertices = mesh.vertices;
        if (vertices.empty()) continue;
        auto bounds = [&vertices](float& minX, float& maxX, float& minY, float& maxY) {
            minX = maxX = vertices[0].x;
            minY = maxY = vertices[0].y;
            for (const auto& v : vertices) {
                minX = std::min(minX, v.x);
                maxX = std::max(maxX, v.x);
                minY = std::min(minY, v.y);
                maxY = std::max(maxY, v.y);
            }
        };
        float minX = 0;
        float maxX = 0;
        float minY = 0;
        float maxY = 0;
        bounds(minX, maxX, minY, maxY);
        const float cx = (minX + maxX) / 2;
        const float cy = (minY + maxY) / 2;
        const float h = (maxY - minY) / 2;
        // The floor keeps the division below away from zero when the bend is 0 or negative.
        const float r = std::max(bendAmount_, kMinRadius);
        for (auto& v : vertices) {
            // Distance from the middle becomes an angle, height becomes distance from the circle's
            // centre. With a bend of 100 and text from -50 to 50 across and -10 to 10 high, the
            // bottom middle point has radius 100 and lands at y 0, while the bottom right corner
            // turns by 0.5 radians and lands near (47.9, -12.2).
            const float angle = (v.x - cx) / r;
            const float radius = r + h + v.y;
            v = {cx + radius * std::sin(angle), (cy - bendAmount_) + radius * std::cos(angle), 0.0f};
        }
        // Bending moves the vertical middle of the mesh, so the bounds are measured again and the
        // mesh is shifted back to its old middle.
        if (center_) {
            bounds(minX, maxX, minY, maxY);
            const float shift = cy - (minY + maxY) / 2;
            for (auto& v : vertices)
                v.y += shift;
        }
    }
}

} // namespace KorvaneModules::RichTextUtilities
