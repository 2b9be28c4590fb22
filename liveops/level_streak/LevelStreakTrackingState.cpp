#include "liveops/level_streak/LevelStreakTrackingState.h"

namespace KorvaneModules::LevelStreakTracking {

void DescribeJson(KorvaneModules::JSON::RecordBuilder<LevelStreakTrackingState>& r) {
    using S = LevelStreakTrackingState;
    r.Name("KorvaneModules.LevelStreakTracking.LevelStreakTrackingState")
        .Field("t", &S::Timestamp)
        .Field("cln", &S::CurrentLevelNumber)
        .Field("aocl", &S::AttemptsOnCurrentLevel)
        .Field("cws", &S::CurrentWinStreak)
        .Field("lws", &S::LongestWinStreak)
        .Field("tfaw", &S::TotalFirstAttemptWins)
        .Field("cfas", &S::CurrentFirstAttemptStreak)
        .Field("lfas", &S::LongestFirstAttemptStreak)
        .Field("init", &S::IsInitialized)
        .Field("ended", &S::LevelAttemptEnded);
}

} // namespace KorvaneModules::LevelStreakTracking
