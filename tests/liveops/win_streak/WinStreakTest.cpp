/*
 * Runs the game-side pieces of the win streak against fakes for configuration, saved settings,
 * level progression and level results. The fixture composes a client over its shared fakes, so a
 * test steers it by changing a fake in place and reading again. Configuration flows into the tier
 * definition and the availability, while saved settings flow out as a state copy that must be
 * handed back to be stored. Later tests put the streak engine on top, and replay several app runs
 * over one store to see what an unfinished level costs.
 */
#include "liveops/win_streak/WinStreak.h"

#include "economy/boosters/BoosterModel.h"
#include "economy/boosters/BoosterServicesFactory.h"
#include "economy/boosters/GameCoreBoosterFlows.h"
#include "foundation/lifecycle/IApplicationLifeCycleEvents.h"
#include "levels/abstractions/LevelSession.h"
#include "levels/main_progression/MainLevelsProgression.h"
#include "levels/session_runner/LevelSessionRunner.h"
#include "liveops/level_streak/LevelStreakTrackingState.h"
#include "liveops/level_win_streak/LevelWinStreak.h"
#include "liveops/streak_core/StreakCore.h"
#include "tests/liveops/streak_core/StreakFakes.h"
#include "tests/support/LogCapture.h"
#include "tests/support/UserSettingsStub.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace WinStreakTest {

namespace Core = KorvaneModules::StreakCore;
namespace GI = KorvaneModules::GameItems;

using namespace Client::WinStreak;
using namespace StreakTesting;
namespace KM = KorvaneModules;
namespace Config = KorvaneModules::Configuration;
namespace Tracking = KorvaneModules::LevelStreakTracking;
using Avail = KM::StreakCore::StreakAvailabilityState;

// Plays both the typed getter and the repository for one config object. Get hands out the same
// pointer, so a test that edits the config changes it for whoever holds that pointer, yet nothing
// is announced until the test raises the updated signal itself.
struct ConfigSource final : Config::IConfigGetter<WinStreakConfig>, Config::IConfigurationRepository {
    std::shared_ptr<WinStreakConfig> Get() override {
        ++reads;
        return config;
    }
    std::int32_t GetVersion() override { return 1; }
    Engine::Signal<>& ConfigurationUpdated() override { return updated; }
    std::shared_ptr<WinStreakConfig> config = std::make_shared<WinStreakConfig>();
    Engine::Signal<> updated;
    int reads = 0;
};

struct ConfigFactory final : Config::IConfigurationGetterFactory, Config::IConfigurationRepositoryGetter {
    explicit ConfigFactory(std::shared_ptr<ConfigSource> source) : source(std::move(source)) {}
    std::shared_ptr<Config::IConfigurationRepositoryGetter> GetRepositoryGetter() override {
        // The pointer is built with an empty owner, so it refers to this factory without keeping
        // it alive. The factory must outlive whatever holds the result; as a fixture member it
        // does, since a client made in a test body goes first.
        return std::shared_ptr<Config::IConfigurationRepositoryGetter>(std::shared_ptr<void>(), this);
    }
    std::shared_ptr<void> GetConfigOfType(std::type_index) override { return source->Get(); }
    std::shared_ptr<ConfigSource> source;
};

struct Progression final : KM::MainLevelsProgression::IMainLevelsProgression {
    std::function<void()>& ProgressionChanged() override { return changed; }
    std::int32_t CurrentLevelIndex() override { return index; }
    std::int32_t CurrentLevelNumber() override { return index + 1; }
    bool CompletedAllAvailableLevels() override { return false; }
    std::int32_t NumAvailableLevels() override { return 100; }
    std::function<void()> changed;
    std::int32_t index = 0;
};

struct Settings final : TestSupport::UserSettingsStub {
    std::shared_ptr<void> GetSettingsOfType(std::type_index) override { return state; }
    void SaveLocalSettings() override { ++saves; }
    std::shared_ptr<WinStreakPersistableState> state = std::make_shared<WinStreakPersistableState>();
    int saves = 0;
};

struct Registerer final : Tracking::ILevelStreakTrackingFinalResultObserverRegisterer {
    void Register(std::shared_ptr<Tracking::ILevelStreakTrackingFinalResultObserver> observer) override {
        observers.push_back(std::move(observer));
    }
    // Reports a level's result to the observers in the order they registered. The number is the
    // count of wins in a row after that level, so 0 stands for a loss; the other fields of the
    // state keep their defaults.
    void Tell(std::int32_t currentWinStreak) {
        Tracking::LevelStreakTrackingState state;
        state.CurrentWinStreak = currentWinStreak;
        for (const auto& observer : observers)
            observer->HandleFinalResult(state);
    }
    std::vector<std::shared_ptr<Tracking::ILevelStreakTrackingFinalResultObserver>> observers;
};

WinStreakItem ConfigItem(const char* id, std::int32_t amount) {
    WinStreakItem item;
    item.Id = id;
    item.Amount = amount;
    return item;
}

// Builds the booster lookup over a database holding just these ids. The other collaborators are
// null, so the result is meant for looking up ids and not for calls that need one of those.
std::shared_ptr<KM::Boosters::IBoosters> BoostersKnowing(std::vector<std::string> ids) {
    auto database = std::make_shared<KM::Boosters::BoostersDatabase>();
    for (auto& id : ids) {
        auto booster = std::make_shared<KM::Boosters::BoosterMetaData>();
        booster->id = std::move(id);
        database->boosters.push_back(booster);
    }
    return std::make_shared<KM::Boosters::Boosters>(nullptr, nullptr, nullptr, nullptr, database, nullptr);
}

class WinStreakTest : public ::testing::Test {
protected:
    // Edits the shared config in place: switches the feature on and replaces the earlier tiers. It
    // raises no update, so a definition already built stays as it was.
    void Tiers(std::vector<std::vector<WinStreakItem>> tiers) {
        source->config->FeatureEnabled = true;
        source->config->Tiers.clear();
        for (auto& items : tiers)
            source->config->Tiers.push_back({std::move(items)});
    }
    ClientLevelWinStreakSystemComposer Client() {
        return ClientLevelWinStreakSystemComposer(
            factory, source, std::make_shared<Korvane::UserSettingsGetterFactory>(settings), settings,
            progression);
    }

    // Members are initialised in the order of declaration and the factory takes the source as its
    // argument, so the source has to stay above it.
    std::shared_ptr<ConfigSource> source = std::make_shared<ConfigSource>();
    std::shared_ptr<ConfigFactory> factory = std::make_shared<ConfigFactory>(source);
    std::shared_ptr<Settings> settings = std::make_shared<Settings>();
    std::shared_ptr<Progression> progression = std::make_shared<Progression>();
};

TEST_F(WinStreakTest, TheRulesAndTheDisplayOpenByLevelIndexTheDisplayOneIndexEarlier) {
    struct Case {
        bool enabled;
        std::int32_t unlocksAt;
        std::int32_t index;
        Avail rules;
        Avail display;
    };
    // With an unlock value of 10, the rules compare the index: 9 is too low and 10 opens. The
    // display is already open at index 9, whose level number is 10, and still locked at 8. A
    // disabled feature wins even at index 50, and an unlock value of 0 is open from the start.
    const Case cases[] = {
        {false, 0, 0, Avail::Disabled, Avail::Disabled},
        {false, 10, 50, Avail::Disabled, Avail::Disabled},
        {true, 10, 8, Avail::Locked, Avail::Locked},
        {true, 10, 9, Avail::Locked, Avail::Available},
        {true, 10, 10, Avail::Available, Avail::Available},
        {true, 10, 11, Avail::Available, Avail::Available},
        {true, 0, 0, Avail::Available, Avail::Available},
    };
    // One client serves the whole table, so its providers must read the config and the index on
    // each Get; a value kept from an earlier row would fail a later one.
    auto client = Client();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.enabled << " " << c.unlocksAt << " at " << c.index);
        source->config->FeatureEnabled = c.enabled;
        source->config->UnlocksAtMainProgression = c.unlocksAt;
        progression->index = c.index;
        EXPECT_EQ(client.streakAvailabilityProvider->Get(), c.rules);
        const WinStreakDisplayState display = client.streakDisplayStateProvider->Get();
        EXPECT_EQ(display.AvailabilityState, c.display);
        EXPECT_EQ(display.UnlockLevel, c.unlocksAt);
    }
}

TEST_F(WinStreakTest, TheDefinitionIsBuiltOnceAndAgainAfterAConfigurationUpdate) {
    Tiers({{ConfigItem("Inventory|BoosterBomb", 1), ConfigItem("Inventory|Coin", 20)},
           {ConfigItem("Inventory|BoosterRocket", 2)}});
    source->config->RefillPrice = std::make_shared<WinStreakItem>(ConfigItem("Inventory|Coin", 250));
    auto client = Client();
    auto first = client.levelWinStreakDefinitionRetriever->Get();
    ASSERT_EQ(first->Core->TierCount(), 2);
    EXPECT_EQ(first->Core->Tiers()[0].Items,
              (std::vector<GI::GameItemAmount>{Amount("BoosterBomb", 1), Amount("Coin", 20)}));
    EXPECT_EQ(first->Core->RefillCost(), 250);
    EXPECT_EQ(first->Core->RefillCurrency(), Item("Coin"));
    // Comparing the pointers, not the contents, shows that the second Get did not build another
    // definition.
    EXPECT_EQ(client.levelWinStreakDefinitionRetriever->Get(), first) << "cached";

    Tiers({{ConfigItem("Inventory|Coin", 5)}});
    EXPECT_EQ(client.levelWinStreakDefinitionRetriever->Get()->Core->TierCount(), 2) << "until an update";
    source->updated.Raise();
    EXPECT_EQ(client.levelWinStreakDefinitionRetriever->Get()->Core->TierCount(), 1);

    // Bad entries are read as the ids are parsed, each logged; no tiers gives tier count 0.
    TestSupport::LogCapture logs;
    // The first id lacks the domain part and the second amount is negative. Neither entry is
    // dropped: both keep their place in the tier, one with its name still readable and one with -2
    // as given. The log capture begins after the earlier builds, so the two warnings belong to
    // these two entries.
    Tiers({{ConfigItem("Coin", 3), ConfigItem("Inventory|Gem", -2)}});
    source->updated.Raise();
    auto odd = client.levelWinStreakDefinitionRetriever->Get();
    EXPECT_EQ(odd->Core->Tiers()[0].Items[0].Id.ItemName(), "Coin");
    EXPECT_EQ(odd->Core->Tiers()[0].Items[1].Amount, -2);
    EXPECT_EQ(logs.Warnings().size(), 2u);
    Tiers({});
    source->updated.Raise();
    EXPECT_EQ(client.levelWinStreakDefinitionRetriever->Get()->Core->TierCount(), 0);
}

TEST_F(WinStreakTest, TheStateIsCopiedOutAndWrittenBackWithALocalSave) {
    *settings->state = WinStreakPersistableState();
    settings->state->CurrentTier = 2;
    settings->state->StreakLength = 4;
    auto client = Client();
    auto state = client.levelWinStreakStateAccess->GetCurrentState();
    EXPECT_EQ(state->Core->CurrentTier, 2);
    // Editing the copy must not reach the store, or a change could slip in without the save that
    // comes with HandleStateUpdated.
    state->Core->CurrentTier = 3;
    EXPECT_EQ(settings->state->CurrentTier, 2) << "a copy";
    state->Core->StreakTopLength = 9;
    client.levelWinStreakStateAccess->HandleStateUpdated(state);
    EXPECT_EQ(settings->state->CurrentTier, 3);
    EXPECT_EQ(settings->state->StreakLength, 4);
    EXPECT_EQ(settings->state->StreakTopLength, 9);
    EXPECT_EQ(settings->saves, 1);
}

TEST(WinStreakPersistableState, EachFieldMergesToTheLargestOfTheCopiesPresent) {
    auto make = [](int ct, int lt, int sl, int sbl) {
        WinStreakPersistableState s;
        s.CurrentTier = ct;
        s.LastTier = lt;
        s.StreakLength = sl;
        s.StreakTopLength = sbl;
        return s;
    };
    auto fields = [](const WinStreakPersistableState& s) {
        return std::vector<int>{s.CurrentTier, s.LastTier, s.StreakLength, s.StreakTopLength};
    };
    WinStreakPersistableState mine = make(2, 1, 5, 7);
    const WinStreakPersistableState newest = make(0, 2, 0, 9);
    // A null pointer is a copy that isn't there and takes no part. Field by field the largest
    // wins: tier max(2, 0) = 2, last tier max(1, 2) = 2, length max(5, 0) = 5, top length max(7,
    // 9) = 9. The result can thus mix fields from different copies.
    mine.MergeFromOther(&newest, nullptr);
    EXPECT_EQ(fields(mine), (std::vector<int>{2, 2, 5, 9}));
    const WinStreakPersistableState last = make(4, 0, 1, 1);
    mine.MergeFromOther(&newest, &last);
    EXPECT_EQ(fields(mine), (std::vector<int>{4, 2, 5, 9}));
}

TEST(WinStreakBoosters, ABoosterIsAKnownItemPartWhateverItsDomainAndGoesToTheNextBoard) {
    auto checker = WinStreakBoosterTypeChecker(BoostersKnowing({"BoosterBomb"}));
    EXPECT_TRUE(checker.IsBooster(GI::GameItemId("Inventory", "BoosterBomb")));
    EXPECT_TRUE(checker.IsBooster(GI::GameItemId("Elsewhere", "BoosterBomb")));
    EXPECT_FALSE(checker.IsBooster(GI::GameItemId("Inventory", "Coin")));
    EXPECT_FALSE(checker.IsBooster(GI::GameItemId("Inventory", "boosterbomb"))) << "exact";

    auto pending = std::make_shared<KM::Boosters::GameCore::PendingBoardBoosterRequests>();
    // The applier is a temporary, but it writes into the request list it shares with the test, so
    // the ids remain there after it is gone. They are queued by name, without their domain, in the
    // order given.
    WinStreakBoosterApplier(pending).Apply(
        {GI::GameItemId("Inventory", "BoosterBomb"), Item("BoosterRocket")});
    EXPECT_EQ(pending->GetPendingBoosterIds(), (std::vector<std::string>{"BoosterBomb", "BoosterRocket"}));

    PendingWinStreakBoosterRequests list;
    list.Enqueue("A");
    list.Enqueue("B");
    list.Enqueue("A");
    // Ids may be queued twice, and a removal takes out a single request, so the second A still
    // waits.
    list.Remove("A");
    EXPECT_EQ(list.GetPendingBoosterIds(), (std::vector<std::string>{"B", "A"})) << "the first equal entry";
}

// The game's pieces under the streak engine: wins climb, a loss resets, reached tiers' boosters
// wait for the next board and the rest reach the inventory, and a refill restores the top tier.
TEST_F(WinStreakTest, WonAndLostLevelsThroughTheEngineQueueTheReachedBoostersForTheNextBoard) {
    Tiers({{ConfigItem("Inventory|BoosterBomb", 1)},
           {ConfigItem("Inventory|BoosterRocket", 2)},
           {ConfigItem("Inventory|Coin", 30)}});
    source->config->RefillPrice = std::make_shared<WinStreakItem>(ConfigItem("Inventory|Coin", 250));
    auto client = Client();
    auto pending = std::make_shared<KM::Boosters::GameCore::PendingBoardBoosterRequests>();
    ClientLevelWinStreakBoosterSystemComposer boosters(BoostersKnowing({"BoosterBomb", "BoosterRocket"}),
                                                       pending);
    auto items = std::make_shared<RecordingItems>();
    Core::StreakCoreSystemComposer core{items};
    auto registerer = std::make_shared<Registerer>();
    auto events = std::make_shared<KM::LevelAbstractions::LevelSessionEvents>();
    // Wires the engine to the game: definition, state and availability come from the client,
    // results arrive through the registerer and attempt starts through the session events. The
    // registerer and the events must be the same objects the test drives later, or nothing would
    // reach the engine.
    KM::LevelWinStreak::LevelWinStreakSystemComposer engine(
        core.streakCore, client.levelWinStreakDefinitionRetriever, client.levelWinStreakStateAccess,
        client.streakAvailabilityProvider, registerer, events, boosters.boosterTypeChecker,
        boosters.levelWinStreakBoosterApplier);
    auto start = [&] {
        events->InvokeAttemptStarted(std::make_shared<KM::LevelSessionRunner::LevelSessionData>(
            "s", KM::LevelAbstractions::LevelPlayingContext("Main", "regular", "normal")));
    };

    start();
    EXPECT_TRUE(pending->GetPendingBoosterIds().empty()) << "tier 0 pays nothing";
    registerer->Tell(1);
    registerer->Tell(2);
    EXPECT_EQ(settings->state->CurrentTier, 2);
    EXPECT_EQ(settings->state->StreakLength, 2);
    // The start pays out tiers 1 and 2. Of the two rockets one is queued for the board and the
    // other is given to the inventory, 2 - 1 = 1; the single bomb leaves nothing over. Tier 3
    // isn't reached, so its coins don't appear.
    start();
    EXPECT_EQ(pending->GetPendingBoosterIds(), (std::vector<std::string>{"BoosterBomb", "BoosterRocket"}));
    ASSERT_EQ(items->given.size(), 1u);
    EXPECT_EQ(items->given[0].items, (std::vector<GI::GameItemAmount>{Amount("BoosterRocket", 1)}));

    registerer->Tell(0);
    EXPECT_EQ(settings->state->CurrentTier, 0);
    EXPECT_EQ(settings->state->LastTier, 2);
    // The refill costs 250 of the 300 coins, which leaves 50. It lifts the streak to tier 3, the
    // top, and not back to the lost tier 2.
    items->held["Inventory|Coin"] = 300;
    const KM::StreakCore::StreakContext refill{"winStreak", "refill", "levelEnd", ""};
    EXPECT_EQ(engine.levelWinStreak->TryRefillStreak(refill), KM::StreakCore::StreakRefillResult::Succeeded);
    EXPECT_EQ(settings->state->CurrentTier, 3);
    EXPECT_EQ(items->held["Inventory|Coin"], 50);

    // Locked below the unlock index: results leave the saved streak as it is.
    source->config->UnlocksAtMainProgression = 9;
    // At index 0 the rules are locked, so this loss, which would otherwise drop the tier to 0, is
    // ignored.
    registerer->Tell(0);
    EXPECT_EQ(settings->state->CurrentTier, 3);
}

struct LifeCycle final : KM::ApplicationLifeCycle::IApplicationLifeCycleEvents {
    Engine::Signal<>& ApplicationWillEnterForeground() override { return foreground; }
    Engine::Signal<>& BootCompleted() override { return booted; }
    void BootWasCompleted() override { booted.Raise(); }
    bool DidCompleteBootstrappingPreviousSession() override { return true; }
    Engine::Signal<> foreground, booted;
};

// The streak and the attempt mark, each kept by its type as the store keeps them.
struct StreakAndAttemptSettings final : TestSupport::UserSettingsStub {
    std::shared_ptr<void> GetSettingsOfType(std::type_index type) override {
        // Two kinds of settings live here, so the type decides which one is handed out; a type it
        // doesn't know gets null.
        if (type == typeid(WinStreakAttemptState)) return attempt;
        return type == typeid(WinStreakPersistableState) ? streak : nullptr;
    }
    void SaveLocalSettings() override { ++saves; }
    std::shared_ptr<WinStreakPersistableState> streak = std::make_shared<WinStreakPersistableState>();
    std::shared_ptr<WinStreakAttemptState> attempt = std::make_shared<WinStreakAttemptState>();
    int saves = 0;
};

// A level the app never finished costs the streak at the next start, as quitting it would; a level
// that ended, won or lost, leaves the start nothing to do.
TEST_F(WinStreakTest, ALevelTheAppNeverFinishedCostsTheStreakAtTheNextStart) {
    source->config->FeatureEnabled = true;
    auto store = std::make_shared<StreakAndAttemptSettings>();
    *store->streak = [] {
        WinStreakPersistableState state;
        state.CurrentTier = 2;
        state.LastTier = 1;
        state.StreakLength = 4;
        state.StreakTopLength = 6;
        return state;
    }();
    auto getters = std::make_shared<Korvane::UserSettingsGetterFactory>(store);
    ClientLevelWinStreakSystemComposer client(factory, source, getters, store, progression);
    const auto data = std::make_shared<KM::LevelSessionRunner::LevelSessionData>(
        "s", KM::LevelAbstractions::LevelPlayingContext("Main", "regular", "normal"));
    // One run of the game: its events and its start, as a new process has them.
    const auto run = [&](const std::function<void(KM::LevelAbstractions::LevelSessionEvents&)>& play) {
        // The events and the life cycle are locals handed over through pointers that don't own
        // them. They are declared before the composer, so they are destroyed after it and the
        // pointers stay valid for its whole life.
        KM::LevelAbstractions::LevelSessionEvents events;
        LifeCycle lifeCycle;
        WinStreakUnfinishedLevelSystemComposer reset(
            std::shared_ptr<KM::LevelAbstractions::ILevelSessionEvents>(std::shared_ptr<void>(), &events),
            std::shared_ptr<KM::ApplicationLifeCycle::IApplicationLifeCycleEvents>(std::shared_ptr<void>(),
                                                                                   &lifeCycle),
            getters, store, client.levelWinStreakStateAccess, client.streakAvailabilityProvider);
        // Boot comes after the composer is built and before the play, so the start deals with a
        // mark left by an earlier run and not with one this run is about to set.
        lifeCycle.BootWasCompleted();
        play(events);
    };

    run([&](auto& events) {
        events.InvokeAttemptStarted(data);
        data->SetCompletedStatus(true);
        events.InvokeFinalResult(data);
    });
    EXPECT_FALSE(store->attempt->AttemptInProgress);
    // An attempt starts and the run ends with no final result, as when the app is closed in the
    // middle of a level.
    run([&](auto& events) { events.InvokeAttemptStarted(data); });
    EXPECT_TRUE(store->attempt->AttemptInProgress) << "the attempt's mark must be saved while it runs";
    EXPECT_EQ(store->streak->CurrentTier, 2) << "nothing is lost before the next start";

    // A run that does nothing but boot finds the mark. Tier 2 becomes the last tier and the
    // current tier 0, the length goes from 4 to 0, the top length stays 6, and the mark is
    // cleared.
    run([](auto&) {});
    EXPECT_EQ(store->streak->CurrentTier, 0);
    EXPECT_EQ(store->streak->LastTier, 2);
    EXPECT_EQ(store->streak->StreakLength, 0);
    EXPECT_EQ(store->streak->StreakTopLength, 6);
    EXPECT_FALSE(store->attempt->AttemptInProgress);

    // Told once: a refill bought after that start is not taken again by the next one.
    store->streak->CurrentTier = 3;
    run([](auto&) {});
    EXPECT_EQ(store->streak->CurrentTier, 3);

    // Locked below its level, the streak is kept, as a quit keeps it there.
    source->config->UnlocksAtMainProgression = 9;
    // Index 0 is below 9, so the streak is locked during this unfinished attempt and at the next
    // boot. No mark may remain afterwards, or it could cost the streak once the level is reached.
    run([&](auto& events) { events.InvokeAttemptStarted(data); });
    run([](auto&) {});
    EXPECT_EQ(store->streak->CurrentTier, 3);
    EXPECT_FALSE(store->attempt->AttemptInProgress);
}

} // namespace WinStreakTest
