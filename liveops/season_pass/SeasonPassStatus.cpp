/*
 * Decides whether the pass is usable, names its theme and settles what is still owed when a season
 * ends. PayOut reads the unclaimed list and the vault's share before it clears or marks anything,
 * and stores each mark ahead of the grant it covers. The progression rules consult the same
 * unclaimed list to tell whether something is left to pay.
 */
#include "liveops/season_pass/SeasonPassStatus.h"

#include <algorithm>

namespace GI = KorvaneModules::GameItems;

namespace KorvaneModules::SeasonPass2 {

bool SeasonPassStatusChecker::IsActiveAndValid() {
    return active_->HasActiveFeature() && active_->GetActiveFeatureSecondsLeft() > 0 && Assets();
}

bool SeasonPassStatusChecker::HasFeatureAndAssetsAreAvailable() {
    return active_->HasActiveFeature() && Assets();
}

// Null metadata, a missing theme and one of spaces alone all give the default; "Winter" gives
// "SeasonPassWinter".
std::string SeasonPassThemeName(const SeasonPassMetaData* metaData) {
    const std::string theme = metaData && metaData->Theme ? *metaData->Theme : std::string();
    const bool blank =
        std::all_of(theme.begin(), theme.end(), [](unsigned char c) { return std::isspace(c) != 0; });
    return blank ? "SeasonPassDefault" : "SeasonPass" + theme;
}

// Recomputes the list first, so this query also rewrites the stored list when something is owed.
std::vector<GI::GameItemAmount> SeasonPassEndOfSeason::Due() {
    unclaimed_->UpdateUnclaimedRewards();
    return unclaimed_->GetUnclaimedRewards();
}

void SeasonPassEndOfSeason::PayOut() {
    unclaimed_->UpdateUnclaimedRewards();
    std::vector<GI::GameItemAmount> items = unclaimed_->GetUnclaimedRewards();
    const std::vector<GI::GameItemAmount> vaultItems =
        vault_ ? vault_->GetExtraRewards() : std::vector<GI::GameItemAmount>();
    unclaimed_->ClearUnclaimedRewards();
    // The vault's items are granted separately, so their share is taken off the list: 150 coins
    // with 50 from the vault leave 100. An entry that falls to 0 or below is dropped.
    for (const auto& share : vaultItems) {
        auto found = std::find_if(items.begin(), items.end(),
                                  [&](const GI::GameItemAmount& item) { return item.Id == share.Id; });
        if (found == items.end()) continue;
        found->Amount -= share.Amount;
        if (found->Amount <= 0) items.erase(found);
    }
    if (!vaultItems.empty()) {
        claimer_->MarkVaultRewardsAsClaimed();
        // Marking the vault does not save, so this stores the mark before the grant.
        persistence_->Save();
        Items::ItemContext context;
        context.SourceCategory = "SeasonPass2";
        context.SourceDetails = "Vault";
        grant_("Bonus Bank!", vaultItems, context);
    }
    // Marks and saves before the stage grant, so a break in between cannot lead to paying twice.
    claimer_->MarkAllStageRewardsAsClaimed();
    if (!items.empty()) {
        Items::ItemContext context;
        context.SourceCategory = "SeasonPass2";
        // The pass ranks nobody: what the season's stages still owed is paid as the pass's rewards.
        grant_("Season Pass Rewards!", items, context);
    }
    if (deactivate_) deactivate_();
}

// Setups may share a tier: {1} and {1, 2} store 1 and 2 once each. The new list replaces the old
// one, so a tier unlocked earlier is locked again.
void SeasonPassProgressionRules::OnFeatureActivated() {
    std::vector<std::int32_t> tiers;
    for (const auto& setup : setups_->GetPurchaseSetups())
        for (std::int32_t tier : setup.TiersUnlocked)
            if (std::find(tiers.begin(), tiers.end(), tier) == tiers.end()) tiers.push_back(tier);
    persistence_->SetLockedTiers(std::move(tiers));
    persistence_->Save();
}

// Reads the list as last stored, whereas ReadyToDeactivate updates it first.
bool SeasonPassProgressionRules::IsEndedWithRewards() {
    return active_->HasActiveFeature() && active_->GetActiveFeatureSecondsLeft() < 1 &&
           !unclaimed_->GetUnclaimedRewards().empty();
}

bool SeasonPassProgressionRules::ReadyToDeactivate() {
    unclaimed_->UpdateUnclaimedRewards();
    return unclaimed_->GetUnclaimedRewards().empty();
}

} // namespace KorvaneModules::SeasonPass2
