#include "board/engine/gravity/GravitySystem.h"

#include "board/engine/board/BoardClock.h"
#include "board/engine/board/IGameBoard.h"
#include "board/engine/gravity/GameboardConfig.h"
#include "board/engine/gravity/GravityBlocks.h"
#include "board/engine/gravity/GravityDestinationSearcher.h"
#include "board/engine/gravity/GravityUtility.h"
#include "board/engine/grid/ICells.h"
#include "board/engine/pieces/IPieces.h"
#include "board/engine/spawning/ISpawnerSystem.h"

namespace BoardEngine {

bool GravitySystem::FallThroughFilter::CanCellBeUsedForGravity(const ICell* cell) const { return !GravityUtility::CellHasFallThrough(cell); }

GravitySystem::GravitySystem(IGameBoard& gameBoard_, std::shared_ptr<const IGameboardConfig> config_)
    : gameBoard(gameBoard_), config(config_ != nullptr ? std::move(config_) : std::make_shared<GameboardConfig>()) {
    RegisterGravityCellsFilter(&fallThroughFilter);
}

GravitySystem::~GravitySystem() = default;

bool GravitySystem::AnyFalling() const { return fallLogic != nullptr && fallLogic->AnyFalling(); }

void GravitySystem::BlockCellForSeconds(Coord at, float seconds) {
    if (timedCellGravityBlocks) timedCellGravityBlocks->BlockCellForSeconds(at, seconds);
}

void GravitySystem::RemoveBlockCell(Coord at) {
    if (timedCellGravityBlocks) timedCellGravityBlocks->RemoveBlockCell(at);
}

bool GravitySystem::IsCellOccupiedByFall(const ICell* cell) const { return fallLogic != nullptr && fallLogic->IsCellOccupiedByFall(cell); }

bool GravitySystem::IsCellGravityBlocked(const ICell* cell) const {
    if (timedCellGravityBlocks != nullptr && timedCellGravityBlocks->IsCellGravityBlocked(cell)) return true;
    return gravityBlockerTracker != nullptr && gravityBlockerTracker->DoesCellHaveGravityBlocker(cell);
}

void GravitySystem::Rebuild() {
    if (destinationSearcher == nullptr) return; // Start builds the order
    auto order = GravityCellSorter::SortCells(gameBoard.Pieces(), *destinationSearcher, spawnerSystem, gravityCellFilters);
    sortedCells.assign(order.begin(), order.end());
    fallLogic->RebuildCellMap();
}

void GravitySystem::StopGravityForPieceInstantly(IPiece* piece) {
    if (fallLogic) fallLogic->StopPieceFalling(piece);
}

void GravitySystem::StartFall(IPiece* piece, Coord from, Coord target, float startingSpeed) {
    if (fallLogic) fallLogic->StartFallLogic(piece, from, target, startingSpeed, nullptr);
}

void GravitySystem::Start() {
    spawnerSystem = gameBoard.GetSystem<ISpawnerSystem>();
    IPieces& pieces = gameBoard.Pieces();
    gravityBlockerTracker = std::make_unique<GravityBlockerTracker>(pieces);
    timedCellGravityBlocks = std::make_unique<TimedCellGravityBlocks>(pieces, *gameBoard.Clock());
    destinationSearcher = CreateDestinationSearcher(*timedCellGravityBlocks, *gravityBlockerTracker, gameBoard, gravityModifiers, gravityCellFilters);
    sortedCells = GravityCellSorter::SortCells(pieces, *destinationSearcher, spawnerSystem, gravityCellFilters);
    fallLogic = std::make_unique<GravityFallLogic>(gameBoard, activeGravityStates, sortedCells, *timedCellGravityBlocks, *destinationSearcher, config);
    gravityFallDetector = CreateGravityFallDetector(sortedCells, *destinationSearcher, *fallLogic, *gravityBlockerTracker);
    subscriptions_.push_back(fallLogic->PieceStartedFalling.Subscribe([this](IPiece* piece) { pieceStartedFalling.Raise(piece); }));
    subscriptions_.push_back(fallLogic->PieceLanded.Subscribe([this](IPiece* piece) { pieceLanded.Raise(piece); }));
    subscriptions_.push_back(
        fallLogic->DetachedPieceShouldReachBottom.Subscribe([this](IPiece* piece) { detachedPieceShouldReachBottom.Raise(piece); }));
    subscriptions_.push_back(pieces.Cells().EnabledCellsChanged().Subscribe([this] { Rebuild(); }));
}

void GravitySystem::Tick() {
    if (fallLogic == nullptr) return;
    if (fallingEnabled) {
        gravityFallDetector->DetectFalls();
        fallLogic->Tick();
    }
    timedCellGravityBlocks->Tick();
}

std::unique_ptr<GravityFallDetector> GravitySystem::CreateGravityFallDetector(std::vector<ICell*>& cells, GravityDestinationSearcher& searcher,
                                                                              GravityFallLogic& logic, GravityBlockerTracker& tracker) {
    return std::make_unique<GravityFallDetector>(cells, searcher, logic, tracker, gameBoard);
}

std::unique_ptr<GravityDestinationSearcher> GravitySystem::CreateDestinationSearcher(TimedCellGravityBlocks& blocks, GravityBlockerTracker& tracker,
                                                                                     IGameBoard& board, std::vector<IGravityModifier*>& modifiers,
                                                                                     const IGravityCellsFilter& cellsFilter) {
    return std::make_unique<GravityDestinationSearcher>(blocks, tracker, board, modifiers, cellsFilter);
}

} // namespace BoardEngine
