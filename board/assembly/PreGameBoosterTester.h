#pragma once

#include "board/assembly/GameboardSession.h"
#include "core/fibers/Fiber.h"
#include "core/fibers/Routine.h"
#include "platform/engine/core/Signal.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace BoardEngine {
class BoardCaches;
class IGameBoard;
class IBoardInput;
class IBoosterUtility;
} // namespace BoardEngine

namespace BoardEngine::LevelTesting {

// The switch of the pre-game booster tester: off in every build. A level-testing tool that wants
// the tester turns it on for its own boards through its configuration (below), never for all.
class PreGameBoosterSpawnerToggle {
public:
    static bool EnablePGBTesting() { return false; }
};

enum class BoosterType : std::int32_t { None = 0, Rocket = 10, Bomb = 20, Magic = 30 };

// Which pre-game boosters a tested board gets: those of a simulated win-streak level, then the
// simulated unlimited ones.
class PreGameBoosterSpawnerConfig {
public:
    // Rebuilt on each use from the board's booster spawn types.
    std::map<BoosterType, std::string> boosterName;
    // Shown under the heading "Win streak".
    std::vector<BoosterType> winStreakLevel1;
    std::vector<BoosterType> winStreakLevel2;
    std::vector<BoosterType> winStreakLevel3;
    // 0 to 3; 0 for none.
    std::int32_t winStrikeLevel = 0;
    // Shown under the heading "Pre-game boosters".
    bool unlimitedRocket = false;
    bool unlimitedBomb = false;
    bool unlimitedMagic = false;

    void InitDict();
    // Empty for None and for a type the table does not hold.
    std::string GetBoosterString(BoosterType type) const;
    void AddToList(const std::vector<BoosterType>& types, std::vector<std::string>& list) const;
    // The board booster ids to place, in order; none while the switch is off.
    std::vector<std::string>
    GetBoosters(bool enablePGBTesting = PreGameBoosterSpawnerToggle::EnablePGBTesting());
};

// Where a tested board's switch and configuration come from. Without one the tester uses the
// shipped switch and a default configuration, and so places nothing.
class IPreGameBoosterTesterConfiguration {
public:
    virtual ~IPreGameBoosterTesterConfiguration() = default;
    virtual bool EnablePGBTesting() const { return PreGameBoosterSpawnerToggle::EnablePGBTesting(); }
    virtual PreGameBoosterSpawnerConfig Load() const = 0;
};

} // namespace BoardEngine::LevelTesting

namespace BoardEngineLevelTesting {

// A developer tool, one per board session: once the board is unboxed and stable it places the
// configured pre-game boosters one after the other, with the board's input off, through the
// booster utility without input, as the pre-level flow does. With the switch off or nothing
// configured it does nothing at all.
class PreGameBoosterTester {
public:
    static constexpr float FIRST_SPAWN_DELAY = 1.0f;
    static constexpr float REGULAR_SPAWN_DELAY = 0.2f;

    PreGameBoosterTester(
        BoardEngine::IGameboardSession& session, BoardEngine::IGameboardSessionBoard& board,
        std::shared_ptr<const BoardEngine::LevelTesting::IPreGameBoosterTesterConfiguration> configuration);
    ~PreGameBoosterTester();
    PreGameBoosterTester(const PreGameBoosterTester&) = delete;
    PreGameBoosterTester& operator=(const PreGameBoosterTester&) = delete;

    const std::vector<std::string>& Boosters() const { return boosters_; }
    // Whether the waiting routine has handed the boosters to the board.
    bool HasStartedPlacing() const { return startedPlacing_; }

    // Raised right before a tester places its boosters, with the board they go on. Kept in the
    // board's caches: the boards that share them share it, so a listener takes only its own
    // board's (a subscription outliving the board is left dangling safely).
    static Engine::Signal<const BoardEngine::IGameBoard&,
                          const BoardEngine::LevelTesting::PreGameBoosterSpawnerConfig&>&
    WillSpawnPGBs(const BoardEngine::IGameBoard& board);
    // The same signal, by the caches the boards are made with (heard before they exist).
    static Engine::Signal<const BoardEngine::IGameBoard&,
                          const BoardEngine::LevelTesting::PreGameBoosterSpawnerConfig&>&
    WillSpawnPGBs(BoardEngine::BoardCaches& caches);

private:
    static Fibers::Routine WaitForBoard(PreGameBoosterTester* self);
    void StartPlacing();

    BoardEngine::IGameboardSession& session_;
    BoardEngine::IGameboardSessionBoard& board_;
    BoardEngine::LevelTesting::PreGameBoosterSpawnerConfig config_;
    std::vector<std::string> boosters_;
    bool startedPlacing_ = false;
    Fibers::Fiber fiber_{Fibers::FiberBucket::Update};
};

} // namespace BoardEngineLevelTesting

namespace BoardEngine {

// Attaches a pre-game booster tester to every session the wrapped access makes.
class GameboardAccessWithPGBFeature final : public IGameboardAccess {
public:
    GameboardAccessWithPGBFeature(
        std::shared_ptr<IGameboardAccess> gameboardAccess,
        std::shared_ptr<const LevelTesting::IPreGameBoosterTesterConfiguration> configuration = nullptr)
        : gameboardAccess_(std::move(gameboardAccess)), configuration_(std::move(configuration)) {}
    using IGameboardAccess::CreateSession;
    std::shared_ptr<IGameboardSession>
    CreateSession(std::shared_ptr<ILevelAsset> levelAsset,
                  std::shared_ptr<const MovesAdjustmentResult> movesAdjustmentResult,
                  std::shared_ptr<IDynamicTutorialSystemFactory> dynamicTutorialsFactory,
                  std::shared_ptr<const ISuperMagicEvent> superMagicEvent,
                  GameboardInitializationMode gameboardInitializationMode) override;

private:
    std::shared_ptr<IGameboardAccess> gameboardAccess_;
    std::shared_ptr<const LevelTesting::IPreGameBoosterTesterConfiguration> configuration_;
};

} // namespace BoardEngine
