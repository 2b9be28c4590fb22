/*
 * Runs a storm of strikes one after another, each aimed at freshly recalculated targets and
 * spreading over a formation of cells. Every strike is a request with two separate completions,
 * its attacks and its presentation, and `RunAt` waits for both before it moves on. The
 * presentation is led by the listeners of the strike signal, or by a pacer using the storm timings
 * when nobody listens, or is completed at once when there are no timings. The attacks run as board
 * logic of their own and hold what they need through a shared context.
 */
#include "board/rules/boosters/BoosterLightning.h"

#include "base/logging/Log.h"
#include "board/engine/board/AttackSystem.h"
#include "board/engine/board/BoardClock.h"
#include "board/engine/board/BoardTime.h"
#include "board/engine/board/IGameBoard.h"
#include "board/engine/board/IGameBoardSetupRepository.h"
#include "board/engine/gravity/IGravitySystem.h"
#include "board/engine/grid/ICells.h"
#include "board/rules/boosters/BoosterSystem.h"
#include "board/rules/boosters/LightningSettings.h"
#include "board/rules/boosters/LightningTargetPicker.h"
#include "board/rules/boosters/LogCategory.h"
#include "board/rules/targets/ITargetEvaluationSystem.h"
#include "core/fibers/Fiber.h"
#include "core/fibers/FiberHelper.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace BoardEngine {

namespace Lightning {

// Does nothing until an impact has been requested, and then applies it a single time. The flag is
// set before the callback, so a call made from inside it returns early.
void LightningStrikeRequest::LandImpact() {
    if (!impactRequested_ || impactApplied_) return;
    impactApplied_ = true;
    if (applyImpact_) applyImpact_();
}

// Strikes beyond the listed beats repeat the last one: with 3 beats, strike index 5 uses beat 2.
// An empty list gives a default beat.
LightningStormTimings::StrikeBeat LightningStormTimings::BeatOf(int strikeIndex) const {
    if (strikeBeats.empty()) return {};
    const auto last = static_cast<int>(strikeBeats.size()) - 1;
    return strikeBeats[static_cast<std::size_t>(std::clamp(strikeIndex, 0, last))];
}

} // namespace Lightning

namespace {

using Lightning::LightningSettings;
using Lightning::LightningStrikeRequest;
using Lightning::LightningStrikeTarget;
using Lightning::LightningTargetPicker;

// Stands for one strike as owner of the cells it reserves; nothing but its address is used.
struct StrikeReservation {
    std::int32_t strikeIndex = 0;
};

// What a strike's attacks keep alive while they run, even past the use that started them.
struct StrikeContext {
    IGameBoard* board = nullptr;
    std::shared_ptr<LightningTargetPicker> picker;
    // The picker is built from a plain reference to this source, so the context holds the source
    // alongside the picker.
    std::shared_ptr<KorvaneModules::Random::IRandom> random;
    // Kept on the heap so its address stays the same from `PickTarget`, which reserves under it,
    // to `ReleaseSpan`.
    std::unique_ptr<StrikeReservation> owner;
    std::optional<LightningStrikeTarget> target;
    float blockGravityDuration = 0.0f;
};

// Holds the request weakly: the hit lands whether or not the request still exists, and only the
// signal depends on it.
Fibers::Routine DelayedHit(BoardTime::Clock clock, AttackScope* scope, const ICells* cells, Coord at,
                           float delay, std::weak_ptr<LightningStrikeRequest> request) {
    co_yield BoardTime::Wait(clock, delay);
    AttackScopeExtensions::UnlockPiecesInCell(*scope, at, *cells);
    scope->QueueCellAttack(at, HitType::Power);
    if (auto live = request.lock()) live->SignalCellHit(at);
}

Fibers::Routine RunStrikeAttacks(std::shared_ptr<StrikeContext> context,
                                 std::shared_ptr<LightningStrikeRequest> request) {
    IGameBoard* board = context->board;
    auto* attacks = board->GetSystem<AttackSystem>();
    if (attacks != nullptr) {
        AttackScope& scope = attacks->CreateAttackScope(static_cast<std::int32_t>(MatchColors::None));
        auto* gravity = board->GetSystem<IGravitySystem>();
        const Lightning::LightningStrikeInfo& info = request->Info();
        // A speed of zero or less means no spreading, and all cells are hit without delay.
        const float secondsPerCell = info.BlastUnitsPerSecond > 0.0f ? 1.0f / info.BlastUnitsPerSecond : 0.0f;
        std::vector<Fibers::Routine> hits;
        hits.reserve(info.HitCoords.size());
        for (const Coord& at : info.HitCoords) {
            const float dx = static_cast<float>(at.x - info.PrimaryCoord.x);
            const float dy = static_cast<float>(at.y - info.PrimaryCoord.y);
            // The first cell of distance is free, so the primary cell and its direct neighbours
            // are hit at once. At 10 units per second an offset of (3, 4) is 5 away and waits 0.1
            // * (5 - 1) = 0.4 s.
            const float delay = std::max(0.0f, secondsPerCell * (std::sqrt(dx * dx + dy * dy) - 1.0f));
            AttackScopeExtensions::LockPiecesForCellAttack(scope, at, board->Cells());
            // Counted from now, so the cell is held through its wait and for the set duration
            // after its hit.
            if (gravity != nullptr) gravity->BlockCellForSeconds(at, delay + context->blockGravityDuration);
            hits.push_back(DelayedHit(board->Clock(), &scope, &board->Cells(), at, delay, request));
        }
        co_yield Fibers::FiberHelper::RunParallel(std::move(hits));
    }
    // Reached without an attack system as well: the reservation has to be given back, and `RunAt`
    // would wait forever for attacks that never complete.
    context->picker->ReleaseSpan(context->owner.get(), context->target ? &*context->target : nullptr);
    request->CompleteAttacks();
}

// Walks the lightning view's storm for a board that no view listens to, step for step as the view
// walks it: one step as the storm starts (the view takes its first as it is spawned) and one at
// the end of each tick (the view takes one each frame, after the board's tick), on a sequence clock
// that adds the board's tick length as the view's adds the frame's. The values are those the
// view reads from its template.
class StormPacer final {
public:
    StormPacer(IGameBoard& board, std::shared_ptr<const Lightning::LightningStormTimings> timings)
        : timings_(std::move(timings)), clock_(board.Clock()) {
        fiber_.Start(Walk());
        fiber_.Step();
        ticked_ = board.OnTicked().Subscribe([this](IGameBoard*) { fiber_.Step(); });
    }
    // The tick subscription captures `this`, so the pacer must stay at one address.
    StormPacer(const StormPacer&) = delete;
    StormPacer& operator=(const StormPacer&) = delete;

    // There is a single slot, which is enough because `RunAt` presents the next request only after
    // this one's presentation has completed.
    void Present(std::shared_ptr<LightningStrikeRequest> request) { pending_ = std::move(request); }

private:
    float DeltaTime() const { return clock_->DeltaTime(); }

    // A request presented while the clouds are still entering waits in `pending_` until they are
    // done. The slot is emptied before the strike is walked, so the same request is not taken
    // twice.
    Fibers::Routine Walk() {
        co_yield CloudsEnter();
        for (;;) {
            if (pending_ != nullptr) {
                auto request = std::exchange(pending_, nullptr);
                const bool finalStrike = request->Info().IsFinalStrike;
                co_yield Strike(std::move(request));
                if (finalStrike) co_return;
                continue;
            }
            co_yield nullptr;
            // Time is added after the yield, so each step counts the length of the tick that
            // resumed it.
            sequenceTime_ += DeltaTime();
        }
    }

    // Returns once the slowest cloud is in: one with an offset of 0.5 and a length of 1.0 is done
    // when the sequence clock reaches 1.5. A cloud without a length is in as soon as its offset
    // has passed.
    Fibers::Routine CloudsEnter() {
        const auto& clouds = timings_->clouds;
        if (clouds.empty()) co_return;
        std::vector<char> entered(clouds.size(), 0);
        for (;;) {
            for (std::size_t i = 0; i < clouds.size(); ++i) {
                if (entered[i] != 0) continue;
                const float offset = std::max(0.0f, clouds[i].entranceOffset);
                if (sequenceTime_ < offset) continue;
                const float length = clouds[i].entranceLength;
                const float d =
                    length > 0.0f ? std::clamp((sequenceTime_ - offset) / length, 0.0f, 1.0f) : 1.0f;
                if (d >= 1.0f) entered[i] = 1;
            }
            if (std::all_of(entered.begin(), entered.end(), [](char e) { return e != 0; })) co_return;
            co_yield nullptr;
            sequenceTime_ += DeltaTime();
        }
    }

    Fibers::Routine Strike(std::shared_ptr<LightningStrikeRequest> request) {
        const Lightning::LightningStrikeInfo& info = request->Info();
        const auto beat = timings_->BeatOf(info.StrikeIndex);
        co_yield WaitOnSequenceClock(beat.delayBeforeStrike);
        float strikeLength = 0.0f;
        float impactTime = 0.0f;
        // Without clouds the strike has no length and its impact follows the beat's delay
        // directly. Otherwise the impact is kept inside the strike: an impact time of 1.0 in a
        // strike of 0.8 lands at 0.8, with nothing left to wait afterwards.
        if (!timings_->clouds.empty()) {
            strikeLength = timings_->strikeLength;
            impactTime = strikeLength > 0.0f ? std::min(std::max(0.0f, beat.impactTime), strikeLength) : 0.0f;
        }
        co_yield WaitOnSequenceClock(impactTime);
        request->ApplyImpact();
        co_yield WaitOnSequenceClock(std::max(0.0f, strikeLength - impactTime));
        // The presentation outlasts the attacks, so the recovery after the final strike is counted
        // from the last hit or the strike's end, whichever is later.
        while (!request->AttacksCompleted()) {
            co_yield nullptr;
            sequenceTime_ += DeltaTime();
        }
        if (info.IsFinalStrike) co_yield WaitOnSequenceClock(timings_->finalRecoveryDelay);
        request->CompletePresentation();
    }

    // A duration of zero or less returns without using up a tick. Otherwise the wait ends on the
    // first tick that reaches its end: 0.1 s with ticks of 0.04 takes three, and the next wait
    // counts from 0.12.
    Fibers::Routine WaitOnSequenceClock(float duration) {
        const float end = sequenceTime_ + std::max(0.0f, duration);
        while (sequenceTime_ < end) {
            co_yield nullptr;
            sequenceTime_ += DeltaTime();
        }
    }

    std::shared_ptr<const Lightning::LightningStormTimings> timings_;
    BoardTime::Clock clock_;
    std::shared_ptr<LightningStrikeRequest> pending_;
    float sequenceTime_ = 0.0f;
    Fibers::Fiber fiber_{Fibers::FiberBucket::Manual};
    // Goes before the fiber it steps.
    Engine::Subscription ticked_;
};

} // namespace

void BoosterLightning::ClearEvents() {
    // A fresh signal drops every subscriber; their subscriptions end quietly.
    strikeRequested_ = std::make_unique<Engine::Signal<StrikeRequest>>();
    lightningFinished_ = std::make_unique<Engine::Signal<>>();
}

// Each return of `RunAt` passes through here, the early ones too. The raise has to come first,
// since clearing drops the listeners that are to hear it.
void BoosterLightning::Finish() {
    lightningFinished_->Raise();
    ClearEvents();
}

bool BoosterLightning::CanRunAt(IGameBoard& board, Coord target) const {
    return HasEnabledCell(board, target);
}

void BoosterLightning::Setup(IGameBoard&, Coord) {
    NewState();
}

Fibers::Routine BoosterLightning::RunAt(IGameBoard* board, Coord) {
    const auto* found = board->Setup().Get<LightningSettings>();
    if (found == nullptr || found->NumberOfStrikes() <= 0 || found->FormationCount() == 0) {
        Finish();
        co_return;
    }
    // A copy: the settings may be replaced while the storm runs.
    const LightningSettings settings = *found;
    auto* targets = board->GetSystem<TargetValueEvaluation::ITargetEvaluationSystem>();
    if (targets == nullptr) {
        KorvaneModules::KorvaneLogging::Log::Error(Logging::BoostersLogCategory::Instance(), [] {
            return std::string("BoosterLightning: the board has no target evaluation; no strike is made");
        });
        Finish();
        co_return;
    }
    std::shared_ptr<KorvaneModules::Random::IRandom> random;
    if (auto* boosters = board->GetSystem<BoosterSystem>()) random = boosters->RandomSource();
    // Falls back to a generator made by the board when the booster system is absent or offers no
    // source.
    if (random == nullptr) random = std::shared_ptr<KorvaneModules::Random::IRandom>(board->CreateRandom());
    auto picker = std::make_shared<LightningTargetPicker>(board->Cells(), targets->AvailableTargetsCache(),
                                                          targets->TargetsTracker(), *random,
                                                          settings.IgnoreNegativeValueCells());
    // A view, when there is one, is spawned and listening before the use runs.
    std::unique_ptr<StormPacer> pacer;
    // Decided once, before the first strike; the pacer then lives until the run ends, so its
    // sequence clock runs on across strikes.
    if (strikeRequested_->Count() == 0 && stormTimings_ != nullptr)
        pacer = std::make_unique<StormPacer>(*board, stormTimings_);
    for (std::int32_t i = 0; i < settings.NumberOfStrikes(); ++i) {
        // The previous strike has changed the board, so the values are recomputed before the next
        // pick.
        targets->ForceRecalculateTargets();
        auto context = std::make_shared<StrikeContext>();
        context->board = board;
        context->picker = picker;
        context->random = random;
        context->owner = std::make_unique<StrikeReservation>(StrikeReservation{i});
        context->blockGravityDuration = settings.BlockGravityDuration();
        context->target = picker->PickTarget(settings.GetFormationForStrike(i), context->owner.get());
        // A strike that finds no target is skipped without a request, and the following ones still
        // get their turn.
        if (!context->target) continue;

        Lightning::LightningStrikeInfo info;
        info.PrimaryCoord = context->target->PrimaryCoord();
        // The formation's coordinates are offsets from the primary cell, and those that miss an
        // enabled cell are dropped. The primary cell itself is hit only if the formation contains
        // the offset (0, 0).
        for (const Coord& offset : settings.GetFormationForStrike(i)->Coords()) {
            const Coord at = info.PrimaryCoord + offset;
            if (board->Cells().HasCell(at, CellsFilter::OnlyEnabledCells)) info.HitCoords.push_back(at);
        }
        info.StrikeIndex = i;
        info.BlastUnitsPerSecond = settings.BlastUnitsPerSecond();
        info.IsFinalStrike = i + 1 == settings.NumberOfStrikes();

        // The impact starts the attacks with the request itself, which it cannot name before it exists.
        auto self = std::make_shared<std::weak_ptr<LightningStrikeRequest>>();
        // The callback is stored in the request, so a shared pointer captured here would make the
        // request own itself and never be freed.
        auto request = std::make_shared<LightningStrikeRequest>(std::move(info), [board, context, self] {
            if (auto live = self->lock()) board->RunLogic(RunStrikeAttacks(context, live));
        });
        *self = request;
        if (strikeRequested_->Count() > 0) {
            strikeRequested_->Raise(request);
        } else if (pacer != nullptr) {
            pacer->Present(request);
        } else {
            // Nobody is there to show the strike, so its presentation ends at once and the loop
            // below waits only for the attacks.
            request->ApplyImpact();
            request->CompletePresentation();
        }
        for (;;) {
            // The view or the pacer merely asks for the impact; it is applied here, in the
            // booster's own step, which is when the attacks are started.
            request->LandImpact();
            if (request->AttacksCompleted() && request->PresentationCompleted()) break;
            co_yield nullptr;
        }
    }
    Finish();
}

} // namespace BoardEngine
