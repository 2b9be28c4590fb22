/*
 * Feeds an authored weight, phase and second gradient into the blend of the base image. The
 * secondary gradient comes from an asset if one is set, else from the inline value, and
 * ApplyAuthoredBlend passes it on together with the two floats. The asset has its own change
 * subscription beside the base's, dropped on disable and destroy.
 */
#include "ui/luma_gradients/LumaImageBlended.h"

#include "ui/luma_gradients/GradientTexture.h"

namespace KorvaneModules::KorvaneUI {

// The live blend is not copied; the copy builds its own from these values in OnEnable.
LumaImageBlended::LumaImageBlended(const LumaImageBlended& other)
    : LumaImage(other), gradientBlend(other.gradientBlend), gradientPhase(other.gradientPhase),
      secondaryGradient_(other.secondaryGradient_),
      secondaryGradientTexture_(other.secondaryGradientTexture_) {}

const Engine::Gradient& LumaImageBlended::SecondaryGradient() const {
    return secondaryGradientTexture_ ? secondaryGradientTexture_->gradient() : secondaryGradient_;
}

void LumaImageBlended::SetSecondaryGradient(std::optional<Engine::Gradient> gradient) {
    secondaryGradient_ = gradient ? std::move(*gradient) : Engine::Gradient();
    SetSecondaryGradientTextureAsset(nullptr);
    ApplyAuthoredBlend();
}

void LumaImageBlended::SetSecondaryGradientTextureAsset(std::shared_ptr<GradientTexture> asset) {
    if (asset == secondaryGradientTexture_) return;
    StopListeningToSecondary();
    secondaryGradientTexture_ = std::move(asset);
    ListenToSecondary();
    ApplyAuthoredBlend();
}

// Overwrites the live weight and phase with the authored fields, so a weight set through
// SetGradientBlend lasts until the next secondary change or enable.
void LumaImageBlended::ApplyAuthoredBlend() {
    if (secondaryGradientTexture_) {
        SetGradientBlendTo(secondaryGradientTexture_, gradientBlend);
    } else {
        SetGradientBlendTo(secondaryGradient_, gradientBlend);
    }
    SetGradientPhase(gradientPhase);
}

void LumaImageBlended::ListenToSecondary() {
    if (secondaryGradientTexture_ == subscribedSecondaryGradientTexture_) return;
    StopListeningToSecondary();
    if (secondaryGradientTexture_) {
        secondarySubscription_ = secondaryGradientTexture_->SubscribeChanged([this] {
            // InvalidateLuts covers the blend slots too, so the blend need not be set again and
            // the live weight stays as it is.
            InvalidateLuts();
            Refresh();
        });
    }
    subscribedSecondaryGradientTexture_ = secondaryGradientTexture_;
}

void LumaImageBlended::StopListeningToSecondary() {
    secondarySubscription_.Reset();
    subscribedSecondaryGradientTexture_.reset();
}

void LumaImageBlended::OnEnable() {
    // The base goes first so that its material is ensured before the blend is written to existing
    // materials.
    LumaImage::OnEnable();
    ListenToSecondary();
    ApplyAuthoredBlend();
}

void LumaImageBlended::OnDisable() {
    StopListeningToSecondary();
    LumaImage::OnDisable();
}

void LumaImageBlended::OnDestroy() {
    StopListeningToSecondary();
    LumaImage::OnDestroy();
}

} // namespace KorvaneModules::KorvaneUI
