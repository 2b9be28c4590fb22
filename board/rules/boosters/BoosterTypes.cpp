/*
 * Checks and runs the boosters that shuffle the board, change the moves left or place a power
 * piece. A caller asks `CanRunAt` first and then drives the routine that `RunAt` returns until it
 * ends. A power-piece run goes through the engine's replacing routines and comes back here by two
 * handlers, which set up the new piece and raise the booster's signals. Routines and handlers hold
 * plain pointers to the definition and the board, so both must outlive a run.
 */
#include "board/rules/boosters/BoosterTypes.h"

#include "board/engine/board/AttackSystem.h"
#include "board/engine/board/BoardClock.h"
#include "board/engine/board/BoardTime.h"
#include "board/engine/board/IGameBoard.h"
#include "board/engine/board/IGameBoardSetupRepository.h"
#include "board/engine/formations/AttackFormations.h"
#include "board/engine/gravity/IGravitySystem.h"
#include "board/engine/grid/CellsFinder.h"
#include "board/engine/grid/ICell.h"
#include "board/engine/grid/ICells.h"
#include "board/engine/pieces/ColorableState.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/ReplacePieceUtility.h"
#include "board/engine/play/MovesTracker.h"
#include "board/engine/play/StabilityMonitoringSystem.h"
#include "board/engine/spawning/BlastShuffleSystem.h"
#include "board/engine/spawning/ISpawnerSystem.h"
#include "board/rules/boosters/BoosterActivationResult.h"
#include "board/rules/boosters/BoosterHitLine.h"
#include "board/rules/boosters/BoosterHitSingle.h"
#include "board/rules/boosters/BoosterLightning.h"
#include "board/rules/boosters/BoosterRegistry.h"
#include "board/rules/boosters/BoosterSettings.h"
#include "board/rules/boosters/BoosterSystem.h"
#include "board/rules/boosters/FirstRocketDirectionSystem.h"
#include "core/fibers/BlockPool.h"

#include <algorithm>

namespace BoardEngine {

namespace {

// The boosters' stream when the board has a booster system; otherwise a stream of the run.
std::shared_ptr<KorvaneModules::Random::IRandom> BoosterRandom(IGameBoard& board) {
    // Without a booster system each call asks the board for another random source, so a rocket's
    // cell and its direction are then drawn through separate calls to `CreateRandom`.
    if (auto* system = board.GetSystem<BoosterSystem>()) return system->RandomSource();
    return std::shared_ptr<KorvaneModules::Random::IRandom>(board.CreateRandom());
}

} // namespace

const BoosterSettings& BoosterDefinitionBase::SettingsOf(const IGameBoard& board) {
    // One object for the whole process, so the returned reference stays valid for a board that has
    // no booster settings of its own.
    static const BoosterSettings defaults;
    const auto* settings = board.Setup().Get<BoosterSettings>();
    return settings != nullptr ? *settings : defaults;
}

bool BoosterDefinitionBase::HasEnabledCell(const IGameBoard& board, Coord at) {
    return board.Cells().HasCell(at, CellsFilter::OnlyEnabledCells);
}

BoosterState& BoosterDefinitionBase::NewState() {
    auto state = std::make_shared<BoosterState>();
    // The reference is taken before the move below, which leaves `state` empty. It stays good
    // until the state data is replaced; whoever still shares an earlier state keeps that one
    // alive.
    BoosterState& made = *state;
    stateData_ = std::move(state);
    return made;
}

// ---- shuffle --------------------------------------------------------------------------------

bool BoosterShuffle::CanRunAt(IGameBoard& board, Coord target) const {
    // Unused as it is, the target must be a cell: a shuffle queued for a level's start, which gets the
    // automatic coordinate, is refused and stays queued.
    if (!HasEnabledCell(board, target)) return false;
    const auto* stability = board.GetSystem<IBoardStability>();
    // A missing stability system does not block the shuffle; a present one must report a stable
    // board.
    if (stability != nullptr && !stability->IsBoardStable()) return false;
    const auto* shuffle = board.GetSystem<BlastShuffleSystem>();
    return shuffle == nullptr || !shuffle->ShuffleRunning();
}

// Starts the board's shuffle and stays alive until it ends, so whoever waits for this routine
// waits for the whole shuffle. `CanRunAt` may have been asked earlier, so a shuffle already
// running is checked again here and is not started twice. Without a shuffle system the run ends at
// once with no effect.
Fibers::Routine BoosterShuffle::RunAt(IGameBoard* board, Coord) {
    auto* shuffle = board->GetSystem<BlastShuffleSystem>();
    if (shuffle == nullptr || shuffle->ShuffleRunning()) co_return;
    shuffle->DoShuffle(ShuffleType::Booster);
    while (shuffle->ShuffleRunning())
        co_yield nullptr;
}

// ---- moves ----------------------------------------------------------------------------------

bool BoosterMovesChange::CanRunAt(IGameBoard&, Coord) const {
    return true;
}

// The moves change on the routine's first step, before it yields once. A delta of -1 takes one
// move from the tracker's count and 1 adds one; without a tracker only the yield remains.
Fibers::Routine BoosterMovesChange::RunAt(IGameBoard* board, Coord) {
    // Recorded under the empty continue type, apart from every paid continue.
    if (auto* moves = board->GetSystem<MovesTracker>()) moves->AddMoves(delta_, std::string());
    co_yield nullptr;
}

// ---- power-piece placing --------------------------------------------------------------------

bool BoosterSpawnPowerPieceBase::IsAutomaticPlacement(Coord at) {
    return at == BoosterActivationResult::NoCell();
}

bool BoosterSpawnPowerPieceBase::CanRunAt(IGameBoard& board, Coord target) const {
    // Accepted without looking for a cell: the search happens in the run itself, which may find
    // none.
    if (IsAutomaticPlacement(target)) return true;
    ICell* cell = board.Cells().Get(target);
    IPiece* piece = cell != nullptr ? cell->GetPiece() : nullptr;
    // A busy piece is refused, as is an empty cell, since there must be a piece to replace.
    if (piece == nullptr || piece->IsBusy()) return false;
    // The single target goes through the same filters as the random pick, so a player cannot
    // choose a cell that automatic placement would reject.
    const CellsFinder finder(board, SettingsOf(board).CellsFinderFilters);
    return finder.FindCells(std::vector<ICell*>{cell}).has_value();
}

void BoosterSpawnPowerPieceBase::OnPowerPieceCreated(IGameBoard& board, IPiece* piece, IPiece* oldPiece) {
    if (piece == nullptr) return;
    // Comes before the signal, so listeners already see the rocket's direction or the magic's
    // colours.
    InitializeSpawnedPiece(board, piece, oldPiece);
    const ICell* cell = piece->Cell();
    PowerPieceCreated.Raise(piece, cell != nullptr ? cell->coord() : Coord(0, 0), this);
}

// Binds this booster and the board into the callback the replacing routine calls with the new and
// the old piece. The pointers are not owning, so the callback must not be called once either is
// gone.
HandleReplacingPiece BoosterSpawnPowerPieceBase::CreatedHandler(IGameBoard* board) {
    return [this, board](IPiece* newPiece, IPiece* oldPiece) {
        OnPowerPieceCreated(*board, newPiece, oldPiece);
    };
}

HandlePieceSpawnProgress BoosterSpawnPowerPieceBase::ProgressHandler() {
    return [this](IPiece* piece, float progress) { PowerPieceSpawnProgress.Raise(piece, progress); };
}

// Replaces the piece at the target and then raises `BoosterFinished`; the no-cell target is passed
// on to the overload without a coordinate.
Fibers::Routine BoosterSpawnPowerPieceBase::RunAt(IGameBoard* board, Coord target) {
    if (IsAutomaticPlacement(target)) {
        co_yield RunAt(board);
        // The overload has already raised `BoosterFinished`; going on would raise it a second time
        // and try to replace a piece at no cell.
        co_return;
    }
    co_yield ReplacePieceUtility::ReplacePieceAt(board, pieceId_, target, CreatedHandler(board),
                                                 ProgressHandler());
    BoosterFinished.Raise(this);
}

Fibers::Routine BoosterSpawnPowerPieceBase::RunAt(IGameBoard* board) {
    co_yield BoosterReplacePieceUtility::ReplaceRandomPiece(*board, pieceId_, BoosterRandom(*board),
                                                            CreatedHandler(board), ProgressHandler());
    BoosterFinished.Raise(this);
}

// The id, the random source and the handlers are taken by value because the routine outlives the
// call that made it: references to a caller's temporaries would dangle at the first resume. The
// board is taken by reference and has to outlive the routine.
Fibers::Routine BoosterReplacePieceUtility::ReplaceRandomPiece(
    IGameBoard& gameBoard, std::string newPieceId, std::shared_ptr<KorvaneModules::Random::IRandom> random,
    HandleReplacingPiece onPieceCreated, HandlePieceSpawnProgress onPieceSpawnProgress) {
    auto finder = std::make_shared<const CellsFinder>(
        gameBoard, BoosterDefinitionBase::SettingsOf(gameBoard).CellsFinderFilters);
    co_yield ReplacePieceUtility::ReplaceRandomPieceWithPriorities(
        gameBoard.Cells().Iterate(), std::move(newPieceId), std::move(finder), std::move(random),
        std::move(onPieceCreated), std::move(onPieceSpawnProgress));
}

void BoosterSpawnRocket::InitializeSpawnedPiece(IGameBoard& board, IPiece* piece, IPiece*) {
    auto* line = piece->GetState<LineAttackFormation::State>();
    // Returning before the system is asked keeps the level's forced direction for a later rocket
    // when this piece has no line to turn.
    if (line == nullptr) return;
    LineAttackFormation::Direction direction = LineAttackFormation::Direction::Horizontal;
    auto* firstRocket = board.GetSystem<FirstRocketDirectionSystem>();
    // The forced direction wins once; after that the direction is drawn, so 49 gives Vertical and
    // 50 gives Horizontal. A refused request also writes `direction`, but the draw replaces it.
    if (firstRocket == nullptr || !firstRocket->TryConsumeForcedDirection(direction))
        direction = BoosterRandom(board)->Range(0, 100) < 50 ? LineAttackFormation::Direction::Vertical
                                                             : LineAttackFormation::Direction::Horizontal;
    line->SetDirection(direction);
}

void BoosterSpawnMagic::InitializeSpawnedPiece(IGameBoard&, IPiece* piece, IPiece* oldPiece) {
    auto* colorable = piece->GetState<ColorableState>();
    if (colorable == nullptr) return;
    // With no old piece, or one without colours, the magic gets `None` instead of keeping the
    // colours it was created with.
    const auto* old = oldPiece != nullptr ? oldPiece->GetState<ColorableState>() : nullptr;
    colorable->SetColors(old != nullptr ? old->Colors : MatchColors::None);
}

// ---- registry -------------------------------------------------------------------------------

std::unique_ptr<BoosterRegistryTable> BoosterRegistry::CreateGameBoosters() {
    // Made for every board: the definitions and the table's nodes come from the block pool.
    return std::make_unique<BoosterRegistryTable>(std::vector<std::shared_ptr<IBoosterDefinition>>{
        Fibers::MakePooledShared<BoosterShuffle>(), Fibers::MakePooledShared<BoosterHitRow>(),
        Fibers::MakePooledShared<BoosterHitColumn>(), Fibers::MakePooledShared<BoosterHitSingle>(),
        Fibers::MakePooledShared<BoosterLightning>(), Fibers::MakePooledShared<BoosterMovesAdd>(),
        Fibers::MakePooledShared<BoosterMovesMinus>(), Fibers::MakePooledShared<BoosterSpawnBomb>(),
        Fibers::MakePooledShared<BoosterSpawnRocket>(), Fibers::MakePooledShared<BoosterSpawnMagic>()});
}

} // namespace BoardEngine
