#pragma once

#include "base/random/IRandom.h"
#include "board/engine/grid/Coord.h"
#include "board/rules/furnace/FireballSettings.h"
#include "platform/engine/math/Vector2.h"

#include <cstdint>
#include <map>
#include <memory>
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
} // namespace BoardEngine

namespace BoardEngine::Furnace {

// One placement of the blast: the cells it would hit and what they are worth together.
class IFireballTarget {
public:
    virtual ~IFireballTarget() = default;
    virtual std::int32_t Value() const = 0;
    virtual std::int32_t ValidTargetCount() const = 0;
    virtual Coord PrimaryCoord() const = 0;
    virtual ICell* PrimaryCell() const = 0;
    virtual Engine::Vector2 CenterPosition() const = 0;
    virtual std::vector<Coord> GetAllTargetCoords() const = 0;
    virtual const std::vector<ICell*>& GetAllTargetCells() const = 0;
};

class FireballTarget final : public IFireballTarget {
public:
    FireballTarget(std::int32_t value, ICell* primaryCell, std::vector<ICell*> targetCells);

    std::int32_t Value() const override { return value_; }
    std::int32_t ValidTargetCount() const override {
        return static_cast<std::int32_t>(targetedCells_.size());
    }
    Coord PrimaryCoord() const override { return primaryCoord_; }
    ICell* PrimaryCell() const override { return primaryCell_; }
    Engine::Vector2 CenterPosition() const override { return centerPosition_; }
    std::vector<Coord> GetAllTargetCoords() const override;
    const std::vector<ICell*>& GetAllTargetCells() const override { return targetedCells_; }

private:
    std::int32_t value_;
    ICell* primaryCell_;
    Coord primaryCoord_;
    std::vector<ICell*> targetedCells_;
    Engine::Vector2 centerPosition_;
};

class IFireballTargetEvaluator {
public:
    virtual ~IFireballTargetEvaluator() = default;
    // In evaluation order; evaluates first when nothing has been evaluated yet.
    virtual const std::vector<std::shared_ptr<const IFireballTarget>>& GetTargets() = 0;
    virtual void ForceRecalculateTargets() = 0;
    virtual std::shared_ptr<const IFireballTarget> GetFireballTargetWithPrimaryCoord(Coord coord) = 0;
};

// Values the blast placed on every enabled cell from the board's target values, less what the
// attacks in flight already claim.
class FireballTargetEvaluator final : public IFireballTargetEvaluator {
public:
    FireballTargetEvaluator(const ICells& cells,
                            TargetValueEvaluation::ITargetEvaluationSystem& targetEvaluationSystem,
                            TargetValueEvaluation::ITargetsTracker& targetsTracker,
                            std::shared_ptr<const FireballSettings> fireballSettings);

    const std::vector<std::shared_ptr<const IFireballTarget>>& GetTargets() override;
    void ForceRecalculateTargets() override;
    std::shared_ptr<const IFireballTarget> GetFireballTargetWithPrimaryCoord(Coord coord) override;

private:
    void EvaluateAndCacheTargets();
    std::shared_ptr<const IFireballTarget> EvaluateTarget(ICell* primaryCell,
                                                          const std::vector<Coord>& offsets);

    const ICells& cells_;
    TargetValueEvaluation::ITargetEvaluationSystem& targetEvaluationSystem_;
    TargetValueEvaluation::IAvailableTargetsCache& availableTargetsCache_;
    TargetValueEvaluation::ITargetsTracker& targetsTracker_;
    std::shared_ptr<const FireballSettings> fireballSettings_;
    bool evaluated_ = false;
    // In evaluation order, with a coordinate index beside it.
    std::vector<std::shared_ptr<const IFireballTarget>> cachedTargets_;
    // Grid index (x + y * columns) to the cache's index, -1 for no placement.
    std::vector<std::int32_t> targetIndexByCoord_;
    // Reused between placements: how often each piece was counted.
    std::vector<std::pair<const IPiece*, std::int32_t>> counted_;
    std::vector<ICell*> scratchCells_;
    std::vector<ICell*> enabledCells_;
};

class IFireballTargetPicker {
public:
    virtual ~IFireballTargetPicker() = default;
    // Chooses and reserves a target for one fireball; none only on a board without enabled cells.
    virtual std::shared_ptr<const IFireballTarget> PickTarget(IPiece* fireballPiece) = 0;
    // Drops the fireball's reservation, if it holds one.
    virtual void ReleasePiece(IPiece* fireballPiece) = 0;
};

class FireballTargetPicker final : public IFireballTargetPicker {
public:
    FireballTargetPicker(IFireballTargetEvaluator& fireballTargetEvaluator,
                         TargetValueEvaluation::ITargetsTracker& targetsTracker,
                         std::shared_ptr<KorvaneModules::Random::IRandom> random);

    std::shared_ptr<const IFireballTarget> PickTarget(IPiece* fireballPiece) override;
    void ReleasePiece(IPiece* fireballPiece) override;

private:
    IFireballTargetEvaluator& fireballTargetEvaluator_;
    TargetValueEvaluation::ITargetsTracker& targetsTracker_;
    std::shared_ptr<KorvaneModules::Random::IRandom> random_;
    std::map<const IPiece*, std::shared_ptr<const IFireballTarget>> pieceToFireballTarget_;
};

} // namespace BoardEngine::Furnace
