/*
 * Covers how a game's content becomes available and is then switched on. Availability treats a
 * game without a delivery entry as shipped with the app, and fetches the content of other games
 * through prerequisites while tracking whether a download is running. Activators are grouped by
 * game and run in order, and the activation task joins the two halves: it reads the selected game,
 * fetches its content if needed and then activates it. The work is done in coroutines, which the
 * tests step by hand through manual fibers so that the states in between can be checked.
 */
#include "boot/content/ISystemContentLoader.h"
#include "core/fibers/Fiber.h"
#include "game/games_hub/GameContentActivation.h"
#include "game/games_hub/GameContentAvailability.h"
#include "game/games_hub/GameCoreInfo.h"
#include "game/games_hub/GameCoreInfoRegistry.h"
#include "game/games_hub/GameRegistry.h"
#include "game/games_hub/SelectedGameProvider.h"
#include "tests/support/games_hub/FakeGame.h"
#include "tests/support/games_hub/FakePrerequisites.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace GameContentTest {

using namespace KorvaneModules::GamesHub;
using namespace KorvaneModules::GamesHub::GameCore;
using namespace KorvaneModules::GamesHub::Lifetime;
using Fibers::Fiber;
using Fibers::FiberBucket;
using TestSupport::FakeGame;

// Lists each id as a delivered game, using it for both arguments of its core info. The first list
// stays empty, so a game left out of ids has no delivery and counts as shipped in the app;
// DeliveredGames({}) makes that true of every game.
std::shared_ptr<GameCoreInfoRegistry> DeliveredGames(const std::vector<std::string>& ids) {
    std::vector<std::shared_ptr<GameCoreAssetDelivery>> deliveries;
    for (const auto& id : ids)
        deliveries.push_back(std::make_shared<GameCoreAssetDelivery>(
            std::make_shared<GameCoreInfo>(id, id), GameDownloadStrategy::Lazy, GameBundleLocation::Cdn));
    return std::make_shared<GameCoreInfoRegistry>(std::vector<std::shared_ptr<GameCoreInfo>>{}, deliveries);
}

TEST(GameContentAvailability, AGameShippedInTheAppIsAlwaysThere) {
    const auto prerequisites = std::make_shared<TestSupport::FakePrerequisites>();
    GameContentAvailability availability(prerequisites, DeliveredGames({}));
    const auto game = FakeGame::Make("board");
    EXPECT_TRUE(availability.IsAvailable(*game));
    EXPECT_EQ(availability.GetDownloadProgress(*game), 1.0f);
    EXPECT_TRUE(availability.PrerequisitesFor(*game).empty());
    // A manual fiber moves only when the test calls Step. For a shipped game the first step
    // already returns false, meaning the routine ended without waiting, and no prerequisite was
    // requested.
    Fiber fiber(availability.ResolveAsync(game), FiberBucket::Manual);
    EXPECT_FALSE(availability.IsDownloading(*game));
    EXPECT_FALSE(fiber.Step());
    EXPECT_TRUE(prerequisites->priorities.empty());
}

TEST(GameContentAvailability, ADeliveredGameIsDownloadingWhileItsResolutionRuns) {
    const auto prerequisites = std::make_shared<TestSupport::FakePrerequisites>();
    // The fake's progress is reported unchanged while the content is missing, in contrast to the
    // fixed 1.0 of a shipped game.
    prerequisites->progress = 0.25f;
    GameContentAvailability availability(prerequisites, DeliveredGames({"puzzle"}));
    const auto game = FakeGame::Make("puzzle");
    EXPECT_FALSE(availability.IsAvailable(*game));
    EXPECT_EQ(availability.GetDownloadProgress(*game), 0.25f);

    Fiber fiber(availability.ResolveAsync(game), FiberBucket::Manual);
    // The first two steps return true because the routine is still waiting, and the third returns
    // false as it ends. The game counts as downloading between those points and becomes available
    // only after the end.
    EXPECT_TRUE(fiber.Step());
    EXPECT_TRUE(availability.IsDownloading(*game));
    EXPECT_TRUE(fiber.Step());
    EXPECT_FALSE(fiber.Step());
    EXPECT_FALSE(availability.IsDownloading(*game));
    EXPECT_TRUE(availability.IsAvailable(*game));
    // The whole run makes exactly one request, at interactive priority.
    EXPECT_EQ(prerequisites->priorities, (std::vector<KorvaneModules::Prerequisites::DownloadPriority>{
                                             KorvaneModules::Prerequisites::DownloadPriority::Interactive}));
}

TEST(GameContentAvailability, ATerminatedResolutionIsNoLongerDownloading) {
    const auto prerequisites = std::make_shared<TestSupport::FakePrerequisites>();
    GameContentAvailability availability(prerequisites, DeliveredGames({"puzzle"}));
    const auto game = FakeGame::Make("puzzle");
    Fiber fiber(availability.ResolveAsync(game), FiberBucket::Manual);
    // One step gets the resolution under way, so that there is a running download to cut short.
    fiber.Step();
    ASSERT_TRUE(availability.IsDownloading(*game));
    // Terminating the fiber means the routine never reaches its normal end, so the downloading
    // mark has to be cleared on this path too. The content was not fetched, and the game stays
    // unavailable.
    fiber.Terminate();
    EXPECT_FALSE(availability.IsDownloading(*game));
    EXPECT_FALSE(availability.IsAvailable(*game));
}

// Writes "+name" on activation and "-name" on deactivation to a log shared by several activators,
// which makes their relative order visible. The log is held by reference and must outlive the
// activator.
class RecordingActivator final : public IGameContentActivator {
public:
    RecordingActivator(const char* gameId, std::string name, std::vector<std::string>& log)
        : gameId_(gameId), name_(std::move(name)), log_(log) {}
    // Inside this class the plain name GameId means this method, so the type has to be written
    // with its full path, here and for the field.
    KorvaneModules::GamesHub::GameId GameId() const override { return gameId_; }
    Fibers::Routine ActivateAsync() override {
        log_.push_back("+" + name_);
        co_yield nullptr;
    }
    Fibers::Routine DeactivateAsync() override {
        log_.push_back("-" + name_);
        co_yield nullptr;
    }

private:
    KorvaneModules::GamesHub::GameId gameId_;
    std::string name_;
    std::vector<std::string>& log_;
};

// Steps a routine until it finishes. The limit of 100 steps turns a routine that never ends into a
// test failure instead of a hang. A failed ASSERT leaves only this helper, so the calling test
// carries on.
void RunToEnd(Fibers::Routine routine) {
    Fiber fiber(std::move(routine), FiberBucket::Manual);
    for (int i = 0; i < 100 && fiber.Step(); ++i) {
    }
    ASSERT_TRUE(fiber.IsTerminated());
}

TEST(GameContentActivationRegistry, ActivatesInRegistrationOrderAndDeactivatesInReverse) {
    std::vector<std::string> log;
    GameContentActivationRegistry registry;
    EXPECT_EQ(registry.TryGet(GameId("g")), nullptr);
    registry.Register(std::make_shared<RecordingActivator>("g", "a", log));
    // Belongs to another game and is registered between the two for "g", so a lookup that mixed up
    // games would put "x" in the log.
    registry.Register(std::make_shared<RecordingActivator>("other", "x", log));
    registry.Register(std::make_shared<RecordingActivator>("g", "b", log));
    // One lookup returns a single activator that stands for everything registered under "g": a
    // then b on the way in, b then a on the way out.
    RunToEnd(registry.TryGet(GameId("g"))->ActivateAsync());
    RunToEnd(registry.TryGet(GameId("g"))->DeactivateAsync());
    EXPECT_EQ(log, (std::vector<std::string>{"+a", "+b", "-b", "-a"}));

    log.clear();
    // Registering after the group has been looked up and run must still extend it, with c last in
    // and first out.
    registry.Register(std::make_shared<RecordingActivator>("g", "c", log));
    EXPECT_EQ(registry.TryGet(GameId("g"))->GameId(), GameId("g"));
    RunToEnd(registry.TryGet(GameId("g"))->ActivateAsync());
    RunToEnd(registry.TryGet(GameId("g"))->DeactivateAsync());
    EXPECT_EQ(log, (std::vector<std::string>{"+a", "+b", "+c", "-c", "-b", "-a"}));
}

// Counts how often the selection is read, because the tests below check both when the choice is
// made and that it is made once.
class RecordingSelection final : public ISelectedGameProvider {
public:
    Engine::Signal<const GameId&>& SelectedChanged() override { return changed; }
    GameId Selected() override {
        ++reads;
        return selected;
    }
    void Select(const GameId&) override {}
    Engine::Signal<const GameId&> changed;
    GameId selected;
    int reads = 0;
};

TEST(GameContentActivationTask, FetchesMissingContentThenActivatesTheSelectedGame) {
    struct Case {
        const char* name;
        bool registered;
        bool delivered;
        bool fetchFails;
        std::vector<std::string> log;
        int resolutions;
    };
    // A fetch is expected only for a registered game that has a delivery entry. A failed fetch
    // does not stop activation, so the last row logs "+core" just like the one before it. In the
    // first row the activator for "g" exists, but without a registered game it is never run.
    const Case cases[] = {
        {"no game registered", false, false, false, {}, 0},
        {"shipped game: nothing to fetch", true, false, false, {"+core"}, 0},
        {"delivered game is fetched first", true, true, false, {"+core"}, 1},
        {"activated even when the fetch fails", true, true, true, {"+core"}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> log;
        const auto selection = std::make_shared<RecordingSelection>();
        selection->selected = GameId("g");
        const auto registry = std::make_shared<GameRegistry>();
        if (c.registered) registry->Register(FakeGame::Make("g"));
        const auto prerequisites = std::make_shared<TestSupport::FakePrerequisites>();
        prerequisites->failResolutions = c.fetchFails;
        const auto availability = std::make_shared<GameContentAvailability>(
            prerequisites,
            DeliveredGames(c.delivered ? std::vector<std::string>{"g"} : std::vector<std::string>{}));
        const auto activations = std::make_shared<GameContentActivationRegistry>();
        activations->Register(std::make_shared<RecordingActivator>("g", "core", log));

        RunToEnd(GameContentActivationSystemComposer::ActivateSelectedGame(selection, registry, availability,
                                                                           activations));
        // The selection is read exactly once in every row, including the one where no game is
        // found.
        EXPECT_EQ(selection->reads, 1);
        EXPECT_EQ(log, c.log);
        // The fake notes one priority per resolution, so the length of that list is the number of
        // fetches.
        EXPECT_EQ(static_cast<int>(prerequisites->priorities.size()), c.resolutions);
    }
}

// Stores registered routines without running them, so a test can separate what happens at
// registration from what happens during loading.
class RecordingContentLoader final : public KorvaneModules::SystemContentLoader::ISystemContentLoader {
public:
    void RegisterInitializer(std::string id, Fibers::Routine enumerator,
                             std::int32_t taskSizeWeight) override {
        ids.push_back(id);
        weights.push_back(taskSizeWeight);
        routines.push_back(std::move(enumerator));
    }
    void RegisterNetworkTask(std::string, Fibers::Routine, float, std::int32_t) override {}
    Fibers::Routine
    Run(std::shared_ptr<KorvaneModules::SystemContentLoader::SystemContentLoaderProgress>) override {
        // The co_return makes this function a coroutine, which gives it a valid Routine to return
        // although it does no work.
        co_return;
    }
    std::int32_t NumTasks() const override { return 0; }
    std::int32_t CompleteTasks() const override { return 0; }
    std::int32_t TotalTaskWeight() const override { return 0; }
    std::int32_t CompletedTaskWeight() const override { return 0; }
    std::int64_t NetworkBlockingTimeMs() const override { return 0; }

    std::vector<std::string> ids;
    std::vector<std::int32_t> weights;
    std::vector<Fibers::Routine> routines;
};

TEST(GameContentActivationTask, IsRegisteredAsOneLoadingTaskThatMakesTheFirstChoice) {
    const auto selection = std::make_shared<RecordingSelection>();
    const auto loader = std::make_shared<RecordingContentLoader>();
    const auto registry = std::make_shared<GameRegistry>();
    GameContentActivationSystemComposer composer(
        selection, registry,
        std::make_shared<GameContentAvailability>(std::make_shared<TestSupport::FakePrerequisites>(),
                                                  DeliveredGames({})),
        loader);
    EXPECT_EQ(loader->ids, (std::vector<std::string>{"GameContentActivation"}));
    EXPECT_EQ(loader->weights, (std::vector<std::int32_t>{1}));
    // Building the composer registers the task but must not read the selection yet; that happens
    // only when the loader runs the routine.
    EXPECT_EQ(selection->reads, 0);
    // The routine is moved out of the loader because the fiber takes ownership of it, so it can be
    // run only once. The game registry is empty here, so the run reads the selection and has
    // nothing to activate.
    RunToEnd(std::move(loader->routines.at(0)));
    EXPECT_EQ(selection->reads, 1);
    EXPECT_NE(composer.activationRegistry, nullptr);
}

} // namespace GameContentTest
