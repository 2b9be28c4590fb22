#pragma once

#include "board/engine/board/BoardCaches.h"
#include "board/engine/board/BoardEnvironment.h"
#include "board/engine/board/IGameBoard.h"
#include "board/engine/board/IGameBoardSetupRepository.h"
#include "board/engine/grid/BoardLayers.h"
#include "board/engine/grid/Cell.h"
#include "board/engine/grid/Cells.h"
#include "board/engine/pieces/IPieceDefinitionDatabase.h"
#include "board/engine/pieces/Pieces.h"
#include "core/fibers/BlockPool.h"
#include "core/fibers/FiberRunner.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>

namespace BoardEngine {

// The container of one level's play: grid, pieces, ordered systems, the logic runner and the seed.
class GameBoardBase : public IGameBoard {
public:
    GameBoardBase(std::shared_ptr<const IPieceDefinitionDatabase> pieceDefinitionDatabase,
                  std::shared_ptr<const IGameBoardSetupRepository> gameBoardSetup,
                  std::unique_ptr<IBoardLayers> boardLayers, std::int32_t seed,
                  BoardEnvironment environment = {});
    ~GameBoardBase() override;
    GameBoardBase(const GameBoardBase&) = delete;
    GameBoardBase& operator=(const GameBoardBase&) = delete;

    IPieces& Pieces() const override { return *pieces_; }
    ICells& Cells() const override { return *cells_; }
    Engine::Signal<IGameBoard*>& OnStart() override { return onStart_; }
    Engine::Signal<IGameBoard*>& OnDestroy() override { return onDestroy_; }
    Engine::Signal<IGameBoard*>& OnTicked() override { return onTicked_; }
    Engine::Signal<IGameBoard*>& OnBoardLoaded() { return onBoardLoaded_; }
    const std::vector<ISystem*>& Systems() const override { return systems_; }
    ISystem* FindSystemByClass(std::type_index type) const override;
    ISystem* FindSystemByInterface(std::type_index type) const override;
    void BindInterface(std::type_index type, ISystem* system) override {
        interfaceSystemsLookup_[type] = system;
    }
    void RunLogic(Fibers::Routine routine) override;
    const IGameBoardSetupRepository& Setup() const override { return *setup_; }
    const std::shared_ptr<const IBoardClock>& Clock() const override { return clock_; }
    BoardCaches& Caches() const override { return *caches_; }
    std::int32_t FrameCount() const override { return frameCount_; }
    std::int32_t Seed() const override { return seed_; }
    std::unique_ptr<IRandom> CreateRandom() const override;
    void Destroy() override;
    void Tick() override;
    virtual void LoadBoard(const LevelData& levelData);

    // The board owns its systems and drops them with itself. A second system of one run-time
    // class is refused.
    template <class T> T* AddSystem(std::shared_ptr<T> system) {
        T* raw = system.get();
        AddSystemInternal(std::shared_ptr<ISystem>(system, static_cast<ISystem*>(raw)));
        return raw;
    }
    void Start();
    bool IsLogicRunning() const { return !logicRunner_.IsDone(); }
    // Keeps a collaborator of the systems (made by the assembly, not registered) alive until
    // after the systems are gone.
    void KeepAlive(std::shared_ptr<void> object) { keptAlive_.push_back(std::move(object)); }
    // With this on, every tickable system is ticked whether it sleeps or not: a sleep that left
    // out a tick with work to do shows as a different board.
    void SetTickSleepingSystems(bool value) { tickSleeping_ = value; }
    // The tickable systems asleep now.
    std::size_t SleepingSystemCount() const;
    bool IsAsleep(const ITickableSystem& system) const {
        return system.awakeWord_ != nullptr && (*system.awakeWord_ & system.awakeBit_) == 0;
    }

private:
    // Its nodes come from the block pool: a board's seventy systems are not seventy allocations.
    using SystemTable = std::unordered_map<std::type_index, ISystem*, std::hash<std::type_index>,
                                           std::equal_to<std::type_index>,
                                           Fibers::PoolAllocator<std::pair<const std::type_index, ISystem*>>>;

    void AddSystemInternal(std::shared_ptr<ISystem> system);

    // First, so it outlives the systems that keep what they found in it.
    std::shared_ptr<BoardCaches> caches_;
    std::int32_t seed_;
    std::int32_t frameCount_ = 0;
    std::shared_ptr<const IPieceDefinitionDatabase> definitions_;
    std::shared_ptr<const IGameBoardSetupRepository> setup_;
    std::shared_ptr<const IBoardClock> clock_;
    std::unique_ptr<IBoardLayers> layers_;
    std::unique_ptr<ICells> cells_;
    std::unique_ptr<IPieces> pieces_;
    std::vector<std::shared_ptr<void>> keptAlive_;
    std::vector<std::shared_ptr<ISystem>> ownedSystems_;
    std::vector<ISystem*> systems_;
    std::vector<ITickableSystem*> tickableSystems_;
    // A bit per tickable system, by its place, set while it is awake; systems past the words'
    // room never sleep.
    static constexpr std::size_t kAwakeWords = 4;
    std::array<std::uint64_t, kAwakeWords> awake_{};
    bool tickSleeping_ = false;
    SystemTable systemsLookup_;
    SystemTable interfaceSystemsLookup_;
    Engine::Signal<IGameBoard*> onStart_;
    Engine::Signal<IGameBoard*> onDestroy_;
    Engine::Signal<IGameBoard*> onBoardLoaded_;
    Engine::Signal<IGameBoard*> onTicked_;
    // Declared last so it goes first: its routines refer to pieces and systems.
    Fibers::FiberRunner logicRunner_{Fibers::FiberBucket::Manual};
};

} // namespace BoardEngine
