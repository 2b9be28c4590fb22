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
#include "board/engine/spawning/BlastShuffleSystem.h"
#include "board/engine/spawning/ISpawnerSystem.h"
#include "board/rules/boosters/BoosterActivationResult.h"
#include "board/rules/boosters/BoosterRegistry.h"
#include "board/rules/boosters/BoosterSettings.h"
#include "board/rules/boosters/BoosterSystem.h"
#include "board/rules/boosters/FirstRocketDirectionSystem.h"

#include <algorithm>

namespace BoardEngine {

namespace {

// Keeps spawning off for one rake run; the run's own token tells two rakes apart.
struct SpawnBlockScope {
    ISpawnerSystem* spawner;
    std::shared_ptr<int> token = std::make_shared<int>(0);
    explicit SpawnBlockScope(ISpawnerSystem* s) : spawner(s) {
        if (spawner != nullptr) spawner->RegisterSpawnBlocker(token.get());
    }
    ~SpawnBlockScope() {
        if (spawner != nullptr) spawner->DeregisterSpawnBlocker(token.get());
    }
    SpawnBlockScope(const SpawnBlockScope&) = delete;
    SpawnBlockScope& operator=(const SpawnBlockScope&) = delete;
};

AttackScope* CreateScope(IGameBoard& board) {
    auto* attacks = board.GetSystem<AttackSystem>();
    return attacks != nullptr ? &attacks->CreateAttackScope(static_cast<std::int32_t>(MatchColors::None))
                              : nullptr;
}

// The boosters' stream when the board has a booster system; otherwise a stream of the run.
std::shared_ptr<KorvaneModules::Random::IRandom> BoosterRandom(IGameBoard& board) {
    if (auto* system = board.GetSystem<BoosterSystem>()) return system->RandomSource();
    return std::shared_ptr<KorvaneModules::Random::IRandom>(board.CreateRandom());
}

} // namespace

const BoosterSettings& BoosterDefinitionBase::SettingsOf(const IGameBoard& board) {
    static const BoosterSettings defaults;
    const auto* settings = board.Setup().Get<BoosterSettings>();
    return settings != nullptr ? *settings : defaults;
}

// ---- shuffle --------------------------------------------------------------------------------

bool BoosterShuffle::CanRunAt(IGameBoard&, Coord) const {
    return true;
}

Fibers::Routine BoosterShuffle::RunAt(IGameBoard* board, Coord) {
    auto* shuffle = board->GetSystem<BlastShuffleSystem>();
    if (shuffle == nullptr) co_return;
    if (!shuffle->ShuffleRunning()) shuffle->DoShuffle(ShuffleType::Booster);
    while (shuffle->ShuffleRunning())
        co_yield nullptr;
}

// ---- rakes ----------------------------------------------------------------------------------

bool BoosterHitLine::CanRunAt(IGameBoard& board, Coord target) const {
    return board.Cells().Get(target) != nullptr;
}

Fibers::Routine BoosterHitLine::RunAt(IGameBoard* board, Coord target) {
    const BoosterSettings settings = SettingsOf(*board);
    const std::int32_t speed = std::max(1, alongRow_ ? settings.HitRowHitSpeed : settings.HitColumnHitSpeed);
    const float lead = alongRow_ ? settings.HitRowMoveToStartTime + settings.HitRowWarmUpTime +
                                       settings.LawnMowerAnticipationDuration
                                 : settings.HitColumnMoveToStartTime + settings.HitColumnWarmUpTime;
    SpawnBlockScope spawnBlock(board->GetSystem<ISpawnerSystem>());
    co_yield BoardTime::Wait(board->Clock(), lead);

    const std::int32_t count = alongRow_ ? board->Cells().Columns() : board->Cells().Rows();
    auto* gravity = board->GetSystem<IGravitySystem>();
    AttackScope* scope = CreateScope(*board);
    float elapsed = 0.0f;
    std::int32_t next = 0;
    while (next < count) {
        // Cell k is reached once the sweep has travelled k cells.
        while (next < count && static_cast<float>(next) <= elapsed * static_cast<float>(speed)) {
            const Coord at = alongRow_ ? Coord(next, target.y) : Coord(target.x, next);
            if (gravity != nullptr && board->Cells().Get(at) != nullptr)
                gravity->BlockCellForSeconds(at, settings.rakeBlockGravityTime);
            if (scope != nullptr) scope->DirectHitCell(at, HitType::Power);
            ++next;
        }
        if (next < count) {
            co_yield nullptr;
            elapsed += board->Clock()->DeltaTime();
        }
    }
    // Spawning resumes with gravity.
    co_yield BoardTime::Wait(board->Clock(), settings.rakeBlockGravityTime);
}

// ---- single hit -----------------------------------------------------------------------------

bool BoosterHitSingle::CanRunAt(IGameBoard& board, Coord target) const {
    const ICell* cell = board.Cells().Get(target);
    return cell != nullptr && !cell->IteratePieces().empty();
}

Fibers::Routine BoosterHitSingle::RunAt(IGameBoard* board, Coord target) {
    if (AttackScope* scope = CreateScope(*board)) scope->DirectHitCell(target, HitType::Power);
    co_return;
}

// ---- lightning ------------------------------------------------------------------------------

bool BoosterLightning::CanRunAt(IGameBoard&, Coord) const {
    return true;
}

Fibers::Routine BoosterLightning::RunAt(IGameBoard* board, Coord) {
    const BoosterSettings settings = SettingsOf(*board);
    auto random = BoosterRandom(*board);
    AttackScope* scope = CreateScope(*board);
    std::vector<Coord> struck;
    for (const CoordFormation4x4& strike : settings.LightningStrikeFormations) {
        std::vector<ICell*> candidates;
        for (ICell* cell : board->Cells().Iterate()) {
            IPiece* piece = cell->GetPiece();
            if (piece == nullptr || piece->IsBusy() ||
                std::find(struck.begin(), struck.end(), cell->coord()) != struck.end())
                continue;
            candidates.push_back(cell);
        }
        if (candidates.empty()) break;
        const Coord origin = candidates[static_cast<std::size_t>(
                                            random->Range(0, static_cast<std::int32_t>(candidates.size())))]
                                 ->coord();
        struck.push_back(origin);
        if (scope != nullptr)
            for (const Coord& offset : strike)
                scope->DirectHitCell(origin + offset, HitType::Power);
    }
    co_return;
}

// ---- moves ----------------------------------------------------------------------------------

bool BoosterMovesChange::CanRunAt(IGameBoard&, Coord) const {
    return true;
}

Fibers::Routine BoosterMovesChange::RunAt(IGameBoard* board, Coord) {
    if (auto* moves = board->GetSystem<MovesTracker>()) moves->AddMoves(delta_, Id());
    co_return;
}

// ---- power-piece placing --------------------------------------------------------------------

bool BoosterSpawnPowerPieceBase::IsAutomaticPlacement(Coord at) {
    return at == BoosterActivationResult::NoCell();
}

bool BoosterSpawnPowerPieceBase::CanRunAt(IGameBoard& board, Coord target) const {
    if (IsAutomaticPlacement(target)) return true;
    ICell* cell = board.Cells().Get(target);
    IPiece* piece = cell != nullptr ? cell->GetPiece() : nullptr;
    if (piece == nullptr || piece->IsBusy()) return false;
    const CellsFinder finder(board, SettingsOf(board).CellsFinderFilters);
    return finder.FindCells(std::vector<ICell*>{cell}).has_value();
}

void BoosterSpawnPowerPieceBase::OnPowerPieceCreated(IGameBoard& board, IPiece* piece, IPiece* oldPiece) {
    if (piece == nullptr) return;
    InitializeSpawnedPiece(board, piece, oldPiece);
    const ICell* cell = piece->Cell();
    PowerPieceCreated.Raise(piece, cell != nullptr ? cell->coord() : Coord(0, 0), this);
}

HandleReplacingPiece BoosterSpawnPowerPieceBase::CreatedHandler(IGameBoard* board) {
    return [this, board](IPiece* newPiece, IPiece* oldPiece) {
        OnPowerPieceCreated(*board, newPiece, oldPiece);
    };
}

HandlePieceSpawnProgress BoosterSpawnPowerPieceBase::ProgressHandler() {
    return [this](IPiece* piece, float progress) { PowerPieceSpawnProgress.Raise(piece, progress); };
}

Fibers::Routine BoosterSpawnPowerPieceBase::RunAt(IGameBoard* board, Coord target) {
    if (IsAutomaticPlacement(target)) {
        co_yield RunAt(board);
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
    if (line == nullptr) return;
    LineAttackFormation::Direction direction = LineAttackFormation::Direction::Horizontal;
    auto* firstRocket = board.GetSystem<FirstRocketDirectionSystem>();
    if (firstRocket == nullptr || !firstRocket->TryConsumeForcedDirection(direction))
        direction = BoosterRandom(board)->Range(0, 100) < 50 ? LineAttackFormation::Direction::Vertical
                                                             : LineAttackFormation::Direction::Horizontal;
    line->SetDirection(direction);
}

void BoosterSpawnMagic::InitializeSpawnedPiece(IGameBoard&, IPiece* piece, IPiece* oldPiece) {
    auto* colorable = piece->GetState<ColorableState>();
    if (colorable == nullptr) return;
    const auto* old = oldPiece != nullptr ? oldPiece->GetState<ColorableState>() : nullptr;
    colorable->SetColors(old != nullptr ? old->Colors : MatchColors::None);
}

// ---- registry -------------------------------------------------------------------------------

std::unique_ptr<BoosterRegistryTable> BoosterRegistry::CreateGameBoosters() {
    return std::make_unique<BoosterRegistryTable>(std::vector<std::shared_ptr<IBoosterDefinition>>{
        std::make_shared<BoosterShuffle>(), std::make_shared<BoosterHitRow>(),
        std::make_shared<BoosterHitColumn>(), std::make_shared<BoosterHitSingle>(),
        std::make_shared<BoosterLightning>(), std::make_shared<BoosterMovesAdd>(),
        std::make_shared<BoosterMovesMinus>(), std::make_shared<BoosterSpawnBomb>(),
        std::make_shared<BoosterSpawnRocket>(), std::make_shared<BoosterSpawnMagic>()});
}

} // namespace BoardEngine
