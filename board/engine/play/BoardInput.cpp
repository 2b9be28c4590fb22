#include "board/engine/play/BoardInput.h"

#include "board/engine/board/AttackSystem.h"
#include "board/engine/board/BoardClock.h"
#include "board/engine/board/IGameBoard.h"
#include "board/engine/grid/ICell.h"
#include "board/engine/grid/ICells.h"
#include "board/engine/pieces/CachedCast.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/IPieces.h"
#include "board/engine/play/MovesTracker.h"
#include "board/engine/play/StabilityMonitoringSystem.h"

#include <algorithm>
#include <cstring>
#include <typeinfo>
#include <vector>

namespace BoardEngine {

namespace {

// The address of the ISystem part's table of virtual functions. Run-time type and offset are read
// through it, so two parts with the same table are parts of the same class at the same place.
const void* TableOf(const ISystem* system) {
    const void* table = nullptr;
    std::memcpy(&table, static_cast<const void*>(system), sizeof table);
    return table;
}

// A system's class as a cast sees it: its run-time type and where its ISystem part lies in it.
struct SystemClass {
    const std::type_info* type = nullptr;
    std::ptrdiff_t offset = 0;
    const void* table = nullptr; // a quick yes: the same table is the same class
    bool operator==(const SystemClass& o) const { return type == o.type && offset == o.offset; }
};

SystemClass ClassOf(const ISystem* system) {
    return {&typeid(*system),
            reinterpret_cast<const char*>(system) -
                static_cast<const char*>(dynamic_cast<const void*>(system)),
            TableOf(system)};
}

bool IsOfClass(const ISystem* system, const SystemClass& known) {
    return TableOf(system) == known.table || ClassOf(system) == known;
}

// The first system that is a T, in registration order (what `GetSystem<T>` answers). Boards the
// same assembly builds register the same classes in the same order, and whether a system is a T
// depends on its class alone: so this thread remembers the classes up to the first T of the last
// board it searched, and a board whose systems start with the same classes has its first T at
// the same place. Comparing classes is a fraction of casting each system in turn.
template <class T> T* SearchFirstSystem(const std::vector<ISystem*>& systems) {
    thread_local std::vector<SystemClass> lastClasses; // the last one is the T; empty: none
    const std::size_t known = lastClasses.size();
    if (known != 0 && known <= systems.size()) {
        std::size_t i = 0;
        while (i < known && IsOfClass(systems[i], lastClasses[i]))
            ++i;
        if (i == known)
            if (T* found = CachedDynamicCast<T>(systems[known - 1])) return found;
    }
    lastClasses.clear();
    for (ISystem* system : systems) {
        lastClasses.push_back(ClassOf(system));
        if (T* found = CachedDynamicCast<T>(system)) return found;
    }
    lastClasses.clear();
    return nullptr;
}

template <class T> T* FirstSystem(const IGameBoard& board, FirstSystemMemo& memo) {
    const std::vector<ISystem*>& systems = board.Systems();
    if (memo.systems != systems.size()) memo = {SearchFirstSystem<T>(systems), systems.size()};
    return static_cast<T*>(const_cast<void*>(memo.system));
}

} // namespace

IBoardInputMatchable* BoardInputEntry::SetMatchableState(const ICell* cell) {
    for (IPiece* piece : cell->PiecesByLayer()) {
        if (piece == nullptr) continue;
        if (auto* state = CachedStateImplementing<IBoardInputMatchable>(piece->States())) {
            matchableState_ = state;
            return state;
        }
    }
    return nullptr;
}

bool BoardInputEntry::IsClusterBusy(const IGameBoard& gameBoard) const {
    auto* gravity = gameBoard.GetSystem<IBoardGravityState>();
    if (!clusterCoords_) return false;
    for (Coord coord : *clusterCoords_) {
        ICell* cell = gameBoard.Cells().Get(coord, CellsFilter::OnlyEnabledCells);
        IPiece* piece = cell != nullptr ? cell->GetPiece() : nullptr;
        // A hole in the cluster ends the scan as not busy, whatever follows it.
        if (piece == nullptr) return false;
        if (piece->IsBusy() || (gravity != nullptr && gravity->IsCellGravityBlocked(piece->Cell())))
            return true;
    }
    return false;
}

void BoardInputEntry::SetClusterCoords(const std::vector<IBoardInputMatchable*>& cluster) {
    clusterCoords_.emplace();
    clusterCoords_->reserve(cluster.size());
    for (IBoardInputMatchable* member : cluster) {
        IPiece* piece = member != nullptr ? member->OwnerPiece() : nullptr;
        ICell* cell = piece != nullptr ? piece->Cell() : nullptr;
        if (cell == nullptr) {
            clusterCoords_.emplace();
            return;
        }
        clusterCoords_->push_back(cell->coord());
    }
}

IMovesTracker* BoardInputMovesTrackerGetter::Get() const {
    return FirstSystem<BoardEngine::MovesTracker>(gameBoard_, moves_);
}

IBoardInputClusterSystem* BoardInputClusterSystemGetter::Get() const {
    return FirstSystem<IBoardInputClusterSystem>(gameBoard_, clusters_);
}

bool BoardInputPowerClickRunner::BlocksInput(Coord coord) const {
    auto* stability = FirstSystem<StabilityMonitoringSystem>(gameBoard_, stability_);
    if (stability == nullptr || stability->IsBoardStable()) return false;
    IPiece* piece = gameBoard_.Pieces().GetMainPieceAt(coord, CellsFilter::OnlyEnabledCells);
    return piece != nullptr && piece->Definition().HasComponent<BlockInputIfBoardIsNotStable>();
}

// The piece a click on `coord` reaches, found top down as the attacks find it, is busy and takes no
// hit while busy (a bubble still landing over a power piece): the tap would spend a move on
// nothing.
bool BoardInputPowerClickRunner::ClickWouldBeLost(Coord coord) const {
    const ICells& cells = gameBoard_.Cells();
    ICell* cell = cells.Get(coord, CellsFilter::OnlyEnabledCells);
    if (cell == nullptr) return false;
    const auto click = static_cast<std::int32_t>(HitType::Click);
    for (std::int32_t layer = cells.Layers().Count() - 1; layer >= 0; --layer) {
        IPiece* piece = cell->GetPiece(layer);
        if (piece == nullptr) continue;
        const IPieceDefinition& definition = piece->Definition();
        if ((static_cast<std::int32_t>(definition.HitFlags()) & click) != 0) {
            if (!piece->IsBusy()) return false;
            const auto* attacks = gameBoard_.GetSystem<AttackSystem>();
            HitInfo hit;
            hit.piece = piece;
            hit.damage = 1;
            hit.attackInfo.hitType = HitType::Click;
            hit.attackInfo.at = coord;
            std::int32_t allowed = 0;
            return attacks != nullptr && !attacks->DoesAllowDamageWhileBusy(hit, allowed);
        }
        if (definition.HasComponent<BlockAttacksBelowPiece>()) return false;
    }
    return false;
}

Fibers::Routine BoardInputPowerClickRunner::SingleClick(IGameBoard* gameBoard, Coord at) {
    if (auto* attacks = gameBoard->GetSystem<AttackSystem>())
        attacks->CreateAttackScope(0).QueueCellAttack(at, HitType::Click);
    co_yield nullptr;
}

void BoardInputPowerClickRunner::SetRunLogic(IBoardInputEntry& entry) {
    auto& coords = *entry.ClusterCoords();
    if (cellBlockerSystem_ != nullptr)
        for (auto i = static_cast<std::ptrdiff_t>(coords.size()) - 1; i >= 0; --i)
            if (cellBlockerSystem_->IsPositionBlocked(coords[static_cast<std::size_t>(i)]))
                coords.erase(coords.begin() + i);
    const Coord target = entry.TargetCoord();
    if (coords.empty() || std::find(coords.begin(), coords.end(), target) == coords.end()) return;
    if (coords.size() == 1) {
        if (BlocksInput(target) || ClickWouldBeLost(target)) return;
        entry.SetRunLogic(SingleClick(&gameBoard_, target));
        return;
    }
    for (Coord coord : coords)
        if (BlocksInput(coord)) return;
    if (auto* routines = FirstSystem<IBoardInputMoveRoutines>(gameBoard_, routines_))
        entry.SetRunLogic(routines->DoCombo(std::move(coords), target));
}

void BoardInputMergingRunner::SetRunLogic(IBoardInputEntry& entry) {
    auto* routines = FirstSystem<IBoardInputMoveRoutines>(gameBoard_, routines_);
    if (routines == nullptr) return;
    if (entry.IsRewardedMatch())
        entry.SetRunLogic(routines->MergeIntoPowerPiece(&entry));
    else // the entry is spent on this tap: the clear takes its list
        entry.SetRunLogic(
            routines->ClearCluster(std::move(*entry.ClusterCoords()), entry.DetectedInput().at));
}

void BoardInputRunner::SetRunLogic(IBoardInputEntry& entry) {
    IBoardInputMatchable* state = entry.MatchableState();
    IPiece* piece = state != nullptr ? state->OwnerPiece() : nullptr;
    if (piece != nullptr && piece->Definition().HasComponent<IPowerPieceComponent>()) {
        boardInputPowerClickRunner_.SetRunLogic(entry);
        return;
    }
    boardInputEventsTrigger_.TriggerWillClearCluster(*entry.ClusterCoords());
    if (entry.GetClusterSize() > 1)
        boardInputMergingRunner_.SetRunLogic(entry);
    else
        boardInputEventsTrigger_.TriggerCannotMatch(entry.TargetCoord());
}

void BoardInputRunner::Run(IBoardInputEntry& entry) {
    SetRunLogic(entry);
    if (!entry.RunLogic()) return;
    boardInputEventsTrigger_.TriggerWillMakeMove();
    gameBoard_.RunLogic(std::move(*entry.RunLogic()));
    entry.RunLogic().reset();
    boardInputEventsTrigger_.TriggerMadeMove(entry.DetectedInput());
}

BoardInput::BoardInput(IGameBoard& gameBoard, std::unique_ptr<BoardInputEvents> events,
                       std::unique_ptr<IBoardInputRunner> runner,
                       std::unique_ptr<IBoardInputEntryFactory> entryFactory,
                       std::unique_ptr<IBoardInputMovesTrackerGetter> movesTrackerGetter,
                       std::unique_ptr<IBoardInputClusterSystemGetter> clusterSystemGetter)
    : gameBoard_(gameBoard), boardInputEvents_(std::move(events)), boardInputRunner_(std::move(runner)),
      boardInputMovesTrackerGetter_(std::move(movesTrackerGetter)),
      boardInputClusterSystemGetter_(std::move(clusterSystemGetter)),
      boardInputEntryFactory_(std::move(entryFactory)) {
    // First subscriber, so the time is stored before anybody reacts to the move.
    lastInputTimeSubscription_ = boardInputEvents_->MadeMove().Subscribe(
        [this](const DetectedInput&) { lastInputTime_ = gameBoard_.Clock()->RealtimeSinceStartup(); });
}

bool BoardInput::IsBoardInteractable() const {
    if (disabledInput_) return false;
    IMovesTracker* moves = MovesTracker();
    if (moves == nullptr || moves->CurrentMoves() < 1) return false;
    return !AreAnySystemsBlockingInput();
}

bool BoardInput::AreAnySystemsBlockingInput() const {
    return std::any_of(inputBlockingSystems_.begin(), inputBlockingSystems_.end(),
                       [](const IInputBlockingSystem* system) { return system->IsBlockingInput(); });
}

void BoardInput::SetInputWhiteList(std::shared_ptr<const std::vector<Coord>> inputWhiteList) {
    inputWhiteList_ = std::move(inputWhiteList);
    boardInputEvents_->TriggerWhiteListChanged(inputWhiteList_.get());
}

bool BoardInput::IsWhiteListed(Coord coord) const {
    if (IsWhiteListEmpty()) return true;
    return std::find(inputWhiteList_->begin(), inputWhiteList_->end(), coord) != inputWhiteList_->end();
}

float BoardInput::TimeSinceLastInputInSeconds() const {
    return gameBoard_.Clock()->RealtimeSinceStartup() - lastInputTime_;
}

void BoardInput::HandleInput(const DetectedInput& info, bool forceInput) {
    if (!forceInput && !IsBoardInteractable()) return;
    boardInputEvents_->TriggerWillTryToMakeMove(info);
    // The game's own entry lives for this tap only: it needs no heap block.
    IBoardInputEntryFactory& factory = *boardInputEntryFactory_;
    if (typeid(factory) == typeid(BoardInputEntryFactory)) {
        BoardInputEntry entry(info);
        Click(entry);
        return;
    }
    auto entry = factory.Create(info);
    Click(*entry);
}

void BoardInput::Click(IBoardInputEntry& entry) {
    ICell* cell = gameBoard_.Cells().Get(entry.TargetCoord(), CellsFilter::OnlyEnabledCells);
    if (cell == nullptr) return;
    for (const IPiece* piece : cell->PiecesByLayer())
        if (piece != nullptr && piece->Definition().HasComponent<TapBlocker>()) return;
    IBoardInputMatchable* state = entry.SetMatchableState(cell);
    IBoardInputClusterSystem* clusters = boardInputClusterSystemGetter_->Get();
    const bool known = clusters != nullptr &&
                       clusters->GetCluster(state != nullptr ? state->ClusterId() : -1, clusterMembers_);
    if (state == nullptr || !known) {
        boardInputEvents_->TriggerCannotMatch(entry.TargetCoord());
        return;
    }
    entry.SetClusterCoords(clusterMembers_);
    if (entry.IsClusterValid() && !entry.IsClusterBusy(gameBoard_)) boardInputRunner_->Run(entry);
}

std::shared_ptr<BoardInput> BoardInputFactory::Create(IGameBoard& gameBoard) {
    auto events = std::make_unique<BoardInputEvents>();
    auto runner = std::make_unique<BoardInputRunner>(gameBoard, *events);
    return std::make_shared<BoardInput>(gameBoard, std::move(events), std::move(runner),
                                        std::make_unique<BoardInputEntryFactory>(),
                                        std::make_unique<BoardInputMovesTrackerGetter>(gameBoard),
                                        std::make_unique<BoardInputClusterSystemGetter>(gameBoard));
}

BoardInputUtility::BoardInputUtility(IBoardInput& boardInput) {
    subscription_ = boardInput.Events().MergeCompleted().Subscribe(
        [this](IPiece* piece, Coord) { mergeCompleted_.Raise(piece); });
}

} // namespace BoardEngine
