/*
 * Decides when pieces on the board should begin to fall and drives the falls already under way.
 * Start builds the parts in dependency order, and until then most calls do nothing or answer
 * false. Each Tick looks for new falls, advances the running ones, then updates the timed cell
 * blocks. Change counters link the steps: a scan is skipped when nothing it depends on has
 * changed, narrowed to changed columns when possible, and ticking stops altogether once the system
 * is idle.
 */
#include "board/engine/gravity/GravitySystem.h"

#include "board/engine/board/BoardClock.h"
#include "board/engine/board/IGameBoard.h"
#include "board/engine/gravity/GameboardConfig.h"
#include "board/engine/gravity/GravityBlocks.h"
#include "board/engine/gravity/GravityDestinationSearcher.h"
#include "board/engine/gravity/GravityUtility.h"
#include "board/engine/grid/GridChanges.h"
#include "board/engine/grid/ICells.h"
#include "board/engine/pieces/IPieces.h"
#include "board/engine/spawning/ISpawnerSystem.h"

#include <algorithm>

namespace BoardEngine {

bool GravitySystem::FallThroughFilter::CanCellBeUsedForGravity(const ICell* cell) const {
    return !GravityUtility::CellHasFallThrough(cell);
}

// A null config is replaced by a default GameboardConfig. Inside the initializers the names mean
// the parameters, not the members they shadow. The filter registered in the body is a member, so
// its pointer stays valid as long as the system does.
GravitySystem::GravitySystem(IGameBoard& gameBoard_, std::shared_ptr<const IGameboardConfig> config_)
    : gameBoard_(gameBoard_),
      config_(config_ != nullptr ? std::move(config_) : std::make_shared<GameboardConfig>()) {
    RegisterGravityCellsFilter(&fallThroughFilter_);
}

GravitySystem::~GravitySystem() = default;

// May be called before or after Start: the value is stored here, and Start hands it to the
// searcher and fall logic it creates.
void GravitySystem::SetCrossCheckSkippedScans(bool value) {
    crossCheckSkippedScans_ = value;
    if (destinationSearcher_ != nullptr) destinationSearcher_->SetCrossCheckTraits(value);
    if (fallLogic_ != nullptr) fallLogic_->SetCrossCheckColumns(value);
}

bool GravitySystem::AnyFalling() const {
    return fallLogic_ != nullptr && fallLogic_->AnyFalling();
}

// Before Start there is nothing to hold the block, so the request is dropped rather than queued.
// The wake is needed because an idle system has stopped ticking, and timed blocks advance only in
// Tick.
void GravitySystem::BlockCellForSeconds(Coord at, float seconds) {
    if (timedCellGravityBlocks_) timedCellGravityBlocks_->BlockCellForSeconds(at, seconds);
    WakeTicks();
}

void GravitySystem::RemoveBlockCell(Coord at) {
    if (timedCellGravityBlocks_) timedCellGravityBlocks_->RemoveBlockCell(at);
    WakeTicks();
}

bool GravitySystem::IsCellOccupiedByFall(const ICell* cell) const {
    return fallLogic_ != nullptr && fallLogic_->IsCellOccupiedByFall(cell);
}

// Two independent sources can block a cell, a timed block or a blocker found by the tracker, and
// either one is enough.
bool GravitySystem::IsCellGravityBlocked(const ICell* cell) const {
    if (timedCellGravityBlocks_ != nullptr && timedCellGravityBlocks_->IsCellGravityBlocked(cell))
        return true;
    return gravityBlockerTracker_ != nullptr && gravityBlockerTracker_->DoesCellHaveGravityBlocker(cell);
}

void GravitySystem::Rebuild() {
    if (destinationSearcher_ == nullptr) return; // Start builds the order
    auto order = GravityCellSorter::SortCells(gameBoard_.Pieces(), *destinationSearcher_, spawnerSystem_,
                                              gravityCellFilters_);
    // Refills the same vector object, which the fall logic and the detector were handed in Start.
    // The cell map is rebuilt afterwards because it must follow the new order.
    sortedCells_.assign(order.begin(), order.end());
    fallLogic_->RebuildCellMap();
    OwnChange();
}

void GravitySystem::StopGravityForPieceInstantly(IPiece* piece) {
    if (fallLogic_) fallLogic_->StopPieceFalling(piece);
}

void GravitySystem::StartFall(IPiece* piece, Coord from, Coord target, float startingSpeed) {
    if (fallLogic_) fallLogic_->StartFallLogic(piece, from, target, startingSpeed, nullptr);
    WakeTicks();
}

// The order matters: the searcher needs both block trackers, sorting needs the searcher, and the
// fall logic and detector need the sorted cells.
void GravitySystem::Start() {
    spawnerSystem_ = gameBoard_.GetSystem<ISpawnerSystem>();
    IPieces& pieces = gameBoard_.Pieces();
    gridChanges_ = &pieces.Cells().Changes();
    activeGravityStates_.Resize(pieces.Cells().Columns(), pieces.Cells().Rows());
    gravityBlockerTracker_ = std::make_unique<GravityBlockerTracker>(pieces);
    timedCellGravityBlocks_ = std::make_unique<TimedCellGravityBlocks>(pieces, *gameBoard_.Clock());
    destinationSearcher_ = CreateDestinationSearcher(*timedCellGravityBlocks_, *gravityBlockerTracker_,
                                                     gameBoard_, gravityModifiers_, gravityCellFilters_);
    destinationSearcher_->SetCrossCheckTraits(crossCheckSkippedScans_);
    sortedCells_ =
        GravityCellSorter::SortCells(pieces, *destinationSearcher_, spawnerSystem_, gravityCellFilters_);
    fallLogic_ = std::make_unique<GravityFallLogic>(gameBoard_, activeGravityStates_, sortedCells_,
                                                    *timedCellGravityBlocks_, *destinationSearcher_, config_);
    fallLogic_->SetCrossCheckColumns(crossCheckSkippedScans_);
    gravityFallDetector_ =
        CreateGravityFallDetector(sortedCells_, *destinationSearcher_, *fallLogic_, *gravityBlockerTracker_);
    // Fall events are passed on through the system's own events, so listeners need no access to
    // fallLogic_, which does not exist before Start.
    subscriptions_.push_back(fallLogic_->PieceStartedFalling.Subscribe(
        [this](IPiece* piece) { pieceStartedFalling_.Raise(piece); }));
    subscriptions_.push_back(
        fallLogic_->PieceLanded.Subscribe([this](IPiece* piece) { pieceLanded_.Raise(piece); }));
    subscriptions_.push_back(fallLogic_->DetachedPieceShouldReachBottom.Subscribe(
        [this](IPiece* piece) { detachedPieceShouldReachBottom_.Raise(piece); }));
    // Rebuild uses fallLogic_ after checking only the searcher, so this subscription has to come
    // after both exist.
    subscriptions_.push_back(pieces.Cells().EnabledCellsChanged().Subscribe([this] { Rebuild(); }));
}

void GravitySystem::Tick() {
    if (fallLogic_ == nullptr) return;
    if (fallingEnabled_) {
        DetectFalls();
        fallLogic_->Tick();
    }
    // Runs even while falling is disabled, so timed blocks still progress. It follows the scan, so
    // a block that ends here can affect falls no earlier than the next scan.
    timedCellGravityBlocks_->Tick();
    SleepIfIdle();
}

void GravitySystem::SleepIfIdle() {
    // The cross-check runs the scans a quiet tick leaves out, so it keeps every tick.
    if (crossCheckSkippedScans_ || AwakeWord() == nullptr || timedCellGravityBlocks_->AnyBlocked()) return;
    if (fallingEnabled_ && (fallLogic_->AnyFalling() || !lastScanStartedNothing_)) return;
    // Catches changes made after the scan took its count, such as a timed block ending in this
    // same tick. Sleeping on them would leave them unscanned.
    if (fallingEnabled_ && InputChanges() != scannedChanges_) return;
    SleepTicks();
    // Set after the tick's own changes, so only a later one wakes it.
    gridChanges_->WakeOnNextChange(AwakeWord(), AwakeBit());
}

std::uint64_t GravitySystem::InputChanges() const {
    std::uint64_t changes = gridChanges_->Count() + timedCellGravityBlocks_->Changes() + ownChanges_;
    for (const IGravityModifier* modifier : gravityModifiers_)
        changes += modifier->Changes();
    return changes;
}

// A narrowed scan is valid only if every change can be tied to a column. The first scan, a change
// of the system's own, a change counted as being anywhere, or a different number of columns all
// force a full one.
bool GravitySystem::NeedsFullScan() const {
    const GridChanges& grid = *gridChanges_;
    const GridChanges& blocks = timedCellGravityBlocks_->ColumnChanges();
    return !columnsSeen_ || ownChanges_ != seenOwnChanges_ || grid.Anywhere() != seenGridAnywhere_ ||
           blocks.Anywhere() != seenBlocksAnywhere_ || grid.Columns().size() != seenGridColumns_ ||
           blocks.Columns().size() != seenBlockColumns_;
}

void GravitySystem::FindRoutedCells() {
    // Which cells a modifier routes follows only the modifiers' own counted state and the cell
    // order, so the marks are kept while neither has changed.
    std::uint64_t modifierChanges = 0;
    for (const IGravityModifier* modifier : gravityModifiers_)
        modifierChanges += modifier->Changes();
    if (routedCellsKept_ && routedForOwnChanges_ == ownChanges_ &&
        routedForModifierChanges_ == modifierChanges)
        return;
    routedCells_.clear();
    routedPlaces_.clear();
    for (IGravityModifier* modifier : gravityModifiers_) {
        if (!modifier->IsValid()) continue;
        // Only the first valid modifier makes this grow the cleared list with zeros; for later
        // ones the size already matches and earlier marks survive. With no valid modifier both
        // lists stay empty.
        routedCells_.resize(sortedCells_.size(), 0);
        for (std::size_t i = 0; i < sortedCells_.size(); ++i)
            if (routedCells_[i] == 0 && modifier->TryFindNextCells(sortedCells_[i]) != nullptr) {
                routedCells_[i] = 1;
                // Each place is listed once, but grouped by modifier rather than sorted: if the
                // first routes index 2 and the second routes 0 and 2, the list is 2, 0.
                routedPlaces_.push_back(static_cast<std::uint32_t>(i));
            }
    }
    // Taken after the marks: a modifier that readies itself on its first question counts that.
    routedForOwnChanges_ = ownChanges_;
    routedForModifierChanges_ = 0;
    for (const IGravityModifier* modifier : gravityModifiers_)
        routedForModifierChanges_ += modifier->Changes();
    routedCellsKept_ = true;
}

void GravitySystem::DetectFalls() {
    // Taken before the scan: a change the scan itself makes (a fall started, a portal's turn
    // taken) calls for another scan on the next tick.
    const std::uint64_t changes = InputChanges();
    // If the last scan started nothing at count 40 and the count is still 40, this one is skipped.
    // Had it started a fall, the scan would run again even at 40.
    const bool unchanged = lastScanStartedNothing_ && changes == scannedChanges_;
    if (unchanged && !crossCheckSkippedScans_) return;
    // Must be asked before the seen values below are overwritten, since it compares against them.
    const bool full = NeedsFullScan();
    if (!full) FindRoutedCells();
    // Where this scan begins from; the changes since the previous one are read from the logs.
    const GridChanges& grid = *gridChanges_;
    const GridChanges& blocks = timedCellGravityBlocks_->ColumnChanges();
    // Log positions are noted before scanning so that entries the scan adds are read next time. If
    // the log ends at 10 now and at 12 afterwards, the next scan starts from 10.
    const std::uint64_t gridLogAtStart = grid.LogEnd();
    const std::uint64_t blocksLogAtStart = blocks.LogEnd();
    const std::size_t gridColumnsAtStart = grid.Columns().size();
    const std::size_t blockColumnsAtStart = blocks.Columns().size();
    seenOwnChanges_ = ownChanges_;
    seenGridAnywhere_ = grid.Anywhere();
    seenBlocksAnywhere_ = blocks.Anywhere();
    std::int64_t missedInColumns = 0;
    bool started = false;
    if (full) {
        started = gravityFallDetector_->DetectFalls();
    } else {
        ChangedColumns changed(routedCells_, routedPlaces_, grid, blocks, seenGridLog_, seenBlocksLog_,
                               changedColumns_, changedRows_);
        started = gravityFallDetector_->DetectFallsInColumns(
            changed, crossCheckSkippedScans_ ? &missedInColumns : nullptr);
        ++changedColumnScans_;
        if (!changed.Overrun()) ++scansFromLogs_;
    }
    // Reached with unchanged set only in cross-check mode, where a fall started means the skip
    // would have lost it. The counter rises by one per scan, even if several falls were missed in
    // unchanged columns.
    if ((unchanged && started) || missedInColumns > 0) ++fallsMissedBySkippedScans_;
    seenGridColumns_ = gridColumnsAtStart;
    seenBlockColumns_ = blockColumnsAtStart;
    seenGridLog_ = gridLogAtStart;
    seenBlocksLog_ = blocksLogAtStart;
    columnsSeen_ = true;
    lastScanStartedNothing_ = !started;
    scannedChanges_ = changes;
}

// Called last among the builders in Start, when the sorted cells, searcher and fall logic it takes
// are ready.
std::unique_ptr<GravityFallDetector>
GravitySystem::CreateGravityFallDetector(std::vector<ICell*>& cells, GravityDestinationSearcher& searcher,
                                         GravityFallLogic& logic, GravityBlockerTracker& tracker) {
    return std::make_unique<GravityFallDetector>(cells, searcher, logic, tracker, gameBoard_);
}

// Called before the cells are first sorted, because sorting takes the searcher; fallLogic_ is not
// yet built at that point.
std::unique_ptr<GravityDestinationSearcher>
GravitySystem::CreateDestinationSearcher(TimedCellGravityBlocks& blocks, GravityBlockerTracker& tracker,
                                         IGameBoard& board, std::vector<IGravityModifier*>& modifiers,
                                         const IGravityCellsFilter& cellsFilter) {
    return std::make_unique<GravityDestinationSearcher>(blocks, tracker, board, modifiers, cellsFilter);
}

} // namespace BoardEngine
