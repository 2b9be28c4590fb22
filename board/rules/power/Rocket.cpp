/*
 * Fires a rocket and flies its heads. PieceInitialized installs LethalHitLogic as the death
 * sequence; it builds an ActiveRocketState with two opposite heads, marks the piece busy with it
 * and hands over to RunRocketHeads. That coroutine advances the heads tick by tick on the board
 * clock: a head first locks the cells on its line, then attacks them one after another, and
 * releases those it did not reach. Position and progress live in each RocketHead, while the shared
 * state supplies the rotation wait, the distance limit and the gravity delay.
 */
#include "board/rules/power/Rocket.h"

#include "base/logging/Log.h"
#include "board/engine/board/AttackSystem.h"
#include "board/engine/board/BoardClock.h"
#include "board/engine/board/IGameBoard.h"
#include "board/engine/formations/AttackFormations.h"
#include "board/engine/gravity/IGravitySystem.h"
#include "board/engine/grid/ICell.h"
#include "board/engine/grid/ICells.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/IPieces.h"
#include "board/rules/bubbles/Bubbles.h"
#include "board/rules/power/LogCategory.h"
#include "board/rules/power/MovesBasedBlockingSystem.h"
#include "board/rules/power/PowerHitsCommunicator.h"
#include "board/rules/power/RocketHead.h"
#include "board/rules/power/SpawnedByMagicState.h"
#include "core/fibers/BlockPool.h"
#include "platform/system/Format.h"

#include <algorithm>

namespace BoardEngine {

ActiveRocketState::ActiveRocketState(RocketConfiguration rocketConfiguration, bool comesFromMagicCombo)
    : MaxDistance(rocketConfiguration.maxDistance), comesFromMagicCombo_(comesFromMagicCombo),
      rocketConfiguration_(rocketConfiguration) {}

// The signal fires only on a real change. UpdateHeadAttack passes false on each update of a flying
// head, so without the early return the rocket would be told to leave its cell again and again.
void ActiveRocketState::SetIsWaitingForRotation(bool value) {
    if (value == isWaitingForRotation_) return;
    isWaitingForRotation_ = value;
    IsWaitingForRotationUpdated.Raise();
}

// Seconds a cell's gravity stays blocked for a hit. A rocket from a magic combo uses its own base
// and leaves AdditionalGravityDelay out; for others, a base of 0.3, an addition of 0.1 and an
// attackDelay of 0.05 give 0.45.
float ActiveRocketState::GetRequiredGravityDelay() const {
    if (comesFromMagicCombo_)
        return rocketConfiguration_.delayGravityPerHitDurationFromMagic + rocketConfiguration_.attackDelay;
    return rocketConfiguration_.delayGravityPerHitDuration + AdditionalGravityDelay +
           rocketConfiguration_.attackDelay;
}

ICell* RocketHeadCellOccupancyState::GetPrimaryCell() const {
    return Piece == nullptr ? nullptr : Piece->GameBoard().Cells().Get(Coord, CellsFilter::OnlyEnabledCells);
}

std::shared_ptr<IRuntimeState> RocketHeadCellOccupancyState::CreateCopy() const {
    auto copy = std::make_shared<RocketHeadCellOccupancyState>();
    copy->Coord = Coord;
    return copy;
}

bool RocketHeadCellOccupancyState::CompareValues(const IRuntimeState* other) const {
    const auto* o = dynamic_cast<const RocketHeadCellOccupancyState*>(other);
    return o != nullptr && o->Coord == Coord;
}

void Rocket::PieceInitialized(IPiece& piece) const {
    const Rocket* self = this;
    // The sequence keeps a plain pointer to this component, so the component has to outlive the
    // pieces it was installed on.
    piece.InstallDeathSequence([self](IPiece* p) { return LethalHitLogic(self, p); });
}

Fibers::Routine Rocket::LethalHitLogic(const Rocket* rocket, IPiece* piece) {
    ICell* cell = piece->Cell();
    if (cell == nullptr) co_return;
    const Coord origin = cell->coord();
    if (piece->IsBusy()) {
        KorvaneModules::KorvaneLogging::Log::Error(Logging::PowerPiecesLogCategory::Instance(), [&] {
            return System::Format("Rocket at {0} hit when already busy with {1}", origin.ToString(),
                                  piece->Busyness().GetBusyReason());
        });
        co_return;
    }
    auto* line = piece->GetState<LineAttackFormation::State>();
    // Without a line state the rocket fires along its row.
    const bool vertical = line != nullptr && line->GetDirection() == LineAttackFormation::Direction::Vertical;
    const Coord direction = vertical ? Coord::Down : Coord::Left;
    IGameBoard& board = piece->GameBoard();
    auto state = Fibers::MakePooledShared<ActiveRocketState>(
        rocket->rocketConfiguration, piece->GetState<SpawnedByMagicState>() != nullptr);
    state->Origin = origin;
    // Set before the subscription is made: turning the flag on also raises the signal, which would
    // take the rocket off its cell at once.
    state->SetIsWaitingForRotation(line != nullptr && line->WasRotated);
    state->AddHead(Fibers::MakePooledShared<RocketHead>(
        direction, origin, board, std::vector<std::shared_ptr<PieceComponent>>{}, 0.0f));
    state->AddHead(Fibers::MakePooledShared<RocketHead>(
        -direction, origin, board, std::vector<std::shared_ptr<PieceComponent>>{}, 0.0f));
    // A turned rocket keeps its cell until its heads start to move.
    Engine::Subscription leaveCell =
        state->IsWaitingForRotationUpdated.Subscribe([piece] { piece->SetCell(nullptr); });
    // From here the piece is busy, which keeps TryRotateRocket from turning a rocket that is
    // already firing.
    piece->Busyness().Set(state);
    // The bubble hit needs the piece's cell, so it has to come before the rocket leaves it.
    if (auto* bubbles = board.GetSystem<BubbleAttackSystem>()) bubbles->TryHitCell(piece->Cell());
    // With no rotation to wait for, the flag never changes and the signal never fires, so the cell
    // is left here.
    if (!state->IsWaitingForRotation()) piece->SetCell(nullptr);
    auto* movesBlocking = board.GetSystem<MovesBasedBlockingSystem>();
    if (movesBlocking != nullptr) movesBlocking->AddBlockerObject(rocket);
    co_yield RocketHeadUtility::RunRocketHeads(piece, state, rocket->rocketConfiguration.unitsPerSec,
                                               rocket->rocketConfiguration.attackDelay, &board);
    if (movesBlocking != nullptr) movesBlocking->RemoveBlockerObject(rocket);
}

// Makes one attack scope for each distinct delay, so heads that start together share theirs:
// delays 0, 0 and 0.2 give two scopes. Exact float comparison works because the delays are
// compared as stored. The list is empty without heads or without an attack system.
RocketHeadUtility::ScopesOfDelay
RocketHeadUtility::CreateScopesPerDelay(std::span<const std::shared_ptr<RocketHead>> heads,
                                        IGameBoard& gameBoard) {
    ScopesOfDelay scopes;
    auto* attackSystem = gameBoard.GetSystem<AttackSystem>();
    if (attackSystem == nullptr) return scopes;
    for (const auto& head : heads) {
        const bool known = std::any_of(scopes.begin(), scopes.end(),
                                       [&](const ScopeOfDelay& s) { return s.delay == head->Delay; });
        if (!known) scopes.push_back({head->Delay, &attackSystem->CreateAttackScope(0)});
    }
    return scopes;
}

// Drives the heads until all have stopped or MaxTravelTime has passed. A head is activated in one
// tick and can move only in a later one, once attackDelay is over as well. `activePiece` may be
// null, which reports an empty id; `gameBoard` must outlive the run.
Fibers::Routine RocketHeadUtility::RunRocketHeads(IPiece* activePiece,
                                                  std::shared_ptr<ActiveRocketState> state, float unitsPerSec,
                                                  float attackDelay, IGameBoard* gameBoard) {
    const auto scopes = CreateScopesPerDelay(state->GetHeads(), *gameBoard);
    if (scopes.empty() && state->HeadCount() > 0) {
        KorvaneModules::KorvaneLogging::Log::Error(Logging::PowerPiecesLogCategory::Instance(), [&] {
            return std::string("RocketHeadUtility: the board has no attack system; the rocket hits nothing");
        });
        co_return;
    }
    // A head added during the run must reuse a Delay present at the start, as no scopes are made
    // later.
    auto scopeOf = [&scopes](float delay) -> AttackScope& {
        return *std::find_if(scopes.begin(), scopes.end(), [delay](const ScopeOfDelay& s) {
                    return s.delay == delay;
                })->scope;
    };
    auto* gravity = gameBoard->GetSystem<IGravitySystem>();
    IPieces& pieces = gameBoard->Pieces();
    std::int32_t totalTargets = 0;
    float elapsed = 0.0f;
    std::int32_t finishedHeads = 0;
    // Cells each head locked when it started, by head position; what it has not reached when it
    // stops is released, or those pieces would stay busy and the board never settle.
    std::vector<std::int32_t> lockedCells;
    while (finishedHeads < state->HeadCount() && elapsed <= MaxTravelTime) {
        const float deltaTime = gameBoard->Clock()->DeltaTime();
        elapsed += deltaTime;
        const auto& heads = state->GetHeads();
        lockedCells.resize(heads.size(), 0);
        for (std::size_t i = 0; i < heads.size(); ++i) {
            RocketHead& head = *heads[i];
            if (elapsed < head.Delay || head.IsStopped) continue;
            if (!head.IsActivated) {
                head.IsActivated = true;
                lockedCells[i] =
                    VisitAllTargetsForSingleRocketHead(*state, head, scopeOf(head.Delay), pieces);
                // Counts cells on the lines, not pieces: two heads that each lock 20 cells report
                // 40, with the origin counted twice.
                totalTargets += lockedCells[i];
                StartHeadAttack(*state, head, gravity);
            } else if (elapsed > head.Delay + attackDelay) {
                UpdateHeadAttack(*state, head, unitsPerSec, scopeOf(head.Delay), gravity, pieces, elapsed,
                                 deltaTime);
                if (head.IsStopped) {
                    ++finishedHeads;
                    ReleaseUnreachedTargets(head, lockedCells[i], scopeOf(head.Delay), pieces);
                }
            }
        }
        co_yield nullptr;
    }
    // Heads still flying at the time cap stop where they are.
    const auto& heads = state->GetHeads();
    // A head that was never activated locked nothing, and one that stopped earlier has already
    // released its cells, so both are skipped.
    for (std::size_t i = 0; i < heads.size() && i < lockedCells.size(); ++i) {
        RocketHead& head = *heads[i];
        if (!head.IsActivated || head.IsStopped) continue;
        head.IsStopped = true;
        ReleaseUnreachedTargets(head, lockedCells[i], scopeOf(head.Delay), pieces);
    }
    if (auto* communicator = gameBoard->GetSystem<PowerHitsCommunicator>())
        communicator->CommunicatePowerPieceActivated(activePiece != nullptr ? activePiece->Definition().Id()
                                                                            : std::string(),
                                                     totalTargets, state->Origin);
}

void RocketHeadUtility::StartHeadAttack(const ActiveRocketState& state, RocketHead& head,
                                        IGravitySystem* gravitySystem) {
    head.IsStopped = false;
    head.CellNumber = 0;
    head.TraveledDistance = 0.0f;
    if (gravitySystem == nullptr) return;
    float seconds = state.GetRequiredGravityDelay();
    if (state.IsWaitingForRotation()) seconds += state.GetRocketConfiguration().rotationDuration;
    gravitySystem->BlockCellForSeconds(head.Origin(), seconds);
}

// Attacks the cells the head has already covered, then adds this tick's distance, so a head's
// first moving update hits nothing and the origin falls to the next one.
void RocketHeadUtility::UpdateHeadAttack(ActiveRocketState& state, RocketHead& head, float unitsPerSec,
                                         AttackScope& attackScope, IGravitySystem* gravitySystem,
                                         IPieces& pieces, float elapsedTime, float deltaTime) {
    if (head.IsStopped) return;
    // elapsedTime counts from the start of the run, so attackDelay and the rotation overlap: with
    // 0.1 and 0.3, heads without a Delay set off at about 0.3 seconds, not 0.4. The first head
    // past this point ends the wait for all.
    if (state.IsWaitingForRotation() && elapsedTime < state.GetRocketConfiguration().rotationDuration) return;
    state.SetIsWaitingForRotation(false);
    if (head.TraveledDistance >= static_cast<float>(state.MaxDistance)) {
        head.IsStopped = true;
        return;
    }
    const IRocketHeadAttackStrategy* strategy = GetRocketHeadAttackStrategy(head);
    const ICells& cells = pieces.Cells();
    // A head that moves one cell a step meets each cell of an update once: only another direction
    // needs the list of the cells it has handled.
    const Coord dir = head.Dir();
    const bool unitStep = dir != Coord::Zero && dir.x >= -1 && dir.x <= 1 && dir.y >= -1 && dir.y <= 1;
    std::vector<Coord> handled;
    // Catches up on the cells passed since the last update: with TraveledDistance 2.5 and
    // CellNumber 1, cells 1 and 2 are attacked and CellNumber ends at 3.
    while (head.TraveledDistance > static_cast<float>(head.CellNumber)) {
        const Coord target = head.Origin() + head.Dir() * head.CellNumber;
        if (auto* occupancy = head.GetState<RocketHeadCellOccupancyState>()) occupancy->Coord = target;
        if (gravitySystem != nullptr)
            gravitySystem->BlockCellForSeconds(target, state.GetRequiredGravityDelay());
        // Read before the attack, so it reflects the main piece the head met; the blocker's own
        // cell is still hit.
        const bool blocker = HasRocketBlocker(pieces, target);
        if (unitStep || std::find(handled.begin(), handled.end(), target) == handled.end()) {
            if (!unitStep) handled.push_back(target);
            // The order matters: TryRotateRocket passes over busy pieces, so the lock goes first,
            // and the turn comes before the hit so that a rocket set off by it reads its new
            // direction.
            AttackScopeExtensions::UnlockPiecesInCell(attackScope, target, cells);
            TryRotateRocket(target, pieces, head.Dir());
            if (strategy != nullptr)
                strategy->ExecuteAttack(attackScope, target, pieces, &head);
            else
                attackScope.DirectHitCell(target, HitType::Power, &head);
            if (blocker) head.IsStopped = true;
        }
        ++head.CellNumber;
    }
    head.TraveledDistance += deltaTime * unitsPerSec;
}

// Null when the head's definition has no such component, as with the heads LethalHitLogic makes;
// UpdateHeadAttack then hits the cell directly.
const IRocketHeadAttackStrategy* RocketHeadUtility::GetRocketHeadAttackStrategy(const IPiece& piece) {
    return piece.Definition().FindComponentImplementing<IRocketHeadAttackStrategy>();
}

bool RocketHeadUtility::HasRocketBlocker(const IPieces& pieces, Coord target) {
    IPiece* main = pieces.GetMainPieceAt(target);
    return main != nullptr && main->Definition().HasComponent<RocketBlocker>();
}

// Turns an idle rocket that is met along its own axis, so that it later fires across the
// attacker's path. A head moving by (0, 1) makes a vertical rocket horizontal and leaves a
// horizontal one alone; a diagonal head turns neither. WasRotated makes LethalHitLogic wait out
// the rotation.
void RocketHeadUtility::TryRotateRocket(Coord target, const IPieces& pieces, Coord attackDir) {
    IPiece* piece = pieces.GetMainPieceAt(target);
    if (piece == nullptr || piece->IsBusy() || piece->Definition().Id() != "h") return;
    auto* line = piece->GetState<LineAttackFormation::State>();
    if (line == nullptr) return;
    ICell* cell = piece->Cell();
    if (cell != nullptr && cell->HasComponentInAnyLayer<BlockRocketRotation>()) return;
    const auto direction = line->GetDirection();
    if (attackDir.x == 0 && direction == LineAttackFormation::Direction::Vertical) {
        line->SetDirection(LineAttackFormation::Direction::Horizontal);
        line->WasRotated = true;
    } else if (attackDir.y == 0 && direction == LineAttackFormation::Direction::Horizontal) {
        line->SetDirection(LineAttackFormation::Direction::Vertical);
        line->WasRotated = true;
    }
}

// A head that locked 8 cells and stopped with CellNumber 3 releases cells 3 to 7; one that passed
// all 8 releases none.
void RocketHeadUtility::ReleaseUnreachedTargets(const RocketHead& head, std::int32_t lockedCells,
                                                AttackScope& attacks, const IPieces& pieces) {
    // Cells below CellNumber were unlocked as the head passed them.
    for (std::int32_t n = std::max(head.CellNumber, 0); n < lockedCells; ++n)
        AttackScopeExtensions::UnlockPiecesInCell(attacks, head.Origin() + head.Dir() * n, pieces.Cells());
}

// Locks the head's line ahead of the flight and returns how many cells it took, origin included. A
// blocker's cell is locked too, as it is to be hit: with one at n = 4 the result is 5, without one
// it is MaxDistance.
std::int32_t RocketHeadUtility::VisitAllTargetsForSingleRocketHead(const ActiveRocketState& state,
                                                                   const RocketHead& head,
                                                                   AttackScope& attacks,
                                                                   const IPieces& pieces) {
    std::int32_t visited = 0;
    for (std::int32_t n = 0; n < state.MaxDistance; ++n) {
        const Coord target = head.Origin() + head.Dir() * n;
        AttackScopeExtensions::LockPiecesForCellAttack(attacks, target, pieces.Cells());
        ++visited;
        if (HasRocketBlocker(pieces, target)) break;
    }
    return visited;
}

} // namespace BoardEngine
