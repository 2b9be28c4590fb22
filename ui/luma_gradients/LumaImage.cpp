/*
 * Keeps a material's gradient textures, floats and keywords in step with the gradients, shift,
 * blend and phase set on an image. Changes to the primary gradient or the shift mark the lookup
 * textures stale and dirty the graphic, so that GetModifiedMaterial fills the material anew. Blend
 * and phase changes are written straight into the materials that already exist. A change signalled
 * by a subscribed gradient asset takes the first route. Enabling subscribes and refreshes,
 * disabling unsubscribes, and destroying also releases the materials.
 */
#include "ui/luma_gradients/LumaImage.h"

#include "platform/engine/render/Material.h"
#include "platform/engine/render/Shader.h"
#include "platform/engine/render/Texture2D.h"
#include "ui/luma_gradients/GradientLutCache.h"
#include "ui/luma_gradients/GradientTexture.h"

#include <algorithm>
#include <cmath>

namespace KorvaneModules::KorvaneUI {
namespace {

float Wrap01(float value) {
    return std::clamp(value - std::floor(value), 0.0f, 1.0f);
}

} // namespace

// A copy is a new component: it shares the authored values, never the materials or listening.
LumaImage::LumaImage(const LumaImage& other)
    : Image(other), gradient_(other.gradient_), gradientTexture_(other.gradientTexture_),
      shift_(other.shift_) {}

const Engine::Gradient& LumaImage::Gradient() const {
    return gradientTexture_ ? gradientTexture_->gradient() : gradient_;
}

void LumaImage::SetGradient(std::optional<Engine::Gradient> gradient) {
    gradient_ = gradient ? std::move(*gradient) : Engine::Gradient();
    SetGradientTextureAsset(nullptr);
    // Needed even after the call above, which returns early when no asset was set and would leave
    // the new inline gradient undrawn.
    InvalidateLuts();
    Refresh();
}

void LumaImage::SetGradientTextureAsset(std::shared_ptr<GradientTexture> asset) {
    if (asset == gradientTexture_) return;
    StopListening();
    gradientTexture_ = std::move(asset);
    ListenToGradientTexture();
    InvalidateLuts();
    Refresh();
}

void LumaImage::SetShift(int shift) {
    shift = std::clamp(shift, kMinShift, kMaxShift);
    if (shift == shift_) return;
    shift_ = shift;
    // The shift is baked into the lookup textures, so a new one makes the primary and both blend
    // textures stale.
    InvalidateLuts();
    Refresh();
}

void LumaImage::SetGradientBlend(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    if (t == gradientBlend_) return;
    gradientBlend_ = t;
    WriteGradientBlendToExistingMaterials();
}

void LumaImage::SetGradientPhase(float value) {
    const float v = Wrap01(value);
    if (v == gradientPhase_) return;
    const float old = gradientPhase_;
    gradientPhase_ = v;
    // Crossing zero switches the phase keyword, which needs the full reapply: 0 to 0.2 takes this
    // branch, while 0.2 to 0.3 just writes floats.
    if ((v > 0.0f) != (old > 0.0f)) {
        ApplyGradientPropertiesToExistingMaterials();
    } else {
        WriteGradientBlendToExistingMaterials();
    }
}

void LumaImage::SetGradientBlend(const Engine::Gradient& from, const Engine::Gradient& to, float t) {
    // Both results are stored before they are combined; calling Set inside the || would skip the
    // second slot whenever the first had changed.
    const bool fromChanged = blendFrom_.Set(&from, shift_);
    const bool toChanged = blendTo_.Set(&to, shift_);
    ApplyBlendChange(fromChanged || toChanged, t);
}

void LumaImage::SetGradientBlend(const std::shared_ptr<GradientTexture>& from,
                                 const std::shared_ptr<GradientTexture>& to, float t) {
    const bool fromChanged = blendFrom_.Set(from, shift_);
    const bool toChanged = blendTo_.Set(to, shift_);
    ApplyBlendChange(fromChanged || toChanged, t);
}

void LumaImage::SetGradientBlendTo(const Engine::Gradient& to, float t) {
    // With the from slot cleared, ApplyGradientProperties falls back to the image's primary
    // texture as the starting side.
    const bool fromChanged = blendFrom_.Clear();
    const bool toChanged = blendTo_.Set(&to, shift_);
    ApplyBlendChange(fromChanged || toChanged, t);
}

void LumaImage::SetGradientBlendTo(const std::shared_ptr<GradientTexture>& to, float t) {
    const bool fromChanged = blendFrom_.Clear();
    const bool toChanged = blendTo_.Set(to, shift_);
    ApplyBlendChange(fromChanged || toChanged, t);
}

void LumaImage::ApplyBlendChange(bool changed, float t) {
    const bool hadBlend = hasGradientBlend_;
    hasGradientBlend_ = blendTo_.IsAssigned;
    gradientBlend_ = std::clamp(t, 0.0f, 1.0f);
    // A changed slot, or blending going on or off, needs textures and keywords rewritten. When
    // neither happens, moving t from 0.3 to 0.4 costs just the float writes.
    if (hadBlend != hasGradientBlend_ || changed) {
        ApplyGradientPropertiesToExistingMaterials();
    } else {
        WriteGradientBlendToExistingMaterials();
    }
}

void LumaImage::ClearGradientBlend() {
    if (!hasGradientBlend_ && gradientBlend_ == 0.0f) return;
    blendFrom_.Clear();
    blendTo_.Clear();
    hasGradientBlend_ = false;
    gradientBlend_ = 0.0f;
    ApplyGradientPropertiesToExistingMaterials();
}

void LumaImage::InvalidateGradientBlend() {
    blendFrom_.Invalidate(shift_);
    blendTo_.Invalidate(shift_);
    ApplyGradientPropertiesToExistingMaterials();
}

std::shared_ptr<Engine::Texture2D>
LumaImage::GetGradientLut(const std::shared_ptr<GradientTexture>& gradientAsset,
                          const Engine::Gradient* inlineGradient, int shift) {
    // The asset's own texture carries no shift, so it serves shift 0 alone; a null from it falls
    // through to the cache.
    if (shift == 0 && gradientAsset) {
        if (auto texture = gradientAsset->GetTextureForRendering()) return texture;
    }
    const Engine::Gradient* gradient = gradientAsset ? &gradientAsset->gradient() : inlineGradient;
    return GradientLutCache::GetOrCreate(gradient, shift);
}

const std::shared_ptr<Engine::Texture2D>& LumaImage::ResolvePrimaryLut() {
    // The texture can be destroyed while this pointer still holds it, so a dead one is rebuilt
    // even when not marked dirty.
    if (isPrimaryLutDirty_ || !Engine::IsAlive(primaryLut_)) {
        primaryLut_ = GetGradientLut(gradientTexture_, &gradient_, shift_);
        isPrimaryLutDirty_ = false;
    }
    return primaryLut_;
}

void LumaImage::ApplyGradientProperties(Engine::Material& material) {
    material.SetTexture(kGradientTex,
                        blendFrom_.IsAssigned ? blendFrom_.ResolveLut(shift_) : ResolvePrimaryLut());
    if (hasGradientBlend_) {
        material.SetTexture(kGradientTexB, blendTo_.ResolveLut(shift_));
        material.SetFloat(kGradientBlend, gradientBlend_);
        material.EnableKeyword(BlendKeyword);
    } else {
        material.DisableKeyword(BlendKeyword);
    }
    if (gradientPhase_ > 0.0f) {
        material.SetFloat(kGradientPhase, gradientPhase_);
        material.EnableKeyword(PhaseKeyword);
    } else {
        material.DisableKeyword(PhaseKeyword);
    }
}

void LumaImage::ApplyGradientPropertiesToExistingMaterials() {
    ownMaterial_.ForEachExisting([this](Engine::Material& m) {
        ApplyGradientProperties(m);
        ApplyAdditionalMaterialProperties(m);
    });
}

void LumaImage::WriteGradientBlendToExistingMaterials() {
    ownMaterial_.ForEachExisting([this](Engine::Material& m) {
        // No keyword is touched here, so this suits only changes that leave blending and phase
        // switched on or off as they were.
        m.SetFloat(kGradientBlend, gradientBlend_);
        m.SetFloat(kGradientPhase, gradientPhase_);
    });
}

void LumaImage::InvalidateLuts() {
    isPrimaryLutDirty_ = true;
    blendFrom_.Invalidate(shift_);
    blendTo_.Invalidate(shift_);
}

void LumaImage::Refresh() {
    // A component that is not alive is left alone; OnEnable dirties everything anyway.
    if (!IsAlive()) return;
    SetMaterialDirty();
    SetVerticesDirty();
}

void LumaImage::ListenToGradientTexture() {
    if (gradientTexture_ == subscribedGradientTexture_) return;
    StopListening();
    if (gradientTexture_) {
        // The callback captures a raw this, so the subscription must be reset before the component
        // goes away.
        gradientTextureSubscription_ = gradientTexture_->SubscribeChanged([this] {
            InvalidateLuts();
            Refresh();
        });
    }
    // Remembering the asset makes a repeat call do nothing, such as OnEnable after the setter has
    // already subscribed.
    subscribedGradientTexture_ = gradientTexture_;
}

void LumaImage::StopListening() {
    gradientTextureSubscription_.Reset();
    subscribedGradientTexture_.reset();
}

std::shared_ptr<Engine::Material>
LumaImage::GetModifiedMaterial(const std::shared_ptr<Engine::Material>& baseMaterial) {
    return ownMaterial_.Modify(Image::GetModifiedMaterial(baseMaterial), material(),
                               [this](Engine::Material& target) {
                                   ApplyGradientProperties(target);
                                   ApplyAdditionalMaterialProperties(target);
                               });
}

void LumaImage::Awake() {
    ownMaterial_.Ensure(material());
}

void LumaImage::OnEnable() {
    ListenToGradientTexture();
    // The asset may have changed while nothing was subscribed, so textures resolved earlier are
    // not relied on.
    InvalidateLuts();
    ownMaterial_.Ensure(material());
    SetAllDirty();
}

void LumaImage::OnDisable() {
    StopListening();
}

void LumaImage::OnDestroy() {
    // Repeated from OnDisable because the asset setter subscribes even on a disabled component.
    StopListening();
    ownMaterial_.Release();
}

} // namespace KorvaneModules::KorvaneUI
