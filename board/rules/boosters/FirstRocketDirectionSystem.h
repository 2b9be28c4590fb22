#pragma once

#include "board/engine/board/ISystem.h"
#include "board/engine/formations/AttackFormations.h"

#include <optional>

namespace BoardEngine {

// Hands the level's forced direction to the first booster rocket, once.
class FirstRocketDirectionSystem final : public SystemNoStart, public ILevelDataLoadingSystem {
public:
    using Direction = LineAttackFormation::Direction;

    void LoadLevelData(const LevelData& levelData) override;
    // Gives and forgets the held direction; Horizontal and false when none is held.
    bool TryConsumeForcedDirection(Direction& direction);

private:
    std::optional<Direction> forcedDirection_;
};

} // namespace BoardEngine
