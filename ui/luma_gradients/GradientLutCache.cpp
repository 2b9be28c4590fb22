/*
 * Bakes gradients into one-row textures and gives requests with the same key the same texture.
 * GetOrCreate hashes the gradient and shift and looks the key up in a map of iterators into the
 * usage list; a hit moves to the front, a miss is baked and put there, and the back is evicted
 * once the capacity is passed. Map and list must describe the same entries, so code that adds or
 * removes one has to touch both. Eviction and Clear destroy textures that callers may still hold,
 * so a holder has to test IsAlive before use and ask again, as GradientSlot::ResolveLut does.
 */
#include "ui/luma_gradients/GradientLutCache.h"

#include "base/hashing/StableHash.h"
#include "platform/engine/core/Debug.h"
#include "platform/engine/render/Texture2D.h"
#include "platform/system/Context.h"
#include "platform/system/Format.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <vector>

namespace KorvaneModules::KorvaneUI {
namespace {

// The key steps over whole words, a float by its bits.
struct Fnv : Hashing::Fnv1a64 {
    // Bits are stricter than float equality: 0.0 and -0.0 give different keys, which costs a
    // second table but never returns a wrong one.
    void Float(float f) { Word(std::bit_cast<std::uint32_t>(f)); }
};

// The clamp comes before the cast, because converting a float outside the byte's range is
// undefined. A channel of 0.5 gives 127.5 and becomes 128; 1.7 becomes 255.
std::uint8_t ToByte(float channel) {
    // The default rounding mode rounds halves to even.
    return static_cast<std::uint8_t>(std::nearbyint(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

} // namespace

GradientLutCache::State& GradientLutCache::Instance() {
    // Per engine context: a test's tables go with it.
    return System::Context::Get<State>();
}

std::uint64_t GradientLutCache::ComputeKey(const Engine::Gradient& gradient, int resolution, bool linear,
                                           int shift) {
    Fnv fnv;
    fnv.Word(static_cast<std::uint32_t>(resolution));
    fnv.Word(linear ? 1U : 0U);
    fnv.Word(static_cast<std::uint32_t>(shift));
    fnv.Word(static_cast<std::uint32_t>(gradient.mode()));
    // Each count goes in ahead of its keys, so the split between colour and alpha keys is part of
    // the hash. Without it, the ten words of two colour keys could equally stand for five alpha
    // keys.
    fnv.Word(static_cast<std::uint32_t>(gradient.colorKeys().size()));
    for (const auto& key : gradient.colorKeys()) {
        fnv.Float(key.time);
        fnv.Float(key.color.r);
        fnv.Float(key.color.g);
        fnv.Float(key.color.b);
        fnv.Float(key.color.a);
    }
    fnv.Word(static_cast<std::uint32_t>(gradient.alphaKeys().size()));
    for (const auto& key : gradient.alphaKeys()) {
        fnv.Float(key.time);
        fnv.Float(key.alpha);
    }
    return fnv.value;
}

std::string GradientLutCache::LutName(int resolution, bool linear, int shift) {
    return System::Format("GradientLUT_{0}_{1}_Shift{2}", resolution, linear ? "Lin" : "sRGB", shift);
}

std::shared_ptr<Engine::Texture2D> GradientLutCache::BuildLutTexture(const Engine::Gradient& gradient,
                                                                     int resolution, bool linear, int shift) {
    auto texture = std::make_shared<Engine::Texture2D>(resolution, 1);
    texture->SetName(LutName(resolution, linear, shift));
    texture->SetMipChain(false);
    texture->SetLinear(linear);
    texture->SetWrapMode(Engine::TextureWrapMode::Clamp);
    texture->SetFilterMode(Engine::FilterMode::Bilinear);
    texture->SetDontSave(true);
    std::vector<Engine::Color32> texels(static_cast<std::size_t>(resolution));
    // The divisor is resolution - 1, so that the last texel lands on 1 when unshifted; the
    // resolution therefore has to be at least 2. GetOrCreate passes 256.
    const auto last = static_cast<float>(resolution) - 1.0f;
    for (int i = 0; i < resolution; ++i) {
        // With 256 texels and a shift of 10, texel 0 samples 10/255, about 0.039, and texels 245
        // to 255 all sample 1. A shift of -10 repeats the start colour over texels 0 to 10
        // instead.
        const float t = std::clamp(static_cast<float>(shift + i) / last, 0.0f, 1.0f);
        const Engine::Color c = gradient.Evaluate(t);
        texels[static_cast<std::size_t>(i)] =
            Engine::Color32(ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a));
    }
    texture->SetPixels32(texels);
    texture->Apply(false, true);
    return texture;
}

std::shared_ptr<Engine::Texture2D> GradientLutCache::GetOrCreate(const Engine::Gradient* gradient,
                                                                 int shift) {
    if (gradient == nullptr) return Engine::Texture2D::whiteTexture();
    State& state = Instance();
    // The hash alone decides a hit, as an entry keeps no gradient to compare with. Anything that
    // changes the baked texels must therefore be part of ComputeKey.
    const std::uint64_t key = ComputeKey(*gradient, RESOLUTION, false, shift);
    if (auto it = state.Cache.find(key); it != state.Cache.end()) {
        if (Engine::IsAlive(it->second->Texture)) {
            // Splicing moves the list node itself, so the iterator stored in the map stays valid
            // and needs no update.
            state.UsageOrder.splice(state.UsageOrder.begin(), state.UsageOrder, it->second);
            return it->second->Texture;
        }
        // The texture was destroyed elsewhere: the entry is dropped and baked anew below under the
        // same key. The list goes first, because the iterator to its node is held by the map
        // entry.
        state.UsageOrder.erase(it->second);
        state.Cache.erase(it);
    }
    auto texture = BuildLutTexture(*gradient, RESOLUTION, false, shift);
    state.UsageOrder.push_front({key, texture});
    state.Cache[key] = state.UsageOrder.begin();
    // Checked after the insertion, so the 65th table is in for a moment. The new entry is at the
    // front and the victim is taken from the back, so the texture about to be returned survives.
    if (static_cast<int>(state.Cache.size()) > CAPACITY) EvictLeastRecentlyUsed(state);
    return texture;
}

void GradientLutCache::EvictLeastRecentlyUsed(State& state) {
    if (state.UsageOrder.empty()) return;
    // Moved out before the node is removed, since the key is still needed for the map and the
    // texture for its destruction.
    Entry last = std::move(state.UsageOrder.back());
    state.UsageOrder.pop_back();
    state.Cache.erase(last.Key);
    if (Engine::IsAlive(last.Texture)) last.Texture->Destroy();
    if (!state.hasWarnedAboutEviction) {
        state.hasWarnedAboutEviction = true;
        Engine::Debug::LogWarning(
            System::Format(
                "GradientLutCache exceeded its {0} LUT capacity and started evicting. This normally means ",
                CAPACITY) +
            "something is generating a new Gradient at runtime - assigning LumaImage.Gradient a freshly "
            "interpolated gradient every frame is the usual cause. Use LumaImage.SetGradientBlend(from, to, "
            "t) "
            "instead: it resolves both LUTs once and blends them on the GPU.");
    }
}

void GradientLutCache::Clear() {
    State& state = Instance();
    // Dropping the pointers would not be enough: images may share them, and Destroy ends the
    // texture for those holders too.
    for (auto& entry : state.UsageOrder) {
        if (Engine::IsAlive(entry.Texture)) entry.Texture->Destroy();
    }
    state.UsageOrder.clear();
    state.Cache.clear();
    state.hasWarnedAboutEviction = false;
}

int GradientLutCache::Count() {
    return static_cast<int>(Instance().Cache.size());
}

} // namespace KorvaneModules::KorvaneUI
