/*
 * Splits the leaderboard screen into parts that meet through interfaces and two plain shared
 * objects, the selection and the list snapshots. Input goes one way: the view's signals reach the
 * controller, which changes the selection and asks the fetcher for stale lists. Output goes the
 * other way: a fetched list lands in the snapshots, the gatherer maps it to rows, and the view
 * gets them in Refresh. Work that takes time is a fiber routine, and a getter or instantiator
 * writes its answer to a shared result object. A controller serves one view, and the displayer
 * decides how long both live.
 */
#pragma once

#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"
#include "core/fibers/Fiber.h"
#include "foundation/runtime_tools/EngineWrappers.h"
#include "foundation/view_framework/IView.h"
#include "platform/engine/core/Signal.h"
#include "social/leaderboard/Leaderboard.h"
#include "social/teams/TeamCache.h"
#include "social/teams/TeamEvents.h"
#include "social/teams/TeamModel.h"
#include "social/teams/operations/TeamActionOperations.h"
#include "social/teams/operations/TeamsOperationsSystemComposer.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace KorvaneModules::CanvasViewPresentation {
// Forward declarations are enough here, as a shared_ptr to an incomplete type can be held, copied
// and destroyed. The .cpp includes the full types before it calls them.
class IViewPresenter;
}
namespace KorvaneModules::ProfileSynchronization {
class IProfileAccess;
}
namespace KorvaneModules::SharedViewControllers {
class ISharedViewControllersFactory;
class ISpinnerViewController;
} // namespace KorvaneModules::SharedViewControllers
namespace KorvaneModules::Teams {
class IAboutTeamViewDisplayer;
class IAboutMyTeamWithMemberListViewControllerFactory;
class IAboutTeamViewController;
} // namespace KorvaneModules::Teams

// ---- the players' and the teams' getters ----------------------------------------------------------

namespace KorvaneModules::Leaderboard {

// Adapts the team operations' request for players to the getter interface, so that the fetching
// code does not depend on the operations.
class UserLeaderboardGetter final : public ILeaderboardGetter<Teams::ITeamUser> {
public:
    explicit UserLeaderboardGetter(std::shared_ptr<Teams::ITeamLeaderboardOperations> operations)
        : operations(std::move(operations)) {}
    Fibers::Routine Get(std::string country, EntryListResult<Teams::ITeamUser> result) override;

private:
    std::shared_ptr<Teams::ITeamLeaderboardOperations> operations;
};

class TeamLeaderboardGetter final : public ILeaderboardGetter<Teams::ITeam> {
public:
    explicit TeamLeaderboardGetter(std::shared_ptr<Teams::ITeamLeaderboardOperations> operations)
        : operations(std::move(operations)) {}
    Fibers::Routine Get(std::string country, EntryListResult<Teams::ITeam> result) override;

private:
    std::shared_ptr<Teams::ITeamLeaderboardOperations> operations;
};

// Makes the config provider and the registry with both getters in its constructor. The public
// fields are its output, read by the container under their registered names.
class LeaderboardSystemComposer final : public SystemComposition::ISystemComposer {
public:
    LeaderboardSystemComposer(
        std::shared_ptr<Teams::ITeamLeaderboardOperations> teamOperations,
        std::shared_ptr<Configuration::IConfigurationGetterFactory> configurationGetterFactory);
    std::shared_ptr<ILeaderboardConfigProvider> leaderboardConfigProvider;
    std::shared_ptr<ILeaderboardGetterRegistry> leaderboardGetterRegistry;
};

} // namespace KorvaneModules::Leaderboard

// ---- the screen's model and control ---------------------------------------------------------------

namespace KorvaneModules::LeaderboardControllers {

using Leaderboard::EntryList;
using Teams::ITeam;
using Teams::ITeamUser;

// Decides which region the selection reads and writes; the lists of both tabs are fetched and
// mapped whichever is chosen.
enum class LeaderboardTab { Players = 0, Teams = 1 };
enum class LeaderboardRegion { World = 0, LocalCountry = 1 };
// Join is shown while there is no valid local profile, Content once there is one.
enum class LeaderboardViewMode { Join = 0, Content = 1 };
// Empty stands both for a list not known yet and for one fetched without entries.
enum class LeaderboardListMode { Empty = 0, Entries = 1 };

// The player's choice of list; each tab keeps its own region. Nothing of it is saved.
class LeaderboardSelection {
public:
    LeaderboardTab Tab = LeaderboardTab::Players;
    LeaderboardRegion PlayerRegion = LeaderboardRegion::World;
    LeaderboardRegion TeamRegion = LeaderboardRegion::World;
    // Follows the current Tab, as does SetRegion, so Tab has to be set before either is used. With
    // Tab on Teams, SetRegion(LocalCountry) leaves PlayerRegion at World.
    LeaderboardRegion Region() const { return Tab == LeaderboardTab::Teams ? TeamRegion : PlayerRegion; }
    void SetRegion(LeaderboardRegion region) {
        (Tab == LeaderboardTab::Teams ? TeamRegion : PlayerRegion) = region;
    }
};

// The last list fetched for each tab as the getter gave it; null while nothing is known for the
// tab's region.
struct LeaderboardListSnapshots {
    std::shared_ptr<const EntryList<ITeamUser>> PlayerEntries;
    std::shared_ptr<const EntryList<ITeam>> TeamEntries;
};

// What the rows of both tabs have in common, so that one list type can carry either kind.
// IsLocalEntry tells whether the row is the player's own or that of the player's team.
class ILeaderboardEntryViewData {
public:
    virtual ~ILeaderboardEntryViewData() = default;
    virtual bool IsLocalEntry() const = 0;
};

struct LeaderboardPlayerEntryViewData final : ILeaderboardEntryViewData {
    // Counted from 1; the 0 here means that the mapper has not set it.
    std::int32_t Rank = 0;
    std::string Name;
    std::int32_t Score = 0;
    std::string UserId;
    bool IsLocalPlayer = false;
    std::string TeamName;
    std::int32_t Level = 0;
    std::string AvatarType;
    std::string AvatarId;
    std::string AvatarFrame;
    bool IsLocalEntry() const override { return IsLocalPlayer; }
};

struct LeaderboardTeamEntryViewData final : ILeaderboardEntryViewData {
    static constexpr std::int32_t MaxTeamMembers = 30;
    std::int32_t Rank = 0;
    std::string Name;
    std::int32_t Score = 0;
    std::string TeamId;
    bool IsLocalTeam = false;
    std::int32_t MemberCount = 0;
    // The mapper fills MemberCount but not this, so it stays at MaxTeamMembers: a team of 12
    // carries 12 and 30.
    std::int32_t MaxMembers = MaxTeamMembers;
    std::string BannerId;
    bool IsLocalEntry() const override { return IsLocalTeam; }
};

using EntryViewDataList = std::vector<std::shared_ptr<const ILeaderboardEntryViewData>>;

// What one Refresh needs. The rows are shared and const, so copying this struct does not copy the
// lists, and a list handed out earlier does not change under the view.
struct LeaderboardViewData {
    LeaderboardViewMode Mode = LeaderboardViewMode::Join;
    LeaderboardTab Tab = LeaderboardTab::Players;
    LeaderboardRegion PlayerRegion = LeaderboardRegion::World;
    LeaderboardRegion TeamRegion = LeaderboardRegion::World;
    // Empty when the account has no country code.
    std::string LocalCountryName;
    LeaderboardListMode PlayerMode = LeaderboardListMode::Empty;
    LeaderboardListMode TeamMode = LeaderboardListMode::Empty;
    // Set only in Entries mode. The same object as last time means nothing changed.
    std::shared_ptr<const EntryViewDataList> PlayerEntries;
    std::shared_ptr<const EntryViewDataList> TeamEntries;
};

// ---- fetching ----

class ILeaderboardFetchable {
public:
    virtual ~ILeaderboardFetchable() = default;
    // Depends on the current selection, so the answer can change without a call to this object.
    virtual bool ShouldFetch() const = 0;
    virtual void Invalidate() = 0;
    // Does not ask ShouldFetch itself; the fetcher does so before it starts the routine.
    virtual Fibers::Routine Fetch() = 0;
};

// One tab's list: fetched anew when its region changed or after an invalidation. A change of region
// drops the shown list first; a refresh keeps it on screen while it loads.
template <class T> class LeaderboardFetchable final : public ILeaderboardFetchable {
public:
    using Snapshot = std::shared_ptr<const EntryList<T>> LeaderboardListSnapshots::*;
    using RegionOfTab = LeaderboardRegion LeaderboardSelection::*;

    // The last two arguments are pointers to members that say which region and which list belong
    // to this tab, so one template serves both. The shared objects are used without a null test
    // and must be set.
    LeaderboardFetchable(std::shared_ptr<Leaderboard::ILeaderboardGetter<T>> getter,
                         std::shared_ptr<LeaderboardSelection> selection,
                         std::shared_ptr<LeaderboardListSnapshots> snapshots,
                         std::shared_ptr<Teams::ITeamUserAccount> teamUserAccount, RegionOfTab region,
                         Snapshot snapshot)
        : getter(std::move(getter)), selection(std::move(selection)), snapshots(std::move(snapshots)),
          teamUserAccount(std::move(teamUserAccount)), region(region), snapshot(snapshot) {}

    // Compares the region last fetched with the one chosen now. With lastRegion at World and the
    // selection at LocalCountry it is true; once that fetch is done both are LocalCountry and it
    // is false. An empty lastRegion is stale whatever the region.
    bool ShouldFetch() const override { return !lastRegion || *lastRegion != (*selection).*region; }
    // Forgetting the region does more than mark the list stale: Fetch drops the old snapshot only
    // when lastRegion is set, so this also keeps the list on screen during a refresh.
    void Invalidate() override { lastRegion.reset(); }
    Fibers::Routine Fetch() override;

private:
    std::shared_ptr<Leaderboard::ILeaderboardGetter<T>> getter;
    std::shared_ptr<LeaderboardSelection> selection;
    std::shared_ptr<LeaderboardListSnapshots> snapshots;
    std::shared_ptr<Teams::ITeamUserAccount> teamUserAccount;
    RegionOfTab region;
    Snapshot snapshot;
    // Written at the end of Fetch, after the snapshot, so a request that was cut off does not
    // count as done.
    std::optional<LeaderboardRegion> lastRegion;
};

using LeaderboardPlayersFetchable = LeaderboardFetchable<ITeamUser>;
using LeaderboardTeamsFetchable = LeaderboardFetchable<ITeam>;

// Ties the player getter to PlayerRegion and PlayerEntries, so callers need not pass the member
// pointers.
std::shared_ptr<LeaderboardPlayersFetchable>
MakePlayersFetchable(std::shared_ptr<Leaderboard::ILeaderboardGetter<ITeamUser>> getter,
                     std::shared_ptr<LeaderboardSelection> selection,
                     std::shared_ptr<LeaderboardListSnapshots> snapshots,
                     std::shared_ptr<Teams::ITeamUserAccount> teamUserAccount);
std::shared_ptr<LeaderboardTeamsFetchable>
MakeTeamsFetchable(std::shared_ptr<Leaderboard::ILeaderboardGetter<ITeam>> getter,
                   std::shared_ptr<LeaderboardSelection> selection,
                   std::shared_ptr<LeaderboardListSnapshots> snapshots,
                   std::shared_ptr<Teams::ITeamUserAccount> teamUserAccount);

class ILeaderboardListFetcher {
public:
    virtual ~ILeaderboardListFetcher() = default;
    // Raised when fetching starts and when it ends. Listeners read IsFetching to tell which.
    virtual Engine::Signal<>& Changed() = 0;
    virtual bool IsFetching() const = 0;
    // Marks the lists stale without asking for them; a Fetch has to follow.
    virtual void Invalidate() = 0;
    virtual void Fetch() = 0;
    // Ends the pass under way, and raises Changed if the fetcher was busy.
    virtual void Stop() = 0;
};

// Fetches the stale lists one after another in its own fiber; a new fetch abandons the one under way.
class LeaderboardListFetcher final : public ILeaderboardListFetcher {
public:
    // The order of fetchables is the order of the requests. They are called without a null test,
    // while connection may be null and then counts as online.
    LeaderboardListFetcher(std::vector<std::shared_ptr<ILeaderboardFetchable>> fetchables,
                           std::shared_ptr<RuntimeTools::IInternetConnectionStatus> connection)
        : fetchables(std::move(fetchables)), connection(std::move(connection)) {}
    Engine::Signal<>& Changed() override { return changed; }
    bool IsFetching() const override { return isFetching; }
    void Invalidate() override;
    void Fetch() override;
    void Stop() override;

private:
    Fibers::Routine FetchAll();

    std::vector<std::shared_ptr<ILeaderboardFetchable>> fetchables;
    std::shared_ptr<RuntimeTools::IInternetConnectionStatus> connection;
    // Owned here, so that Fetch returns without waiting for the lists and a later Fetch or Stop
    // can end the pass.
    Fibers::Fiber fiber{Fibers::FiberBucket::Update};
    Engine::Signal<> changed;
    bool isFetching = false;
};

// ---- view data ----

class UserScoreProvider final : public Leaderboard::ILeaderboardScoreProvider<ITeamUser> {
public:
    std::int32_t GetScore(const ITeamUser& user) const override { return user.Score(); }
};

// Takes the score the team itself reports; nothing is added up from its members here.
class DefaultTeamScoreProvider final : public Leaderboard::ILeaderboardScoreProvider<ITeam> {
public:
    std::int32_t GetScore(const ITeam& team) const override { return team.Score(); }
};

// Ranks follow the list's order from 1; only the first maxEntries entries get a row.
class LeaderboardEntryMapper {
public:
    // Scores come through providers, so another way to score needs no change in the mapper. Both
    // are used without a null test.
    LeaderboardEntryMapper(std::shared_ptr<Leaderboard::ILeaderboardScoreProvider<ITeamUser>> userScores,
                           std::shared_ptr<Leaderboard::ILeaderboardScoreProvider<ITeam>> teamScores)
        : userScores(std::move(userScores)), teamScores(std::move(teamScores)) {}
    // Builds a new list in each call and keeps none; the gatherer does the remembering. An empty
    // myProfileId marks no row, and a maxEntries of 0 or less gives an empty list.
    std::shared_ptr<const EntryViewDataList> MapPlayers(const EntryList<ITeamUser>& users,
                                                        const std::string& myProfileId,
                                                        std::int32_t maxEntries) const;
    std::shared_ptr<const EntryViewDataList> MapTeams(const EntryList<ITeam>& teams,
                                                      const std::optional<std::string>& myTeamId,
                                                      std::int32_t maxEntries) const;

private:
    std::shared_ptr<Leaderboard::ILeaderboardScoreProvider<ITeamUser>> userScores;
    std::shared_ptr<Leaderboard::ILeaderboardScoreProvider<ITeam>> teamScores;
};

class ILeaderboardViewDataGatherer {
public:
    virtual ~ILeaderboardViewDataGatherer() = default;
    // Not const, because the call updates the remembered lists.
    virtual LeaderboardViewData Get() = 0;
};

// Maps a tab's list again only when its snapshot is a new object or the local id changed; otherwise
// hands out the list it mapped before, the same object, which the view takes as "unchanged".
class LeaderboardViewDataGatherer final : public ILeaderboardViewDataGatherer {
public:
    LeaderboardViewDataGatherer(std::shared_ptr<ProfileSynchronization::IProfileAccess> profileAccess,
                                std::shared_ptr<LeaderboardListSnapshots> snapshots,
                                std::shared_ptr<Teams::ITeamUserAccount> teamUserAccount,
                                std::shared_ptr<LeaderboardSelection> selection,
                                std::shared_ptr<LeaderboardEntryMapper> mapper,
                                std::shared_ptr<Leaderboard::ILeaderboardConfigProvider> configProvider)
        : profileAccess(std::move(profileAccess)), snapshots(std::move(snapshots)),
          teamUserAccount(std::move(teamUserAccount)), selection(std::move(selection)),
          mapper(std::move(mapper)), configProvider(std::move(configProvider)) {}
    LeaderboardViewData Get() override;

    // The display name of a country code, the code itself when the platform does not know it.
    static std::string LocalCountryName(const std::string& countryCode);

private:
    // The local id and the rows mapped with it, to be used together with the source list held
    // beside it. For teams an empty localId means no team; for players it means that nothing has
    // been mapped yet.
    struct Memo {
        std::optional<std::string> localId;
        std::shared_ptr<const EntryViewDataList> mapped;
    };

    std::shared_ptr<ProfileSynchronization::IProfileAccess> profileAccess;
    std::shared_ptr<LeaderboardListSnapshots> snapshots;
    std::shared_ptr<Teams::ITeamUserAccount> teamUserAccount;
    std::shared_ptr<LeaderboardSelection> selection;
    std::shared_ptr<LeaderboardEntryMapper> mapper;
    // Read when a list is mapped, not in each Get.
    std::shared_ptr<Leaderboard::ILeaderboardConfigProvider> configProvider;
    // The source lists are held so that a freed list's address cannot pass for it.
    std::shared_ptr<const EntryList<ITeamUser>> playerSource;
    std::shared_ptr<const EntryList<ITeam>> teamSource;
    Memo playerMemo;
    Memo teamMemo;
};

// ---- the screen ----

class ILeaderboardView : public virtual ViewFramework::IView {
public:
    // The signals carry the player's input out of the view. The controller subscribes for the
    // length of a session, so the view need not know who listens.
    virtual Engine::Signal<>& JoinClicked() = 0;
    virtual Engine::Signal<LeaderboardTab>& TabSelected() = 0;
    virtual Engine::Signal<LeaderboardRegion>& RegionSelected() = 0;
    // Carries the row's user id, not its position; the controller looks the user up in the
    // snapshot, and an empty id is ignored.
    virtual Engine::Signal<const std::string&>& PlayerRowTapped() = 0;
    virtual Engine::Signal<const std::string&>& TeamRowTapped() = 0;
    virtual Engine::Signal<>& CloseClicked() = 0;
    // Called often, also when no row has changed, so the view should compare the list pointers
    // before it rebuilds rows.
    virtual void Refresh(const LeaderboardViewData& viewData) = 0;
};

class ILeaderboardViewInstantiator {
public:
    virtual ~ILeaderboardViewInstantiator() = default;
    // The view arrives in result when the routine ends. A null view is allowed: the displayer then
    // makes no controller.
    virtual Fibers::Routine
    InstantiateView(std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<ILeaderboardView>>> result) = 0;
};

// What the screen needs of the game's profile screens.
class IProfileViewsForLeaderboard {
public:
    virtual ~IProfileViewsForLeaderboard() = default;
    // The controller answers this by fetching both lists again while the screen is shown, so a new
    // name or a first profile shows up without reopening it.
    virtual Engine::Signal<>& ProfileUpdated() = 0;
    virtual Fibers::Routine ShowProfileEditView(std::shared_ptr<Fibers::EnumeratorResult<bool>> result) = 0;
    virtual Fibers::Routine ShowProfile(std::shared_ptr<ProfileSynchronization::ProfileData> profileData) = 0;
};

class ILeaderboardViewController {
public:
    virtual ~ILeaderboardViewController() = default;
    // Lasts one session: from showing the view until Close.
    virtual Fibers::Routine Run() = 0;
    // Asks Run to end and returns at once; the view is hidden when the routine next resumes.
    virtual void Close() = 0;
};

// Lets the displayer make a controller from a view alone, without knowing the services behind it.
class ILeaderboardViewControllerFactory {
public:
    virtual ~ILeaderboardViewControllerFactory() = default;
    virtual std::shared_ptr<ILeaderboardViewController> Create(std::shared_ptr<ILeaderboardView> view) = 0;
};

class ILeaderboardViewDisplayer {
public:
    virtual ~ILeaderboardViewDisplayer() = default;
    // Creates the view ahead of the first session, and makes the displayer keep it from then on.
    virtual void Prewarm() = 0;
    virtual void ShowViewInstantly() = 0;
    virtual void HideViewInstantly() = 0;
    // Ends when the screen has closed.
    virtual Fibers::Routine ShowView() = 0;
};

// Copied into each controller, with the pointers leading to the same objects. presenter, fetcher,
// teamUserAccount, selection, snapshots and gatherer are used without a null test and must be set;
// the others are tested, and the feature behind a null one is left out.
struct LeaderboardViewControllerServices {
    std::shared_ptr<CanvasViewPresentation::IViewPresenter> presenter;
    std::shared_ptr<IProfileViewsForLeaderboard> profileViews;
    std::shared_ptr<ILeaderboardListFetcher> fetcher;
    std::shared_ptr<Teams::ITeamUserAccount> teamUserAccount;
    std::shared_ptr<Teams::ITeamEvents> teamEvents;
    std::shared_ptr<LeaderboardSelection> selection;
    std::shared_ptr<LeaderboardListSnapshots> snapshots;
    std::shared_ptr<ILeaderboardViewDataGatherer> gatherer;
    std::shared_ptr<Teams::IAboutTeamViewDisplayer> aboutTeamViewDisplayer;
    std::shared_ptr<Teams::IAboutMyTeamWithMemberListViewControllerFactory> aboutMyTeamWithMembersFactory;
    std::shared_ptr<SharedViewControllers::ISharedViewControllersFactory> sharedViewControllersFactory;
    // Offline, joining says the ranks need the internet instead of opening a profile edit that can
    // only fail.
    std::shared_ptr<RuntimeTools::IInternetConnectionStatus> connection;
};

class LeaderboardViewController final : public ILeaderboardViewController {
public:
    // These texts go through L::Get when shown, so they serve as lookup keys as well; changing one
    // here changes the key.
    static constexpr const char* LoadingText = "Loading";
    static constexpr const char* OfflineTitle = "No internet connection";
    static constexpr const char* OfflineMessage =
        "The ranks need the internet. Please check your connection and try again.";

    LeaderboardViewController(std::shared_ptr<ILeaderboardView> view,
                              LeaderboardViewControllerServices services)
        : view(std::move(view)), s(std::move(services)) {}
    Fibers::Routine Run() override;
    // Sets the flag and no more, so it may be called from a handler of the view while Run is still
    // holding the subscriptions.
    void Close() override { isShown = false; }

private:
    void RefreshView();
    // Has to run after a change of isShown or of the fetcher's state, as it follows both.
    void UpdateSpinner();
    void OnTabSelected(LeaderboardTab tab);
    void OnRegionSelected(LeaderboardRegion region);
    void OnMembershipOrProfileChanged();
    void OnJoinClicked();
    void OnPlayerRowTapped(const std::string& userId);
    void OnTeamRowTapped(const std::string& teamId);
    Fibers::Routine ShowAboutMyTeam();

    std::shared_ptr<ILeaderboardView> view;
    LeaderboardViewControllerServices s;
    // Serves player and team rows alike, so a tap is ignored while the screen opened by an earlier
    // one is still up.
    Fibers::Fiber rowTapFiber{Fibers::FiberBucket::Update};
    // Separate from the row taps, and busy while the offline dialog or the profile edit view is
    // open.
    Fibers::Fiber joinFiber{Fibers::FiberBucket::Update};
    // True from showing the view until Close. Run polls it to end the session, and the spinner and
    // event handlers test it so that a closing screen starts nothing new.
    bool isShown = false;
    // Null while no spinner is up, which is how UpdateSpinner avoids opening a second one.
    std::shared_ptr<SharedViewControllers::ISpinnerViewController> spinner;
    std::shared_ptr<Teams::IAboutTeamViewController> aboutMyTeam;
};

class LeaderboardViewControllerFactory final : public ILeaderboardViewControllerFactory {
public:
    explicit LeaderboardViewControllerFactory(LeaderboardViewControllerServices services)
        : services(std::move(services)) {}
    std::shared_ptr<ILeaderboardViewController> Create(std::shared_ptr<ILeaderboardView> view) override {
        // services is copied and not moved, as the factory is asked again when a later session
        // needs a new controller.
        return std::make_shared<LeaderboardViewController>(std::move(view), services);
    }

private:
    LeaderboardViewControllerServices services;
};

// Creates the view once and runs one session at a time; without a prewarm, a session's end drops
// the view, so the next one creates it anew.
class LeaderboardViewDisplayer final : public ILeaderboardViewDisplayer {
public:
    LeaderboardViewDisplayer(std::shared_ptr<ILeaderboardViewInstantiator> instantiator,
                             std::shared_ptr<ILeaderboardViewControllerFactory> controllerFactory)
        : instantiator(std::move(instantiator)), controllerFactory(std::move(controllerFactory)) {}
    ~LeaderboardViewDisplayer() override;
    void Prewarm() override;
    void ShowViewInstantly() override;
    void HideViewInstantly() override;
    // Gives the session to the caller, who runs and waits for it; ShowViewInstantly puts the same
    // routine into sessionFiber instead.
    Fibers::Routine ShowView() override { return Session(); }

    bool HasView() const { return view != nullptr; }

private:
    // Starts the creation and returns; Session then waits frame by frame until controller is set.
    void EnsureCreation();
    Fibers::Routine Create();
    Fibers::Routine Session();

    std::shared_ptr<ILeaderboardViewInstantiator> instantiator;
    std::shared_ptr<ILeaderboardViewControllerFactory> controllerFactory;
    // Separate from the session, so that a prewarm can create the view while no session is
    // running, and a session can wait for a creation begun before it.
    Fibers::Fiber creationFiber{Fibers::FiberBucket::Update};
    Fibers::Fiber sessionFiber{Fibers::FiberBucket::Update};
    // Set by Create before controller, and dropped together with it at the end of a session that
    // was not prewarmed.
    std::shared_ptr<ILeaderboardView> view;
    std::shared_ptr<ILeaderboardViewController> controller;
    // Decides at the end of a session whether the view is kept for the next one or destroyed.
    bool isPrewarmed = false;
};

// Builds the whole screen from the container's services in its constructor, down to the displayer.
// No view is created yet: that waits for a Prewarm or the first session.
class LeaderboardControllersSystemComposer final : public SystemComposition::ISystemComposer {
public:
    LeaderboardControllersSystemComposer(
        std::shared_ptr<CanvasViewPresentation::IViewPresenter> presenter,
        std::shared_ptr<ProfileSynchronization::IProfileAccess> profileAccess,
        std::shared_ptr<IProfileViewsForLeaderboard> profileViews,
        std::shared_ptr<ILeaderboardViewInstantiator> viewInstantiator,
        std::shared_ptr<Teams::ITeamUserAccount> teamUserAccount,
        std::shared_ptr<Teams::ITeamEvents> teamEvents,
        const std::shared_ptr<Leaderboard::ILeaderboardGetterRegistry>& leaderboardGetterRegistry,
        std::shared_ptr<Teams::IAboutTeamViewDisplayer> aboutTeamViewDisplayer,
        std::shared_ptr<Teams::IAboutMyTeamWithMemberListViewControllerFactory> aboutMyTeamWithMembersFactory,
        std::shared_ptr<Leaderboard::ILeaderboardConfigProvider> leaderboardConfigProvider,
        std::shared_ptr<SharedViewControllers::ISharedViewControllersFactory> sharedViewControllersFactory,
        std::shared_ptr<RuntimeTools::IInternetConnectionStatus> connectionStatus);
    // The one product. It holds the factory with the services, and so keeps the fetcher, selection
    // and snapshots alive between sessions.
    std::shared_ptr<ILeaderboardViewDisplayer> viewDisplayer;
};

} // namespace KorvaneModules::LeaderboardControllers

namespace KorvaneModules::Leaderboard {
// The leaderboard packages' composers and products, for the game's container.
void RegisterLeaderboardTypes(ReflectionUtilities::TypeRegistry& registry);
} // namespace KorvaneModules::Leaderboard
