#pragma once

#include "base/random/IRandom.h"
#include "board/engine/board/ISystem.h"
#include "platform/engine/core/Signal.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace BoardEngine {

class CellsFinder;
class ICell;
class ICells;
class IGameBoard;
class IMovesTracker;

// Cells ranked for booster placement; lower keys first.
class BoosterPriorityGroup {
public:
    std::map<std::int32_t, std::vector<ICell*>> cellPriorities;

    // Takes a cell out of the best non-empty list, so one group never gives a cell twice.
    ICell* FindTarget(KorvaneModules::Random::IRandom& random);
};

class BoosterPriorityGroupsSystem final : public SystemNoStart {
public:
    static constexpr std::int32_t MIN_CLUSTER_SIZE = 5;

    // The group is dropped whenever the moves left change; without a tracker it is kept.
    BoosterPriorityGroupsSystem(const ICells& cells, IMovesTracker* movesTracker);

    BoosterPriorityGroup& GetPriorityGroup(const CellsFinder& cellsFinder);

private:
    BoosterPriorityGroup CreateGroup(const CellsFinder& cellsFinder) const;

    const ICells& cells_;
    std::optional<BoosterPriorityGroup> priorityGroup_;
    Engine::Subscription movesChanged_;
};

} // namespace BoardEngine
