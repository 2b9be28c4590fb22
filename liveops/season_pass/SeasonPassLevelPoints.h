/*
 * Declares the listener that rewards won levels and the resolver that turns the season's totals
 * into progress within one stage. The listener has to be initialized before it hears of any level
 * and stops at Teardown(). Both consult the vault, so its state decides when points stop and which
 * numbers are shown.
 */
#pragma once

// Points for won levels and the progress numbers.

#include "levels/abstractions/LevelSession.h"
#include "liveops/season_pass/SeasonPassFeature.h"
#include "liveops/season_pass/SeasonPassStages.h"
#include "liveops/season_pass/SeasonPassVault.h"

#include <cstdint>
#include <memory>
#include <string>

namespace KorvaneModules::SeasonPass2 {

class SeasonPassFeatureLevelPointsGiver final : public ISeasonPassFeatureInitializer {
public:
    SeasonPassFeatureLevelPointsGiver(
        std::shared_ptr<KorvaneModules::GameItems::IGameItemsDistributor> distributor,
        std::shared_ptr<LevelAbstractions::ILevelSessionEvents> sessions,
        std::shared_ptr<SeasonPassActiveFeatureQuerier> active, std::shared_ptr<ISeasonPassRewardModel> model,
        std::shared_ptr<SeasonPassVault> vault)
        : distributor_(std::move(distributor)), sessions_(std::move(sessions)), active_(std::move(active)),
          model_(std::move(model)), vault_(std::move(vault)) {}
    void Initialize() override;
    // Replacing the subscription lets go of the old one. The callback holds a raw pointer to this
    // object, so it must not outlive it.
    void Teardown() override { subscription_ = {}; }
    // Static because it needs no season state. The amount is passed on unchecked, so callers must
    // supply a sensible number of points.
    static KorvaneModules::GameItems::GameItemsDistributionPackage
    CreateGameItemsDistributionPackage(std::int32_t points, std::string descriptionOfOrigin);

private:
    void OnFinalResult(const std::shared_ptr<LevelAbstractions::ILevelSessionData>& session);
    std::shared_ptr<KorvaneModules::GameItems::IGameItemsDistributor> distributor_;
    std::shared_ptr<LevelAbstractions::ILevelSessionEvents> sessions_;
    std::shared_ptr<SeasonPassActiveFeatureQuerier> active_;
    std::shared_ptr<ISeasonPassRewardModel> model_;
    std::shared_ptr<SeasonPassVault> vault_;
    Engine::Subscription subscription_;
};

struct SeasonPassProgress {
    // Counted from the start of the current stage, not from the start of the season.
    std::int32_t CurrentStagePoints = 0;
    // Stays 0 when no further stage exists, so test it before dividing to get a fraction.
    std::int32_t RequiredPointsForNextStage = 0;
    // True when both numbers come from the vault; a full vault falls back to stage numbers and
    // leaves this false.
    bool ShowVaultProgress = false;
};

class SeasonPassProgressResolver {
public:
    SeasonPassProgressResolver(std::shared_ptr<SeasonPassStageResolver> stages,
                               std::shared_ptr<ISeasonPassPointsReader> points,
                               std::shared_ptr<SeasonPassVault> vault)
        : stages_(std::move(stages)), points_(std::move(points)), vault_(std::move(vault)) {}
    SeasonPassProgress GetCurrentProgress();

private:
    std::shared_ptr<SeasonPassStageResolver> stages_;
    std::shared_ptr<ISeasonPassPointsReader> points_;
    std::shared_ptr<SeasonPassVault> vault_;
};

} // namespace KorvaneModules::SeasonPass2
