/*
 * Holds the data the haptic code passes around: feedback types, sequences of steps, options and
 * baked curves. The classes loaded from files each offer a FromResource and a list of extensions;
 * the database and the options also carry a fixed resource path, while a curve's path is named by
 * the code that loads it. Defaults sit in the member initialisers, and the loaders overwrite them
 * only with values that read well. Nothing here locks, so changes must not overlap with reads on
 * another thread.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
struct ResourceFile;
}

namespace KorvaneModules::HapticFeedback {

// The numbers are what asset files store, so renumbering would change the meaning of existing
// assets.
enum class HapticFeedbackType : std::int32_t {
    Light = 0,
    Medium = 1,
    Heavy = 2,
    Error = 3,
    Warning = 4,
    Success = 5
};

// A feedback or a pause.
struct HapticFeedbackSequenceStep {
    // Decides which of the next two fields counts: delay when true, hapticFeedbackType when false.
    // The factories below fill the other with Light or 0.
    bool isDelayEntry = false;
    HapticFeedbackType hapticFeedbackType = HapticFeedbackType::Light;
    float delay = 0.0f;

    static HapticFeedbackSequenceStep SetHapticFeedback(HapticFeedbackType type) {
        return {false, type, 0.0f};
    }
    static HapticFeedbackSequenceStep SetDelay(float seconds) {
        return {true, HapticFeedbackType::Light, seconds};
    }
    bool IsDelayEntry() const { return isDelayEntry; }
};

class HapticFeedbackSequence {
public:
    HapticFeedbackSequence() = default;
    HapticFeedbackSequence(std::string id, std::vector<HapticFeedbackSequenceStep> steps)
        : Id(std::move(id)), steps_(std::move(steps)) {}

    std::string Id;

    const std::optional<std::vector<HapticFeedbackSequenceStep>>& Steps() const { return steps_; }
    // No list and an empty list both count as 0, so a loop up to Count needs no separate test.
    int Count() const { return steps_ ? static_cast<int>(steps_->size()) : 0; }
    // Returns null for an index outside 0 to Count() - 1.
    const HapticFeedbackSequenceStep* Get(int index) const;
    void Add(HapticFeedbackSequenceStep step);
    void RemoveAt(int index);

private:
    std::optional<std::vector<HapticFeedbackSequenceStep>> steps_ = std::vector<HapticFeedbackSequenceStep>{};
};

// Stored as JSON: {"hapticFeedbackSequences": [{"Id": text, "steps": [{"isDelayEntry": bool,
// "hapticFeedbackType": 0..5, "delay": seconds}]}]}. A step or sequence that does not read is
// left out with a logged error.
class HapticFeedbackSequencesDatabase {
public:
    static constexpr const char* ResourcePath = "HapticFeedbackSequencesDatabase";
    static constexpr std::string_view Extensions[] = {".json"};
    static std::shared_ptr<HapticFeedbackSequencesDatabase> FromResource(Engine::ResourceFile file);

    // FromResource fills this list directly, and the accessor below returns the same list, not a
    // copy.
    std::vector<std::shared_ptr<HapticFeedbackSequence>> hapticFeedbackSequences;
    const std::vector<std::shared_ptr<HapticFeedbackSequence>>& HapticFeedbackSequences() const {
        return hapticFeedbackSequences;
    }
};

// Stored as JSON: {"delayBetweenVibrations": seconds, "androidStrongestHapticFeedbackType": 0..5,
// "iOSStrongestHapticFeedbackType": 0..5}; a missing or bad member keeps its default.
class HapticFeedbackOptions {
public:
    static constexpr const char* ResourcePath = "HapticFeedbackOptions";
    static constexpr std::string_view Extensions[] = {".json"};
    static std::shared_ptr<HapticFeedbackOptions> FromResource(Engine::ResourceFile file);

    HapticFeedbackOptions() = default;
    // Explicit, so a bare number cannot turn into options unnoticed; both caps stay at Success.
    explicit HapticFeedbackOptions(float delay) : delayBetweenVibrations(delay) {}

    float delayBetweenVibrations = 0.1f;
    HapticFeedbackType androidStrongestHapticFeedbackType = HapticFeedbackType::Success;
    HapticFeedbackType iOSStrongestHapticFeedbackType = HapticFeedbackType::Success;

    float DelayBetweenVibrations() const { return delayBetweenVibrations; }
    void SetDelayBetweenVibrations(float delay) { delayBetweenVibrations = delay; }
};

// A baked vibration curve; valid with more than one time point.
struct HapticCurve {
    // The three lists are unset until SetBakedData runs; after it they are set, though possibly
    // empty.
    std::optional<std::vector<float>> times;
    std::optional<std::vector<float>> intensities;
    std::optional<std::vector<float>> sharpnesses;
    float noAmplitudeControlAndroidThreshold = 0.5f;
    bool forceSmoothIOS = false;

    static constexpr std::string_view Extensions[] = {".json"};
    // A curve asset: "times", "intensities", "sharpnesses" and "noAmplitudeControlAndroidThreshold".
    // None for a file that does not read.
    static std::shared_ptr<HapticCurve> FromResource(Engine::ResourceFile file);

    // Looks at times alone and says nothing about the other two lists. A single time point spans
    // no duration, so {0} is not valid while {0, 0.2} is.
    bool IsValid() const { return times && times->size() > 1; }
    // Replaces all five values together, so nothing of an earlier curve remains. The lists come by
    // value and are moved in, which spares a copy when temporaries are passed.
    void SetBakedData(std::vector<float> t, std::vector<float> i, std::vector<float> s,
                      float noAmplitudeThreshold, bool smoothIOS) {
        times = std::move(t);
        intensities = std::move(i);
        sharpnesses = std::move(s);
        noAmplitudeControlAndroidThreshold = noAmplitudeThreshold;
        forceSmoothIOS = smoothIOS;
    }
};

} // namespace KorvaneModules::HapticFeedback
