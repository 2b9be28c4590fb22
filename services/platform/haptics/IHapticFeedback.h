/*
 * Sets out the abstract interfaces through which haptics code asks for vibrations and through
 * which a back end performs them. A request goes in as a feedback type, a curve or a whole
 * sequence, and the decorator interface lets a composer put the performing object in place. Each
 * interface has a virtual destructor, so an implementation can be destroyed through a pointer to
 * it, and none holds state of its own.
 */
#pragma once

#include "platform/engine/core/Signal.h"
#include "services/platform/haptics/HapticFeedbackAssets.h"

#include <memory>
#include <string>

namespace KorvaneModules::HapticFeedback {

class IHapticFeedback {
public:
    virtual ~IHapticFeedback() = default;
    // An implementation may take no notice of ignoreBlockers: ThrumblesFeedback plays whenever the
    // device is supported.
    virtual void StartHapticFeedback(HapticFeedbackType type, bool ignoreBlockers) = 0;
    virtual bool IsDeviceSupported() = 0;
    // The curve is only borrowed for the call, so an implementation that plays it later has to
    // copy it.
    virtual void PlayHapticCurve(const HapticCurve& curve) = 0;
};

// Installs the back end that performs the vibrations.
class IHapticFeedbackDecorator {
public:
    virtual ~IHapticFeedbackDecorator() = default;
    virtual void Decorate(std::shared_ptr<IHapticFeedback> decoration) = 0;
};

class IHapticFeedbackEvents {
public:
    virtual ~IHapticFeedbackEvents() = default;
    // Returns a reference, so the signal has to stay alive for as long as callers use it.
    virtual Engine::Signal<>& OnVibrationStart() = 0;
};

// The player's haptics switch; the game supplies it.
class IHapticFeedbackSettings {
public:
    virtual ~IHapticFeedbackSettings() = default;
    virtual bool IsEnabled() = 0;
    virtual void Enable() = 0;
    virtual void Disable() = 0;
};

class IHapticFeedbackSequencePlayer {
public:
    virtual ~IHapticFeedbackSequencePlayer() = default;
    // A string literal selects the overload by id; a bare nullptr fits both overloads and does not
    // compile.
    virtual void Play(std::shared_ptr<const HapticFeedbackSequence> sequence, float initialDelay) = 0;
    // An id no database defines throws the database's "not found" error.
    virtual void Play(const std::string& sequenceId, float initialDelay) = 0;
};

class IHapticFeedbackBlocker {
public:
    virtual ~IHapticFeedbackBlocker() = default;
    virtual void BlockFeedbackForSeconds(float seconds) = 0;
    virtual void BlockAfterVibration() = 0;
    virtual bool IsBlockerActive() = 0;
    virtual void SetDelay(float delay) = 0;
};

class IHapticFeedbackTimer {
public:
    virtual ~IHapticFeedbackTimer() = default;
    virtual void SetUnlockTime(float delayInSeconds) = 0;
    virtual float GetUnlockTime() = 0;
    virtual float GetCurrentTime() = 0;
    virtual void SetTimeOffset(float offSet) = 0;
};

class IHapticFeedbackOptionsGetter {
public:
    virtual ~IHapticFeedbackOptionsGetter() = default;
    virtual std::shared_ptr<HapticFeedbackOptions> Get() = 0;
};

class IHapticFeedbackTypeClamper {
public:
    virtual ~IHapticFeedbackTypeClamper() = default;
    virtual HapticFeedbackType Clamp(HapticFeedbackType type) = 0;
};

class IHapticFeedbackDebugLogger {
public:
    virtual ~IHapticFeedbackDebugLogger() = default;
    virtual void LogPlaySequence(const HapticFeedbackSequence& sequence) = 0;
    virtual bool IsActive() const = 0;
    virtual void SetIsActive(bool active) = 0;
};

// Implemented by objects that want the sequence player handed to them.
class IHapticFeedbackComponent {
public:
    virtual ~IHapticFeedbackComponent() = default;
    virtual void Inject(std::shared_ptr<IHapticFeedbackSequencePlayer> player) = 0;
};

} // namespace KorvaneModules::HapticFeedback
