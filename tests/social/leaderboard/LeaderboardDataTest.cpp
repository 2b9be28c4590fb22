// The leaderboard's data side: its configuration, the getters by entry type, fetching the four
// lists and turning them into rows, over a back end of the test's own.
#include "platform/system/Exceptions.h"
#include "platform/system/RegionInfo.h"
#include "tests/social/leaderboard/LeaderboardFakes.h"

#include <gtest/gtest.h>

namespace LeaderboardFakes {

namespace LB = KorvaneModules::Leaderboard;
namespace LC = KorvaneModules::LeaderboardControllers;
namespace PS = KorvaneModules::ProfileSynchronization;
namespace Teams = KorvaneModules::Teams;
namespace LeaderboardDataTest {

using LC::LeaderboardListMode;
using LC::LeaderboardRegion;
using LC::LeaderboardTab;
using LC::LeaderboardViewMode;

// ---- configuration and getters -----------------------------------------------------------------

class RepositoryGetter final : public KorvaneModules::Configuration::IConfigurationRepositoryGetter {
public:
    std::shared_ptr<LB::LeaderboardConfig> config;
    std::shared_ptr<void> GetConfigOfType(std::type_index type) override {
        // Answers only for the leaderboard's own record. Another type, or a config that has not
        // been set, gives null, which the provider must read as no record in force.
        return type == typeid(LB::LeaderboardConfig) ? config : nullptr;
    }
};

class GetterFactory final : public KorvaneModules::Configuration::IConfigurationGetterFactory {
public:
    // The same repository is returned on each call, so a test can put a record in after the
    // provider has been built.
    std::shared_ptr<RepositoryGetter> repository = std::make_shared<RepositoryGetter>();
    std::shared_ptr<KorvaneModules::Configuration::IConfigurationRepositoryGetter>
    GetRepositoryGetter() override {
        return repository;
    }
};

TEST(LeaderboardConfigProvider, ReadsTheRecordInForceOnEveryCallAndDefaultsWithoutOne) {
    auto factory = std::make_shared<GetterFactory>();
    LB::LeaderboardConfigProvider provider(factory);
    EXPECT_TRUE(provider.Get().IsActive);
    EXPECT_EQ(provider.Get().MaxEntriesToShow, 100);
    // Set after the first reads: a provider that had kept its first answer would still report
    // active and 100 here instead of inactive and 20.
    factory->repository->config = std::make_shared<LB::LeaderboardConfig>(LB::LeaderboardConfig{false, 20});
    EXPECT_FALSE(provider.Get().IsActive);
    EXPECT_EQ(provider.Get().MaxEntriesToShow, 20);
}

template <class T> class NamedGetter final : public LB::ILeaderboardGetter<T> {
public:
    // The co_return makes this a coroutine that ends at once and leaves the result empty. Only the
    // identity of the getter objects matters to the registry test.
    Fibers::Routine Get(std::string, LB::EntryListResult<T>) override { co_return; }
};

TEST(LeaderboardGetterRegistry, TheLastRegistrationWinsAndAnUnknownTypeIsAnError) {
    LB::LeaderboardGetterRegistry registry;
    std::shared_ptr<LB::ILeaderboardGetter<Teams::ITeamUser>> found;
    EXPECT_FALSE(registry.TryGet<Teams::ITeamUser>(found));
    EXPECT_EQ(found, nullptr);
    try {
        (void)registry.Get<Teams::ITeamUser>();
        ADD_FAILURE() << "no getter is registered";
    } catch (const System::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "No ILeaderboardGetter<ITeamUser> registered.");
    }

    auto first = std::make_shared<NamedGetter<Teams::ITeamUser>>();
    auto second = std::make_shared<NamedGetter<Teams::ITeamUser>>();
    registry.Register<Teams::ITeamUser>(first);
    // Replaces the first getter without an error, so registering twice is allowed.
    registry.Register<Teams::ITeamUser>(second);
    EXPECT_EQ(registry.Get<Teams::ITeamUser>(), second);
    EXPECT_THROW((void)registry.Get<Teams::ITeam>(), System::InvalidOperationException)
        << "keyed on the exact type";
    registry.Register<Teams::ITeam>(nullptr);
    std::shared_ptr<LB::ILeaderboardGetter<Teams::ITeam>> none;
    // TryGet reports whether the type was registered, not whether the getter is usable, so a
    // caller must still check for null after true.
    EXPECT_TRUE(registry.TryGet<Teams::ITeam>(none));
    EXPECT_EQ(none, nullptr) << "a registered null is handed out as null";
}

TEST(LeaderboardSystemComposer, RegistersBothGettersOverTheTeamOperations) {
    Model model;
    // The empty key stands for the world list; a country's list is kept under its code.
    model.backend->players[""] = Players(2);
    LB::LeaderboardSystemComposer composer(model.backend, std::make_shared<GetterFactory>());
    auto getter = composer.leaderboardGetterRegistry->Get<Teams::ITeamUser>();
    ASSERT_NE(getter, nullptr);
    ASSERT_NE(composer.leaderboardGetterRegistry->Get<Teams::ITeam>(), nullptr);
    auto first =
        std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<LB::EntryList<Teams::ITeamUser>>>>();
    auto second =
        std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<LB::EntryList<Teams::ITeamUser>>>>();
    Fibers::Fiber fiber;
    fiber.Start(getter->Get("", first));
    fiber.Start(getter->Get("", second));
    // Both boxes are read straight after Start with no further step of the fiber, so the answers
    // have to arrive within the start itself. The ASSERT also guards the dereferences below.
    ASSERT_TRUE(first->value && second->value);
    EXPECT_EQ(first->value->size(), 2u);
    EXPECT_NE(first->value, second->value) << "every answer is a new list object";
    // Two calls make two requests: the getter itself does not cache, and skipping needless
    // requests is left to the fetcher.
    EXPECT_EQ(model.backend->asked, (std::vector<std::string>{"players world", "players world"}));
}

// ---- fetching ----------------------------------------------------------------------------------

class LeaderboardFetchingTest : public testing::Test {
protected:
    LeaderboardFetchingTest() {
        // The sizes differ between world and country, 3 against 2 players and 2 against 1 teams,
        // so a count alone tells which list was stored.
        model.backend->players[""] = Players(3, "w");
        model.backend->players["DE"] = Players(2, "de");
        model.backend->teams[""] = {MakeTeam("t1", 50), MakeTeam("t2", 40)};
        model.backend->teams["DE"] = {MakeTeam("t3", 30)};
        // Each event records the fetcher's state at the moment it is raised, so the tests check
        // that the lists and the fetching flag are already up to date when listeners run.
        changed = model.fetcher->Changed().Subscribe([this] {
            events.push_back(std::string(model.fetcher->IsFetching() ? "fetching" : "done") +
                             " players=" + Count(model.snapshots->PlayerEntries) +
                             " teams=" + Count(model.snapshots->TeamEntries));
        });
    }
    // Keeps a list that was never fetched, shown as none, apart from one that was fetched and is
    // empty, shown as 0.
    template <class L> static std::string Count(const L& list) {
        return list ? std::to_string(list->size()) : "none";
    }

    Model model;
    std::vector<std::string> events;
    // Declared after model and events, so it is destroyed before them, while the objects its
    // callback reads still exist.
    Engine::Subscription changed;
};

TEST_F(LeaderboardFetchingTest, TheFirstFetchTakesPlayersThenTeamsOneAtATime) {
    // While held, the back end leaves requests unanswered, which lets the test look at a fetch in
    // mid-flight.
    model.backend->held = true;
    model.fetcher->Fetch();
    EXPECT_TRUE(model.fetcher->IsFetching());
    EXPECT_EQ(model.backend->asked, std::vector<std::string>{"players world"}) << "one request at a time";
    model.backend->held = false;
    model.Frames(3);
    EXPECT_EQ(model.backend->asked, (std::vector<std::string>{"players world", "teams world"}));
    // One event at the start and one at the end: the arrival of the players alone raises none, so
    // listeners never see a half-finished first fetch.
    EXPECT_EQ(events,
              (std::vector<std::string>{"fetching players=none teams=none", "done players=3 teams=2"}));
    EXPECT_FALSE(model.fetcher->IsFetching());

    events.clear();
    model.fetcher->Fetch();
    EXPECT_TRUE(events.empty()) << "nothing is stale: no request and no event";
    EXPECT_FALSE(model.fetcher->IsFetching());
    EXPECT_EQ(model.backend->asked.size(), 2u);
}

TEST_F(LeaderboardFetchingTest, ARegionChangeDropsOnlyThatTabsListWhileARefreshKeepsBoth) {
    model.fetcher->Fetch();
    model.Frames(3);
    model.backend->asked.clear();
    events.clear();

    model.backend->held = true;
    // The region belongs to the selected tab, which is the players' here. The team list stays
    // current, so only players DE is requested.
    model.selection->SetRegion(LeaderboardRegion::LocalCountry);
    model.fetcher->Fetch();
    EXPECT_EQ(model.snapshots->PlayerEntries, nullptr) << "the world's list must not show as the country's";
    model.backend->held = false;
    model.Frames(2);
    EXPECT_EQ(model.backend->asked, std::vector<std::string>{"players DE"});
    EXPECT_EQ(model.snapshots->PlayerEntries->size(), 2u);

    const auto teamsBefore = model.snapshots->TeamEntries;
    model.backend->held = true;
    // Marks both lists as out of date without dropping them, unlike the region change above,
    // because the old rows still answer the same question.
    model.fetcher->Invalidate();
    model.fetcher->Fetch();
    EXPECT_EQ(model.snapshots->PlayerEntries->size(), 2u)
        << "an invalidated list stays on screen while it loads";
    EXPECT_EQ(model.snapshots->TeamEntries, teamsBefore);
    model.backend->held = false;
    model.Frames(3);
    // The first entry is left from the region change. The refresh adds the other two, and teams
    // are still asked for the world since their region was not touched.
    EXPECT_EQ(model.backend->asked, (std::vector<std::string>{"players DE", "players DE", "teams world"}));
}

TEST_F(LeaderboardFetchingTest, OfflineNothingHappensAndStopEndsAFetchUnderWay) {
    model.connection->connected = false;
    model.fetcher->Fetch();
    model.Frames(2);
    EXPECT_TRUE(model.backend->asked.empty());
    // Offline, the fetcher does not even announce a start, so listeners are not left showing a
    // loading state.
    EXPECT_TRUE(events.empty());

    model.connection->connected = true;
    model.backend->held = true;
    model.fetcher->Fetch();
    // Stopping while a request is out must still raise the closing event, or a listener would go
    // on showing the fetch as running.
    model.fetcher->Stop();
    EXPECT_FALSE(model.fetcher->IsFetching());
    EXPECT_EQ(events,
              (std::vector<std::string>{"fetching players=none teams=none", "done players=none teams=none"}));
    // Releasing the back end after the stop gives the old request its chance to answer late.
    model.backend->held = false;
    model.Frames(2);
    EXPECT_EQ(model.snapshots->PlayerEntries, nullptr) << "a dropped request's answer is never stored";
    model.fetcher->Stop();
    EXPECT_EQ(events.size(), 2u) << "stopping an idle fetcher raises nothing";
}

TEST_F(LeaderboardFetchingTest, AnswerThatIsNoListIsStoredAsAnEmptyList) {
    // A failed request leaves the operation's answer empty; the tab then shows its empty state and
    // does not ask again on its own.
    model.backend->players[""] = {};
    model.fetcher->Fetch();
    model.Frames(3);
    // An empty list and a null one mean different things: empty is an answer, null is a list still
    // to be fetched. Storing null here would make the next Fetch ask again.
    ASSERT_NE(model.snapshots->PlayerEntries, nullptr);
    EXPECT_TRUE(model.snapshots->PlayerEntries->empty());
    EXPECT_EQ(model.gatherer->Get().PlayerMode, LeaderboardListMode::Empty);
    model.fetcher->Fetch();
    // Both requests, players and teams, come from the first Fetch; the second one adds none.
    EXPECT_EQ(model.backend->asked.size(), 2u);
}

// ---- rows --------------------------------------------------------------------------------------

const LC::LeaderboardPlayerEntryViewData& Player(const LC::LeaderboardViewData& data, std::size_t i) {
    // A row index past the end or a row of the wrong type throws rather than giving a bad
    // reference. The result refers into the list, so data must outlive it.
    return dynamic_cast<const LC::LeaderboardPlayerEntryViewData&>(*data.PlayerEntries->at(i));
}
const LC::LeaderboardTeamEntryViewData& TeamRow(const LC::LeaderboardViewData& data, std::size_t i) {
    return dynamic_cast<const LC::LeaderboardTeamEntryViewData&>(*data.TeamEntries->at(i));
}

TEST(LeaderboardRows, ALongListIsCutAndTheLocalPlayerPastTheCutGetsNoRow) {
    Model model;
    auto users = Players(250);
    // Index 149 is rank 150, well past the default cut of 100 rows. The id me is the one the
    // model's account treats as local.
    static_cast<User&>(*users[149]).id = "me";
    model.snapshots->PlayerEntries = std::make_shared<const LB::EntryList<Teams::ITeamUser>>(users);
    const auto data = model.gatherer->Get();
    ASSERT_EQ(data.PlayerEntries->size(), 100u);
    EXPECT_EQ(Player(data, 0).Rank, 1);
    EXPECT_EQ(Player(data, 99).Rank, 100);
    // Player number n has a score of 10000 - n, so the last row kept shows 9900.
    EXPECT_EQ(Player(data, 99).Score, 10000 - 100);
    for (const auto& row : *data.PlayerEntries)
        EXPECT_FALSE(row->IsLocalEntry());
}

TEST(LeaderboardRows, MissingNamesAvatarsAndScoresShowDefaults) {
    Model model;
    // A null entry is put between this one and the full one. It must become a blank row and keep
    // its place; skipping it would move Ada from rank 3 to rank 2.
    auto bare = std::make_shared<User>(); // no id, name, avatar or score
    auto dressed = MakeUser("me", 7, "Ada");
    dressed->level = 41;
    dressed->teamName = "Owls";
    dressed->avatar = std::make_shared<PS::Avatar>();
    dressed->avatar->Id = "fox";
    dressed->avatar->Type = "animal";
    dressed->avatar->DefaultFeatures = std::make_shared<PS::AvatarFeatures>(PS::AvatarFeatures{"gold"});
    model.snapshots->PlayerEntries = std::make_shared<const LB::EntryList<Teams::ITeamUser>>(
        LB::EntryList<Teams::ITeamUser>{bare, nullptr, dressed});
    const auto data = model.gatherer->Get();
    ASSERT_EQ(data.PlayerEntries->size(), 3u);
    for (std::size_t i : {0u, 1u}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Player(data, i).Rank, static_cast<int>(i) + 1);
        EXPECT_EQ(Player(data, i).Name, "");
        EXPECT_EQ(Player(data, i).Score, 0);
        // Joined into one string, which is empty only if all three parts are.
        EXPECT_EQ(Player(data, i).AvatarType + Player(data, i).AvatarId + Player(data, i).AvatarFrame, "");
        EXPECT_FALSE(Player(data, i).IsLocalPlayer);
    }
    const auto& ada = Player(data, 2);
    EXPECT_EQ(ada.Rank, 3);
    // The separators make swapped or missing fields visible in a single comparison.
    EXPECT_EQ(ada.Name + "|" + ada.TeamName + "|" + ada.AvatarType + "|" + ada.AvatarId + "|" +
                  ada.AvatarFrame,
              "Ada|Owls|animal|fox|gold");
    // The stored level starts at zero, so 41 is shown as 42.
    EXPECT_EQ(ada.Level, 42) << "the level players read, not the zero-based index";
    EXPECT_TRUE(ada.IsLocalPlayer);
}

TEST(LeaderboardRows, AnEmptyLocalIdMarksNoRow) {
    Model model;
    model.account->profileId = "";
    auto users = Players(3);
    // Here the local id and the second user's id are both empty. A plain comparison would call
    // them equal and mark that row as the local player.
    static_cast<User&>(*users[1]).id = "";
    model.snapshots->PlayerEntries = std::make_shared<const LB::EntryList<Teams::ITeamUser>>(users);
    for (const auto& row : *model.gatherer->Get().PlayerEntries)
        EXPECT_FALSE(row->IsLocalEntry());
}

TEST(LeaderboardRows, TheOwnTeamAppendedAfterTheCutShowsOnlyWhenTheSizeAllowsIt) {
    struct Case {
        std::int32_t maxEntries;
        // The list holds 100 teams and then the player's own as number 101. A limit of 100 cuts it
        // off; a limit of 120 leaves all 101 rows.
        std::size_t rows;
        bool ownTeamShown;
    } cases[] = {{100, 100, false}, {120, 101, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.maxEntries);
        Model model;
        model.config->config.MaxEntriesToShow = c.maxEntries;
        LB::EntryList<Teams::ITeam> teams;
        // The member counts run 30, 31, 29 and repeat, so the check at the end shows that the
        // maximum stays 30 whatever a team's own count is, even above it.
        for (int i = 1; i <= 100; ++i)
            teams.push_back(MakeTeam("t" + std::to_string(i), 1000 - i, 29 + i % 3));
        teams.push_back(MakeTeam("mine", 1, 7));
        // The account is given the very object at the end of the list, so the row and the own team
        // agree.
        model.account->team = teams.back();
        model.snapshots->TeamEntries = std::make_shared<const LB::EntryList<Teams::ITeam>>(teams);
        const auto data = model.gatherer->Get();
        // ASSERT, because the row at c.rows - 1 is read next.
        ASSERT_EQ(data.TeamEntries->size(), c.rows);
        EXPECT_EQ(data.TeamEntries->back()->IsLocalEntry(), c.ownTeamShown);
        const auto& last = TeamRow(data, c.rows - 1);
        if (c.ownTeamShown) {
            // The rank is the position in the full list, so the appended team shows 101.
            EXPECT_EQ(last.Rank, 101);
            EXPECT_EQ(last.MemberCount, 7);
            EXPECT_EQ(last.BannerId, "banner-mine");
        }
        for (const auto& row : *data.TeamEntries)
            EXPECT_EQ(dynamic_cast<const LC::LeaderboardTeamEntryViewData&>(*row).MaxMembers, 30);
    }
}

TEST(LeaderboardViewData, TheMemoReturnsTheSameListObjectPerSelectionUntilItsSourceOrLocalIdChanges) {
    Model model;
    auto players = std::make_shared<const LB::EntryList<Teams::ITeamUser>>(Players(5));
    auto teams =
        std::make_shared<const LB::EntryList<Teams::ITeam>>(LB::EntryList<Teams::ITeam>{MakeTeam("t1", 9)});
    model.snapshots->PlayerEntries = players;
    model.snapshots->TeamEntries = teams;
    // Holding on to this result keeps its lists alive, so a list built later cannot land on the
    // same address and pass for the old one.
    const auto first = model.gatherer->Get();

    // Neither the tab, the regions nor a configuration change make a new list out of the same one.
    model.selection->Tab = LeaderboardTab::Teams;
    model.selection->SetRegion(LeaderboardRegion::LocalCountry);
    model.config->config.MaxEntriesToShow = 2;
    const auto second = model.gatherer->Get();
    EXPECT_EQ(second.PlayerEntries, first.PlayerEntries);
    EXPECT_EQ(second.TeamEntries, first.TeamEntries);
    // Still five rows although the limit is now 2: a change of limit takes effect only when a list
    // is mapped again.
    EXPECT_EQ(second.PlayerEntries->size(), 5u);

    // Same content in a new object. The memo compares the source by identity, so even an equal
    // copy is mapped again, and now under the limit of 2.
    model.snapshots->PlayerEntries = std::make_shared<const LB::EntryList<Teams::ITeamUser>>(*players);
    const auto third = model.gatherer->Get();
    EXPECT_NE(third.PlayerEntries, first.PlayerEntries) << "a new list object is mapped anew";
    EXPECT_EQ(third.PlayerEntries->size(), 2u) << "with the size in force now";
    EXPECT_EQ(third.TeamEntries, first.TeamEntries);

    // The team's id decides which team row is local, so the team list has to be rebuilt although
    // its source is the same. The player list does not depend on it and is kept.
    model.account->team = teams->front();
    const auto fourth = model.gatherer->Get();
    EXPECT_NE(fourth.TeamEntries, first.TeamEntries) << "joining a team changes which row is local";
    EXPECT_TRUE(fourth.TeamEntries->front()->IsLocalEntry());
    EXPECT_EQ(fourth.PlayerEntries, third.PlayerEntries);
}

TEST(LeaderboardViewData, WithoutAValidProfileTheScreenInvitesToJoin) {
    Model model;
    model.snapshots->PlayerEntries = std::make_shared<const LB::EntryList<Teams::ITeamUser>>(Players(3));
    model.selection->Tab = LeaderboardTab::Teams;
    // Players are already stored, yet without a valid profile they are held back: the mode is Join
    // and the list null. The tab and country name are still filled in.
    model.profile->valid = false;
    const auto join = model.gatherer->Get();
    EXPECT_EQ(join.Mode, LeaderboardViewMode::Join);
    EXPECT_EQ(join.Tab, LeaderboardTab::Teams);
    EXPECT_EQ(join.LocalCountryName, "Germany");
    EXPECT_EQ(join.PlayerMode, LeaderboardListMode::Empty);
    EXPECT_EQ(join.PlayerEntries, nullptr);

    // The same gatherer must follow the profile at once, with no new fetch in between.
    model.profile->valid = true;
    const auto content = model.gatherer->Get();
    EXPECT_EQ(content.Mode, LeaderboardViewMode::Content);
    EXPECT_EQ(content.PlayerMode, LeaderboardListMode::Entries);
    EXPECT_EQ(content.TeamMode, LeaderboardListMode::Empty) << "no team list is known";
}

TEST(LeaderboardViewData, TheCountryShowsByNameOrAsItsCode) {
    const struct {
        const char* code;
        const char* shown;
    } cases[] = {{"DE", "Germany"},
                 {"gb", "United Kingdom"},
                 {"US", "United States"},
                 {"XQ", "XQ"},
                 {"D3", "D3"},
                 {"DEU", "DEU"},
                 {"", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(LC::LeaderboardViewDataGatherer::LocalCountryName(c.code), c.shown) << c.code;
}

} // namespace LeaderboardDataTest
} // namespace LeaderboardFakes
