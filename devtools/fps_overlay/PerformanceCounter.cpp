/*
 * Keeps a sliding window of samples, their mean and a coloured bar graph of them. AddSample does
 * the bookkeeping once per sample, so Draw and Text only read the stored results. Draw puts the
 * formatted label on top and scales the bars into the height left beneath it, asking GetColour for
 * each bar's colour.
 */
#include "devtools/fps_overlay/PerformanceCounter.h"

#include "platform/engine/imgui/GUI.h"
#include "platform/engine/render/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace BoardEngine::FPSOverlay {

std::string FormatFixed(double value, const std::string& pattern) {
    // NaN and the infinities are spelled out here, because printf's own spelling differs and zero
    // padding has no meaning for them.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    const auto point = pattern.find('.');
    // For "00.0" this gives two integer digits and one decimal, so the width is 4: 7.5 becomes
    // "07.5" and -7.5 becomes "-07.5". Larger numbers simply grow wider.
    const int integers = static_cast<int>(point == std::string::npos ? pattern.size() : point);
    const int decimals = point == std::string::npos ? 0 : static_cast<int>(pattern.size() - point - 1);
    // Width covers the integer digits, the point and the decimals; a sign widens it by one.
    const int width = integers + (decimals > 0 ? decimals + 1 : 0) + (value < 0 ? 1 : 0);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%0*.*f", width, decimals, value);
    return buffer;
}

const std::shared_ptr<Engine::Texture2D>& BarTexture() {
    // Created on the first call and shared by all counters afterwards.
    static std::shared_ptr<Engine::Texture2D> texture;
    if (!texture) {
        texture = std::make_shared<Engine::Texture2D>(16, 16);
        std::vector<Engine::Color32> white(16 * 16, Engine::Color32(255, 255, 255, 255));
        texture->SetPixels32(white);
        texture->Apply();
    }
    return texture;
}

PerformanceCounter::PerformanceCounter(std::string name, double medThresh, double highThresh,
                                       std::string displayFormatting)
    : name_(std::move(name)), medThresh_(medThresh), highThresh_(highThresh), maxValue_(highThresh),
      displayFormatting_(std::move(displayFormatting)) {}

void PerformanceCounter::AddSample(double sample) {
    // Starts at the high threshold and only grows, even after the peak has left the window. Draw
    // uses it only when that threshold is not positive.
    maxValue_ = std::max(sample, maxValue_);
    // Moves everything one place to the left, dropping the oldest sample and freeing the last
    // place for the new one.
    std::move(samples_.begin() + 1, samples_.end(), samples_.begin());
    samples_.back() = sample;
    double sum = 0.0;
    int count = 0;
    for (const double s : samples_) {
        // Slots not yet filled hold zero and are left out, so after three positive samples the
        // mean is over three values, not thirty.
        if (s > 0.0) {
            sum += s;
            ++count;
        }
    }
    average_ = count > 0 ? sum / count : std::numeric_limits<double>::quiet_NaN();
}

Engine::Color PerformanceCounter::GetColour(double value) const {
    // With neither threshold positive, grading is off and the bars are white.
    if (medThresh_ <= 0.0 && highThresh_ <= 0.0) return Engine::Color(1, 1, 1, 1);
    // The high threshold is tested first, since a value above it normally passes the medium one
    // too. With thresholds 1/30 and 1/15, 0.05 is yellow and 0.07 is red.
    if (value >= highThresh_) return Engine::Color(1, 0, 0, 1);
    if (value >= medThresh_) return Engine::Color(1, 0.92156863f, 0.015686275f, 1);
    return Engine::Color(0, 1, 0, 1);
}

std::string PerformanceCounter::Text(const std::string& prefix) const {
    return prefix + name_ + " " + FormatFixed(average_, displayFormatting_);
}

void PerformanceCounter::Draw(const Engine::Rect& rect, const std::string& prefix) {
    using Engine::GUI;
    const auto& bar = BarTexture();
    GUI::SetColor(backgroundColor_);
    GUI::DrawTexture(rect, bar);
    GUI::SetColor(Engine::Color::white);

    Engine::GUIStyle& label = GUI::skin().label;
    label.fontSize = 20;
    label.fontStyle = Engine::UI::FontStyle::Bold;
    const std::string text = Text(prefix);
    const Engine::Vector2 size = label.CalcSize(text);
    GUI::Label({rect.x, rect.y, size.x, size.y}, text);

    // The top of the graph is one and a half times the high threshold: for 1/15 that is 0.1, so a
    // sample of 0.05 fills half of the space.
    const double highScale = highThresh_ * 1.5;
    const double scale = highScale > 0.0 ? highScale : maxValue_;
    const double space = rect.height - size.y;
    const float barWidth = rect.width / NUM_SAMPLES;
    for (int i = 0; i < NUM_SAMPLES; ++i) {
        const double sample = samples_[static_cast<std::size_t>(i)];
        // Capped so that a long frame cannot push its bar up into the label.
        const double height = std::min(sample / scale * space, space);
        GUI::SetColor(GetColour(sample));
        GUI::DrawTexture({rect.x + barWidth * static_cast<float>(i),
                          static_cast<float>(rect.y + size.y + (space - height)), barWidth,
                          static_cast<float>(height)},
                         bar);
    }
    // The GUI colour is shared state, so it goes back to white for whatever is drawn next.
    GUI::SetColor(Engine::Color::white);
}

} // namespace BoardEngine::FPSOverlay
