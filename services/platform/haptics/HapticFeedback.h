/*
 * Puts a switch, a timed block and a strength cap in front of a replaceable vibration back end.
 * The service reaches settings, blocker and clamper through shared interfaces and hands device
 * questions to whatever Decorate installed last. Blocker and clamper both take an options getter,
 * so a single getter can give them the same options object. The sequence index and the debug
 * logger stand beside the service and serve sequence playback.
 */
#pragma once

#include "services/platform/haptics/IHapticFeedback.h"

#include <unordered_map>

namespace KorvaneModules::SystemInfoHelperModule {
class ISystemInfo;
}

namespace KorvaneModules::HapticFeedback {

// Real time since start-up plus an offset; unlock times only move forward.
class HapticFeedbackTimer final : public IHapticFeedbackTimer {
public:
    void SetUnlockTime(float delayInSeconds) override;
    float GetUnlockTime() override { return unlockTime_; }
    float GetCurrentTime() override;
    void SetTimeOffset(float offSet) override { timeOffset_ = offSet; }

private:
    float unlockTime_ = 0.0f;
    float timeOffset_ = 0.0f;
};

// Loads "HapticFeedbackOptions" on first use; defaults, with a logged warning, when it is missing.
class HapticFeedbackOptionsGetter final : public IHapticFeedbackOptionsGetter {
public:
    std::shared_ptr<HapticFeedbackOptions> Get() override;

private:
    std::shared_ptr<HapticFeedbackOptions> options_;
};

class HapticFeedbackBlocker final : public IHapticFeedbackBlocker {
public:
    // The pointers are taken by value and moved into place, so a caller that still needs its own
    // share passes a copy. The clamper should get the same options getter, or the two would each
    // work from their own loaded options.
    HapticFeedbackBlocker(std::shared_ptr<IHapticFeedbackSettings> settings,
                          std::shared_ptr<IHapticFeedbackOptionsGetter> optionsGetter,
                          std::shared_ptr<IHapticFeedbackTimer> timer)
        : settings_(std::move(settings)), optionsGetter_(std::move(optionsGetter)), timer_(std::move(timer)) {
    }

    void BlockFeedbackForSeconds(float seconds) override;
    void BlockAfterVibration() override;
    bool IsBlockerActive() override;
    void SetDelay(float delay) override;

private:
    std::shared_ptr<IHapticFeedbackSettings> settings_;
    std::shared_ptr<IHapticFeedbackOptionsGetter> optionsGetter_;
    std::shared_ptr<IHapticFeedbackTimer> timer_;
};

// Caps a type at the strongest the device type allows ("Android", "iOS"; Heavy elsewhere).
class HapticFeedbackTypeClamper final : public IHapticFeedbackTypeClamper {
public:
    HapticFeedbackTypeClamper(std::shared_ptr<SystemInfoHelperModule::ISystemInfo> systemInfo,
                              std::shared_ptr<IHapticFeedbackOptionsGetter> optionsGetter)
        : systemInfo_(std::move(systemInfo)), optionsGetter_(std::move(optionsGetter)) {}

    HapticFeedbackType Clamp(HapticFeedbackType type) override;
    // Takes the device type as text, so a cap can be asked for without being on that device. It is
    // not an override, so code needs the concrete class to call it.
    HapticFeedbackType GetDeviceHapticFeedbackTypeCap(const std::string& deviceType);

private:
    std::shared_ptr<SystemInfoHelperModule::ISystemInfo> systemInfo_;
    std::shared_ptr<IHapticFeedbackOptionsGetter> optionsGetter_;
};

// The service: the switch, the blocker and the cap in front of the installed back end.
class HapticFeedback final : public IHapticFeedback,
                             public IHapticFeedbackDecorator,
                             public IHapticFeedbackEvents {
public:
    HapticFeedback(std::shared_ptr<IHapticFeedbackSettings> settings,
                   std::shared_ptr<IHapticFeedbackBlocker> blocker,
                   std::shared_ptr<IHapticFeedbackTypeClamper> typeClamper)
        : settings_(std::move(settings)), blocker_(std::move(blocker)), typeClamper_(std::move(typeClamper)) {
    }

    void StartHapticFeedback(HapticFeedbackType type, bool ignoreBlockers) override;
    // The null test comes first because decoration_ is empty until Decorate is called; until then
    // the answer is false.
    bool IsDeviceSupported() override { return decoration_ != nullptr && decoration_->IsDeviceSupported(); }
    void PlayHapticCurve(const HapticCurve& curve) override;
    // Replaces the previous back end, and null takes it away again. Never pass the service itself:
    // IsDeviceSupported would call itself without end.
    void Decorate(std::shared_ptr<IHapticFeedback> decoration) override {
        decoration_ = std::move(decoration);
    }
    // The signal is returned by reference and lives inside the service, so the reference must not
    // outlive it.
    Engine::Signal<>& OnVibrationStart() override { return onVibrationStart_; }

    bool CanPlayHaptic();
    // Goes straight to the blocker, so the constructor must have been given one.
    void BlockFeedbackForSeconds(float seconds) { blocker_->BlockFeedbackForSeconds(seconds); }

private:
    Engine::Signal<> onVibrationStart_;
    std::shared_ptr<IHapticFeedbackSettings> settings_;
    std::shared_ptr<IHapticFeedbackBlocker> blocker_;
    std::shared_ptr<IHapticFeedbackTypeClamper> typeClamper_;
    std::shared_ptr<IHapticFeedback> decoration_;
};

class HapticFeedbackDebugLogger final : public IHapticFeedbackDebugLogger {
public:
    void LogPlaySequence(const HapticFeedbackSequence& sequence) override;
    bool IsActive() const override { return isActive_; }
    void SetIsActive(bool active) override { isActive_ = active; }
    void Log(const std::string& message);

private:
    bool isActive_ = false;
};

// Every sequence of every database under "HapticFeedbackSequencesDatabase", indexed on first use.
class HapticFeedbackSequencesDatabaseGetter {
public:
    std::shared_ptr<const HapticFeedbackSequence> Get(const std::string& id);
    void Initialize();
    std::vector<std::shared_ptr<HapticFeedbackSequencesDatabase>> GetHapticFeedbackSequencesDatabase();

private:
    // The sequences are const because one object may be walked by several playing routines at
    // once; changing its steps would disturb them all.
    std::unordered_map<std::string, std::shared_ptr<const HapticFeedbackSequence>> sequences_;
    // An empty map cannot stand in for this flag, since a load that finds no sequences leaves the
    // map empty too.
    bool initialized_ = false;
};

} // namespace KorvaneModules::HapticFeedback
