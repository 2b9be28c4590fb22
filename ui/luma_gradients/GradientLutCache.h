#pragma once

#include "platform/engine/math/Gradient.h"

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>

namespace Engine {
class Texture2D;
}

namespace KorvaneModules::KorvaneUI {

// The process-wide store of baked gradient lookup textures (256 x 1 texels), least recently used
// first out. Images that share a gradient and shift share one texture, and re-enabling an image
// costs a hash and a lookup. Main thread only.
class GradientLutCache {
public:
    static constexpr int RESOLUTION = 256;
    static constexpr int CAPACITY = 64;

    // The LUT of `gradient` shifted by `shift` texels; no gradient gives the white texture (not
    // cached).
    static std::shared_ptr<Engine::Texture2D> GetOrCreate(const Engine::Gradient* gradient, int shift);
    static std::shared_ptr<Engine::Texture2D> GetOrCreate(const Engine::Gradient& gradient, int shift) {
        return GetOrCreate(&gradient, shift);
    }
    // Destroys every cached texture; the eviction warning may be written again.
    static void Clear();
    static int Count();

    // FNV-1a 64 over the 32-bit words of resolution, linear flag, shift, mode and keys.
    static std::uint64_t ComputeKey(const Engine::Gradient& gradient, int resolution, bool linear, int shift);
    // Texel i is the gradient at (shift + i) / (resolution - 1), clamped to [0, 1], in 8 bits a
    // channel (halves to even). Uploaded, then no longer readable.
    static std::shared_ptr<Engine::Texture2D> BuildLutTexture(const Engine::Gradient& gradient,
                                                              int resolution, bool linear, int shift);
    // "GradientLUT_{0}_{1}_Shift{2}".
    static std::string LutName(int resolution, bool linear, int shift);

private:
    struct Entry {
        std::uint64_t Key;
        std::shared_ptr<Engine::Texture2D> Texture;
    };
    struct State {
        std::list<Entry> UsageOrder; // most recently used first
        std::unordered_map<std::uint64_t, std::list<Entry>::iterator> Cache;
        bool hasWarnedAboutEviction = false;
    };
    static State& Instance();
    static void EvictLeastRecentlyUsed(State& state);
};

} // namespace KorvaneModules::KorvaneUI
