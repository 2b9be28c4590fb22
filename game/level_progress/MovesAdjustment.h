#pragma once

#include "board/engine/play/MovesTracker.h"
#include "core/di/SystemComposition.h"

#include <memory>
#include <string>
#include <vector>

namespace KorvaneModules::LevelAbstractions {
class ILevelProxy;
}

namespace Client::LevelProgress {

using BoardEngine::MovesAdjustedById;
using BoardEngine::MovesAdjustmentResult;
using KorvaneModules::LevelAbstractions::ILevelProxy;

// A feature's change to the moves a level starts with.
class IMovesAdjuster {
public:
    virtual ~IMovesAdjuster() = default;
    virtual std::string Id() const = 0;
    virtual bool HasValidAdjustment(const ILevelProxy& level) const = 0;
    virtual MovesAdjustedById GetAdjustment(const ILevelProxy& level) const = 0;
};

class IMovesAdjustmentRegistry {
public:
    virtual ~IMovesAdjustmentRegistry() = default;
    // The first adjuster registered under an id wins; later ones with that id are ignored.
    virtual void Register(std::shared_ptr<IMovesAdjuster> adjuster) = 0;
};

class IMovesAdjustment {
public:
    virtual ~IMovesAdjustment() = default;
    virtual std::shared_ptr<const MovesAdjustmentResult>
    CalculateAdjustment(const ILevelProxy& level) const = 0;
};

class MovesAdjustment final : public IMovesAdjustment, public IMovesAdjustmentRegistry {
public:
    void Register(std::shared_ptr<IMovesAdjuster> adjuster) override;
    // Every adjuster with a valid adjustment, in registration order, zero adjustments included.
    std::shared_ptr<const MovesAdjustmentResult> CalculateAdjustment(const ILevelProxy& level) const override;

private:
    std::vector<std::shared_ptr<IMovesAdjuster>> adjusters_;
};

class MovesAdjustmentSystem final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    MovesAdjustmentSystem() {
        auto adjustment = std::make_shared<MovesAdjustment>();
        movesAdjustment = adjustment;
        movesAdjustmentRegistry = adjustment;
    }

    std::shared_ptr<IMovesAdjustment> movesAdjustment;
    std::shared_ptr<IMovesAdjustmentRegistry> movesAdjustmentRegistry;
};

} // namespace Client::LevelProgress
