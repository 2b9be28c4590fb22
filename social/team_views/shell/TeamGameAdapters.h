/*
 * Connects the teams code to the game's profile screens and tournament query, and declares the
 * step that readies a player's profile for teams. The teams side sees only the interfaces; the
 * final classes hold the game services behind them. Calls that take time are fiber routines, and
 * those with an outcome write it into a shared result that the caller passes in and reads once the
 * routine has ended. TeamProfileSynchronizer reaches the editor through IProfileViewsForTeams, so
 * the two can be replaced separately.
 */
#pragma once

#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/Routine.h"
#include "social/team_views/lists/TeamListEntries.h"

#include <memory>

namespace Korvane {
// Forward declarations are enough here: a shared_ptr to an incomplete type can be stored and
// moved, so including this header does not pull in the game's own. Code that calls these services
// needs their full definitions.
class IUserSettings;
}
namespace KorvaneModules::ProfileSynchronization {
class IProfileAccess;
struct ProfileData;
} // namespace KorvaneModules::ProfileSynchronization
namespace KorvaneModules::EocTournament {
class IEocTournamentActiveQuery;
}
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
    // The result is shared because caller and routine both need it across frames; its value means
    // nothing until the routine has finished.
    virtual Fibers::Routine ShowEditView(std::shared_ptr<Fibers::EnumeratorResult<bool>> result) = 0;
    virtual Fibers::Routine ShowProfile(std::shared_ptr<const ProfileSynchronization::ProfileData> data) = 0;
    // Unlike ShowEditView, neither ShowProfile overload reports an outcome. An implementation has
    // to provide both.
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

// The base class is not declared in this header, so the includes have to keep providing its full
// definition; a forward declaration would not do for a base.
class EocTournamentActiveQueryForTeams final : public IEocTournamentActiveQueryForTeams {
public:
    // explicit, so a tournament query is not silently converted into this adapter.
    explicit EocTournamentActiveQueryForTeams(std::shared_ptr<EocTournament::IEocTournamentActiveQuery> query)
        : query_(std::move(query)) {}
    bool IsActive() override;

private:
    std::shared_ptr<EocTournament::IEocTournamentActiveQuery> query_;
};

class ITeamProfileSynchronizer {
public:
    virtual ~ITeamProfileSynchronizer() = default;
    // Has to be yielded or started on a fiber, and the bool read only afterwards.
    virtual Fibers::Routine Synchronize(std::shared_ptr<Fibers::EnumeratorResult<bool>> result) = 0;
};

// Teams need a public profile: the save data and the profile are brought up to date, and a player
// without one is offered the editor; a failed or unopened editor says why teams stay closed.
class TeamProfileSynchronizer final : public ITeamProfileSynchronizer {
public:
    // Stores the services and does no work; the profile is first touched when Synchronize runs.
    TeamProfileSynchronizer(std::shared_ptr<Korvane::IUserSettings> userSettings,
                            std::shared_ptr<ProfileSynchronization::IProfileAccess> account,
                            std::shared_ptr<IProfileViewsForTeams> profileViewsForTeams,
                            std::shared_ptr<IDialogDisplayer> dialogDisplayer)
        : userSettings_(std::move(userSettings)), account_(std::move(account)),
          profileViewsForTeams_(std::move(profileViewsForTeams)),
          dialogDisplayer_(std::move(dialogDisplayer)) {}
    Fibers::Routine Synchronize(std::shared_ptr<Fibers::EnumeratorResult<bool>> result) override;

private:
    std::shared_ptr<Korvane::IUserSettings> userSettings_;
    std::shared_ptr<ProfileSynchronization::IProfileAccess> account_;
    // Held as the interface, so this class does not depend on how the editor is shown.
    std::shared_ptr<IProfileViewsForTeams> profileViewsForTeams_;
    std::shared_ptr<IDialogDisplayer> dialogDisplayer_;
};

} // namespace KorvaneModules::Teams
