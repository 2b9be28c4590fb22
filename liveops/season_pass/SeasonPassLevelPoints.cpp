/*
 * Awards one season pass point for a completed level and works out the numbers for the progress
 * display. A final level result runs through a chain of checks, and what passes goes to the
 * distributor as an item package, not straight into the points storage. Progress comes from the
 * vault while it is being filled, and otherwise from the gap between two stage thresholds.
 */
#include "liveops/season_pass/SeasonPassLevelPoints.h"

#include "liveops/season_pass/SeasonPassSourceHelpers.h"

namespace GI = KorvaneModules::GameItems;

namespace KorvaneModules::SeasonPass2 {

using Detail::Clamp32;

GI::GameItemsDistributionPackage
SeasonPassFeatureLevelPointsGiver::CreateGameItemsDistributionPackage(std::int32_t points,
                                                                      std::string descriptionOfOrigin) {
    GI::GameItemsPackage package;
    package.Items.emplace_back(SeasonPassItemsFactory::CreateSeasonPassPointsItem(), points);
    return GI::GameItemsDistributionPackage(std::move(package), std::move(descriptionOfOrigin));
}

void SeasonPassFeatureLevelPointsGiver::Initialize() {
    subscription_ = sessions_->AddFinalResult(
        [this](const std::shared_ptr<LevelAbstractions::ILevelSessionData>& session) {
            OnFinalResult(session);
        });
}

void SeasonPassFeatureLevelPointsGiver::OnFinalResult(
    const std::shared_ptr<LevelAbstractions::ILevelSessionData>& session) {
    if (!active_->HasActiveFeature()) return;
    if (!session || !session->CompletedLevel()) return;
    // Read once, so both checks below rest on the same answer. With the vault on, points are given
    // until it is full; with it off, they stop once all tier zero rewards are unlocked.
    const bool vaultEnabled = vault_->IsEnabled();
    if (vaultEnabled && vault_->IsFull()) return;
    if (!vaultEnabled && model_->AllTierZeroRewardsUnlocked()) return;
    distributor_->Distribute(CreateGameItemsDistributionPackage(1, "LevelCompleted"));
}

SeasonPassProgress SeasonPassProgressResolver::GetCurrentProgress() {
    SeasonPassProgress progress;
    if (vault_->IsEnabled() && vault_->IsReached() && !vault_->IsFull()) {
        progress.CurrentStagePoints = vault_->GetCurrentStageProgress();
        progress.RequiredPointsForNextStage = vault_->PointsPerStage();
        progress.ShowVaultProgress = true;
        return progress;
    }
    const std::int64_t points = points_->GetPoints();
    auto current = stages_->GetCurrentStageSetup();
    // Thresholds are season totals, so the current one is subtracted from both numbers: with
    // stages at 10 and 25 and 18 points, the result is 8 of 15. Before the first stage the base is
    // 0 and stage 0 comes next.
    const std::int64_t base = current ? current->RequiredPoints : 0;
    auto next = stages_->GetStageSetup(current ? current->StageNumber + 1 : 0);
    progress.CurrentStagePoints = Clamp32(points - base);
    progress.RequiredPointsForNextStage = next ? Clamp32(next->RequiredPoints - base) : 0;
    return progress;
}

} // namespace KorvaneModules::SeasonPass2
