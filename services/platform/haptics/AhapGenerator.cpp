/*
 * Turns sampled haptic curves, given as parallel lists of time, intensity and sharpness, into iOS
 * pattern JSON. ClassifyPeaks picks the points that deserve a tap of their own; its indices then
 * go to both builders, one leaving those points out of the continuous pattern and the other
 * writing them as transients. Lists of unequal length are read up to the shortest. The text is
 * assembled by hand, so each caller of an append helper places the commas itself.
 */
#include "services/platform/haptics/AhapGenerator.h"

#include <algorithm>
#include <charconv>
#include <cstddef>

namespace Thrumbles {

namespace {

// The shortest text that reads back as the same float, with a point and never a locale's comma.
std::string Number(float value) {
    // Ample room: the shortest form of a float takes about half of it. A whole value such as 2 is
    // written "2", which is still a JSON number.
    char buffer[32];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : std::string("0");
}

// The value is added without quotes, so it must already be number text.
void AppendParameter(std::string& builder, const char* id, const std::string& value) {
    builder += R"({"ParameterID":")";
    builder += id;
    builder += R"(","ParameterValue":)";
    builder += value;
    builder += '}';
}

bool Listed(const std::vector<int>& indices, std::size_t k) {
    return std::find(indices.begin(), indices.end(), static_cast<int>(k)) != indices.end();
}

} // namespace

std::vector<int> AhapGenerator::ClassifyPeaks(const std::vector<float>& t, const std::vector<float>& i,
                                              const std::vector<float>& sh,
                                              const IOSTransientFilter* filter) {
    // Copied by value, so a null filter simply leaves the defaults in force.
    const IOSTransientFilter thresholds = filter ? *filter : IOSTransientFilter{};
    const std::size_t n = std::min({t.size(), i.size(), sh.size()});
    std::vector<int> peaks;
    // The ends have only one neighbour and cannot qualify. Writing k + 1 < n rather than k < n - 1
    // avoids wrapping below zero when the lists are empty.
    for (std::size_t k = 1; k + 1 < n; ++k) {
        // With the defaults, intensities 0.1, 0.5, 0.2 make the middle point a peak: both
        // neighbours lie under 0.25 and 0.5 reaches 0.35. A neighbour at exactly 0.25 is no
        // valley.
        const bool valleys = i[k - 1] < thresholds.VALLEY_I && i[k + 1] < thresholds.VALLEY_I;
        if (valleys && (i[k] >= thresholds.PEAK_I || sh[k] >= thresholds.SHARP_HI))
            peaks.push_back(static_cast<int>(k));
    }
    return peaks;
}

void AhapGenerator::AppendCurve(std::string& builder, const std::string& parameterId,
                                const std::vector<float>& times, const std::vector<float>& values) {
    builder += R"({"ParameterCurve":{"ParameterID":")";
    builder += parameterId;
    builder += R"(","Time":0,"ParameterCurveControlPoints":[)";
    const std::size_t n = std::min(times.size(), values.size());
    for (std::size_t k = 0; k < n; ++k) {
        if (k > 0) builder += ',';
        builder += R"({"Time":)" + Number(times[k]) + R"(,"ParameterValue":)" + Number(values[k]) + '}';
    }
    builder += "]}}";
}

std::string AhapGenerator::BuildContinuousAHAP(const std::vector<float>& t, const std::vector<float>& i,
                                               const std::vector<float>& sh,
                                               const std::vector<int>& transientIdx) {
    std::vector<float> times, intensities, sharpnesses;
    const std::size_t n = std::min({t.size(), i.size(), sh.size()});
    for (std::size_t k = 0; k < n; ++k) {
        if (Listed(transientIdx, k)) continue;
        times.push_back(t[k]);
        intensities.push_back(i[k]);
        sharpnesses.push_back(sh[k]);
    }
    // Also protects back() and front() below, which need at least one point.
    if (times.empty()) return {};
    std::string text = R"({"Version":1.0,"Pattern":[{"Event":{"EventType":"HapticContinuous","Time":0,)";
    // The event starts at 0, so the last kept time is its length.
    text += R"("EventDuration":)" + Number(times.back()) + R"(,"EventParameters":[)";
    // Full strength here, because the intensity control curve scales the event's own value.
    AppendParameter(text, "HapticIntensity", "1.0");
    text += ',';
    AppendParameter(text, "HapticSharpness", Number(sharpnesses.front()));
    text += "]}},";
    AppendCurve(text, "HapticIntensityControl", times, intensities);
    text += ',';
    AppendCurve(text, "HapticSharpnessControl", times, sharpnesses);
    text += "]}";
    return text;
}

std::string AhapGenerator::BuildTransientAHAP(const std::vector<float>& t, const std::vector<float>& i,
                                              const std::vector<float>& sh,
                                              const std::vector<int>& transientIdx) {
    const std::size_t n = std::min({t.size(), i.size(), sh.size()});
    std::string events;
    for (const int index : transientIdx) {
        // An index outside the lists is skipped; the others keep the order given.
        if (index < 0 || static_cast<std::size_t>(index) >= n) continue;
        const auto k = static_cast<std::size_t>(index);
        // Decided by the text so far, not the loop position: for {-1, 2} the first index is
        // skipped and no stray comma appears.
        if (!events.empty()) events += ',';
        events +=
            R"({"Event":{"EventType":"HapticTransient","Time":)" + Number(t[k]) + R"(,"EventParameters":[)";
        AppendParameter(events, "HapticIntensity", Number(i[k]));
        events += ',';
        AppendParameter(events, "HapticSharpness", Number(sh[k]));
        events += "]}}";
    }
    if (events.empty()) return {};
    return R"({"Version":1.0,"Pattern":[)" + events + "]}";
}

} // namespace Thrumbles
