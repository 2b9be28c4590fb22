#pragma once

#include "board/engine/gravity/GravityComponents.h"
#include "board/engine/grid/Coord.h"
#include "core/fibers/BlockPool.h"
#include "platform/engine/core/Signal.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace BoardEngine {

class GravityBlockerTracker;
class GravityDestinationSearcher;
class ICell;
class ICells;
class IGameBoard;
class IGameboardConfig;
class IPiece;
class TimedCellGravityBlocks;

// The busy state of every running fall, under the cell it currently falls into. Falls move cell
// by cell on every tick, so the grid's coordinates are kept in a table by cell; any other in a map.
class ActiveGravityStates {
public:
    void Resize(std::int32_t columns, std::int32_t rows);
    void SetStateAtCoord(Coord coord, std::shared_ptr<GravityBusyState> state);
    void RemoveAtCoord(Coord coord) { SetStateAtCoord(coord, nullptr); }
    GravityBusyState* TryGetGravityBusyStateAt(Coord coord) const;

private:
    bool InTable(Coord coord) const {
        return coord.x >= 0 && coord.y >= 0 && coord.x < columns_ && coord.y < rows_;
    }
    std::size_t Index(Coord coord) const {
        return static_cast<std::size_t>(coord.x) +
               static_cast<std::size_t>(coord.y) * static_cast<std::size_t>(columns_);
    }

    std::vector<std::shared_ptr<GravityBusyState>> byCell_;
    std::int32_t columns_ = 0;
    std::int32_t rows_ = 0;
    std::unordered_map<Coord, std::shared_ptr<GravityBusyState>> outside_;
};

// Runs one fall per piece, a fixed step per tick, cell by cell, until the piece lands.
class GravityFallLogic {
public:
    GravityFallLogic(IGameBoard& gameBoard, ActiveGravityStates& activeGravityStates,
                     std::vector<ICell*>& sortedCells, TimedCellGravityBlocks& timedCellGravityBlocks,
                     GravityDestinationSearcher& destinationSearcher,
                     std::shared_ptr<const IGameboardConfig> gameboardConfig);
    ~GravityFallLogic();
    GravityFallLogic(const GravityFallLogic&) = delete;
    GravityFallLogic& operator=(const GravityFallLogic&) = delete;

    bool AnyFalling() const { return !fallOrder_.empty(); }
    void StartFallLogic(IPiece* piece, Coord from, Coord target, float startingSpeed,
                        const GravityBusyState* busyStateToCopy);
    void Tick();
    // Drops the fall without landing, events or clearing the busy state.
    void StopPieceFalling(IPiece* piece);
    bool IsCellOccupiedByFall(const ICell* cell) const;
    bool HasFall(const IPiece* piece) const { return fallLogics_.contains(piece); }
    void RebuildCellMap();
    const IGameboardConfig& Config() const { return *gameboardConfig_; }

    Engine::Signal<IPiece*> PieceStartedFalling;
    Engine::Signal<IPiece*> PieceLanded;
    Engine::Signal<IPiece*> DetachedPieceShouldReachBottom;

private:
    struct Fall {
        IPiece* piece = nullptr;
        std::shared_ptr<GravityBusyState> busyState;
        std::shared_ptr<IBusyState> interchangeableBusyState;
        bool hadAllowGravity = false;
        bool started = false;
    };
    // True when the fall has ended.
    bool StepFall(Fall& fall);
    void Move(GravityBusyState& busyState, float dt);
    void Land(Fall& fall, bool reportLanding);
    void StepPiece(IPiece* piece);
    void EraseFall(const IPiece* piece);
    void KeepForReuse(std::shared_ptr<Fall> fall);
    // One bit per piece, by its address: every falling piece's bit is set (a piece that stopped
    // may keep its bit until the next tick starts the mask afresh), so a clear bit tells, without
    // a look-up, that the piece in a cell has no fall to step.
    static std::uint64_t FallBit(const IPiece* piece) {
        const auto bits = reinterpret_cast<std::uintptr_t>(piece) >> 4;
        return std::uint64_t{1} << ((bits ^ (bits >> 6) ^ (bits >> 12)) & 63u);
    }

    IGameBoard& gameBoard_;
    ActiveGravityStates& activeGravityStates_;
    std::vector<ICell*>& sortedCells_;
    TimedCellGravityBlocks& timedCellGravityBlocks_;
    GravityDestinationSearcher& destinationSearcher_;
    std::shared_ptr<const IGameboardConfig> gameboardConfig_;
    std::unordered_map<Coord, Coord, std::hash<Coord>, std::equal_to<Coord>,
                       Fibers::PoolAllocator<std::pair<const Coord, Coord>>>
        nextCellMap_; // a node per cell, made again on every board
    // A node per fall started: recycled.
    std::unordered_map<const IPiece*, std::shared_ptr<Fall>, std::hash<const IPiece*>,
                       std::equal_to<const IPiece*>,
                       Fibers::PoolAllocator<std::pair<const IPiece* const, std::shared_ptr<Fall>>>>
        fallLogics_;
    std::vector<IPiece*> fallOrder_;                // the order falls were started in
    std::uint64_t fallingBits_ = 0;                 // FallBit of every piece in fallOrder_, at least
    std::vector<std::shared_ptr<Fall>> spareFalls_; // ended falls, made again for the next pieces
    std::vector<IPiece*> detachedFallingPieces_;
    std::unordered_set<const IPiece*> piecesFallingToBottom_;
    ICells& cells_;
    Engine::Subscription removedSubscription_;
};

// Starts a fall, in gravity order, for every piece that can move down.
class GravityFallDetector {
public:
    GravityFallDetector(std::vector<ICell*>& sortedCells, GravityDestinationSearcher& destinationSearcher,
                        GravityFallLogic& fallLogic, GravityBlockerTracker& gravityBlockerTracker,
                        IGameBoard& gameBoard);
    virtual ~GravityFallDetector() = default;
    const std::vector<ICell*>& SortedCells() const { return sortedCells_; }
    // True when a piece was sent on a fall.
    bool DetectFalls() { return DetectFallsAllPriorities(); }
    // The same, for the pieces `changed` names by their cell's place in the order and their
    // columns (first to last), asked as the scan goes. Given `missed`, every piece is read, as
    // the full scan reads them, and each fall started by one `changed` leaves out is counted there.
    bool DetectFallsInColumns(const std::function<bool(std::size_t, std::int32_t, std::int32_t)>& changed,
                              std::int64_t* missed = nullptr);
    bool PieceCanFall(IPiece* piece) const;
    static GravityBusyState* TryFindGravityBusyStateAtOrBelow(const ICell* cell, const ICells& cells);

protected:
    virtual bool DetectFallsAllPriorities();
    bool DetectFall(IPiece* piece);

private:
    std::vector<ICell*>& sortedCells_;
    GravityDestinationSearcher& destinationSearcher_;
    GravityFallLogic& fallLogic_;
    GravityBlockerTracker& gravityBlockerTracker_;
    IGameBoard& gameBoard_;
};

} // namespace BoardEngine
