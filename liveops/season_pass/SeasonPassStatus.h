#pragma once

// Status, theme and the end of the season.

#include "liveops/season_pass/SeasonPassFeature.h"
#include "liveops/season_pass/SeasonPassPurchase.h"
#include "liveops/season_pass/SeasonPassStages.h"
#include "liveops/season_pass/SeasonPassVault.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace KorvaneModules::SeasonPass2 {

using Client::SeasonPass2::Feature::SeasonPassMetaData;

class SeasonPassStatusChecker {
public:
    SeasonPassStatusChecker(std::shared_ptr<SeasonPassActiveFeatureQuerier> active,
                            std::shared_ptr<ISeasonPassPurchaser> purchaser,
                            std::function<bool()> assetsAvailable)
        : active_(std::move(active)), purchaser_(std::move(purchaser)),
          assetsAvailable_(std::move(assetsAvailable)) {}
    bool IsActiveAndValid();
    bool HasFeatureAndAssetsAreAvailable();
    bool CanShowPass() { return IsActiveAndValid() && !purchaser_->HasPurchasedSeasonPass(); }
    bool IsPurchased() { return IsActiveAndValid() && purchaser_->HasPurchasedSeasonPass(); }

private:
    bool Assets() { return !assetsAvailable_ || assetsAvailable_(); }
    std::shared_ptr<SeasonPassActiveFeatureQuerier> active_;
    std::shared_ptr<ISeasonPassPurchaser> purchaser_;
    std::function<bool()> assetsAvailable_;
};

// "SeasonPassDefault" without a theme, else "SeasonPass" and the theme.
std::string SeasonPassThemeName(const SeasonPassMetaData* metaData);

// The hand-out at the end of a season: the vault first, then the remaining stage rewards; each grant
// goes through `grant` (a reward flow with its title and context).
class SeasonPassEndOfSeason {
public:
    using Grant = std::function<void(const std::string& title,
                                     const std::vector<KorvaneModules::GameItems::GameItemAmount>& items,
                                     const Items::ItemContext& context)>;
    SeasonPassEndOfSeason(std::shared_ptr<SeasonPassUnclaimedRewards> unclaimed,
                          std::shared_ptr<SeasonPassClientRewardClaimer> claimer,
                          std::shared_ptr<SeasonPassVaultExtraRewards> vault,
                          std::shared_ptr<ISeasonPassPersistence> persistence, Grant grant,
                          std::function<void()> deactivate)
        : unclaimed_(std::move(unclaimed)), claimer_(std::move(claimer)), vault_(std::move(vault)),
          persistence_(std::move(persistence)), grant_(std::move(grant)), deactivate_(std::move(deactivate)) {
    }
    void PayOut();
    // What PayOut would hand out now, the vault's share included; nothing is marked or cleared.
    std::vector<KorvaneModules::GameItems::GameItemAmount> Due();

private:
    std::shared_ptr<SeasonPassUnclaimedRewards> unclaimed_;
    std::shared_ptr<SeasonPassClientRewardClaimer> claimer_;
    std::shared_ptr<SeasonPassVaultExtraRewards> vault_;
    std::shared_ptr<ISeasonPassPersistence> persistence_;
    Grant grant_;
    std::function<void()> deactivate_;
};

// The decisions of the season pass's progression client.
class SeasonPassProgressionRules {
public:
    SeasonPassProgressionRules(std::shared_ptr<SeasonPassActiveFeatureQuerier> active,
                               std::shared_ptr<SeasonPassUnclaimedRewards> unclaimed,
                               std::shared_ptr<SeasonPassSetupRetriever> setups,
                               std::shared_ptr<ISeasonPassPersistence> persistence)
        : active_(std::move(active)), unclaimed_(std::move(unclaimed)), setups_(std::move(setups)),
          persistence_(std::move(persistence)) {}
    // Locks every tier the purchase setups unlock.
    void OnFeatureActivated();
    bool IsEndedWithRewards();
    bool ReadyToDeactivate();

private:
    std::shared_ptr<SeasonPassActiveFeatureQuerier> active_;
    std::shared_ptr<SeasonPassUnclaimedRewards> unclaimed_;
    std::shared_ptr<SeasonPassSetupRetriever> setups_;
    std::shared_ptr<ISeasonPassPersistence> persistence_;
};

} // namespace KorvaneModules::SeasonPass2
