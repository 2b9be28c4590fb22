#pragma once

#include <string>
#include <vector>

namespace Thrumbles {

// Which points of a curve become sharp taps of their own in an iOS pattern.
struct IOSTransientFilter {
    // The intensity at which a point counts as a peak.
    float PEAK_I = 0.35f;
    // Below this intensity a neighbour counts as a valley.
    float VALLEY_I = 0.25f;
    // The sharpness at which a point counts as sharp.
    float SHARP_HI = 0.8f;
};

// Writes a curve as the texts of the iOS haptic pattern format: compact JSON, numbers in the
// invariant form. The desktop plays none of them; the texts are for the iOS side of a clip.
class AhapGenerator {
public:
    // The inner points standing alone between two valleys that are strong or sharp enough, in
    // ascending order; none given means the default filter.
    static std::vector<int> ClassifyPeaks(const std::vector<float>& t, const std::vector<float>& i,
                                          const std::vector<float>& sh, const IOSTransientFilter* filter);
    // One continuous event over the points that are no transient, with its intensity and
    // sharpness curves; empty when every point is a transient.
    static std::string BuildContinuousAHAP(const std::vector<float>& t, const std::vector<float>& i,
                                           const std::vector<float>& sh,
                                           const std::vector<int>& transientIdx);
    // One transient event per listed index; empty for none.
    static std::string BuildTransientAHAP(const std::vector<float>& t, const std::vector<float>& i,
                                          const std::vector<float>& sh, const std::vector<int>& transientIdx);
    static void AppendCurve(std::string& builder, const std::string& parameterId,
                            const std::vector<float>& times, const std::vector<float>& values);
};

} // namespace Thrumbles
