#pragma once

#include "core/fibers/Routine.h"

namespace BoardEngine {

class VisualBoard;
class VisualPiece;

// A view's own reaction to a tap on a piece that cannot be used, found on the view's root object;
// without one the default wobble plays.
class ICustomInvalidInputVisuals {
public:
    virtual ~ICustomInvalidInputVisuals() = default;
    virtual Fibers::Routine RunCustomVisuals(VisualPiece* visualPiece, VisualBoard* visualBoard) = 0;
};

} // namespace BoardEngine
