#pragma once

#include "board/engine/formations/AttackFormations.h"

namespace BoardEngine {

class IComboLogic;
class ComboLogicInput;

// How long the combo views take to show two power pieces merging, as their templates say. The
// board waits these whether views draw it or not, so that a board played without views (a bot's)
// keeps the timing a player gets; a view that hears the combo start sets the same value again.
class IComboMergeTimings {
public:
    using Direction = LineAttackFormation::Direction;
    virtual ~IComboMergeTimings() = default;
    // `verticalLine`: the cluster's first two pieces share a column.
    virtual float BombBomb(bool verticalLine) const = 0;
    // `verticalLine`: the bomb and the first rocket share a column.
    virtual float BombRocket(bool verticalLine, Direction rocket) const = 0;
    // `first` is the cluster's first rocket, `other` the next rocket's direction.
    virtual float RocketRocket(Direction first, bool verticalLine, Direction other) const = 0;
};

// Sets the input's merge duration for the bomb pair, bomb with rockets and rocket pair logics, chosen
// from the cluster as their views choose it; other combos and carried activations are left alone.
void ApplyComboMergeTimings(const IComboMergeTimings& timings, const IComboLogic& logic,
                            ComboLogicInput& input);

} // namespace BoardEngine
