/*
 * Replaces a piece's ordinary death with a launch: after a delay, one head flies from the piece's
 * cell in the direction its layout gives. PieceInitialized installs the death sequence, which
 * builds the flight state, holds gravity on the covered cells, takes the piece off its cell and
 * hands the flight to RocketHeadUtility. The piece is busy with BusyState during the wait and with
 * the flight state afterwards. The origin and the held cells are worked out before the piece
 * leaves its cell.
 */
#include "board/rules/space_rocket/SpaceRocket.h"

#include "board/engine/board/AttackTypes.h"
#include "board/engine/board/BoardTime.h"
#include "board/engine/board/IGameBoard.h"
#include "board/engine/gravity/IGravitySystem.h"
#include "board/engine/grid/ICell.h"
#include "board/engine/pieces/IPiece.h"
#include "board/rules/power/MovesBasedBlockingSystem.h"
#include "board/rules/power/RocketHead.h"
#include "core/fibers/BlockPool.h"

namespace Sollery::BoardEngine {

using namespace ::BoardEngine;

void SpaceRocket::PieceInitialized(IPiece& piece) const {
    PieceComponent::PieceInitialized(piece);
    const SpaceRocket* self = this;
    // The closure keeps a bare pointer to the component, which relies on definitions outliving
    // their pieces.
    piece.InstallDeathSequence([self](IPiece* dying) { return DeathSequence(self, dying); });
}

Coord SpaceRocket::GetDirection(const RotatableCellLayoutState& state) {
    switch (state.CurrentRotation) {
    case RotatableCellLayoutState::Rotation::Up:
        return Coord::Up;
    case RotatableCellLayoutState::Rotation::Down:
        return Coord::Down;
    case RotatableCellLayoutState::Rotation::Left:
        return Coord::Left;
    case RotatableCellLayoutState::Rotation::Right:
        return Coord::Right;
    }
    // A value outside the four cases gives no direction, the same result DeathSequence uses for a
    // piece without a layout.
    return Coord::Zero;
}

namespace {

// Definitions outlive every board and head made from them, so the head borrows the component.
template <class Interface>
void AddBorrowed(const IPieceDefinition& definition, std::vector<std::shared_ptr<PieceComponent>>& out) {
    // A null from GetComponent stays null through the cast, so the one test below covers both a
    // missing component and one that is no PieceComponent.
    auto* component = dynamic_cast<PieceComponent*>(definition.GetComponent<Interface>());
    if (component != nullptr)
        out.push_back(std::shared_ptr<PieceComponent>(std::shared_ptr<void>(), component));
}

} // namespace

std::vector<std::shared_ptr<PieceComponent>> SpaceRocket::GetComponents(const IPiece& piece) {
    std::vector<std::shared_ptr<PieceComponent>> components;
    AddBorrowed<ICustomAttackDamage>(piece.Definition(), components);
    AddBorrowed<IRocketHeadAttackStrategy>(piece.Definition(), components);
    return components;
}

Fibers::Routine SpaceRocket::DeathSequence(const SpaceRocket* self, IPiece* piece) {
    IGameBoard& board = piece->GameBoard();
    // Waits until no other busy state holds the piece before setting its own.
    while (piece->IsBusy())
        co_yield nullptr;
    piece->Busyness().Set(Fibers::MakePooledShared<BusyState>());
    co_yield ::BoardEngine::BoardTime::Wait(board.Clock(), self->delayBeforeLaunching);
    // Read after the wait, since the piece can lose its cell meanwhile; without one there is
    // nowhere to launch from.
    ICell* cell = piece->Cell();
    if (cell == nullptr) {
        piece->Busyness().Clear<BusyState>();
        co_return;
    }
    const Coord origin = cell->coord();
    auto state = std::make_shared<ActiveRocketState>(self->rocketConfiguration, false);
    state->Origin = origin;
    const auto* layout = piece->GetState<RotatableCellLayoutState>();
    const Coord direction = layout != nullptr ? GetDirection(*layout) : Coord::Zero;
    state->AddHead(std::make_shared<RocketHead>(direction, origin, board, GetComponents(*piece), 0.0f));
    // No yield lies between the two busy states, so the piece does not go idle on the way into
    // flight.
    piece->Busyness().Clear<BusyState>();
    piece->Busyness().Set(state);
    auto* movesBlocking = board.GetSystem<MovesBasedBlockingSystem>();
    if (movesBlocking != nullptr) movesBlocking->AddBlockerObject(self);
    if (auto* gravity = board.GetSystem<IGravitySystem>()) {
        const float seconds = state->GetRequiredGravityDelay();
        // The layout gives offsets from the origin: with the origin at (3, 4), an offset of (1, 0)
        // holds cell (4, 4).
        if (layout != nullptr)
            for (const Coord offset : layout->IterateCoords())
                gravity->BlockCellForSeconds(origin + offset, seconds);
        else
            gravity->BlockCellForSeconds(origin, seconds);
    }
    piece->SetCell(nullptr);
    co_yield RocketHeadUtility::RunRocketHeads(piece, state, self->rocketConfiguration.unitsPerSec,
                                               self->rocketConfiguration.attackDelay, &board);
    // Runs once the yielded flight has ended, so the blocker stays registered until then.
    if (movesBlocking != nullptr) movesBlocking->RemoveBlockerObject(self);
}

} // namespace Sollery::BoardEngine
