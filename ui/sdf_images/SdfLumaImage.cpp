/*
 * Fills the distance-field image through lookup textures made from gradients: a primary one, or an
 * optional pair with a blend weight. The setters store the gradients and refresh their textures,
 * then either apply all properties to the existing materials again or, if just the weight moved,
 * write a single float. ApplyEffectProperties reads the same fields whenever the base class fills
 * a material, so both routes agree.
 */
#include "ui/sdf_images/SdfLumaImage.h"

#include "platform/engine/render/Material.h"
#include "platform/engine/render/Texture2D.h"
#include "ui/luma_gradients/GradientLutCache.h"

#include <algorithm>

namespace KorvaneModules::KorvaneUI {
namespace {

std::shared_ptr<Engine::Texture2D> CachedLut(const std::optional<Engine::Gradient>& g) {
    return g ? GradientLutCache::GetOrCreate(*g, 0) : nullptr;
}

} // namespace

void SdfLumaImage::SetGradient(std::optional<Engine::Gradient> gradient) {
    // No gradient means a default-constructed one, not an image without a fill.
    gradient_ = gradient ? std::move(*gradient) : Engine::Gradient();
    isPrimaryLutDirty_ = true;
    SetAllDirty();
}

void SdfLumaImage::SetGradientBlend(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // The weight is clamped before this test, so 1.5 after 1.0 counts as no change.
    if (t == gradientBlend_) return;
    gradientBlend_ = t;
    WriteBlendFloat();
}

void SdfLumaImage::SetGradientBlend(const Engine::Gradient* from, const Engine::Gradient* to, float t) {
    bool changed = false;
    // Gradients are compared by value, so passing equal ones on each frame costs no texture
    // lookup.
    const bool same =
        (from == nullptr && !blendFrom_) || (from != nullptr && blendFrom_ && *blendFrom_ == *from);
    if (!same) {
        blendFrom_ = from ? std::optional<Engine::Gradient>(*from) : std::nullopt;
        blendFromLut_ = CachedLut(blendFrom_);
        changed = true;
    }
    // The call stands first because || would skip it once the from side had changed.
    changed = SetBlendTarget(to) || changed;
    ApplyBlendChange(changed, t);
}

bool SdfLumaImage::SetBlendTarget(const Engine::Gradient* to) {
    const bool same = (to == nullptr && !blendTo_) || (to != nullptr && blendTo_ && *blendTo_ == *to);
    if (same) return false;
    blendTo_ = to ? std::optional<Engine::Gradient>(*to) : std::nullopt;
    blendToLut_ = CachedLut(blendTo_);
    return true;
}

void SdfLumaImage::SetGradientBlendTo(const Engine::Gradient* to, float t) {
    // Read before the reset: dropping a from gradient puts the primary texture back in its slot,
    // which takes a full update.
    const bool hadFrom = blendFrom_.has_value();
    blendFrom_.reset();
    blendFromLut_.reset();
    const bool targetChanged = SetBlendTarget(to);
    ApplyBlendChange(hadFrom || targetChanged, t);
}

void SdfLumaImage::ApplyBlendChange(bool changed, float t) {
    const bool old = hasGradientBlend_;
    // The target alone switches blending on; a from gradient without one merely replaces the
    // primary texture.
    hasGradientBlend_ = blendTo_.has_value();
    gradientBlend_ = std::clamp(t, 0.0f, 1.0f);
    if (old != hasGradientBlend_ || changed) {
        ApplyEffectPropertiesToExistingMaterials();
    } else {
        WriteBlendFloat();
    }
}

void SdfLumaImage::ClearGradientBlend() {
    if (!hasGradientBlend_ && gradientBlend_ == 0.0f) return;
    blendFrom_.reset();
    blendTo_.reset();
    blendFromLut_.reset();
    blendToLut_.reset();
    hasGradientBlend_ = false;
    gradientBlend_ = 0.0f;
    ApplyEffectPropertiesToExistingMaterials();
}

void SdfLumaImage::InvalidateGradientBlend() {
    // Fetched anew even though the gradients are equal, a case in which the setters keep the old
    // textures.
    blendFromLut_ = CachedLut(blendFrom_);
    blendToLut_ = CachedLut(blendTo_);
    ApplyEffectPropertiesToExistingMaterials();
}

void SdfLumaImage::WriteBlendFloat() {
    for (const auto& m : {LiveDefaultMaterial(), LiveMaterialInstance()}) {
        if (m) m->SetFloat("_GradientBlend", gradientBlend_);
    }
}

const std::shared_ptr<Engine::Texture2D>& SdfLumaImage::ResolvePrimaryLut() {
    // An engine texture can be destroyed while a pointer to it is still held, so the flag alone is
    // not enough.
    if (isPrimaryLutDirty_ || !Engine::IsAlive(primaryLut_)) {
        primaryLut_ = GradientLutCache::GetOrCreate(gradient_, 0);
        isPrimaryLutDirty_ = false;
    }
    return primaryLut_;
}

const std::shared_ptr<Engine::Texture2D>&
SdfLumaImage::ResolveSideLut(const std::optional<Engine::Gradient>& side,
                             std::shared_ptr<Engine::Texture2D>& lut) {
    if (side && !Engine::IsAlive(lut)) lut = GradientLutCache::GetOrCreate(*side, 0);
    return lut;
}

void SdfLumaImage::ApplyEffectProperties(Engine::Material& material) {
    SdfImage::ApplyEffectProperties(material);
    material.EnableKeyword(LumaFillKeyword);
    material.SetTexture("_GradientTex",
                        blendFrom_ ? ResolveSideLut(blendFrom_, blendFromLut_) : ResolvePrimaryLut());
    if (hasGradientBlend_) {
        material.SetTexture("_GradientTexB", ResolveSideLut(blendTo_, blendToLut_));
        material.SetFloat("_GradientBlend", gradientBlend_);
        material.EnableKeyword(BlendKeyword);
    } else {
        // The material is reused, so a keyword from an earlier blend would stay on.
        material.DisableKeyword(BlendKeyword);
    }
}

} // namespace KorvaneModules::KorvaneUI
