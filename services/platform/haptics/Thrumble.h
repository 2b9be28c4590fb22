#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Thrumbles {

struct CurvePoint {
    float time = 0;
    float intensity = 0;
    float sharpness = 0;
    bool operator==(const CurvePoint&) const = default;
};

// What the editing tool kept beside a curve. Playback reads only the Android threshold and the
// sharpness mode and value; the rest passes through a read and a write unchanged.
struct HapticEditorSettings {
    std::string clipPath;
    float waveformDetail = 1;
    bool showAudioWaveform = true;
    float minPointCount = 2;
    float maxPointCount = 64;
    float curveResolution = 1;
    float intensityMax = 1;
    float noAmplitudeControlAndroidThreshold = 0.5f;
    bool forceSmoothIOS = false;
    float sharpnessBaseline = 0;
    float sharpnessMax = 1;
    // 1: every point plays constantSharpnessValue.
    int sharpnessMode = 0;
    float constantSharpnessValue = 0.5f;
    bool operator==(const HapticEditorSettings&) const = default;
};

struct HapticData {
    std::vector<CurvePoint> curve;
    // None when the text carried no settings.
    std::optional<HapticEditorSettings> settings = HapticEditorSettings{};
    bool operator==(const HapticData&) const = default;
};

// A haptic clip in its JSON form: {"curve": [{"time", "intensity", "sharpness"}...], "settings": {...}}.
class Thrumble {
public:
    HapticData data;

    // Raises System::FormatException with the reader's message when the text is no clip.
    static Thrumble FromJson(const std::string& text);
    std::string ToJson() const;
};

} // namespace Thrumbles
