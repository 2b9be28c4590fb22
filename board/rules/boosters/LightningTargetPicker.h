#pragma once

#include "base/random/IRandom.h"
#include "board/engine/grid/Coord.h"
#include "platform/engine/math/Vector2.h"

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace BoardEngine {
class BaseCoordFormation;
class ICell;
class ICells;
class IPiece;
namespace TargetValueEvaluation {
class IAvailableTargetsCache;
class ITargetsTracker;
} // namespace TargetValueEvaluation
} // namespace BoardEngine

namespace BoardEngine::Lightning {

// A formation laid at one primary cell: the worth of the cells it counts.
class LightningStrikeTarget final {
public:
    LightningStrikeTarget(std::int32_t value, ICell* primaryCell, std::vector<ICell*> targetedCells);

    std::int32_t Value() const { return value_; }
    std::int32_t ValidTargetCount() const { return static_cast<std::int32_t>(targetedCells_.size()); }
    Coord PrimaryCoord() const { return primaryCoord_; }
    ICell* PrimaryCell() const { return primaryCell_; }
    // The counted cells, in formation order.
    const std::vector<ICell*>& GetAllTargetCells() const { return targetedCells_; }
    std::vector<Coord> GetAllTargetCoords() const;
    // The mean of the counted cells' coordinates; the primary coordinate when none was counted.
    Engine::Vector2 GetCenterPosition() const;

private:
    std::int32_t value_;
    ICell* primaryCell_;
    Coord primaryCoord_;
    std::vector<ICell*> targetedCells_;
};

// Where one lightning strike's formation is worth most: every enabled cell is tried as the primary
// cell; a higher value wins, then more counted cells, then a draw from `random`. The winner's cells
// are reserved for the strike's owner, so later strikes and seekers count them as aimed at.
class LightningTargetPicker final {
public:
    using IRandom = KorvaneModules::Random::IRandom;

    // All but `cells` are taken by reference and outlive the picker.
    LightningTargetPicker(const ICells& cells,
                          TargetValueEvaluation::IAvailableTargetsCache& availableTargetsCache,
                          TargetValueEvaluation::ITargetsTracker& targetsTracker, IRandom& random,
                          bool ignoreNegativeValueCells);

    // None for no formation or a board without enabled cells. A target that counted cells is
    // reserved for `reservationOwner`, which must own no span yet.
    std::optional<LightningStrikeTarget> PickTarget(const BaseCoordFormation* formation,
                                                    const void* reservationOwner);
    // None only for no primary cell; a formation that counts nothing scores 0 with no cells.
    std::optional<LightningStrikeTarget> EvaluateTarget(ICell* primaryCell,
                                                        const BaseCoordFormation& formation);
    static bool IsBetterTarget(const LightningStrikeTarget& candidate, const LightningStrikeTarget* current);
    static bool IsTiedWith(const LightningStrikeTarget& candidate, const LightningStrikeTarget* current);
    void ReserveSpan(const LightningStrikeTarget& target, const void* reservationOwner);
    void ReleaseSpan(const void* reservationOwner, const LightningStrikeTarget* target);

private:
    struct Score {
        std::int32_t value = 0;
        std::int32_t count = 0;
    };
    // Scores into the picker's own lists: trying every cell of a board allocates nothing.
    Score Evaluate(ICell* primaryCell, const BaseCoordFormation& formation);

    const ICells& cells_;
    TargetValueEvaluation::IAvailableTargetsCache& availableTargetsCache_;
    TargetValueEvaluation::ITargetsTracker& targetsTracker_;
    IRandom& random_;
    bool ignoreNegativeValueCells_;
    std::vector<ICell*> enabledCells_;
    std::vector<ICell*> counted_;
    std::vector<std::pair<const IPiece*, std::int32_t>> hitsPerPiece_;
    std::vector<ICell*> ties_;
};

} // namespace BoardEngine::Lightning
