/*
 * Resizes images held as flat arrays of colours, row after row, by picking the nearest earlier
 * pixel, averaging a window or applying a Lanczos kernel. Only the width is passed in; the height
 * follows from the number of colours. ScaleEngineTexture turns 8-bit colours into floats, runs one
 * of the scalers and converts back. The scalers keep their window, kernels and row buffers in
 * members while they work, so one object must not run two scalings at the same time.
 */
#include "services/texture_scaling/ScaleImage.h"

#include "platform/system/Exceptions.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>

namespace KorvaneModules::TextureScaling {

namespace {

// Run before the divisions by width or target size that follow in the callers. Demanding at least
// one full row makes the derived height 1 or more. Colours beyond the last full row pass the check
// and are ignored: 10 colours at width 4 give height 2 and leave 2 unused.
void CheckSize(int width, int targetWidth, int targetHeight, std::size_t count) {
    if (width <= 0)
        throw System::ArgumentException("The source width must be positive: " + std::to_string(width));
    if (targetWidth <= 0 || targetHeight <= 0)
        throw System::ArgumentException("The target size must be positive: " + std::to_string(targetWidth) +
                                        "x" + std::to_string(targetHeight));
    if (count < static_cast<std::size_t>(width))
        throw System::ArgumentException("The source holds " + std::to_string(count) +
                                        " colours, less than a row of " + std::to_string(width));
}

// Rounds halves to the even integer, as the window's positions do.
int RoundHalfEven(float value) {
    // Relies on the default floating-point rounding mode, which nearbyint follows: 0.5 gives 0,
    // 1.5 gives 2 and 2.5 gives 2.
    return static_cast<int>(std::nearbyint(value));
}

// The window function with a lobes on each side. Zero is handled apart because the formula would
// divide 0 by 0. Only the upper end is cut off: ComputeKernel passes nothing below -a, and at -a
// the sine already brings the weight to about 0.
double LanczosWeight(double x, double a) {
    if (x == 0.0) return 1.0;
    if (x >= a) return 0.0;
    const double px = std::numbers::pi * x;
    return a * std::sin(px) * std::sin(px / a) / (px * px);
}

std::uint8_t ToChannel(float value) {
    const float scaled = value * 255.0f;
    // Truncated like an integer cast; values a cast cannot hold read as 0.
    if (!std::isfinite(scaled) || scaled >= 2147483648.0f || scaled < -2147483648.0f) return 0;
    // Going through a signed integer and keeping the low 8 bits makes values outside 0 to 1 wrap
    // instead of saturate: 0.5 gives 127, while -2.55 after scaling becomes -2 and then 254.
    return static_cast<std::uint8_t>(static_cast<std::uint32_t>(static_cast<std::int32_t>(scaled)) & 0xFFu);
}

} // namespace

std::int32_t SColor::GetHashCode() const {
    auto part = [](float channel) -> std::uint32_t {
        const float scaled = channel * 255.0f;
        if (!std::isfinite(scaled) || scaled >= 2147483648.0f || scaled < -2147483648.0f) return 0;
        return static_cast<std::uint32_t>(static_cast<std::int32_t>(scaled));
    };
    // Bytes from the top are r, b, g, a. Unsigned arithmetic lets the sum wrap without undefined
    // behaviour. Opaque red gives 0xFF0000FF, returned as -16776961. Channels are not masked, so
    // one above 1 carries into its neighbour.
    const std::uint32_t hash = (part(r) << 24) + (part(g) << 8) + (part(b) << 16) + part(a);
    return static_cast<std::int32_t>(hash);
}

Lanczos::Lanczos(std::vector<SColor> input, int width, int targetWidth, int targetHeight)
    : input_(std::move(input)), width_(width) {
    // Asks input_ for its size, because the parameter has been moved from by now.
    CheckSize(width, targetWidth, targetHeight, input_.size());
    height_ = static_cast<int>(input_.size() / static_cast<std::size_t>(width));
    // Target over source, so below 1 means shrinking; ScaleImage keeps the inverse ratio.
    scaleX_ = static_cast<double>(targetWidth) / width_;
    scaleY_ = static_cast<double>(targetHeight) / height_;
    // Adding 0.5 before the cast recovers the requested size even if the division and
    // multiplication land just under it.
    targetWidth_ = static_cast<int>(scaleX_ * width_ + 0.5);
    targetHeight_ = static_cast<int>(scaleY_ * height_ + 0.5);
}

Kernel1D Lanczos::ComputeKernel(double scale, double frac) {
    Kernel1D kernel;
    // The smaller the scale, the more source pixels one target pixel has to cover. Setting the
    // lowest bit makes the size odd, so there is a centre: scale 0.2 asks for 6, which becomes 7,
    // unless minsupport is larger.
    kernel.size = std::max(static_cast<int>(1.0 / scale + 1.0), minsupport) | 1;
    const int half = kernel.size / 2;
    const double s = std::min(scale, 1.0);
    kernel.coefs.resize(static_cast<std::size_t>(kernel.size));
    for (int i = 0; i < kernel.size; ++i) {
        const double weight = LanczosWeight(s * (i - half + frac), half);
        kernel.coefs[static_cast<std::size_t>(i)] = static_cast<float>(weight * 1000.0 + 0.5);
        // Adds up the coefficients as stored, so dividing by the sum gives a flat area its own
        // colour back, whatever factor and offset they carry.
        kernel.normalizer += kernel.coefs[static_cast<std::size_t>(i)];
    }
    return kernel;
}

// Fractions that fall into one slot share the kernel computed for the first of them, which trades
// a little accuracy for speed. The scale is not part of the key, so each axis needs its own cache.
// The row buffers only grow, and are sized even when the kernel was cached.
const Kernel1D& Lanczos::KernelFor(Cache& cache, double scale, double frac) {
    const int slot = std::clamp(static_cast<int>(frac * CacheSlots), 0, CacheSlots - 1);
    std::optional<Kernel1D>& entry = cache[static_cast<std::size_t>(slot)];
    if (!entry) entry = ComputeKernel(scale, frac);
    for (auto& buffer : rowBuffers_) {
        if (buffer.size() < static_cast<std::size_t>(entry->size))
            buffer.resize(static_cast<std::size_t>(entry->size));
    }
    return *entry;
}

SColor Lanczos::Convolve(int ix, int iy, const Kernel1D& kx, const Kernel1D& ky) {
    // Rows outside the image are skipped below; without the reset they would keep sums from the
    // previous pixel.
    for (auto& buffer : rowBuffers_)
        std::fill(buffer.begin(), buffer.end(), 0.0f);
    float missing = 0.0f;
    const int hx = kx.size / 2;
    const int hy = ky.size / 2;
    for (int j = -hy; j <= hy; ++j) {
        const int sy = iy + j;
        if (sy < 0 || sy >= height_) continue;
        const auto t = static_cast<std::size_t>(j + hy);
        // Coefficients are read mirrored. Number i was computed for the distance i - half + frac,
        // and the pixel at offset j lies at distance frac - j, so i is half - j.
        const float wy = ky.coefs[static_cast<std::size_t>(hy - j)];
        for (int d = -hx; d <= hx; ++d) {
            const int sx = ix + d;
            if (sx < 0 || sx >= width_) continue;
            const SColor& p = input_[static_cast<std::size_t>(sy) * static_cast<std::size_t>(width_) +
                                     static_cast<std::size_t>(sx)];
            const float wx = kx.coefs[static_cast<std::size_t>(hx - d)];
            // denorm_min is the smallest positive float, so this catches an alpha of zero or less.
            // The colour of such a pixel means nothing, and its weight is noted to be taken out of
            // the colour average.
            if (p.a < std::numeric_limits<float>::denorm_min()) {
                missing += wx * wy;
                continue;
            }
            rowBuffers_[0][t] += p.r * wx;
            rowBuffers_[1][t] += p.g * wx;
            rowBuffers_[2][t] += p.b * wx;
            rowBuffers_[3][t] += p.a * wx;
        }
    }
    double sums[4] = {0.0, 0.0, 0.0, 0.0};
    for (int t = 0; t < ky.size; ++t) {
        // The same mirrored coefficient as wy above: with t = j + hy and an odd size, size - 1 - t
        // equals hy - j.
        const double weight = ky.coefs[static_cast<std::size_t>(ky.size - 1 - t)];
        for (std::size_t c = 0; c < 4; ++c)
            sums[c] += rowBuffers_[c][static_cast<std::size_t>(t)] * weight;
    }
    const float n = kx.normalizer * ky.normalizer;
    // Colours are divided by the weight without transparent pixels, alpha by the whole weight. If
    // half the weight is transparent and the rest opaque red, red stays 1 and alpha becomes 0.5.
    const float colourWeight = n - missing;
    // Lanczos weights can be negative, so a sum near a sharp edge may overshoot the range 0 to 1.
    auto unit = [](double value) { return static_cast<float>(std::clamp(value, 0.0, 1.0)); };
    SColor result;
    // A neighbourhood with no opaque pixel has no colour.
    if (colourWeight > 0.0f) {
        result.r = unit(sums[0] / colourWeight);
        result.g = unit(sums[1] / colourWeight);
        result.b = unit(sums[2] / colourWeight);
    }
    result.a = n > 0.0f ? unit(sums[3] / n) : 0.0f;
    return result;
}

std::vector<SColor> Lanczos::Scale() {
    std::vector<SColor> output(static_cast<std::size_t>(targetWidth_) *
                               static_cast<std::size_t>(targetHeight_));
    for (int y = 0; y < targetHeight_; ++y) {
        const double sy = y / scaleY_;
        const int iy = static_cast<int>(sy);
        const double fy = sy - iy;
        for (int x = 0; x < targetWidth_; ++x) {
            // Splits the source position into a pixel and a fraction: at scale 2, x = 3 lies at
            // 1.5, which is pixel 1 and fraction 0.5.
            const double sx = x / scaleX_;
            const int ix = static_cast<int>(sx);
            const double fx = sx - ix;
            // The row kernel is looked up second, so the buffers fit both.
            const Kernel1D& kx = KernelFor(columnKernels_, scaleX_, fx);
            const Kernel1D& ky = KernelFor(rowKernels_, scaleY_, fy);
            output[static_cast<std::size_t>(y) * static_cast<std::size_t>(targetWidth_) +
                   static_cast<std::size_t>(x)] = Convolve(ix, iy, kx, ky);
        }
    }
    return output;
}

ScaleImage::ScaleImage(std::vector<SColor> colours, int width) : colours_(std::move(colours)), width_(width) {
    // No target is known yet; 1 by 1 passes that part, so only the source is checked.
    CheckSize(width, 1, 1, colours_.size());
    height_ = static_cast<int>(colours_.size() / static_cast<std::size_t>(width));
}

void ScaleImage::SetTarget(int targetWidth, int targetHeight) {
    CheckSize(width_, targetWidth, targetHeight, colours_.size());
    m_scaleX = static_cast<float>(width_) / static_cast<float>(targetWidth);
    m_scaleY = static_cast<float>(height_) / static_cast<float>(targetHeight);
}

std::vector<SColor> ScaleImage::ScaleLinear(int targetWidth, int targetHeight) {
    SetTarget(targetWidth, targetHeight);
    // Half the window's width. Shrinking 4 to 1 gives 2, so five columns are averaged and
    // neighbouring windows overlap; at the original size or when enlarging it is 0 and a single
    // pixel is taken.
    m_scaleSizeX = RoundHalfEven(0.5f * m_scaleX);
    m_scaleSizeY = RoundHalfEven(0.5f * m_scaleY);
    std::vector<SColor> output(static_cast<std::size_t>(targetWidth) *
                               static_cast<std::size_t>(targetHeight));
    for (int y = 0; y < targetHeight; ++y) {
        for (int x = 0; x < targetWidth; ++x) {
            window_.clear();
            for (int j = -m_scaleSizeY; j <= m_scaleSizeY; ++j) {
                const int row = RoundHalfEven(m_scaleY * static_cast<float>(y) + static_cast<float>(j));
                if (row < 0 || row >= height_) continue;
                for (int i = -m_scaleSizeX; i <= m_scaleSizeX; ++i) {
                    const int column =
                        RoundHalfEven(m_scaleX * static_cast<float>(x) + static_cast<float>(i));
                    if (column < 0 || column >= width_) continue;
                    window_.push_back(
                        colours_[static_cast<std::size_t>(row) * static_cast<std::size_t>(width_) +
                                 static_cast<std::size_t>(column)]);
                }
            }
            SColor average;
            if (window_.empty()) {
                // Enlarging can round past the edge and leave the window empty: from width 2 to 4,
                // x = 3 lies at 1.5, which rounds to column 2. Clamping takes column 1 and avoids
                // a division by zero.
                const int row = std::clamp(RoundHalfEven(m_scaleY * static_cast<float>(y)), 0, height_ - 1);
                const int column = std::clamp(RoundHalfEven(m_scaleX * static_cast<float>(x)), 0, width_ - 1);
                average = colours_[static_cast<std::size_t>(row) * static_cast<std::size_t>(width_) +
                                   static_cast<std::size_t>(column)];
            } else {
                for (const SColor& c : window_)
                    average.Add(c);
                // Divides by the pixels actually found, so a window cut off by the border is not
                // darkened.
                average.Divide(static_cast<float>(window_.size()));
            }
            output[static_cast<std::size_t>(y) * static_cast<std::size_t>(targetWidth) +
                   static_cast<std::size_t>(x)] = average;
        }
    }
    return output;
}

std::vector<SColor> ScaleImage::ScalePoint(int targetWidth, int targetHeight) {
    SetTarget(targetWidth, targetHeight);
    std::vector<SColor> output(static_cast<std::size_t>(targetWidth) *
                               static_cast<std::size_t>(targetHeight));
    for (int y = 0; y < targetHeight; ++y) {
        // Truncates where ScaleLinear rounds: going from 2 rows to 4 reads rows 0, 0, 1, 1. The
        // limit guards against float error reaching past the last row.
        const int row = std::min(static_cast<int>(m_scaleY * static_cast<float>(y)), height_ - 1);
        for (int x = 0; x < targetWidth; ++x) {
            const int column = std::min(static_cast<int>(m_scaleX * static_cast<float>(x)), width_ - 1);
            output[static_cast<std::size_t>(y) * static_cast<std::size_t>(targetWidth) +
                   static_cast<std::size_t>(x)] =
                colours_[static_cast<std::size_t>(row) * static_cast<std::size_t>(width_) +
                         static_cast<std::size_t>(column)];
        }
    }
    return output;
}

std::vector<SColor> ScaleImage::ScaleLanczos(int targetWidth, int targetHeight) {
    // Works on a copy of the colours, so this object can be used for further scalings.
    return Lanczos(colours_, width_, targetWidth, targetHeight).Scale();
}

std::vector<SColor> ScaleEngineTexture::GetColors(const std::vector<Engine::Color32>& colours) {
    std::vector<SColor> result;
    result.reserve(colours.size());
    for (const Engine::Color32& c : colours)
        result.push_back({c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f});
    return result;
}

std::vector<Engine::Color32> ScaleEngineTexture::GetColors(const std::vector<SColor>& colours) {
    std::vector<Engine::Color32> result;
    result.reserve(colours.size());
    for (const SColor& c : colours)
        result.emplace_back(ToChannel(c.r), ToChannel(c.g), ToChannel(c.b), ToChannel(c.a));
    return result;
}

std::vector<Engine::Color32> ScaleEngineTexture::ScaleLinear(const std::vector<Engine::Color32>& colours,
                                                             int width, int targetWidth, int targetHeight) {
    return GetColors(ScaleImage(GetColors(colours), width).ScaleLinear(targetWidth, targetHeight));
}

std::vector<Engine::Color32> ScaleEngineTexture::ScalePoint(const std::vector<Engine::Color32>& colours,
                                                            int width, int targetWidth, int targetHeight) {
    return GetColors(ScaleImage(GetColors(colours), width).ScalePoint(targetWidth, targetHeight));
}

std::vector<Engine::Color32> ScaleEngineTexture::ScaleLanczos(const std::vector<Engine::Color32>& colours,
                                                              int width, int targetWidth, int targetHeight) {
    // Checks before the conversion, so a bad size throws without first converting the whole image.
    CheckSize(width, targetWidth, targetHeight, colours.size());
    return GetColors(Lanczos(GetColors(colours), width, targetWidth, targetHeight).Scale());
}

} // namespace KorvaneModules::TextureScaling
