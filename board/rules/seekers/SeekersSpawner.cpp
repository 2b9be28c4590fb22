/*
 * Turns a piece into a swarm of seekers and, separately, lets a box hold back gravity while it is
 * undamaged. The death sequence takes the piece off its cell and enters the launch routine, which
 * the two public launch calls enter directly. A launch deals any neighbour damage, creates the
 * seekers, builds a flight for each usable one, blocks the launch cell and runs the flights in
 * parallel. Every flight carries a callback that queues the strike and schedules the seeker's
 * removal. The routines hold bare pointers to the component and the piece, so both must stay valid
 * while they run.
 */
#include "board/rules/seekers/SeekersSpawner.h"

#include "base/logging/Log.h"
#include "board/engine/board/AttackSystem.h"
#include "board/engine/board/BoardClock.h"
#include "board/engine/board/BoardTime.h"
#include "board/engine/board/IGameBoard.h"
#include "board/engine/gravity/GravityUtility.h"
#include "board/engine/gravity/IGravitySystem.h"
#include "board/engine/grid/ICell.h"
#include "board/engine/pieces/Health.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/IPieceDefinitionDatabase.h"
#include "board/engine/pieces/IPieces.h"
#include "board/rules/bubbles/Bubbles.h"
#include "board/rules/power/PropellerNeighborDamageUtility.h"
#include "board/rules/power/SpawnedByMagicState.h"
#include "board/rules/seekers/LogCategory.h"
#include "board/rules/seekers/SeekerPropeller.h"
#include "board/rules/seekers/SeekerSwarmStates.h"
#include "board/rules/seekers/SeekerSystem.h"
#include "core/fibers/FiberHelper.h"

namespace BoardEngine {

namespace {

// Takes its arguments by value because the routine outlives the call that made it: it shares the
// clock and owns the wrapped flight until the wait is over.
Fibers::Routine Delayed(std::shared_ptr<const IBoardClock> clock, float seconds, Fibers::Routine routine) {
    co_yield BoardTime::Wait(std::move(clock), seconds);
    co_yield std::move(routine);
}

// On the board's own runner, so a board destroyed meanwhile ends it with everything else.
Fibers::Routine RemoveSeekerAfter(float seconds, IPiece* seekerPiece) {
    co_yield BoardTime::Wait(seekerPiece->GameBoard().Clock(), seconds);
    seekerPiece->GameBoard().Pieces().Remove(seekerPiece);
}

} // namespace

void SeekersSpawner::PieceInitialized(IPiece& piece) const {
    // The installed sequence keeps this bare pointer, so the component must outlive the pieces it
    // initializes.
    const SeekersSpawner* self = this;
    piece.InstallDeathSequence([self](IPiece* p) { return DeathSequenceRoutine(self, p); });
}

Fibers::Routine SeekersSpawner::DeathSequence(IPiece* piece) const {
    return DeathSequenceRoutine(this, piece);
}

Fibers::Routine SeekersSpawner::DeathSequenceRoutine(const SeekersSpawner* self, IPiece* piece) {
    // Tested before anything is changed: a busy piece ends the sequence still on its cell, with no
    // neighbour damage and no seekers.
    if (piece->IsBusy()) {
        KorvaneModules::KorvaneLogging::Log::Error(Logging::SeekersLogCategory::Instance(), [&] {
            return "Seeker already busy with " + piece->Busyness().GetBusyReason();
        });
        co_return;
    }
    ICell* cell = piece->Cell();
    if (cell == nullptr) {
        KorvaneModules::KorvaneLogging::Log::Error(Logging::SeekersLogCategory::Instance(), [&] {
            return "SeekersSpawner: piece " + piece->Definition().Id() +
                   " died on no cell; no seekers are launched";
        });
        co_return;
    }
    // Copied out while the piece still has a cell; the launch below can no longer ask the piece
    // where it stood.
    const Coord origin = cell->coord();
    if (auto* bubbles = piece->GameBoard().GetSystem<BubbleAttackSystem>()) bubbles->TryHitCell(cell);
    // Comes after the bubble hit and before the first yield, so the piece is already off its cell
    // when the launch routine runs.
    piece->SetCell(nullptr);
    // No count override here, so GetSeekerCount decides the size of the swarm.
    co_yield LaunchSeekersRoutine(self, piece, origin, true, std::nullopt);
}

// Neither moves the piece off its cell nor checks whether it is busy; those steps belong to the
// death sequence alone.
Fibers::Routine SeekersSpawner::LaunchSeekersAt(IPiece* piece, Coord coord, std::int32_t seekerCount) const {
    return LaunchSeekersRoutine(this, piece, coord, false, seekerCount);
}

Fibers::Routine SeekersSpawner::LaunchSeekers(IPiece* piece, Coord pieceCoord, bool dealLaunchCellHit,
                                              std::optional<std::int32_t> seekerCountOverride) const {
    return LaunchSeekersRoutine(this, piece, pieceCoord, dealLaunchCellHit, seekerCountOverride);
}

Fibers::Routine SeekersSpawner::LaunchSeekersRoutine(const SeekersSpawner* self, IPiece* piece,
                                                     Coord pieceCoord, bool dealLaunchCellHit,
                                                     std::optional<std::int32_t> seekerCountOverride) {
    IGameBoard& board = piece->GameBoard();
    auto* gravity = board.GetSystem<IGravitySystem>();
    auto* seekerSystem = board.GetSystem<SeekerSystem>();
    // Dealt ahead of the checks below, so the neighbours are damaged even when no seeker can be
    // launched. A count of zero also gets this far and still blocks the cell, with an empty list
    // of flights.
    TryDealNeighborDamage(piece, pieceCoord);
    if (seekerSystem == nullptr) {
        KorvaneModules::KorvaneLogging::Log::Error(Logging::SeekersLogCategory::Instance(), [&] {
            return "SeekersSpawner: the board has no SeekerSystem; piece " + piece->Definition().Id() +
                   " launches no seekers";
        });
        co_return;
    }
    if (self->seekerSettings->launchingCoords.empty()) {
        // Each seeker's launch aim is taken modulo this list.
        KorvaneModules::KorvaneLogging::Log::Error(Logging::SeekersLogCategory::Instance(), [&] {
            return "SeekersSpawner: piece " + piece->Definition().Id() +
                   " has no launch coordinates; it launches no seekers";
        });
        co_return;
    }
    // The whole swarm exists before the first flight is built.
    const std::vector<IPiece*> seekers = self->SpawnSeekerPropeller(piece, pieceCoord, seekerCountOverride);
    // One generator is shared by all flights of this launch, so they draw from a single sequence.
    std::shared_ptr<IRandom> random = board.CreateRandom();
    SeekerAttackCallback attack = [self](Coord coord, IPiece* seekerPiece, AttackScope* scope) {
        return SeekerAttackRoutine(self, coord, seekerPiece, scope);
    };
    std::vector<Fibers::Routine> routines =
        self->RunSeekers(piece, seekers, pieceCoord, random, std::move(attack), dealLaunchCellHit);
    // Gravity is optional on a board. The block time is worked out from the settings alone, so
    // extra launch delays from a grown swarm do not lengthen it.
    if (gravity != nullptr)
        gravity->BlockCellForSeconds(pieceCoord,
                                     seekerSystem->SeekersLauncher().GetCellBlockTime(*self->seekerSettings));
    co_yield Fibers::FiberHelper::RunParallel(std::move(routines));
}

std::vector<IPiece*>
SeekersSpawner::SpawnSeekerPropeller(IPiece* piece, Coord,
                                     std::optional<std::int32_t> seekerCountOverride) const {
    std::vector<IPiece*> seekers;
    // An override replaces the computed count completely: with an override of 3, the piece's swarm
    // growth state is not consulted.
    const std::int32_t count = seekerCountOverride.has_value() ? *seekerCountOverride : GetSeekerCount(piece);
    if (count <= 0) return seekers;
    IPieces& pieces = piece->GameBoard().Pieces();
    // Checked once before the loop, so an unknown type yields one log entry and an empty list
    // instead of a partly created swarm.
    if (!pieces.Definitions().Contains(seekerPropellerDefinition)) {
        KorvaneModules::KorvaneLogging::Log::Error(Logging::SeekersLogCategory::Instance(), [&] {
            return "SeekersSpawner: piece " + piece->Definition().Id() + " names the unknown seeker type \"" +
                   seekerPropellerDefinition + "\"; no seekers are launched";
        });
        return seekers;
    }
    seekers.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i)
        seekers.push_back(pieces.CreatePieceWithNoPosition(seekerPropellerDefinition));
    return seekers;
}

// A growth state is given the default amount and its answer is used as the final count, not added
// to the default.
std::int32_t SeekersSpawner::GetSeekerCount(IPiece* piece) const {
    const std::int32_t base = seekerSettings->DefaultAmountOfSeekers();
    if (const auto* combo = piece->States().GetStateImplementing<ISeekerSwarmGrowthState>())
        return combo->SeekerCount(piece->GameBoard(), base);
    return base;
}

// Zero means no extra wait, and RunSeekers then leaves the flight unwrapped.
float SeekersSpawner::GetExtraLaunchDelay(IPiece* piece, std::int32_t seekerIndex) const {
    const auto* combo = piece->States().GetStateImplementing<ISeekerSwarmGrowthState>();
    return combo != nullptr ? combo->ExtraLaunchDelay(piece->GameBoard(), seekerIndex) : 0.0f;
}

// A seeker that cannot fly is skipped, so the result may be shorter than the input. The others
// keep their place in the swarm as index: if the second of three is unusable, two routines come
// back, for indexes 0 and 2.
std::vector<Fibers::Routine> SeekersSpawner::RunSeekers(IPiece* piece, const std::vector<IPiece*>& seekers,
                                                        Coord pieceCoord, std::shared_ptr<IRandom> random,
                                                        SeekerAttackCallback attack,
                                                        bool dealLaunchCellHit) const {
    std::vector<Fibers::Routine> routines;
    routines.reserve(seekers.size());
    for (std::size_t i = 0; i < seekers.size(); ++i) {
        IPiece* seeker = seekers[i];
        const auto* propeller =
            seeker != nullptr ? seeker->Definition().GetComponent<SeekerPropeller>() : nullptr;
        if (propeller == nullptr) {
            KorvaneModules::KorvaneLogging::Log::Error(Logging::SeekersLogCategory::Instance(), [&] {
                return "SeekersSpawner: seeker type \"" + seekerPropellerDefinition +
                       "\" has no SeekerPropeller component; it is removed";
            });
            // Without a flight this seeker would never reach the strike that schedules its
            // removal, so it is removed here.
            if (seeker != nullptr) piece->GameBoard().Pieces().Remove(seeker);
            continue;
        }
        const auto index = static_cast<std::int32_t>(i);
        // The callback and the generator are passed without a move because the next turn of the
        // loop needs them again.
        Fibers::Routine flight =
            propeller->Run(seeker, pieceCoord, random, attack, index, nullptr, dealLaunchCellHit);
        const float delay = GetExtraLaunchDelay(piece, index);
        routines.push_back(delay > 0.0f ? Delayed(piece->GameBoard().Clock(), delay, std::move(flight))
                                        : std::move(flight));
    }
    return routines;
}

Fibers::Routine SeekersSpawner::SeekerAttackAction(Coord coord, IPiece* seekerPiece,
                                                   AttackScope* attackScope) const {
    return SeekerAttackRoutine(this, coord, seekerPiece, attackScope);
}

// The plain hit is queued before the custom rules add theirs. Those rules are looked up on the
// piece type that owns this spawner, not on the seeker's type; without an owning definition only
// the plain hit is dealt.
Fibers::Routine SeekersSpawner::SeekerAttackRoutine(const SeekersSpawner* self, Coord coord,
                                                    IPiece* seekerPiece, AttackScope* attackScope) {
    attackScope->QueueCellAttack(coord, HitType::Power, seekerPiece);
    if (const IPieceDefinition* own = self->PieceDefinition())
        for (const auto* rule : own->GetComponents<ICustomSeekerAttackRule>())
            rule->Handle(seekerPiece, coord, attackScope);
    // Runs apart from this routine, so the strike finishes at once and the flight does not wait
    // out the removal delay.
    seekerPiece->GameBoard().RunLogic(
        RemoveSeekerAfter(self->seekerSettings->RemovePieceDelay(), seekerPiece));
    // The only coroutine keyword in the body; without it this would be an ordinary function that
    // returns no routine.
    co_return;
}

// Three outcomes: a piece spawned by magic deals no neighbour damage, a piece without a neighbour
// damage state deals it around its own coordinate, and a piece with such a state leaves the place
// to that state.
void SeekersSpawner::TryDealNeighborDamage(IPiece* piece, Coord pieceCoord) {
    if (piece->GetState<SpawnedByMagicState>() != nullptr) return;
    IGameBoard& board = piece->GameBoard();
    const auto* combo = piece->States().GetStateImplementing<ISeekerNeighborDamageState>();
    if (combo == nullptr) {
        PropellerNeighborDamageUtility::DealNeighborDamage(board, pieceCoord);
        return;
    }
    // An empty origin means this piece deals no neighbour damage at all; it does not fall back to
    // the piece's coordinate.
    if (const std::optional<Coord> origin = combo->NeighborDamageOrigin(board))
        PropellerNeighborDamageUtility::DealNeighborDamage(board, *origin);
}

// ---- seeker box -------------------------------------------------------------------------------

void SeekerBox::PieceInitialized(IPiece& piece) const {
    IPiece* p = &piece;
    // Looks the health up anew on every call, so a later hit is judged by the current value. A
    // piece without health counts as 0 and does not block.
    auto hitPoints = [p] {
        const auto* health = p->GetState<HealthState>();
        return health != nullptr ? health->HitPoints() : 0;
    };
    // Sets the blocking once at the start, since the subscription below acts only on hits.
    UpdateGravityBlocking(p, hitPoints());
    piece.Own(
        piece.WasHit().Subscribe([p, hitPoints](const HitInfo&) { UpdateGravityBlocking(p, hitPoints()); }));
}

// Blocks at exactly FullHitPoints: 2 holds the pieces up, while 1 or 0 lets them fall. Any other
// value, a higher one included, also releases them.
void SeekerBox::UpdateGravityBlocking(IPiece* piece, std::int32_t hitPoints) {
    GravityUtility::SetPieceGravityBlocked(piece, hitPoints == FullHitPoints);
}

} // namespace BoardEngine
