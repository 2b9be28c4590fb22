#pragma once

#include "core/json/Record.h"
#include "services/user_settings/IUserSettings.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Client::WinStreak {

struct WinStreakItem {
    // The game item id in its text form.
    std::optional<std::string> Id;
    std::int32_t Amount = 0;
};

struct WinStreakTierConfig {
    std::vector<WinStreakItem> Items;
};

// Reaching a tier grants its reward and those of every tier before it.
struct WinStreakConfig {
    bool FeatureEnabled = false;
    std::int32_t UnlocksAtMainProgression = 0;
    std::vector<WinStreakTierConfig> Tiers;
    // What restoring a lost streak to its highest tier costs.
    std::shared_ptr<WinStreakItem> RefillPrice = std::make_shared<WinStreakItem>();
};

// Saved as "levelWinStreak"; the four counters only ever grow when two copies meet.
struct WinStreakPersistableState final : Korvane::IPersistableState<WinStreakPersistableState> {
    std::int32_t CurrentTier = 0;
    std::int32_t LastTier = 0;
    std::int32_t StreakLength = 0;
    std::int32_t StreakTopLength = 0;

    // Each field becomes the largest of the three copies; a missing copy is left out.
    void MergeFromOther(const WinStreakPersistableState* newest,
                        const WinStreakPersistableState* last) override;
};

// Saved as "levelWinStreakAttempt": set while a level attempt runs, so that an attempt the app
// never finished (killed mid-level) costs the streak at the next start, as quitting does.
struct WinStreakAttemptState final : Korvane::IPersistableState<WinStreakAttemptState> {
    bool AttemptInProgress = false;

    // Keeps the local flag.
    void MergeFromOther(const WinStreakAttemptState* newest, const WinStreakAttemptState* last) override;
};

void DescribeJson(KorvaneModules::JSON::RecordBuilder<WinStreakItem>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<WinStreakTierConfig>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<WinStreakConfig>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<WinStreakPersistableState>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<WinStreakAttemptState>& r);

} // namespace Client::WinStreak
