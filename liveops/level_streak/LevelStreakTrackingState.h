#pragma once

#include "core/json/Record.h"
#include "services/user_settings/IUserSettings.h"

#include <cstdint>

namespace KorvaneModules::LevelStreakTracking {

// The level-attempt and win-streak counters kept across runs.
struct LevelStreakTrackingState final : Korvane::IPersistableState<LevelStreakTrackingState> {
    static constexpr const char* SettingsProviderName = "lats";

    // Unix seconds (UTC) of the last change by a level attempt; all 64 bits are kept.
    std::int64_t Timestamp = 0;
    // As shown to the player.
    std::int32_t CurrentLevelNumber = 0;
    std::int32_t AttemptsOnCurrentLevel = 0;
    std::int32_t CurrentWinStreak = 0;
    std::int32_t LongestWinStreak = 0;
    std::int32_t TotalFirstAttemptWins = 0;
    std::int32_t CurrentFirstAttemptStreak = 0;
    std::int32_t LongestFirstAttemptStreak = 0;
    bool IsInitialized = false;
    // False while an attempt runs; an attempt left running by an earlier run shows at start-up.
    bool LevelAttemptEnded = false;

    // One copy wins whole, never field by field: the later "t", `last` on a tie.
    void MergeFromOther(const LevelStreakTrackingState* newest,
                        const LevelStreakTrackingState* last) override;
};

void DescribeJson(KorvaneModules::JSON::RecordBuilder<LevelStreakTrackingState>& r);

} // namespace KorvaneModules::LevelStreakTracking
