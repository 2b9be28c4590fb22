#pragma once

#include "board/engine/areas/UnlockableArea.h"
#include "board/engine/board/ISystem.h"
#include "board/engine/gravity/IGravitySystem.h"
#include "board/engine/grid/CellsFinder.h"
#include "board/engine/grid/IDisabledCellPredicate.h"
#include "board/engine/play/GoalsTracker.h"
#include "platform/engine/core/Signal.h"

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace BoardEngine {

class IBoardClock;
class ICells;
class ISpawnerSystem;
class UnlockableAreasData;

// Keeps the level's locked areas out of play: their cells are disabled and closed to gravity
// until each area's own goal is complete and its unlock has played.
class UnlockableAreasSystem final : public ITickableSystem,
                                    public ILevelDataLoadingSystem,
                                    public IUnlockableAreaGoals,
                                    public IDisabledCellPredicate,
                                    public IGravityCellsFilter,
                                    public IGoalClassifier,
                                    public IGoalConsumer {
public:
    static constexpr std::string_view SYSTEM_ID = "ua";
    // No board is larger; a record beyond it is refused rather than iterated.
    static constexpr std::int64_t MaxAreaCells = static_cast<std::int64_t>(256) * 256;

    // The spawning configuration is the spawner system's, read when the areas are set (the
    // spawner loads the level before this system does). Gravity, goals and spawner may be null.
    UnlockableAreasSystem(ICells& cells, IGravitySystem* gravitySystem, IGoalsTracker* goalsTracker,
                          const ISpawnerSystem* spawnerSystem, const IBoardClock& clock);

    void LoadLevelData(const LevelData& levelData) override;
    void SetAreas(const UnlockableAreasData* data);
    void Start() override;
    void Tick() override;

    bool IsCellDisabled(const ICell* cell) const override;
    bool IsLocationDisabled(Coord coord) const override;
    bool CanCellBeUsedForGravity(const ICell* cell) const override;
    // A piece wanted by the goal of an area that is still locked (not yet complete).
    bool IsGoalPiece(IPiece* piece) const override;
    void ConsumePieceToGoal(IPiece* piece) override;
    // The areas not yet unlocked, in level order.
    std::vector<UnlockableArea*> IterateAreas() const;
    std::vector<IGoalData*> IterateAreaGoals() const override;

    // Raised just before the unlocked area leaves the list; the area stays alive with the system.
    Engine::Signal<UnlockableArea*> AreaUnlocked;

private:
    ICells& cells_;
    IGravitySystem* gravitySystem_;
    IGoalsTracker* goalsTracker_;
    const ISpawnerSystem* spawnerSystem_;
    const IBoardClock& clock_;
    std::optional<std::vector<std::shared_ptr<UnlockableArea>>> areas_;
    // Unlocked areas, kept so that a listener of AreaUnlocked never holds a dead area.
    std::vector<std::shared_ptr<UnlockableArea>> unlockedAreas_;
    bool registered_ = false;
};

} // namespace BoardEngine
