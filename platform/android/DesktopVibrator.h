#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace Android {

// The device's vibrator service as the haptics player drives it. The desktop has no motor: it
// records each call, so that a developer or a test sees what a phone would have played.
class Vibrator {
public:
    virtual ~Vibrator() = default;
    virtual bool HasAmplitudeControl() const = 0;
    virtual int SdkInt() const = 0;
    virtual void Cancel() = 0;
    // Timings in ms; amplitudes 0..255 (empty for an on/off pattern, which starts with off).
    virtual void Vibrate(const std::vector<std::int64_t>& timings, const std::vector<int>& amplitudes) = 0;
    virtual void VibratePredefined(int effectId) = 0;
};

class DesktopVibrator final : public Vibrator {
public:
    struct Call {
        std::string kind; // "cancel", "waveform", "pattern", "predefined"
        std::vector<std::int64_t> timings;
        std::vector<int> amplitudes;
        int effect = -1;
    };
    explicit DesktopVibrator(bool amplitudeControl = true, int sdkInt = 33)
        : amplitudeControl_(amplitudeControl), sdkInt_(sdkInt) {}
    bool HasAmplitudeControl() const override { return amplitudeControl_ && sdkInt_ >= 26; }
    int SdkInt() const override { return sdkInt_; }
    void Cancel() override;
    void Vibrate(const std::vector<std::int64_t>& timings, const std::vector<int>& amplitudes) override;
    void VibratePredefined(int effectId) override;
    // Safe from any thread.
    std::vector<Call> Calls() const;
    void Clear();

private:
    bool amplitudeControl_;
    int sdkInt_;
    mutable std::mutex mutex_;
    std::vector<Call> calls_;
};

} // namespace Android
