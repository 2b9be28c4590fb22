#include "ui/luma_gradients/GradientTexture.h"

#include "platform/engine/loop/Application.h"
#include "platform/engine/render/Texture2D.h"

#include <algorithm>

namespace KorvaneModules::KorvaneUI {

void GradientTexture::SetGradient(std::optional<Engine::Gradient> gradient) {
    gradient_ = gradient ? std::move(*gradient) : Engine::Gradient();
    NotifyChanged();
}

void GradientTexture::NotifyChanged() {
    UpdateExistingTexture();
    Changed.Raise();
}

std::shared_ptr<Engine::Texture2D> GradientTexture::GetTextureForRendering() {
    if (texture_) return texture_;
    if (!Engine::Application::isPlaying()) return nullptr;
    auto texture = std::make_shared<Engine::Texture2D>(256, 1);
    texture->SetName(name_ + "_RuntimeTex");
    texture->SetMipChain(false);
    texture->SetLinear(false);
    texture->SetWrapMode(Engine::TextureWrapMode::Clamp);
    texture->SetFilterMode(Engine::FilterMode::Bilinear);
    texture->SetDontSave(true);
    texture_ = std::move(texture);
    UpdateExistingTexture();
    return texture_;
}

void GradientTexture::UpdateExistingTexture() {
    if (!Engine::IsAlive(texture_)) return;
    const int w = texture_->width();
    const auto denominator = static_cast<float>(std::max(1, w - 1));
    for (int i = 0; i < w; ++i)
        texture_->SetPixel(i, 0, gradient_.Evaluate(static_cast<float>(i) / denominator));
    texture_->Apply(true, false);
}

} // namespace KorvaneModules::KorvaneUI
