/*
 * Carries a fireball from its launch to its blast as a chain of routines. RunFireball builds the
 * movement state, stores it in the piece's busyness and passes it to the runner, which waits out
 * the launch delay, acquires the target, moves the position once per tick and then lets the piece
 * die. The death sequence, installed when the piece is initialised, fetches the same state for the
 * target and the settings, so the state must stay in the busyness until Die has been called.
 */
#include "board/rules/furnace/Fireball.h"

#include "base/logging/Log.h"
#include "board/engine/board/BoardClock.h"
#include "board/engine/board/BoardTime.h"
#include "board/engine/board/IGameBoard.h"
#include "board/engine/gravity/GravityUtility.h"
#include "board/engine/gravity/IGravitySystem.h"
#include "board/engine/grid/ICells.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/IPieceBusyness.h"
#include "board/engine/pieces/IPieces.h"
#include "board/rules/element_support/LogCategory.h"
#include "board/rules/furnace/Furnace.h"
#include "board/rules/power/Bomb.h"

#include <algorithm>
#include <cstdio>

namespace BoardEngine::Furnace {

namespace {

std::string Format(Engine::Vector2 v) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.2f, %.2f)", static_cast<double>(v.x), static_cast<double>(v.y));
    return text;
}

const char* Format(bool b) {
    return b ? "True" : "False";
}

Fibers::Routine Nothing() {
    co_return;
}

} // namespace

Fibers::Routine FireballLauncher::RunLaunchDelay(std::shared_ptr<const IBoardClock> clock) const {
    // With the default settings fireball 0 waits 0.2 s and fireball 2 waits 0.2 + 0.1 * 2 = 0.4 s,
    // so a salvo leaves one after another.
    return BoardTime::Wait(std::move(clock),
                           fireballSettings_->GetLaunchDelayForFireballIndex(state_.FireballIndex()));
}

// The settings are copied into fireballSettings_ before the pointer is moved into the launcher,
// because members are initialised in declaration order; swapping those two declarations would
// leave this state with a null pointer. The launcher refers back to this object, so a copied state
// would have a launcher reading the old one.
FireballMovementState::FireballMovementState(IPiece* fireballPiece, std::int32_t fireballIndex,
                                             Engine::Vector2 originPosition, std::int32_t ceilingLimit,
                                             std::shared_ptr<const FireballSettings> fireballSettings,
                                             AcquireTarget acquireTarget)
    : OriginPosition(originPosition), CeilingLimit(ceilingLimit), fireballPiece_(fireballPiece),
      fireballIndex_(fireballIndex), fireballSettings_(fireballSettings),
      fireballLauncher_(std::move(fireballSettings), *this), acquireTarget_(std::move(acquireTarget)) {}

float FireballMovementState::NormalizedProgress() const {
    return std::clamp(timeSinceStart_ / fireballSettings_->FireballDuration(), 0.0f, 1.0f);
}

Fibers::Routine FireballMovementState::LaunchFireball(std::shared_ptr<const IBoardClock> clock) {
    co_yield fireballLauncher_.RunLaunchDelay(std::move(clock));
    // The flag falls before the signal, so listeners already see a launched fireball, but Target
    // is still unset for them. The target is acquired only after the delay, which makes the choice
    // reflect the board at launch.
    IsPreparingForLaunch = false;
    onLaunched_.Raise();
    if (acquireTarget_) Target = acquireTarget_();
}

void FireballMovementState::UpdateTimeSinceStart(float deltaTime) {
    timeSinceStart_ += deltaTime;
    if (NormalizedProgress() >= 1.0f) isTargetReached_ = true;
}

void FireballMovementState::UpdatePosition() {
    if (Target == nullptr) return;
    CurrentPosition = fireballSettings_->GetPosition(NormalizedProgress(), OriginPosition,
                                                     Target->CenterPosition(), CeilingLimit);
}

std::string FireballMovementState::ToString() const {
    char progress[32];
    std::snprintf(progress, sizeof progress, "%.2f", static_cast<double>(NormalizedProgress()));
    return "FireballMovementState(Index:" + std::to_string(fireballIndex_) +
           ", Origin:" + Format(OriginPosition) +
           ", Target:" + (Target != nullptr ? Target->PrimaryCoord().ToString() : std::string()) +
           ", CurrentPos:" + Format(CurrentPosition) + ", Progress:" + progress +
           ", Reached:" + Format(isTargetReached_) +
           ", IsPreparingForLaunch:" + Format(IsPreparingForLaunch) + ")";
}

Fibers::Routine FireballMovementRunner::Run(std::shared_ptr<FireballMovementState> state) {
    IPiece* piece = state->FireballPiece();
    std::shared_ptr<const IBoardClock> clock = piece->GameBoard().Clock();
    co_yield state->LaunchFireball(clock);
    // Only a board without enabled cells offers no target: the fireball then goes out where it is.
    while (state->Target != nullptr && !state->IsTargetReached()) {
        // Time moves before position, so the step that reaches progress 1 still puts the fireball
        // at the end of its path before the loop stops.
        state->UpdateTimeSinceStart(clock->DeltaTime());
        state->UpdatePosition();
        co_yield nullptr;
    }
    // Matters when there was no target: the loop never ran, and listeners of the arrival signal
    // should still find the state marked as reached.
    state->SetTargetReached();
    onFireballReachTarget_.Raise(*state);
    // The death routine's first step still reads the movement state and its target.
    piece->Die();
    piece->Busyness().Clear<FireballMovementState>();
}

void Fireball::PieceInitialized(IPiece& piece) const {
    piece.InstallDeathSequence([](IPiece* p) { return FireballDeathSequence(p); });
}

Fibers::Routine Fireball::RunFireball(IPiece* piece, FireballMovementState::AcquireTarget getTarget,
                                      std::int32_t fireballIndex, Coord originCoord) const {
    IGameBoard& board = piece->GameBoard();
    auto* system = board.GetSystem<FurnaceSystem>();
    if (system == nullptr) {
        KorvaneModules::KorvaneLogging::Log::Error(Logging::BoardElementsLogCategory::Instance(), [&] {
            return "Fireball: the board has no FurnaceSystem; fireball " + piece->Definition().Id() +
                   " does not fly";
        });
        board.Pieces().Remove(piece);
        return Nothing();
    }
    // The last argument but two is the index of the top row, 8 on a board of 9 rows, from which
    // the flight's height limit is worked out.
    auto state = std::make_shared<FireballMovementState>(
        piece, fireballIndex,
        Engine::Vector2(static_cast<float>(originCoord.x), static_cast<float>(originCoord.y)),
        board.Cells().Rows() - 1, system->SharedSettings(), std::move(getTarget));
    piece->Busyness().Set(state);
    return system->MovementRunner().Run(std::move(state));
}

Fibers::Routine Fireball::FireballDeathSequence(IPiece* piece) {
    // Everything needed from the state is read before the first co_yield, since the runner clears
    // the state straight after Die. Without a state or a target the piece dies with no blast.
    auto* state = piece->Busyness().Get<FireballMovementState>();
    if (state == nullptr || state->Target == nullptr) co_return;
    const Coord impact = state->Target->PrimaryCoord();
    const FireballSettings& settings = state->Settings();
    auto detonated = std::make_shared<BombDetonatedState>();
    detonated->DetonatedAt = impact;
    piece->States().OverwriteState(detonated);
    IGameBoard& board = piece->GameBoard();
    std::vector<Coord> formation = settings.BlastFormation().GetFormation(piece);
    // Gravity is held off over the blast cells before the blast starts; this also has to come
    // before the formation is moved into the blast routine.
    if (auto* gravity = board.GetSystem<IGravitySystem>())
        GravityUtility::BlockCellsForSeconds(*gravity, impact, formation, settings.BlockGravityDuration());
    // The flag is shared with the callback, so it stays valid for whichever of the two routines
    // ends last. The death lasts until the blast reports back.
    auto done = std::make_shared<bool>(false);
    board.RunLogic(BombUtility::Run(
        piece, impact, 0.0f, settings.BlastUnitsPerSecond(), &board, [done](IPiece*) { *done = true; },
        std::move(formation)));
    while (!*done)
        co_yield nullptr;
}

} // namespace BoardEngine::Furnace
