#pragma once

#include "ui/luma_gradients/LumaImage.h"

namespace KorvaneModules::KorvaneUI {

// A gradient-mapped image whose blend toward a second gradient is authored on the component:
// applied when enabled and whenever the secondary gradient changes.
class LumaImageBlended : public LumaImage {
public:
    LumaImageBlended() = default;
    LumaImageBlended(const LumaImageBlended& other);

    // Template settings (apply with the setters below once the image lives).
    float gradientBlend = 0.0f;
    float gradientPhase = 0.0f;

    const Engine::Gradient& SecondaryGradient() const;
    // None becomes the empty gradient; drops the secondary asset.
    void SetSecondaryGradient(std::optional<Engine::Gradient> gradient);
    const std::shared_ptr<GradientTexture>& SecondaryGradientTextureAsset() const {
        return secondaryGradientTexture_;
    }
    void SetSecondaryGradientTextureAsset(std::shared_ptr<GradientTexture> asset);

    using LumaImage::SetGradientBlend;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void ApplyAuthoredBlend();
    void ListenToSecondary();
    void StopListeningToSecondary();

    Engine::Gradient secondaryGradient_;
    std::shared_ptr<GradientTexture> secondaryGradientTexture_;
    std::shared_ptr<GradientTexture> subscribedSecondaryGradientTexture_;
    Engine::Subscription secondarySubscription_;
};

} // namespace KorvaneModules::KorvaneUI
