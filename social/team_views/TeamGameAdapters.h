#pragma once

#include "core/di/SystemComposition.h"
#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/Routine.h"
#include "social/team_views/TeamListEntries.h"

#include <memory>

namespace Korvane {
class IUserSettings;
}
namespace KorvaneModules::ProfileSynchronization {
class IProfileAccess;
struct ProfileData;
} // namespace KorvaneModules::ProfileSynchronization
namespace KorvaneModules::EocTournament {
class IEocTournamentActiveQuery;
}
namespace KorvaneModules::Purchasing {
struct Purchase;
class IShopViewFlowRunnerFactory;
} // namespace KorvaneModules::Purchasing
namespace Client::ProfileViews {
class IProfileViews;
class IProfileViewShower;
} // namespace Client::ProfileViews

namespace KorvaneModules::Teams {

class IDialogDisplayer;
class ITeamBanners;

class IProfileViewsForTeams {
public:
    virtual ~IProfileViewsForTeams() = default;
    virtual Fibers::Routine ShowEditView(std::shared_ptr<Fibers::EnumeratorResult<bool>> result) = 0;
    virtual Fibers::Routine ShowProfile(std::shared_ptr<const ProfileSynchronization::ProfileData> data) = 0;
    virtual Fibers::Routine ShowProfile(std::shared_ptr<const ProfileSynchronization::ProfileData> data,
                                        std::shared_ptr<ITeamUser> teamUser) = 0;
};

// The profile screens for the teams: a member's profile carries the team's name and icon ready-made.
class ProfileViewsForTeams final : public IProfileViewsForTeams {
public:
    ProfileViewsForTeams(std::shared_ptr<Client::ProfileViews::IProfileViews> profileViews,
                         std::shared_ptr<Client::ProfileViews::IProfileViewShower> profileViewShower,
                         std::shared_ptr<ITeamBanners> teamBanners)
        : profileViews_(std::move(profileViews)), profileViewShower_(std::move(profileViewShower)),
          teamBanners_(std::move(teamBanners)) {}
    Fibers::Routine ShowEditView(std::shared_ptr<Fibers::EnumeratorResult<bool>> result) override;
    Fibers::Routine ShowProfile(std::shared_ptr<const ProfileSynchronization::ProfileData> data) override;
    // A member without a team, or none, gets the plain profile; an unknown banner, no icon.
    Fibers::Routine ShowProfile(std::shared_ptr<const ProfileSynchronization::ProfileData> data,
                                std::shared_ptr<ITeamUser> teamUser) override;

private:
    std::shared_ptr<Client::ProfileViews::IProfileViews> profileViews_;
    std::shared_ptr<Client::ProfileViews::IProfileViewShower> profileViewShower_;
    std::shared_ptr<ITeamBanners> teamBanners_;
};

class EocTournamentActiveQueryForTeams final : public IEocTournamentActiveQueryForTeams {
public:
    explicit EocTournamentActiveQueryForTeams(std::shared_ptr<EocTournament::IEocTournamentActiveQuery> query)
        : query_(std::move(query)) {}
    bool IsActive() override;

private:
    std::shared_ptr<EocTournament::IEocTournamentActiveQuery> query_;
};

class ICoinPurchaseForTeams {
public:
    virtual ~ICoinPurchaseForTeams() = default;
    virtual std::shared_ptr<Purchasing::Purchase> CreateCoinPurchase(std::int32_t amount) = 0;
};

// What the player wants to afford: a coin price and a one-coin package that is never granted.
class CoinPurchaseForTeams final : public ICoinPurchaseForTeams {
public:
    std::shared_ptr<Purchasing::Purchase> CreateCoinPurchase(std::int32_t amount) override;
};

class IShopFlowRunnerForTeams {
public:
    virtual ~IShopFlowRunnerForTeams() = default;
    virtual Fibers::Routine Run(std::shared_ptr<const Purchasing::Purchase> wantedPurchase,
                                std::shared_ptr<Fibers::EnumeratorResult<bool>> result) = 0;
};

class ShopFlowRunnerForTeams final : public IShopFlowRunnerForTeams {
public:
    explicit ShopFlowRunnerForTeams(std::shared_ptr<Purchasing::IShopViewFlowRunnerFactory> factory)
        : factory_(std::move(factory)) {}
    Fibers::Routine Run(std::shared_ptr<const Purchasing::Purchase> wantedPurchase,
                        std::shared_ptr<Fibers::EnumeratorResult<bool>> result) override;

private:
    std::shared_ptr<Purchasing::IShopViewFlowRunnerFactory> factory_;
};

// The game's answers to the teams packages, made once and kept for the run.
class TeamsClientAdaptersSystemComposer final : public SystemComposition::ISystemComposer {
public:
    TeamsClientAdaptersSystemComposer(
        std::shared_ptr<EocTournament::IEocTournamentActiveQuery> eocTournamentActiveQuery,
        std::shared_ptr<Client::ProfileViews::IProfileViews> profileViews,
        std::shared_ptr<Client::ProfileViews::IProfileViewShower> profileViewShower,
        std::shared_ptr<Purchasing::IShopViewFlowRunnerFactory> shopViewFlowRunnerFactory,
        std::shared_ptr<ITeamBanners> teamBanners);
    std::shared_ptr<IEocTournamentActiveQueryForTeams> eocTournamentActiveQueryForTeams;
    std::shared_ptr<IProfileViewsForTeams> profileViewsForTeams;
    std::shared_ptr<IShopFlowRunnerForTeams> shopFlowRunnerForTeams;
    std::shared_ptr<ICoinPurchaseForTeams> coinPurchaseForTeams;
    std::shared_ptr<IItemsForTeams> itemsForTeams;
};

class ITeamProfileSynchronizer {
public:
    virtual ~ITeamProfileSynchronizer() = default;
    virtual Fibers::Routine Synchronize(std::shared_ptr<Fibers::EnumeratorResult<bool>> result) = 0;
    // After a false result: the server did not answer for a profile the player has, so the
    // internet or the server is what kept teams closed.
    virtual bool FailedForConnection() const { return false; }
};

// Teams need a public profile: the save data and the profile are brought up to date, and a player
// without one is offered the editor; a failed or unopened editor says why teams stay closed. A
// player who has one is not offered it again when the server does not answer.
class TeamProfileSynchronizer final : public ITeamProfileSynchronizer {
public:
    TeamProfileSynchronizer(std::shared_ptr<Korvane::IUserSettings> userSettings,
                            std::shared_ptr<ProfileSynchronization::IProfileAccess> account,
                            std::shared_ptr<IProfileViewsForTeams> profileViewsForTeams,
                            std::shared_ptr<IDialogDisplayer> dialogDisplayer)
        : userSettings_(std::move(userSettings)), account_(std::move(account)),
          profileViewsForTeams_(std::move(profileViewsForTeams)),
          dialogDisplayer_(std::move(dialogDisplayer)) {}
    Fibers::Routine Synchronize(std::shared_ptr<Fibers::EnumeratorResult<bool>> result) override;
    bool FailedForConnection() const override { return failedForConnection_; }

private:
    bool failedForConnection_ = false;
    std::shared_ptr<Korvane::IUserSettings> userSettings_;
    std::shared_ptr<ProfileSynchronization::IProfileAccess> account_;
    std::shared_ptr<IProfileViewsForTeams> profileViewsForTeams_;
    std::shared_ptr<IDialogDisplayer> dialogDisplayer_;
};

} // namespace KorvaneModules::Teams
