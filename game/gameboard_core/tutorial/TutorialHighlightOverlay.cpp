/*
 * Darkens the screen for a tutorial and cuts soft round holes in the darkening. Show and Clear
 * start a fade that Update steps, and each step writes one progress value into the image's alpha.
 * AddWorldCutout adds blobs for the mask, while Clear destroys them at once and lets the darkening
 * fade out after them. Awake has to run before a fade can be seen, since it finds the image and
 * gives it the material.
 */
#include "game/gameboard_core/tutorial/TutorialHighlightOverlay.h"

#include "core/fibers/FiberAnimation.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/HighlightsRenderFeature.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/RenderLayers.h"
#include "platform/engine/render/Shader.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/render/Texture2D.h"
#include "platform/engine/ui/RawImage.h"

#include <algorithm>
#include <cmath>

namespace BrisevaleGameboardGameCore {

namespace {

// Eases 0 to 1 with a flat slope at both ends: 0.25 gives 0.0625 * 2.5 = 0.156. The input has to
// lie in 0 to 1, which the caller's clamp ensures.
float Smooth(float t) {
    return t * t * (3.0f - 2.0f * t);
}

std::shared_ptr<Engine::Sprite> MakeBlobSprite() {
    constexpr int size = TutorialHighlightOverlay::BLOB_TEXTURE_SIZE;
    constexpr float half = size / 2.0f;
    auto texture = std::make_shared<Engine::Texture2D>(size, size);
    texture->SetName("HighlightBlob");
    texture->SetWrapMode(Engine::TextureWrapMode::Clamp);
    texture->SetDontSave(true);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // The half pixel measures from pixel centres and keeps the blob symmetric: columns 0
            // and 63 give -31.5 and 31.5.
            const float dx = static_cast<float>(x) + 0.5f - half;
            const float dy = static_cast<float>(y) + 0.5f - half;
            const float r = std::sqrt(dx * dx + dy * dy) / half;
            // Zero inside the solid radius and 1 at the rim: r = 0.675 gives 0.325 / 0.65 = 0.5,
            // and so an alpha of 0.5. In the corners r exceeds 1, and the clamp keeps them fully
            // transparent.
            const float c = std::clamp((r - TutorialHighlightOverlay::BLOB_SOLID_RADIUS) /
                                           (1.0f - TutorialHighlightOverlay::BLOB_SOLID_RADIUS),
                                       0.0f, 1.0f);
            texture->SetPixel(x, y, Engine::Color(1, 1, 1, 1.0f - Smooth(Smooth(c))));
        }
    }
    texture->Apply(false);
    // With as many pixels per unit as the texture is wide, the sprite measures one unit, so
    // AddWorldCutout can use a size directly as a scale.
    auto sprite = Engine::Sprite::Create(texture, Engine::Rect(0, 0, size, size), {0.5f, 0.5f},
                                         static_cast<float>(size));
    sprite->SetName("HighlightBlob");
    return sprite;
}

} // namespace

const std::shared_ptr<Engine::Sprite>& TutorialHighlightOverlay::BlobSprite() {
    static const std::shared_ptr<Engine::Sprite> sprite = MakeBlobSprite();
    return sprite;
}

void TutorialHighlightOverlay::Awake() {
    image_ = GetComponent<Engine::UI::RawImage>();
    overlayMaterial_ = std::make_shared<Engine::Material>(Engine::Shader::Find(OVERLAY_SHADER_NAME));
    overlayMaterial_->SetName(OVERLAY_SHADER_NAME);
    overlayMaterial_->SetDontSave(true);
    if (auto* image = image_.get()) {
        image->SetMaterial(overlayMaterial_);
        image->SetRaycastTarget(false);
    }
    SetFade(0.0f);
}

void TutorialHighlightOverlay::Show() {
    Engine::HighlightsRenderFeature::SetRuntimeToggle(true);
    FadeTo(1.0f);
}

void TutorialHighlightOverlay::Clear() {
    DestroyBlobs();
    FadeTo(0.0f);
}

void TutorialHighlightOverlay::FadeTo(float target) {
    // The fade starts from the present progress, so a Clear halfway through a Show continues from
    // that alpha without a jump.
    fadeFiber_.Start(Fade(fadeProgress_, target));
}

Fibers::Routine TutorialHighlightOverlay::Fade(float source, float target) {
    co_yield FiberAnimation::Animate(
        FADE_DURATION, Engine::AnimationCurve::EaseInOut(0, 0, 1, 1),
        [this, source, target](float t) { SetFade(source + (target - source) * t); }, false);
    // Reached only once the animation has ended, so the highlights pass stays on while the
    // darkening is still visible.
    if (target <= 0.001f) Engine::HighlightsRenderFeature::SetRuntimeToggle(false);
}

void TutorialHighlightOverlay::SetFade(float value) {
    fadeProgress_ = value;
    if (auto* image = image_.get()) {
        image->SetColor(Engine::Color(1, 1, 1, value));
        image->SetEnabled(value > 0.001f);
    }
}

void TutorialHighlightOverlay::AddWorldCutout(Engine::Vector3 worldPosition, Engine::Vector2 worldSize) {
    Engine::GameObject* blob = Engine::GameObject::Create("HighlightBlob", transform());
    blob->AddComponent<Engine::SpriteRenderer>()->SetSprite(BlobSprite());
    blob->SetLayer(Engine::RenderLayers::NameToLayer(HIGHLIGHTS_LAYER_NAME));
    blob->transform()->SetPosition(worldPosition);
    const Engine::Vector3 scale = transform()->lossyScale();
    // The blob is a child, so the overlay's own scale multiplies its size, and the division
    // cancels that: a world size of 2 under a scale of 0.01 needs a local scale of 200. A zero
    // scale gives 0 instead of a division by zero.
    blob->transform()->SetLocalScale({scale.x != 0.0f ? worldSize.x / scale.x : 0.0f,
                                      scale.y != 0.0f ? worldSize.y / scale.y : 0.0f, 1.0f});
    blobs_.emplace_back(blob);
}

std::vector<Engine::GameObject*> TutorialHighlightOverlay::Blobs() const {
    std::vector<Engine::GameObject*> out;
    for (const auto& blob : blobs_)
        if (blob) out.push_back(blob.get());
    return out;
}

void TutorialHighlightOverlay::DestroyBlobs() {
    for (const auto& blob : blobs_)
        if (blob) Engine::Object::Destroy(blob.get());
    blobs_.clear();
}

void TutorialHighlightOverlay::OnDestroy() {
    // The fade is stopped first, so no later step touches the image or switches anything during
    // the teardown.
    fadeFiber_.Terminate();
    DestroyBlobs();
    Engine::HighlightsRenderFeature::SetRuntimeToggle(false);
    // Only the overlay's own material is taken off; one that was set on the image since then
    // stays.
    if (auto* image = image_.get(); image != nullptr && image->material() == overlayMaterial_)
        image->SetMaterial(nullptr);
    overlayMaterial_.reset();
}

} // namespace BrisevaleGameboardGameCore
