#pragma once

#include "platform/engine/core/Signal.h"
#include "platform/engine/math/Gradient.h"
#include "platform/engine/ui/Image.h"
#include "ui/canvas_materials/ComponentMaterial.h"
#include "ui/luma_gradients/GradientSlot.h"

#include <memory>
#include <optional>

namespace Engine {
class Material;
class Shader;
class Texture2D;
} // namespace Engine

namespace KorvaneModules::KorvaneUI {

class GradientTexture;

// A canvas sprite image recoloured through a gradient: the sprite is authored in grey and its
// shader looks each texel's luminance up in a LUT baked from the gradient (or the asset that
// replaces it). It can blend towards a second gradient and cycle a phase without new textures.
// It draws with its own material, carrying the stencil state of the masks above it.
class LumaImage : public Engine::UI::Image {
public:
    static constexpr const char* kShaderName = "UI/LumaToGradient";
    static constexpr const char* kGradientTex = "_GradientTex";
    static constexpr const char* kGradientTexB = "_GradientTexB";
    static constexpr const char* kGradientBlend = "_GradientBlend";
    static constexpr const char* kGradientPhase = "_GradientPhase";
    static constexpr const char* BlendKeyword = "LUMA_GRADIENT_BLEND";
    static constexpr const char* PhaseKeyword = "LUMA_GRADIENT_PHASE";
    static constexpr int kMinShift = -255;
    static constexpr int kMaxShift = 256;

    LumaImage() = default;
    LumaImage(const LumaImage& other);

    // The asset's gradient when an asset is set, else the inline one.
    const Engine::Gradient& Gradient() const;
    // None becomes the empty gradient; drops the asset.
    void SetGradient(std::optional<Engine::Gradient> gradient);
    const std::shared_ptr<GradientTexture>& GradientTextureAsset() const { return gradientTexture_; }
    void SetGradientTextureAsset(std::shared_ptr<GradientTexture> asset);
    int Shift() const { return shift_; }
    // Kept in -255..256.
    void SetShift(int shift);
    float GradientBlend() const { return gradientBlend_; }
    // Clamped to [0, 1]; writes floats only and does not turn blending on.
    void SetGradientBlend(float t);
    float GradientPhase() const { return gradientPhase_; }
    // Wrapped into [0, 1).
    void SetGradientPhase(float value);
    bool HasGradientBlend() const { return hasGradientBlend_; }

    void SetGradientBlend(const Engine::Gradient& from, const Engine::Gradient& to, float t);
    void SetGradientBlend(const std::shared_ptr<GradientTexture>& from,
                          const std::shared_ptr<GradientTexture>& to, float t);
    // Blends from the image's own gradient.
    void SetGradientBlendTo(const Engine::Gradient& to, float t);
    void SetGradientBlendTo(const std::shared_ptr<GradientTexture>& to, float t);
    void ClearGradientBlend();
    void InvalidateGradientBlend();

    // An unshifted asset draws from its own texture; anything else through the cache.
    static std::shared_ptr<Engine::Texture2D>
    GetGradientLut(const std::shared_ptr<GradientTexture>& gradientAsset,
                   const Engine::Gradient* inlineGradient, int shift);

    std::shared_ptr<Engine::Material>
    GetModifiedMaterial(const std::shared_ptr<Engine::Material>& baseMaterial) override;

    // For tests and the drawing side: the component's own materials.
    const std::shared_ptr<Engine::Material>& defaultMaterial() const {
        return ownMaterial_.defaultMaterial();
    }
    const std::shared_ptr<Engine::Material>& materialInstance() const { return ownMaterial_.instance(); }
    bool ownsDefaultMaterial() const { return ownMaterial_.ownsDefaultMaterial(); }

protected:
    virtual void ApplyGradientProperties(Engine::Material& material);
    // A hook for subclasses: nothing here.
    virtual void ApplyAdditionalMaterialProperties(Engine::Material& /*material*/) {}

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Reapplies every gradient property (textures and keywords) to the existing materials.
    void ApplyGradientPropertiesToExistingMaterials();
    // Writes only the blend and phase floats.
    void WriteGradientBlendToExistingMaterials();
    void InvalidateLuts();
    void Refresh();

private:
    const std::shared_ptr<Engine::Texture2D>& ResolvePrimaryLut();
    void ApplyBlendChange(bool changed, float t);
    void ListenToGradientTexture();
    void StopListening();

    Engine::Gradient gradient_;
    std::shared_ptr<GradientTexture> gradientTexture_;
    int shift_ = 0;

    ComponentMaterial ownMaterial_{kShaderName, "Luma Material"};
    std::shared_ptr<GradientTexture> subscribedGradientTexture_;
    Engine::Subscription gradientTextureSubscription_;
    std::shared_ptr<Engine::Texture2D> primaryLut_;
    bool isPrimaryLutDirty_ = true;
    GradientSlot blendFrom_;
    GradientSlot blendTo_;
    bool hasGradientBlend_ = false;
    float gradientBlend_ = 0.0f;
    float gradientPhase_ = 0.0f;
};

} // namespace KorvaneModules::KorvaneUI
