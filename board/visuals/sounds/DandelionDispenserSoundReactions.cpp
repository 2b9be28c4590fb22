/*
 * Adds a dispenser's stop and disabled-hit sounds to the base reactions. Setup caches the spawner
 * state, the id of the piece it spawns and the goals tracker, which the event handlers read later.
 * The stop sound has two routes: the state's own disabled event, and a collected piece that leaves
 * no active goal for the spawned kind.
 */
#include "board/visuals/sounds/DandelionDispenserSoundReactions.h"

#include "board/engine/board/GameBoard.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/IPieceDefinition.h"
#include "board/engine/play/GoalsTracker.h"
#include "board/engine/spawning/HittableSpawnerState.h"
#include "board/rules/hittable_spawner/HittableSpawner.h"
#include "board/visuals/board/VisualBoard.h"
#include "board/visuals/board/VisualPiece.h"

namespace BoardEngine {

void DandelionDispenserSoundReactions::OnInitialized() {
    SoundReactions::OnInitialized();
    IPiece* piece = LogicPiece();
    hittableSpawnerState_ = piece->GetState<HittableSpawnerState>();
    if (hittableSpawnerState_ != nullptr)
        Own(hittableSpawnerState_->SpawningDisabled().Subscribe(
            [this](HittableSpawnerState*) { PlaySound(disabled); }));
    const auto* spawner = piece->Definition().GetComponent<HittableSpawner>();
    spawnedPieceId_ = spawner != nullptr ? spawner->pieceToSpawn : std::string();
    GameBoard* board = GetVisualBoard() != nullptr ? GetVisualBoard()->Board() : nullptr;
    goalsTracker_ = board != nullptr ? board->GetSystem<IGoalsTracker>() : nullptr;
    if (goalsTracker_ != nullptr)
        Own(goalsTracker_->Events().PieceCollected().Subscribe(
            [this](IGoalData*, IPiece* collected) { OnGoalPieceCollected(collected); }));
}

// Reached through the subscription the base class makes, so it needs none of its own. It replaces
// the base choice, so a hit here never picks the clear sound.
void DandelionDispenserSoundReactions::OnPieceWasHit(const HitInfo& /*hitInfo*/) {
    PlaySound(hittableSpawnerState_ != nullptr && hittableSpawnerState_->IsDisabled() ? disabledHit : hit);
}

void DandelionDispenserSoundReactions::OnGoalPieceCollected(IPiece* piece) {
    if (piece == nullptr || hittableSpawnerState_ == nullptr || goalsTracker_ == nullptr) return;
    // The collected piece may be of another kind, hence the id check. A dispenser with a different
    // stop condition stays silent here.
    if (piece->Definition().Id() == spawnedPieceId_ && !goalsTracker_->HasActiveGoal(piece) &&
        hittableSpawnerState_->StopCondition == HittableSpawnerStopCondition::WhenGoalComplete)
        PlaySound(disabled);
}

} // namespace BoardEngine
