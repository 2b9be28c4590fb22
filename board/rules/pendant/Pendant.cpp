/*
 * Runs a pendant from its single hit to its collection. The hit sets WasHit, the hittable spawner
 * then releases the parts, and each part is linked to its pendant until it is removed from the
 * board. When no linked part is left and spawning is over, the pendant dies, or waits until it is
 * no longer busy. Portal clones and spawns that fall short feed into the same bookkeeping, which
 * lives in PendantState and in the subscription maps of the system.
 */
#include "board/rules/pendant/Pendant.h"

#include "base/logging/Log.h"
#include "board/engine/board/IGameBoard.h"
#include "board/engine/gravity/PortalSystem.h"
#include "board/engine/grid/ICell.h"
#include "board/engine/grid/ICells.h"
#include "board/engine/level_data/LevelIntroPieceTrigger.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/IPieces.h"
#include "board/engine/pieces/RoutedPieceSignals.h"
#include "board/engine/play/PieceTrackingList.h"
#include "board/rules/element_support/LogCategory.h"
#include "board/rules/hittable_spawner/HittableSpawner.h"
#include "core/fibers/BlockPool.h"

namespace BoardEngine {

// Overrides the spawner's configured amount with SPAWN_COUNT. The hit filter looks up WasHit at
// every hit instead of capturing it, so a pendant that InitializePendant resets to unhit accepts a
// hit again.
void Pendant::PieceInitialized(IPiece& piece) const {
    auto* spawner = piece.GetState<HittableSpawnerState>();
    if (spawner != nullptr) spawner->SpawnAmount = SPAWN_COUNT;
    IPiece* pendant = &piece;
    piece.InstallCustomHitFilter([pendant](const HitInfo&) {
        const auto* state = pendant->GetState<PendantState>();
        return state == nullptr || !state->WasHit;
    });
    if (auto* trigger = piece.Definition().GetComponent<LevelIntroPieceTrigger>();
        spawner != nullptr && trigger) {
        const std::string id = piece.Definition().Id();
        // The id is captured by value because the handler outlives this call, and the piece itself
        // owns the subscription.
        piece.Own(spawner->OnPieceSpawned().Subscribe([trigger, id](IPiece*) { trigger->Trigger(id); }));
    }
}

// Either system pointer may be null; Start then leaves out the matching subscription.
PendantSystem::PendantSystem(IPieceTrackingListFactory& pieceTrackingFactory, PortalSystem* portalSystem,
                             HittableSpawnerSystem* hittableSpawnerSystem)
    : pieceTrackingFactory_(pieceTrackingFactory), portalSystem_(portalSystem),
      hittableSpawnerSystem_(hittableSpawnerSystem) {}

PendantSystem::~PendantSystem() = default;

void PendantSystem::Start() {
    pieceTracking_ = pieceTrackingFactory_.CreateEnabledPieceTrackingList(
        PieceTypePredicate{[](const IPieceDefinition& type) { return type.HasComponent<Pendant>(); }, {}});
    subscriptions_.reserve(3);
    subscriptions_.push_back(pieceTracking_->Added().Subscribe([this](IPiece* p) { InitializePendant(p); }));
    if (hittableSpawnerSystem_ != nullptr)
        subscriptions_.push_back(
            hittableSpawnerSystem_->HittableSpawnerDamaging().OnReplaceActionEnd().Subscribe(
                [this](const auto& parameters) { OnReplaceActionEnd(parameters); }));
    if (portalSystem_ != nullptr)
        subscriptions_.push_back(portalSystem_->OnPieceCloned.Subscribe(
            [this](IPiece* clone, IPiece* old) { OnPieceClonedForPortal(clone, old); }));
    // Pendants the list already holds are set up by hand, since the Added handler was attached
    // only after the list was created.
    const std::vector<IPiece*> tracked = pieceTracking_->GetAllPieces();
    for (IPiece* pendant : tracked)
        InitializePendant(pendant);
}

void PendantSystem::InitializePendant(IPiece* pendant) {
    auto* spawner = pendant->GetState<HittableSpawnerState>();
    auto* state = pendant->GetState<PendantState>();
    if (spawner == nullptr || state == nullptr) return;
    // Keyed by pendant, so setting up the same one again replaces its subscriptions instead of
    // doubling every callback.
    Watch& watch = watches_[pendant];
    watch.spawned =
        spawner->OnPieceSpawned().Subscribe([this, pendant](IPiece* p) { OnPieceSpawned(pendant, p); });
    watch.hits = spawner->HitsChanged().Subscribe([this, pendant] { OnPendantHit(pendant); });
    if (state->WasHit && !InitializeAlreadyHitPendant(pendant, *state)) state->WasHit = false;
}

// Rebuilds the part links of a pendant that starts out hit, from the two stored positions.
// Everything is checked before anything is linked, so a false result leaves the pendant untouched
// and the caller only has to reset WasHit. Two equal positions yield the same piece twice and are
// refused as well.
bool PendantSystem::InitializeAlreadyHitPendant(IPiece* pendant, PendantState& state) {
    IPieces& pieces = pendant->GameBoard().Pieces();
    IPiece* first = pieces.GetMainPieceAt(state.PreSpawnedPiecePosition1, CellsFilter::AllCells);
    IPiece* second = pieces.GetMainPieceAt(state.PreSpawnedPiecePosition2, CellsFilter::AllCells);
    const auto isPart = [](const IPiece* p) {
        return p != nullptr && p->Definition().HasComponent<PendantPart>();
    };
    // Outside input: a pendant said to be hit without its two parts would never be collected.
    if (!isPart(first) || !isPart(second) || first == second) {
        KorvaneModules::KorvaneLogging::Log::Error(Logging::BoardElementsLogCategory::Instance(), [&] {
            const Coord at = pendant->Cell() != nullptr ? pendant->Cell()->coord() : Coord();
            return "PendantState of " + pendant->Definition().Id() + " at " + at.ToString() +
                   " is hit but has no parts at " + state.PreSpawnedPiecePosition1.ToString() + " and " +
                   state.PreSpawnedPiecePosition2.ToString() + "; it starts unhit";
        });
        return false;
    }
    RegisterPieceToSpawner(pendant, first);
    RegisterPieceToSpawner(pendant, second);
    // OnPendantHit returns early when WasHit is already set, so the marker has to be added here.
    pendant->States().AddState(std::make_shared<BlockBoosterHitSingleState>());
    return true;
}

// Hears every change of the hit count, but once a count above zero has set WasHit, later changes
// stop at the guard.
void PendantSystem::OnPendantHit(IPiece* pendant) {
    auto* state = pendant->GetState<PendantState>();
    if (state == nullptr || state->WasHit) return;
    pendant->States().AddState(std::make_shared<BlockBoosterHitSingleState>());
    state->WasHit = pendant->GetState<HittableSpawnerState>()->Hits() > 0;
}

void PendantSystem::OnPieceSpawned(IPiece* pendant, IPiece* spawned) {
    RegisterPieceToSpawner(pendant, spawned);
    // Holds off collection between the two parts: if the first is removed before the second
    // appears, OnPieceCollected sees this state and leaves the pendant alive. A pendant busy with
    // something else doesn't get the state, hence the check before clearing it below.
    if (!pendant->IsBusy()) pendant->Busyness().Set(Fibers::MakePooledShared<PendantSpawningBusyState>());
    auto* state = pendant->GetState<PendantState>();
    if (!state->HasSpawnedAllPieces()) return;
    state->FireSpawnedAllPieces();
    if (pendant->Busyness().IsBusyWith<PendantSpawningBusyState>())
        pendant->Busyness().Clear<PendantSpawningBusyState>();
}

// Drops an existing link first, so registering the same part twice leaves one entry and one
// Removed subscription.
void PendantSystem::RegisterPieceToSpawner(IPiece* pendant, IPiece* spawned) {
    UnregisterPieceFromSpawner(pendant, spawned);
    if (auto* part = spawned->GetState<PendantPartState>()) part->ParentPendant = pendant;
    pendant->GetState<PendantState>()->RegisterSpawnedPiece(spawned);
    partRemoved_[{pendant, spawned}] =
        spawned->Removed().Subscribe([this, pendant, spawned] { OnPieceCollected(pendant, spawned); });
}

// Does nothing for a piece the pendant doesn't know, which lets RegisterPieceToSpawner call it
// unconditionally.
void PendantSystem::UnregisterPieceFromSpawner(IPiece* pendant, IPiece* spawned) {
    auto* state = pendant->GetState<PendantState>();
    if (state == nullptr || !state->DidSpawnPiece(spawned)) return;
    state->UnregisterSpawnedPiece(spawned);
    partRemoved_.erase({pendant, spawned});
}

// With two parts out, the first removal only drops its link; the second leaves none and collects
// the pendant.
void PendantSystem::OnPieceCollected(IPiece* pendant, IPiece* piece) {
    auto* state = pendant->GetState<PendantState>();
    if (state == nullptr) return;
    if (state->WasHit && state->DidSpawnPiece(piece)) UnregisterPieceFromSpawner(pendant, piece);
    if (state->AreAllPiecesCollected() && !pendant->Busyness().IsBusyWith<PendantSpawningBusyState>())
        CollectPendant(pendant);
}

// Can be reached repeatedly for one pendant, so a dying one is left alone, and a new wait replaces
// the previous one in the map.
void PendantSystem::CollectPendant(IPiece* pendant) {
    if (pendant->IsDying()) return;
    if (!pendant->IsBusy()) {
        waitingForRelease_.erase(pendant);
        pendant->Die();
        return;
    }
    // A busy state lets go without releasing a lock, so both are heard: the goal never stalls.
    auto retry = [this, pendant] {
        if (pendant->IsBusy()) return;
        // Extracted, not erased: the node keeps the subscription whose handler is running alive
        // until this body ends.
        auto waiting = waitingForRelease_.extract(pendant);
        CollectPendant(pendant);
    };
    auto& busyness = pendant->Busyness();
    waitingForRelease_[pendant] = {busyness.BusyLockReleased().Subscribe([retry](LockOwner) { retry(); }),
                                   busyness.BusyStateChanged().Subscribe(retry)};
}

void PendantSystem::OnPieceClonedForPortal(IPiece* clonePiece, IPiece* oldPiece) {
    const std::vector<IPiece*> pendants = pieceTracking_->GetAllPieces();
    for (IPiece* pendant : pendants) {
        auto* state = pendant->GetState<PendantState>();
        if (state == nullptr || !state->DidSpawnPiece(oldPiece)) continue;
        // The clone first, so the live count never reaches zero on the way.
        RegisterPieceToSpawner(pendant, clonePiece);
        // This also ends the Removed subscription of the old piece, so its departure through the
        // portal isn't taken for a collection.
        UnregisterPieceFromSpawner(pendant, oldPiece);
    }
}

// The signal covers other hittable spawners too, so the pendant is found by comparing state
// pointers, and a spawner that isn't a pendant matches nothing.
void PendantSystem::OnReplaceActionEnd(
    const HittableSpawnerDamaging::ReplaceActionEndEventParameters& parameters) {
    if (parameters.ActualReplaced == parameters.ExpectedReplaced) return;
    for (IPiece* pendant : pieceTracking_->GetAllPieces())
        if (pendant->GetState<HittableSpawnerState>() == parameters.SpawnerState) {
            HandleFailedToSpawnAll(pendant);
            return;
        }
}

// Ends the spawning phase when fewer parts found a place than expected. If one of two was placed
// and is still on the board, the pendant stays until that part is removed; if no part is left to
// collect, it is collected now. The busy state goes first, as CollectPendant would otherwise wait
// on it.
void PendantSystem::HandleFailedToSpawnAll(IPiece* spawnerPiece) {
    if (spawnerPiece->Busyness().IsBusyWith<PendantSpawningBusyState>())
        spawnerPiece->Busyness().Clear<PendantSpawningBusyState>();
    auto* state = spawnerPiece->GetState<PendantState>();
    if (state == nullptr) return;
    if (state->AreAllPiecesCollected()) {
        state->FireSpawnedAllPieces();
        CollectPendant(spawnerPiece);
    } else {
        state->FireCollectedPieceInstant();
    }
}

} // namespace BoardEngine
