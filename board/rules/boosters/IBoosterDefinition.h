#pragma once

#include "board/engine/grid/Coord.h"
#include "core/fibers/Routine.h"

#include <memory>
#include <string>

namespace BoardEngine {

class IGameBoard;

// One booster type. Definitions are shared by every board of the process: per-run data lives in
// the run's container and in `BoosterStateData`.
class IBoosterDefinition {
public:
    virtual ~IBoosterDefinition() = default;
    virtual const std::string& Id() const = 0;
    virtual const std::string& Name() const = 0;
    virtual bool ShouldHideBoosterPanelWhenRunning() const = 0;
    virtual float CoolDownDelay() const = 0;
    virtual bool RequiresPosition() const = 0;
    virtual std::shared_ptr<void> BoosterStateData() const = 0;
    virtual void SetBoosterStateData(std::shared_ptr<void> data) = 0;
    virtual void Setup(IGameBoard& board, Coord target) = 0;
    virtual bool CanRunAt(IGameBoard& board, Coord target) const = 0;
    // The booster's effect. The board outlives the routine: it runs on the board's logic runner.
    virtual Fibers::Routine RunAt(IGameBoard* board, Coord target) = 0;
};

} // namespace BoardEngine
