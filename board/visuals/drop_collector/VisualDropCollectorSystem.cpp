/*
 * Keeps animated marks on the collecting cells that drop collectables are heading for. Initialize
 * subscribes to the collector system's created and removed signals, then runs the pieces already
 * on the board through the same created handler. That handler finds a collecting cell for each
 * column the piece covers, following portals if needed, and takes a mark from the pool; the
 * removed handler gives marks back. columnByPiece_ remembers the column a piece had when it was
 * added, and indicatorsByColumn_ holds the marks on show.
 */
#include "board/visuals/drop_collector/VisualDropCollectorSystem.h"

#include "board/engine/board/GameBoard.h"
#include "board/engine/gravity/PortalSystem.h"
#include "board/engine/grid/Coord.h"
#include "board/engine/grid/ICell.h"
#include "board/engine/grid/ICells.h"
#include "board/engine/pieces/ICellOccupancy.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/IPieceDefinition.h"
#include "board/engine/pieces/IPieces.h"
#include "board/rules/drop_collector/DropCollector.h"
#include "board/visuals/board/VisualBoard.h"
#include "foundation/spine_extensions/SpineExtensions.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/animation/TrackEntry.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"

#include <algorithm>
#include <set>

namespace BoardEngine {

float VisualDropCollectIndicator::AnimationTime() const {
    // 0 also stands for an animation that has not advanced yet, so a caller cannot tell that from
    // a missing one.
    if (spine.get() == nullptr) return 0.0f;
    const auto entry = spine->AnimationState().GetCurrent(0);
    return entry != nullptr ? entry->TrackTime() : 0.0f;
}

void VisualDropCollectIndicator::SetAnimationTime(float time) {
    // With no skeleton or no animation name there is nothing to pose, and the call does nothing.
    if (spine.get() == nullptr || spine->AnimationName.empty()) return;
    SpineExtensions::PoseWithAnimation(spine->Skeleton(), spine->AnimationName, 0.0f, true);
    if (const auto entry = spine->AnimationState().GetCurrent(0)) entry->SetTrackTime(time);
}

void VisualDropCollectorSystem::Initialize(GameBoard& gameBoard, VisualBoard& visualBoard) {
    // Drops the subscriptions and marks of an earlier Initialize, so a second call does not handle
    // each piece twice.
    CleanUp();
    visualBoard_ = &visualBoard;
    dropCollectorSystem_ = gameBoard.GetSystem<DropCollectorSystem>();
    portalSystem_ = gameBoard.GetSystem<PortalSystem>();
    // A missing portal system does not stop the setup: FindCollectingCell then looks in the
    // piece's own column alone. Without the collector system or the template no marks are shown.
    if (dropCollectorSystem_ == nullptr || dropIndicatorTemplate == nullptr) return;
    const auto* mark = dropIndicatorTemplate->GetComponent<VisualDropCollectIndicator>();
    if (mark == nullptr) return;
    subscriptions_.push_back(dropCollectorSystem_->DropCollectibleCreated().Subscribe(
        [this](IPiece* piece) { OnDropCollectableCreated(piece); }));
    subscriptions_.push_back(dropCollectorSystem_->DropCollectibleRemoved().Subscribe(
        [this](IPiece* piece) { OnDropCollectableRemoved(piece); }));
    // Made before the loop below, because the created handler returns at once while there is no
    // pool.
    indicatorsPool_ =
        std::make_unique<ObjectPool<VisualDropCollectIndicator>>(*mark, visualBoard.transform());
    // Pieces created before the subscription would otherwise get no mark.
    for (IPiece* piece : gameBoard.Pieces().IteratePieces(CellsFilter::OnlyEnabledCells))
        if (piece->Definition().HasComponent<DropCollectible>() && piece->Cell() != nullptr)
            OnDropCollectableCreated(piece);
}

void VisualDropCollectorSystem::CleanUp() {
    // Comes first, so that no signal reaches the handlers while the maps and the pool are being
    // emptied.
    subscriptions_.clear();
    columnByPiece_.clear();
    indicatorsByColumn_.clear();
    if (indicatorsPool_ != nullptr) {
        indicatorsPool_->DestroyWhenFinished();
        indicatorsPool_->ReleaseAllActive();
        indicatorsPool_->DestroyAllInactive();
        indicatorsPool_.reset();
    }
}

void VisualDropCollectorSystem::OnDestroy() {
    // The marks live under the visual board and go with it.
    subscriptions_.clear();
    // The map holds plain pointers to the pool's marks, so it is emptied before the pool goes.
    indicatorsByColumn_.clear();
    indicatorsPool_.reset();
}

VisualDropCollectIndicator* VisualDropCollectorSystem::IndicatorInColumn(std::int32_t column) const {
    const auto found = indicatorsByColumn_.find(column);
    return found != indicatorsByColumn_.end() ? found->second : nullptr;
}

namespace {

// A piece without occupancy, or with a calculated width below 1, counts as one column wide, so the
// loops over its columns run at least once.
std::int32_t WidthOf(const IPiece& piece) {
    const ICellOccupancy* occupancy = piece.CellOccupancy();
    return occupancy != nullptr ? std::max(occupancy->CalculateSize().x, 1) : 1;
}

} // namespace

void VisualDropCollectorSystem::OnDropCollectableCreated(IPiece* piece) {
    if (piece == nullptr || piece->Cell() == nullptr || indicatorsPool_ == nullptr) return;
    const Coord at = piece->Cell()->coord();
    columnByPiece_[piece] = at.x;
    float phase = 0.0f;
    // A new mark starts at the time of one already running, which keeps them in step. A time of 0
    // is passed over; if no mark has another time, the new one starts at 0.
    for (const auto& [column, mark] : indicatorsByColumn_)
        if (const float time = mark->AnimationTime(); time != 0.0f) {
            phase = time;
            break;
        }
    const std::int32_t width = WidthOf(*piece);
    // A piece at column 3 with width 2 is looked up in columns 3 and 4, both from the same row.
    for (std::int32_t c = at.x; c < at.x + width; ++c) {
        const ICell* cell = FindCollectingCell(c, at.y);
        if (cell == nullptr) continue;
        const Coord target = cell->coord();
        // Two pieces heading for the same cell share one mark.
        if (indicatorsByColumn_.contains(target.x)) continue;
        VisualDropCollectIndicator* mark = indicatorsPool_->Acquire();
        if (mark == nullptr) continue;
        const Engine::Vector2 world =
            visualBoard_->BoardPosToWorldPos({static_cast<float>(target.x), static_cast<float>(target.y)});
        mark->transform()->SetPosition({world.x, world.y, 0.0f});
        mark->SetAnimationTime(phase);
        indicatorsByColumn_[target.x] = mark;
    }
}

// The piece's own column wins. Otherwise the search goes from portal to portal: from (2, 5), a
// portal below whose exit is (6, 3) leads to column 6, and if that has no collecting cell the
// search goes on from (6, 3). The result is null when no further portal lies below, an entrance
// has no exit or the chain repeats.
ICell* VisualDropCollectorSystem::FindCollectingCell(std::int32_t column, std::int32_t row) const {
    if (ICell* own = dropCollectorSystem_->GetCollectionCellInColumn(column)) return own;
    if (portalSystem_ == nullptr) return nullptr;
    // A chain that leads back to a portal already passed ends the search.
    std::set<const ICell*> visited;
    Coord from(column, row);
    while (ICell* source = portalSystem_->FindSourcePortalBelow(from)) {
        if (!visited.insert(source).second) return nullptr;
        // The first exit of the entrance's id.
        const std::optional<Coord> exit = portalSystem_->TryGetPortalDestinationFromCell(source);
        if (!exit) return nullptr;
        if (ICell* collecting = dropCollectorSystem_->GetCollectionCellInColumn(exit->x)) return collecting;
        from = *exit;
    }
    return nullptr;
}

void VisualDropCollectorSystem::OnDropCollectableRemoved(IPiece* piece) {
    const auto found = columnByPiece_.find(piece);
    // Also covers null and pieces that had no cell when created, since neither is put in the map.
    if (found == columnByPiece_.end()) return;
    const std::int32_t first = found->second;
    const std::int32_t width = WidthOf(*piece);
    // Erased before the loop, or the piece would find its own entry and keep its mark.
    columnByPiece_.erase(found);
    for (std::int32_t c = first; c < first + width; ++c) {
        const bool stillHeaded = std::any_of(columnByPiece_.begin(), columnByPiece_.end(),
                                             [c](const auto& entry) { return entry.second == c; });
        if (stillHeaded) continue;
        const auto mark = indicatorsByColumn_.find(c);
        if (mark == indicatorsByColumn_.end()) continue;
        if (indicatorsPool_ != nullptr) indicatorsPool_->Release(mark->second);
        indicatorsByColumn_.erase(mark);
    }
}

} // namespace BoardEngine
