/*
 * Declares a component whose routines live in one fiber runner and two separate fibers, each in
 * the Manual bucket, so they advance when stepped by hand. Tuning values and scene references are
 * public fields; the run state is private and read through small getters. The displayed number and
 * the count of animated pieces are kept apart, so the text can lag while IsDoneAnimating looks at
 * the pieces alone.
 */
#pragma once

#include "board/engine/pieces/MatchColors.h"
#include "board/engine/play/GoalsTracker.h"
#include "core/fibers/Fiber.h"
#include "core/fibers/FiberRunner.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/math/AnimationCurve.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/ui/Forward.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class VisualSprite;

namespace KorvaneModules::HapticFeedback {
class HapticFeedbackSequence;
}

namespace BoardEngine {

class IPiece;
class UnlockableArea;
class VisualBoard;
class VisualCollectGoalsSystem;
class VisualGoalInfo;
class VisualGoalPiece;

// A locked area's own goal: the goal piece's icon on a ribbon of its colour and a counter that
// runs one step at a time behind the pieces flying in; it fades and slides away as the area opens.
class VisualUnlockableAreaGoal final : public Engine::ScriptBehaviour {
public:
    // The counter moves one step per interval until it shows the goal's amount.
    static constexpr float CounterStepSeconds = 0.03f;

    VisualUnlockableAreaGoal() = default;
    // A defaulted copy would share alive_ with the source, so one flag would stand for two
    // displays; it would also carry over the pointers and counters of the source's run.
    VisualUnlockableAreaGoal(const VisualUnlockableAreaGoal& other);

    Engine::Ref<Engine::Transform> goalPivot;
    Engine::Ref<Engine::Transform> squeezeAnimationPivot;
    Engine::Ref<VisualSprite> ribbon;
    Engine::Ref<Engine::UI::Text> goalText;
    float squeezeDuration = 0.2f;
    Engine::AnimationCurve squeezeScaleEffectX;
    Engine::AnimationCurve squeezeScaleEffectY;
    Engine::AnimationCurve goalAlphaCurve;
    std::vector<Engine::Ref<VisualSprite>> spritesToAlphaOut;
    float ribbonAnimateOnY = 0.5f;
    float ribbonAnimateDuration = 0.3f;
    float destroyGoalPieceDelay = 0.3f;
    float perPieceDelay = 0.1f;
    Engine::Ref<Engine::Transform> pivotForGoalSpawning;
    Engine::Vector3 goalPieceLocalPosition;
    std::shared_ptr<const KorvaneModules::HapticFeedback::HapticFeedbackSequence>
        onGoalCollectedHapticFeedbackSequence;

    void Initialize(UnlockableArea& area, VisualCollectGoalsSystem* visualCollectGoalsSystem,
                    VisualBoard& visualBoard);
    void Reset();
    // Ends what the runner holds. The squeeze and goal text fibers are separate objects that this
    // call does not reach.
    void CleanUp() { fiberRunner_.Terminate(); }
    // Also true before the first piece takes off, since the counter starts at zero.
    bool IsDoneAnimating() const { return currentlyAnimatedPieces_ == 0; }
    Fibers::Routine AnimateOut();

    static std::string GetRibbonSpriteName(MatchColors colors);
    static std::int32_t MoveTowards(std::int32_t current, std::int32_t target, std::int32_t maxDelta);
    // Zero counts as positive: Sign(0) is 1 and Sign(-4) is -1, so the result is never 0.
    static std::int32_t Sign(std::int32_t value) { return value < 0 ? -1 : 1; }

    std::int32_t CurrentVisualGoal() const { return currentVisualGoal_; }
    float CurrentPerPieceDelay() const { return currentPerPieceDelay_; }
    std::int32_t CurrentlyAnimatedPieces() const { return currentlyAnimatedPieces_; }
    VisualGoalPiece* GoalPiece() const { return goalPiece_.get(); }
    // Read from the fiber itself, so there is no extra flag to keep in step with it.
    bool IsSqueezing() const { return !squeezeAnimationFiber_.IsTerminated(); }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void OnGoalPieceCollected(IPiece* piece);
    // Which piece was added does not matter here; the text routine is started either way.
    void OnGoalPieceAdded(IPiece* /*piece*/) { StartGoalTextUpdateRoutine(); }
    void OnGoalAnimationDone(const VisualGoalInfo& info);
    void StartGoalTextUpdateRoutine();
    void ShowCount();
    Fibers::Routine GoalTextUpdateRoutine();
    Fibers::Routine AnimatePieceCollection();
    Fibers::Routine AlphaAnimateSpritesOut();
    Fibers::Routine AnimateRibbonOut();
    Fibers::Routine TimedDestroyGoalPiece();

    // Plain pointers that own nothing and are null until set, so this component keeps none of the
    // three alive.
    UnlockableArea* area_ = nullptr;
    VisualCollectGoalsSystem* visualCollectGoalsSystem_ = nullptr;
    VisualBoard* visualBoard_ = nullptr;
    Engine::Ref<VisualGoalPiece> goalPiece_;
    Fibers::FiberRunner fiberRunner_{Fibers::FiberBucket::Manual};
    Fibers::Fiber squeezeAnimationFiber_{Fibers::FiberBucket::Manual};
    Fibers::Fiber goalTextFiber_{Fibers::FiberBucket::Manual};
    // The number on display, which may trail the goal's real amount: at one step per 0.03 s, going
    // from 12 to 9 takes about 0.09 s.
    std::int32_t currentVisualGoal_ = 0;
    float currentPerPieceDelay_ = 0.0f;
    // Each increase needs its matching decrease, or IsDoneAnimating stays false.
    std::int32_t currentlyAnimatedPieces_ = 0;
    std::vector<Engine::Subscription> subscriptions_;
    // Flights still under way hold it: a display destroyed meanwhile is not called back.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace BoardEngine
