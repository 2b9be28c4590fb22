#include "board/engine/clusters/ClusterMerger.h"

#include "base/logging/Log.h"
#include "board/engine/board/AttackSystem.h"
#include "board/engine/board/BoardClock.h"
#include "board/engine/board/BoardTime.h"
#include "board/engine/board/IGameBoard.h"
#include "board/engine/clusters/LogCategory.h"
#include "board/engine/clusters/MergeBusyStates.h"
#include "board/engine/formations/AttackFormations.h"
#include "board/engine/grid/ICell.h"
#include "board/engine/grid/ICells.h"
#include "board/engine/pieces/CachedCast.h"
#include "board/engine/pieces/ColorableState.h"
#include "board/engine/pieces/IPieces.h"
#include "board/engine/play/BoardInput.h"
#include "core/fibers/BlockPool.h"

#include <algorithm>

namespace BoardEngine {
namespace {

IPiece* MainPieceAt(const IGameBoard& board, Coord at) {
    ICell* cell = board.Cells().Get(at, CellsFilter::OnlyEnabledCells);
    return cell == nullptr ? nullptr : cell->GetPiece();
}

bool AllCellsHoldPieces(const IGameBoard& board, const std::vector<Coord>& cluster) {
    return std::all_of(cluster.begin(), cluster.end(),
                       [&](Coord c) { return MainPieceAt(board, c) != nullptr; });
}

} // namespace

MatchColors ClusterMerger::GetClusterColor(std::span<IPiece* const> pieces) {
    const auto* colour = pieces.empty() ? nullptr : pieces.front()->GetState<ColorableState>();
    return colour == nullptr ? MatchColors::None : colour->Colors;
}

namespace {

// The neighbour hits of a clear, around `cells` in order; `keep` gives the tapped piece's state
// the cluster's coordinates before any hit, as the hits read them.
template <class Keep>
void HitNeighbours(IGameBoard& board, std::span<IPiece* const> pieces, std::span<const Coord> cells,
                   MatchColors matchColor, Coord inputCoord, Keep keep) {
    auto* attacks = board.GetSystem<AttackSystem>();
    if (attacks == nullptr) {
        KorvaneModules::KorvaneLogging::Log::Error(Logging::ClustersLogCategory::Instance(), [&] {
            return std::string("ClusterMerger: the board has no AttackSystem; no neighbour is hit");
        });
        return;
    }
    AttackScope& scope = attacks->CreateAttackScope(static_cast<std::int32_t>(matchColor));
    IPiece* tapped = nullptr;
    for (IPiece* piece : pieces)
        if (piece->Cell() != nullptr && piece->Cell()->coord() == inputCoord) {
            tapped = piece;
            break;
        }
    if (tapped != nullptr)
        if (auto* state = tapped->GetState<MatchableState>()) keep(*state);
    // Up, down, left, right of each member in turn; a hit changes no coordinate of the cluster.
    static constexpr Coord kNeighbours[] = {{0, 1}, {0, -1}, {-1, 0}, {1, 0}};
    for (Coord c : cells)
        for (Coord offset : kNeighbours)
            scope.DirectHitCell(c + offset, HitType::Neighbor, tapped, nullptr);
}

} // namespace

void ClusterMerger::AttackNeighbors(std::span<IPiece* const> pieces, const std::vector<Coord>& cluster,
                                    MatchColors matchColor, Coord inputCoord) {
    HitNeighbours(gameboard_, pieces, cluster, matchColor, inputCoord,
                  [&](MatchableState& state) { state.clusterCoords = cluster; });
}

Fibers::Routine ClusterMerger::Run(std::vector<Coord> cluster, Coord inputCoord) {
    // One list a tap: from the pool. Every cell must hold a piece before any is marked.
    std::vector<IPiece*, Fibers::PoolAllocator<IPiece*>> pieces;
    pieces.reserve(cluster.size());
    for (Coord c : cluster) {
        IPiece* piece = MainPieceAt(gameboard_, c);
        if (piece == nullptr) co_return;
        pieces.push_back(piece);
    }
    // One marker for the whole clear: it carries nothing per piece and every piece drops it
    // before this step ends.
    const auto matchBusy = Fibers::MakePooledShared<SimpleMatchBusyState>();
    for (IPiece* piece : pieces)
        piece->Busyness().Set(matchBusy);
    if (pieces.empty() || pieces.front()->GetState<ColorableState>() == nullptr) {
        for (IPiece* piece : pieces)
            piece->Busyness().Clear<SimpleMatchBusyState>();
        co_return;
    }
    const MatchColors colour = GetClusterColor(pieces);
    // The tapped piece keeps the tap's own list; the clear walks a copy from the pool.
    const std::vector<Coord, Fibers::PoolAllocator<Coord>> cells(cluster.begin(), cluster.end());
    HitNeighbours(gameboard_, pieces, cells, colour, inputCoord,
                  [&](MatchableState& state) { state.clusterCoords = std::move(cluster); });
    for (IPiece* piece : pieces) {
        if (piece->Cell() == nullptr)
            KorvaneModules::KorvaneLogging::Log::Error(Logging::ClustersLogCategory::Instance(), [&] {
                return std::string("MergingThreeLogic: merged piece has no Cell");
            });
        if (piece->Busyness().IsBusyWith<SimpleMatchBusyState>())
            piece->Busyness().Clear<SimpleMatchBusyState>();
    }
    auto* attacks = gameboard_.GetSystem<AttackSystem>();
    if (attacks == nullptr) co_return;
    AttackScope& scope = attacks->CreateAttackScope(0);
    for (Coord c : cells)
        if (IPiece* piece = MainPieceAt(gameboard_, c)) scope.DirectHit(piece, c, HitType::None, nullptr);
}

Fibers::Routine ClusterPowerPieceMerger::Run(IBoardInputEntry& entry) {
    // The entry is spent on this tap: the merge takes its list.
    std::vector<Coord> cluster =
        entry.ClusterCoords() ? std::move(*entry.ClusterCoords()) : std::vector<Coord>{};
    auto* state = CachedDynamicCast<MatchableState>(entry.MatchableState());
    const ClusterRewardSpawnInfo reward =
        state != nullptr ? state->rewardSpawnInfo : ClusterRewardSpawnInfo{};
    return Run(std::move(cluster), entry.TargetCoord(), reward, entry.DetectedInput().at);
}

Fibers::Routine ClusterPowerPieceMerger::Run(std::vector<Coord> cluster, Coord target,
                                             ClusterRewardSpawnInfo reward, Coord inputCoord) {
    // Checked before anything is touched: a merge that could not finish must not take the
    // cluster off the board.
    if (!reward.Earns() || cluster.empty() || !AllCellsHoldPieces(gameBoard_, cluster)) {
        KorvaneModules::KorvaneLogging::Log::Error(Logging::ClustersLogCategory::Instance(), [&] {
            return std::string(
                "ClusterPowerPieceMerger: the cluster, its cells or its reward are gone; nothing merges");
        });
        co_return;
    }
    if (MainPieceAt(gameBoard_, cluster.front())->GetState<ColorableState>() == nullptr) {
        KorvaneModules::KorvaneLogging::Log::Error(Logging::ClustersLogCategory::Instance(), [&] {
            return std::string("ClusterPowerPieceMerger: the cluster has no colour; nothing merges");
        });
        co_return;
    }
    // From the pool: the merge and its progress callback read this list, not copies of it.
    std::vector<IPiece*, Fibers::PoolAllocator<IPiece*>> pieces;
    pieces.reserve(cluster.size());
    for (Coord c : cluster) {
        IPiece* piece = MainPieceAt(gameBoard_, c);
        piece->Busyness().Set(Fibers::MakePooledShared<MergeBusyState>(piece->Cell()->coord(), target));
        pieces.push_back(piece);
    }
    const MatchColors colour = ClusterMerger::GetClusterColor(pieces);
    clusterMerger_.AttackNeighbors(pieces, cluster, colour, inputCoord);
    co_yield Merge(pieces);

    IPieces& store = gameBoard_.Pieces();
    // The cluster's own pieces, not whatever stands in their cells now.
    for (IPiece* piece : pieces) {
        if (piece->Cell() == nullptr) continue;
        store.CollectForGoal(piece);
        store.Remove(piece);
    }
    const bool horizontal = reward.isHorizontal;
    IPiece* created =
        store.CreatePieceAt(reward.pieceToSpawn->Id(), target, [colour, horizontal](IPiece* piece) {
            if (auto* c = piece->GetState<ColorableState>()) c->SetColors(colour);
            if (auto* line = piece->GetState<LineAttackFormation::State>())
                line->SetDirection(horizontal ? LineAttackFormation::Direction::Horizontal
                                              : LineAttackFormation::Direction::Vertical);
        });
    if (created == nullptr) {
        KorvaneModules::KorvaneLogging::Log::Error(Logging::ClustersLogCategory::Instance(), [&] {
            return "ClusterPowerPieceMerger: could not create " + reward.pieceToSpawn->Id() + " at " +
                   target.ToString();
        });
        co_return;
    }
    created->Busyness().Set(Fibers::MakePooledShared<MergeSpawnBusyState>());
    co_yield nullptr;
    if (created->Busyness().IsBusyWith<MergeSpawnBusyState>())
        created->Busyness().Clear<MergeSpawnBusyState>();
    boardInputEventsTrigger_.TriggerMergeCompleted(created, target);
}

Fibers::Routine ClusterPowerPieceMerger::Merge(std::span<IPiece* const> pieces) {
    // A view is small enough for the callback to hold without a block of its own.
    co_yield BoardTime::DoUntilSeconds(gameBoard_.Clock(), mergeDuration_, [pieces](float t) {
        for (IPiece* piece : pieces)
            if (auto* busy = piece->Busyness().Get<MergeBusyState>()) busy->progress = t;
    });
}

} // namespace BoardEngine
