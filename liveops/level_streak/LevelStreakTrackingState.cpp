/*
 * Maps the streak record to its JSON keys and settles which of two saved copies survives. Both
 * functions list every field by hand, so a new field has to be added to each: left out of the
 * first it is not saved, left out of the second it keeps its old value after a merge.
 */
#include "liveops/level_streak/LevelStreakTrackingState.h"

namespace KorvaneModules::LevelStreakTracking {

// The short keys are the stored format; a renamed key would no longer match records already saved.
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

void LevelStreakTrackingState::MergeFromOther(const LevelStreakTrackingState* newest,
                                              const LevelStreakTrackingState* last) {
    const LevelStreakTrackingState* winner = newest;
    // With times 200 for newest and 100 for last, newest wins; with 100 for both, last wins. A
    // null copy loses to the other one.
    if (last != nullptr && (newest == nullptr || last->Timestamp >= newest->Timestamp)) winner = last;
    // With no copy to take from, or when this record is itself the winner, it stays as it is.
    if (winner == nullptr || winner == this) return;
    Timestamp = winner->Timestamp;
    CurrentLevelNumber = winner->CurrentLevelNumber;
    AttemptsOnCurrentLevel = winner->AttemptsOnCurrentLevel;
    CurrentWinStreak = winner->CurrentWinStreak;
    LongestWinStreak = winner->LongestWinStreak;
    TotalFirstAttemptWins = winner->TotalFirstAttemptWins;
    CurrentFirstAttemptStreak = winner->CurrentFirstAttemptStreak;
    LongestFirstAttemptStreak = winner->LongestFirstAttemptStreak;
    IsInitialized = winner->IsInitialized;
    LevelAttemptEnded = winner->LevelAttemptEnded;
}

} // namespace KorvaneModules::LevelStreakTracking
