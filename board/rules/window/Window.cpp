/*
 * Ties single window pieces together into groups that break as one, and counts broken groups
 * towards a goal. Start collects the pieces into groups, locks what lies in their cells, marks the
 * middle pieces and then raises Initialized, on which the goal logic begins to track health. When
 * one piece starts dying, its state signals the system, which kills the rest of the group, drops
 * the group from the live list, raises GroupRemoved and frees the locked pieces after a delay. The
 * goal logic reads the same live list, so the order of these steps matters.
 */
#include "board/rules/window/Window.h"

#include "board/engine/board/BoardTime.h"
#include "board/engine/board/IGameBoard.h"
#include "board/engine/grid/ICell.h"
#include "board/engine/pieces/Health.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/IPieceBusyness.h"
#include "board/engine/pieces/IPieces.h"
#include "board/rules/pendant/Pendant.h"
#include "core/fibers/BlockPool.h"

#include <algorithm>
#include <array>

namespace BoardEngine {

namespace {

// The layer in which the goal looks for a window piece when asked about a cell.
constexpr std::int32_t TOP_LAYER = 3;

// The four sides have to stay in front: GetNeighbors without diagonals reads just the first four
// entries.
constexpr std::array<Coord, 8> kNeighbourOffsets = {Coord(0, 1),  Coord(0, -1), Coord(-1, 0),  Coord(1, 0),
                                                    Coord(-1, 1), Coord(1, 1),  Coord(-1, -1), Coord(1, -1)};

} // namespace

std::shared_ptr<IRuntimeState> WindowState::CreateCopy() const {
    // The copy has no listeners of WindowDying; only the two values that CompareValues looks at
    // are carried over.
    auto copy = Fibers::MakePooledShared<WindowState>();
    copy->GroupId = GroupId;
    copy->isMiddlePiece_ = isMiddlePiece_;
    return copy;
}

bool WindowState::CompareValues(const IRuntimeState* other) const {
    const auto* o = dynamic_cast<const WindowState*>(other);
    return o != nullptr && o->GroupId == GroupId && o->isMiddlePiece_ == isMiddlePiece_;
}

void Window::PieceInitialized(IPiece& piece) const {
    PieceComponentOf<WindowState>::PieceInitialized(piece);
    IPiece* own = &piece;
    // The filter reads the state at the time of each hit, since the middle flag is set later, in
    // WindowSystem::Start. False turns the hit away, so a middle piece is reached only through its
    // group's death.
    piece.InstallCustomHitFilter([own](const HitInfo&) {
        const auto* state = own->States().GetState<WindowState>();
        return state == nullptr || !state->IsMiddlePiece();
    });
    // Passes the piece's death on as a signal carrying the state, from which the system finds the
    // group.
    piece.Own(piece.DeathSequenceStarted().Subscribe([own] {
        if (auto* state = own->States().GetState<WindowState>()) state->FireWindowDying();
    }));
}

void WindowGroup::Add(WindowState* state) {
    states_.push_back(state);
    pieces_.push_back(state->Piece);
    // A piece without a cell still belongs to the group but adds no coordinate, so it does not
    // count as anyone's neighbour.
    if (state->Piece != nullptr && state->Piece->Cell() != nullptr)
        coords_.insert(state->Piece->Cell()->coord());
}

WindowSystem::WindowSystem(IPieces& pieces, IGameBoard& gameBoard,
                           IGoalLogicFactoryRegistry& goalLogicFactoryRegistry)
    : pieces_(pieces), gameBoard_(gameBoard) {
    goalLogicFactoryRegistry.Register(Fibers::MakePooledShared<WindowGoalLogicFactory>(*this));
}

WindowSystem::~WindowSystem() = default;

// The dictionary owns the group and the list only points to it. Breaking a group removes it from
// the list alone, so references to it stay valid.
WindowGroup& WindowSystem::GetOrCreateWindowGroup(std::int32_t id) {
    auto& slot = windowGroupDictionary_[id];
    if (slot == nullptr) {
        slot = std::make_unique<WindowGroup>(id);
        windowGroupList_.push_back(slot.get());
    }
    return *slot;
}

// Searches the live list, not the dictionary, so a broken group gives null.
WindowGroup* WindowSystem::GetWindowGroup(std::int32_t groupId) const {
    for (WindowGroup* group : windowGroupList_)
        if (group->GroupId == groupId) return group;
    return nullptr;
}

void WindowSystem::Start() {
    for (IPiece* piece : pieces_.IteratePieces(CellsFilter::OnlyEnabledCells)) {
        auto* state = piece->States().GetState<WindowState>();
        if (state == nullptr) continue;
        WindowGroup& group = GetOrCreateWindowGroup(state->GroupId);
        group.Add(state);
        // Keyed by state, so that OnWindowDying can drop the handlers of a whole group.
        dyingSubscriptions_[state] =
            state->WindowDying().Subscribe([this](WindowState* s) { OnWindowDying(s); });
        for (IPiece* under : piece->Cell()->IteratePieces()) {
            // Pieces that are already busy are left out, so the later release does not concern
            // them.
            if (under == piece || under->IsBusy()) continue;
            under->Busyness().Set(Fibers::MakePooledShared<BusyState>());
            group.AddLockedPiece(under);
        }
    }
    // Needs a second pass, because a piece can be judged only when all coordinates of its group
    // are known. In a 3 by 3 window just the centre has eight neighbours in the group and becomes
    // the middle piece.
    for (WindowGroup* group : windowGroupList_)
        for (WindowState* state : group->WindowStates()) {
            state->SetIsMiddlePiece(IsMiddlePiece(*state));
            if (state->IsMiddlePiece() && state->Piece != nullptr)
                state->Piece->States().AddState(Fibers::MakePooledShared<BlockBoosterHitSingleState>());
        }
    // Comes last, so listeners find complete groups.
    initialized_.Raise();
}

std::vector<Coord> WindowSystem::GetNeighbors(const WindowState& windowState, bool includeDiagonals) const {
    std::vector<Coord> offsets;
    const auto group = windowGroupDictionary_.find(windowState.GroupId);
    const ICell* cell = windowState.Piece != nullptr ? windowState.Piece->Cell() : nullptr;
    // An unknown group or a piece without a cell has no neighbours, which also makes it no middle
    // piece.
    if (group == windowGroupDictionary_.end() || cell == nullptr) return offsets;
    const std::size_t count = includeDiagonals ? kNeighbourOffsets.size() : 4;
    for (std::size_t i = 0; i < count; ++i)
        if (group->second->Coords().contains(cell->coord() + kNeighbourOffsets[i]))
            offsets.push_back(kNeighbourOffsets[i]);
    return offsets;
}

WindowState* WindowSystem::GetNeighbor(const WindowState& windowState, Coord offset) const {
    const auto group = windowGroupDictionary_.find(windowState.GroupId);
    const ICell* cell = windowState.Piece != nullptr ? windowState.Piece->Cell() : nullptr;
    if (group == windowGroupDictionary_.end() || cell == nullptr) return nullptr;
    const Coord at = cell->coord() + offset;
    // Compares the cells the pieces are in now, whereas GetNeighbors uses the coordinates stored
    // when the group was filled.
    for (WindowState* state : group->second->WindowStates())
        if (state->Piece != nullptr && state->Piece->Cell() != nullptr && state->Piece->Cell()->coord() == at)
            return state;
    return nullptr;
}

bool WindowSystem::IsMiddlePiece(const WindowState& state) const {
    return GetNeighbors(state, true).size() == 8;
}

void WindowSystem::OnWindowDying(WindowState* dying) {
    WindowGroup& group = GetOrCreateWindowGroup(dying->GroupId);
    // Every handler goes before the deaths, so the group breaks once.
    for (WindowState* state : group.WindowStates())
        dyingSubscriptions_.erase(state);
    // The dying piece is left out because its death is already under way.
    for (WindowState* state : group.WindowStates())
        if (state != dying && state->Piece != nullptr) state->Piece->Die();
    // The group leaves the live list before GroupRemoved is raised, so a listener that counts
    // groups no longer sees it.
    windowGroupList_.erase(std::remove(windowGroupList_.begin(), windowGroupList_.end(), &group),
                           windowGroupList_.end());
    groupRemoved_.Raise(dying->Piece, group.GroupId);
    gameBoard_.RunLogic(ReleasePieces(gameBoard_.Clock(), group.LockedPieces()));
}

// Takes the clock and the list by value, so the coroutine keeps its own copies across the wait.
Fibers::Routine WindowSystem::ReleasePieces(std::shared_ptr<const IBoardClock> clock,
                                            std::vector<IPiece*> locked) {
    co_yield BoardTime::Wait(std::move(clock), PIECE_LOCK_TIME);
    // The check skips a piece that no longer holds this lock after the wait.
    for (IPiece* piece : locked)
        if (piece->Busyness().IsBusyWith<BusyState>()) piece->Busyness().Clear<BusyState>();
}

// ---- goal --------------------------------------------------------------------------------------

WindowGoalLogic::WindowGoalLogic(WindowSystem& windowSystem, std::shared_ptr<const LevelGoal> levelGoal)
    : windowSystem_(windowSystem), levelGoal_(std::move(levelGoal)),
      pieceId_(levelGoal_->PieceId.value_or("")), amountLeft_(levelGoal_->Amount) {
    subscriptions_.push_back(windowSystem.Initialized().Subscribe([this] { OnInitialized(); }));
    subscriptions_.push_back(windowSystem.GroupRemoved().Subscribe(
        [this](IPiece* piece, std::int32_t groupId) { OnGroupRemoved(piece, groupId); }));
}

std::int32_t WindowGoalLogic::GoalAmountLeft() const {
    // A clear-all goal follows the number of live groups; other goals count down from the amount
    // in the level goal.
    return levelGoal_->IsClearAllGoal ? static_cast<std::int32_t>(windowSystem_.WindowGroups().size())
                                      : amountLeft_;
}

bool WindowGoalLogic::IsMatch(const std::string& pieceId, MatchColors) const {
    return pieceId == pieceId_;
}

bool WindowGoalLogic::PieceTrackingPredicate(const IPiece* piece) {
    return piece != nullptr && piece->States().GetState<WindowState>() != nullptr;
}

bool WindowGoalLogic::CellContributesTowardsActiveGoal(const ICell* cell) const {
    if (cell == nullptr || IsGoalComplete()) return false;
    return PieceTrackingPredicate(cell->GetPiece(TOP_LAYER));
}

void WindowGoalLogic::OnInitialized() {
    for (WindowGroup* group : windowSystem_.WindowGroups()) {
        // The handler captures the id rather than the group pointer, and looks the group up afresh
        // on each health change.
        const std::int32_t id = group->GroupId;
        for (IPiece* piece : group->Pieces())
            if (auto* health = piece->States().GetState<HealthState>())
                subscriptions_.push_back(
                    health->HitPointsChanged().Subscribe([this, id](std::int32_t, std::int32_t) {
                        CalculateGoalDistanceForGroup(id);
                        CalculateTotalGoalDistance();
                    }));
        CalculateGoalDistanceForGroup(id);
    }
    CalculateTotalGoalDistance();
}

// A group is as far from breaking as its weakest piece, since one death takes the rest along:
// pieces with 3, 1 and 2 points give 1. A group in which no piece has health gives 0.
void WindowGoalLogic::CalculateGoalDistanceForGroup(std::int32_t groupId) {
    const WindowGroup* group = windowSystem_.GetWindowGroup(groupId);
    std::int32_t fewest = 0;
    bool any = false;
    if (group != nullptr)
        for (IPiece* piece : group->Pieces()) {
            const auto* health = piece->States().GetState<HealthState>();
            if (health == nullptr) continue;
            fewest = any ? std::min(fewest, health->HitPoints()) : health->HitPoints();
            any = true;
        }
    amountLeftPerGroup_[groupId] = fewest;
}

// Adds up the cheapest groups that would still fulfil the goal. With group distances 3, 1 and 2
// and an amount of 2, the sorted values are 1, 2, 3 and the total is 1 + 2 = 3.
void WindowGoalLogic::CalculateTotalGoalDistance() {
    std::vector<std::int32_t> values;
    values.reserve(amountLeftPerGroup_.size());
    for (const auto& [id, value] : amountLeftPerGroup_)
        values.push_back(value);
    std::sort(values.begin(), values.end());
    std::int64_t total = 0;
    // The amount goes on falling with each broken group and can drop below zero, so it is raised
    // to 0 before the cast to an unsigned size.
    const auto count =
        std::min<std::size_t>(values.size(), static_cast<std::size_t>(std::max(0, amountLeft_)));
    for (std::size_t i = 0; i < count; ++i)
        total += values[i];
    // Summed in 64 bits and capped, so large hit points cannot overflow the 32-bit result.
    goalDistanceLeft_ = static_cast<std::int32_t>(std::min<std::int64_t>(total, INT32_MAX));
}

void WindowGoalLogic::OnGroupRemoved(IPiece* piece, std::int32_t groupId) {
    amountLeftPerGroup_.erase(groupId);
    --amountLeft_;
    // One signal per group, carrying the piece whose death broke it.
    pieceCollected_.Raise(piece);
}

std::shared_ptr<IGoalData>
WindowGoalLogicFactory::CreateGoalDataFromDefinition(std::shared_ptr<const LevelGoal> assetGoal,
                                                     const SpawningConfiguration*) {
    return Fibers::MakePooledShared<WindowGoalLogic>(windowSystem_, std::move(assetGoal));
}

} // namespace BoardEngine
