/*
 * Runs a magic's attack on its colours, and the grouped detonation of queued power pieces, as
 * routines spread over board ticks. An attack locks its colours, waits out a delay, then runs one
 * attack timer beside a search per colour; the finds gather in a shared state and are hit together
 * after the timer ends. A detonation sorts its pieces into idle ones, which it locks and fires,
 * and busy ones, which it polls until they come free. Both hold raw pointers across yields, so the
 * objects behind them must outlive the routine.
 */
#include "board/rules/power/MagicProcesses.h"

#include "base/logging/Log.h"
#include "board/engine/board/AttackSystem.h"
#include "board/engine/board/BoardClock.h"
#include "board/engine/board/BoardTime.h"
#include "board/engine/board/IGameBoard.h"
#include "board/engine/grid/ICell.h"
#include "board/engine/pieces/ColorableState.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/spawning/SpawnerSystem.h"
#include "board/rules/power/LogCategory.h"
#include "board/rules/power/MagicSystems.h"
#include "board/rules/power/PowerComboRandom.h"
#include "core/fibers/FiberHelper.h"

namespace BoardEngine {

MagicAttackProcess::MagicAttackProcess(IPiece* magicPiece, IMagicColorHandler* magicColorHandler,
                                       std::unique_ptr<IFindMagicTargets> findMagicTargets,
                                       std::unique_ptr<IMagicTargetCommunicator> communicator,
                                       KorvaneModules::Random::IRandom* random)
    : magicPiece_(magicPiece), magicColorHandler_(magicColorHandler),
      findMagicTargets_(std::move(findMagicTargets)), communicator_(std::move(communicator)),
      random_(random) {}

// The searches only read attackTime; this count-down, run beside them, is what ends them.
Fibers::Routine MagicColorSearch::HandleAttackTime(std::shared_ptr<const IBoardClock> clock,
                                                   ActivatedMagicState* state) {
    while (state->attackTime > 0.0f) {
        state->attackTime -= clock->DeltaTime();
        co_yield nullptr;
    }
}

// A piece without a colour state yields None as its primary colour. The primary is locked before
// the handler is asked for a second colour, so the handler already knows of that lock when it
// chooses.
MagicColorSearch::Colors MagicColorSearch::LockColors(IPiece* magicPiece, IMagicColorHandler& colorHandler) {
    Colors colors;
    const auto* colorable = magicPiece->GetState<ColorableState>();
    colors.primary = colorable != nullptr ? colorable->Colors : MatchColors::None;
    colorHandler.LockTargetColor(colors.primary);
    if (magicPiece->States().HasState<SuperMagicState>()) {
        colors.second = colorHandler.GetValidSecondaryColor(magicPiece);
        colorHandler.LockTargetColor(colors.second);
    }
    return colors;
}

Fibers::Routine MagicColorSearch::BeginActivation(IPiece* magicPiece, const Magic* magic, Coord attackOrigin,
                                                  std::shared_ptr<ActivatedMagicState> state) {
    state->origin = attackOrigin;
    state->attackDelay = magic->AttackDelayDuration();
    state->attackTime = magic->AttackWithDelayDuration();
    state->afterAttackDelay = magic->AfterAttackDelayDuration();
    // The piece's busyness gets the same state object that the process goes on filling.
    magicPiece->Busyness().Set(state);
    const std::shared_ptr<const IBoardClock> clock = magicPiece->GameBoard().Clock();
    while (state->attackDelay > 0.0f) {
        state->attackDelay -= clock->DeltaTime();
        co_yield nullptr;
    }
}

// `search` is taken by value, so the coroutine frame keeps its own copy and callers may pass a
// temporary. The pointers inside it must still outlive the routine.
Fibers::Routine MagicColorSearch::TargetAllOfColor(MagicColorSearch search, const Magic* magic,
                                                   MatchColors targetColor, float delay,
                                                   float earlyExitThreshold, AttackScope* scope,
                                                   IMagicTargetLocking* targetLocking) {
    // This is how a plain magic's second search ends at once.
    if (targetColor == MatchColors::None) co_return;
    const std::shared_ptr<const IBoardClock> clock = search.magicPiece->GameBoard().Clock();
    // With a delay of 0.5 and ticks of 0.2, it runs 0.3, 0.1, -0.1: three ticks, with -0.1 left
    // over. A search duration of 1.0 then becomes 1.1.
    while (delay > 0.0f) {
        delay -= clock->DeltaTime();
        co_yield nullptr;
    }
    // Shared: a falling target may report in after this search has ended.
    auto delayed = std::make_shared<std::vector<IPiece*>>();
    float searchDuration = magic->SearchDuration() - delay; // the overshoot of the delay widens the window
    // The starting value decides when the first search happens: with an interval of 0.2, a start
    // of 0.3 searches on the first pass, while a start of 0 waits until the ticks add up to more
    // than 0.2.
    float searchInterval = magic->InitializedSearchIntervalValue();
    ActivatedMagicState* state = search.state;
    // The threshold stops the search early: at 0.3, it ends once 0.3 or less of the attack time is
    // left.
    while (state->attackTime - earlyExitThreshold > 0.0f) {
        // Stands outside the search window below, so a falling target that reports late is still
        // taken until the attack time runs out. The list is copied and cleared first, so a report
        // arriving while the batch is handled waits for the next pass.
        if (!delayed->empty()) {
            const std::vector<IPiece*> batch = *delayed;
            delayed->clear();
            state->AddTargets(targetColor, batch, scope);
            search.communicator->CommunicateNewTargets(search.magicPiece, state->origin, batch);
        }
        // The comparison is strict and the counter restarts at 0: with an interval of 0.12 and
        // ticks of 0.05 it reads 0.05, 0.10, 0.15, so a search runs every third tick.
        if (searchDuration > 0.0f && searchInterval > magic->SearchInterval()) {
            searchInterval = 0.0f;
            std::vector<IPiece*> potentialTargets =
                search.colorHandler->FindPiecesOfColor(search.magicPiece, targetColor);
            // A reference to the finder's own result. The searches for both colours share one
            // finder, so the result must be used up before the yield.
            auto& targets = search.findTargets->FindAndRegisterValidTargets(
                search.magicPiece, potentialTargets, *scope, *targetLocking,
                [delayed](IPiece* piece) { delayed->push_back(piece); });
            search.communicator->CommunicateNewTargets(search.magicPiece, state->origin, targets);
            state->AddTargets(targetColor, targets, scope);
        }
        searchDuration -= clock->DeltaTime();
        searchInterval += clock->DeltaTime();
        co_yield nullptr;
    }
}

Fibers::Routine MagicAttackProcess::TargetAllOfColor(const Magic* magic, MatchColors targetColor, float delay,
                                                     float earlyExitThreshold, AttackScope* scope,
                                                     IMagicTargetLocking* targetLocking) {
    return MagicColorSearch::TargetAllOfColor(
        {magicPiece_, magicColorHandler_, findMagicTargets_.get(), communicator_.get(), state_.get()}, magic,
        targetColor, delay, earlyExitThreshold, scope, targetLocking);
}

Fibers::Routine MagicAttackProcess::ExecuteMagicAttack(Coord attackOrigin,
                                                       IMagicTargetLocking* targetLocking) {
    IGameBoard& board = magicPiece_->GameBoard();
    const Magic* magic = magicPiece_->Definition().GetComponent<Magic>();
    auto* attackingSystem = board.GetSystem<MagicAttackingSystem>();
    auto* attackSystem = board.GetSystem<AttackSystem>();
    // Leaves before any colour is locked or blocker registered, so there is nothing to undo.
    if (magic == nullptr || attackingSystem == nullptr || attackSystem == nullptr ||
        magicColorHandler_ == nullptr) {
        KorvaneModules::KorvaneLogging::Log::Error(Logging::PowerPiecesLogCategory::Instance(), [&] {
            return "MagicAttackProcess: piece '" + magicPiece_->Definition().Id() +
                   "' needs a Magic component, a MagicAttackingSystem and an AttackSystem; the magic does "
                   "nothing";
        });
        co_return;
    }
    auto* spawner = board.GetSystem<TopSpawnerSystem>();
    const auto [primary, second] = MagicColorSearch::LockColors(magicPiece_, *magicColorHandler_);
    AttackScope& primaryScope = attackSystem->CreateAttackScope(static_cast<std::int32_t>(primary));
    AttackScope& secondScope = attackSystem->CreateAttackScope(static_cast<std::int32_t>(second));
    // A fresh state for each run; the searches receive it as a raw pointer, and this member keeps
    // it alive for them.
    state_ = std::make_shared<ActivatedMagicState>();
    co_yield MagicColorSearch::BeginActivation(magicPiece_, magic, attackOrigin, state_);

    // The second search starts DelayPerColor late, so the shared timer grows by as much. With an
    // attack time of 2.0 and a delay of 0.5, the timer runs 2.5 and the second colour still gets
    // about 2.0.
    if (second != MatchColors::None) state_->attackTime += magic->DelayPerColor();
    co_yield Fibers::FiberHelper::RunParallel(
        MagicColorSearch::HandleAttackTime(board.Clock(), state_.get()),
        TargetAllOfColor(magic, primary, 0.0f, 0.0f, &primaryScope, targetLocking),
        TargetAllOfColor(magic, second, magic->DelayPerColor(), 0.0f, &secondScope, targetLocking));
    co_yield BoardTime::Wait(board.Clock(), magic->AfterAttackDelayDuration());

    const bool blockSpawning = magic->SpawnDelayAfterAttackingColoredPieces() > 0.0f && spawner != nullptr;
    // Registered before the hits, so the spawner is already held back when they free cells. `this`
    // is the key, and the same pointer must deregister it.
    if (blockSpawning) spawner->RegisterSpawnBlocker(this);
    std::int32_t hit = 0;
    for (IPiece* target : state_->GetAllTargets()) {
        AttackScope* scope = state_->GetAttackScope(target);
        // Targets were found over many ticks and may have left the board since, or during an
        // earlier hit in this loop. They do not count as hits.
        if (target->Cell() == nullptr || scope == nullptr) continue;
        ++hit;
        attackingSystem->AttackPieceAndNeighborsIfNotCaged(target, magicPiece_, *scope);
    }
    // Counts targets actually attacked, so an attack whose finds have all left the board also
    // fails. The colours stay locked during this wait.
    if (hit == 0) {
        co_yield BoardTime::Wait(board.Clock(), magic->FailedToFindTargetsTimer());
        attackingSystem->RaiseAttackFailed(magicPiece_);
    }
    // Released after the hits but ahead of the spawn delay, so the colours are not held while only
    // the spawner is waiting.
    magicColorHandler_->UnlockTargetColor(primary);
    magicColorHandler_->UnlockTargetColor(second);
    if (blockSpawning) {
        co_yield BoardTime::Wait(board.Clock(), magic->SpawnDelayAfterAttackingColoredPieces());
        spawner->DeregisterSpawnBlocker(this);
    }
}

Fibers::Routine InstantMagicDetonationProcess::DetonatePowerPieces(std::vector<IPiece*>* pieces,
                                                                   std::vector<IPiece*>* delayedPiecesQueue) {
    IGameBoard& board = magicPiece_->GameBoard();
    auto* blocking = board.GetSystem<MagicBlockingSystem>();
    const Magic* magic = magicPiece_->Definition().GetComponent<Magic>();
    if (magic == nullptr) {
        KorvaneModules::KorvaneLogging::Log::Error(Logging::PowerPiecesLogCategory::Instance(), [&] {
            return "InstantMagicDetonationProcess: piece '" + magicPiece_->Definition().Id() +
                   "' has no Magic component";
        });
        co_return;
    }
    pieces->insert(pieces->end(), delayedPiecesQueue->begin(), delayedPiecesQueue->end());
    delayedPiecesQueue->clear();
    // The queue is read only after this wait, so pieces added to `pieces` meanwhile are fired too.
    while (blocking != nullptr && blocking->IsMagicActive())
        co_yield nullptr;

    // Identifies this process as holder of the locks. Idle pieces are locked now to reserve them
    // through the delay; busy ones go to toAcquire and are polled later.
    const LockOwner owner(this);
    std::vector<IPiece*> toAcquire, toDetonate;
    for (IPiece* piece : *pieces) {
        if (piece == nullptr) continue;
        if (piece->IsBusy()) {
            toAcquire.push_back(piece);
        } else {
            toDetonate.push_back(piece);
            piece->Busyness().TryAcquireLock(owner);
        }
    }
    pieces->clear();
    co_yield BoardTime::Wait(board.Clock(), magic->DelayBeforeDetonation());

    // Bounds the polling: each round yields at least once, and a piece still busy after the last
    // round is given up.
    std::int32_t iterationsLeft = MAX_BUSY_CHECK_ITERATIONS;
    std::int32_t groupCounter = 0;
    while (!(toAcquire.empty() && toDetonate.empty()) && iterationsLeft >= 1) {
        std::erase(toDetonate, nullptr);
        // Sorted anew each round, since pieces that came free in the last round were appended at
        // the end.
        MagicUtility::SortByDirection(toDetonate, magic->ActivationSortDirection());
        while (!toDetonate.empty()) {
            IPiece* piece = toDetonate.front();
            // The process's own lock goes before Die, so the piece does not die while still
            // reserved here.
            piece->Busyness().TryReleaseLock(owner);
            toDetonate.erase(toDetonate.begin());
            piece->Die();
            ++groupCounter;
            // The counter carries over between rounds. With a maximum of 3 and 7 pieces, the
            // pauses come after the 3rd and 6th, and the 7th counts towards the next round's
            // group.
            if (groupCounter >= magic->MaxPiecesToActivateAtOnce()) {
                co_yield BoardTime::Wait(board.Clock(), magic->DelayBetweenActivationGroups());
                groupCounter = 0;
            }
        }
        co_yield nullptr;
        // Runs backwards so that erasing an entry does not shift those still to be visited.
        for (auto i = static_cast<std::ptrdiff_t>(toAcquire.size()) - 1; i >= 0; --i) {
            IPiece* piece = toAcquire[static_cast<std::size_t>(i)];
            if (piece->IsBusy()) continue;
            toAcquire.erase(toAcquire.begin() + i);
            toDetonate.push_back(piece);
            piece->Busyness().TryAcquireLock(owner);
        }
        --iterationsLeft;
        if (toAcquire.empty() && toDetonate.empty()) iterationsLeft = 0;
    }
    // The round limit can end the loop just after pieces were locked for another round; without
    // this they would keep the lock. Those left in toAcquire were never locked here.
    for (IPiece* piece : toDetonate)
        piece->Busyness().TryReleaseLock(owner);

    if (auto* spawner = board.GetSystem<TopSpawnerSystem>()) {
        spawner->RegisterSpawnBlocker(this);
        co_yield BoardTime::Wait(board.Clock(), magic->DelaySpawningAfterActivation());
        spawner->DeregisterSpawnBlocker(this);
    } else {
        // Waits just as long without a spawner, so the routine's timing does not depend on there
        // being one.
        co_yield BoardTime::Wait(board.Clock(), magic->DelaySpawningAfterActivation());
    }
}

// Without an attacking system the process gets a null colour handler, which ExecuteMagicAttack
// reports as an error before ending. The handler and the random source are borrowed from board
// systems; the finder and communicator belong to the process.
std::unique_ptr<MagicAttackProcess> MagicProcessesFactory::CreateAttackProcess(IPiece* magicPiece) {
    IGameBoard& board = magicPiece->GameBoard();
    auto* attacking = board.GetSystem<MagicAttackingSystem>();
    auto* combos = board.GetSystem<IPowerComboRandom>();
    return std::make_unique<MagicAttackProcess>(
        magicPiece, attacking != nullptr ? &attacking->GetMagicColorHandler() : nullptr,
        std::make_unique<FindMagicTargets>(), std::make_unique<MagicTargetCommunicator>(),
        combos != nullptr ? &combos->Random() : nullptr);
}

std::unique_ptr<InstantMagicDetonationProcess>
MagicProcessesFactory::CreateDetonationProcess(IPiece* magicPiece) {
    return std::make_unique<InstantMagicDetonationProcess>(magicPiece);
}

} // namespace BoardEngine
