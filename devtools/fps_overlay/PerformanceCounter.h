#pragma once

#include "platform/engine/math/Color.h"
#include "platform/engine/math/Rect.h"

#include <array>
#include <memory>
#include <string>

namespace Engine {
class Texture2D;
}

namespace BoardEngine::FPSOverlay {

// A sampled value and a bar graph of its last samples, coloured against two thresholds.
class PerformanceCounter {
public:
    static constexpr int NUM_SAMPLES = 30;

    // `displayFormatting` is the average's format: "0.000" shows three decimals.
    PerformanceCounter(std::string name, double medThresh, double highThresh, std::string displayFormatting);

    void AddSample(double sample);
    // The mean of the positive samples; not a number while there is none.
    double Average() const { return average_; }
    Engine::Color GetColour(double value) const;
    // The label (prefix, name, average) at the rectangle's top left and one bar per sample
    // standing on its bottom edge, oldest at the left.
    void Draw(const Engine::Rect& rect, const std::string& prefix);

    const std::array<double, NUM_SAMPLES>& Samples() const { return samples_; }
    double MaxValue() const { return maxValue_; }
    std::string Text(const std::string& prefix) const;

private:
    std::array<double, NUM_SAMPLES> samples_{};
    double average_ = 0.0;
    std::string name_;
    double medThresh_;
    double highThresh_;
    double maxValue_;
    std::string displayFormatting_;
    Engine::Color backgroundColor_{0.2f, 0.2f, 0.2f, 0.5f};
};

// Formats with a pattern of zeros and one point ("00.0", "0.000"): at least as many integer
// digits as zeros before the point, exactly as many decimals as after it.
std::string FormatFixed(double value, const std::string& pattern);

// The shared 16 x 16 opaque white texture the bars are drawn with.
const std::shared_ptr<Engine::Texture2D>& BarTexture();

} // namespace BoardEngine::FPSOverlay
