/*
 * Connects the teams code to the rest of the game: profile screens, shop and tournament state.
 * Thin adapters pass calls on to game services, adding only what the teams side knows, such as a
 * team's name and icon. TeamProfileSynchronizer uses one of them to decide whether the player may
 * enter teams: it synchronizes the user settings, then the profile, and falls back to the profile
 * editor. The routines that have an answer report it through shared result holders.
 */
#include "social/team_views/TeamGameAdapters.h"

#include "core/localization/L.h"
#include "economy/game_items/GameItemsPackage.h"
#include "economy/shop/ShopClientRecords.h"
#include "economy/shop/ShopViewFlow.h"
#include "liveops/eoc_tournament/EocTournamentPackage.h"
#include "services/profile/ProfileData.h"
#include "services/profile/ProfileSynchronization.h"
#include "services/user_settings/IUserSettings.h"
#include "social/profile_views/ProfileViews.h"
#include "social/profiles/TeamInformationInProfile.h"
#include "social/team_views/TeamBanners.h"
#include "social/teams/operations/TeamDialogs.h"

namespace KorvaneModules::Teams {

Fibers::Routine ProfileViewsForTeams::ShowEditView(std::shared_ptr<Fibers::EnumeratorResult<bool>> result) {
    co_yield profileViews_->ShowEditView(std::move(result));
}

Fibers::Routine
ProfileViewsForTeams::ShowProfile(std::shared_ptr<const ProfileSynchronization::ProfileData> data) {
    co_yield profileViewShower_->ShowProfile(std::move(data), nullptr);
}

Fibers::Routine
ProfileViewsForTeams::ShowProfile(std::shared_ptr<const ProfileSynchronization::ProfileData> data,
                                  std::shared_ptr<ITeamUser> teamUser) {
    // The null test must come first, since HasTeam() is called on the pointer.
    if (!teamUser || !teamUser->HasTeam()) {
        co_yield profileViewShower_->ShowProfile(std::move(data), nullptr);
        co_return;
    }
    auto team = std::make_shared<Client::Profiles::ProfileTeamInformationData>();
    team->IsInTeam = true;
    team->TeamName = teamUser->TeamName();
    // With no banner source or no match the icon keeps its default, and the team's name is still
    // passed on.
    if (teamBanners_)
        if (auto banner = teamBanners_->GetBannerAs<IBannerForCanvasUI>(teamUser->TeamBanner()))
            team->TeamIcon = banner->Icon();
    co_yield profileViewShower_->ShowProfile(std::move(data), std::move(team));
}

std::shared_ptr<Purchasing::Purchase> CoinPurchaseForTeams::CreateCoinPurchase(std::int32_t amount) {
    // The amount is the price alone: CreateCoinPurchase(500) gives a price of 500, while the
    // package holds one coin entry with a count of 1.
    auto package = std::make_shared<GameItems::GameItemsPackage>();
    package->Items.emplace_back(ItemsForTeams().CoinsGameItemId(), 1);
    return std::make_shared<Client::ShopClient::CoinPurchase>(amount, std::move(package));
}

Fibers::Routine ShopFlowRunnerForTeams::Run(std::shared_ptr<const Purchasing::Purchase> wantedPurchase,
                                            std::shared_ptr<Fibers::EnumeratorResult<bool>> result) {
    // The local runner keeps the flow alive until Run has finished.
    auto runner = factory_->Create(std::move(wantedPurchase));
    co_yield runner->Run(std::move(result));
}

TeamsClientAdaptersSystemComposer::TeamsClientAdaptersSystemComposer(
    std::shared_ptr<EocTournament::IEocTournamentActiveQuery> eocTournamentActiveQuery,
    std::shared_ptr<Client::ProfileViews::IProfileViews> profileViews,
    std::shared_ptr<Client::ProfileViews::IProfileViewShower> profileViewShower,
    std::shared_ptr<Purchasing::IShopViewFlowRunnerFactory> shopViewFlowRunnerFactory,
    std::shared_ptr<ITeamBanners> teamBanners)
    : eocTournamentActiveQueryForTeams(
          std::make_shared<EocTournamentActiveQueryForTeams>(std::move(eocTournamentActiveQuery))),
      profileViewsForTeams(std::make_shared<ProfileViewsForTeams>(
          std::move(profileViews), std::move(profileViewShower), std::move(teamBanners))),
      shopFlowRunnerForTeams(std::make_shared<ShopFlowRunnerForTeams>(std::move(shopViewFlowRunnerFactory))),
      coinPurchaseForTeams(std::make_shared<CoinPurchaseForTeams>()),
      itemsForTeams(std::make_shared<ItemsForTeams>()) {}

// Without a query the answer is false, so a missing tournament counts as not active.
bool EocTournamentActiveQueryForTeams::IsActive() {
    return query_ && query_->IsActive();
}

Fibers::Routine TeamProfileSynchronizer::Synchronize(std::shared_ptr<Fibers::EnumeratorResult<bool>> result) {
    co_yield userSettings_->SyncUserSettingsAndWaitForFinish();
    auto profile =
        std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<ProfileSynchronization::IProfile>>>();
    // Cleared on each run, so an earlier connection failure does not colour this result.
    failedForConnection_ = false;
    co_yield account_->Synchronize(profile);
    if (profile->value != ProfileSynchronization::Profile::Null()) {
        result->value = true;
        co_return;
    }
    // A valid local profile means the player has one and only the answer is missing. The editor is
    // skipped, and the flag lets callers tell this false from one given by the editor.
    if (account_->HasValidLocalProfile()) {
        failedForConnection_ = true;
        result->value = false;
        co_return;
    }
    // The editor writes into the caller's holder, so its answer is the final one; the message
    // below appears only when that is false.
    co_yield profileViewsForTeams_->ShowEditView(result);
    if (result->value) co_return;
    co_yield dialogDisplayer_->ShowInfoMessage(L::Get("Profile needed"),
                                               L::Get("You can't access teams without creating a profile."));
}

} // namespace KorvaneModules::Teams
