/*
 * Turns a stored footprint and rotation into the size a piece covers on the board and the
 * direction it faces. Size stays unrotated; the turned size is computed on request and sets the
 * cells that are iterated.
 */
#include "board/rules/element_support/RotatableCellLayout.h"

namespace Sollery::BoardEngine {

Coord RotatableCellLayoutState::CalculateSize() const {
    // Relies on the enumerator order: Up 0 and Down 1 keep the size, Left 2 and Right 3 swap it,
    // so 3 by 2 facing Left covers 2 by 3.
    const bool quarterTurn = static_cast<std::int32_t>(CurrentRotation) > 1;
    return quarterTurn ? Coord(Size.y, Size.x) : Size;
}

Coord RotatableCellLayoutState::GetDirectionCoord() const {
    switch (CurrentRotation) {
    case Rotation::Up:
        return Coord::Up;
    case Rotation::Down:
        return Coord::Down;
    case Rotation::Left:
        return Coord::Left;
    case Rotation::Right:
        return Coord::Right;
    }
    return Coord::Zero;
}

std::shared_ptr<::BoardEngine::IRuntimeState> RotatableCellLayoutState::CreateCopy() const {
    auto copy = std::make_shared<RotatableCellLayoutState>();
    copy->Size = Size;
    copy->CurrentRotation = CurrentRotation;
    return copy;
}

bool RotatableCellLayoutState::CompareValues(const ::BoardEngine::IRuntimeState* other) const {
    const auto* o = dynamic_cast<const RotatableCellLayoutState*>(other);
    return o != nullptr && o->Size == Size && o->CurrentRotation == CurrentRotation;
}

} // namespace Sollery::BoardEngine
