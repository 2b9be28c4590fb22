/*
 * Decides when the wheel may be shown, whether spins are left, which slot is drawn and how the
 * prize is handed over. The answers rest on the configuration, fetched again for each question,
 * and on the player's state, which the tracker, the view status and the calendar provider change
 * in place. Questions about free spins first bring the count to the current day, so merely asking
 * can write and save the state. Recording a spin therefore has to come before asking whether any
 * are left.
 */
#include "liveops/daily_spin_wheel/DailySpinWheelRules.h"

#include "base/logging/Log.h"
#include "base/random/EngineRandom.h"
#include "economy/game_items/GameItemAmount.h"
#include "economy/rewards/giver/RewardGiver.h"
#include "liveops/daily_spin_wheel/LogCategory.h"

#include <algorithm>

namespace Client::DailySpinWheel {

namespace {

// Compares whole days, so 23:00 is not later than 09:00 on the same day, and a tie leaves the
// current choice in place.
bool IsLaterDay(System::DateTime candidate, System::DateTime current) {
    return candidate.Date() > current.Date();
}

} // namespace

void DailySpinWheelPersistableState::MergeFromOther(const DailySpinWheelPersistableState* newest,
                                                    const DailySpinWheelPersistableState* last) {
    // Without a newest copy nothing is merged, even if last is given.
    if (newest == nullptr) return;
    // The object's own values are read from a snapshot, so the assignments at the end cannot
    // change them halfway through.
    const DailySpinWheelPersistableState own = *this;
    const DailySpinWheelPersistableState* choice = &own;
    auto prefer = [&](const DailySpinWheelPersistableState* other,
                      System::DateTime DailySpinWheelPersistableState::*field) {
        if (other != nullptr && IsLaterDay(other->*field, choice->*field)) choice = other;
    };
    using S = DailySpinWheelPersistableState;
    // Each call compares with the choice so far, so a later pass can overrule an earlier one. Say
    // own has login day 5 and spin day 3, and newest has login day 4 and spin day 4: the login
    // pass keeps own, then the spin pass switches to newest.
    prefer(last, &S::LastLoggedIn);
    prefer(newest, &S::LastLoggedIn);
    prefer(last, &S::SpinsLastDate);
    prefer(newest, &S::SpinsLastDate);
    prefer(last, &S::AdSpinLastUsedDate);
    prefer(newest, &S::AdSpinLastUsedDate);
    // These fields come from one record together, because SpinsUsedToday means nothing without the
    // SpinsLastDate it was counted on.
    Data = choice->Data;
    LastLoggedIn = choice->LastLoggedIn;
    SpinsUsedToday = choice->SpinsUsedToday;
    SpinsLastDate = choice->SpinsLastDate;
    AdSpinLastUsedDate = choice->AdSpinLastUsedDate;
    WasMainViewEverShown = own.WasMainViewEverShown || newest->WasMainViewEverShown ||
                           (last != nullptr && last->WasMainViewEverShown);
}

DailySpinWheelConfigGetter::DailySpinWheelConfigGetter(
    std::shared_ptr<KorvaneModules::Configuration::IConfigurationGetterFactory> configurationGetterFactory)
    : getter_(configurationGetterFactory
                  ? configurationGetterFactory->GetConfiguration<DailySpinWheelConfig>()
                  : nullptr) {}

std::shared_ptr<const DailySpinWheelConfig> DailySpinWheelConfigGetter::Get() {
    // Shared by all callers and built once. The defaults have the feature off and no slots, so a
    // missing module keeps the side button hidden.
    static const auto defaults = std::make_shared<const DailySpinWheelConfig>();
    std::shared_ptr<const DailySpinWheelConfig> config = getter_ ? getter_->Get() : nullptr;
    return config ? config : defaults;
}

DailySpinWheelUsageTracker::DailySpinWheelUsageTracker(
    std::shared_ptr<StateGetter> stateGetter, std::shared_ptr<Korvane::IUserSettings> userSettings,
    std::shared_ptr<IDailySpinWheelConfigGetter> configGetter, std::shared_ptr<const System::IClock> clock)
    : stateGetter_(std::move(stateGetter)), userSettings_(std::move(userSettings)),
      configGetter_(std::move(configGetter)), clock_(std::move(clock)) {}

std::shared_ptr<DailySpinWheelPersistableState> DailySpinWheelUsageTracker::CurrentDayState() {
    auto state = stateGetter_->Get();
    if (!state) return nullptr;
    const System::DateTime today = clock_->Now().Date();
    // Any other day, also one before (the clock went back), starts a fresh count.
    if (state->SpinsLastDate.Date() != today) {
        // With 2 spins used on 4 May, the first look on 5 May sets the count to 0 and the day to 5
        // May; further looks that day change nothing.
        state->SpinsUsedToday = 0;
        state->SpinsLastDate = today;
        userSettings_->SaveLocalSettings();
    }
    return state;
}

void DailySpinWheelUsageTracker::RecordSpinUsed() {
    // The day check comes first, so the first spin after midnight counts as 1 and is not added to
    // yesterday's.
    auto state = CurrentDayState();
    if (!state) return;
    ++state->SpinsUsedToday;
    userSettings_->SaveLocalSettings();
}

bool DailySpinWheelUsageTracker::HasUsedAllSpins() {
    auto state = CurrentDayState();
    const std::int32_t used = state ? state->SpinsUsedToday : 0;
    // With SpinsPerDay at 1, 0 used gives false and 1 used gives true. A limit of 0 or less counts
    // as used up from the start, even without a state.
    return used >= configGetter_->Get()->SpinsPerDay;
}

void DailySpinWheelUsageTracker::RecordAdSpinUsed() {
    auto state = stateGetter_->Get();
    if (!state) return;
    // SpinsUsedToday is left alone, since ad spins are tracked apart from free ones. The time of
    // day is stored too, but HasUsedAdSpin compares only the date.
    state->AdSpinLastUsedDate = clock_->Now();
    userSettings_->SaveLocalSettings();
}

bool DailySpinWheelUsageTracker::HasUsedAdSpin() {
    auto state = stateGetter_->Get();
    return state && state->AdSpinLastUsedDate.Date() == clock_->Now().Date();
}

std::int32_t DailySpinWheelCooldownTimer::GetSecondsUntilNextSpinAvailable() {
    if (!usageTracker_->HasUsedAllSpins()) return 0;
    const System::DateTime now = clock_->Now();
    // At 23:59:58.5 there are 1.5 seconds left, which round up to 2; at exactly midnight the
    // result is 86400. The next midnight is always ahead of now, so a used-up wheel never gives 0,
    // the value that means a spin is free.
    const std::int64_t ticksLeft = (now.Date().AddDays(1) - now).Ticks();
    constexpr std::int64_t perSecond = System::TimeSpan::TicksPerSecond;
    return static_cast<std::int32_t>((ticksLeft + perSecond - 1) / perSecond);
}

DailySpinWheelRewardSelector::DailySpinWheelRewardSelector()
    : random_(std::make_shared<KorvaneModules::Random::EngineRandom>()) {}

DailySpinWheelRewardData
DailySpinWheelRewardSelector::Select(const std::vector<DailySpinWheelRewardData>& rewards) {
    // The blank reward has no id and an amount of 0, so Give would hand out nothing for it.
    if (rewards.empty()) return {};
    if (rewards.size() == 1) return rewards.front();
    float sum = 0.0F;
    for (const auto& reward : rewards)
        sum += std::max(reward.Weight, 0.0F);
    // With no positive weight there is nothing to draw by, so an index is drawn directly and the
    // weights are ignored.
    if (sum <= 0.0F)
        return rewards[static_cast<std::size_t>(
            random_->Range(0, static_cast<std::int32_t>(rewards.size())))];
    const float r = random_->RangeFloat(0.0F, sum);
    float running = 0.0F;
    // Walks the running total up to the drawn number: weights 1, 0 and 3 sum to 4, and a draw of
    // 2.5 passes the totals 1 and 1 and stops at 4, the third slot.
    for (const auto& reward : rewards) {
        running += std::max(reward.Weight, 0.0F);
        if (running >= r) return reward;
    }
    // Reached when no running total got up to the drawn number; a slot has to be returned in any
    // case.
    return rewards.back();
}

Fibers::Routine DailySpinWheelRewardGiver::Give(DailySpinWheelRewardData reward) {
    std::vector<KorvaneModules::GameItems::GameItemAmount> amounts;
    // A slot without an id or with an amount of 0 or less is a blank: the routine ends without
    // calling the reward giver.
    if (!reward.RewardId.empty() && reward.RewardAmount > 0)
        amounts.emplace_back(KorvaneModules::GameItems::GameItemIdSerializer::Deserialize(reward.RewardId),
                             reward.RewardAmount);
    if (amounts.empty()) co_return;
    auto flowData = std::make_shared<const KorvaneModules::RewardGiver::RewardFlowData>(std::move(amounts),
                                                                                        "Reward", true, true);
    KorvaneModules::Items::ItemContext context;
    context.SourceCategory = "DailySpinWheel";
    context.SourceDetails = "SpinWheel";
    co_yield rewardGiver_->Give(flowData, context);
}

bool DailySpinWheelMainViewStatus::WasEverShown() {
    auto state = stateGetter_->Get();
    return state && state->WasMainViewEverShown;
}

void DailySpinWheelMainViewStatus::MarkAsShown() {
    // Set before the state is fetched, so the session flag holds even when there is no state to
    // write to.
    wasShownThisSession_ = true;
    auto state = stateGetter_->Get();
    if (state && !state->WasMainViewEverShown) {
        state->WasMainViewEverShown = true;
        userSettings_->SaveLocalSettings();
    }
}

bool DailySpinWheelViewCloseConditions::ShouldCloseAfterReward(const DailySpinWheelRewardData&) {
    // With hiding on and SpinsPerDay at 1, this is false before the spin is recorded and true
    // after it.
    return configGetter_->Get()->HideFeatureIfNoSpinsAvailable && usageTracker_->HasUsedAllSpins();
}

namespace {
bool HasSlots(const DailySpinWheelConfig& config) {
    return config.Rewards && !config.Rewards->empty();
}
} // namespace

bool DailySpinWheelPlacementConditions::AreConditionsFulfilled() {
    if (mainViewStatus_->WasShownThisSession()) return false;
    if (!dailyReward_->IsEnabled()) return false;
    if (!dailyReward_->HasRequiredLevel()) return false;
    const System::DateTime now = clock_->Now();
    if (dailyReward_->AlreadyLoggedInToday(now)) return false;
    if (dailyReward_->IsInvalidDay(now)) return false;
    // Checked last, so the warning is logged only when the slots are the one thing keeping the
    // wheel closed.
    if (!HasSlots(*configGetter_->Get())) {
        KorvaneModules::KorvaneLogging::Log::Warning(LogCategory::Instance(), [] {
            return std::string("The wheel is switched on but has no slots: it stays closed.");
        });
        return false;
    }
    return true;
}

bool DailySpinWheelSideButtonShowConditions::AreFulfilled() {
    const auto config = configGetter_->Get();
    // The button stays hidden until the main view has been shown once; no level is checked here,
    // as that is a condition of the placement.
    if (!config->FeatureEnabled || !HasSlots(*config) || !mainViewStatus_->WasEverShown()) return false;
    return !(config->HideFeatureIfNoSpinsAvailable && usageTracker_->HasUsedAllSpins());
}

bool DailySpinWheelRewardsProvider::FeatureEnabled() {
    return configGetter_->Get()->FeatureEnabled;
}

std::int32_t DailySpinWheelRewardsProvider::LevelRequired() {
    return configGetter_->Get()->LevelRequired;
}

KorvaneModules::DailyRewardCommon::DailyRewardData& DailySpinWheelRewardsProvider::GetDailyRewardData() {
    auto state = stateGetter_->Get();
    // A missing dictionary is created first, so that the lookup below has somewhere to put the
    // entry.
    if (!state->Data) state->Data.emplace();
    // A null entry counts as none: the calendar starts over from a fresh record.
    auto& entry = (*state->Data)[Id];
    if (!entry) entry = std::make_shared<KorvaneModules::DailyRewardCommon::DailyRewardData>();
    return *entry;
}

System::DateTime DailySpinWheelRewardsProvider::GetLastLoggedIn() {
    auto state = stateGetter_->Get();
    return state ? state->LastLoggedIn : System::DateTime();
}

void DailySpinWheelRewardsProvider::SetLastLoggedIn(System::DateTime date) {
    // Changes the date in the state without saving, unlike the tracker's methods; without a state
    // the date is dropped.
    if (auto state = stateGetter_->Get()) state->LastLoggedIn = date;
}

std::vector<DailySpinWheelRewardData> RewardDataOf(const DailySpinWheelConfig& config) {
    std::vector<DailySpinWheelRewardData> rewards;
    if (!config.Rewards) return rewards;
    std::int32_t index = 0;
    for (const auto& entry : *config.Rewards) {
        DailySpinWheelRewardData data;
        // Counted for each entry, also one without a reward, so the index stays the position on
        // the wheel: with the second of three rewards null, the indexes are still 0, 1 and 2.
        data.RewardIndex = index++;
        if (entry.Reward) {
            data.RewardId = entry.Reward->Id.value_or("");
            data.RewardAmount = entry.Reward->Amount;
        }
        data.Weight = entry.Weight;
        rewards.push_back(std::move(data));
    }
    return rewards;
}

} // namespace Client::DailySpinWheel
