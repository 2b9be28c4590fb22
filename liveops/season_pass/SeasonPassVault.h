/*
 * Computes how far the player's points have gone past the last stage and which extra rewards that
 * brings. SeasonPassVault combines a points reader, the active data, the stage setups and a vault
 * setup callback, and leaves the question of claiming to the purchaser.
 * SeasonPassVaultExtraRewards sits on top of it and offers the outcome through
 * ISeasonPassExtraRewards. The collaborators are shared handles set once in the constructors.
 */
#pragma once

#include "liveops/season_pass/SeasonPassFeature.h"
#include "liveops/season_pass/SeasonPassPurchase.h"
#include "liveops/season_pass/SeasonPassStages.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace KorvaneModules::SeasonPass2 {

class SeasonPassVault {
public:
    using VaultSetup = std::function<std::shared_ptr<Client::SeasonPass2::SeasonPassVaultSetup>()>;
    SeasonPassVault(std::shared_ptr<ISeasonPassPointsReader> points, VaultSetup setup,
                    std::shared_ptr<SeasonPassActiveDataRetriever> data,
                    std::shared_ptr<SeasonPassSetupRetriever> setups,
                    std::shared_ptr<ISeasonPassPurchaser> purchaser)
        : points_(std::move(points)), setup_(std::move(setup)), data_(std::move(data)),
          setups_(std::move(setups)), purchaser_(std::move(purchaser)) {}
    bool IsEnabled();
    bool IsReached();
    // Looks at the purchase alone: whether the vault is enabled, reached or holds anything has to
    // be asked separately.
    bool CanClaim() { return purchaser_->HasPurchasedSeasonPass(); }
    bool IsFull();
    std::int32_t GetVaultFillAmount();
    std::int32_t GetCurrentStageProgress();
    std::int32_t Capacity();
    std::int32_t PointsPerStage();
    std::int32_t FillAmountPerStage();
    // Points past the last stage, in 64 bits (negative before it).
    std::int64_t PointsOverLastStage();
    // Takes the points from the caller instead of the parameterless form's own source.
    std::int64_t PointsOverLastStage(std::int32_t points);
    // Completed vault steps for a number of points.
    std::int64_t Steps(std::int32_t points);
    // Runs the callback on each call and keeps no result. It gives null when no callback was
    // supplied or the callback itself returns null, so test the result before use.
    std::shared_ptr<Client::SeasonPass2::SeasonPassVaultSetup> Setup() { return setup_ ? setup_() : nullptr; }

private:
    std::shared_ptr<ISeasonPassPointsReader> points_;
    // May be empty; calling an empty std::function throws, hence the test in Setup().
    VaultSetup setup_;
    std::shared_ptr<SeasonPassActiveDataRetriever> data_;
    std::shared_ptr<SeasonPassSetupRetriever> setups_;
    // Must not be null, as CanClaim() uses it untested.
    std::shared_ptr<ISeasonPassPurchaser> purchaser_;
};

class SeasonPassVaultExtraRewards final : public ISeasonPassExtraRewards {
public:
    SeasonPassVaultExtraRewards(std::shared_ptr<SeasonPassVault> vault,
                                std::shared_ptr<SeasonPassClientRewardClaimer> claimer,
                                std::shared_ptr<SeasonPassActiveFeatureQuerier> active)
        : vault_(std::move(vault)), claimer_(std::move(claimer)), active_(std::move(active)) {}
    std::vector<KorvaneModules::GameItems::GameItemAmount> GetExtraRewards() override;
    bool CanClaimVault();
    bool HasFeatureExpired();

private:
    std::shared_ptr<SeasonPassVault> vault_;
    std::shared_ptr<SeasonPassClientRewardClaimer> claimer_;
    std::shared_ptr<SeasonPassActiveFeatureQuerier> active_;
};

} // namespace KorvaneModules::SeasonPass2
