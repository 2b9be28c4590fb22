/*
 * Turns the blow that breaks a container piece into a new piece on the same cell. Set-up
 * subscribes to the piece's hit signal, and hits then lower the hit points kept in its state. When
 * they reach 0, gravity is held off the cell, a routine is started to create the contained piece,
 * and the container dies. The routine works from copies and shared ownership, because it goes on
 * after the container has left.
 */
#include "board/rules/piece_compartment/PieceCompartment.h"

#include "base/logging/Log.h"
#include "board/engine/board/IGameBoard.h"
#include "board/engine/gravity/IGravitySystem.h"
#include "board/engine/grid/ICell.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/IPieceDefinitionDatabase.h"
#include "board/engine/pieces/IPieces.h"
#include "board/rules/element_support/LogCategory.h"

#include <algorithm>
#include <string>

namespace BoardEngine {

void PieceCompartment::PieceInitialized(IPiece& piece) const {
    PieceComponentOf<PieceCompartmentState>::PieceInitialized(piece);
    if (auto* state = piece.GetState<PieceCompartmentState>(); state != nullptr && state->HitPoints() < 1) {
        KorvaneModules::KorvaneLogging::Log::Error(Logging::BoardElementsLogCategory::Instance(), [&] {
            return "PieceCompartmentState of " + piece.Definition().Id() + " holds " +
                   std::to_string(state->HitPoints()) + " hit points; 1 is used";
        });
        state->SetHitPoints(1);
    }
    // The handler keeps a bare pointer to the piece, so the subscription is handed to that same
    // piece and not stored in this component.
    IPiece* target = &piece;
    piece.Own(
        piece.WasHit().Subscribe([this, target](const HitInfo& info) { OnPieceWasHit(*target, info); }));
}

bool PieceCompartment::IsBusyDamageAllowed(const HitInfo&, std::int32_t& allowedDamage) const {
    allowedDamage = 1;
    return true;
}

void PieceCompartment::OnPieceWasHit(IPiece& piece, const HitInfo& hitInfo) const {
    auto* state = piece.GetState<PieceCompartmentState>();
    // A compartment already at 0 ignores further hits, so its piece pops out once.
    if (state == nullptr || state->HitPoints() < 1) return;
    // The sum is done in 64 bits so that no damage value can overflow it. With 2 hit points and 5
    // damage the rest is -3: 0 is stored and the compartment breaks.
    const std::int64_t rest = static_cast<std::int64_t>(state->HitPoints()) - hitInfo.damage;
    state->SetHitPoints(static_cast<std::int32_t>(std::max<std::int64_t>(0, rest)));
    // Without a cell there is no place to spawn at, so the hit ends here with the points already
    // lowered.
    if (rest > 0 || piece.Cell() == nullptr) return;
    const Coord at = piece.Cell()->coord();
    IGameBoard& board = piece.GameBoard();
    if (auto* gravity = dynamic_cast<IGravitySystem*>(board.FindSystemByInterface(typeid(IGravitySystem))))
        gravity->BlockCellForSeconds(at, GRAVITY_BLOCK_TIME);
    // Held by the routine: the compartment leaves the board before its piece appears.
    std::shared_ptr<PieceCompartmentState> held;
    // GetState gives a bare pointer; the walk finds the shared owner of that same state, so the
    // routine can keep it alive after the piece is gone.
    for (const auto& owned : piece.States().IterateStates())
        if (owned.get() == state) held = std::static_pointer_cast<PieceCompartmentState>(owned);
    board.RunLogic(SpawnContainedPiece(at, &board, std::move(held), containedPiece));
    // Our core's health rule lives with `Health` over its own state: the compartment ends itself.
    if (!piece.IsDying()) piece.Die();
}

Fibers::Routine PieceCompartment::SpawnContainedPiece(Coord at, IGameBoard* gameBoard,
                                                      std::shared_ptr<PieceCompartmentState> state,
                                                      std::string pieceId) {
    // Yielding before any work lets the caller reach Die() first, even if the routine is stepped
    // as soon as it is started.
    co_yield nullptr;
    // The routine runs on the board's own runner: whenever it resumes, the board is there.
    if (!gameBoard->Pieces().Definitions().Contains(pieceId)) {
        KorvaneModules::KorvaneLogging::Log::Error(Logging::BoardElementsLogCategory::Instance(), [&] {
            return "PieceCompartment holds \"" + pieceId + "\", which no definition names; nothing pops out";
        });
        co_return;
    }
    IPiece* created = gameBoard->Pieces().CreatePieceAt(pieceId, at);
    // Listeners on the old container's state learn of the new piece here, and only if one was
    // really created.
    if (created != nullptr && state) state->InvokeContainedPieceAdded(created);
}

} // namespace BoardEngine
