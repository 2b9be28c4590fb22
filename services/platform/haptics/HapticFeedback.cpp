/*
 * Decides whether a requested vibration is played, how strong it may be and how soon the next may
 * follow, then hands it to the wrapped back end. A request passes the settings and device check,
 * then the blocker, then the clamper; playing it starts a new block. Delay and strength caps come
 * from one options object, loaded on first use. The sequence database is likewise indexed on the
 * first lookup.
 */
#include "services/platform/haptics/HapticFeedback.h"

#include "base/logging/Log.h"
#include "core/system_info/ISystemInfo.h"
#include "platform/engine/core/Debug.h"
#include "platform/engine/loop/Time.h"
#include "platform/engine/storage/Resources.h"
#include "platform/system/Exceptions.h"
#include "services/platform/haptics/LogCategory.h"

#include <algorithm>

namespace KorvaneModules::HapticFeedback {

void HapticFeedbackTimer::SetUnlockTime(float delayInSeconds) {
    // A block can be extended but never shortened: with the unlock at 10.0, a delay of 0.2 asked
    // for at 9.5 would end at 9.7, so 10.0 stands.
    unlockTime_ = std::max(unlockTime_, GetCurrentTime() + delayInSeconds);
}

float HapticFeedbackTimer::GetCurrentTime() {
    return Engine::Time::realtimeSinceStartup() + timeOffset_;
}

std::shared_ptr<HapticFeedbackOptions> HapticFeedbackOptionsGetter::Get() {
    if (options_ == nullptr) {
        options_ = Engine::Resources::Load<HapticFeedbackOptions>(HapticFeedbackOptions::ResourcePath);
        if (options_ == nullptr) {
            KorvaneLogging::Log::Warning(Logging::LogCategory::Instance(), [] {
                return std::string("No ") + HapticFeedbackOptions::ResourcePath +
                       ": the default options apply";
            });
            // The fallback is cached like a loaded asset, so the load and the warning happen once
            // per getter.
            options_ = std::make_shared<HapticFeedbackOptions>();
        }
    }
    return options_;
}

void HapticFeedbackBlocker::BlockFeedbackForSeconds(float seconds) {
    // With haptics switched off no block is set, so none is left over from that time when they are
    // switched on again.
    if (settings_->IsEnabled()) timer_->SetUnlockTime(seconds);
}

void HapticFeedbackBlocker::BlockAfterVibration() {
    BlockFeedbackForSeconds(optionsGetter_->Get()->DelayBetweenVibrations());
}

bool HapticFeedbackBlocker::IsBlockerActive() {
    // At exactly the unlock time the block is over.
    return timer_->GetCurrentTime() < timer_->GetUnlockTime();
}

void HapticFeedbackBlocker::SetDelay(float delay) {
    // Changes the shared options object, so it applies from the next block on; one already running
    // keeps its end.
    optionsGetter_->Get()->SetDelayBetweenVibrations(delay);
}

HapticFeedbackType HapticFeedbackTypeClamper::GetDeviceHapticFeedbackTypeCap(const std::string& deviceType) {
    if (deviceType == "Android") return optionsGetter_->Get()->androidStrongestHapticFeedbackType;
    if (deviceType == "iOS") return optionsGetter_->Get()->iOSStrongestHapticFeedbackType;
    return HapticFeedbackType::Heavy;
}

HapticFeedbackType HapticFeedbackTypeClamper::Clamp(HapticFeedbackType type) {
    const HapticFeedbackType cap = GetDeviceHapticFeedbackTypeCap(systemInfo_->GetDeviceType());
    // Compares the enum's numeric values, so their order matters: anything above the cap is
    // replaced by the cap itself.
    return static_cast<std::int32_t>(type) < static_cast<std::int32_t>(cap) ? type : cap;
}

bool HapticFeedback::CanPlayHaptic() {
    return settings_->IsEnabled() && IsDeviceSupported();
}

void HapticFeedback::StartHapticFeedback(HapticFeedbackType type, bool ignoreBlockers) {
    if (!CanPlayHaptic()) return;
    // The flag skips only this check. The vibration is still clamped and still starts a block for
    // those after it.
    if (!ignoreBlockers && blocker_->IsBlockerActive()) return;
    decoration_->StartHapticFeedback(typeClamper_->Clamp(type), false);
    onVibrationStart_.Raise();
    blocker_->BlockAfterVibration();
}

void HapticFeedback::PlayHapticCurve(const HapticCurve& curve) {
    // Curves need only the settings and device check; they neither respect nor start a block, and
    // raise no start signal.
    if (CanPlayHaptic()) decoration_->PlayHapticCurve(curve);
}

void HapticFeedbackDebugLogger::LogPlaySequence(const HapticFeedbackSequence& sequence) {
    // The switch covers sequences only; Log itself writes whenever it is called.
    if (isActive_) Log("[HapticFeedback] PlayingSequence: " + sequence.Id);
}

void HapticFeedbackDebugLogger::Log(const std::string& message) {
    Engine::Debug::Log(message);
}

std::vector<std::shared_ptr<HapticFeedbackSequencesDatabase>>
HapticFeedbackSequencesDatabaseGetter::GetHapticFeedbackSequencesDatabase() {
    return Engine::Resources::LoadAll<HapticFeedbackSequencesDatabase>(
        HapticFeedbackSequencesDatabase::ResourcePath);
}

void HapticFeedbackSequencesDatabaseGetter::Initialize() {
    // Set first: a failed index is not tried again, and what was added before the failure stays.
    initialized_ = true;
    for (const auto& database : GetHapticFeedbackSequencesDatabase()) {
        for (const auto& sequence : database->HapticFeedbackSequences()) {
            // Ids must be unique across all databases, not just within one.
            if (sequences_.contains(sequence->Id))
                throw System::ArgumentException(
                    "[HapticFeedbackSequencesDatabase] Found duplicated id entry: " + sequence->Id);
            sequences_.emplace(sequence->Id, sequence);
        }
    }
}

std::shared_ptr<const HapticFeedbackSequence>
HapticFeedbackSequencesDatabaseGetter::Get(const std::string& id) {
    if (!initialized_) Initialize();
    auto found = sequences_.find(id);
    // An unknown id throws instead of returning null, so callers need no null check for a missing
    // entry.
    if (found == sequences_.end())
        throw System::KeyNotFoundException("[HapticFeedbackSequencesDatabase] Entry with id " + id +
                                           " not found.");
    return found->second;
}

} // namespace KorvaneModules::HapticFeedback
