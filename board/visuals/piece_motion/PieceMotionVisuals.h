#pragma once

#include "board/engine/clusters/MergeBusyStates.h"
#include "board/engine/pieces/ReplacePieceUtility.h"
#include "board/rules/delayed_death/DelayedDeath.h"
#include "board/visuals/board/VisualBusyState.h"
#include "core/fibers/Fiber.h"
#include "core/fibers/Routine.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/math/AnimationCurve.h"

#include <memory>
#include <string>

namespace Engine {
namespace Skeletal {
class SkeletonAnimation;
}
} // namespace Engine

namespace BoardEngine {

namespace AudioCore {
class ISoundEffectAsset;
}
class IVisualPositionOffsetSystem;
class VisualMovementSettings;

// The last key's time of a curve: the length of an animation that follows it.
float CurveLength(const Engine::AnimationCurve& curve);

// Squashes and bounces the view when its piece stops falling, stepped with the board's ticks.
// Without a bounce pivot it makes one ("landAnimPivot") and moves the view's graphics under it.
class VisualLandingUsingTransform final : public VisualLandingHandler {
public:
    static constexpr const char* PivotName = "landAnimPivot";
    VisualLandingUsingTransform() = default;
    VisualLandingUsingTransform(const VisualLandingUsingTransform& other) : VisualLandingHandler(other) {}

    // Set on the template; a made pivot is kept across bindings of the pooled view.
    Engine::Ref<Engine::Transform> squashPivot;
    Engine::Ref<Engine::Transform> bouncePivot;

    bool OverridesDefaultAnimations() const override { return true; }
    void UpdateVisuals() override { fiber_.Step(); }
    bool IsLanding() const { return !fiber_.IsTerminated(); }

protected:
    void OnInitialized() override;
    void OnDestroy() override { fiber_.Terminate(); }

private:
    Fibers::Routine LandAnimation();
    float StepLength() const;

    const VisualMovementSettings* settings_ = nullptr;
    // The running landing's copies of the board's curves: a landing outlives nothing of the board
    // it started on, and copying into the same curves each time reuses their keys' storage.
    Engine::AnimationCurve squash_;
    Engine::AnimationCurve bounce_;
    Fibers::Fiber fiber_{Fibers::FiberBucket::Manual};
};

// Slides the view along its merge path to the merge cell, once per rendered frame.
class VisualMerge final : public VisualBusyState<MergeBusyState> {
public:
    VisualMerge() = default;
    VisualMerge(const VisualMerge& other) : VisualBusyState(other), mergeSound(other.mergeSound) {}

    std::shared_ptr<const AudioCore::ISoundEffectAsset> mergeSound;

    // Where the view stands at merge progress p of a merge from `from` to `to`.
    static Engine::Vector3 MergePosition(const Engine::AnimationCurve& curve, Coord from, Coord to, float p,
                                         float boardStep, Engine::Vector3 offset);

protected:
    void OnInitialized() override;
    Fibers::Routine VisualizeBusyState(MergeBusyState& state) override;

private:
    void Place(const VisualMovementSettings* settings, Coord from, Coord to, float p);

    IVisualPositionOffsetSystem* offsetSystem_ = nullptr;
};

// Shrinks the part's object by the match progress.
class VisualSimpleMatchAnim final : public VisualBusyState<SimpleMatchBusyState> {
public:
    VisualSimpleMatchAnim() = default;
    VisualSimpleMatchAnim(const VisualSimpleMatchAnim& other)
        : VisualBusyState(other), scaleCurve(other.scaleCurve) {}

    Engine::AnimationCurve scaleCurve = Engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);

protected:
    Fibers::Routine VisualizeBusyState(SimpleMatchBusyState& state) override;
};

// Spawns its effect on the view of a power piece that a merge has just made.
class VisualMergeSpawnBusyState final : public VisualBusyState<MergeSpawnBusyState> {
public:
    VisualMergeSpawnBusyState() = default;
    VisualMergeSpawnBusyState(const VisualMergeSpawnBusyState& other)
        : VisualBusyState(other), spawnEffect(other.spawnEffect) {}

    const Engine::GameObject* spawnEffect = nullptr;

protected:
    Fibers::Routine VisualizeBusyState(MergeSpawnBusyState& state) override;
};

// Drops a replacement piece in: its graphics sit behind and grow by the drop curve, and get
// their scale and place back however the drop ends.
class VisualSpawnDrop : public VisualBusyState<SpawnDropAnimationBusyState> {
public:
    VisualSpawnDrop() = default;
    VisualSpawnDrop(const VisualSpawnDrop& other)
        : VisualBusyState(other), animationTransform(other.animationTransform),
          spawnAnimationOffsetZ(other.spawnAnimationOffsetZ) {}

    Engine::Ref<Engine::Transform> animationTransform;
    float spawnAnimationOffsetZ = 0.1f;

protected:
    Fibers::Routine VisualizeBusyState(SpawnDropAnimationBusyState& state) override;
    virtual Engine::Ref<Engine::Transform> AnimatedTransform() const { return animationTransform; }
    virtual float DepthOffset() const { return spawnAnimationOffsetZ; }
    virtual float ScaleFactor(const VisualMovementSettings* settings, float progress) const;
};

// The magic piece's drop: another transform, and no visible drop for a super-magic piece.
class VisualSpawnDropForMagic final : public VisualSpawnDrop {
public:
    VisualSpawnDropForMagic() = default;
    VisualSpawnDropForMagic(const VisualSpawnDropForMagic& other)
        : VisualSpawnDrop(other), newBehaviourAnimationTransform(other.newBehaviourAnimationTransform) {}

    Engine::Ref<Engine::Transform> newBehaviourAnimationTransform;
    bool IsPieceSuperMagic() const { return isPieceSuperMagic_; }

protected:
    void OnInitialized() override;
    Engine::Ref<Engine::Transform> AnimatedTransform() const override {
        return newBehaviourAnimationTransform;
    }
    float DepthOffset() const override { return isPieceSuperMagic_ ? 0.0f : spawnAnimationOffsetZ; }
    float ScaleFactor(const VisualMovementSettings* settings, float progress) const override;

private:
    bool isPieceSuperMagic_ = false;
};

// Shrinks the part's object from full size to nothing while the piece's death waits, then hides it.
class VisualDelayedDeathScaleDown final : public VisualBusyState<DelayedDeath::BusyState> {
public:
    VisualDelayedDeathScaleDown() = default;
    VisualDelayedDeathScaleDown(const VisualDelayedDeathScaleDown& other) : VisualBusyState(other) {}

protected:
    Fibers::Routine VisualizeBusyState(DelayedDeath::BusyState& state) override;
};

// Plays a named skeleton animation from a chosen time and waits for its end.
struct VisualPieceSpineHelper {
    static Fibers::Routine PlayAnimationAndWait(Engine::Skeletal::SkeletonAnimation* skeleton,
                                                std::string animationName, bool loop, float startTime,
                                                float timeScale);
};

} // namespace BoardEngine
