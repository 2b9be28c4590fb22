/*
 * Loads gradient assets from JSON and keeps each asset's texture in step with its gradient.
 * FromResource only fills in the gradient; the texture is made by the first GetTextureForRendering
 * while the game runs. Later changes rewrite the pixels of that same texture, so images already
 * holding it see the new gradient without fetching it again.
 */
#include "ui/luma_gradients/GradientTexture.h"

#include "core/json/JsonSerializer.h"
#include "core/json/Record.h"
#include "platform/engine/core/Debug.h"
#include "platform/engine/loop/Application.h"
#include "platform/engine/render/Texture2D.h"
#include "platform/engine/storage/Resources.h"

#include <algorithm>

namespace KorvaneModules::KorvaneUI {
namespace {

// The stored form of a gradient asset.
struct ColorKeyRecord {
    float r = 1, g = 1, b = 1, a = 1, t = 0;
};
struct AlphaKeyRecord {
    float a = 1, t = 0;
};
struct GradientRecord {
    int mode = 0;
    std::vector<ColorKeyRecord> colorKeys;
    std::vector<AlphaKeyRecord> alphaKeys;
};

// The quoted names are the stored format. The C++ members can be renamed freely, but changing a
// string here stops existing assets from being read as before.
void DescribeJson(JSON::RecordBuilder<ColorKeyRecord>& r) {
    r.Name("KorvaneModules.KorvaneUI.GradientTexture.ColorKey")
        .Field("r", &ColorKeyRecord::r)
        .Field("g", &ColorKeyRecord::g)
        .Field("b", &ColorKeyRecord::b)
        .Field("a", &ColorKeyRecord::a)
        .Field("t", &ColorKeyRecord::t);
}
void DescribeJson(JSON::RecordBuilder<AlphaKeyRecord>& r) {
    r.Name("KorvaneModules.KorvaneUI.GradientTexture.AlphaKey")
        .Field("a", &AlphaKeyRecord::a)
        .Field("t", &AlphaKeyRecord::t);
}
void DescribeJson(JSON::RecordBuilder<GradientRecord>& r) {
    r.Name("KorvaneModules.KorvaneUI.GradientTexture.Gradient")
        .Field("mode", &GradientRecord::mode)
        .Field("colorKeys", &GradientRecord::colorKeys)
        .Field("alphaKeys", &GradientRecord::alphaKeys);
}

} // namespace

std::shared_ptr<GradientTexture> GradientTexture::FromResource(Engine::ResourceFile file) {
    std::shared_ptr<GradientRecord> record;
    try {
        // Decoding into a pointer lets a thrown error and an empty result meet in the same null
        // check below.
        record = JsonSerializer::Decode<std::shared_ptr<GradientRecord>>(file.data);
    } catch (const std::exception&) {
        record = nullptr;
    }
    // The mode is checked while still a plain number, ahead of the cast to the enum: 0 to 2 pass,
    // 3 rejects the whole file.
    if (!record || record->mode < 0 || record->mode > 2) {
        Engine::Debug::LogError("GradientTexture: '" + file.path + "' is not a gradient");
        return nullptr;
    }
    std::vector<Engine::GradientColorKey> colors;
    for (const auto& k : record->colorKeys)
        colors.emplace_back(Engine::Color(k.r, k.g, k.b, k.a), k.t);
    std::vector<Engine::GradientAlphaKey> alphas;
    for (const auto& k : record->alphaKeys)
        alphas.emplace_back(k.a, k.t);
    auto asset = std::make_shared<GradientTexture>(file.name);
    Engine::Gradient gradient;
    gradient.SetMode(static_cast<Engine::GradientMode>(record->mode));
    gradient.SetKeys(std::move(colors), std::move(alphas));
    // Set directly, without NotifyChanged: a new asset has no texture to rebake and no subscriber
    // to tell.
    asset->gradient_ = std::move(gradient);
    return asset;
}

void GradientTexture::SetGradient(std::optional<Engine::Gradient> gradient) {
    gradient_ = gradient ? std::move(*gradient) : Engine::Gradient();
    NotifyChanged();
}

void GradientTexture::NotifyChanged() {
    // Rebaking comes first, so that a subscriber reading the texture in its callback finds the new
    // colours.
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
    // Stored before it is filled, because UpdateExistingTexture works on the member and would
    // return at once without it.
    texture_ = std::move(texture);
    UpdateExistingTexture();
    return texture_;
}

void GradientTexture::UpdateExistingTexture() {
    // With no live texture there is nothing to rewrite; one made later is baked from the gradient
    // held at that time.
    if (!Engine::IsAlive(texture_)) return;
    const int w = texture_->width();
    // At width 256 the last texel samples 255/255 = 1. The lower bound of 1 covers a texture one
    // texel wide, which samples 0/1 = 0 instead of dividing by zero.
    const auto denominator = static_cast<float>(std::max(1, w - 1));
    for (int i = 0; i < w; ++i)
        texture_->SetPixel(i, 0, gradient_.Evaluate(static_cast<float>(i) / denominator));
    // Unlike the cached tables, this texture stays readable after the upload, as the next gradient
    // change writes its pixels again.
    texture_->Apply(true, false);
}

} // namespace KorvaneModules::KorvaneUI
