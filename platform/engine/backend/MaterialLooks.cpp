#include "platform/engine/backend/MaterialLooks.h"

#include "platform/engine/render/Material.h"
#include "platform/engine/render/Shader.h"
#include "platform/engine/render/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace Engine::MaterialLooks {
namespace {

constexpr std::size_t kMaxCached = 128;

struct LutRef {
    const Texture2D* texture = nullptr;
    std::uint64_t revision = 0;
    auto operator<=>(const LutRef&) const = default;
};

struct Key {
    const Texture2D* source;
    std::uint64_t sourceRevision;
    LutRef a;
    LutRef b;
    int blend; // in 1/64 steps, so an animated blend reuses a few textures
    int phase;
    auto operator<=>(const Key&) const = default;
};

struct Cached {
    std::weak_ptr<Texture2D> source;
    std::weak_ptr<Texture2D> lutA;
    std::weak_ptr<Texture2D> lutB;
    std::shared_ptr<Texture2D> result;
};

std::map<Key, Cached>& Cache() {
    static std::map<Key, Cached> cache;
    return cache;
}

LutRef RefOf(const std::shared_ptr<Texture2D>& t) {
    return t ? LutRef{t.get(), t->revision()} : LutRef{};
}

Color Sample(const Texture2D& lut, float t) {
    const auto& texels = lut.texels();
    const int w = lut.width();
    if (texels.size() < static_cast<std::size_t>(w) || w <= 0) return Color::white;
    const float x = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(w - 1);
    const int i0 = static_cast<int>(std::floor(x));
    const int i1 = std::min(w - 1, i0 + 1);
    return Color::Lerp(texels[static_cast<std::size_t>(i0)], texels[static_cast<std::size_t>(i1)],
                       x - static_cast<float>(i0));
}

} // namespace

std::shared_ptr<Texture2D> TextureFor(const std::shared_ptr<Texture2D>& texture, const Material& material) {
    if (!material.shader() || material.shader()->name() != "UI/LumaToGradient") return texture;
    const std::shared_ptr<Texture2D> source =
        texture && texture->IsAlive() ? texture : Texture2D::whiteTexture();
    std::shared_ptr<Texture2D> lutA = material.GetTexture("_GradientTex");
    if (!IsAlive(lutA)) return source;
    const bool blend = material.IsKeywordEnabled("LUMA_GRADIENT_BLEND");
    std::shared_ptr<Texture2D> lutB = blend ? material.GetTexture("_GradientTexB") : nullptr;
    if (!IsAlive(lutB)) lutB = nullptr;
    const float blendT = lutB ? std::clamp(material.GetFloat("_GradientBlend"), 0.0f, 1.0f) : 0.0f;
    const float phase =
        material.IsKeywordEnabled("LUMA_GRADIENT_PHASE") ? material.GetFloat("_GradientPhase") : 0.0f;
    const Key key{source.get(),
                  source->revision(),
                  RefOf(lutA),
                  RefOf(lutB),
                  static_cast<int>(std::lround(blendT * 64.0f)),
                  static_cast<int>(std::lround((phase - std::floor(phase)) * 64.0f)) % 64};
    auto& cache = Cache();
    std::erase_if(cache, [](const auto& entry) {
        return entry.second.source.expired() || entry.second.lutA.expired() ||
               (entry.first.b.texture != nullptr && entry.second.lutB.expired());
    });
    if (auto it = cache.find(key); it != cache.end()) return it->second.result;
    if (cache.size() >= kMaxCached) cache.clear();

    auto out = std::make_shared<Texture2D>(source->width(), source->height());
    out->SetName(source->name() + " (gradient)");
    out->SetFilterMode(source->filterMode());
    out->SetWrapMode(source->wrapMode());
    const auto& in = source->texels();
    std::vector<Color32> pixels(in.size());
    const float phaseT = static_cast<float>(key.phase) / 64.0f;
    const float mix = static_cast<float>(key.blend) / 64.0f;
    for (std::size_t i = 0; i < in.size(); ++i) {
        const Color c = in[i];
        float t = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
        if (phaseT > 0.0f) t = t + phaseT - std::floor(t + phaseT);
        Color g = Sample(*lutA, t);
        if (lutB) g = Color::Lerp(g, Sample(*lutB, t), mix);
        g.a *= c.a;
        pixels[i] = Color32(g);
    }
    out->SetPixels32(pixels);
    out->Apply();
    cache[key] = {source, lutA, lutB ? std::weak_ptr<Texture2D>(lutB) : std::weak_ptr<Texture2D>(), out};
    return out;
}

void ClearCache() {
    Cache().clear();
}

} // namespace Engine::MaterialLooks
