#pragma once

#include "board/engine/board/ISystem.h"
#include "board/engine/gravity/IGravitySystem.h"
#include "board/engine/grid/IDisabledCellPredicate.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/math/Vector2.h"

#include <functional>
#include <unordered_set>
#include <vector>

namespace BoardEngine {

class IGameBoard;
class IGoalsTracker;
class LevelRegions;
struct LevelRegion;

// Plays a level's regions one after another: cells outside the active region are disabled, and
// gravity keeps only the active region and those marked to keep gravity.
class LevelRegionSystem final : public ITickableSystem,
                                public IDisabledCellPredicate,
                                public IGravityCellsFilter,
                                public ILevelDataLoadingSystem {
public:
    LevelRegionSystem(IGameBoard& gameBoard, IGravitySystem* gravitySystem);

    void LoadLevelData(const LevelData& levelData) override;
    void SetRegions(const LevelRegions* regions);
    void Start() override;
    void Tick() override;
    bool IsCellDisabled(const ICell* cell) const override;
    bool IsLocationDisabled(Coord coord) const override { return !IsInActiveRegion(coord); }
    bool IsInActiveRegion(Coord coord) const;
    bool CanCellBeUsedForGravity(const ICell* cell) const override;
    std::vector<const LevelRegion*> IterateRegions() const;
    std::int32_t NumRegions() const;
    const LevelRegion* ActiveRegion() const;
    const LevelRegion* LastRegion() const;
    void AdvanceRegion();

    static bool Contains(const LevelRegion& region, Coord coord);
    static Engine::Vector2 GetRegionCentre(const LevelRegion& region);

    Engine::Signal<const LevelRegion*> ActiveRegionChanged;
    // Stability comes from the board's stability monitoring, found at the start when this is unset;
    // without either, a board with nothing falling is stable.
    std::function<bool()> IsBoardStable;

private:
    bool AnyEnabledCellHoldsGoalPiece() const;
    void RebuildGravityFilter();

    IGameBoard& gameBoard_;
    IGravitySystem* gravitySystem_;
    IGoalsTracker* goalsTracker_ = nullptr;
    const LevelRegions* levelRegions_ = nullptr;
    std::int32_t currentRegion_ = -1;
    std::unordered_set<const ICell*> gravityEnabledCells_;
};

} // namespace BoardEngine
