#include "services/texture_scaling/TextureScaler.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

using KorvaneModules::TextureScaling::TextureScaler;

// A texture with a gradient and a transparent corner, so Lanczos meets both kinds of pixel.
std::shared_ptr<Engine::Texture2D> Source(int side) {
    auto texture = std::make_shared<Engine::Texture2D>(side, side);
    std::vector<Engine::Color32> pixels(static_cast<std::size_t>(side) * static_cast<std::size_t>(side));
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const auto alpha = static_cast<std::uint8_t>(x < side / 4 && y < side / 4 ? 0 : 255);
            pixels[static_cast<std::size_t>(y * side + x)] = Engine::Color32(
                static_cast<std::uint8_t>(x & 0xFF), static_cast<std::uint8_t>(y & 0xFF), 128, alpha);
        }
    }
    texture->SetPixels32(pixels);
    return texture;
}

template <auto Scale> void BM_Scale(benchmark::State& state) {
    const int from = static_cast<int>(state.range(0));
    const int to = static_cast<int>(state.range(1));
    auto source = Source(from);
    for (auto _ : state) {
        auto scaled = Scale(*source, to, to, Engine::TextureFormat::RGBA32);
        benchmark::DoNotOptimize(scaled);
    }
}

// Each filter from 1024 square to 256 square and back up, in milliseconds per call.
#define TEXTURE_SCALING_BENCH(scaler)                                                                        \
    BENCHMARK_TEMPLATE(BM_Scale, &TextureScaler::scaler)                                                     \
        ->Name("TextureScaling/" #scaler)                                                                    \
        ->Args({1024, 256})                                                                                  \
        ->Args({256, 1024})                                                                                  \
        ->Unit(benchmark::kMillisecond)

TEXTURE_SCALING_BENCH(Point);
TEXTURE_SCALING_BENCH(PointThreaded);
TEXTURE_SCALING_BENCH(Bilinear);
TEXTURE_SCALING_BENCH(BilinearThreaded);
TEXTURE_SCALING_BENCH(Lanczos);

} // namespace
