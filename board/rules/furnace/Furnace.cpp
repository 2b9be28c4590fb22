/*
 * Turns damage on a furnace piece into its death, and that death into a volley of fireballs. Hits
 * lower the hit points in FurnaceState until the piece dies; the death sequence that
 * FireballSpawner installed then creates the fireballs, pairs each with a callback to the shared
 * target picker, and passes their routines to FurnaceSystem. That system steps the flights in its
 * tick, sleeps when none are left, and releases a fireball's reservation when the movement runner
 * reports its arrival. Evaluator and picker work on one targets tracker, which the factory gives
 * to both.
 */
#include "board/rules/furnace/Furnace.h"

#include "base/logging/Log.h"
#include "board/engine/board/AttackTypes.h"
#include "board/engine/board/BoardTime.h"
#include "board/engine/board/IGameBoard.h"
#include "board/engine/gravity/IGravitySystem.h"
#include "board/engine/grid/ICell.h"
#include "board/engine/grid/ICells.h"
#include "board/engine/pieces/ICellOccupancy.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/IPieceDefinitionDatabase.h"
#include "board/engine/pieces/IPieces.h"
#include "board/rules/element_support/DamageRules.h"
#include "board/rules/element_support/LogCategory.h"
#include "board/rules/targets/ITargetEvaluationSystem.h"
#include "core/fibers/FiberHelper.h"

#include <algorithm>

namespace BoardEngine::Furnace {

namespace {

void LogError(const std::function<std::string()>& message) {
    KorvaneModules::KorvaneLogging::Log::Error(Logging::BoardElementsLogCategory::Instance(), message);
}

} // namespace

// The handler captures a bare pointer to the piece, and the subscription is handed to that same
// piece through Own, which ties the two together. The component is shared by definition and const,
// so everything that changes lives in the piece's state.
void Furnace::PieceInitialized(IPiece& piece) const {
    PieceComponentOf<FurnaceState>::PieceInitialized(piece);
    IPiece* furnace = &piece;
    piece.Own(piece.WasHit().Subscribe([furnace](const HitInfo& hit) { OnPieceWasHit(*furnace, hit); }));
}

// Negative damage counts as zero, so a hit cannot heal, and the result stops at zero. From 3 hit
// points, damage 2 leaves 1, and a further damage of 5 leaves 0 rather than -4.
void Furnace::OnPieceWasHit(IPiece& piece, const HitInfo& hit) {
    auto* state = piece.GetState<FurnaceState>();
    if (state == nullptr) return;
    // An all-health attacker empties the furnace whatever its caps say.
    if (dynamic_cast<const AllHealthAttackDamage*>(hit.attackInfo.attackDamage) != nullptr)
        state->SetHitPoints(0);
    else
        state->SetHitPoints(std::max(0, state->HitPoints() - std::max(0, hit.damage)));
    // The furnace keeps zero hit points while its death sequence waits, so a further hit would
    // pass the first test again; IsDying keeps it from starting a second death.
    if (state->HitPoints() < 1 && !piece.IsDying()) piece.Die();
}

// The sequence holds a bare pointer to this component, which must therefore outlive the pieces
// that may still die through it.
void FireballSpawner::PieceInitialized(IPiece& piece) const {
    const FireballSpawner* self = this;
    piece.InstallDeathSequence([self](IPiece* p) { return DeathSequence(self, p); });
}

// A volley of n fireballs has n - 1 gaps between launches, and the clamp keeps a count of 0 from
// shortening the wait. With a break delay of 0.5, an initial delay of 0.3, a gap of 0.2 and 4
// fireballs, the result is 0.5 + 0.3 + 0.2 * 3 = 1.4.
float FireballSpawner::BreakWait(const FireballSettings& settings) {
    return settings.FurnaceBreakDelay() + settings.InitialLaunchDelay() +
           settings.ConsecutiveLaunchDelay() * static_cast<float>(std::max(0, settings.FireballCount() - 1));
}

// The result can be shorter than the configured count, or empty, so callers must go by its size.
std::vector<IPiece*> FireballSpawner::SpawnFireballs(IPiece* piece, Coord primaryCoord,
                                                     const FireballSettings& settings) const {
    std::vector<IPiece*> fireballs;
    IPieces& pieces = piece->GameBoard().Pieces();
    if (!pieces.Definitions().Contains(settings.FireballPieceDefinition())) {
        LogError([&] {
            return "FireballSpawner: the fireball type \"" + settings.FireballPieceDefinition() +
                   "\" is unknown; furnace " + piece->Definition().Id() + " launches no fireballs";
        });
        return fireballs;
    }
    // Cast straight to size_t, a negative count would ask for an enormous reservation; the loop
    // below simply does not run for one.
    fireballs.reserve(static_cast<std::size_t>(std::max(0, settings.FireballCount())));
    for (std::int32_t i = 0; i < settings.FireballCount(); ++i) {
        IPiece* fireball = pieces.CreatePieceAt(settings.FireballPieceDefinition(), primaryCoord);
        if (fireball == nullptr) continue;
        // Detached at once, so that the fireballs do not stay in the furnace's former cell while
        // they fly.
        fireball->SetCell(nullptr);
        fireballs.push_back(fireball);
    }
    return fireballs;
}

// The number given to each routine is the fireball's place in the list, not among the routines: if
// the second of three lacks its component, the others still run as 0 and 2.
std::vector<Fibers::Routine> FireballSpawner::RunFireballs(const std::vector<IPiece*>& fireballs,
                                                           Coord primaryCoord,
                                                           FurnaceSystem& furnaceSystem) const {
    std::vector<Fibers::Routine> routines;
    routines.reserve(fireballs.size());
    for (std::size_t i = 0; i < fireballs.size(); ++i) {
        IPiece* fireball = fireballs[i];
        const auto* component = fireball->Definition().GetComponent<Fireball>();
        if (component == nullptr) {
            LogError([&] {
                return "FireballSpawner: the fireball type \"" + fireball->Definition().Id() +
                       "\" has no Fireball component; it is removed";
            });
            fireball->GameBoard().Pieces().Remove(fireball);
            continue;
        }
        IFireballTargetPicker& picker = furnaceSystem.TargetPicker();
        // No target is chosen here; the routine decides when to call this. The captured reference
        // holds because FurnaceSystem owns both the picker and the runner that steps the flights.
        auto target = [&picker, fireball] { return picker.PickTarget(fireball); };
        routines.push_back(
            component->RunFireball(fireball, std::move(target), static_cast<std::int32_t>(i), primaryCoord));
    }
    return routines;
}

// Everything happens before the single yield, which then only keeps the furnace dying for the
// length of BreakWait. A missing system or cell ends the sequence early, without launches and
// without a wait.
Fibers::Routine FireballSpawner::DeathSequence(const FireballSpawner* self, IPiece* piece) {
    IGameBoard& board = piece->GameBoard();
    auto* system = board.GetSystem<FurnaceSystem>();
    const ICellOccupancy* occupancy = piece->CellOccupancy();
    ICell* primary = occupancy != nullptr ? occupancy->GetPrimaryCell() : piece->Cell();
    if (system == nullptr || primary == nullptr) {
        LogError([&] {
            return "FireballSpawner: furnace " + piece->Definition().Id() +
                   (system == nullptr ? " broke on a board without a FurnaceSystem" : " broke on no cell") +
                   "; it launches no fireballs";
        });
        co_return;
    }
    // Position and offsets are copied before SetCell(nullptr), after which the piece can no longer
    // be asked where it stood. Without occupancy, one default offset stands for the primary cell
    // alone.
    const Coord primaryCoord = primary->coord();
    const std::vector<Coord> offsets =
        occupancy != nullptr ? occupancy->IterateCoords() : std::vector<Coord>{Coord()};
    piece->SetCell(nullptr);
    const FireballSettings& settings = system->Settings();
    const std::vector<IPiece*> fireballs = self->SpawnFireballs(piece, primaryCoord, settings);
    std::vector<Fibers::Routine> routines = self->RunFireballs(fireballs, primaryCoord, *system);
    const float wait = BreakWait(settings);
    // The furnace has left the grid, so its cells are held against gravity for as long as its
    // death lasts. A primary cell at (3, 4) with offset (1, 0) blocks (4, 4).
    if (auto* gravity = board.GetSystem<IGravitySystem>())
        for (const Coord offset : offsets)
            gravity->BlockCellForSeconds(Coord(primaryCoord.x + offset.x, primaryCoord.y + offset.y), wait);
    system->RunFireballsParallel(std::move(routines));
    co_yield BoardTime::Wait(board.Clock(), wait);
}

FurnaceSystem::FurnaceSystem(std::unique_ptr<IFireballTargetEvaluator> evaluator,
                             std::unique_ptr<IFireballTargetPicker> picker,
                             std::unique_ptr<IFireballMovementRunner> runner,
                             std::shared_ptr<const FireballSettings> fireballSettings)
    : fireballTargetEvaluator_(std::move(evaluator)), fireballTargetPicker_(std::move(picker)),
      fireballMovementRunner_(std::move(runner)), fireballSettings_(std::move(fireballSettings)),
      fiberRunner_(std::make_unique<Fibers::FiberRunner>(Fibers::FiberBucket::Manual)) {
    reachSubscription_ = fireballMovementRunner_->OnFireballReachTarget().Subscribe(
        [this](FireballMovementState& state) { OnFireballReachTarget(state); });
}

FurnaceSystem::~FurnaceSystem() {
    // The callback captures this, so it is cut before the flights are terminated and cannot reach
    // a system that is being torn down.
    reachSubscription_ = Engine::Subscription();
    // Flights still running end before the picker and runner they reach.
    if (fiberRunner_) fiberRunner_->Terminate();
}

void FurnaceSystem::Tick() {
    fiberRunner_->Step();
    // Most boards have no furnace, and a furnace's fireballs fly only after it breaks.
    if (fiberRunner_->fibers.empty()) SleepTicks(); // until fireballs are launched
}

void FurnaceSystem::RunFireballsParallel(std::vector<Fibers::Routine> routines) {
    if (!fiberRunner_) fiberRunner_ = std::make_unique<Fibers::FiberRunner>(Fibers::FiberBucket::Manual);
    fiberRunner_->Run(Fibers::FiberHelper::RunParallel(std::move(routines)), true);
    // Counterpart of SleepTicks in Tick: on a sleeping system the new flights would otherwise stop
    // after their first step.
    WakeTicks();
}

// Kept past the arrival, the reservation would go on counting as an attack in flight when later
// targets are valued.
void FurnaceSystem::OnFireballReachTarget(FireballMovementState& state) {
    fireballTargetPicker_->ReleasePiece(state.FireballPiece());
}

FurnaceSystemFactory::FurnaceSystemFactory(
    const ICells& cells, TargetValueEvaluation::ITargetEvaluationSystem& targetEvaluationSystem,
    std::shared_ptr<const FireballSettings> fireballSettings,
    std::shared_ptr<KorvaneModules::Random::IRandom> random)
    : cells_(cells), targetEvaluationSystem_(targetEvaluationSystem),
      fireballSettings_(std::move(fireballSettings)), random_(std::move(random)) {}

std::shared_ptr<FurnaceSystem> FurnaceSystemFactory::Create() const {
    auto& tracker = targetEvaluationSystem_.TargetsTracker();
    auto evaluator = std::make_unique<FireballTargetEvaluator>(cells_, targetEvaluationSystem_, tracker,
                                                               fireballSettings_);
    // Must come before the evaluator is moved, since it dereferences the pointer. The reference
    // stays good afterwards because moving a unique_ptr leaves the object where it is.
    auto picker = std::make_unique<FireballTargetPicker>(*evaluator, tracker, random_);
    return std::make_shared<FurnaceSystem>(std::move(evaluator), std::move(picker),
                                           std::make_unique<FireballMovementRunner>(), fireballSettings_);
}

} // namespace BoardEngine::Furnace
