/*
 * Declares the purchase reminder and the storage it needs for its last run. A caller asks
 * ShouldShowReminder, shows the reminder, then calls SetAsReminded; without that last call the
 * cool-down never starts.
 */
#pragma once

#include "liveops/season_pass/SeasonPassFeature.h"
#include "liveops/season_pass/SeasonPassPurchase.h"
#include "liveops/season_pass/SeasonPassStages.h"

#include <chrono>
#include <functional>
#include <memory>

namespace KorvaneModules::SeasonPass2 {

using LocalClock = std::function<std::chrono::system_clock::time_point()>;

// Keeps one time point, so that the cool-down can outlast the reminder object.
class ISeasonPassReminderStorage {
public:
    virtual ~ISeasonPassReminderStorage() = default;
    // The smallest time point when no reminder ran on this device.
    virtual std::chrono::system_clock::time_point GetLastRemindedTime() = 0;
    virtual void SetRemindedAt(std::chrono::system_clock::time_point time) = 0;
};

class SeasonPassReminder {
public:
    using ReminderSetup = std::function<std::shared_ptr<Client::SeasonPass2::SeasonPassReminderSetup>()>;
    SeasonPassReminder(std::shared_ptr<ISeasonPassPurchaser> purchaser,
                       std::shared_ptr<SeasonPassActiveFeatureQuerier> active, ReminderSetup setup,
                       std::shared_ptr<ISeasonPassReminderStorage> storage,
                       std::shared_ptr<SeasonPassStageResolver> stages, LocalClock now);
    bool ShouldShowReminder();
    // Uses the same clock as the cool-down test, so the stored time and the later comparison
    // agree.
    void SetAsReminded() { storage_->SetRemindedAt(now_()); }

private:
    std::shared_ptr<ISeasonPassPurchaser> purchaser_;
    std::shared_ptr<SeasonPassActiveFeatureQuerier> active_;
    // A function rather than a value: the setup is fetched anew for each decision.
    ReminderSetup setup_;
    std::shared_ptr<ISeasonPassReminderStorage> storage_;
    std::shared_ptr<SeasonPassStageResolver> stages_;
    // Never empty: the constructor puts the system clock in place of a missing one.
    LocalClock now_;
};

} // namespace KorvaneModules::SeasonPass2
