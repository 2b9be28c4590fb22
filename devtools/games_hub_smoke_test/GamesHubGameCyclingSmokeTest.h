#pragma once

#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"
#include "core/fibers/FiberRunner.h"
#include "core/fibers/Routine.h"
#include "game/games_hub/GameId.h"
#include "levels/abstractions/LevelSession.h"
#include "platform/engine/core/Signal.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace KorvaneModules::SmokeTest {
class ISmokeTest;
}
namespace KorvaneModules::GamesHub {
class IGameRegistry;
class ISelectedGameProvider;
namespace Lifetime {
class IGameSwitchFlow;
}
} // namespace KorvaneModules::GamesHub

namespace KorvaneModules::GamesHub::SmokeTest {

// Plays the automated smoke test over every game core: two completed levels per game, switching
// game between levels, and back to the first game at the end.
class GamesHubGameCyclingSmokeTest {
public:
    static constexpr std::int32_t LevelsPerGame = 2;
    // The game switch behind a transition; ends when the new game is in place.
    using SwitchTo = std::function<Fibers::Routine(GameId)>;

    GamesHubGameCyclingSmokeTest(std::shared_ptr<KorvaneModules::SmokeTest::ISmokeTest> smokeTest,
                                 std::shared_ptr<IGameRegistry> gameRegistry,
                                 std::shared_ptr<ISelectedGameProvider> selectedGameProvider,
                                 SwitchTo switchTo,
                                 std::shared_ptr<LevelAbstractions::ILevelSessionEvents> levelSessionEvents);

    bool IsRunning() const { return isCycling_; }
    std::int32_t PlayedCount() const { return playedCount_; }
    void Start();
    void Stop();

private:
    Fibers::Routine StartRoutine();
    Fibers::Routine FinishRoutine();
    void OnSessionEnded(const std::shared_ptr<LevelAbstractions::ILevelSessionData>& data);
    void RunOwned(Fibers::Routine routine);

    std::shared_ptr<KorvaneModules::SmokeTest::ISmokeTest> smokeTest_;
    std::shared_ptr<IGameRegistry> gameRegistry_;
    std::shared_ptr<ISelectedGameProvider> selectedGameProvider_;
    SwitchTo switchTo_;
    std::shared_ptr<LevelAbstractions::ILevelSessionEvents> levelSessionEvents_;
    bool isCycling_ = false;
    std::int32_t playedCount_ = 0;
    Engine::Subscription sessionEnded_;
    // The test's routines use `this`: they run on fibers it owns, which die with it.
    Fibers::FiberRunner routines_{Fibers::FiberBucket::Update};
};

// Known to the container and composed by no start-up list: it builds the test and keeps it nowhere.
class GamesHubGameCyclingSmokeTestSystemComposer final : public SystemComposition::ISystemComposer {
public:
    GamesHubGameCyclingSmokeTestSystemComposer(
        std::shared_ptr<KorvaneModules::SmokeTest::ISmokeTest> smokeTest,
        std::shared_ptr<IGameRegistry> gameRegistry,
        std::shared_ptr<ISelectedGameProvider> selectedGameProvider,
        std::shared_ptr<Lifetime::IGameSwitchFlow> gameSwitchFlow,
        std::shared_ptr<LevelAbstractions::ILevelSessionEvents> levelSessionEvents);
};

void RegisterGamesHubSmokeTestTypes(ReflectionUtilities::TypeRegistry& registry);

} // namespace KorvaneModules::GamesHub::SmokeTest
