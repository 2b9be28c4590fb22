#pragma once

#include "board/engine/grid/Coord.h"
#include "platform/engine/math/Vector2.h"

#include <cstdint>

namespace BoardEngine {
class ICell;
}

namespace BoardEngine::TargetValueEvaluation {

// What an attacker aims at: a cell, or, without one, a fixed coordinate. Copied by value.
class ValueEvaluatorTarget final {
public:
    ValueEvaluatorTarget() = default;
    ValueEvaluatorTarget(ICell* target, Coord fallbackTargetCoord)
        : target_(target), fallbackTargetCoord_(fallbackTargetCoord) {}
    // A target on the cell, remembering where the cell stands now.
    static ValueEvaluatorTarget FromCell(ICell* cell);

    // The cell's current coordinate when there is a cell, else the stored one.
    Coord GetCoord() const;
    Coord coord() const { return GetCoord(); }
    ICell* Target() const { return target_; }
    Coord FallbackTargetCoord() const { return fallbackTargetCoord_; }

    // Two cells compare by identity; otherwise only the stored coordinates are compared.
    bool Equals(const ValueEvaluatorTarget& other) const;
    friend bool operator==(const ValueEvaluatorTarget& a, const ValueEvaluatorTarget& b) {
        return a.Equals(b);
    }
    friend bool operator!=(const ValueEvaluatorTarget& a, const ValueEvaluatorTarget& b) {
        return !a.Equals(b);
    }
    std::int32_t GetHashCode() const { return GetCoord().GetHashCode(); }

    // In cell units; a main-layer piece with a seeker target offset shifts it.
    Engine::Vector2 GetTargetPosition() const;
    // Counted locks on the main-layer piece of the target cell (TargetLockedState).
    void AddLockedState() const;
    void RemoveLockedState() const;

private:
    ICell* target_ = nullptr;
    Coord fallbackTargetCoord_{};
};

} // namespace BoardEngine::TargetValueEvaluation
