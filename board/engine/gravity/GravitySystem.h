#pragma once

#include "board/engine/gravity/GravityFallLogic.h"
#include "board/engine/gravity/IGravitySystem.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace BoardEngine {

class GravityBlockerTracker;
class GravityDestinationSearcher;
class GridChanges;
class IGameBoard;
class IGameboardConfig;
class ISpawnerSystem;
class TimedCellGravityBlocks;

// The board's gravity: finds new falls, advances running ones, owns the timed blocks, cell
// filters and modifiers. The scan for new falls reads only the grid (cells, pieces, their states
// and busyness), the timed blocks, the cell filters and the modifiers, each of which counts its
// changes; a scan is left out while none has changed since a scan that sent nothing falling, as it
// would send nothing falling again. Cell traits take no part: they are level data, fixed once the
// board is loaded.
// A piece's fall reads only the columns it stands in (the cells below it there), so while no
// change lacks a column, a scan reads only the pieces standing in a column whose grid or
// timed-block count moved since the last scan began; a column that moves while the scan runs (a
// wide piece starting to fall) is read from then on, as the full scan would. A piece in a cell an
// active modifier routes (a portal's entrance) reads other columns and the modifier's own state,
// so it is read on every scan.
class GravitySystem : public IGravitySystem {
public:
    // Fall-through cells take no part in gravity.
    class FallThroughFilter final : public IGravityCellsFilter {
    public:
        bool CanCellBeUsedForGravity(const ICell* cell) const override;
    };

    GravitySystem(IGameBoard& gameBoard, std::shared_ptr<const IGameboardConfig> config);
    ~GravitySystem() override;

    bool FallingEnabled() const override { return fallingEnabled_; }
    void SetFallingEnabled(bool value) override {
        fallingEnabled_ = value;
        OwnChange();
    }
    bool AnyFalling() const override;
    const IGravityCellsFilter& GravityCellsFilter() const override { return gravityCellFilters_; }
    void RegisterGravityCellsFilter(IGravityCellsFilter* filter) override {
        gravityCellFilters_.RegisterGravityCellsFilter(filter);
        OwnChange();
    }
    void BlockCellForSeconds(Coord at, float seconds) override;
    void RemoveBlockCell(Coord at) override;
    bool IsCellOccupiedByFall(const ICell* cell) const override;
    bool IsCellGravityBlocked(const ICell* cell) const override;
    void AddGravityModifier(IGravityModifier* modifier) override {
        gravityModifiers_.push_back(modifier);
        OwnChange();
    }
    void ModifierChanged() override { WakeTicks(); }
    void Rebuild() override;
    void StopGravityForPieceInstantly(IPiece* piece) override;
    void StartFall(IPiece* piece, Coord from, Coord target, float startingSpeed) override;
    Engine::Signal<IPiece*>& PieceLanded() override { return pieceLanded_; }
    Engine::Signal<IPiece*>& PieceStartedFalling() override { return pieceStartedFalling_; }
    Engine::Signal<IPiece*>& DetachedPieceShouldReachBottom() override {
        return detachedPieceShouldReachBottom_;
    }
    void Start() override;
    void Tick() override;

    const std::vector<ICell*>& SortedCells() const { return sortedCells_; }
    // With the cross-check on, the scans that would be left out run too, and a scan that would read
    // only the changed columns reads every piece; a fall started by a piece that would have been
    // left out is counted: a count above zero names an input that changed without counting it, or
    // counted it in the wrong column.
    // The destination searcher's memo of cell traits is cross-checked with it.
    void SetCrossCheckSkippedScans(bool value);
    // With the cross-check on: the falls a left-out scan missed, and the falls the steps'
    // column filter would have left unstepped.
    std::int64_t FallsMissedBySkippedScans() const {
        return fallsMissedBySkippedScans_ + (fallLogic_ != nullptr ? fallLogic_->StepsMissedByColumns() : 0);
    }
    // Scans that read only the pieces of changed columns.
    std::int64_t ChangedColumnScans() const { return changedColumnScans_; }
    // Of those, the scans that found each column's lowest change from the logs of changes alone;
    // and the changes the fall steps followed from the grid's log.
    std::int64_t ScansFromLogs() const { return scansFromLogs_; }
    std::int64_t StepChangesFollowedFromLog() const {
        return fallLogic_ != nullptr ? fallLogic_->ChangesFollowedFromLog() : 0;
    }
    // Cells read from what an earlier scan kept, and cells the fall steps passed over, so far.
    std::int64_t CellsLeftUnread() const {
        return (gravityFallDetector_ != nullptr ? gravityFallDetector_->KeptCellsUsed() : 0) +
               (fallLogic_ != nullptr ? fallLogic_->CellsPassedOver() : 0);
    }
    // Cells a column scan stepped over for their column, and cells the fall steps passed over.
    std::int64_t CellsSteppedOverByScans() const {
        return gravityFallDetector_ != nullptr ? gravityFallDetector_->CellsSteppedOver() : 0;
    }
    std::int64_t CellsBelowChangesSteppedOverByScans() const {
        return gravityFallDetector_ != nullptr ? gravityFallDetector_->CellsBelowChangesSteppedOver() : 0;
    }
    // Pieces a scan did not ask again as their column had changed only below what held them.
    std::int64_t ReadsLeftBelowSupportsByScans() const {
        return gravityFallDetector_ != nullptr ? gravityFallDetector_->ReadsLeftBelowSupports() : 0;
    }
    // Pieces asked again that were told without the full search that they rest on the piece below.
    std::int64_t SearchesLeftOutByScans() const {
        return gravityFallDetector_ != nullptr ? gravityFallDetector_->SearchesLeftOut() : 0;
    }
    std::int64_t CellsPassedOverBySteps() const {
        return fallLogic_ != nullptr ? fallLogic_->CellsPassedOver() : 0;
    }
    std::int64_t CellsPassedOverBesideFallsBySteps() const {
        return fallLogic_ != nullptr ? fallLogic_->CellsPassedOverBesideFalls() : 0;
    }
    GravityDestinationSearcher* DestinationSearcher() const { return destinationSearcher_.get(); }

protected:
    virtual std::unique_ptr<GravityFallDetector>
    CreateGravityFallDetector(std::vector<ICell*>& cells, GravityDestinationSearcher& searcher,
                              GravityFallLogic& logic, GravityBlockerTracker& tracker);
    virtual std::unique_ptr<GravityDestinationSearcher>
    CreateDestinationSearcher(TimedCellGravityBlocks& blocks, GravityBlockerTracker& tracker,
                              IGameBoard& board, std::vector<IGravityModifier*>& modifiers,
                              const IGravityCellsFilter& cellsFilter);

private:
    void OwnChange() {
        ++ownChanges_;
        WakeTicks();
    }
    // Sleeps out of the board's ticks where the next would do nothing: no block counting down, and
    // no fall to step and no scan to run (or falling off). The grid's next change wakes it, as do a
    // modifier's changes and its own calls that give it work.
    void SleepIfIdle();
    std::uint64_t InputChanges() const;
    void DetectFalls();
    // Whether a scan must read every piece: nothing seen yet, or a change without a column.
    bool NeedsFullScan() const;
    // Marks, by place in the gravity order, the cells an active modifier routes.
    void FindRoutedCells();

    ActiveGravityStates activeGravityStates_;
    IGameBoard& gameBoard_;
    std::shared_ptr<const IGameboardConfig> config_;
    std::unique_ptr<TimedCellGravityBlocks> timedCellGravityBlocks_;
    std::unique_ptr<GravityBlockerTracker> gravityBlockerTracker_;
    std::unique_ptr<GravityDestinationSearcher> destinationSearcher_;
    std::vector<ICell*> sortedCells_;
    std::unique_ptr<GravityFallLogic> fallLogic_;
    std::unique_ptr<GravityFallDetector> gravityFallDetector_;
    std::vector<IGravityModifier*> gravityModifiers_;
    GravityCellFilters gravityCellFilters_;
    FallThroughFilter fallThroughFilter_;
    ISpawnerSystem* spawnerSystem_ = nullptr;
    const GridChanges* gridChanges_ = nullptr; // the board's grid's, taken at the start
    Engine::Signal<IPiece*> pieceStartedFalling_;
    Engine::Signal<IPiece*> pieceLanded_;
    Engine::Signal<IPiece*> detachedPieceShouldReachBottom_;
    bool fallingEnabled_ = true;
    std::uint64_t ownChanges_ = 0; // filters, modifiers, cell order, falling switched on or off
    std::uint64_t scannedChanges_ = 0;
    bool lastScanStartedNothing_ = false;
    // The grid's and the timed blocks' counts when the last scan began: overall, their columns
    // and where their logs of changes ended.
    bool columnsSeen_ = false;
    std::uint64_t seenOwnChanges_ = 0;
    std::uint64_t seenGridAnywhere_ = 0;
    std::uint64_t seenBlocksAnywhere_ = 0;
    std::size_t seenGridColumns_ = 0;
    std::size_t seenBlockColumns_ = 0;
    std::uint64_t seenGridLog_ = 0; // where the logs ended
    std::uint64_t seenBlocksLog_ = 0;
    std::vector<char> routedCells_;
    std::vector<std::uint32_t> routedPlaces_;  // the places routedCells_ marks
    std::vector<std::int32_t> changedColumns_; // each column's lowest moved row
    std::vector<std::uint64_t> changedRows_;   // and its moved rows
    bool routedCellsKept_ = false;
    std::uint64_t routedForOwnChanges_ = 0;
    std::uint64_t routedForModifierChanges_ = 0;
    bool crossCheckSkippedScans_ = false;
    std::int64_t fallsMissedBySkippedScans_ = 0;
    std::int64_t changedColumnScans_ = 0;
    std::int64_t scansFromLogs_ = 0;
    std::vector<Engine::Subscription> subscriptions_;
};

// The gravity of a level without gravity: nothing falls, nothing is blocked.
class DisabledGravitySystem final : public IGravitySystem {
public:
    bool FallingEnabled() const override { return fallingEnabled_; }
    void SetFallingEnabled(bool value) override { fallingEnabled_ = value; }
    bool AnyFalling() const override { return false; }
    const IGravityCellsFilter& GravityCellsFilter() const override { return filter_; }
    void RegisterGravityCellsFilter(IGravityCellsFilter*) override {}
    void BlockCellForSeconds(Coord, float) override {}
    void RemoveBlockCell(Coord) override {}
    bool IsCellOccupiedByFall(const ICell*) const override { return false; }
    bool IsCellGravityBlocked(const ICell*) const override { return false; }
    void AddGravityModifier(IGravityModifier*) override {}
    void Rebuild() override {}
    void StopGravityForPieceInstantly(IPiece*) override {}
    void StartFall(IPiece*, Coord, Coord, float) override {}
    Engine::Signal<IPiece*>& PieceLanded() override { return pieceLanded_; }
    Engine::Signal<IPiece*>& PieceStartedFalling() override { return pieceStartedFalling_; }
    Engine::Signal<IPiece*>& DetachedPieceShouldReachBottom() override {
        return detachedPieceShouldReachBottom_;
    }
    void Start() override {}
    void Tick() override {}

private:
    GravityCellFilters filter_;
    Engine::Signal<IPiece*> pieceStartedFalling_;
    Engine::Signal<IPiece*> pieceLanded_;
    Engine::Signal<IPiece*> detachedPieceShouldReachBottom_;
    bool fallingEnabled_ = true;
};

} // namespace BoardEngine
