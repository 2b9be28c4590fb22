/*
 * Plays overlapping haptics on one vibrator by mixing them into a single waveform. The play calls
 * check their input, then Add puts the haptic on the active list and Regenerate mixes what remains
 * from the current clock time and replaces the running waveform; Remove also regenerates once a
 * haptic leaves. A timer thread started by Add calls Tick, which advances the clock and removes
 * expired haptics. lock_ guards the list and the clock. Handlers run under handlersLock_ and may
 * call methods that take lock_, so handlersLock_ must not be taken while lock_ is held.
 */
#include "services/platform/haptics/ThrumblesPlayer.h"

#include "platform/android/DesktopVibrator.h"
#include "platform/engine/core/Debug.h"
#include "platform/engine/storage/TextAsset.h"
#include "platform/system/Exceptions.h"
#include "services/platform/haptics/Thrumble.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>

namespace Thrumbles {

namespace {

float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

// Halves to the even neighbour, as the waveform's sample positions are rounded.
long RoundEven(double v) {
    return std::lrint(v);
}

} // namespace

ThrumblesPlayer::ThrumblesPlayer(std::shared_ptr<Android::Vibrator> vibrator)
    : vibrator_(std::move(vibrator)) {}

ThrumblesPlayer::~ThrumblesPlayer() {
    {
        // Set under the lock, so the timer thread cannot miss it between testing its condition and
        // going to sleep.
        std::lock_guard lock(lock_);
        stopTimer_ = true;
    }
    timerWake_.notify_all();
    if (timer_.joinable()) timer_.join();
}

// Without a vibrator the answer is no; haptics are then still listed, timed and reported to
// handlers, but Regenerate sends nothing.
bool ThrumblesPlayer::HasAmplitudeControl() const {
    return vibrator_ && vibrator_->HasAmplitudeControl();
}

float ThrumblesPlayer::PlaybackTime() const {
    std::lock_guard lock(lock_);
    return playbackTime_;
}

std::size_t ThrumblesPlayer::ActiveCount() const {
    std::lock_guard lock(lock_);
    return active_.size();
}

void ThrumblesPlayer::SetOnHapticStarted(std::function<void(const Haptic&)> handler) {
    std::lock_guard lock(handlersLock_);
    onStarted_ = std::move(handler);
}

void ThrumblesPlayer::SetOnHapticEnded(std::function<void(const Haptic&)> handler) {
    std::lock_guard lock(handlersLock_);
    onEnded_ = std::move(handler);
}

// Goes straight to the vibrator and past the active list, so no event is raised and StopHaptic
// cannot end it.
void ThrumblesPlayer::PlayPredefinedHaptic(AndroidPredefinedEffect effect) {
    if (!vibrator_ || vibrator_->SdkInt() < 30) {
        Engine::Debug::Log("VibrationEffect not available on this Android version.");
        return;
    }
    vibrator_->VibratePredefined(static_cast<int>(effect));
}

Haptic ThrumblesPlayer::PlayFlat(float duration, float intensity, float sharpness) {
    // The floor keeps the four times used below in rising order: at 0.01 s they are 0, 0.001,
    // 0.009 and 0.01.
    const float d = std::max(duration, 0.01f);
    const float i = Clamp01(intensity);
    const float s = Clamp01(sharpness);
    std::vector<float> t{0, d}, in{i, i}, sh{s, s};
    if (!HasAmplitudeControl()) {
        const float x = i > 0.01f ? 0.0f : std::min(i + 0.01f, 1.0f);
        t = {0, 0.001f, d - 0.001f, d};
        in = {i, x, x, i};
        sh = {s, s, s, s};
    }
    // With threshold 1 and the test inverted, Mix counts every clamped intensity as on, so a
    // device without amplitude control vibrates for the whole duration.
    auto haptic = Add(std::move(t), std::move(in), std::move(sh), 1.0f, true);
    Regenerate();
    return haptic;
}

Haptic ThrumblesPlayer::PlayThrumble(const std::vector<float>& times, const std::vector<float>& intensities,
                                     const std::vector<float>& sharpnesses, float threshold, bool,
                                     const IOSTransientFilter*) {
    // Mix indexes the intensities by the positions of the times, so unequal lists must stop here.
    // Unlike the clip overload, this one leaves intensities unclamped.
    if (times.size() < 2 || intensities.size() != times.size() || sharpnesses.size() != times.size())
        return nullptr;
    auto haptic = Add(times, intensities, sharpnesses, threshold, false);
    Regenerate();
    return haptic;
}

Haptic ThrumblesPlayer::PlayThrumble(const std::string& json, const IOSTransientFilter*) {
    // Blank text is quietly no clip, while broken text is logged below. isspace needs an unsigned
    // char, as a negative char is outside its range.
    if (std::all_of(json.begin(), json.end(), [](unsigned char c) { return std::isspace(c) != 0; }))
        return nullptr;
    Thrumble clip;
    try {
        clip = Thrumble::FromJson(json);
    } catch (const System::FormatException& error) {
        Engine::Debug::LogError(std::string("[PlayThrumble] Failed to parse Thrumble JSON: ") + error.what());
        return nullptr;
    }
    return PlayThrumble(clip);
}

Haptic ThrumblesPlayer::PlayThrumble(const Engine::TextAsset* textAsset, const IOSTransientFilter* filter) {
    return PlayThrumble(textAsset ? textAsset->text() : std::string(), filter);
}

Haptic ThrumblesPlayer::PlayThrumble(const Thrumble& clip) {
    const HapticData& data = clip.data;
    if (data.curve.empty()) return nullptr;
    const bool constantSharpness = data.settings && data.settings->sharpnessMode == 1;
    const float constant = data.settings ? Clamp01(data.settings->constantSharpnessValue) : 0;
    const float threshold = data.settings ? Clamp01(data.settings->noAmplitudeControlAndroidThreshold) : 0.5f;
    std::vector<float> t, in, sh;
    for (const CurvePoint& point : data.curve) {
        t.push_back(point.time);
        in.push_back(Clamp01(point.intensity));
        sh.push_back(constantSharpness ? constant : Clamp01(point.sharpness));
    }
    if (t.size() < 2) return nullptr;
    auto haptic = Add(std::move(t), std::move(in), std::move(sh), threshold, false);
    Regenerate();
    return haptic;
}

void ThrumblesPlayer::StopHaptic(const Haptic& haptic) {
    Remove(haptic);
}

Haptic ThrumblesPlayer::Add(std::vector<float> t, std::vector<float> intensities,
                            std::vector<float> sharpnesses, float threshold, bool invert) {
    auto info = std::make_shared<HapticInfo>();
    // Callers pass at least two times; the last is taken as the length, so times are expected to
    // rise.
    info->Duration = t.back();
    info->NoAmplitudeAndroidThreshold = threshold;
    info->InvertThreshold = invert;
    info->T = std::move(t);
    info->Intens = std::move(intensities);
    info->Sharp = std::move(sharpnesses);
    {
        std::lock_guard lock(lock_);
        info->AddedTime = playbackTime_;
        active_.push_back(info);
        // One thread serves the player's whole life: it starts with the first haptic added while
        // the timer is enabled and sleeps when the list is empty.
        if (!timer_.joinable() && timerEnabled_) timer_ = std::thread([this] { TimerLoop(); });
    }
    timerWake_.notify_all();
    {
        // Called under the handlers' lock, so that one set in its place is never called after.
        std::lock_guard lock(handlersLock_);
        if (onStarted_) onStarted_(info);
    }
    return info;
}

void ThrumblesPlayer::Remove(const Haptic& haptic) {
    if (!haptic) return;
    {
        std::lock_guard lock(lock_);
        auto it = std::find(active_.begin(), active_.end(), haptic);
        // Already gone, as when a handler stopped it or it expired first, so the ended event comes
        // at most once per haptic.
        if (it == active_.end()) return;
        active_.erase(it);
        // No haptic is left that was timed by the old clock, so it can restart; small values keep
        // the float's 0.01 steps accurate.
        if (active_.empty()) playbackTime_ = 0;
    }
    // Outside the player's lock: a subscriber that plays or stops a haptic must not find it held.
    {
        std::lock_guard lock(handlersLock_);
        if (onEnded_) onEnded_(haptic);
    }
    Regenerate();
}

void ThrumblesPlayer::Tick() {
    std::vector<Haptic> ended;
    {
        std::lock_guard lock(lock_);
        if (active_.empty()) return;
        playbackTime_ += 0.01f;
        for (const auto& h : active_)
            if (playbackTime_ >= h->EndTime()) ended.push_back(h);
    }
    for (const auto& h : ended)
        Remove(h);
}

void ThrumblesPlayer::TimerLoop() {
    std::unique_lock lock(lock_);
    while (!stopTimer_) {
        if (active_.empty()) {
            timerWake_.wait(lock, [this] { return stopTimer_ || !active_.empty(); });
            continue;
        }
        timerWake_.wait_for(lock, std::chrono::milliseconds(10), [this] { return stopTimer_; });
        if (stopTimer_) break;
        // Tick locks lock_ itself, and a std::mutex cannot be locked twice by one thread.
        lock.unlock();
        if (timerEnabled_) Tick();
        lock.lock();
    }
}

std::vector<float> ThrumblesPlayer::Mix(const std::vector<Haptic>& haptics, float now,
                                        bool amplitudeControl) {
    double longest = 0;
    for (const auto& h : haptics)
        longest = std::max(longest, static_cast<double>(h->EndTime()) - now);
    // The small deduction absorbs float noise: 0.05f comes out as about 50.0000007 ms, which would
    // otherwise round up to 51 samples instead of 50.
    const long length = static_cast<long>(std::ceil(longest * 1000.0 - 1e-6));
    if (length <= 0) return {};
    std::vector<float> envelope(static_cast<std::size_t>(length), 0.0f);
    for (const auto& h : haptics) {
        const double local = std::max(static_cast<double>(now) - h->AddedTime, 0.0);
        for (std::size_t k = 1; k < h->T.size(); ++k) {
            if (local >= h->T[k]) continue;
            // A segment's end and the next one's start round the same number, so the half-open
            // loop leaves no gap and writes no millisecond twice.
            const long start = RoundEven((std::max<double>(h->T[k - 1], local) - local) * 1000.0);
            const long end = RoundEven((h->T[k] - local) * 1000.0);
            for (long j = std::max(start, 0L); j < std::min(end, length); ++j) {
                const double span = h->T[k] - h->T[k - 1];
                double w = span == 0 ? 0 : (local + j / 1000.0 - h->T[k - 1]) / span;
                w = std::clamp(w, 0.0, 1.0);
                double v = h->Intens[k - 1] + (h->Intens[k] - h->Intens[k - 1]) * w;
                if (!amplitudeControl) {
                    // With threshold 0.5 a curve sample of 0.35 is on and one of 0.25 off, as the
                    // cut lies at 0.3.
                    v = h->InvertThreshold
                            ? (v <= h->NoAmplitudeAndroidThreshold + 0.0001 ? 1 : 0)
                            : (v >= static_cast<double>(h->NoAmplitudeAndroidThreshold) - 0.2 ? 1 : 0);
                }
                auto& sample = envelope[static_cast<std::size_t>(j)];
                sample = std::max(sample, static_cast<float>(v));
            }
        }
    }
    return envelope;
}

void ThrumblesPlayer::AmplitudeWaveform(const std::vector<float>& envelope,
                                        std::vector<std::int64_t>& timings, std::vector<int>& amplitudes) {
    timings = {0};
    amplitudes = {0};
    if (envelope.empty()) return;
    // Clamped here since plain lists arrive unclamped; 0.5 gives 127.5, which rounds to 128.
    auto amplitude = [](float v) { return static_cast<int>(RoundEven(Clamp01(v) * 255.0)); };
    int open = amplitude(envelope[0]);
    std::int64_t run = 1;
    for (std::size_t i = 1; i < envelope.size(); ++i) {
        const int a = amplitude(envelope[i]);
        // Compared with the run's first value, not the previous sample, so a slow ramp cannot
        // drift: 100, 101, 102, 103 becomes 100 for 3 ms and 103 for 1 ms.
        if (std::abs(a - open) <= 2) {
            ++run;
            continue;
        }
        timings.push_back(run);
        amplitudes.push_back(open);
        open = a;
        run = 1;
    }
    timings.push_back(run);
    amplitudes.push_back(open);
}

std::vector<std::int64_t> ThrumblesPlayer::DutyCycle(const std::vector<float>& envelope) {
    if (envelope.empty()) return {};
    std::vector<std::int64_t> timings{0};
    bool state = envelope[0] == 1.0f;
    std::int64_t run = 0;
    for (float sample : envelope) {
        const bool on = sample == 1.0f;
        if (on == state) {
            ++run;
        } else {
            timings.push_back(run);
            run = 1;
            state = on;
        }
    }
    if (run > 0) timings.push_back(run);
    // The pattern must open with an off time. Samples 1, 1, 0 give 0, 2, 1; samples 0, 0, 1 also
    // give 0, 2, 1 at first, and joining the leading zero to the off run leaves 2, 1.
    if (timings.size() >= 2 && envelope[0] == 0.0f) {
        timings[1] += timings[0];
        timings.erase(timings.begin());
    }
    if (timings.size() <= 1) return {};
    return timings;
}

void ThrumblesPlayer::Regenerate() {
    if (!vibrator_) return;
    std::vector<Haptic> haptics;
    float now = 0;
    {
        std::lock_guard lock(lock_);
        haptics = active_;
        now = playbackTime_;
    }
    if (haptics.empty()) {
        vibrator_->Cancel();
        return;
    }
    const bool amplitude = HasAmplitudeControl();
    const auto envelope = Mix(haptics, now, amplitude);
    // Everything listed has run out and waits for Remove, so the running waveform is left alone.
    if (envelope.empty()) return;
    vibrator_->Cancel();
    if (amplitude) {
        std::vector<std::int64_t> timings;
        std::vector<int> amplitudes;
        AmplitudeWaveform(envelope, timings, amplitudes);
        vibrator_->Vibrate(timings, amplitudes);
    } else if (auto pattern = DutyCycle(envelope); !pattern.empty()) {
        vibrator_->Vibrate(pattern, {});
    }
}

} // namespace Thrumbles
