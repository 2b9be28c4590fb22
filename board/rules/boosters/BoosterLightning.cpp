#include "board/rules/boosters/BoosterLightning.h"

#include "base/logging/Log.h"
#include "board/engine/board/AttackSystem.h"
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
#include "core/fibers/FiberHelper.h"

#include <cmath>

namespace BoardEngine {

namespace Lightning {

void LightningStrikeRequest::ApplyImpact() {
    if (impactApplied_) return;
    impactApplied_ = true;
    if (applyImpact_) applyImpact_();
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
    std::shared_ptr<KorvaneModules::Random::IRandom> random;
    std::unique_ptr<StrikeReservation> owner;
    std::optional<LightningStrikeTarget> target;
    float blockGravityDuration = 0.0f;
};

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
        const float secondsPerCell = info.BlastUnitsPerSecond > 0.0f ? 1.0f / info.BlastUnitsPerSecond : 0.0f;
        std::vector<Fibers::Routine> hits;
        hits.reserve(info.HitCoords.size());
        for (const Coord& at : info.HitCoords) {
            const float dx = static_cast<float>(at.x - info.PrimaryCoord.x);
            const float dy = static_cast<float>(at.y - info.PrimaryCoord.y);
            const float delay = std::max(0.0f, secondsPerCell * (std::sqrt(dx * dx + dy * dy) - 1.0f));
            AttackScopeExtensions::LockPiecesForCellAttack(scope, at, board->Cells());
            if (gravity != nullptr) gravity->BlockCellForSeconds(at, delay + context->blockGravityDuration);
            hits.push_back(DelayedHit(board->Clock(), &scope, &board->Cells(), at, delay, request));
        }
        co_yield Fibers::FiberHelper::RunParallel(std::move(hits));
    }
    context->picker->ReleaseSpan(context->owner.get(), context->target ? &*context->target : nullptr);
    request->CompleteAttacks();
}

} // namespace

void BoosterLightning::ClearEvents() {
    // A fresh signal drops every subscriber; their subscriptions end quietly.
    strikeRequested_ = std::make_unique<Engine::Signal<StrikeRequest>>();
    lightningFinished_ = std::make_unique<Engine::Signal<>>();
}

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
    if (random == nullptr) random = std::shared_ptr<KorvaneModules::Random::IRandom>(board->CreateRandom());
    auto picker = std::make_shared<LightningTargetPicker>(board->Cells(), targets->AvailableTargetsCache(),
                                                          targets->TargetsTracker(), *random,
                                                          settings.IgnoreNegativeValueCells());
    for (std::int32_t i = 0; i < settings.NumberOfStrikes(); ++i) {
        targets->ForceRecalculateTargets();
        auto context = std::make_shared<StrikeContext>();
        context->board = board;
        context->picker = picker;
        context->random = random;
        context->owner = std::make_unique<StrikeReservation>(StrikeReservation{i});
        context->blockGravityDuration = settings.BlockGravityDuration();
        context->target = picker->PickTarget(settings.GetFormationForStrike(i), context->owner.get());
        if (!context->target) continue;

        Lightning::LightningStrikeInfo info;
        info.PrimaryCoord = context->target->PrimaryCoord();
        for (const Coord& offset : settings.GetFormationForStrike(i)->Coords()) {
            const Coord at = info.PrimaryCoord + offset;
            if (board->Cells().HasCell(at, CellsFilter::OnlyEnabledCells)) info.HitCoords.push_back(at);
        }
        info.StrikeIndex = i;
        info.BlastUnitsPerSecond = settings.BlastUnitsPerSecond();
        info.IsFinalStrike = i + 1 == settings.NumberOfStrikes();

        // The impact starts the attacks with the request itself, which it cannot name before it exists.
        auto self = std::make_shared<std::weak_ptr<LightningStrikeRequest>>();
        auto request = std::make_shared<LightningStrikeRequest>(std::move(info), [board, context, self] {
            if (auto live = self->lock()) board->RunLogic(RunStrikeAttacks(context, live));
        });
        *self = request;
        if (strikeRequested_->Count() > 0) {
            strikeRequested_->Raise(request);
        } else {
            request->ApplyImpact();
            request->CompletePresentation();
        }
        while (!request->AttacksCompleted() || !request->PresentationCompleted())
            co_yield nullptr;
    }
    Finish();
}

} // namespace BoardEngine
