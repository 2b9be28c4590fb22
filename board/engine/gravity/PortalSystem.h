#pragma once

#include "base/random/IRandom.h"
#include "board/engine/board/ISystem.h"
#include "board/engine/gravity/IGravitySystem.h"
#include "platform/engine/core/Signal.h"

#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace BoardEngine {

class ICell;
class IGameBoard;
class IPiece;

class PortalSystemSettings {
public:
    float gravityInheritanceMultiplier = 1.0f;
    float minStartSpeedForExitStatePieces = -1.0f;
    float GravityInheritanceMultiplier() const { return gravityInheritanceMultiplier; }
    float MinStartSpeedForExitStatePieces() const { return minStartSpeedForExitStatePieces; }
};

class IPortalsLookup {
public:
    virtual ~IPortalsLookup() = default;
    virtual bool HasActivePortals() const = 0;
    virtual std::optional<Coord> TryGetPortalDestinationFromCell(const ICell* from) = 0;
};

// Carries falling pieces from entrances to the exits of the same id: a clone drops into the exit
// while the entering piece falls on below the entrance and leaves the board.
class PortalSystem final : public SystemNoStart, public IGravityModifier, public IPortalsLookup {
public:
    PortalSystem(IGameBoard& gameBoard, IGravitySystem& gravitySystem);

    bool IsValid() override { return !portalsMapReady_ || hasActivePortals_; }
    const std::vector<ICell*>* TryFindNextCells(const ICell* from) override;
    std::optional<Coord> TryFindDestination(IPiece* piece) override;
    std::uint64_t Changes() const override { return changes_; }

    bool HasActivePortals() const override { return hasActivePortals_; }
    std::optional<Coord> TryGetPortalDestinationFromCell(const ICell* from) override;
    static bool IsPortal(const ICell* cell);
    static bool IsSourcePortal(const ICell* cell);
    static bool IsDestinationPortal(const ICell* cell);
    const std::vector<ICell*>* FindSourcePortalsById(std::int32_t id) const;
    const std::vector<ICell*>* FindDestinationPortalsById(std::int32_t id) const;
    ICell* FindSourcePortalBelow(Coord startPos) const;
    std::optional<std::int32_t> GetDestPortalInColumn(Coord coord) const;
    // The entrance at the start of the chain feeding the column; a loop stops at the first repeat.
    std::optional<ICell*> GetFirstPortalInChain(Coord coord);
    std::vector<std::pair<ICell*, ICell*>> GetSourceToDestination();

    Engine::Signal<Coord, bool> PortalUsed;
    Engine::Signal<IPiece*, Coord> PieceTeleportedIn;
    Engine::Signal<IPiece*, Coord> PieceTeleportedOut;
    Engine::Signal<IPiece*, Coord> CloneTeleportedOut;
    Engine::Signal<IPiece*> PieceStartedTeleportation;
    Engine::Signal<IPiece*, IPiece*> OnPieceCloned;

private:
    void BuildPortalsMap();
    // Counts a change of the portals' state, which gravity reads even asleep.
    void Changed() {
        ++changes_;
        gravitySystem_.ModifierChanged();
    }
    void EnsureMap() {
        if (!portalsMapReady_) BuildPortalsMap();
    }
    void ShuffleCellList(std::vector<ICell*>& list);
    bool CanFallIntoCell(const ICell* cell) const;
    bool CanSourceBeUsed(const ICell* from, std::int32_t id, Coord size);
    bool DoesMultiCellPieceFitsBelow(Coord at, Coord size) const;
    void GravitySystemOnPieceLanded(IPiece* piece);

    IGameBoard& gameBoard_;
    PortalSystemSettings settings_;
    IGravitySystem& gravitySystem_;
    std::vector<std::pair<ICell*, std::int32_t>> sourcePortals_;
    // Ids in the order first met, so shuffles draw in a fixed order.
    std::vector<std::pair<std::int32_t, std::vector<ICell*>>> destinationPortalsById_;
    std::vector<std::pair<std::int32_t, std::vector<ICell*>>> sourcePortalsById_;
    std::unordered_map<std::int32_t, std::int32_t> nextSourcePortalPriority_;
    Coord noPortalsCoord_{0, 0};
    std::unique_ptr<KorvaneModules::Random::IRandom> random_;
    bool portalsMapReady_ = false;
    bool hasActivePortals_ = false;
    std::uint64_t changes_ = 0;
    Engine::Subscription landed_;
    Engine::Subscription cellsChanged_;
};

} // namespace BoardEngine
