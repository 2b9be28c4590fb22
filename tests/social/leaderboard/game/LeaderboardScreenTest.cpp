// The leaderboard screen's sessions over a view that records what it is shown: tabs, regions, the
// loading spinner, profile and team taps, and the displayer's view lifetime.
#include "foundation/shared_view_controllers/SharedViewControllers.h"
#include "social/team_views/TeamAboutScreens.h"
#include "tests/social/leaderboard/LeaderboardFakes.h"
#include "tests/support/views/RecordingViewPresenter.h"

#include <gtest/gtest.h>

namespace LeaderboardFakes {

namespace LC = KorvaneModules::LeaderboardControllers;
namespace PS = KorvaneModules::ProfileSynchronization;
namespace Teams = KorvaneModules::Teams;
namespace LeaderboardScreenTest {

using LC::LeaderboardRegion;
using LC::LeaderboardTab;
namespace SVC = KorvaneModules::SharedViewControllers;
using Log = std::shared_ptr<std::vector<std::string>>;

// Plays the view's two sides: the test raises the signals as a user's taps would, and Refresh
// keeps the last data, a count and a log line for the checks.
class View final : public LC::ILeaderboardView {
public:
    explicit View(Log log) : log(std::move(log)) {}
    Engine::GameObject* ViewGameObject() const override { return nullptr; }
    Engine::Signal<>& JoinClicked() override { return join; }
    Engine::Signal<LeaderboardTab>& TabSelected() override { return tab; }
    Engine::Signal<LeaderboardRegion>& RegionSelected() override { return region; }
    Engine::Signal<const std::string&>& PlayerRowTapped() override { return playerRow; }
    Engine::Signal<const std::string&>& TeamRowTapped() override { return teamRow; }
    Engine::Signal<>& CloseClicked() override { return close; }
    void Refresh(const LC::LeaderboardViewData& data) override {
        last = data;
        ++refreshes;
        // Three players and no list of teams yet reads "refresh players=3 teams=none".
        log->push_back("refresh players=" + Count(data.PlayerEntries) + " teams=" + Count(data.TeamEntries));
    }
    static std::string Count(const std::shared_ptr<const LC::EntryViewDataList>& list) {
        // A null list is "none" and an empty one is "0", so a list that has not arrived differs
        // from one that has no rows.
        return list ? std::to_string(list->size()) : "none";
    }

    // The same log goes to the spinner and to the opened screens, so the order of events across
    // them can be checked in one comparison.
    Log log;
    LC::LeaderboardViewData last;
    int refreshes = 0;
    Engine::Signal<> join, close;
    Engine::Signal<LeaderboardTab> tab;
    Engine::Signal<LeaderboardRegion> region;
    Engine::Signal<const std::string&> playerRow, teamRow;
};

class Spinner final : public SVC::ISpinnerViewController {
public:
    explicit Spinner(Log log) : log(std::move(log)) {}
    void ShowView(const std::string& message) override { log->push_back("spinner up: " + message); }
    void UpdateMessage(const std::string&) override {}
    void CloseView() override { log->push_back("spinner down"); }
    Log log;
};

class SharedViews final : public SVC::ISharedViewControllersFactory {
public:
    explicit SharedViews(Log log) : log(std::move(log)) {}
    std::shared_ptr<SVC::IBasicDialogViewController> CreateBasicDialogViewController() override {
        return nullptr;
    }
    std::shared_ptr<SVC::ISpinnerViewController> CreateSpinnerViewController() override {
        // A new spinner at every call, writing to the one log.
        return std::make_shared<Spinner>(log);
    }
    Log log;
};

// Every screen it opens stays open until the test closes it.
struct Screens {
    Log log;
    // One flag for every screen: clearing it closes whichever is open, without the test naming it.
    bool open = false;
    Fibers::Routine Open(std::string what) {
        // Logged when the routine first runs, and a started fiber runs that far at once: the tests
        // read the entry straight after the tap, with no frame between.
        log->push_back(what);
        open = true;
        // The routine ends at its first step after the flag is cleared, which is why the tests
        // pass some frames after closing a screen.
        while (open)
            co_yield nullptr;
    }
};

class ProfileViews final : public LC::IProfileViewsForLeaderboard {
public:
    explicit ProfileViews(std::shared_ptr<Screens> screens) : screens(std::move(screens)) {}
    Engine::Signal<>& ProfileUpdated() override { return updated; }
    Fibers::Routine ShowProfileEditView(std::shared_ptr<Fibers::EnumeratorResult<bool>>) override {
        // The result is left as it came; just the opening and the closing are played out.
        return screens->Open("profile edit");
    }
    Fibers::Routine ShowProfile(std::shared_ptr<PS::ProfileData> data) override {
        // Profile data without an id is logged with "?" and does not throw.
        return screens->Open("profile of " + data->Id.value_or("?"));
    }
    std::shared_ptr<Screens> screens;
    Engine::Signal<> updated;
};

class AboutTeam final : public Teams::IAboutTeamViewDisplayer {
public:
    explicit AboutTeam(std::shared_ptr<Screens> screens) : screens(std::move(screens)) {}
    Fibers::Routine ShowAboutTeamView(std::string teamId) override {
        return screens->Open("about team " + teamId);
    }
    std::shared_ptr<Screens> screens;
};

class AboutMyTeamController final : public Teams::IAboutTeamViewController {
public:
    explicit AboutMyTeamController(std::shared_ptr<Screens> screens) : screens(std::move(screens)) {}
    // Worded unlike the log line for another team, so a test can tell which of the two routes a
    // tap took.
    Fibers::Routine ShowView() override { return screens->Open("about my team with members"); }
    std::shared_ptr<Screens> screens;
};

class AboutMyTeam final : public Teams::IAboutMyTeamWithMemberListViewControllerFactory {
public:
    explicit AboutMyTeam(std::shared_ptr<Screens> screens) : screens(std::move(screens)) {}
    std::shared_ptr<Teams::IAboutTeamViewController> Create() override {
        return std::make_shared<AboutMyTeamController>(screens);
    }
    std::shared_ptr<Screens> screens;
};

// Hands out a new view on every creation, at once.
class Instantiator final : public LC::ILeaderboardViewInstantiator {
public:
    explicit Instantiator(Log log) : log(std::move(log)) {}
    Fibers::Routine InstantiateView(
        std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<LC::ILeaderboardView>>> result) override {
        ++created;
        latest = std::make_shared<View>(log);
        // The fixture keeps this view in latest too, so a test can still look at it after the
        // displayer has dropped it.
        result->value = latest;
        co_return;
    }
    Log log;
    int created = 0;
    std::shared_ptr<View> latest;
};

class LeaderboardScreenTest : public testing::Test {
protected:
    LeaderboardScreenTest() {
        // The four lists have telling sizes: the world has 3 players and 2 teams, Germany has 2
        // players and 1 team. A count in the log or the view therefore shows which region was
        // read. "DE" is also the account's own country.
        model.backend->players[""] = Players(3, "w");
        model.backend->players["DE"] = Players(2, "de");
        model.backend->teams[""] = {MakeTeam("t1", 50), MakeTeam("mine", 40)};
        model.backend->teams["DE"] = {MakeTeam("t3", 30)};
        // The very object in the world's list, so the row with the id "mine" is the local player's
        // team.
        model.account->team = model.backend->teams[""][1];
        // Filled by position, so the order has to follow the struct's fields.
        LC::LeaderboardViewControllerServices services{
            presenter,       profileViews,   model.fetcher, model.account, teamEvents,  model.selection,
            model.snapshots, model.gatherer, aboutTeam,     aboutMyTeam,   sharedViews, nullptr};
        displayer = std::make_shared<LC::LeaderboardViewDisplayer>(
            instantiator, std::make_shared<LC::LeaderboardViewControllerFactory>(std::move(services)));
        // Drops whatever the set-up may have asked for, so the tests start from an empty record.
        model.backend->asked.clear();
    }
    // The displayer's services hold the model's fetcher, so the displayer is let go before the
    // model is torn down.
    ~LeaderboardScreenTest() override { displayer.reset(); }
    View& ShownView() const { return *instantiator->latest; }
    void Enter() {
        // Starts the session; the three frames that follow are enough for both lists to arrive
        // when the back end is not holding them.
        displayer->ShowViewInstantly();
        model.Frames(3);
    }
    void Leave() {
        displayer->HideViewInstantly();
        model.Frames(2);
    }

    // Declared first and so destroyed last, after the members below that use its fetcher and
    // account.
    Model model;
    // Has to stand above the members built from it, since they are initialised in this order.
    Log log = std::make_shared<std::vector<std::string>>();
    std::shared_ptr<TestSupport::RecordingViewPresenter> presenter =
        std::make_shared<TestSupport::RecordingViewPresenter>();
    std::shared_ptr<Screens> screens = std::make_shared<Screens>(Screens{log});
    std::shared_ptr<ProfileViews> profileViews = std::make_shared<ProfileViews>(screens);
    std::shared_ptr<Teams::TeamEvents> teamEvents = std::make_shared<Teams::TeamEvents>();
    std::shared_ptr<AboutTeam> aboutTeam = std::make_shared<AboutTeam>(screens);
    std::shared_ptr<AboutMyTeam> aboutMyTeam = std::make_shared<AboutMyTeam>(screens);
    std::shared_ptr<SharedViews> sharedViews = std::make_shared<SharedViews>(log);
    std::shared_ptr<Instantiator> instantiator = std::make_shared<Instantiator>(log);
    std::shared_ptr<LC::LeaderboardViewDisplayer> displayer;
};

TEST_F(LeaderboardScreenTest, EnteringShowsTheViewAndRefreshesAsTheListsArriveUnderTheSpinner) {
    // Held so that the session can be looked at before a list has arrived.
    model.backend->held = true;
    displayer->ShowViewInstantly();
    displayer->ShowViewInstantly();
    model.Frames(2);
    EXPECT_EQ(instantiator->created, 1) << "a second show while a session runs does nothing";
    ASSERT_EQ(presenter->showing.size(), 1u);
    model.backend->held = false;
    model.Frames(3);
    // The view is drawn without lists while the spinner is up, and both lists then come in a
    // single refresh after it has closed.
    EXPECT_EQ(*log, (std::vector<std::string>{"spinner up: Loading", "refresh players=none teams=none",
                                              "refresh players=none teams=none", "spinner down",
                                              "refresh players=3 teams=2"}));
    // Two shows led to one request for each list.
    EXPECT_EQ(model.backend->asked, (std::vector<std::string>{"players world", "teams world"}));
}

TEST_F(LeaderboardScreenTest, TabsAndRegionsChangeOnlyWhatTheyName) {
    Enter();
    View& view = ShownView();
    // Entering has already refreshed the view, so the checks compare with this count and not with
    // zero.
    const int refreshes = view.refreshes;
    view.tab.Raise(LeaderboardTab::Players);
    view.region.Raise(LeaderboardRegion::World);
    EXPECT_EQ(view.refreshes, refreshes) << "the tab and region already shown change nothing";

    model.backend->asked.clear();
    view.tab.Raise(LeaderboardTab::Teams);
    // Checked with no frame in between: the change of tab refreshes the view within the signal.
    EXPECT_EQ(view.last.Tab, LeaderboardTab::Teams);
    EXPECT_TRUE(model.backend->asked.empty()) << "both lists were fetched on entry";
    // A region applies to the tab now shown. With Teams chosen, the teams move to the local
    // country and the players stay on the world.
    view.region.Raise(LeaderboardRegion::LocalCountry);
    model.Frames(3);
    EXPECT_EQ(model.backend->asked, std::vector<std::string>{"teams DE"})
        << "only the teams' list is out of date";
    EXPECT_EQ(view.last.TeamRegion, LeaderboardRegion::LocalCountry);
    EXPECT_EQ(view.last.PlayerRegion, LeaderboardRegion::World);
    // One team is Germany's list, and three players are still the world's.
    EXPECT_EQ(view.last.TeamEntries->size(), 1u);
    EXPECT_EQ(view.last.PlayerEntries->size(), 3u);
}

TEST_F(LeaderboardScreenTest, RowTapsOpenOneScreenAtATime) {
    Enter();
    View& view = ShownView();
    log->clear();
    view.playerRow.Raise("w2");
    view.playerRow.Raise("w3");
    view.playerRow.Raise("");
    // While the profile of w2 is open, neither w3 nor an empty id adds anything.
    EXPECT_EQ(*log, std::vector<std::string>{"profile of w2"});
    screens->open = false;
    model.Frames(2);
    // An id that is in no list opens nothing, and it does not block the tap on the next line
    // either.
    view.playerRow.Raise("nobody");
    view.teamRow.Raise("mine");
    screens->open = false;
    model.Frames(2);
    view.teamRow.Raise("t1");
    // The player's own team opens the view with its members, while another team opens the general
    // one by its id.
    EXPECT_EQ(*log,
              (std::vector<std::string>{"profile of w2", "about my team with members", "about team t1"}));
}

TEST_F(LeaderboardScreenTest, JoiningATeamOrAnUpdatedProfileFetchesBothListsAgain) {
    Enter();
    model.backend->asked.clear();
    teamEvents->OnPlayerJoinedTeam();
    model.Frames(3);
    profileViews->updated.Raise();
    model.Frames(3);
    // Two requests from each event. The frames between the events let the first pair finish before
    // the second begins.
    EXPECT_EQ(model.backend->asked,
              (std::vector<std::string>{"players world", "teams world", "players world", "teams world"}));
    // The first tap's screen is still open at the second, so the profile edit opens once.
    ShownView().join.Raise();
    ShownView().join.Raise();
    EXPECT_EQ(std::count(log->begin(), log->end(), "profile edit"), 1);
}

TEST_F(LeaderboardScreenTest, ClosingDuringAFetchHidesStopsAndDropsTheViewWithoutAPrewarm) {
    // With the answers held, Enter returns in the middle of the fetch, which is where the closing
    // has to take effect.
    model.backend->held = true;
    Enter();
    ShownView().close.Raise();
    model.Frames(2);
    EXPECT_TRUE(presenter->showing.empty());
    EXPECT_FALSE(model.fetcher->IsFetching());
    // The spinner that the fetch put up is taken down exactly once, though no list ever arrived.
    EXPECT_EQ(std::count(log->begin(), log->end(), "spinner down"), 1);
    EXPECT_EQ(log->back(), "refresh players=none teams=none")
        << "the stop's own change is the last one heard";
    EXPECT_FALSE(displayer->HasView());

    // Released after the close: a fetch that had not really stopped would now deliver its lists
    // and raise the count.
    model.backend->held = false;
    // The displayer no longer has this view; the instantiator's own pointer keeps it readable.
    const int refreshes = ShownView().refreshes;
    model.Frames(2);
    EXPECT_EQ(ShownView().refreshes, refreshes) << "a closed session hears nothing";
    Enter();
    EXPECT_EQ(instantiator->created, 2) << "the next entry makes a new view";
}

TEST_F(LeaderboardScreenTest, APrewarmedViewOutlivesItsSessionsAndShowsTheLastListsAtOnce) {
    // Makes the view ahead of a session. This is the difference from the test above, where the
    // view went with its session.
    displayer->Prewarm();
    model.Frames(1);
    EXPECT_EQ(instantiator->created, 1);
    Enter();
    Leave();
    EXPECT_TRUE(displayer->HasView());
    // From here no new list can arrive, so the rows seen in the second session must come from the
    // first.
    model.backend->held = true;
    Enter();
    // The second session used the prewarmed view and created none.
    EXPECT_EQ(instantiator->created, 1);
    EXPECT_EQ(ShownView().last.PlayerEntries->size(), 3u) << "the earlier lists show while they load again";
    Leave();
    model.backend->held = false;
}

TEST_F(LeaderboardScreenTest, OfflineTheScreenShowsWhatItHasWithoutASpinner) {
    model.connection->connected = false;
    Enter();
    // Without a connection nothing is even asked for, so there is no wait to show a spinner over.
    EXPECT_TRUE(model.backend->asked.empty());
    EXPECT_EQ(std::count(log->begin(), log->end(), "spinner up: Loading"), 0);
    // Nothing was fetched earlier in this test, so what the screen has is an empty list.
    EXPECT_EQ(ShownView().last.PlayerMode, LC::LeaderboardListMode::Empty);
}

} // namespace LeaderboardScreenTest
} // namespace LeaderboardFakes
