/*
 * Holds the parts of a run that need more than forwarding: the checked read of the stored state,
 * and the steps that turn the reward pool into one claimed share.
 */
#include "liveops/battle_royale/BattleRoyaleRuns.h"

#include "base/logging/Log.h"
#include "liveops/battle_royale/LogCategory.h"

#include <string>

namespace KorvaneModules::BattleRoyale {

namespace {

using KorvaneLogging::Log;

} // namespace

// The check works on the raw number because an enum read from storage can hold a value that has no
// name. The stored value is not rewritten, so each read of an unknown one logs again.
BattleRoyaleProgressionState BattleRoyaleProgression::GetProgressionState() {
    const BattleRoyaleProgressionState stored = state_->GetProgressionState();
    const int value = static_cast<int>(stored);
    if (value >= 0 && value <= static_cast<int>(BattleRoyaleProgressionState::Failed)) return stored;
    Log::Error(BattleRoyaleLogCategory::Instance(), [value] {
        return "Battle royale run state " + std::to_string(value) + " is unknown: read as Ready";
    });
    return BattleRoyaleProgressionState::Ready;
}

void BattleRoyaleRewards::TryToClaimRewards() {
    if (!state_->GetReadyToClaimReward() || state_->GetRewardClaimed()) return;
    state_->SetRewardClaimed(true);
    const GameItems::GameItemsPackage package = GetFinalReward();
    ItemDetails details;
    details.SourceCategory = SourceCategory;
    details.AnalyticsTag = AnalyticsTag;
    details.Items = package.Items;
    if (giver_) giver_->Give(details);
    events_->InvokeRewardsDistributed(package);
}

GameItems::GameItemsPackage BattleRoyaleRewards::GetFinalReward() {
    const GameItems::GameItemsPackage pool = GetRewards();
    GameItems::GameItemsPackage share;
    share.Id = pool.Id;
    share.Items = pool.Items;
    if (share.Items.empty()) return share;
    const std::int32_t players = state_->GetNumberOfPlayersInCurrentRun();
    // With 1000 of the first item and 4 players left the share is 250. The zero test keeps the
    // division defined.
    share.Items.front().Amount = players == 0 ? 0 : share.Items.front().Amount / players;
    return share;
}

// Clears both flags, so after a new sprint starts a claim does nothing until ReadyToClaimReward is
// called again.
void BattleRoyaleRewards::ResetRewardsClaimed() {
    state_->SetReadyToClaimReward(false);
    state_->SetRewardClaimed(false);
}

} // namespace KorvaneModules::BattleRoyale
