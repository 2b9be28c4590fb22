/*
 * Works out the cells covered by the line, neighbour and square attacks as offsets from an origin.
 * The line attack reads its axis from the piece's state, so that state's copying and comparing
 * live here too.
 */
#include "board/engine/formations/AttackFormations.h"

#include "board/engine/grid/CoordTransformation.h"
#include "board/engine/pieces/IPiece.h"

namespace BoardEngine {
namespace LineAttackFormationTypes {

State::State() : noOp_(Changed.Subscribe([] {})) {}

// The copy gets a signal of its own: listeners of the source's Changed are not carried over, and
// writing direction_ directly raises nothing.
std::shared_ptr<IRuntimeState> State::CreateCopy() const {
    auto copy = std::make_shared<State>();
    copy->direction_ = direction_;
    copy->WasRotated = WasRotated;
    return copy;
}

bool State::CompareValues(const IRuntimeState* other) const {
    const auto* o = dynamic_cast<const State*>(other);
    return o != nullptr && o->direction_ == direction_ && o->WasRotated == WasRotated;
}

} // namespace LineAttackFormationTypes

std::vector<Coord> LineAttackFormation::GetFormation(IPiece* thisPiece) const {
    // A null piece or one without this state falls back to the horizontal line.
    const State* state = thisPiece == nullptr ? nullptr : thisPiece->GetState<State>();
    const bool vertical = state != nullptr && state->GetDirection() == Direction::Vertical;
    const Coord step = vertical ? Coord(0, 1) : Coord(1, 0);
    std::vector<Coord> result;
    // The origin plus 19 cells each way: 2 * 20 - 1 = 39.
    result.reserve(2 * MAX_DISTANCE - 1);
    result.push_back(Coord::Zero);
    // Nearest cells come first, alternating sides: (0,0), (1,0), (-1,0), (2,0) and so on.
    for (std::int32_t d = 1; d < MAX_DISTANCE; ++d) {
        result.push_back(step * d);
        result.push_back(step * -d);
    }
    return result;
}

std::vector<Coord> NeighbourAttackFormation::GetFormation(IPiece*) const {
    return {Coord(0, 0), Coord(1, 0), Coord(-1, 0), Coord(0, 1), Coord(0, -1)};
}

std::vector<Coord> SquareAttackFormation::GetFormation(IPiece*) const {
    return CoordTransformation::GetSquare(Coord(-size, -size), Coord(size, size));
}

} // namespace BoardEngine
