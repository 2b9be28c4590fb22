/*
 * Declares the view of a rocket piece and the launch step it shares with a combo. The public
 * fields are configuration that copies take over; the private ones are bound to a single piece and
 * set up in OnInitialized. Spawn, idle and turn animations take turns on animFiber_, while the
 * launch runs as the busy-state routine and stops that fiber when it hides the body. The merge
 * methods are called from outside and pick one of six clips by line and directions.
 */
#pragma once

#include "board/engine/formations/AttackFormations.h"
#include "board/rules/power/Rocket.h"
#include "board/visuals/board/PositionDirect.h"
#include "board/visuals/board/VisualBusyState.h"
#include "core/fibers/Fiber.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/math/AnimationCurve.h"
#include "platform/engine/math/Vector3.h"

#include <memory>
#include <string>

namespace Engine {
namespace Skeletal {
class SkeletonAnimation;
}
} // namespace Engine

namespace BoardEngine {

class IVisualBoardPool;

// The step a firing rocket shares with the bomb+rocket combo: the flying body and one head per
// rocket head, all spawned at once.
struct VisualRocketUtility {
    // effectLayer applies to the body and the heads alike, and a null effect leaves out just its
    // own part.
    static Fibers::Routine Run(ActiveRocketState* state, IVisualBoardPool* pool,
                               const Engine::GameObject* bodyEffect, const Engine::GameObject* headEffect,
                               int effectLayer, float visualHeadDelay);
};

// The line-clearing rocket: a body lying along its line that spawns, idles, turns when a magic
// combo changes its line, and fires, launching its heads and hiding the body.
class VisualRocket final : public VisualBusyState<ActiveRocketState> {
public:
    using Direction = LineAttackFormation::Direction;

    // Adds a constant small depth offset for rockets, registered with the piece's positioning.
    class RocketDepthOffsetProvider final : public IDepthOffsetProvider {
    public:
        float GetOffset() override { return -0.02f; }
    };

    VisualRocket() = default;
    VisualRocket(const VisualRocket& other);

    // Raised when the launch delay is over, just before the heads are spawned.
    Engine::Signal<> OnPlayRocketHeadsAnimation;
    std::string idleAnimationName;
    float idleAnimationSpeed = 1.0f;
    std::string spawnAnimationName;
    float spawnAnimationSpeed = 1.0f;
    Engine::Ref<Engine::Skeletal::SkeletonAnimation> spine;
    // The effect pointers are not owned, and a null one means that effect is not shown.
    const Engine::GameObject* spawnEffect = nullptr;
    const Engine::GameObject* headEffect = nullptr;
    const Engine::GameObject* bodyEffect = nullptr;
    const Engine::GameObject* explodeBoardEffect = nullptr;
    const Engine::GameObject* spinMergeEffect = nullptr;
    Engine::Ref<Engine::Transform> rocketBody;
    // Compared with summed frame times; 0 skips the turn and goes straight to the resting pose.
    float rotationDuration = 0.0f;
    Engine::AnimationCurve rotationCurve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    // Multiplies rocketBodyInitScale during a turn and is read at the eased value, not at the raw
    // time.
    Engine::AnimationCurve scaleRotationCurve = Engine::AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
    Engine::Vector3 rocketBodyInitScale{1.0f, 1.0f, 1.0f};
    // Applies to a launch without a turn; after a turn the delay is 0.
    float delayRocketBodyRemoval = 0.0f;
    Engine::Vector3 spineHorizontalLocalPosition;
    Engine::Vector3 spineVerticalLocalPosition;
    Engine::Vector3 spineHorizontalLocalScale{1.0f, 1.0f, 1.0f};
    Engine::Vector3 spineVerticalLocalScale{1.0f, 1.0f, 1.0f};
    // In these names the first word is the line and the last two letters are the pair of rocket
    // directions, with HV covering both mixed orders.
    std::string rrMergeVerticalVVAnimation;
    float rrMergeVerticalVVDuration = 0.0f;
    std::string rrMergeVerticalHVAnimation;
    float rrMergeVerticalHVDuration = 0.0f;
    std::string rrMergeVerticalHHAnimation;
    float rrMergeVerticalHHDuration = 0.0f;
    std::string rrMergeHorizontalVVAnimation;
    float rrMergeHorizontalVVDuration = 0.0f;
    std::string rrMergeHorizontalHVAnimation;
    float rrMergeHorizontalHVDuration = 0.0f;
    std::string rrMergeHorizontalHHAnimation;
    float rrMergeHorizontalHHDuration = 0.0f;
    float mergeAnimationSpeed = 1.0f;
    float mergeAnimationEndDelay = 0.0f;

    Direction RocketDirection() const;
    const std::string& GetRocketRocketMergeAnimName(bool isVertical, Direction otherDir) const;
    // The stored length, without the speed and the end delay that GetRocketRocketMergeAnimDuration
    // adds in.
    float GetRocketRocketMergeRawDuration(bool isVertical, Direction otherDir) const;
    float GetRocketRocketMergeAnimDuration(bool isVerticalLine, Direction otherDir) const;
    // The same for a rocket of direction `own` (a template has none of its own).
    float GetRocketRocketMergeAnimDuration(Direction own, bool isVerticalLine, Direction otherDir) const;
    void SetupMergeOrientation();
    void SpawnSpinMergeEffect();
    Fibers::Routine PlayMergeAnimation(std::string animName);
    // Fills the six raw merge lengths from the skeleton's animations (0 for a missing one).
    void SyncMergeDurationsFromSpine();

    // True from a magic-spawned piece's direction change until a hit starts the turn.
    bool PendingMagicRotation() const { return pendingMagicRotation_; }
    bool RotationVisuallyStarted() const { return rotationVisuallyStarted_; }

protected:
    void OnInitialized() override;
    Fibers::Routine VisualizeBusyState(ActiveRocketState& state) override;
    void StepFrame() override;
    // Stops the body animation but leaves the subscriptions in place.
    void OnDisable() override { animFiber_.Terminate(); }
    void OnDestroy() override;

private:
    // Which of the six merge rows (name and raw length) a pairing picks.
    static int MergeRow(Direction own, bool isVertical, Direction otherDir);
    void CheckAndUpdateLocalTransforms();
    void StartFiber(Fibers::Routine routine);
    Fibers::Routine PlayAnimation(std::string name, bool looping, float startTime, float animScale);
    Fibers::Routine PlaySpawnAnimation();
    Fibers::Routine PlayIdleAnimation();
    Fibers::Routine PlayRotateAnimation();
    Fibers::Routine RotateToDirection();
    Fibers::Routine PlayRocketHeadsAnimation(ActiveRocketState* state, float delay);
    Fibers::Routine DisableRocketBody(float delay);
    void OnDirectionChanged();
    void OnWasHit();
    void OnVisualPieceWasCreated();
    void Spawn(const Engine::GameObject* effect, Engine::Vector3 at);

    // Manual, so it moves on only through Step() in StartFiber and StepFrame.
    Fibers::Fiber animFiber_{Fibers::FiberBucket::Manual};
    // Not owned; null when the piece has no such state, which RocketDirection reads as Horizontal.
    LineAttackFormation::State* directionState_ = nullptr;
    IPiece* piece_ = nullptr;
    std::unique_ptr<RocketDepthOffsetProvider> depthOffsetProvider_;
    Engine::Subscription wasCreatedSubscription_;
    bool pendingMagicRotation_ = false;
    // Set when a hit starts the turn and cleared by the next direction change, so the busy routine
    // knows not to restart it.
    bool rotationVisuallyStarted_ = false;
};

} // namespace BoardEngine
