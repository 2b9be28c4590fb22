/*
 * Decides if the player should be reminded to buy the season pass. ShouldShowReminder runs through
 * its conditions in turn and gives up at the first that fails, changing nothing itself; the
 * cool-down moves on when SetAsReminded stores a new time.
 */
#include "liveops/season_pass/SeasonPassReminder.h"

namespace KorvaneModules::SeasonPass2 {

SeasonPassReminder::SeasonPassReminder(std::shared_ptr<ISeasonPassPurchaser> purchaser,
                                       std::shared_ptr<SeasonPassActiveFeatureQuerier> active,
                                       ReminderSetup setup,
                                       std::shared_ptr<ISeasonPassReminderStorage> storage,
                                       std::shared_ptr<SeasonPassStageResolver> stages, LocalClock now)
    : purchaser_(std::move(purchaser)), active_(std::move(active)), setup_(std::move(setup)),
      storage_(std::move(storage)), stages_(std::move(stages)),
      now_(now ? std::move(now) : LocalClock([] { return std::chrono::system_clock::now(); })) {}

bool SeasonPassReminder::ShouldShowReminder() {
    if (!active_->HasActiveFeature()) return false;
    if (purchaser_->HasPurchasedSeasonPass()) return false;
    // Asked for on each call, so a changed configuration takes effect at once. An empty function
    // counts as no setup.
    auto setup = setup_ ? setup_() : nullptr;
    if (!setup || !setup->ReminderEnabled) return false;
    if (stages_->CurrentStageNumber() < setup->RequiredUnlockedStages) return false;
    // With 3 days the limit is 259200 seconds, and exactly that many left still passes. The 64-bit
    // product matters from 24856 days on, where 32 bits would overflow.
    if (active_->GetActiveFeatureSecondsLeft() > static_cast<std::int64_t>(setup->DaysBeforeEnding) * 86400)
        return false;
    // Compared as last + cool-down so that the default "never" cannot overflow.
    const auto last = storage_->GetLastRemindedTime();
    return now_() >= last + std::chrono::minutes(setup->ReminderCooldownMinutes);
}

} // namespace KorvaneModules::SeasonPass2
