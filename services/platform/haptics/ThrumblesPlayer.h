#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace Android {
class Vibrator;
}
namespace Engine {
class TextAsset;
}

namespace Thrumbles {

class Thrumble;
struct IOSTransientFilter;

enum class AndroidPredefinedEffect : int { Click = 0, DoubleClick = 1, Tick = 2, HeavyClick = 5 };
// The iOS side's effects; Android plays its own effect of the pair.
enum class iOSPredefinedEffect : int {
    NotificationError,
    NotificationSuccess,
    NotificationWarning,
    ImpactLight,
    ImpactMedium,
    ImpactHeavy,
    ImpactSoft,
    ImpactRigid,
    SelectionFeedback,
};

// One active haptic on the shared playback clock.
struct HapticInfo {
    float AddedTime = 0;
    float Duration = 0;
    float NoAmplitudeAndroidThreshold = 0;
    bool InvertThreshold = false;
    std::vector<float> T, Intens, Sharp;
    float EndTime() const { return AddedTime + Duration; }
};
using Haptic = std::shared_ptr<const HapticInfo>;

// Mixes every active haptic into one envelope of one sample per millisecond and plays it as one
// waveform; a 10 ms timer advances the clock and retires what has ended. Events are raised outside
// the lock, so a subscriber may call back into the player; the timer's thread is joined when the
// last haptic goes and at destruction.
class ThrumblesPlayer {
public:
    explicit ThrumblesPlayer(std::shared_ptr<Android::Vibrator> vibrator);
    ~ThrumblesPlayer();
    ThrumblesPlayer(const ThrumblesPlayer&) = delete;
    ThrumblesPlayer& operator=(const ThrumblesPlayer&) = delete;

    void PlayPredefinedHaptic(AndroidPredefinedEffect effect);
    void PlayPredefinedHaptic(iOSPredefinedEffect, AndroidPredefinedEffect effect) {
        PlayPredefinedHaptic(effect);
    }
    Haptic PlayFlat(float duration, float intensity, float sharpness);
    Haptic PlaySimpleTap(float intensity, float sharpness) { return PlayFlat(0.05f, intensity, sharpness); }
    // The last two serve the iOS side only.
    Haptic PlayThrumble(const std::vector<float>& times, const std::vector<float>& intensities,
                        const std::vector<float>& sharpnesses, float noAmplitudeControlAndroidThreshold,
                        bool forceSmoothIOS = false, const IOSTransientFilter* iosTransientFilter = nullptr);
    // A clip's JSON ("curve" of time/intensity/sharpness, "settings"); none for no or bad text.
    Haptic PlayThrumble(const std::string& thrumbleJson,
                        const IOSTransientFilter* iosTransientFilter = nullptr);
    // The text of a text asset as a clip's JSON; a missing asset is no text.
    Haptic PlayThrumble(const Engine::TextAsset* textAsset,
                        const IOSTransientFilter* iosTransientFilter = nullptr);
    // None for a clip without points.
    Haptic PlayThrumble(const Thrumble& clip);
    void StopHaptic(const Haptic& haptic);
    bool HasAmplitudeControl() const;
    float PlaybackTime() const;
    std::size_t ActiveCount() const;

    // Both raised outside the player's lock; OnHapticEnded on the timer's thread when a haptic
    // expires. Setting one waits for a call of the one it replaces that another thread is in, so
    // that what the old one reaches may go once it returns; a handler may set one itself.
    void SetOnHapticStarted(std::function<void(const Haptic&)> handler);
    void SetOnHapticEnded(std::function<void(const Haptic&)> handler);

    // One timer step, as the timer's thread takes it (tests step the clock by hand).
    void Tick();
    // Whether the timer's thread runs; tests drive Tick themselves with it off.
    void SetTimerEnabled(bool enabled) { timerEnabled_ = enabled; }

    // The envelope at `now` of `haptics`, one sample per ms; on/off samples without amplitude control.
    static std::vector<float> Mix(const std::vector<Haptic>& haptics, float now, bool amplitudeControl);
    // Runs of amplitudes within 2 of their first, after a zero-length silent entry.
    static void AmplitudeWaveform(const std::vector<float>& envelope, std::vector<std::int64_t>& timings,
                                  std::vector<int>& amplitudes);
    // Off and on durations, starting with off; empty when nothing would play.
    static std::vector<std::int64_t> DutyCycle(const std::vector<float>& envelope);

private:
    Haptic Add(std::vector<float> t, std::vector<float> intensities, std::vector<float> sharpnesses,
               float threshold, bool invert);
    void Remove(const Haptic& haptic);
    void Regenerate();
    void TimerLoop();

    std::shared_ptr<Android::Vibrator> vibrator_;
    mutable std::mutex lock_;
    float playbackTime_ = 0;
    std::vector<Haptic> active_;
    std::function<void(const Haptic&)> onStarted_, onEnded_;
    // Held while a handler runs: recursive, as a handler may play or set a handler itself.
    std::recursive_mutex handlersLock_;
    std::atomic<bool> timerEnabled_{true};
    std::thread timer_;
    bool stopTimer_ = false;
    std::condition_variable timerWake_;
};

} // namespace Thrumbles
