/*
 * Runs the leaderboard screen from request to rows. The displayer creates the view and its
 * controller, then runs the controller's session, which subscribes to the view's signals and
 * starts the list fetcher. The fetcher works through the stale fetchables, which write into the
 * shared snapshots; the gatherer turns these and the shared selection into view data for the view.
 * The composer at the end creates the shared objects once, and needs the getters from the top to
 * be registered before it is built.
 */
#include "social/leaderboard/game/LeaderboardControllers.h"

#include "core/localization/L.h"
#include "foundation/shared_view_controllers/SharedViewControllers.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"
#include "platform/system/RegionInfo.h"
#include "services/profile/ProfileSynchronization.h"
#include "social/team_views/TeamAboutScreens.h"

#include <algorithm>

namespace KorvaneModules::Leaderboard {

namespace {

// Moves the raw vector into an EntryList. An answer without entries still gives a list object, an
// empty one, not null.
template <class T> void Store(const EntryListResult<T>& result, std::vector<std::shared_ptr<T>>&& list) {
    result->value = std::make_shared<EntryList<T>>(std::move(list));
}

} // namespace

Fibers::Routine UserLeaderboardGetter::Get(std::string country, EntryListResult<Teams::ITeamUser> result) {
    // Shared, so that the operation and this routine both hold the result while the request is
    // under way.
    auto answer =
        std::make_shared<Fibers::EnumeratorResult<std::vector<std::shared_ptr<Teams::ITeamUser>>>>();
    co_yield operations->GetUserLeaderboard(std::move(country), answer);
    Store(result, std::move(answer->value));
}

Fibers::Routine TeamLeaderboardGetter::Get(std::string country, EntryListResult<Teams::ITeam> result) {
    auto answer = std::make_shared<Fibers::EnumeratorResult<std::vector<std::shared_ptr<Teams::ITeam>>>>();
    co_yield operations->GetTeamLeaderboard(std::move(country), answer);
    Store(result, std::move(answer->value));
}

LeaderboardSystemComposer::LeaderboardSystemComposer(
    std::shared_ptr<Teams::ITeamLeaderboardOperations> teamOperations,
    std::shared_ptr<Configuration::IConfigurationGetterFactory> configurationGetterFactory)
    : leaderboardConfigProvider(
          std::make_shared<LeaderboardConfigProvider>(std::move(configurationGetterFactory))) {
    // Filled through the concrete type before the interface field gets it, so another composer
    // finds both getters in place. The entry type is the key.
    auto registry = std::make_shared<LeaderboardGetterRegistry>();
    registry->Register<Teams::ITeamUser>(std::make_shared<UserLeaderboardGetter>(teamOperations));
    registry->Register<Teams::ITeam>(std::make_shared<TeamLeaderboardGetter>(teamOperations));
    leaderboardGetterRegistry = std::move(registry);
}

} // namespace KorvaneModules::Leaderboard

namespace KorvaneModules::LeaderboardControllers {

// ---- fetching ----------------------------------------------------------------------------------

template <class T> Fibers::Routine LeaderboardFetchable<T>::Fetch() {
    // Read once, before the wait: the player may pick another region while the request is out, and
    // the country and lastRegion must speak of the same one. Going from World to LocalCountry
    // finds lastRegion set, clears the snapshot and asks for MyCountry(). After Invalidate
    // lastRegion is empty, so the old list stays.
    const LeaderboardRegion taken = (*selection).*region;
    // A new region's list replaces the old one, which must not show under the new region's name.
    if (lastRegion) (*snapshots).*snapshot = nullptr;
    // The world is asked for with the empty country, never with none.
    std::string country =
        taken == LeaderboardRegion::LocalCountry ? teamUserAccount->MyCountry() : std::string();
    // A result left null is stored as an empty list, so the snapshot is non-null after a fetch.
    // The gatherer shows null and empty alike.
    auto result = std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<EntryList<T>>>>();
    co_yield getter->Get(std::move(country), result);
    (*snapshots).*snapshot = result->value ? std::shared_ptr<const EntryList<T>>(result->value)
                                           : std::make_shared<const EntryList<T>>();
    // The region asked for, even when the selection moved on: the next fetch sees the difference.
    lastRegion = taken;
}

// Fetch is defined in this .cpp, so the instantiations other files link against must be made here.
// A third entry type would need its own line.
template class LeaderboardFetchable<ITeamUser>;
template class LeaderboardFetchable<ITeam>;

std::shared_ptr<LeaderboardPlayersFetchable>
MakePlayersFetchable(std::shared_ptr<Leaderboard::ILeaderboardGetter<ITeamUser>> getter,
                     std::shared_ptr<LeaderboardSelection> selection,
                     std::shared_ptr<LeaderboardListSnapshots> snapshots,
                     std::shared_ptr<Teams::ITeamUserAccount> teamUserAccount) {
    // Both member pointers have to name the same tab. The compiler rejects a snapshot of the wrong
    // entry type, but the two regions have the same type: TeamRegion here would compile and make
    // the players' list follow the teams' region.
    return std::make_shared<LeaderboardPlayersFetchable>(
        std::move(getter), std::move(selection), std::move(snapshots), std::move(teamUserAccount),
        &LeaderboardSelection::PlayerRegion, &LeaderboardListSnapshots::PlayerEntries);
}

std::shared_ptr<LeaderboardTeamsFetchable>
MakeTeamsFetchable(std::shared_ptr<Leaderboard::ILeaderboardGetter<ITeam>> getter,
                   std::shared_ptr<LeaderboardSelection> selection,
                   std::shared_ptr<LeaderboardListSnapshots> snapshots,
                   std::shared_ptr<Teams::ITeamUserAccount> teamUserAccount) {
    return std::make_shared<LeaderboardTeamsFetchable>(
        std::move(getter), std::move(selection), std::move(snapshots), std::move(teamUserAccount),
        &LeaderboardSelection::TeamRegion, &LeaderboardListSnapshots::TeamEntries);
}

void LeaderboardListFetcher::Invalidate() {
    for (const auto& fetchable : fetchables)
        fetchable->Invalidate();
}

void LeaderboardListFetcher::Fetch() {
    // Tested before the fiber is touched, so going offline does not cut off a request under way,
    // and stale lists stay stale for a later Fetch. A null connection counts as online.
    if (connection && !connection->IsConnected()) return;
    fiber.Terminate();
    fiber.Start(FetchAll());
}

void LeaderboardListFetcher::Stop() {
    // Terminating skips the end of FetchAll, which resets the flag and raises Changed, so both are
    // done here. If nothing was being fetched, no signal goes out.
    fiber.Terminate();
    if (!isFetching) return;
    isFetching = false;
    changed.Raise();
}

Fibers::Routine LeaderboardListFetcher::FetchAll() {
    // Without this test, a pass with nothing stale would raise Changed twice and have the
    // controller open a spinner just to close it.
    const bool anyStale = std::any_of(fetchables.begin(), fetchables.end(),
                                      [](const auto& fetchable) { return fetchable->ShouldFetch(); });
    if (!anyStale) co_return;
    isFetching = true;
    changed.Raise();
    // One request at a time, players first.
    for (const auto& fetchable : fetchables) {
        if (fetchable->ShouldFetch()) co_yield fetchable->Fetch();
    }
    // Raised once for the whole pass: with both lists stale, the players' list is announced when
    // the teams' list has arrived too.
    isFetching = false;
    changed.Raise();
}

// ---- view data ---------------------------------------------------------------------------------

std::shared_ptr<const EntryViewDataList> LeaderboardEntryMapper::MapPlayers(const EntryList<ITeamUser>& users,
                                                                            const std::string& myProfileId,
                                                                            std::int32_t maxEntries) const {
    auto rows = std::make_shared<EntryViewDataList>();
    // A negative limit becomes 0 before the cast; otherwise -1 would turn into a huge size_t and
    // let the whole list through. With 250 users and a limit of 100, count is 100; with 40 users
    // it is 40.
    const std::size_t count = std::min(users.size(), static_cast<std::size_t>(std::max(0, maxEntries)));
    rows->reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::shared_ptr<ITeamUser>& user = users[i];
        auto row = std::make_shared<LeaderboardPlayerEntryViewData>();
        // Position alone decides the rank, so equal scores still get different ranks. A null entry
        // keeps its place as a row of default fields, and those after it do not move up.
        row->Rank = static_cast<std::int32_t>(i) + 1;
        if (user) {
            row->Name = user->Name();
            row->Score = userScores->GetScore(*user);
            row->UserId = user->Id();
            // Without the first test, a player with no profile id would be marked on a row whose
            // user id is empty too.
            row->IsLocalPlayer = !myProfileId.empty() && row->UserId == myProfileId;
            row->TeamName = user->TeamName();
            // The level the player sees on the map: a member's own level is its zero-based index.
            row->Level = user->HumanLevel();
            if (const std::shared_ptr<Teams::Avatar> avatar = user->GetAvatar()) {
                row->AvatarType = avatar->Type.value_or("");
                row->AvatarId = avatar->Id.value_or("");
                row->AvatarFrame = avatar->GetDefaultFeatures().Frame;
            }
        }
        rows->push_back(std::move(row));
    }
    return rows;
}

std::shared_ptr<const EntryViewDataList>
LeaderboardEntryMapper::MapTeams(const EntryList<ITeam>& teams, const std::optional<std::string>& myTeamId,
                                 std::int32_t maxEntries) const {
    auto rows = std::make_shared<EntryViewDataList>();
    const std::size_t count = std::min(teams.size(), static_cast<std::size_t>(std::max(0, maxEntries)));
    rows->reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::shared_ptr<ITeam>& team = teams[i];
        auto row = std::make_shared<LeaderboardTeamEntryViewData>();
        row->Rank = static_cast<std::int32_t>(i) + 1;
        if (team) {
            row->Name = team->Name();
            row->Score = teamScores->GetScore(*team);
            row->TeamId = team->Id();
            row->IsLocalTeam = myTeamId && !myTeamId->empty() && row->TeamId == *myTeamId;
            row->MemberCount = team->MemberCount();
            row->BannerId = team->Banner();
        }
        rows->push_back(std::move(row));
    }
    return rows;
}

std::string LeaderboardViewDataGatherer::LocalCountryName(const std::string& countryCode) {
    if (countryCode.empty()) return {};
    const auto name = System::Globalization::RegionDisplayName(countryCode);
    return name ? L::Get(*name) : countryCode;
}

LeaderboardViewData LeaderboardViewDataGatherer::Get() {
    LeaderboardViewData data;
    data.Tab = selection->Tab;
    data.PlayerRegion = selection->PlayerRegion;
    data.TeamRegion = selection->TeamRegion;
    data.LocalCountryName = LocalCountryName(teamUserAccount->MyCountry());
    // Data still has its default Join mode here, with tab, regions and country name filled in but
    // no rows. Fetched lists stay in the snapshots for a later call.
    if (!profileAccess->HasValidLocalProfile()) return data;
    data.Mode = LeaderboardViewMode::Content;

    if (const auto& users = snapshots->PlayerEntries; users && !users->empty()) {
        const std::string myId = teamUserAccount->MyProfileId();
        // Compares pointers, not contents, as a fetch stores a new list object. The id belongs to
        // the key because IsLocalPlayer is worked out from it. The limit does not, so a changed
        // MaxEntriesToShow takes effect with the next mapping.
        if (playerSource != users || playerMemo.localId != myId) {
            playerMemo.mapped = mapper->MapPlayers(*users, myId, configProvider->Get().MaxEntriesToShow);
            playerMemo.localId = myId;
            playerSource = users;
        }
        data.PlayerMode = LeaderboardListMode::Entries;
        data.PlayerEntries = playerMemo.mapped;
    }
    if (const auto& teams = snapshots->TeamEntries; teams && !teams->empty()) {
        const std::shared_ptr<ITeam> myTeam = teamUserAccount->MyTeam();
        std::optional<std::string> myTeamId;
        // A team with an empty id counts as no team. Two empty optionals compare equal, so a
        // player without a team keeps hitting the memo; joining one changes the key and maps the
        // rows again.
        if (myTeam && !myTeam->Id().empty()) myTeamId = myTeam->Id();
        if (teamSource != teams || teamMemo.localId != myTeamId) {
            teamMemo.mapped = mapper->MapTeams(*teams, myTeamId, configProvider->Get().MaxEntriesToShow);
            teamMemo.localId = myTeamId;
            teamSource = teams;
        }
        data.TeamMode = LeaderboardListMode::Entries;
        data.TeamEntries = teamMemo.mapped;
    }
    return data;
}

// ---- the screen --------------------------------------------------------------------------------

Fibers::Routine LeaderboardViewController::Run() {
    // Lives in the routine's frame, so the handlers belong to one session. They capture this, and
    // the displayer holds the controller while Run is going.
    std::vector<Engine::Subscription> subscriptions;
    subscriptions.push_back(view->JoinClicked().Subscribe([this] { OnJoinClicked(); }));
    subscriptions.push_back(
        view->TabSelected().Subscribe([this](LeaderboardTab tab) { OnTabSelected(tab); }));
    subscriptions.push_back(
        view->RegionSelected().Subscribe([this](LeaderboardRegion region) { OnRegionSelected(region); }));
    subscriptions.push_back(
        view->PlayerRowTapped().Subscribe([this](const std::string& id) { OnPlayerRowTapped(id); }));
    subscriptions.push_back(
        view->TeamRowTapped().Subscribe([this](const std::string& id) { OnTeamRowTapped(id); }));
    subscriptions.push_back(view->CloseClicked().Subscribe([this] { Close(); }));
    if (s.profileViews)
        subscriptions.push_back(
            s.profileViews->ProfileUpdated().Subscribe([this] { OnMembershipOrProfileChanged(); }));
    if (s.teamEvents) {
        subscriptions.push_back(
            s.teamEvents->PlayerJoinedTeam().Subscribe([this] { OnMembershipOrProfileChanged(); }));
        subscriptions.push_back(
            s.teamEvents->PlayerLeftTeam().Subscribe([this] { OnMembershipOrProfileChanged(); }));
    }
    subscriptions.push_back(s.fetcher->Changed().Subscribe([this] {
        UpdateSpinner();
        RefreshView();
    }));

    if (Engine::GameObject* object = view->ViewGameObject()) object->SetActive(true);
    s.presenter->ShowInstantly(view);
    // Set before Fetch, since UpdateSpinner opens no spinner while isShown is false.
    isShown = true;
    // Asks for both lists afresh in each session. Those of the session before stay in the
    // snapshots, and RefreshView shows them meanwhile.
    s.fetcher->Invalidate();
    s.fetcher->Fetch();
    RefreshView();

    // Close just clears isShown. The loop sees it when the fiber next resumes, so the clean-up
    // runs in this routine and not inside the view's click signal.
    while (isShown)
        co_yield nullptr;

    s.presenter->HideInstantly(view);
    if (Engine::GameObject* object = view->ViewGameObject()) object->SetActive(false);
    // Comes before subscriptions.clear(), so the Changed it raises still reaches the handler. With
    // isShown false by now, UpdateSpinner closes an open spinner.
    s.fetcher->Stop();
    UpdateSpinner();
    subscriptions.clear();
}

void LeaderboardViewController::RefreshView() {
    view->Refresh(s.gatherer->Get());
}

void LeaderboardViewController::UpdateSpinner() {
    const bool wanted = isShown && s.fetcher->IsFetching();
    if (wanted && !spinner && s.sharedViewControllersFactory) {
        spinner = s.sharedViewControllersFactory->CreateSpinnerViewController();
        if (spinner) spinner->ShowView(L::Get(LoadingText));
    } else if (!wanted && spinner) {
        // The member is emptied before CloseView runs, so a call back into UpdateSpinner would
        // find nothing left to close.
        std::exchange(spinner, nullptr)->CloseView();
    }
}

void LeaderboardViewController::OnTabSelected(LeaderboardTab tab) {
    // No fetch here, since a pass of the fetcher covers the lists of both tabs, not just the
    // selected one.
    if (tab == s.selection->Tab) return;
    s.selection->Tab = tab;
    RefreshView();
}

void LeaderboardViewController::OnRegionSelected(LeaderboardRegion region) {
    if (region == s.selection->Region()) return;
    s.selection->SetRegion(region);
    // Only the tab whose region changed is out of date.
    s.fetcher->Fetch();
    RefreshView();
}

void LeaderboardViewController::OnMembershipOrProfileChanged() {
    // Between Close and the end of Run the handlers are still subscribed; an event in that gap
    // refreshes the rows but starts no fetch.
    if (isShown) {
        s.fetcher->Invalidate();
        s.fetcher->Fetch();
    }
    RefreshView();
}

void LeaderboardViewController::OnJoinClicked() {
    if (!joinFiber.IsTerminated() || !s.profileViews) return;
    if (s.connection && !s.connection->IsConnected() && s.sharedViewControllersFactory) {
        // The lambda takes the factory as a parameter and captures nothing: a coroutine copies its
        // parameters into its frame, while captures would stay in the temporary lambda, which is
        // gone when the fiber resumes.
        joinFiber.Start([](auto sharedViews) -> Fibers::Routine {
            auto dialog = sharedViews->CreateBasicDialogViewController();
            dialog->ShowView(L::Get(OfflineTitle), L::Get(OfflineMessage),
                             std::optional<std::string>(L::Get("OK")), std::nullopt);
            auto answer =
                std::make_shared<Fibers::EnumeratorResult<SharedViewControllers::BasicDialogResult>>();
            co_yield dialog->WaitForResultAndClose(answer);
        }(s.sharedViewControllersFactory));
        return;
    }
    // The new profile arrives through ProfileUpdated; the edit view's answer tells nothing more.
    joinFiber.Start(s.profileViews->ShowProfileEditView(std::make_shared<Fibers::EnumeratorResult<bool>>()));
}

void LeaderboardViewController::OnPlayerRowTapped(const std::string& userId) {
    // The fiber is shared with team taps, so one detail screen opens at a time. PlayerEntries is
    // null after a region change dropped the list.
    if (userId.empty() || !rowTapFiber.IsTerminated() || !s.snapshots->PlayerEntries || !s.profileViews)
        return;
    // The whole fetched list, not only the rows shown.
    for (const auto& user : *s.snapshots->PlayerEntries) {
        if (user && user->Id() == userId) {
            rowTapFiber.Start(s.profileViews->ShowProfile(user->GetTeamUserData()));
            return;
        }
    }
}

void LeaderboardViewController::OnTeamRowTapped(const std::string& teamId) {
    if (teamId.empty() || !rowTapFiber.IsTerminated()) return;
    const std::shared_ptr<ITeam> myTeam = s.teamUserAccount->MyTeam();
    // The player's own team gets the screen with the member list if its factory is there;
    // otherwise the id goes to the same view as other teams.
    if (myTeam && !myTeam->Id().empty() && myTeam->Id() == teamId && s.aboutMyTeamWithMembersFactory) {
        rowTapFiber.Start(ShowAboutMyTeam());
    } else if (s.aboutTeamViewDisplayer) {
        rowTapFiber.Start(s.aboutTeamViewDisplayer->ShowAboutTeamView(teamId));
    }
}

Fibers::Routine LeaderboardViewController::ShowAboutMyTeam() {
    // Held in a member while its ShowView routine runs, so that it is not destroyed midway, and
    // released afterwards.
    aboutMyTeam = s.aboutMyTeamWithMembersFactory->Create();
    co_yield aboutMyTeam->ShowView();
    aboutMyTeam.reset();
}

LeaderboardViewDisplayer::~LeaderboardViewDisplayer() {
    // Both fibers run routines that use this object's fields, so they are stopped before the
    // fields are destroyed.
    sessionFiber.Terminate();
    creationFiber.Terminate();
}

void LeaderboardViewDisplayer::Prewarm() {
    // Nothing sets this back, so from now on the view and controller outlive their sessions, a
    // running one included.
    isPrewarmed = true;
    EnsureCreation();
}

void LeaderboardViewDisplayer::EnsureCreation() {
    // Prewarm and Session both call this, and a controller that exists or is being made is enough.
    // After a creation that gave no view, a later call tries again.
    if (controller || !creationFiber.IsTerminated()) return;
    creationFiber.Start(Create());
}

Fibers::Routine LeaderboardViewDisplayer::Create() {
    auto result = std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<ILeaderboardView>>>();
    co_yield instantiator->InstantiateView(result);
    view = result->value;
    if (!view) co_return;
    // Out of sight until a session shows it: a prewarmed view waits behind the home screen.
    if (Engine::GameObject* object = view->ViewGameObject()) object->SetActive(false);
    // Set last: Session waits for controller, so the view is in place and hidden by the time a
    // session goes on.
    controller = controllerFactory->Create(view);
}

void LeaderboardViewDisplayer::ShowViewInstantly() {
    if (!sessionFiber.IsTerminated()) return;
    sessionFiber.Start(Session());
}

void LeaderboardViewDisplayer::HideViewInstantly() {
    // Asks for the end of the session; Run hides the view when it next resumes, not within this
    // call.
    if (controller) controller->Close();
}

Fibers::Routine LeaderboardViewDisplayer::Session() {
    EnsureCreation();
    while (!controller)
        co_yield nullptr;
    // Held for the session: a hide may not free what runs.
    const std::shared_ptr<ILeaderboardViewController> running = controller;
    co_yield running->Run();
    if (isPrewarmed) co_return;
    if (view) {
        if (Engine::GameObject* object = view->ViewGameObject()) Engine::Object::Destroy(object);
    }
    view.reset();
    // With controller null again, EnsureCreation makes a new view and controller for the next
    // session.
    controller.reset();
}

LeaderboardControllersSystemComposer::LeaderboardControllersSystemComposer(
    std::shared_ptr<CanvasViewPresentation::IViewPresenter> presenter,
    std::shared_ptr<ProfileSynchronization::IProfileAccess> profileAccess,
    std::shared_ptr<IProfileViewsForLeaderboard> profileViews,
    std::shared_ptr<ILeaderboardViewInstantiator> viewInstantiator,
    std::shared_ptr<Teams::ITeamUserAccount> teamUserAccount, std::shared_ptr<Teams::ITeamEvents> teamEvents,
    const std::shared_ptr<Leaderboard::ILeaderboardGetterRegistry>& leaderboardGetterRegistry,
    std::shared_ptr<Teams::IAboutTeamViewDisplayer> aboutTeamViewDisplayer,
    std::shared_ptr<Teams::IAboutMyTeamWithMemberListViewControllerFactory> aboutMyTeamWithMembersFactory,
    std::shared_ptr<Leaderboard::ILeaderboardConfigProvider> leaderboardConfigProvider,
    std::shared_ptr<SharedViewControllers::ISharedViewControllersFactory> sharedViewControllersFactory,
    std::shared_ptr<RuntimeTools::IInternetConnectionStatus> connectionStatus) {
    // The getters are taken out here, once, so the registry must hold both before this composer is
    // built.
    auto userGetter = leaderboardGetterRegistry->Get<ITeamUser>();
    auto teamGetter = leaderboardGetterRegistry->Get<ITeam>();
    // Selection and snapshots live in the services and not in a controller, so the chosen tab, the
    // regions and the last lists survive when a session's view is destroyed.
    auto selection = std::make_shared<LeaderboardSelection>();
    auto snapshots = std::make_shared<LeaderboardListSnapshots>();
    auto mapper = std::make_shared<LeaderboardEntryMapper>(std::make_shared<UserScoreProvider>(),
                                                           std::make_shared<DefaultTeamScoreProvider>());
    auto gatherer = std::make_shared<LeaderboardViewDataGatherer>(
        std::move(profileAccess), snapshots, teamUserAccount, selection, std::move(mapper),
        std::move(leaderboardConfigProvider));
    std::vector<std::shared_ptr<ILeaderboardFetchable>> fetchables{
        MakePlayersFetchable(std::move(userGetter), selection, snapshots, teamUserAccount),
        MakeTeamsFetchable(std::move(teamGetter), selection, snapshots, teamUserAccount)};
    auto fetcher = std::make_shared<LeaderboardListFetcher>(std::move(fetchables), connectionStatus);
    // Initialized by position, so the order must match the struct's fields. Pointers needed
    // earlier were copied above and are moved here in their last use.
    LeaderboardViewControllerServices services{std::move(presenter),
                                               std::move(profileViews),
                                               std::move(fetcher),
                                               std::move(teamUserAccount),
                                               std::move(teamEvents),
                                               std::move(selection),
                                               std::move(snapshots),
                                               std::move(gatherer),
                                               std::move(aboutTeamViewDisplayer),
                                               std::move(aboutMyTeamWithMembersFactory),
                                               std::move(sharedViewControllersFactory),
                                               std::move(connectionStatus)};
    viewDisplayer = std::make_shared<LeaderboardViewDisplayer>(
        std::move(viewInstantiator), std::make_shared<LeaderboardViewControllerFactory>(std::move(services)));
}

} // namespace KorvaneModules::LeaderboardControllers
