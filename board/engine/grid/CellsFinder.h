#pragma once

#include "board/engine/board/ISystem.h"
#include "board/engine/grid/CellsFinderFilters.h"
#include "board/engine/pieces/MatchColors.h"

#include <memory>
#include <optional>
#include <vector>

namespace BoardEngine {

class ICell;
class ICells;
class ICellBlockerSystem;
class IGameBoard;
class IGoalData;
class IGoalsTracker;
class IPiece;

// What the finder reads of the board's unlockable areas: the goal of every area still held, in
// area order. The unlockable-areas system implements it.
class IUnlockableAreaGoals : public virtual ISystem {
public:
    virtual std::vector<IGoalData*> IterateAreaGoals() const = 0;
};

// Picks the cells that suit a booster's piece: the candidates kept by the first filter that keeps
// any. The rocket-goal colours and area goals are taken once, so a finder reflects the board as
// it was when it was made.
class CellsFinder {
public:
    CellsFinder(const IGameBoard& gameBoard, std::shared_ptr<const CellsFinderFilters> cellsFinderFilters);

    // None when no filter keeps a cell (not an empty list).
    std::optional<std::vector<ICell*>> FindCells(const std::vector<ICell*>& possibleCells) const;
    std::vector<ICell*> FindCells(const CellsFinderFilter& cellsFinderFilter,
                                  const std::vector<ICell*>& possibleCells) const;

    const std::vector<MatchColors>& RocketGoalColors() const { return rocketGoalColors_; }

private:
    static bool HasPGBPriority(const ICell* cell);
    bool IsCellWithComponentUpperMainLayer(const ICell* cell, UpperMainLayerIgnoreBehavior behavior) const;
    bool IsGoalValid(const CellsFinderFilter& filter, IPiece* piece) const;
    bool IsRocketGoalValid(const CellsFinderFilter& filter, IPiece* piece) const;
    bool IsUnlockableAreaGoalValid(const CellsFinderFilter& filter, IPiece* piece) const;
    static bool IsForbiddenComponentsValid(const std::vector<const CellsFinderComponentClass*>& forbidden,
                                           IPiece* piece, IPiece* top);
    static bool IsMandatoryComponentsValid(const std::vector<const CellsFinderComponentClass*>& mandatory,
                                           IPiece* piece);
    static bool ShouldGetMinimalHealthPiecesCellList(const CellsFinderFilter& filter,
                                                     const std::vector<ICell*>& kept);
    static std::vector<ICell*> GetLowestHealthPiecesCellList(const std::vector<ICell*>& kept);
    static std::vector<MatchColors> GetRocketGoalColors(const ICells& cells);
    static std::vector<IGoalData*> GetUnlockableAreaGoals(const IGameBoard& gameBoard);

    IGoalsTracker* goals_;
    ICellBlockerSystem* cellBlockerSystem_;
    const ICells& cells_;
    std::shared_ptr<const CellsFinderFilters> cellsFinderFilters_;
    std::vector<MatchColors> rocketGoalColors_;
    std::vector<IGoalData*> unlockableAreasGoals_;
};

} // namespace BoardEngine
