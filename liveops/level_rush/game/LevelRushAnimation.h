/*
 * Declares what a level rush screen template supplies for its progress animation and the classes
 * that run it. Parts of the view implement one of three animator interfaces, and
 * LevelRushAnimationConfig carries the tuning. The controller finds them under the view root,
 * holds the animators so that a destroyed one is passed over, and drives them from one fiber. The
 * trigger factory and processor turn the progress of that fiber into stage and tier signals for
 * the controller.
 */
#pragma once

#include "core/fibers/Fiber.h"
#include "core/fibers/Routine.h"
#include "liveops/level_rush/game/LevelRushFeatureSide.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/math/AnimationCurve.h"
#include "platform/engine/math/Vector2.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

// The progress screen's animation: every moving part snaps to the progress last shown, then all
// move together, in three phases, to the current one.
namespace Client::LevelRush {

using StageMarkers = std::vector<Engine::Vector2>;

// The animators' routines for one phase run in parallel and the next phase is made afterwards, so
// one long routine holds up the next phase of the others.
class IProgressAnimator {
public:
    virtual ~IProgressAnimator() = default;
    virtual void SnapTo(ViewProgress progress) = 0;
    virtual Fibers::Routine AnimatePreProgress(ViewProgress from, ViewProgress to) = 0;
    virtual Fibers::Routine AnimateProgress(ViewProgress from, ViewProgress to, float duration,
                                            Engine::AnimationCurve curve,
                                            Engine::AnimationCurve followCurve) = 0;
    virtual Fibers::Routine AnimatePostProgress(ViewProgress current) = 0;
};

// Animate is a plain call without a duration, so an implementation has to time its own motion,
// apart from the controller's fiber.
class IStageAnimator {
public:
    virtual ~IStageAnimator() = default;
    virtual void SnapTo(std::int32_t stage) = 0;
    virtual void Animate(std::int32_t stage) = 0;
};

// Animate can come several times for one tier in a single opening, for later tiers and for claims,
// so it has to bear repetition.
class ITierAnimator {
public:
    virtual ~ITierAnimator() = default;
    virtual void SnapTo(const ViewReward& reward) = 0;
    virtual void Animate(const ViewReward& previous, const ViewReward& current) = 0;
};

class LevelRushAnimationConfig final : public Engine::ScriptBehaviour {
public:
    LevelRushAnimationConfig() = default;
    LevelRushAnimationConfig(const LevelRushAnimationConfig&) = default;

    // Template settings.
    float durationPerStage = 1.0f;
    // Caps the product of durationPerStage and the stages moved; a value of 0 or less gives a
    // duration of 0.
    float maxDuration = 5.0f;
    Engine::AnimationCurve progressionCurve = Engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    Engine::AnimationCurve followCurve = Engine::AnimationCurve::EaseInOut(0, 0, 1, 1);

    float DurationPerStage() const { return durationPerStage; }
    float MaxDuration() const { return maxDuration; }
    const Engine::AnimationCurve& ProgressionCurve() const { return progressionCurve; }
    const Engine::AnimationCurve& FollowCurve() const { return followCurve; }
};

// Index is a stage number in stage triggers but a position in the reward list in tier triggers.
struct LevelRushAnimationTrigger {
    std::int32_t Index = 0;
    // Along the animation, 0..1.
    float Progress = 0;
    bool operator==(const LevelRushAnimationTrigger&) const = default;
};

class LevelRushAnimationTriggerFactory {
public:
    explicit LevelRushAnimationTriggerFactory(StageMarkers stageMarkerPositions)
        : stageMarkerPositions_(std::move(stageMarkerPositions)) {}

    // The start stage at 0, each stage passed, the end stage at 1; without a move only the end.
    std::vector<LevelRushAnimationTrigger> CreateStageMarkers(ViewProgress from, ViewProgress to) const;
    // A tier completed on the way up, at its completing stage's moment; none on the way down.
    std::vector<LevelRushAnimationTrigger> CreateTierMarkers(ViewProgress from, ViewProgress to,
                                                             const std::vector<ViewReward>& rewards) const;

private:
    float HeightOf(std::int32_t stage) const;

    // Indexed by stage, starting with stage 0; only the y of each marker is read.
    StageMarkers stageMarkerPositions_;
};

// The queues serve one run at a time: a second Process on the same object replaces the triggers of
// the first.
class LevelRushAnimationTriggerProcessor {
public:
    explicit LevelRushAnimationTriggerProcessor(std::shared_ptr<LevelRushAnimationTriggerFactory> factory)
        : factory_(std::move(factory)) {}

    // At most one stage and one tier trigger fire per frame; those left when it ends never fire.
    Fibers::Routine Process(std::vector<ViewReward> rewards, ViewProgress from, ViewProgress to,
                            float duration, Engine::AnimationCurve curve);
    Engine::Signal<std::int32_t>& ReachedStage() { return reachedStage_; }
    Engine::Signal<std::int32_t>& ReachedTier() { return reachedTier_; }

private:
    void Step(float progress);

    std::shared_ptr<LevelRushAnimationTriggerFactory> factory_;
    // The next trigger comes first; a fired one is removed.
    std::vector<LevelRushAnimationTrigger> stageTriggers_;
    std::vector<LevelRushAnimationTrigger> tierTriggers_;
    Engine::Signal<std::int32_t> reachedStage_;
    Engine::Signal<std::int32_t> reachedTier_;
};

// A component's interface, read as none once the component is destroyed.
template <class T> class HeldAnimator {
public:
    // The cast goes from the interface across to the component that implements it. An animator
    // that is not a component leaves owner_ empty and reads as none from the start.
    HeldAnimator(T* animator) : owner_(dynamic_cast<Engine::Component*>(animator)), animator_(animator) {}
    T* get() const { return owner_ ? animator_ : nullptr; }

private:
    Engine::Ref<Engine::Component> owner_;
    T* animator_;
};

// One per opening of the screen.
class LevelRushAnimationController {
public:
    LevelRushAnimationController(std::shared_ptr<IProgressViewState> viewState,
                                 std::shared_ptr<KorvaneModules::LevelRush::ILevelRushRewards> rewards,
                                 StageMarkers stageMarkerPositions);
    ~LevelRushAnimationController();
    // Signal handlers hold this object's address, which a copy would not change.
    LevelRushAnimationController(const LevelRushAnimationController&) = delete;
    LevelRushAnimationController& operator=(const LevelRushAnimationController&) = delete;

    // Call it once, before Animate: a second call would append the same animators again.
    void Initialize(Engine::GameObject& viewRoot);
    void Animate();
    void Stop();

    bool IsAnimating() const { return !animationFiber_.IsTerminated(); }
    // The whole progress phase's length for this move, from the template's settings.
    static float DurationOf(const LevelRushAnimationConfig* config, ViewProgress from, ViewProgress to);
    Fibers::Fiber& AnimationFiber() { return animationFiber_; }

private:
    Fibers::Routine Progress(ViewProgress from, ViewProgress to, std::vector<ViewReward> rewards);
    void AnimateStages(std::int32_t stage);
    void AnimateTiers(std::int32_t tierIndex);

    std::shared_ptr<IProgressViewState> viewState_;
    std::shared_ptr<KorvaneModules::LevelRush::ILevelRushRewards> rewards_;
    Fibers::Fiber animationFiber_{Fibers::FiberBucket::Update};
    std::vector<HeldAnimator<IProgressAnimator>> progressAnimators_;
    std::vector<HeldAnimator<IStageAnimator>> stageAnimators_;
    // Keyed by ViewReward::TierIndex; stays empty when there are no previous rewards.
    std::map<std::int32_t, std::vector<HeldAnimator<ITierAnimator>>> tierAnimatorsByTierIndex_;
    std::shared_ptr<LevelRushAnimationTriggerProcessor> animationTriggerProcessor_;
    // Not owned, and null when the template has no config; built-in defaults then apply.
    LevelRushAnimationConfig* config_ = nullptr;
    // Stop gives up only claimed_; the other two last as long as the controller.
    Engine::Subscription stage_, tier_, claimed_;
};

} // namespace Client::LevelRush
