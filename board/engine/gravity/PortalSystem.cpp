/*
 * Moves pieces through portals by acting as a modifier of the gravity system. When gravity asks
 * for a destination, a piece on an entrance is cloned at a free exit, the clone starts its own
 * fall there, and the original is sent one cell down and removed when it lands. Entrances and
 * exits are paired by id in a map built from the enabled cells and marked stale when those change.
 * The lists in it are shuffled to vary which exit or entrance comes first, and each change is
 * counted because gravity may skip scans while nothing has moved.
 */
#include "board/engine/gravity/PortalSystem.h"

#include "board/engine/board/IGameBoard.h"
#include "board/engine/board/IGameBoardSetupRepository.h"
#include "board/engine/gravity/GravityComponents.h"
#include "board/engine/gravity/GravityUtility.h"
#include "board/engine/gravity/NoPortalEntryAllowedState.h"
#include "board/engine/grid/CellTraits.h"
#include "board/engine/grid/ICells.h"
#include "board/engine/pieces/IPieces.h"
#include "board/engine/pieces/MultiCellStates.h"

#include <algorithm>

namespace BoardEngine {
namespace {

template <class Map> auto* FindList(Map& map, std::int32_t id) {
    for (auto& [key, list] : map)
        if (key == id) return &list;
    // The cast gives the null the same pointer type as the return above, which the deduced return
    // type requires; for a const map that is a pointer to const.
    return static_cast<decltype(&map.front().second)>(nullptr);
}

template <class Map> std::vector<ICell*>& ListFor(Map& map, std::int32_t id) {
    if (auto* list = FindList(map, id)) return *list;
    // Appending may move the stored lists, so a reference returned earlier must not be kept across
    // a call with a new id.
    map.emplace_back(id, std::vector<ICell*>{});
    return map.back().second;
}

const CellTraitPortal* PortalOf(const ICell* cell) {
    return cell != nullptr ? cell->Traits().Get<CellTraitPortal>() : nullptr;
}

} // namespace

PortalSystem::PortalSystem(IGameBoard& gameBoard_, IGravitySystem& gravitySystem_)
    : gameBoard_(gameBoard_), gravitySystem_(gravitySystem_) {
    if (const auto* stored = gameBoard_.Setup().Get<PortalSystemSettings>()) settings_ = *stored;
    landed_ =
        gravitySystem_.PieceLanded().Subscribe([this](IPiece* piece) { GravitySystemOnPieceLanded(piece); });
    gravitySystem_.AddGravityModifier(this);
    random_ = gameBoard_.CreateRandom();
    // The rebuild is left to a later query; the change is still counted at once, so that gravity
    // does not rely on a scan made with the old cells.
    cellsChanged_ = gameBoard_.Pieces().Cells().EnabledCellsChanged().Subscribe([this] {
        portalsMapReady_ = false;
        Changed();
    });
}

void PortalSystem::BuildPortalsMap() {
    sourcePortals_.clear();
    destinationPortalsById_.clear();
    sourcePortalsById_.clear();
    nextSourcePortalPriority_.clear();
    hasActivePortals_ = false;
    for (ICell* cell : gameBoard_.Pieces().Cells().Iterate(CellsFilter::OnlyEnabledCells)) {
        const auto* portal = PortalOf(cell);
        if (portal == nullptr) continue;
        hasActivePortals_ = true;
        // A cell may be entrance and exit at once and then lands in both maps, under its source id
        // in one and its destination id in the other.
        if (portal->IsSource) {
            sourcePortals_.emplace_back(cell, portal->SourceId);
            ListFor(sourcePortalsById_, portal->SourceId).push_back(cell);
            nextSourcePortalPriority_[portal->SourceId] = 0;
        }
        if (portal->IsDestination) ListFor(destinationPortalsById_, portal->DestinationId).push_back(cell);
    }
    for (auto& [id, list] : destinationPortalsById_)
        ShuffleCellList(list);
    for (auto& [id, list] : sourcePortalsById_)
        ShuffleCellList(list);
    portalsMapReady_ = true;
    Changed();
}

// The order matters to callers, as several take the front entry or the first usable one. The
// change is counted even for a list of one or none, where the order cannot differ.
void PortalSystem::ShuffleCellList(std::vector<ICell*>& list) {
    const auto count = static_cast<std::int32_t>(list.size());
    Changed();
    for (std::int32_t i = 0; i < count; ++i)
        std::swap(list[static_cast<std::size_t>(i)],
                  list[static_cast<std::size_t>(random_->Range(0, count))]);
}

const std::vector<ICell*>* PortalSystem::TryFindNextCells(const ICell* from) {
    EnsureMap();
    if (!hasActivePortals_) return nullptr;
    for (const auto& [cell, id] : sourcePortals_)
        if (cell == from) return FindList(destinationPortalsById_, id);
    return nullptr;
}

// Unlike the shared check of the same name in GravityUtility, this one does not refuse portal
// exits, since exits are exactly what it is asked about.
bool PortalSystem::CanFallIntoCell(const ICell* cell) const {
    return cell != nullptr && !cell->HasPieceInMainLayer() &&
           gravitySystem_.GravityCellsFilter().CanCellBeUsedForGravity(cell);
}

// The position is the corner with the lowest x and y: at (4,2) with size (2,3), columns 4 and 5
// are tested over rows 2 to 4.
bool PortalSystem::DoesMultiCellPieceFitsBelow(Coord at, Coord size) const {
    const ICells& cells = gameBoard_.Pieces().Cells();
    for (std::int32_t x = at.x; x < at.x + size.x; ++x)
        for (std::int32_t y = at.y; y < at.y + size.y; ++y) {
            const ICell* cell = cells.Get(x, y, CellsFilter::OnlyEnabledCells);
            if (cell == nullptr || GravityUtility::CellHasFallThrough(cell) || cell->HasPieceInMainLayer())
                return false;
        }
    return true;
}

std::optional<Coord> PortalSystem::TryFindDestination(IPiece* piece) {
    EnsureMap();
    ICell* fromCell = piece->Cell();
    if (!hasActivePortals_ || fromCell == nullptr) return std::nullopt;
    // Most pieces stand on no entrance: that is asked first, as it answers alone.
    const auto* portal = PortalOf(fromCell);
    // The entry state marks a piece whose clone already exists. Without this test, an original
    // still standing on the entrance would be cloned again on the next query.
    if (portal == nullptr || !portal->IsSource || piece->States().HasState<PortalEntryState>() ||
        piece->States().HasState<NoPortalEntryAllowedState>())
        return std::nullopt;
    const Coord from = fromCell->coord();
    const Coord size =
        piece->CellOccupancy() != nullptr ? piece->CellOccupancy()->CalculateSize() : Coord(1, 1);
    // Reaching either limit is enough: with limits 3 wide and 2 high, a piece 1 wide and 2 high
    // stays out. Single-cell pieces skip the test.
    if (size.x > 1 || size.y > 1)
        if (const auto* blocker = piece->Definition().GetComponent<PortalBlocker>())
            if (size.x >= blocker->BlockAtWidth() || size.y >= blocker->BlockAtHeight()) return std::nullopt;
    const std::int32_t id = portal->SourceId;
    auto* exits = FindList(destinationPortalsById_, id);
    if (exits == nullptr) return std::nullopt;
    auto exitIt = std::find_if(exits->begin(), exits->end(),
                               [this](const ICell* cell) { return CanFallIntoCell(cell); });
    if (exitIt == exits->end()) return std::nullopt;
    ICell* exitCell = *exitIt;
    // Only the first exit that can take a piece is considered; if it is blocked, the attempt ends
    // for now and later exits are not tried.
    if (gravitySystem_.IsCellGravityBlocked(exitCell)) return std::nullopt;
    // Asked after the exit tests because a yes can use up the entrance's turn, which a piece
    // without a usable exit should not do.
    if (!CanSourceBeUsed(fromCell, id, size)) return std::nullopt;
    // The piece hangs down from the exit: for an exit at (4,7) and a height of 3, the position is
    // (4,5) and the piece fills rows 5 to 7.
    const Coord exitCoord = exitCell->coord() - Coord(0, size.y - 1);
    if ((size.x > 1 || size.y > 1) && !DoesMultiCellPieceFitsBelow(exitCoord, size)) return std::nullopt;

    IPiece* clone = gameBoard_.Pieces().CreatePieceAt(
        piece->Definition().Id(), exitCoord,
        [this, piece, exitCell, exitCoord](IPiece* created) {
            for (const auto& state : RuntimeStateList(piece->States().IterateStates())) {
                // States that describe occupied cells are not copied, with the dynamic multi-cell
                // state as the exception; the rest are copied, so the clone shares no state object
                // with the original.
                if (dynamic_cast<const ICellOccupancy*>(state.get()) != nullptr &&
                    dynamic_cast<const DynamicMultiCellState*>(state.get()) == nullptr)
                    continue;
                created->States().OverwriteState(state->CreateCopy());
            }
            // Marks the clone until it lands, when the landing handler takes the state off again.
            if (!created->States().HasState<PortalExitState>())
                created->States().AddState(std::make_shared<PortalExitState>());
            PortalUsed.Raise(exitCell->coord(), true);
            PieceTeleportedOut.Raise(created, exitCoord);
        },
        nullptr);
    if (clone == nullptr) return std::nullopt;
    OnPieceCloned.Raise(clone, piece);
    piece->States().AddState(std::make_shared<PortalEntryState>());
    float startSpeed = settings_.MinStartSpeedForExitStatePieces();
    if (const auto* falling = piece->Busyness().Get<GravityBusyState>()) {
        // A falling piece carries its speed over, scaled: speed 6 with a multiplier of 0.5 starts
        // the clone at 3.
        startSpeed = falling->currentSpeed * settings_.GravityInheritanceMultiplier();
    } else {
        const ICell* below =
            gameBoard_.Pieces().Cells().Get(exitCoord + Coord::Down, CellsFilter::OnlyEnabledCells);
        // With no room to fall further below the exit position, the negative speed selects the
        // configured start speed instead of the portal's minimum.
        if (below == nullptr || below->HasPieceInMainLayer()) startSpeed = -1.0f;
    }
    // The fall begins one full piece height above the target, so a piece 3 high bound for (4,5)
    // comes from (4,8) and slides out of the exit.
    gravitySystem_.StartFall(clone, exitCoord + Coord(0, size.y), exitCoord, startSpeed);
    ShuffleCellList(*exits);
    CloneTeleportedOut.Raise(clone, exitCoord);
    PieceStartedTeleportation.Raise(piece);
    // The original's own fall into the entrance. Its landing is what triggers its removal, so this
    // step must follow the entry state set above.
    return from + Coord::Down;
}

bool PortalSystem::CanSourceBeUsed(const ICell* from, std::int32_t id, Coord size) {
    if (from == nullptr || from->IsDisabled()) return false;
    auto* sources = FindList(sourcePortalsById_, id);
    if (sources == nullptr) return true;
    // A lone entrance has no turns to share but must be wide enough: entrance cells are counted
    // rightwards from this one, whatever their id, so a piece 2 wide needs two side by side.
    if (sources->size() < 2) {
        std::int32_t count = 0;
        for (const ICell* cell = from; cell != nullptr && IsSourcePortal(cell);
             cell = cell->GetNeighbor(Coord::Right))
            ++count;
        return count >= size.x;
    }
    std::int32_t& index = nextSourcePortalPriority_[id];
    if (index < 0 || index >= static_cast<std::int32_t>(sources->size())) index = 0;
    const ICell* turn = (*sources)[static_cast<std::size_t>(index)];
    // An entrance out of turn may go ahead only while the one whose turn it is holds no main-layer
    // piece. With A then B in the list, B waits as long as A is occupied; once A and B have each
    // taken a turn, the list is shuffled and starts over.
    if (turn != from) return !turn->HasPieceInMainLayer();
    Changed(); // the next entrance takes its turn, whether or not this piece then falls
    if (++index >= static_cast<std::int32_t>(sources->size())) {
        ShuffleCellList(*sources);
        index = 0;
    }
    return true;
}

std::optional<Coord> PortalSystem::TryGetPortalDestinationFromCell(const ICell* from) {
    EnsureMap();
    for (const auto& [cell, id] : sourcePortals_)
        if (cell == from)
            if (auto* exits = FindList(destinationPortalsById_, id); exits != nullptr && !exits->empty())
                return exits->front()->coord();
    return std::nullopt;
}

bool PortalSystem::IsPortal(const ICell* cell) {
    return PortalOf(cell) != nullptr;
}
bool PortalSystem::IsSourcePortal(const ICell* cell) {
    return PortalOf(cell) != nullptr && PortalOf(cell)->IsSource;
}
bool PortalSystem::IsDestinationPortal(const ICell* cell) {
    return PortalOf(cell) != nullptr && PortalOf(cell)->IsDestination;
}

// Being const, this lookup does not refresh the map and answers from it as last built.
const std::vector<ICell*>* PortalSystem::FindSourcePortalsById(std::int32_t id) const {
    for (const auto& [key, list] : sourcePortalsById_)
        if (key == id) return &list;
    return nullptr;
}

const std::vector<ICell*>* PortalSystem::FindDestinationPortalsById(std::int32_t id) const {
    for (const auto& [key, list] : destinationPortalsById_)
        if (key == id) return &list;
    return nullptr;
}

ICell* PortalSystem::FindSourcePortalBelow(Coord startPos) const {
    for (ICell* cell = gameBoard_.Pieces().Cells().Get(startPos); cell != nullptr;
         cell = cell->GetNeighbor(Coord::Down))
        if (IsSourcePortal(cell)) return cell;
    return nullptr;
}

std::optional<std::int32_t> PortalSystem::GetDestPortalInColumn(Coord coord) const {
    for (const ICell* cell = gameBoard_.Pieces().Cells().Get(coord); cell != nullptr;
         cell = cell->GetNeighbor(Coord::Up))
        if (IsDestinationPortal(cell)) return PortalOf(cell)->DestinationId;
    return std::nullopt;
}

// Climbs the column from the given cell. At an exit it jumps to the first entrance with the same
// id and climbs on from there, so the result is the last entrance reached, or nothing if no exit
// with an entrance was met.
std::optional<ICell*> PortalSystem::GetFirstPortalInChain(Coord coord) {
    EnsureMap();
    ICell* cell = gameBoard_.Pieces().Cells().Get(coord);
    if (cell == nullptr) return std::nullopt;
    ICell* result = nullptr;
    std::vector<const ICell*> visited;
    while (true) {
        if (const auto* portal = PortalOf(cell); portal != nullptr && portal->IsDestination) {
            if (auto* sources = FindList(sourcePortalsById_, portal->DestinationId);
                sources != nullptr && !sources->empty()) {
                cell = result = sources->front();
                // Portals can feed each other in a circle; meeting an entrance a second time ends
                // the climb, which would otherwise never reach the top.
                if (std::find(visited.begin(), visited.end(), cell) != visited.end()) return result;
                visited.push_back(cell);
            }
        }
        cell = cell->GetNeighbor(Coord::Up);
        if (cell == nullptr) return result != nullptr ? std::optional<ICell*>(result) : std::nullopt;
    }
}

std::vector<std::pair<ICell*, ICell*>> PortalSystem::GetSourceToDestination() {
    EnsureMap();
    std::vector<std::pair<ICell*, ICell*>> result;
    for (const auto& [cell, id] : sourcePortals_)
        if (auto* exits = FindList(destinationPortalsById_, id); exits != nullptr && !exits->empty())
            result.emplace_back(cell, exits->front());
    return result;
}

void PortalSystem::GravitySystemOnPieceLanded(IPiece* piece) {
    if (piece->States().HasState<PortalEntryState>()) {
        const auto* busy = piece->Busyness().Get<GravityBusyState>();
        const Coord entrance = busy != nullptr ? busy->ComingFrom() : Coord::Zero;
        // The flag tells the two ends apart: false for the entrance here, true for the exit when
        // the clone is made. Both events go out before the removal, while the piece is still on
        // the board.
        PortalUsed.Raise(entrance, false);
        PieceTeleportedIn.Raise(piece, entrance);
        gameBoard_.Pieces().Remove(piece);
    }
    if (piece->States().HasState<PortalExitState>()) piece->States().RemoveState<PortalExitState>();
}

} // namespace BoardEngine
