#pragma once

#include "base/random/IRandom.h"
#include "board/rules/combos/PropellerCarryFootprint.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace BoardEngine {

class ICell;
class ICells;
class IPiece;

namespace TargetValueEvaluation {
class IAvailableTargetsCache;
class ITargetEvaluationSystem;
class ITargetsTracker;
} // namespace TargetValueEvaluation

// One possible destination of a carry: its summed remaining hit value and the cells that count.
class PropellerCarryTarget final {
public:
    PropellerCarryTarget(std::int32_t value, ICell* primaryCell, std::vector<ICell*> targetedCells)
        : value_(value), primaryCell_(primaryCell), targetedCells_(std::move(targetedCells)),
          validTargetCount_(static_cast<std::int32_t>(targetedCells_.size())) {}

    std::int32_t Value() const { return value_; }
    ICell* PrimaryCell() const { return primaryCell_; }
    const std::vector<ICell*>& TargetedCells() const { return targetedCells_; }
    std::int32_t ValidTargetCount() const { return validTargetCount_; }

private:
    std::int32_t value_;
    ICell* primaryCell_;
    std::vector<ICell*> targetedCells_;
    std::int32_t validTargetCount_;
};

// Chooses where a carried payload does the most good: highest value, then biggest span, then one
// seeded draw; the chosen cells are reserved so other seekers aim elsewhere meanwhile.
class PropellerCarryTargetPicker final {
public:
    // Hit counts per piece of one evaluation; looked up only, never iterated. A footprint holds a
    // few pieces: a short list searched in order, its room kept from one evaluation to the next.
    class EvaluationCounts {
    public:
        std::int32_t& operator[](const IPiece* piece);
        void clear() { counts_.clear(); }

    private:
        std::vector<std::pair<const IPiece*, std::int32_t>> counts_;
    };

    PropellerCarryTargetPicker(const ICells& cells,
                               TargetValueEvaluation::ITargetEvaluationSystem& targetEvaluationSystem,
                               std::shared_ptr<KorvaneModules::Random::IRandom> random);

    std::shared_ptr<const PropellerCarryTarget> PickTarget(IPiece* reservationOwner,
                                                           const IPropellerCarryFootprint& footprint);
    void ReleaseSpan(IPiece* reservationOwner, const std::shared_ptr<const PropellerCarryTarget>& target);

    std::shared_ptr<const PropellerCarryTarget>
    EvaluateDestination(ICell* cell, const IPropellerCarryFootprint& footprint);
    std::shared_ptr<const PropellerCarryTarget>
    PickBest(const std::vector<std::shared_ptr<const PropellerCarryTarget>>& candidates);
    void ReserveSpan(const std::shared_ptr<const PropellerCarryTarget>& target, IPiece* reservationOwner);
    static bool TryCountEvaluation(const IPiece* piece, EvaluationCounts& counts);

private:
    // One destination as PickTarget weighs it: its cells are targeted_[begin, begin + count).
    struct Weighed {
        ICell* cell;
        std::int32_t value;
        std::size_t begin;
        std::int32_t count;
    };
    // Appends the cells of `cell`'s footprint that count to `targeted`; their value. Reads the
    // enabled cells as the pick (or EvaluateDestination) listed them.
    std::int32_t Evaluate(ICell* cell, const IPropellerCarryFootprint& footprint,
                          std::vector<ICell*>& targeted);

    const ICells& cells_;
    TargetValueEvaluation::ITargetEvaluationSystem& targetEvaluationSystem_;
    TargetValueEvaluation::ITargetsTracker& targetsTracker_;
    TargetValueEvaluation::IAvailableTargetsCache& availableTargetsCache_;
    std::shared_ptr<KorvaneModules::Random::IRandom> random_;
    // Kept from pick to pick: a pick weighs every enabled cell, and only the chosen one is kept.
    EvaluationCounts counts_;
    std::vector<Weighed> weighed_;
    std::vector<ICell*> targeted_;
    std::vector<std::size_t> tied_;
    // The board's enabled cells, listed once a pick; the destination's footprint, once a destination.
    std::vector<ICell*> enabledCells_;
    std::vector<Coord> footprintCoords_;
};

} // namespace BoardEngine
