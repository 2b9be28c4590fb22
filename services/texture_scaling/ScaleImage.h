#pragma once

#include "platform/engine/math/Color32.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace KorvaneModules::TextureScaling {

// A colour of four single-precision channels.
struct SColor {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    void Add(const SColor& c) {
        r += c.r;
        g += c.g;
        b += c.b;
        a += c.a;
    }
    void Divide(float d) {
        r /= d;
        g /= d;
        b /= d;
        a /= d;
    }
    bool operator==(const SColor&) const = default;
    std::int32_t GetHashCode() const;
};

// One Lanczos kernel: an odd number of taps and their sum.
struct Kernel1D {
    int size = 0;
    float normalizer = 0.0f;
    std::vector<float> coefs;
};

// The Lanczos filter that leaves fully transparent pixels out of the colour (not the alpha).
class Lanczos {
public:
    static constexpr int minsupport = 5;
    static constexpr int CacheSlots = 100;

    // Raises an argument error for a width or target size of 0 or less, or fewer colours than a row.
    Lanczos(std::vector<SColor> input, int width, int targetWidth, int targetHeight);

    std::vector<SColor> Scale();
    int TargetWidth() const { return targetWidth_; }
    int TargetHeight() const { return targetHeight_; }

    // The taps for a scale and a fraction of a source pixel; exposed for its exact values.
    static Kernel1D ComputeKernel(double scale, double frac);

private:
    using Cache = std::array<std::optional<Kernel1D>, CacheSlots>;

    const Kernel1D& KernelFor(Cache& cache, double scale, double frac);
    SColor Convolve(int ix, int iy, const Kernel1D& kx, const Kernel1D& ky);

    std::vector<SColor> input_;
    int width_;
    int height_;
    double scaleX_;
    double scaleY_;
    int targetWidth_;
    int targetHeight_;
    // One kernel per slot at most: the first fraction of a hundredth fills it.
    Cache columnKernels_;
    Cache rowKernels_;
    std::array<std::vector<float>, 4> rowBuffers_;
};

// Scales colour arrays held row after row. The source height is the colour count divided by the
// width; an argument error is raised for a width or target size of 0 or less or an empty source.
class ScaleImage {
public:
    ScaleImage(std::vector<SColor> colours, int width);

    // The average of the source pixels around each target pixel; a window that holds no source
    // pixel (possible near the far edges when upscaling) takes the nearest one.
    std::vector<SColor> ScaleLinear(int targetWidth, int targetHeight);
    std::vector<SColor> ScalePoint(int targetWidth, int targetHeight);
    std::vector<SColor> ScaleLanczos(int targetWidth, int targetHeight);

    int Width() const { return width_; }
    int Height() const { return height_; }

private:
    void SetTarget(int targetWidth, int targetHeight);

    std::vector<SColor> colours_;
    int width_;
    int height_;
    float m_scaleX = 1.0f;
    float m_scaleY = 1.0f;
    int m_scaleSizeX = 0;
    int m_scaleSizeY = 0;
    std::vector<SColor> window_;
};

// The array scalers over 8-bit colours.
class ScaleEngineTexture {
public:
    static std::vector<Engine::Color32> ScaleLinear(const std::vector<Engine::Color32>& colours, int width,
                                                    int targetWidth, int targetHeight);
    static std::vector<Engine::Color32> ScalePoint(const std::vector<Engine::Color32>& colours, int width,
                                                   int targetWidth, int targetHeight);
    static std::vector<Engine::Color32> ScaleLanczos(const std::vector<Engine::Color32>& colours, int width,
                                                     int targetWidth, int targetHeight);

    // Each channel divided by 255.
    static std::vector<SColor> GetColors(const std::vector<Engine::Color32>& colours);
    // Each channel times 255, truncated, its low 8 bits kept.
    static std::vector<Engine::Color32> GetColors(const std::vector<SColor>& colours);
};

} // namespace KorvaneModules::TextureScaling
