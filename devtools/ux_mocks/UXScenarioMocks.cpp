/*
 * Lets staged lives, boosters and wheel spins change as time passes, and gives the flow mocks
 * their outcomes. Nothing here runs a timer: expiry is worked out from a stored moment when a
 * caller asks. Lives and boosters measure on the real-time clock of the current fiber environment,
 * while the spin wheel compares UTC times. Purchase and refill flows write an outcome into the
 * caller's holder, if there is one, and end.
 */
#include "core/fibers/FiberEnvironment.h"
#include "devtools/ux_mocks/BoosterMocks.h"
#include "devtools/ux_mocks/DailyRewardMocks.h"
#include "devtools/ux_mocks/DailySpinWheelMocks.h"
#include "devtools/ux_mocks/LivesMocks.h"
#include "devtools/ux_mocks/RewardedVideoPresenterMock.h"
#include "devtools/ux_mocks/ShopMocks.h"

#include <algorithm>
#include <cmath>

namespace Client::UXScenarios {

namespace {

// Seconds since start-up, whatever the time scale.
float Realtime() {
    return Fibers::FiberEnvironment::Current().realtimeSinceStartup();
}

// Whole seconds, toward zero.
std::int32_t WholeSeconds(float seconds) {
    return static_cast<std::int32_t>(std::trunc(seconds));
}

} // namespace

// Yields for ever, so code waiting for this flow to finish does not continue; whatever runs the
// routine has to stop it.
Fibers::Routine DailyRewardsFlowMock::Run() {
    for (;;)
        co_yield nullptr;
}

DailySpinWheelConfigGetterMock::DailySpinWheelConfigGetterMock(
    std::vector<DailySpinWheel::DailySpinWheelRewardEntry> rewards) {
    // Only the rewards come from the scenario; the level requirement is 0 and hiding without spins
    // is off.
    auto config = std::make_shared<DailySpinWheel::DailySpinWheelConfig>();
    config->FeatureEnabled = true;
    config->LevelRequired = 0;
    config->Rewards = std::move(rewards);
    config->HideFeatureIfNoSpinsAvailable = false;
    config_ = std::move(config);
}

DailySpinWheelUsageTrackerMock::DailySpinWheelUsageTrackerMock(bool startsWithSpinAvailable,
                                                               std::int32_t cooldownSeconds)
    : cooldownSeconds_(std::max(0, cooldownSeconds)) {
    // A cooldown of 0, or a negative one raised to 0, starts with a spin available even when the
    // scenario asked for none, as there would be no moment for the wait to end.
    if (!startsWithSpinAvailable && cooldownSeconds_ >= 1) {
        hasUsedAllSpins_ = true;
        cooldownExpiresAt_ = System::DateTime::UtcNow().AddSeconds(cooldownSeconds_);
    }
}

void DailySpinWheelUsageTrackerMock::RecordSpinUsed() {
    hasUsedAllSpins_ = true;
    cooldownExpiresAt_ = System::DateTime::UtcNow().AddSeconds(cooldownSeconds_);
}

bool DailySpinWheelUsageTrackerMock::HasUsedAllSpins() {
    if (!hasUsedAllSpins_) return false;
    // The query itself ends the cooldown: with 30 seconds, the first call at or after the
    // thirtieth clears the flag. With a cooldown of 0 this branch is skipped, so a recorded spin
    // stays used.
    if (cooldownSeconds_ > 0 && System::DateTime::UtcNow() >= cooldownExpiresAt_) {
        hasUsedAllSpins_ = false;
        return false;
    }
    return true;
}

DailySpinWheelCooldownTimerMock::DailySpinWheelCooldownTimerMock(
    std::shared_ptr<DailySpinWheel::IDailySpinWheelUsageTracker> usageTracker, std::int32_t cooldownSeconds)
    : usageTracker_(std::move(usageTracker)), cooldownSeconds_(std::max(0, cooldownSeconds)) {}

std::int32_t DailySpinWheelCooldownTimerMock::GetSecondsUntilNextSpinAvailable() {
    return usageTracker_ && usageTracker_->HasUsedAllSpins() ? cooldownSeconds_ : 0;
}

Fibers::Routine DailySpinWheelRewardGiverMock::Give(DailySpinWheel::DailySpinWheelRewardData /*reward*/) {
    co_return;
}

Fibers::Routine PurchaseRunnerFactoryMock::NoPurchaseRunner::Run(
    std::shared_ptr<Fibers::EnumeratorResult<KorvaneModules::Purchasing::PurchaseRunnerResult>> result) {
    // The holder is optional; a caller that passes null just gets no answer.
    if (result) result->value = KorvaneModules::Purchasing::PurchaseRunnerResult::Cancelled;
    co_return;
}

float BoosterMock::GetUnlimitedTimeRemainingSeconds() const {
    // With a duration of 30 activated at 100, the clock at 112 gives 18, and at 140 the negative
    // rest becomes 0. The `hasUnlimited` flag is not looked at here.
    return std::max(0.0f, unlimitedDuration - (Realtime() - unlimitedActivatedAtRealtime));
}

bool BoosterMock::HasUnlimited() const {
    return hasUnlimited && GetUnlimitedTimeRemainingSeconds() > 0;
}

Fibers::Routine RefillBoosterFlowRunnerMock::Run(
    std::shared_ptr<KorvaneModules::Boosters::IBooster> /*booster*/,
    std::shared_ptr<Fibers::EnumeratorResult<KorvaneModules::Boosters::BoosterPurchaseResult>> result) {
    using KorvaneModules::Boosters::BoosterPurchaseResult;
    // Only the outcome is reported; the booster passed in is left as it was.
    if (result)
        result->value =
            purchaseSucceeds ? BoosterPurchaseResult::Purchased : BoosterPurchaseResult::Cancelled;
    co_return;
}

Fibers::Routine
RefillCoinFlowFactoryMock::RefillCoinsFlowMock::Run(std::shared_ptr<Fibers::EnumeratorResult<bool>> result) {
    if (result) result->value = false;
    co_return;
}

std::shared_ptr<KorvaneModules::LivesForInventoryItems::LivesConfig> LivesConfigGetterMock::Get() {
    // A new object on each call, so a caller's changes to it do not reach the next one.
    auto config = std::make_shared<KorvaneModules::LivesForInventoryItems::LivesConfig>();
    config->CostAmount = 1200;
    return config;
}

LivesMock::LivesMock() : startTime_(Realtime()) {}

float LivesMock::Elapsed() const {
    return Realtime() - startTime_;
}

bool LivesMock::HasUnlimitedLives() {
    return unlimited && Elapsed() < static_cast<float>(unlimitedDurationSeconds);
}

std::int32_t LivesMock::GetLivesCount() {
    // The regeneration clock keeps running during the unlimited period, so lives gained meanwhile
    // are there when it ends.
    if (HasUnlimitedLives()) return maxLives;
    // Keeps the division below from dividing by zero; without regeneration the staged count is
    // returned as is, not capped at `maxLives`.
    if (regenIntervalSeconds < 1) return initialLives;
    // With the default settings, 12 seconds give 12 / 5 = 2 lives, and from 25 seconds on the
    // count stays at 5. The 64-bit sum cannot overflow before the cap is applied.
    const std::int64_t regenerated = static_cast<std::int64_t>(Elapsed()) / regenIntervalSeconds;
    return static_cast<std::int32_t>(std::min<std::int64_t>(maxLives, initialLives + regenerated));
}

std::int32_t LivesMock::GetTimeLeftForUnlimitedLives() {
    if (!HasUnlimitedLives()) return 0;
    // Dropping the fraction of the elapsed time rounds the rest up: of 60 seconds, 59.9 elapsed
    // still leaves 1, so the result is not 0 while lives are unlimited.
    return unlimitedDurationSeconds - WholeSeconds(Elapsed());
}

std::int32_t LivesMock::GetRegenerationTimeLeft() {
    // This also covers the unlimited period, when the count equals `maxLives`.
    if (GetLivesCount() >= maxLives || regenIntervalSeconds < 1) return 0;
    // At 12.3 seconds with an interval of 5, the remainder 2.3 becomes 2 and 3 seconds are left.
    // The result runs from the full interval down to 1.
    return regenIntervalSeconds -
           WholeSeconds(std::fmod(Elapsed(), static_cast<float>(regenIntervalSeconds)));
}

Fibers::Routine
RewardedVideoPresenterMock::ShowRewardedVideo(KorvaneModules::Ads::RewardedVideoParameters /*parameters*/,
                                              std::function<void(bool)> /*videoCompleted*/) {
    co_return;
}

Fibers::Routine RewardedVideoPresenterMock::FetchAndShowRewardedVideo(
    KorvaneModules::Ads::RewardedVideoParameters /*parameters*/, std::function<void(bool)> /*videoCompleted*/,
    float /*timeoutSeconds*/) {
    co_return;
}

} // namespace Client::UXScenarios
