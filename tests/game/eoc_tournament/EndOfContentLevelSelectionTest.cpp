// The end-of-content levels as the game composes them, over the real feature manager and the
// league's own handler: the list plays only while a league runs past the last main level, a won
// level moves it on, a new league starts it again, and its moves adjuster is registered.

#include "game/eoc_tournament/EndOfContentLevelSelection.h"

#include "game/level_progress/MovesAdjustment.h"
#include "levels/abstractions/LevelDatabase.h"
#include "levels/abstractions/LevelSession.h"
#include "levels/asset_databases/LevelAssetDatabases.h"
#include "levels/main_progression/MainLevelsProgression.h"
#include "liveops/eoc_tournament/game/EocTournamentActivation.h"
#include "tests/liveops/feature_manager/FeatureManagerFixture.h"
#include "tests/support/UserSettingsStub.h"

namespace EndOfContentLevelSelectionTest {

namespace FM = KorvaneModules::FeatureManager;

namespace {

using namespace FeatureManagerTesting;
using namespace Client::EocTournament;
namespace EOCL = KorvaneModules::EndOfContentLevelSelection;
namespace LA = KorvaneModules::LevelAbstractions;
namespace LAD = KorvaneModules::LevelAssetDatabases;
namespace Config = KorvaneModules::Configuration;

// Level number 21 with 20 available puts the player just past the last main level, the state in
// which the list may play. Lowering the number to 20 makes CompletedAllAvailableLevels false
// again.
struct Progression final : KorvaneModules::MainLevelsProgression::IMainLevelsProgression {
    std::function<void()>& ProgressionChanged() override { return changed; }
    std::int32_t CurrentLevelIndex() override { return levelNumber - 1; }
    std::int32_t CurrentLevelNumber() override { return levelNumber; }
    bool CompletedAllAvailableLevels() override { return levelNumber > 20; }
    std::int32_t NumAvailableLevels() override { return 20; }
    std::function<void()> changed;
    std::int32_t levelNumber = 21;
};

// Holds the feature switch on, so whether a league can be activated rests on the other conditions.
struct Switch final : IEocTournamentFeatureEnabledGetter {
    bool Enabled() override { return true; }
};

// Holds one state object for the life of the fixture, so progress written by the system is what it
// reads back later, across leagues too. Other settings types get null.
struct Settings final : TestSupport::UserSettingsStub {
    std::shared_ptr<void> GetSettingsOfType(std::type_index type) override {
        return type == typeid(EOCL::EndOfContentLevelsPersistableState)
                   ? std::static_pointer_cast<void>(state)
                   : nullptr;
    }
    void SaveLocalSettings() override { ++saves; }
    std::shared_ptr<EOCL::EndOfContentLevelsPersistableState> state =
        std::make_shared<EOCL::EndOfContentLevelsPersistableState>();
    int saves = 0;
};

// Describes a loaded database of 20 levels under the id "main". It has no assets to give: Get
// returns null for every index.
struct AssetDatabase final : LAD::ILevelAssetDatabase {
    std::string Id() const override { return "main"; }
    std::int32_t NumAvailable() const override { return 20; }
    std::int32_t GetRevision() const override { return 1; }
    std::string GetAssetBundleName() const override { return ""; }
    bool IsLoaded() const override { return true; }
    std::shared_ptr<LAD::ILevelAssetProxy> Get(std::int32_t, const std::string&) override { return nullptr; }
    std::shared_ptr<LAD::LevelAssetDatabaseMetaData> MetaData() const override { return nullptr; }
};

// Knows only the id "main" and answers null for others. Each request is recorded so a test can see
// which database the list was resolved against.
struct AssetDatabases final : LAD::ILevelAssetDatabaseGetter {
    std::shared_ptr<LAD::ILevelAssetDatabase> Get(const std::string& id) override {
        asked.push_back(id);
        return id == "main" ? db : nullptr;
    }
    std::shared_ptr<AssetDatabase> db = std::make_shared<AssetDatabase>();
    std::vector<std::string> asked;
};

// Carries nothing but its zero-based index, from which the human number follows: index 5 is level
// 6. Without an asset of its own it contributes no moves to the adjustment.
struct Level final : LA::ILevelProxy {
    explicit Level(std::int32_t index) : index(index) {}
    std::int32_t index;
    std::string ContentHash() const override { return ""; }
    std::int32_t Index() const override { return index; }
    std::int32_t HumanNumber() const override { return index + 1; }
    std::string LevelAssetName() const override { return "level"; }
    std::string LevelType() const override { return ""; }
    std::string Difficulty() const override { return ""; }
    std::string TrackId() const override { return ""; }
    std::string DisplayName() const override { return ""; }
    bool HasTutorial() const override { return false; }
    std::shared_ptr<LA::ILevelLocationData> LocationData() const override { return nullptr; }
    std::shared_ptr<BoardEngine::ILevelAsset> LoadLevelAsset() override { return nullptr; }
    std::int32_t GetLevelEnumValue(std::type_index) const override { return 0; }
};

struct MainDatabase final : LA::ILevelDatabase {
    std::string Id() const override { return "BrisevaleGameboardGameCoreLevelDatabase"; }
    std::int32_t NumAvailableLevels() const override { return 20; }
    // Builds a new proxy for any index without checking the range, so levels must be compared by
    // Index() and not by pointer.
    std::shared_ptr<LA::ILevelProxy> GetProxy(std::int32_t index) override {
        return std::make_shared<Level>(index);
    }
};

struct MainDatabaseGetter final : LA::IMainLevelsDatabaseGetter {
    std::shared_ptr<LA::ILevelDatabase> Get() override { return db; }
    std::shared_ptr<MainDatabase> db = std::make_shared<MainDatabase>();
};

// The pointer is public so that a test can edit the list, or set it to null to act out a
// configuration that was not read.
struct ListConfig final : Config::IConfigGetter<EOCL::EndOfContentLevelsConfig> {
    std::shared_ptr<EOCL::EndOfContentLevelsConfig> Get() override { return config; }
    std::shared_ptr<EOCL::EndOfContentLevelsConfig> config =
        std::make_shared<EOCL::EndOfContentLevelsConfig>();
};

// A finished level session reduced to won or lost; the remaining data is fixed. It reaches the
// system through the session events, not by a direct call.
struct Session final : LA::ILevelSessionData {
    explicit Session(bool won) : won(won) {}
    bool won;
    std::string id = "s";
    LA::LevelPlayingContext context{"Main", "Regular", "Normal"};
    const std::string& SessionId() const override { return id; }
    bool CompletedLevel() const override { return won; }
    const LA::LevelPlayingContext& Context() const override { return context; }
    std::shared_ptr<LA::ICustomLevelSessionData> FindCustomData(std::type_index) const override {
        return nullptr;
    }
};

// Composes the system over the real feature manager. A league is started through the activation,
// the source then offers the list's current level, and a final result raised on the session events
// moves the list on. Tests steer it through the progression, the league and the results.
class EocLevelSelectionTest : public FeatureManagerFixture {
protected:
    EocLevelSelectionTest() {
        // The handler is registered before the activation is built, which receives both the
        // manager and this same handler.
        Manager().RegisterFeatureHandler(handler);
        // The manager belongs to the base fixture, so the shared pointer gets a deleter that does
        // nothing; a normal one would delete an object it doesn't own.
        manager = std::shared_ptr<FM::IFeatureManager>(&Manager(), [](FM::IFeatureManager*) {});
        activation = std::make_shared<EocTournamentActivation>(manager, handler, progression,
                                                               std::make_shared<Switch>());
        // Each entry is a zero-based level index followed by its moves, so {5, 30} is level index
        // 5 with 30 moves. The expected values in the tests below come from these three entries.
        listConfig->config->Levels = {{5, 30}, {8, 34}, {11, 28}};
        auto list = std::make_shared<ConfiguredEndOfContentLevels>(listConfig);
        // One list object is passed for two of the services, so both roles read the same
        // configuration.
        system = std::make_unique<EndOfContentLevelSelectorSystem>(EndOfContentLevelSelectorServices{
            details, assetDatabases, settings, manager, events, moves, list, list});
        // Built last because it takes the level selector that the system has just created.
        source =
            std::make_shared<EndOfContentNextLevelSource>(progression, system->levelSelector, mainDatabase);
    }

    // Puts a single league on offer and activates it. The assertions here leave only this helper
    // when they fail; the calling test carries on, so its later failures may be mere consequences.
    void StartLeague(const std::string& id) {
        // Drops what was on offer earlier, so a second call can't find the previous league again.
        provider->available.clear();
        // The window opened ten seconds ago and closes in two hours, so the league is running at
        // the fixture's current time.
        auto feature = List(id, clock->now - 10, clock->now + 7200, 4, "eoc-tournament");
        (*feature->MetaData)["lp"] = 1;
        cache->Set(*feature);
        ASSERT_TRUE(activation->CanActivateFeature());
        activation->ActivateFeature();
        ASSERT_TRUE(activation->IsActive());
    }
    // Turns "no level" into -1, which can't be mistaken for a real level because valid list
    // entries have no negative index.
    std::int32_t NextLevel() {
        auto level = source->TryGet();
        return level ? level->Index() : -1;
    }
    void Finish(bool won) { events->InvokeFinalResult(std::make_shared<Session>(won)); }

    std::shared_ptr<EocTournamentFeatureHandler> handler = std::make_shared<EocTournamentFeatureHandler>(
        std::make_shared<EocTournamentMetaDataUpgrader>(), nullptr);
    std::shared_ptr<FM::IFeatureManager> manager;
    std::shared_ptr<Progression> progression = std::make_shared<Progression>();
    std::shared_ptr<EocTournamentActivation> activation;
    // Uses the progression, so it must stay declared after it: member initialisers run in order of
    // declaration.
    std::shared_ptr<EndOfContentLevelsClientDetails> details =
        std::make_shared<EndOfContentLevelsClientDetails>(progression);
    std::shared_ptr<AssetDatabases> assetDatabases = std::make_shared<AssetDatabases>();
    std::shared_ptr<Settings> settings = std::make_shared<Settings>();
    std::shared_ptr<LA::LevelSessionEvents> events = std::make_shared<LA::LevelSessionEvents>();
    std::shared_ptr<Client::LevelProgress::MovesAdjustment> moves =
        std::make_shared<Client::LevelProgress::MovesAdjustment>();
    std::shared_ptr<ListConfig> listConfig = std::make_shared<ListConfig>();
    std::shared_ptr<MainDatabaseGetter> mainDatabase = std::make_shared<MainDatabaseGetter>();
    // The system and the source are declared last and so destroyed first, while the services they
    // were given still exist in the fixture.
    std::unique_ptr<EndOfContentLevelSelectorSystem> system;
    std::shared_ptr<EndOfContentNextLevelSource> source;
};

TEST_F(EocLevelSelectionTest, TheListPlaysOnlyWhileALeagueRunsPastTheLastMainLevel) {
    EXPECT_EQ(NextLevel(), -1) << "no league: the main levels' own rule applies";
    EXPECT_FALSE(system->levelSelector->HasAvailableLevel());
    StartLeague("eoc-1");
    EXPECT_EQ(NextLevel(), 5);
    EXPECT_EQ(assetDatabases->asked.back(), "main") << "the list's levels are the main database's";
    progression->levelNumber = 20;
    EXPECT_EQ(NextLevel(), -1) << "a main level left is played first";
    // Put back past the last level, so that the final -1 can only come from the league having
    // ended.
    progression->levelNumber = 21;
    activation->DeactivateFeature();
    EXPECT_EQ(NextLevel(), -1) << "the league over";
}

TEST_F(EocLevelSelectionTest, AWonLevelMovesTheListOnAndANewLeagueStartsItAgain) {
    StartLeague("eoc-1");
    // Progress starts at 1 and rises by one per win, and the level is entry (progress - 1) modulo
    // 3. Progress 2 gives entry 1, level 8; progress 4 gives 3 modulo 3 = 0, so the list wraps to
    // level 5. The loss in the second row changes neither value.
    const struct {
        bool won;
        std::int32_t next, progress;
    } steps[] = {{true, 8, 2}, {false, 8, 2}, {true, 11, 3}, {true, 5, 4}, {true, 8, 5}};
    ASSERT_EQ(NextLevel(), 5);
    for (const auto& step : steps) {
        Finish(step.won);
        EXPECT_EQ(NextLevel(), step.next) << "after a " << (step.won ? "win" : "loss");
        EXPECT_EQ(system->levelProgress->CurrentProgress(), step.progress);
    }
    activation->DeactivateFeature();
    // The result still reaches the system, since the events know nothing of leagues; the system
    // itself has to ignore it.
    Finish(true);
    EXPECT_EQ(system->levelProgress->CurrentProgress(), 5) << "a win with no league running counts nothing";

    // The new id is what restarts the list. The saved state still stood at progress 5 from the
    // first league, and must read as index 0 and progress 1 now.
    StartLeague("eoc-2");
    EXPECT_EQ(system->levelProgress->CurrentLevelIndex(), 0);
    EXPECT_EQ(system->levelProgress->CurrentProgress(), 1);
    EXPECT_EQ(NextLevel(), 5);

    // Moves on to level 8 first, since a reset at the start of the list would change nothing.
    Finish(true);
    ASSERT_EQ(NextLevel(), 8);
    // ForceResetProgression returns a callable, not the reset itself. This line checks that one
    // has been set; the second pair of parentheses below runs it.
    ASSERT_TRUE(details->ForceResetProgression());
    details->ForceResetProgression()();
    EXPECT_EQ(NextLevel(), 5) << "the host's forced reset";
}

TEST_F(EocLevelSelectionTest, TheMovesAdjusterIsRegisteredAndAnswersForTheListsLevel) {
    Level level(5);
    // Even without a league the calculation returns a usable result, only with no adjusters in it.
    EXPECT_EQ(moves->CalculateAdjustment(level)->AdjustersCount(), 0) << "no league, no adjustment";
    StartLeague("eoc-1");
    auto result = moves->CalculateAdjustment(level);
    ASSERT_EQ(result->AdjustersCount(), 1);
    EXPECT_EQ(result->Adjustments[0].Id, "eocLevels");
    // The stand-in level has no data of its own, so the change is the listed moves whole.
    EXPECT_EQ(result->Adjustments[0].Moves, 30);
    // The win moves the list to its second entry, {8, 34}, so the adjuster must answer with that
    // entry's moves and no longer with 30.
    Finish(true);
    EXPECT_EQ(moves->CalculateAdjustment(Level(8))->Adjustments[0].Moves, 34);
}

TEST(ConfiguredEndOfContentLevels, AListIsValidWhenItNamesLevelsWithMoves) {
    // The first row holds the lowest accepted values, index 0 and one move. In the third row a
    // valid entry doesn't save the list: one bad entry makes the whole of it invalid.
    const struct {
        const char* name;
        std::vector<EOCL::EndOfContentLevelConfigEntry> levels;
        bool valid;
    } cases[] = {
        {"two levels", {{0, 20}, {19, 1}}, true},
        {"empty", {}, false},
        {"a negative level index", {{0, 20}, {-1, 20}}, false},
        {"an entry without moves", {{3, 0}}, false},
    };
    for (const auto& c : cases) {
        auto config = std::make_shared<ListConfig>();
        config->config->Levels = c.levels;
        ConfiguredEndOfContentLevels list(config);
        EXPECT_EQ(list.IsConfigValid(), c.valid) << c.name;
        // Validity doesn't filter the list: the row with the negative index still returns both of
        // its entries. Callers must ask IsConfigValid before using them.
        EXPECT_EQ(list.GetLevels().Levels.size(), c.levels.size()) << c.name;
    }
    auto none = std::make_shared<ListConfig>();
    // A null configuration has to behave like an empty list: invalid, yet still readable through
    // GetLevels.
    none->config = nullptr;
    EXPECT_FALSE(ConfiguredEndOfContentLevels(none).IsConfigValid()) << "configuration not read";
    EXPECT_TRUE(ConfiguredEndOfContentLevels(none).GetLevels().Levels.empty());
}

} // namespace

} // namespace EndOfContentLevelSelectionTest
