/*
 * Works out from the player's points how full the season's vault is and whether it may be claimed.
 * SeasonPassVault counts whole steps past the last stage and turns them into a fill capped at the
 * capacity; SeasonPassVaultExtraRewards pays that fill out as one reward once the vault is full or
 * the season is over. Nothing is cached, so a changed setup or score counts at once.
 */
#include "liveops/season_pass/SeasonPassVault.h"

#include "liveops/season_pass/SeasonPassSourceHelpers.h"

#include <algorithm>

namespace GI = KorvaneModules::GameItems;

namespace KorvaneModules::SeasonPass2 {

using Client::SeasonPass2::SeasonPassClientStagesSetups;
using Detail::Clamp32;

bool SeasonPassVault::IsEnabled() {
    auto setup = Setup();
    if (!setup || !setup->IsEnabled) return false;
    auto metaData = data_->ActiveMetaData();
    auto stages =
        metaData ? std::dynamic_pointer_cast<SeasonPassClientStagesSetups>(metaData->StagesSetups) : nullptr;
    return stages && stages->VaultEnabled;
}

// Negative before the last stage; without stages, every point counts.
std::int64_t SeasonPassVault::PointsOverLastStage(std::int32_t points) {
    const auto stages = setups_->GetStageSetups();
    const std::int64_t last = stages.empty() ? 0 : stages.back().RequiredPoints;
    return static_cast<std::int64_t>(points) - last;
}

std::int64_t SeasonPassVault::PointsOverLastStage() {
    return PointsOverLastStage(points_->GetPoints());
}

bool SeasonPassVault::IsReached() {
    return PointsOverLastStage() >= 0;
}

std::int32_t SeasonPassVault::Capacity() {
    auto setup = Setup();
    return setup ? std::max(0, setup->VaultPrize.Amount) : 0;
}

std::int32_t SeasonPassVault::PointsPerStage() {
    auto setup = Setup();
    return setup ? setup->PointsPerStage : 0;
}

std::int32_t SeasonPassVault::FillAmountPerStage() {
    auto setup = Setup();
    return setup ? setup->FillAmountPerStage : 0;
}

// With the last stage at 100 and 12 points per step, 130 points give 30 / 12 = 2 steps.
std::int64_t SeasonPassVault::Steps(std::int32_t points) {
    const std::int32_t perStage = PointsPerStage();
    if (perStage <= 0) return 0; // no step is ever completed
    return std::max<std::int64_t>(PointsOverLastStage(points), 0) / perStage;
}

std::int32_t SeasonPassVault::GetVaultFillAmount() {
    // Multiplied in 64 bits, so a large product is capped and does not wrap.
    const std::int64_t fill = Steps(points_->GetPoints()) * FillAmountPerStage();
    return Clamp32(std::clamp<std::int64_t>(fill, 0, Capacity()));
}

bool SeasonPassVault::IsFull() {
    return GetVaultFillAmount() >= Capacity();
}

std::int32_t SeasonPassVault::GetCurrentStageProgress() {
    const std::int64_t over = PointsOverLastStage();
    const std::int32_t perStage = PointsPerStage();
    // Guards the remainder against a zero divisor.
    if (perStage == 0) return Clamp32(over);
    return Clamp32(over % perStage);
}

bool SeasonPassVaultExtraRewards::HasFeatureExpired() {
    return active_->HasActiveFeature() && active_->GetActiveFeatureSecondsLeft() < 1;
}

bool SeasonPassVaultExtraRewards::CanClaimVault() {
    return !claimer_->HasVaultBeenClaimed() && vault_->IsEnabled() && vault_->CanClaim() &&
           (vault_->IsFull() || HasFeatureExpired());
}

std::vector<GI::GameItemAmount> SeasonPassVaultExtraRewards::GetExtraRewards() {
    if (!CanClaimVault()) return {};
    // A season can end before one step is filled; that gives no reward, not one of zero.
    const std::int32_t fill = vault_->GetVaultFillAmount();
    if (fill == 0) return {};
    // CanClaimVault has already required a setup through IsEnabled.
    return {GI::GameItemAmount(vault_->Setup()->VaultPrize.Id, fill)};
}

} // namespace KorvaneModules::SeasonPass2
