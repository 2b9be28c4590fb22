/*
 * Rebuilds the gravity paths, and the spawners where there are any, after fall-through pieces come
 * or go. The piece signals only set a flag and wake the system; the work waits for Tick, which
 * then sleeps again.
 */
#include "board/engine/gravity/FallThroughSystem.h"

#include "board/engine/board/IGameBoard.h"
#include "board/engine/gravity/GravityComponents.h"
#include "board/engine/gravity/IGravitySystem.h"
#include "board/engine/pieces/IPieces.h"
#include "board/engine/pieces/RoutedPieceSignals.h"
#include "board/engine/spawning/ISpawnerSystem.h"

namespace BoardEngine {

FallThroughSystem::FallThroughSystem(IGameBoard& gameBoard_, IGravitySystem& gravitySystem_,
                                     ISpawnerSystem* spawnSystem_)
    : spawnSystem_(spawnSystem_), gameBoard_(gameBoard_), gravitySystem_(gravitySystem_) {}

void FallThroughSystem::Start() {
    added_ = SubscribePieceAdded(gameBoard_.Pieces(), [this](IPiece* piece) { CheckForRebuild(piece); });
    removed_ = SubscribePieceRemoved(
        gameBoard_.Pieces(),
        [](const IPieceDefinition& type) { return type.HasComponent<GravityFallThrough>(); },
        [this](IPiece* piece) { CheckForRebuild(piece); });
}

void FallThroughSystem::CheckForRebuild(IPiece* piece) {
    // The added subscription passes no type filter, so other pieces are turned away here.
    if (!piece->Definition().HasComponent<GravityFallThrough>()) return;
    shouldRebuild_ = true;
    WakeTicks();
}

void FallThroughSystem::Tick() {
    // Only a fall-through piece coming or going gives it work.
    SleepTicks();
    if (!shouldRebuild_) return;
    // Cleared before the rebuilds, so a request raised while they run is kept for a later tick.
    shouldRebuild_ = false;
    // Gravity is rebuilt before the spawners.
    gravitySystem_.Rebuild();
    if (spawnSystem_ != nullptr) spawnSystem_->Rebuild();
}

} // namespace BoardEngine
