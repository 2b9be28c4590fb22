/*
 * Runs the pause after a failed run on two records: a named timer in the time tracker and an end
 * time in the persisted state. Cool-down queries call the aligner first, which can rebuild the
 * timer from the stored end, and then read the timer. When the timer expires, the tracker's event
 * is passed on as the cool-down's own signal, and the handler clears the stored end and resets the
 * sprint. Feature activation and deactivation stop the timer but leave the stored end alone.
 */
#include "liveops/battle_royale/BattleRoyaleCooldown.h"

#include "foundation/timers/TimeTracker.h"
#include "liveops/battle_royale/BattleRoyaleSprint.h"

#include <algorithm>

namespace KorvaneModules::BattleRoyale {

Cooldown::Cooldown(std::shared_ptr<TimeTracking::ITimeTracker> timeTracker)
    : timeTracker_(std::move(timeTracker)) {
    // The subscription is not tied to one timer, so expiries of other timers are filtered out by
    // identifier.
    timerExpired_ = timeTracker_->SubscribeTimerExpired([this](std::shared_ptr<TimeTracking::ITimer> timer) {
        if (timer && timer->GetIdentifier() == TIMER_IDENTIFIER) expired_.Raise();
    });
}

bool Cooldown::IsActive() {
    return timeTracker_->HasTimer(TIMER_IDENTIFIER);
}

std::int32_t Cooldown::GetSecondsLeft() {
    std::shared_ptr<TimeTracking::ITimer> timer = timeTracker_->GetTimer(TIMER_IDENTIFIER);
    return timer ? static_cast<std::int32_t>(timer->GetTimeLeftInSeconds()) : 0;
}

// A timer that already exists is kept, so a second call does not extend it. The result is the end
// time: started at 1000 for 300 seconds gives 1300, or 0 if no timer can be fetched.
std::int64_t Cooldown::Start(std::int32_t durationInSeconds) {
    if (!timeTracker_->HasTimer(TIMER_IDENTIFIER))
        timeTracker_->AddTimer(TIMER_IDENTIFIER, durationInSeconds);
    std::shared_ptr<TimeTracking::ITimer> timer = timeTracker_->GetTimer(TIMER_IDENTIFIER);
    return timer ? timer->GetTimeStarted() + timer->GetDuration() : 0;
}

void Cooldown::Stop() {
    if (std::shared_ptr<TimeTracking::ITimer> timer = timeTracker_->GetTimer(TIMER_IDENTIFIER))
        timeTracker_->RemoveTimer(timer);
}

void BattleRoyaleCooldownAligner::Align() {
    if (!feature_->HasActiveFeature() ||
        progression_->GetProgressionState() != BattleRoyaleProgressionState::Failed)
        return;
    const std::int64_t end = state_->GetCooldownEndUnixTime();
    // Each new end is handled once, so a timer that was stopped or ran out is not rebuilt by the
    // next query.
    if (end < 1 || end == lastAlignedCooldownEndUnixTime_) return;
    lastAlignedCooldownEndUnixTime_ = end;
    const std::int64_t secondsLeft = end - now_();
    // An end that has passed is only cleared; no timer is started for it.
    if (secondsLeft < 1) {
        state_->SetCooldownEndUnixTime(0);
        return;
    }
    // A stored end further off than the configured cool-down (a clock or save gone wrong) waits no
    // longer than the cool-down itself.
    const std::int64_t clamped =
        std::min<std::int64_t>(secondsLeft, std::max(0, data_->GetCooldownTimeDuration()));
    // Stop has to come first, because Start would keep an existing timer with its old duration.
    // With 900 seconds left and 600 configured, the new timer runs 600.
    cooldown_->Stop();
    cooldown_->Start(static_cast<std::int32_t>(clamped));
}

bool BattleRoyaleTime::HasActiveCooldownTimer() {
    aligner_->Align();
    return cooldown_->IsActive();
}

std::int32_t BattleRoyaleTime::GetCooldownTimeInSeconds() {
    aligner_->Align();
    return cooldown_->GetSecondsLeft();
}

void BattleRoyaleTime::ResetCooldown() {
    cooldown_->Stop();
    // The stored end is written only while a feature is active, whereas the timer goes in either
    // case.
    if (feature_->HasActiveFeature()) state_->SetCooldownEndUnixTime(0);
}

CooldownEventHandler::CooldownEventHandler(std::shared_ptr<IBattleRoyaleCooldownLifetime> cooldown,
                                           std::shared_ptr<IBattleRoyaleActiveFeatureQuerier> feature,
                                           std::shared_ptr<IBattleRoyaleSprintResetter> resetter,
                                           std::shared_ptr<IBattleRoyaleFeatureEvents> featureEvents,
                                           std::shared_ptr<IBattleRoyalePersistedState> state)
    : cooldown_(std::move(cooldown)), feature_(std::move(feature)), resetter_(std::move(resetter)),
      state_(std::move(state)) {
    // The feature events are optional; without them only the expiry is handled.
    if (featureEvents) {
        activated_ = featureEvents->FeatureActivated().Subscribe([this] { cooldown_->Stop(); });
        deactivated_ = featureEvents->FeatureDeactivated().Subscribe([this] { cooldown_->Stop(); });
    }
    expired_ = cooldown_->Expired().Subscribe([this] {
        if (!feature_->FeatureEnabled() || !feature_->HasActiveFeature()) return;
        state_->SetCooldownEndUnixTime(0);
        resetter_->ResetSprint();
    });
}

} // namespace KorvaneModules::BattleRoyale
