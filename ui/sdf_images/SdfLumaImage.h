#pragma once

#include "platform/engine/math/Gradient.h"
#include "ui/sdf_images/SdfImage.h"

#include <memory>
#include <optional>

namespace KorvaneModules::KorvaneUI {

// An SDF image whose shape is filled with a gradient looked up from the sprite's luminance, with
// an optional blend toward a second gradient. LUTs come from the shared cache, unshifted.
class SdfLumaImage : public SdfImage {
public:
    static constexpr const char* LumaFillKeyword = "SDF_LUMA_FILL";
    static constexpr const char* BlendKeyword = "SDF_GRADIENT_BLEND";

    SdfLumaImage() = default;
    SdfLumaImage(const SdfLumaImage& other) : SdfImage(other), gradient_(other.gradient_) {}

    const Engine::Gradient& Gradient() const { return gradient_; }
    // None becomes the empty gradient.
    void SetGradient(std::optional<Engine::Gradient> gradient);
    float GradientBlend() const { return gradientBlend_; }
    // Clamped to [0, 1]; writes only the blend float.
    void SetGradientBlend(float t);
    bool HasGradientBlend() const { return hasGradientBlend_; }

    // Sides equal to the current ones count as unchanged (only the float is written).
    void SetGradientBlend(const Engine::Gradient* from, const Engine::Gradient* to, float t);
    void SetGradientBlendTo(const Engine::Gradient* to, float t);
    void ClearGradientBlend();
    void InvalidateGradientBlend();

protected:
    void ApplyEffectProperties(Engine::Material& material) override;

private:
    bool SetBlendTarget(const Engine::Gradient* to);
    void ApplyBlendChange(bool changed, float t);
    void WriteBlendFloat();
    const std::shared_ptr<Engine::Texture2D>& ResolvePrimaryLut();
    static const std::shared_ptr<Engine::Texture2D>&
    ResolveSideLut(const std::optional<Engine::Gradient>& side, std::shared_ptr<Engine::Texture2D>& lut);

    Engine::Gradient gradient_;
    std::shared_ptr<Engine::Texture2D> primaryLut_;
    bool isPrimaryLutDirty_ = true;
    std::optional<Engine::Gradient> blendFrom_;
    std::optional<Engine::Gradient> blendTo_;
    std::shared_ptr<Engine::Texture2D> blendFromLut_;
    std::shared_ptr<Engine::Texture2D> blendToLut_;
    bool hasGradientBlend_ = false;
    float gradientBlend_ = 0.0f;
};

} // namespace KorvaneModules::KorvaneUI
