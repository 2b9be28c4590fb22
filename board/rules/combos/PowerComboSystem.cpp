/*
 * Turns a tapped cluster into a running combo. DoCombo gathers the pieces, looks up their
 * definition in a shared table, plays the merge, and then prepares the logic made by the factory
 * for that combo type and starts it on the board. When a magic meets another kind, a swap sequence
 * also runs beside the logic and refills the cluster's cells, and the two share one
 * ComboLogicInput. The list of running logics decides when input is blocked and, together with
 * propellers still at work, whether the system counts as busy. The routines hold a raw pointer to
 * the system, so it must outlive them.
 */
#include "board/rules/combos/PowerComboSystem.h"

#include "base/logging/Log.h"
#include "board/engine/board/AttackSystem.h"
#include "board/engine/board/BoardClock.h"
#include "board/engine/board/BoardTime.h"
#include "board/engine/board/IGameBoard.h"
#include "board/engine/board/IGameBoardSetupRepository.h"
#include "board/engine/clusters/MergeBusyStates.h"
#include "board/engine/gravity/IGravitySystem.h"
#include "board/engine/grid/ICell.h"
#include "board/engine/grid/ICells.h"
#include "board/engine/pieces/IPieceDefinitionDatabase.h"
#include "board/engine/pieces/IPieces.h"
#include "board/engine/pieces/ReplacePieceUtility.h"
#include "board/engine/play/BoardInput.h"
#include "board/engine/spawning/ISpawnerSystem.h"
#include "board/rules/combos/BombComboSettings.h"
#include "board/rules/combos/BombToBomb.h"
#include "board/rules/combos/LogCategory.h"
#include "board/rules/combos/MagicToAny.h"
#include "board/rules/combos/MagicToMagic.h"
#include "board/rules/combos/MagicToPropeller.h"
#include "board/rules/combos/PropellerCarryCombo.h"
#include "board/rules/combos/PropellerComboSettings.h"
#include "board/rules/combos/PropellerCombos.h"
#include "board/rules/combos/RemovedByComboState.h"
#include "board/rules/combos/RocketCombos.h"
#include "board/rules/power/Magic.h"
#include "board/rules/power/MagicSpawner.h"
#include "board/rules/power/MovesBasedBlockingSystem.h"
#include "board/rules/seekers/SeekerPropellerMovementState.h"
#include "board/rules/seekers/SeekersSpawner.h"
#include "core/fibers/BlockPool.h"

#include <algorithm>
#include <mutex>

namespace BoardEngine {

namespace {
// The combo table depends on these settings alone and never changes once made, so boards of one
// configuration, on any thread, share one instead of building their own.
std::shared_ptr<const CombosDefinitions> SharedCombosDefinitions(bool bombRocketsSeparated,
                                                                 const PropellerComboSettings& settings) {
    struct Made {
        bool bombRocketsSeparated;
        PropellerComboSettings settings;
        std::shared_ptr<const CombosDefinitions> table;
    };
    struct Tables {
        std::mutex mutex;
        std::vector<Made> made;
    };
    // Never destroyed: a board made during the program's exit still finds it.
    static Tables* const tables = new Tables;
    constexpr std::size_t kKept = 8;
    // The lock covers the search and the building, so two threads asking for the same
    // configuration cannot both make a table.
    const std::lock_guard lock(tables->mutex);
    for (const Made& made : tables->made)
        if (made.bombRocketsSeparated == bombRocketsSeparated && made.settings == settings) return made.table;
    // The table gets its own copy of the settings, so it does not depend on the lifetime of the
    // caller's object.
    auto table = std::make_shared<const CombosDefinitions>(
        bombRocketsSeparated, std::make_shared<const PropellerComboSettings>(settings));
    // A ninth configuration pushes out the table that was made first. Boards already using that
    // one keep it alive through their shared pointer.
    if (tables->made.size() == kKept) tables->made.erase(tables->made.begin());
    tables->made.push_back(Made{bombRocketsSeparated, settings, table});
    return table;
}
} // namespace

// Reads the board's settings, fetches the combo table and registers one factory per combo type. A
// negative merge duration is raised to zero.
PowerComboSystem::PowerComboSystem(IGameBoard& gameBoard, IBoardInput* boardInput, float mergeDuration,
                                   BoardEngine::MagicComboDetonatorSystem* magicComboDetonatorSystem)
    : gameBoard_(gameBoard), random_(gameBoard.CreateRandom()), mergeDuration_(std::max(0.0f, mergeDuration)),
      magicComboDetonatorSystem_(magicComboDetonatorSystem) {
    const auto* bombCombo = gameBoard.Setup().Get<BombComboSettings>();
    if (const auto* magic = gameBoard.Setup().Get<MagicComboSettings>()) magicComboSettings_ = *magic;
    const auto* propellerCombo = gameBoard.Setup().Get<PropellerComboSettings>();
    // A board without bomb settings counts as having separated bomb and rocket combos, and one
    // without propeller settings gets default ones.
    combosDefinitions_ =
        SharedCombosDefinitions(bombCombo == nullptr || bombCombo->areBombRocketCombosSeparated,
                                propellerCombo != nullptr ? *propellerCombo : PropellerComboSettings());
    combosLogicFactoryMap_.Register(ComboType::Rockets,
                                    Fibers::MakePooledShared<RocketToRocketFactory>(gameBoard));
    combosLogicFactoryMap_.Register(ComboType::Bombs, Fibers::MakePooledShared<BombToBombFactory>(gameBoard));
    // The factory stores a reference to the attack system, so this type is registered only when
    // the board has one. The other two systems go in as pointers and may be null.
    if (auto* attackSystem = gameBoard.GetSystem<AttackSystem>())
        combosLogicFactoryMap_.Register(ComboType::Magics,
                                        Fibers::MakePooledShared<MagicToMagicFactory>(
                                            gameBoard, gameBoard.GetSystem<ISpawnerSystem>(), *attackSystem,
                                            gameBoard.GetSystem<MagicBlockingSystem>()));
    // One factory class serves both bomb and rocket types; the flag tells them apart.
    combosLogicFactoryMap_.Register(ComboType::BombRocket,
                                    Fibers::MakePooledShared<BombToRocketFactory>(gameBoard, false));
    combosLogicFactoryMap_.Register(ComboType::BombRockets,
                                    Fibers::MakePooledShared<BombToRocketFactory>(gameBoard, true));
    // The three magic combos with another kind follow one pattern and differ in their trigger
    // interval and in the id given to the spawner. The propeller one also has its own logic class.
    combosLogicFactoryMap_.Register(
        ComboType::MagicRockets,
        Fibers::MakePooledShared<MagicToAnyFactory>(
            gameBoard, Fibers::MakePooledShared<TargetSelectorOfColor>(gameBoard),
            magicComboSettings_.magicToRocketTriggerInterval,
            Fibers::MakePooledShared<MagicSpawner>(gameBoard, std::vector<std::string>{"h"})));
    combosLogicFactoryMap_.Register(
        ComboType::MagicBombs,
        Fibers::MakePooledShared<MagicToAnyFactory>(
            gameBoard, Fibers::MakePooledShared<TargetSelectorOfColor>(gameBoard),
            magicComboSettings_.magicToBombTriggerInterval,
            Fibers::MakePooledShared<MagicSpawner>(gameBoard, std::vector<std::string>{"b"})));
    combosLogicFactoryMap_.Register(ComboType::Propellers,
                                    Fibers::MakePooledShared<PropellerToPropellerFactory>(gameBoard));
    combosLogicFactoryMap_.Register(
        ComboType::PropellerBomb,
        Fibers::MakePooledShared<PropellerComboPlaceholderFactory>(gameBoard, ComboType::PropellerBomb));
    combosLogicFactoryMap_.Register(
        ComboType::PropellerRocket,
        Fibers::MakePooledShared<PropellerComboPlaceholderFactory>(gameBoard, ComboType::PropellerRocket));
    combosLogicFactoryMap_.Register(
        ComboType::PropellerMagic,
        Fibers::MakePooledShared<MagicToPropellerFactory>(
            gameBoard, Fibers::MakePooledShared<TargetSelectorOfColor>(gameBoard),
            magicComboSettings_.magicToPropellerTriggerInterval,
            Fibers::MakePooledShared<MagicSpawner>(gameBoard, std::vector<std::string>{"p"})));
    // This dereferences combosDefinitions_, so the table has to be fetched earlier in the
    // constructor.
    combosLogicFactoryMap_.Register(
        ComboType::PropellerCarry,
        Fibers::MakePooledShared<PropellerCarryComboFactory>(
            gameBoard, combosLogicFactoryMap_, combosDefinitions_->CarryPayloadResolver(), random_));
    if (boardInput != nullptr) boardInput->RegisterInputBlockingSystem(this);
    const IPieceDefinitionDatabase& definitions = gameBoard.Pieces().Definitions();
    // Where the board lacks the definition the pointer stays unset, and the propeller checks
    // further down then answer false.
    if (definitions.Contains("p")) propellerDefinition_ = definitions.Get("p");
    // The seeker is the piece that the propeller's seekers spawner launches ("PropellerSeeker" in
    // the game's definitions); "ps" where the propeller names none.
    const SeekersSpawner* launcher =
        propellerDefinition_ != nullptr ? propellerDefinition_->GetComponent<SeekersSpawner>() : nullptr;
    const std::string seekerId = launcher != nullptr && !launcher->SeekerPropellerDefinition().empty()
                                     ? launcher->SeekerPropellerDefinition()
                                     : std::string("ps");
    if (definitions.Contains(seekerId)) propellerSeekerDefinition_ = definitions.Get(seekerId);
}

Fibers::Routine PowerComboSystem::DoCombo(std::vector<Coord> cluster, Coord at) {
    return DoComboRoutine(this, std::move(cluster), at);
}

// Runs one combo from merge to launch. The moves blocker is added first and must be removed on
// both ways out, the early return and the normal end, or it would stay registered.
Fibers::Routine PowerComboSystem::DoComboRoutine(PowerComboSystem* self, std::vector<Coord> cluster,
                                                 Coord at) {
    IGameBoard& board = self->gameBoard_;
    auto* moves = board.GetSystem<MovesBasedBlockingSystem>();
    if (moves != nullptr) moves->AddBlockerObject(self);
    std::vector<IPiece*> pieces;
    for (Coord c : cluster) {
        ICell* cell = board.Cells().Get(c, CellsFilter::OnlyEnabledCells);
        // Disabled and empty cells are dropped, so there can be fewer pieces than coordinates in
        // the cluster.
        IPiece* piece = cell != nullptr ? cell->GetPiece() : nullptr;
        if (piece != nullptr) pieces.push_back(piece);
    }
    const IComboDefinition* definition = self->combosDefinitions_->Find(pieces);
    if (definition == nullptr) {
        KorvaneModules::KorvaneLogging::Log::Error(Logging::CombosLogCategory::Instance(),
                                                   [&] { return std::string("Null combo definition"); });
        if (moves != nullptr) moves->RemoveBlockerObject(self);
        co_return;
    }
    const ComboType type = definition->GetComboType();
    std::shared_ptr<IComboLogic> logic = self->combosLogicFactoryMap_.Get(type).CreateLogic();

    // Keeping the states here lets one callback update them all. Each runs from the piece's own
    // cell to the tapped one.
    std::vector<std::shared_ptr<MergeBusyState>> merges;
    for (IPiece* piece : pieces) {
        ICell* cell = piece->Cell();
        merges.push_back(piece->Busyness().SetShared(
            Fibers::MakePooledShared<MergeBusyState>(cell ? cell->coord() : at, at)));
    }
    // The lambda captures merges by reference, which holds because the vector lives in the
    // coroutine frame across this yield.
    co_yield BoardTime::DoUntilSeconds(self->gameBoard_.Clock(), self->mergeDuration_,
                                       [&merges](float progress) {
                                           for (auto& m : merges)
                                               m->progress = progress;
                                       });
    // The state is checked again because a piece's busy state may have changed during the wait.
    for (IPiece* piece : pieces)
        if (piece->Busyness().IsBusyWith<MergeBusyState>()) piece->Busyness().Clear<MergeBusyState>();

    // The magic jumps into the tapped cell, the rest of the group goes at once, and every other
    // cell of the group is refilled by ray with the combo's kind.
    IPiece* magicPiece = nullptr;
    std::vector<Coord> replacementCoords;
    BoardEngine::MagicSpawner* magicSpawner = nullptr;
    // MagicToPropeller derives from MagicToAny, so this cast matches it as well. Other combos
    // leave magicPiece null and skip the swap.
    const auto* magicToAny = dynamic_cast<const MagicToAny*>(logic.get());
    const auto* plainDefinition = dynamic_cast<const ComboDefinition*>(definition);
    if (magicToAny != nullptr && plainDefinition != nullptr) {
        for (IPiece* piece : plainDefinition->SelectRequired(pieces))
            if (piece->Definition().HasComponent<Magic>()) {
                magicPiece = piece;
                break;
            }
    }
    if (magicPiece != nullptr) {
        IGravitySystem* gravity = board.GetSystem<IGravitySystem>();
        // The block has to outlast the swap sequence, so that gravity does not fill the cells
        // before their replacements arrive; cells that get one are released sooner.
        const float blockTime = self->mergeDuration_ + self->magicComboSettings_.clusterSwapSequenceDuration +
                                ClusterSwapBlockDurationSlack;
        bool magicMoves = false;
        for (IPiece* piece : pieces) {
            const ICell* cell = piece->Cell();
            if (cell == nullptr) continue;
            const Coord coord = cell->coord();
            if (piece == magicPiece) {
                // A magic already in the tapped cell leaves no gap, so there is nothing to block
                // or refill for it.
                if (coord == at) continue;
                if (gravity != nullptr) gravity->BlockCellForSeconds(coord, blockTime);
                replacementCoords.push_back(coord);
                magicMoves = true;
                continue;
            }
            if (gravity != nullptr) gravity->BlockCellForSeconds(coord, blockTime);
            RemoveByCombo(board.Pieces(), piece);
            // The tapped cell is left out because the magic takes it. With pieces at A, B and C, a
            // tap on B and the magic at A, the replacements go to A and C.
            if (coord != at) replacementCoords.push_back(coord);
        }
        // The move waits until the loop is over, when the piece that stood in the tapped cell has
        // been removed.
        if (magicMoves) magicPiece->SetCell(board.Cells().Get(at, CellsFilter::OnlyEnabledCells));
        // From here on the combo knows only the magic; the removed pieces must not reach the
        // input.
        pieces = {magicPiece};
        magicSpawner = &magicToAny->MagicSpawner();
    }

    IPiece* activePiece = GetActivePieceContainedInCombo(board, at, pieces, *definition);
    // The coordinates are taken after the move, so the magic is recorded at the tapped cell.
    // Pieces without a cell get no entry.
    std::unordered_map<const IPiece*, Coord> pieceCoords;
    for (IPiece* piece : pieces)
        if (ICell* cell = piece->Cell()) pieceCoords.emplace(piece, cell->coord());
    auto input = Fibers::MakePooledShared<ComboLogicInput>(pieces, activePiece, at, std::move(pieceCoords));
    if (!replacementCoords.empty()) {
        // Marked before Prepare, so the logic can tell from the outset that replacements are on
        // their way.
        input->MarkClusterSwapSequenceStarted();
        board.RunLogic(RunClusterSwapSequenceAfterDelay(self, magicPiece, std::move(replacementCoords),
                                                        magicSpawner, input));
    }
    // The order matters: the timings are applied to a prepared logic, and listeners hear of the
    // combo before its routine is handed to the board.
    logic->Prepare(input);
    if (self->mergeTimings_) ApplyComboMergeTimings(*self->mergeTimings_, *logic, *input);
    self->comboStarted_.Raise(ComboEventInfo{logic, input, type});
    board.RunLogic(RunLogicOnDisabledBoard(self, logic));
    if (moves != nullptr) moves->RemoveBlockerObject(self);
}

// Keeps the logic in logicRunning_ while it runs. Combos may overlap, so input opens again only
// when the list is empty: if one of two ends, the other still blocks it.
Fibers::Routine PowerComboSystem::RunLogicOnDisabledBoard(PowerComboSystem* self,
                                                          std::shared_ptr<IComboLogic> comboLogic) {
    self->isBlockingInput_ = true;
    self->logicRunning_.push_back(comboLogic);
    co_yield comboLogic->Run();
    auto& running = self->logicRunning_;
    running.erase(std::remove(running.begin(), running.end(), comboLogic), running.end());
    self->isBlockingInput_ = !running.empty();
}

Fibers::Routine PowerComboSystem::RunClusterSwapSequenceAfterDelay(PowerComboSystem* self, IPiece* magicPiece,
                                                                   std::vector<Coord> replacementCoords,
                                                                   BoardEngine::MagicSpawner* magicSpawner,
                                                                   std::shared_ptr<ComboLogicInput> input) {
    const float startDelay = self->magicComboSettings_.clusterSwapStartDelay;
    if (startDelay > 0.0f) co_yield BoardTime::Wait(self->gameBoard_.Clock(), startDelay);
    co_yield RunClusterSwapRaySequence(self, magicPiece, std::move(replacementCoords), magicSpawner, input);
    // Reached even when the sequence returns early with nothing to spawn, so a logic that waits
    // for the mark is not left hanging.
    input->MarkClusterSwapSequenceComplete();
}

Fibers::Routine PowerComboSystem::RunClusterSwapRaySequence(PowerComboSystem* self, IPiece* magicPiece,
                                                            std::vector<Coord> coords,
                                                            BoardEngine::MagicSpawner* magicSpawner,
                                                            std::shared_ptr<ComboLogicInput> input) {
    if (coords.empty() || magicSpawner == nullptr) co_return;
    IGameBoard& board = self->gameBoard_;
    const float sequenceDuration = self->magicComboSettings_.clusterSwapSequenceDuration;
    const float rayTravelDuration = self->magicComboSettings_.clusterSwapRayTravelDuration;
    // Spreads the spawns so that the last ray ends with the sequence. With a duration of 1.0, a
    // ray time of 0.4 and three cells the interval is 0.2: spawns come at 0.2, 0.4 and 0.6, and
    // the last ray arrives at 1.0. A ray time longer than the sequence gives zero, and all pieces
    // spawn at once.
    const float interval =
        std::max(0.0f, (sequenceDuration - rayTravelDuration) / static_cast<float>(coords.size()));
    float waited = 0.0f;
    for (std::size_t i = 0; i < coords.size(); ++i) {
        const float startTime = interval * static_cast<float>(i + 1);
        if (waited < startTime) {
            co_yield BoardTime::Wait(self->gameBoard_.Clock(), startTime - waited);
            waited = startTime;
        }
        // The callback marks the piece as awaiting the magic's ray and makes it busy;
        // RevealConcealedClusterSwapPiece later looks for that same busy state to finish it.
        IPiece* piece = magicSpawner->Spawn(coords[i], [magicPiece](IPiece* spawned) {
            spawned->States().AddState(Fibers::MakePooledShared<IncomingMagicRayState>(magicPiece));
            spawned->Busyness().Set(Fibers::MakePooledShared<SpawnDropAnimationBusyState>());
        });
        if (piece == nullptr) continue; // that cell's block runs out by itself
        // The new piece now fills the cell, so the block is lifted ahead of its time.
        if (auto* gravity = board.GetSystem<IGravitySystem>()) gravity->RemoveBlockCell(coords[i]);
        board.RunLogic(RevealConcealedClusterSwapPiece(piece, rayTravelDuration));
        // The input is shared with the running logic, so each replacement becomes visible there as
        // soon as it is spawned.
        input->SwappedClusterPieces.push_back(piece);
    }
    // Waits out the rest, 0.4 in the case of three cells above, so the sequence is marked complete
    // only after its full duration.
    if (sequenceDuration - waited > 0.0f)
        co_yield BoardTime::Wait(self->gameBoard_.Clock(), sequenceDuration - waited);
}

// Holds a replacement busy until its ray has arrived, then runs its drop progress up to 1 and
// frees it. It ends quietly if the piece has left its cell or no longer carries the state.
Fibers::Routine PowerComboSystem::RevealConcealedClusterSwapPiece(IPiece* piece, float delay) {
    if (delay > 0.0f) co_yield BoardTime::Wait(piece->GameBoard().Clock(), delay);
    // The board keeps the piece until it dies, so the pointer holds; it may have left its cell.
    auto* drop = piece->Cell() != nullptr ? piece->Busyness().Get<SpawnDropAnimationBusyState>() : nullptr;
    if (drop == nullptr) co_return;
    while (drop->Progress < 1.0f) {
        drop->Progress = std::min(1.0f, drop->Progress + piece->GameBoard().Clock()->DeltaTime() *
                                                             SpawnDropAnimationBusyState::LogicSpeed);
        co_yield nullptr;
        // Something else may have taken the piece over meanwhile; its new busy state is not ours to clear.
        if (piece->Busyness().Get<SpawnDropAnimationBusyState>() != drop) co_return;
    }
    piece->Busyness().Clear<SpawnDropAnimationBusyState>();
}

// The tapped piece wins if it belongs to the combo; otherwise the first matching piece in cluster
// order is taken. The result is null when none matches.
IPiece* PowerComboSystem::GetActivePieceContainedInCombo(const IGameBoard& board, Coord at,
                                                         const std::vector<IPiece*>& pieces,
                                                         const IComboDefinition& comboDefinition) {
    IPiece* tapped = board.Pieces().GetMainPieceAt(at);
    if (tapped != nullptr && comboDefinition.Contains(tapped)) return tapped;
    for (IPiece* piece : pieces)
        if (comboDefinition.Contains(piece)) return piece;
    return nullptr;
}

// Propellers merely standing on the board do not count, only those that are dying.
bool PowerComboSystem::HasDyingPropeller() const {
    if (propellerDefinition_ == nullptr) return false;
    const auto& propellers = gameBoard_.Pieces().PiecesOf(*propellerDefinition_);
    return std::any_of(propellers.begin(), propellers.end(),
                       [](const IPiece* piece) { return piece->IsDying(); });
}

bool PowerComboSystem::HasPropellerSeekerInFlight() const {
    if (propellerSeekerDefinition_ == nullptr) return false;
    const auto& seekers = gameBoard_.Pieces().PiecesOf(*propellerSeekerDefinition_);
    // A seeker without the movement state, or one that has reached its target, no longer counts as
    // in flight.
    return std::any_of(seekers.begin(), seekers.end(), [](const IPiece* piece) {
        const auto* movement = piece->Busyness().Get<SeekerPropellerMovementState>();
        return movement != nullptr && !movement->IsTargetReached();
    });
}

// This can stay true after input is open again, because isBlockingInput_ follows the list of
// logics alone, while propellers and seekers may still be finishing.
bool PowerComboSystem::HasAnyLogicRunning() const {
    return !logicRunning_.empty() || HasDyingPropeller() || HasPropellerSeekerInFlight();
}

} // namespace BoardEngine
