/*
 * Watches the board for activity and raises a signal once it has been quiet for a set time. Events
 * such as pieces coming or going, moves, hits and shuffles restart a countdown through
 * BecomeUnstable, and Tick runs it down by the board's clock. The constructor must come before
 * Start, which adds the subscriptions to other systems.
 */
#include "board/engine/play/StabilityMonitoringSystem.h"

#include "board/engine/board/AttackSystem.h"
#include "board/engine/board/BoardClock.h"
#include "board/engine/board/GameBoardBase.h"
#include "board/engine/pieces/RoutedPieceSignals.h"
#include "board/engine/play/BoardInput.h"

namespace BoardEngine {

StabilityMonitoringSystem::StabilityMonitoringSystem(GameBoardBase& gameBoard)
    : gameBoard_(gameBoard), pieces_(gameBoard.Pieces()) {
    // Three subscriptions are certain, one depends on the input system and two on Start, which
    // makes at most 6 and avoids a reallocation.
    subscriptions_.reserve(6); // with the two Start adds
    subscriptions_.push_back(SubscribePieceAdded(pieces_, [this](IPiece*) { BecomeUnstable(); }));
    subscriptions_.push_back(SubscribePieceRemoved(pieces_, [this](IPiece*) { BecomeUnstable(); }));
    subscriptions_.push_back(
        pieces_.PieceCollectedForGoal().Subscribe([this](IPiece*) { BecomeUnstable(); }));
    if (auto* input = gameBoard.GetSystem<IBoardInput>())
        subscriptions_.push_back(
            input->Events().MadeMove().Subscribe([this](const DetectedInput&) { BecomeUnstable(); }));
}

void StabilityMonitoringSystem::Start() {
    // May stay null on a board without gravity, which is why Tick tests it.
    gravitySystem_ = gameBoard_.GetSystem<IBoardGravityState>();
    if (auto* shuffle = gameBoard_.GetSystem<IBoardShuffleEvents>())
        subscriptions_.push_back(shuffle->ShuffleEnded().Subscribe([this] { BecomeUnstable(); }));
    if (auto* attacks = gameBoard_.GetSystem<AttackSystem>())
        subscriptions_.push_back(attacks->PieceHit().Subscribe([this](const HitInfo&) { BecomeUnstable(); }));
    // Starts a short countdown so that an untouched board settles too: with steps of 0.04 it goes
    // 0.06, 0.02, -0.02 and settles on the third quiet tick.
    settleTimer_ = 0.1f;
}

void StabilityMonitoringSystem::BecomeUnstable() {
    settleTimer_ = SETTLE_DELAY;
    BoardBecameUnstable();
}

void StabilityMonitoringSystem::Tick() {
    // Ongoing work restarts the countdown on every tick, so the full delay is measured from the
    // last busy tick.
    if (gameBoard_.IsLogicRunning() || (gravitySystem_ != nullptr && gravitySystem_->AnyFalling())) {
        BecomeUnstable();
        return;
    }
    // One tick's step of the board's clock.
    if (settleTimer_ <= 0.0f) return;
    settleTimer_ -= gameBoard_.Clock()->DeltaTime();
    if (settleTimer_ <= 0.0f && settled_.Count() != 0) settled_.Raise();
}

} // namespace BoardEngine
