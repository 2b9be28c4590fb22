/*
 * Plays a bomb's death as a blast that spreads outward over time. The death routine blocks gravity
 * over the blast area, starts a second routine on the board and waits only for that one's build-up
 * to end. The second routine then goes on by itself, timing the attack on each cell by its
 * distance, and keeps moves blocked until the last attack is queued. A shared flag is the link
 * between the two.
 */
#include "board/rules/power/Bomb.h"

#include "base/logging/Log.h"
#include "board/engine/board/AttackSystem.h"
#include "board/engine/board/BoardClock.h"
#include "board/engine/board/BoardTime.h"
#include "board/engine/board/IGameBoard.h"
#include "board/engine/formations/AttackFormations.h"
#include "board/engine/gravity/GravityUtility.h"
#include "board/engine/gravity/IGravitySystem.h"
#include "board/engine/grid/ICell.h"
#include "board/engine/grid/ICells.h"
#include "board/engine/pieces/IPiece.h"
#include "board/rules/power/LogCategory.h"
#include "board/rules/power/MovesBasedBlockingSystem.h"
#include "board/rules/power/Power.h"
#include "board/rules/power/PowerHitsCommunicator.h"
#include "board/rules/power/SpawnedByMagicState.h"
#include "core/fibers/FiberHelper.h"

#include <cmath>
#include <memory>

namespace BoardEngine {

void Bomb::PieceInitialized(IPiece& piece) const {
    // The death sequence keeps a bare pointer to this component, which must therefore outlive the
    // pieces that use it.
    const Bomb* self = this;
    piece.InstallDeathSequence([self](IPiece* p) { return LethalHitLogic(self, p); });
}

Fibers::Routine Bomb::LethalHitLogic(const Bomb* bomb, IPiece* piece) {
    ICell* cell = piece->Cell();
    // A bomb on no cell has no centre to blast from, so its death sequence ends at once.
    if (cell == nullptr) co_return;
    auto* formationComponent = piece->Definition().GetComponent<CustomAttackFormation>();
    if (formationComponent == nullptr) {
        KorvaneModules::KorvaneLogging::Log::Error(Logging::PowerPiecesLogCategory::Instance(), [&] {
            return "Bomb piece '" + piece->Definition().Id() + "' has no CustomAttackFormation component";
        });
        co_return;
    }
    // A copy, because the list is moved into the blast routine below; the gravity block has to use
    // it before that.
    std::vector<Coord> offsets = formationComponent->Formation().coords;
    const Coord origin = cell->coord();
    IGameBoard& board = piece->GameBoard();
    if (auto* gravity = board.GetSystem<IGravitySystem>()) {
        const float seconds = piece->GetState<SpawnedByMagicState>() != nullptr
                                  ? bomb->blockGravityForDurationFromMagic
                                  : bomb->blockGravityForDuration;
        GravityUtility::BlockCellsForSeconds(*gravity, origin, offsets, seconds);
    }
    // Both routines own the flag, so it stays valid whichever of them ends first.
    auto done = std::make_shared<bool>(false);
    board.RunLogic(BombUtility::Run(
        piece, origin, bomb->buildUpTime, bomb->blastUnitPerSecond, &board, [done](IPiece*) { *done = true; },
        std::move(offsets)));
    // This waits for the build-up, not for the blast: the death sequence ends while outer cells
    // may still be waiting for their hit.
    while (!*done)
        co_yield nullptr;
}

float BombUtility::BlastDelay(Coord offset, float blastUnitPerSecond) {
    // A non-positive speed would make the wait infinite (or NaN at the side neighbours) and keep
    // moves blocked for ever: the settings readers refuse it, and here it means "all at once".
    if (!(blastUnitPerSecond > 0.0f)) return 0.0f;
    const auto dx = static_cast<float>(offset.x);
    const auto dy = static_cast<float>(offset.y);
    // Distance is measured in a straight line and reduced by 1, so side neighbours are hit without
    // delay. At 10 units per second, offset (2, 0) waits 0.1 seconds and the diagonal (1, 1) about
    // 0.04.
    return (1.0f / blastUnitPerSecond) * (std::sqrt(dx * dx + dy * dy) - 1.0f);
}

Fibers::Routine BombUtility::Run(IPiece* piece, Coord at, float buildupTime, float blastUnitPerSecond,
                                 IGameBoard* gameBoard, BuildupDone buildupDone,
                                 std::vector<Coord> formation) {
    auto* attackSystem = gameBoard->GetSystem<AttackSystem>();
    auto* gravity = gameBoard->GetSystem<IGravitySystem>();
    auto* movesBlocking = gameBoard->GetSystem<MovesBasedBlockingSystem>();
    // Written as a negated comparison so that NaN is caught too.
    if (!(blastUnitPerSecond > 0.0f))
        KorvaneModules::KorvaneLogging::Log::Error(Logging::PowerPiecesLogCategory::Instance(), [&] {
            return "BombUtility: blast speed " + std::to_string(blastUnitPerSecond) +
                   " is not positive; the blast hits all at once";
        });
    // The delays need offsets from the centre and the attacks need board positions, so both lists
    // are kept, matched by index.
    const std::vector<Coord> relative = formation;
    // The blocking system gets a bare pointer, while this routine owns the object across its
    // waits. It has to be taken off the system before the routine ends.
    const auto blocker = std::make_unique<BombBlockerObject>();
    if (movesBlocking != nullptr) movesBlocking->AddBlockerObject(blocker.get());
    co_yield BoardTime::Wait(gameBoard->Clock(), buildupTime);
    // This sets the flag the death routine is waiting on.
    if (buildupDone) buildupDone(piece);

    const ICells& cells = gameBoard->Cells();
    std::vector<Coord> targets;
    targets.reserve(relative.size());
    for (Coord c : relative)
        targets.push_back(at + c);
    if (attackSystem == nullptr) {
        KorvaneModules::KorvaneLogging::Log::Error(Logging::PowerPiecesLogCategory::Instance(), [&] {
            return std::string("BombUtility: the board has no attack system; the blast hits nothing");
        });
    } else {
        // One scope serves the whole blast, so its cell hits count as parts of a single attack.
        AttackScope& scope = attackSystem->CreateAttackScope(0);
        if (auto* detonated = piece->GetState<BombDetonatedState>()) detonated->DetonatedAt = at;
        // A single power piece in the area means that no cell is locked, not just that piece's
        // own.
        if (!ArePowerPiecesWithinTargets(targets, cells))
            for (Coord t : targets)
                AttackScopeExtensions::LockPiecesForCellAttack(scope, t, cells);
        std::vector<Fibers::Routine> attacks;
        attacks.reserve(targets.size());
        for (std::size_t i = 0; i < targets.size(); ++i) {
            const float delay = BlastDelay(relative[i], blastUnitPerSecond);
            attacks.push_back(DelayedAttack(piece, targets[i], delay, &scope, &cells));
            // Gravity stays off a cell for as long as its hit is on the way, so that other pieces
            // do not fall in first.
            if (gravity != nullptr) gravity->BlockCellForSeconds(targets[i], delay);
        }
        if (auto* communicator = gameBoard->GetSystem<PowerHitsCommunicator>())
            communicator->CommunicatePowerPieceActivated(piece->Definition().Id(),
                                                         static_cast<std::int32_t>(relative.size()), at);
        // The attacks wait side by side, so this lasts as long as the longest delay and not their
        // sum.
        co_yield Fibers::FiberHelper::RunParallel(std::move(attacks));
    }
    // Reached with or without an attack system, so moves do not stay blocked when the blast hits
    // nothing.
    if (movesBlocking != nullptr) movesBlocking->RemoveBlockerObject(blocker.get());
}

Fibers::Routine BombUtility::DelayedAttack(IPiece* attacker, Coord target, float delay,
                                           AttackScope* attackScope, const ICells* cells) {
    co_yield BoardTime::Wait(attacker->GameBoard().Clock(), delay);
    // The lock is lifted just before the hit is queued, so the blast's own lock is gone by the
    // time its attack is handled.
    AttackScopeExtensions::UnlockPiecesInCell(*attackScope, target, *cells);
    attackScope->QueueCellAttack(target, HitType::Power, attacker);
}

// Looks at the main layer of enabled cells only; positions that yield no such cell are skipped.
bool BombUtility::ArePowerPiecesWithinTargets(const std::vector<Coord>& targets, const ICells& cells) {
    const std::int32_t main = cells.Layers().Main();
    for (Coord t : targets) {
        ICell* cell = cells.Get(t, CellsFilter::OnlyEnabledCells);
        if (cell == nullptr) continue;
        IPiece* piece = cell->GetPiece(main);
        if (piece != nullptr && piece->Definition().HasComponent<Power>()) return true;
    }
    return false;
}

} // namespace BoardEngine
