/*
 * Drives the combo of two magics as a coroutine: Prepare stores the input and moves the active
 * piece to the tapped cell, and Run then plays one wave, or two for a super magic. Each wave waits
 * out a setup pause, locks the pieces of the enabled cells under one attack scope, and then frees
 * and hits them ring by ring. The active piece stays alive as the source of the hits until the
 * last wave is over, while the rest of the cluster goes during the first. Prepare has to come
 * before Run, because the routines read input_ without checking it.
 */
#include "board/rules/combos/MagicToMagic.h"

#include "board/engine/board/AttackSystem.h"
#include "board/engine/board/BoardClock.h"
#include "board/engine/board/BoardTime.h"
#include "board/engine/board/IGameBoard.h"
#include "board/engine/board/IGameBoardSetupRepository.h"
#include "board/engine/grid/BoardLayers.h"
#include "board/engine/grid/ICell.h"
#include "board/engine/grid/ICells.h"
#include "board/engine/pieces/IPieces.h"
#include "board/engine/spawning/ISpawnerSystem.h"
#include "board/rules/bubbles/Bubbles.h"
#include "board/rules/power/Magic.h"
#include "board/rules/power/PowerHitsCommunicator.h"

#include <algorithm>
#include <cstdlib>
#include <map>

namespace BoardEngine {

namespace {

// Cells near the diagonals join one ring later than those near the axes, which rounds the wave.
std::int64_t RingOf(Coord origin, Coord location) {
    // The left operand is widened first, so the subtraction runs in 64 bits and cannot overflow a
    // narrower coordinate type.
    const std::int64_t a = std::llabs(std::int64_t{origin.x} - location.x);
    const std::int64_t b = std::llabs(std::int64_t{origin.y} - location.y);
    const std::int64_t outer = std::max(a, b);
    // Offset (3,1) gives ring 3, while (3,2) and (3,3) give 4. The origin itself has a == b == 0
    // and lands in ring 1, so ring 0 stays empty.
    return std::llabs(a - b) < 2 ? outer + 1 : outer;
}

} // namespace

MagicToMagic::MagicToMagic(IGameBoard& gameBoard, ISpawnerSystem* spawnerSystem, AttackSystem& attackSystem,
                           MagicBlockingSystem* magicBlockingSystem)
    : attackSystem_(attackSystem), gameBoard_(gameBoard), spawnerSystem_(spawnerSystem),
      magicBlockingSystem_(magicBlockingSystem) {
    // The settings are copied, and a board that stores none keeps the member's defaults.
    if (const auto* stored = gameBoard.Setup().Get<MagicComboSettings>()) settings_ = *stored;
}

// The input must not be null, though its active piece may be. The rebinding comes last because it
// needs both input_ and activePiece_.
void MagicToMagic::Prepare(std::shared_ptr<ComboLogicInput> input) {
    input_ = std::move(input);
    activePiece_ = input_->ActivePiece;
    isSuperMagic_ = activePiece_ != nullptr && activePiece_->States().HasState<SuperMagicState>();
    RebindActivePieceToMergeOrigin();
}

// Puts the active piece into the tapped cell, so that the combo starts where the player tapped.
// Nothing changes when the piece has no cell, already stands there, or the tapped cell is not
// enabled.
void MagicToMagic::RebindActivePieceToMergeOrigin() {
    if (activePiece_ == nullptr || activePiece_->Cell() == nullptr ||
        activePiece_->Cell()->coord() == input_->Origin)
        return;
    ICell* originCell = gameBoard_.Cells().Get(input_->Origin, CellsFilter::OnlyEnabledCells);
    if (originCell == nullptr) return;
    if (IPiece* occupant = originCell->GetPiece(BoardLayer::Main)) {
        const auto& cluster = input_->Cluster;
        // A piece from outside the cluster is not consumed; the active piece then stays where it
        // is.
        if (std::find(cluster.begin(), cluster.end(), occupant) == cluster.end()) return;
        IPieces& pieces = gameBoard_.Pieces();
        pieces.CollectForGoal(occupant);
        pieces.Remove(occupant);
        // Remembered so that the cluster cleanup in RunMagicToMagic does not collect and remove
        // this piece a second time.
        consumedOriginPiece_ = occupant;
    }
    // The old cell must be hit before SetCell, since afterwards the piece reports the tapped cell
    // and the bubble pass in RunMagicToMagic would miss the one it left.
    if (auto* bubbles = gameBoard_.GetSystem<BubbleAttackSystem>()) bubbles->TryHitCell(activePiece_->Cell());
    activePiece_->SetCell(originCell);
}

// The first wave of a super magic still takes the ordinary pause; only its last one takes the
// super duration.
float MagicToMagic::GetSetupDuration(bool isLastIteration) const {
    return isSuperMagic_ && isLastIteration ? settings_.superMagicToMagicSetupDuration
                                            : settings_.magicToMagicSetupDuration;
}

// Any piece in the main layer counts, whatever its hit flags, but a top layer piece counts only
// when its flags include Power. The result feeds the reported attack count and does not decide
// which cells are hit.
bool MagicToMagic::HasValidPieceToHitInCell(const ICell* cell) {
    if (cell == nullptr) return false;
    if (cell->HasPieceInMainLayer()) return true;
    const IPiece* top = cell->GetPiece(BoardLayer::Top);
    return top != nullptr && (static_cast<std::int32_t>(top->Definition().HitFlags()) &
                              static_cast<std::int32_t>(HitType::Power)) != 0;
}

std::vector<IPiece*> MagicToMagic::GetClusterPieces() const {
    return input_ != nullptr ? input_->Cluster : std::vector<IPiece*>{};
}

Fibers::Routine MagicToMagic::Run() {
    // The routine holds its own shared pointer, which keeps the combo alive across yields. The
    // object must therefore be owned by a shared_ptr.
    return RunRoutine(shared_from_this());
}

Fibers::Routine MagicToMagic::RunRoutine(std::shared_ptr<MagicToMagic> self) {
    if (self->magicBlockingSystem_ != nullptr) self->magicBlockingSystem_->AddMagicCombo(self.get());
    const Coord origin = self->input_->Origin;
    const Magic* magic =
        self->activePiece_ != nullptr ? self->activePiece_->Definition().GetComponent<Magic>() : nullptr;
    // Without an active piece that carries Magic, the delay comes from the cluster, and it is zero
    // if no piece there has the component.
    if (magic == nullptr) magic = ComboLogicInput::FindComponentInCluster<Magic>(self->input_->Cluster);
    const float delayBetweenAttacks = magic != nullptr ? magic->DelayBetweenMagicToMagicAttacks() : 0.0f;

    if (self->isSuperMagic_) {
        self->startedAttack_.Raise();
        co_yield RunMagicToMagic(self, origin, false);
        co_yield BoardTime::Wait(self->gameBoard_.Clock(), delayBetweenAttacks);
    }
    self->startedAttack_.Raise();
    co_yield RunMagicToMagic(self, origin, true);
    co_yield BoardTime::Wait(self->gameBoard_.Clock(), delayBetweenAttacks);

    // Removed only now because both waves pass this piece as the source of their hits.
    if (self->activePiece_ != nullptr) {
        IPieces& pieces = self->gameBoard_.Pieces();
        pieces.CollectForGoal(self->activePiece_);
        pieces.Remove(self->activePiece_);
    }
    co_yield nullptr;
    if (self->magicBlockingSystem_ != nullptr) self->magicBlockingSystem_->RemoveMagicCombo(self.get());
}

Fibers::Routine MagicToMagic::RunMagicToMagic(std::shared_ptr<MagicToMagic> self, Coord origin,
                                              bool isLastIteration) {
    self->state_ = MagicToMagicState::Starting;
    const float attackInterval = self->settings_.magicToMagicAttackInterval;
    auto* communicator = self->gameBoard_.GetSystem<PowerHitsCommunicator>();
    std::int32_t attackCount = 1;
    // Prepare may have left no usable active piece, so a magic from the cluster steps in;
    // RunRoutine later removes that one.
    if (self->activePiece_ == nullptr || !self->activePiece_->Definition().HasComponent<Magic>())
        self->activePiece_ = self->input_->FindPieceInClusterHaving<Magic>();
    IPiece* active = self->activePiece_;
    if (auto* bubbles = self->gameBoard_.GetSystem<BubbleAttackSystem>())
        for (IPiece* piece : self->input_->Cluster)
            if (piece != nullptr) bubbles->TryHitCell(piece->Cell());

    std::map<std::int64_t, std::vector<LockedLocation>> rings;
    std::int64_t largestRing = 0;
    AttackScope& scope = self->attackSystem_.CreateAttackScope(static_cast<std::int32_t>(MatchColors::None));
    const ICells& cells = self->gameBoard_.Cells();

    self->state_ = MagicToMagicState::Combining;
    // The board is scanned after this pause, so the rings hold the pieces as they stand when the
    // wave begins.
    co_yield BoardTime::Wait(self->gameBoard_.Clock(), self->GetSetupDuration(isLastIteration));

    for (Coord location : cells.IterateLocations(CellsFilter::OnlyEnabledCells)) {
        const std::int64_t ring = RingOf(origin, location);
        largestRing = std::max(largestRing, ring);
        ICell* cell = cells.Get(location, CellsFilter::OnlyEnabledCells);
        // The count starts at 1, so ten cells with a valid piece are reported as 11.
        if (HasValidPieceToHitInCell(cell)) ++attackCount;
        // The locks are kept by piece, not by cell: a cell disabled before its ring, or a piece
        // taken off its cell, would otherwise keep its lock and the board would never settle.
        LockedLocation locked{location, {}};
        if (cell != nullptr)
            for (std::int32_t layer = cells.Layers().Count() - 1; layer >= 0; --layer)
                if (IPiece* piece = cell->GetPiece(layer))
                    if (piece->Busyness().TryAcquireLock(&scope)) locked.pieces.push_back(piece);
        rings[ring].push_back(std::move(locked));
    }

    if (communicator != nullptr && active != nullptr)
        communicator->CommunicatePowerPieceActivated(active->Definition().Id(), attackCount, origin);

    // Taking the active piece off its cell also marks the cluster as cleared: the second wave of a
    // super magic finds no cell here and skips the removal.
    if (active != nullptr && active->Cell() != nullptr) {
        active->SetCell(nullptr);
        IPieces& pieces = self->gameBoard_.Pieces();
        for (IPiece* piece : self->input_->Cluster) {
            if (piece == nullptr || piece == active || piece == self->consumedOriginPiece_) continue;
            pieces.CollectForGoal(piece);
            pieces.Remove(piece);
        }
    }

    if (self->spawnerSystem_ != nullptr) self->spawnerSystem_->RegisterSpawnBlocker(self.get());
    self->state_ = MagicToMagicState::Executing;

    // The empty ring 0 still costs one interval. With a farthest offset of (2,2) the largest ring
    // is 3, so the loop waits four times.
    for (std::int64_t i = 0; i <= largestRing; ++i) {
        if (auto found = rings.find(i); found != rings.end())
            for (const LockedLocation& location : found->second) {
                // The locks go first, so the hit meets pieces this wave no longer holds.
                for (IPiece* piece : location.pieces)
                    piece->Busyness().TryReleaseLock(&scope);
                scope.DirectHitCell(location.at, HitType::Power, active, nullptr);
            }
        // A leftover below zero is dropped: each ring waits the full interval.
        float timeLeft = attackInterval;
        // An interval of 0.05 with frames of 0.016 takes four frames; an interval of zero sends
        // all rings in the same step.
        while (timeLeft > 0.0f) {
            co_yield nullptr;
            timeLeft -= self->gameBoard_.Clock()->DeltaTime();
        }
    }

    // Spawning stays blocked for this time after the last ring, and each wave registers and lifts
    // its own block.
    co_yield BoardTime::Wait(self->gameBoard_.Clock(), self->settings_.magicToMagicBlockSpawningDuration);
    if (self->spawnerSystem_ != nullptr) self->spawnerSystem_->DeregisterSpawnBlocker(self.get());
}

} // namespace BoardEngine
