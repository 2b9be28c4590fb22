/*
 * Cycles the smoke test through the registered games by counting completed levels. Start
 * subscribes to session ends and queues a routine that selects the first game and starts the smoke
 * test; from then on each completed level triggers either a switch to the next game or, after the
 * last one, the finish routine. Game switches run as fiber routines owned by the test, begun on a
 * later frame than the call that queued them. isCycling_ guards against a double start and against
 * sessions that end outside a run.
 */
#include "devtools/games_hub_smoke_test/GamesHubGameCyclingSmokeTest.h"

#include "base/reflection/TypeRegistry.h"
#include "game/games_hub/GameRegistry.h"
#include "game/games_hub/GameSwitching.h"
#include "game/games_hub/IGame.h"
#include "game/games_hub/SelectedGameProvider.h"
#include "game/smoke_test/SmokeTest.h"
#include "platform/engine/core/Debug.h"

namespace KorvaneModules::GamesHub::SmokeTest {

GamesHubGameCyclingSmokeTest::GamesHubGameCyclingSmokeTest(
    std::shared_ptr<KorvaneModules::SmokeTest::ISmokeTest> smokeTest,
    std::shared_ptr<IGameRegistry> gameRegistry, std::shared_ptr<ISelectedGameProvider> selectedGameProvider,
    SwitchTo switchTo, std::shared_ptr<LevelAbstractions::ILevelSessionEvents> levelSessionEvents)
    : smokeTest_(std::move(smokeTest)), gameRegistry_(std::move(gameRegistry)),
      selectedGameProvider_(std::move(selectedGameProvider)), switchTo_(std::move(switchTo)),
      levelSessionEvents_(std::move(levelSessionEvents)) {}

void GamesHubGameCyclingSmokeTest::Start() {
    // A second call during a run is ignored, so neither the count nor the subscription is
    // disturbed.
    if (isCycling_) return;
    if (gameRegistry_->All().empty()) {
        Engine::Debug::LogWarning("[GamesHub] Game-cycling smoke test: no games registered.");
        return;
    }
    isCycling_ = true;
    playedCount_ = 0;
    // Subscribed before the start routine runs, so the end of the very first level is already
    // observed.
    sessionEnded_ = levelSessionEvents_->AddSessionEnded(
        [this](const std::shared_ptr<LevelAbstractions::ILevelSessionData>& data) { OnSessionEnded(data); });
    RunOwned(StartRoutine());
}

void GamesHubGameCyclingSmokeTest::Stop() {
    if (!isCycling_) return;
    // The flag and the subscription go before the smoke test is stopped, so a session that ends
    // because of the stop is not counted and starts no switch. The played count stays readable
    // until the next Start.
    isCycling_ = false;
    sessionEnded_.Reset();
    smokeTest_->Stop();
}

namespace {

// As on the shared pool: the first step comes with the next frame.
Fibers::Routine NextFrame(Fibers::Routine routine) {
    // The routine was moved into this coroutine's frame, so it survives the wait and then runs
    // nested on the same fiber.
    co_yield nullptr;
    co_yield std::move(routine);
}

} // namespace

// OnSessionEnded queues its work through here, so a switch does not begin inside the event that
// reported the session's end. Finished fibers are recycled first, so they don't pile up over a
// long run.
void GamesHubGameCyclingSmokeTest::RunOwned(Fibers::Routine routine) {
    routines_.RecycleTerminated();
    routines_.Run(NextFrame(std::move(routine)));
}

Fibers::Routine GamesHubGameCyclingSmokeTest::StartRoutine() {
    const auto& games = gameRegistry_->All();
    // Checked again because this runs a frame after Start, and front() on an empty list is
    // undefined.
    if (games.empty()) co_return;
    // A shared pointer copy rather than a reference into the list, because it is used again after
    // the switch has suspended this routine.
    std::shared_ptr<IGame> first = games.front();
    // When the first game is already selected the switch is skipped. Otherwise the routine waits
    // for it, so the smoke test starts in the right game.
    if (!(selectedGameProvider_->Selected() == first->Id())) co_yield switchTo_(first->Id());
    Engine::Debug::Log("[GamesHub] Game-cycling smoke test: playing '" + first->DisplayName() +
                       "' (level 1/" +
                       std::to_string(LevelsPerGame * static_cast<std::int32_t>(games.size())) + ").");
    smokeTest_->Start(true);
}

Fibers::Routine GamesHubGameCyclingSmokeTest::FinishRoutine() {
    // The cycle ends before the switch back, so nothing that happens in the first game afterwards
    // counts as another played level.
    Stop();
    const auto& games = gameRegistry_->All();
    if (!games.empty()) co_yield switchTo_(games.front()->Id());
}

void GamesHubGameCyclingSmokeTest::OnSessionEnded(
    const std::shared_ptr<LevelAbstractions::ILevelSessionData>& data) {
    // Only completed levels advance the cycle; a session that ended without completing its level
    // leaves the count and the game as they are.
    if (!isCycling_ || !data || !data->CompletedLevel()) return;
    const auto& games = gameRegistry_->All();
    const auto count = static_cast<std::int32_t>(games.size());
    if (count == 0) return;
    const std::int32_t played = ++playedCount_;
    // Worked out from the current registry on each call, not fixed at Start.
    const std::int32_t total = LevelsPerGame * count;
    if (played < total) {
        // The count is already increased, so it indexes the next game and wraps around. With three
        // games the total is 6: completions 1 to 5 pick indices 1, 2, 0, 1, 2, and the sixth
        // finishes. Each game is thus played once per round, not twice in a row. With a single
        // game the index is always 0, so the switch goes to that same game.
        const std::shared_ptr<IGame>& next = games[static_cast<std::size_t>(played % count)];
        Engine::Debug::Log("[GamesHub] Game-cycling smoke test: switching to '" + next->DisplayName() +
                           "' (level " + std::to_string(played + 1) + "/" + std::to_string(total) + ").");
        RunOwned(switchTo_(next->Id()));
        return;
    }
    Engine::Debug::Log("[GamesHub] Game-cycling smoke test complete — played " + std::to_string(played) +
                       " level(s) across " + std::to_string(count) + " game(s); switching back to '" +
                       games.front()->DisplayName() + "'.");
    // Finishing is queued too, so Stop resets the session subscription after this callback has
    // returned.
    RunOwned(FinishRoutine());
}

// Adapts the switch flow to the test's SwitchTo function. The lambda holds the flow by shared
// pointer, so the flow lives at least as long as the function that calls it.
GamesHubGameCyclingSmokeTestSystemComposer::GamesHubGameCyclingSmokeTestSystemComposer(
    std::shared_ptr<KorvaneModules::SmokeTest::ISmokeTest> smokeTest,
    std::shared_ptr<IGameRegistry> gameRegistry, std::shared_ptr<ISelectedGameProvider> selectedGameProvider,
    std::shared_ptr<Lifetime::IGameSwitchFlow> gameSwitchFlow,
    std::shared_ptr<LevelAbstractions::ILevelSessionEvents> levelSessionEvents) {
    // Built and dropped: a developer build that wants it keeps its own.
    GamesHubGameCyclingSmokeTest(
        std::move(smokeTest), std::move(gameRegistry), std::move(selectedGameProvider),
        [gameSwitchFlow](GameId id) { return gameSwitchFlow->SwitchTo(std::move(id)); },
        std::move(levelSessionEvents));
}

void RegisterGamesHubSmokeTestTypes(ReflectionUtilities::TypeRegistry& registry) {
    auto assembly = registry.Assembly("com.zarozudidado.gameshub.smoketest");
    assembly.Interface<KorvaneModules::SmokeTest::ISmokeTest>("KorvaneModules.SmokeTest.ISmokeTest");
    assembly.Interface<Lifetime::IGameSwitchFlow>("KorvaneModules.GamesHub.Lifetime.IGameSwitchFlow");
    assembly.Interface<LevelAbstractions::ILevelSessionEvents>(
        "KorvaneModules.LevelAbstractions.ILevelSessionEvents");
    // The parameter names are listed in the same order as the constructor's types; a change to the
    // constructor has to be repeated in both lists.
    assembly
        .Class<GamesHubGameCyclingSmokeTestSystemComposer>(
            "KorvaneModules.GamesHub.SmokeTest.GamesHubGameCyclingSmokeTestSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<KorvaneModules::SmokeTest::ISmokeTest>, std::shared_ptr<IGameRegistry>,
                     std::shared_ptr<ISelectedGameProvider>, std::shared_ptr<Lifetime::IGameSwitchFlow>,
                     std::shared_ptr<LevelAbstractions::ILevelSessionEvents>>(
            {.Parameters = {"smokeTest", "gameRegistry", "selectedGameProvider", "gameSwitchFlow",
                            "levelSessionEvents"}});
}

} // namespace KorvaneModules::GamesHub::SmokeTest
