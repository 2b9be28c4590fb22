#include "board/engine/gravity/FallThroughSystem.h"

#include "board/engine/board/IGameBoard.h"
#include "board/engine/gravity/GravityComponents.h"
#include "board/engine/gravity/IGravitySystem.h"
#include "board/engine/pieces/IPieces.h"
#include "board/engine/spawning/ISpawnerSystem.h"

namespace BoardEngine {

FallThroughSystem::FallThroughSystem(IGameBoard& gameBoard_, IGravitySystem& gravitySystem_, ISpawnerSystem* spawnSystem_)
    : spawnSystem(spawnSystem_), gameBoard(gameBoard_), gravitySystem(gravitySystem_) {}

void FallThroughSystem::Start() {
    added_ = gameBoard.Pieces().PieceAdded().Subscribe([this](IPiece* piece) { CheckForRebuild(piece); });
    removed_ = gameBoard.Pieces().PieceRemoved().Subscribe([this](IPiece* piece) { CheckForRebuild(piece); });
}

void FallThroughSystem::CheckForRebuild(IPiece* piece) {
    if (piece->Definition().HasComponent<GravityFallThrough>()) shouldRebuild = true;
}

void FallThroughSystem::Tick() {
    if (!shouldRebuild) return;
    shouldRebuild = false;
    gravitySystem.Rebuild();
    if (spawnSystem != nullptr) spawnSystem->Rebuild();
}

} // namespace BoardEngine
