/*
 * Carries a sprint through its states by writing to the progression: starting makes it InProgress,
 * an update can move it to Completed or back to Ready, and termination makes it Failed. Updating
 * and terminating do nothing unless the run is InProgress.
 */
#include "liveops/battle_royale/BattleRoyaleSprint.h"

namespace KorvaneModules::BattleRoyale {

// Works from any state: a call during a running sprint counts a new attempt and puts progress back
// to 0.
void BattleRoyaleSprintStarter::StartSprint() {
    rewards_->ResetRewardsClaimed();
    progression_->SetCurrentAttempt(progression_->GetCurrentAttempt() + 1);
    progression_->SetProgress(0);
    progression_->SetNumberOfPlayersInCurrentRun(data_->GetStartingNumberOfPlayers());
    progression_->SetProgressionState(BattleRoyaleProgressionState::InProgress);
    elimination_->Calculate();
}

void BattleRoyaleSprintUpdater::UpdateSprint() {
    if (progression_->GetProgressionState() != BattleRoyaleProgressionState::InProgress) return;
    // The player count is looked up with the progress before this step. With a goal of 5 and
    // progress 4, the count for 4 is stored, progress becomes 5 and the run is Completed.
    // Completion is tested first, so it wins over a feature that should deactivate.
    const std::int32_t before = progression_->GetProgress();
    progression_->SetNumberOfPlayersInCurrentRun(elimination_->GetPlayerAmountAtProgress(before));
    progression_->SetProgress(before + 1);
    if (before + 1 >= progression_->ProgressRequiredForCompletion())
        progression_->SetProgressionState(BattleRoyaleProgressionState::Completed);
    else if (feature_->ShouldDeactivateFeature())
        progression_->SetProgressionState(BattleRoyaleProgressionState::Ready);
}

void BattleRoyaleSprintTerminator::TerminateSprint() {
    if (progression_->GetProgressionState() != BattleRoyaleProgressionState::InProgress) return;
    progression_->SetProgressionState(BattleRoyaleProgressionState::Failed);
    // Start returns the end of whichever cool-down is running, so the saved time matches it even
    // if this call did not begin one.
    if (data_->IsCooldownTimerEnabled())
        state_->SetCooldownEndUnixTime(cooldown_->Start(data_->GetCooldownTimeDuration()));
}

} // namespace KorvaneModules::BattleRoyale
