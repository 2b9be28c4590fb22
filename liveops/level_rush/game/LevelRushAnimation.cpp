/*
 * Turns a change of level rush progress into timed motion on the progress screen. The controller
 * snaps the animators to the previous progress, then runs a fiber whose middle phase moves them
 * while the trigger processor follows the same curve. The factory works out at which fraction of
 * the move each stage and tier is reached; the processor raises signals at those fractions, and
 * the controller passes them to the stage and tier animators. Initialize has to run before
 * Animate, or there are no animators to move.
 */
#include "liveops/level_rush/game/LevelRushAnimation.h"

#include "core/fibers/FiberAnimation.h"
#include "core/fibers/FiberHelper.h"
#include "platform/engine/core/GameObject.h"

#include <algorithm>
#include <cstdlib>

namespace LR = KorvaneModules::LevelRush;

namespace Client::LevelRush {

// Stages beyond the track use its nearest end: with 4 markers, stage 7 reads marker 3.
float LevelRushAnimationTriggerFactory::HeightOf(std::int32_t stage) const {
    if (stageMarkerPositions_.empty()) return 0;
    const auto last = static_cast<std::int32_t>(stageMarkerPositions_.size()) - 1;
    return stageMarkerPositions_[static_cast<std::size_t>(std::clamp(stage, 0, last))].y;
}

// Progress is measured by height, not by stage count. With heights 100, 150 and 300 for stages 2
// to 4, a move from 2 to 4 gives 0, 0.25 and 1; the way back gives 0, 0.75 and 1, as the span and
// the differences are then both negative.
std::vector<LevelRushAnimationTrigger>
LevelRushAnimationTriggerFactory::CreateStageMarkers(ViewProgress from, ViewProgress to) const {
    const std::int32_t a = from.CurrentStage();
    const std::int32_t b = to.CurrentStage();
    const float span = HeightOf(b) - HeightOf(a);
    std::vector<LevelRushAnimationTrigger> triggers;
    for (std::int32_t k = 0; k < std::abs(b - a); ++k) {
        const std::int32_t stage = b >= a ? a + k : a - k;
        // Markers at one height (a degenerate track) all fire at the start.
        const float progress = span != 0 ? (HeightOf(stage) - HeightOf(a)) / span : 0.0f;
        triggers.push_back({stage, progress});
    }
    triggers.push_back({b, 1.0f});
    return triggers;
}

// Index is the position in rewards, not a stage. With unlocks at 3 and 7, a move from 2 to 5 gives
// one trigger, index 0 at stage 3's progress. Rewards have to come in rising unlock order, since
// Step looks only at the front of the queue.
std::vector<LevelRushAnimationTrigger>
LevelRushAnimationTriggerFactory::CreateTierMarkers(ViewProgress from, ViewProgress to,
                                                    const std::vector<ViewReward>& rewards) const {
    const std::vector<LevelRushAnimationTrigger> stages = CreateStageMarkers(from, to);
    const std::int32_t a = from.CurrentStage();
    const std::int32_t b = to.CurrentStage();
    std::vector<LevelRushAnimationTrigger> triggers;
    for (std::size_t i = 0; i < rewards.size(); ++i) {
        const std::int32_t completing = rewards[i].CumulativeSuccessesToUnlock;
        if (completing < a || completing > b) continue;
        const auto stage = std::find_if(stages.begin(), stages.end(), [completing](const auto& trigger) {
            return trigger.Index == completing;
        });
        if (stage != stages.end()) triggers.push_back({static_cast<std::int32_t>(i), stage->Progress});
    }
    return triggers;
}

// When a stage and a tier are both due in one frame, the stage's signal goes out first.
void LevelRushAnimationTriggerProcessor::Step(float progress) {
    if (!stageTriggers_.empty() && progress >= stageTriggers_.front().Progress) {
        const std::int32_t index = stageTriggers_.front().Index;
        stageTriggers_.erase(stageTriggers_.begin());
        reachedStage_.Raise(index);
    }
    if (!tierTriggers_.empty() && progress >= tierTriggers_.front().Progress) {
        const std::int32_t index = tierTriggers_.front().Index;
        tierTriggers_.erase(tierTriggers_.begin());
        reachedTier_.Raise(index);
    }
}

Fibers::Routine LevelRushAnimationTriggerProcessor::Process(std::vector<ViewReward> rewards,
                                                            ViewProgress from, ViewProgress to,
                                                            float duration, Engine::AnimationCurve curve) {
    stageTriggers_ = factory_->CreateStageMarkers(from, to);
    tierTriggers_ = factory_->CreateTierMarkers(from, to, rewards);
    co_yield FiberAnimation::Animate(
        duration, curve, [this](float p) { Step(p); }, true);
}

// The handlers hold a bare this, so the subscriptions kept in stage_, tier_ and claimed_ must not
// outlive the controller.
LevelRushAnimationController::LevelRushAnimationController(std::shared_ptr<IProgressViewState> viewState,
                                                           std::shared_ptr<LR::ILevelRushRewards> rewards,
                                                           StageMarkers stageMarkerPositions)
    : viewState_(std::move(viewState)), rewards_(std::move(rewards)) {
    animationTriggerProcessor_ = std::make_shared<LevelRushAnimationTriggerProcessor>(
        std::make_shared<LevelRushAnimationTriggerFactory>(std::move(stageMarkerPositions)));
    stage_ =
        animationTriggerProcessor_->ReachedStage().Subscribe([this](std::int32_t s) { AnimateStages(s); });
    tier_ = animationTriggerProcessor_->ReachedTier().Subscribe([this](std::int32_t t) { AnimateTiers(t); });
    // A claim made while the screen is open takes the same path as a tier reached by the
    // animation.
    claimed_ = rewards_->TierClaimed().Subscribe([this](std::int32_t t) { AnimateTiers(t); });
}

LevelRushAnimationController::~LevelRushAnimationController() {
    Stop();
}

void LevelRushAnimationController::Initialize(Engine::GameObject& viewRoot) {
    config_ = viewRoot.GetComponentInChildren<LevelRushAnimationConfig>(true);
    ViewProgress previous = viewState_->PreviousProgress();
    for (IProgressAnimator* animator : viewRoot.GetComponentsInChildren<IProgressAnimator>(true)) {
        animator->SnapTo(previous);
        progressAnimators_.emplace_back(animator);
    }
    for (IStageAnimator* animator : viewRoot.GetComponentsInChildren<IStageAnimator>(true)) {
        animator->SnapTo(previous.CurrentStage());
        stageAnimators_.emplace_back(animator);
    }
    const std::vector<ViewReward> previousRewards = viewState_->PreviousRewards();
    const std::vector<ITierAnimator*> tierAnimators = viewRoot.GetComponentsInChildren<ITierAnimator>(true);
    // Also keeps the modulo below from dividing by zero.
    if (previousRewards.empty()) return;
    for (std::size_t i = 0; i < tierAnimators.size(); ++i) {
        // Animators beyond the number of rewards wrap round: with 3 rewards, animator 4 shows
        // reward 1, so one tier can have several animators.
        const ViewReward& reward = previousRewards[i % previousRewards.size()];
        tierAnimators[i]->SnapTo(reward);
        tierAnimatorsByTierIndex_[reward.TierIndex].emplace_back(tierAnimators[i]);
    }
}

// A run still going is ended before the progress is read, since its exit action overwrites the
// previous progress with the current one.
void LevelRushAnimationController::Animate() {
    if (!animationFiber_.IsTerminated()) animationFiber_.Terminate();
    animationFiber_.Start(Progress(viewState_->PreviousProgress(), viewState_->CurrentProgress(),
                                   viewState_->CurrentRewards()));
}

// Claims no longer animate after this, as Animate does not subscribe again.
void LevelRushAnimationController::Stop() {
    claimed_.Reset();
    if (!animationFiber_.IsTerminated()) animationFiber_.Terminate();
}

// With the default settings 3 stages give 3 and 9 stages give the maximum, 5; no move gives 0. A
// negative maximum is raised to 0, because std::clamp needs an upper bound that is not below the
// lower one.
float LevelRushAnimationController::DurationOf(const LevelRushAnimationConfig* config, ViewProgress from,
                                               ViewProgress to) {
    const float perStage = config ? config->DurationPerStage() : 1.0f;
    const float maximum = config ? config->MaxDuration() : 5.0f;
    const float stages = static_cast<float>(std::abs(to.CurrentStage() - from.CurrentStage()));
    return std::clamp(perStage * stages, 0.0f, std::max(0.0f, maximum));
}

Fibers::Routine LevelRushAnimationController::Progress(ViewProgress from, ViewProgress to,
                                                       std::vector<ViewReward> rewards) {
    // What this opening showed is remembered however it ends, even when the player closes early.
    auto viewState = viewState_;
    // The lambda holds the view state itself, not this, so the exit action does not depend on the
    // controller.
    co_yield Fibers::Fiber::OnExit{[viewState] { viewState->OverwritePreviousWithCurrent(); }};
    const float duration = DurationOf(config_, from, to);
    const Engine::AnimationCurve curve =
        config_ ? config_->ProgressionCurve() : Engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    const Engine::AnimationCurve follow =
        config_ ? config_->FollowCurve() : Engine::AnimationCurve::EaseInOut(0, 0, 1, 1);

    std::vector<Fibers::Routine> phase;
    for (const auto& held : progressAnimators_)
        if (IProgressAnimator* animator = held.get()) phase.push_back(animator->AnimatePreProgress(from, to));
    co_yield Fibers::FiberHelper::RunParallel(std::move(phase));

    phase.clear();
    for (const auto& held : progressAnimators_)
        if (IProgressAnimator* animator = held.get())
            phase.push_back(animator->AnimateProgress(from, to, duration, curve, follow));
    // The triggers get the same duration and curve as the animators, so that signals and motion
    // keep the same timing.
    phase.push_back(animationTriggerProcessor_->Process(std::move(rewards), from, to, duration, curve));
    co_yield Fibers::FiberHelper::RunParallel(std::move(phase));

    phase.clear();
    for (const auto& held : progressAnimators_)
        if (IProgressAnimator* animator = held.get()) phase.push_back(animator->AnimatePostProgress(to));
    co_yield Fibers::FiberHelper::RunParallel(std::move(phase));
}

void LevelRushAnimationController::AnimateStages(std::int32_t stage) {
    for (const auto& held : stageAnimators_)
        if (IStageAnimator* animator = held.get()) animator->Animate(stage);
}

// Goes through all positions up to tierIndex, so a tier whose own trigger did not fire is caught
// up by a later one. tierIndex counts positions in the reward lists, while the animators are
// looked up by TierIndex.
void LevelRushAnimationController::AnimateTiers(std::int32_t tierIndex) {
    const std::vector<ViewReward> previous = viewState_->PreviousRewards();
    const std::vector<ViewReward> current = viewState_->CurrentRewards();
    for (std::int32_t k = 0; k <= tierIndex; ++k) {
        const auto index = static_cast<std::size_t>(k);
        // The lists may differ in length; a tier missing from either has no pair of states to
        // animate between.
        if (index >= previous.size() || index >= current.size()) break;
        const auto found = tierAnimatorsByTierIndex_.find(current[index].TierIndex);
        if (found == tierAnimatorsByTierIndex_.end()) continue;
        for (const auto& held : found->second)
            if (ITierAnimator* animator = held.get()) animator->Animate(previous[index], current[index]);
    }
}

} // namespace Client::LevelRush
