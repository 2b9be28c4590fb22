#pragma once

#include "board/rules/retractable_blocker/RetractableBlocker.h"
#include "board/visuals/board/PositionDirect.h"
#include "board/visuals/board/VisualComponent.h"
#include "board/visuals/element_support/ChainViewParts.h"
#include "board/visuals/element_support/RetractableChainStartView.h"
#include "core/fibers/Fiber.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/AnimationCurve.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/math/Vector3.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
namespace Skeletal {
class SkeletonAnimation;
}
} // namespace Engine

namespace BoardEngine {

namespace AudioCore {
class SoundEffectAsset;
}
class TextureQuad;
class VisualBoard;

struct VisualAwningAnimationSettings {
    Engine::AnimationCurve foldAnimationCurve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    float foldAnimationDuration = 0.3f;
    float breakEffectDelay = 0.1f;

    const Engine::AnimationCurve& FoldAnimationCurve() const { return foldAnimationCurve; }
    float FoldAnimationDuration() const { return foldAnimationDuration; }
    float BreakEffectDelay() const { return breakEffectDelay; }
};

// The awning's body, start piece and skeleton laid out for one chain direction.
class VisualAwningDirection final : public Engine::ScriptBehaviour {
public:
    VisualAwningDirection() = default;
    VisualAwningDirection(const VisualAwningDirection& other);

    RetractableBlockerDirection direction = RetractableBlockerDirection::Up;
    Engine::Ref<TextureQuad> bodyQuad;
    Engine::Vector2 awningStartPosition{};
    Engine::Vector2 awningOffsetPerLength{};
    Engine::Vector2 startObjectPosition{};
    Engine::Vector2 breakEffectOffset{};
    // A negative component picks the direction's own pivot.
    Engine::Vector2 bodyGrowthPivot{-1.0f, -1.0f};
    float cellLength = 1.0f;
    Engine::Ref<Engine::GameObject> startObject;
    Engine::Ref<Engine::Skeletal::SkeletonAnimation> skeletonAnimation;
    std::string animationName;
    std::string deathAnimationName;
    const Engine::GameObject* breakEffect = nullptr;

    RetractableBlockerDirection Direction() const { return direction; }

    void Show(const RetractableBlockerState& state);
    void Hide();
    void AnimateTo(const RetractableBlockerState& state, const VisualAwningAnimationSettings& settings);
    void AnimateClear(const VisualAwningAnimationSettings& settings, VisualBoard* visualBoard,
                      const Engine::Transform& parentTransform);

    // Authoring: lays the template out without a board.
    void SetUpPreview(std::int32_t length);
    bool PullPlacement();

    static std::int32_t GetLength(const RetractableBlockerState& state);
    Engine::Vector2 GetBodySize(std::int32_t length) const;
    Engine::Vector2 Pivot() const;
    bool IsFolding() const { return !fiber_.IsTerminated(); }

protected:
    void Update() override;
    // A released view stops its routines.
    void OnDisable() override;
    void OnDestroy() override { OnDisable(); }

private:
    bool CaptureLayout();
    void ResetPlacement(std::int32_t length);
    void SetBodyLength(std::int32_t length) { SetBodySize(GetBodySize(length)); }
    void SetBodySize(Engine::Vector2 size);
    Fibers::Routine Fold(Engine::Vector2 target, VisualAwningAnimationSettings settings);
    Fibers::Routine PlayOnce(std::string animation);
    Fibers::Routine DisableAfterFrame();
    Fibers::Routine SpawnBreakEffect(float delay, VisualBoard* visualBoard, Engine::Vector3 at);

    Fibers::Fiber fiber_{Fibers::FiberBucket::Manual};
    Fibers::Fiber deathParticlesFiber_{Fibers::FiberBucket::Manual};
    Fibers::Fiber spineFiber_{Fibers::FiberBucket::Manual};
    Engine::Vector2 initialBodySize_{};
    Engine::Vector3 initialBodyPosition_{};
    Engine::Vector3 initialStartPosition_{};
    Engine::Vector3 initialDirectionPosition_{};
    bool layoutCaptured_ = false;
};

// The awning look of a retractable chain: the start point's piece view draws the whole chain as
// one stretched body, folding it link by link and breaking it when the chain is cleared.
class VisualAwning final
    : public RetractableChainStartView<VisualAwningDirection, VisualAwningAnimationSettings, 1> {
public:
    VisualAwning() = default;
    VisualAwning(const VisualAwning& other) = default;

    // Authoring: lays the template out without a board.
    bool SetUpPreview(RetractableBlockerDirection direction, std::int32_t length);
    void ClearPreview();
    bool PullDirectionPlacement(RetractableBlockerDirection direction);

protected:
    const char* LookName() const override { return "Awning"; }
    float RetractDuration() const override { return animationSettings.FoldAnimationDuration(); }
    void OnChainCleared() override;
};

// Plays the hit sound on each retraction the start point reports.
class VisualAwningSFX final : public VisualComponent {
public:
    VisualAwningSFX() = default;
    VisualAwningSFX(const VisualAwningSFX& other)
        : VisualComponent(other), hitSound(other.hitSound), breakSound(other.breakSound) {}

    std::shared_ptr<const AudioCore::SoundEffectAsset> hitSound;
    // Kept for the authors: the chain reports every retraction with one hit point left.
    std::shared_ptr<const AudioCore::SoundEffectAsset> breakSound;

protected:
    void OnInitialized() override;

private:
    RetractableBlockerState* state_ = nullptr;
};

} // namespace BoardEngine
