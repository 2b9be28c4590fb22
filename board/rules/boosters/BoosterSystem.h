#pragma once

#include "base/random/IRandom.h"
#include "board/engine/board/IBoardBoosterEvents.h"
#include "board/engine/board/ISystem.h"
#include "board/engine/grid/Coord.h"
#include "board/engine/recorder/IRecordableBoosters.h"
#include "board/rules/boosters/BoosterEvents.h"
#include "core/fibers/Routine.h"

#include <memory>
#include <string>

namespace BoardEngine {

class BoosterRegistryTable;
class IBoosterDefinition;
class IGameBoard;

// Starts booster runs on the board's logic runner and relays their events.
class BoosterRunner {
public:
    BoosterRunner(IGameBoard& board, BoosterEvents& boosterEvents)
        : board_(board), boosterEvents_(boosterEvents) {}
    // Returns once the run has taken its first step.
    void Run(IBoosterDefinition& booster, Coord target);

private:
    IGameBoard& board_;
    BoosterEvents& boosterEvents_;
};

class BoosterSystem final : public SystemNoStart, public IRecordableBoosters, public IBoardBoosterEvents {
public:
    // Without a table the game's own boosters are used, made for this board alone.
    explicit BoosterSystem(IGameBoard& board, const BoosterRegistryTable* registry = nullptr);
    ~BoosterSystem() override;

    // The boosters' own stream of the level seed.
    KorvaneModules::Random::IRandom& Random() const { return *random_; }
    const std::shared_ptr<KorvaneModules::Random::IRandom>& RandomSource() const { return random_; }
    BoardEngine::BoosterEvents& BoosterEvents() { return *boosterEvents_; }
    const BoosterRegistryTable& Registry() const { return registry_; }

    void SetupPlacement(IBoosterDefinition* booster);
    // Ends when the booster of that id has ended (any run of the same definition counts), at
    // once for an unknown id.
    Fibers::Routine CheckAndRunBooster(std::string boosterId, Coord target) override;
    Engine::Signal<std::string, Coord>& OnBoosterUsed() override { return onBoosterUsed_; }
    Engine::Signal<>& OnBoosterRunEnded() override { return onBoosterRunEnded_; }
    // Raised as the board's boosters go, while their definitions and the board's pieces stand:
    // a view that reads them stops here rather than on freed memory at its next frame.
    Engine::Signal<>& Going() { return going_; }

private:
    std::unique_ptr<BoosterRegistryTable> ownRegistry_;
    const BoosterRegistryTable& registry_;
    std::shared_ptr<KorvaneModules::Random::IRandom> random_;
    std::unique_ptr<BoardEngine::BoosterEvents> boosterEvents_;
    std::unique_ptr<BoosterRunner> boosterRunner_;
    Engine::Signal<std::string, Coord> onBoosterUsed_;
    Engine::Subscription boosterStarted_;
    Engine::Signal<> onBoosterRunEnded_;
    Engine::Subscription boosterEnded_;
    Engine::Signal<> going_;
};

} // namespace BoardEngine
