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

#include <cstdint>
#include <memory>
#include <vector>

namespace KorvaneModules::Tweening {
class Tweener;
}

namespace BoardEngine {

namespace AudioCore {
class SoundEffectAsset;
}
class IVisualBoardPool;
class VisualBoard;
class TextureQuad;

struct VisualMetalTubeAnimationSettings {
    Engine::AnimationCurve foldAnimationCurve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    float retractAnimationDuration = 0.3f;

    const Engine::AnimationCurve& FoldAnimationCurve() const { return foldAnimationCurve; }
    float RetractAnimationDuration() const { return retractAnimationDuration; }
};

// The tube's body, end piece, valve, sparks and wiggle for one chain direction.
class VisualMetalTubeDirection final : public Engine::ScriptBehaviour {
public:
    static constexpr float HalvedPi = 1.5707964f;

    VisualMetalTubeDirection() = default;
    VisualMetalTubeDirection(const VisualMetalTubeDirection& other);

    RetractableBlockerDirection direction = RetractableBlockerDirection::Up;
    Engine::Ref<TextureQuad> baseTextureQuad;
    Engine::Vector2 basePivot{0.5f, 0.5f};
    Engine::Ref<TextureQuad> endTextureQuad;
    Engine::Vector2 endPivot{0.5f, 0.5f};
    Engine::Ref<KorvaneModules::Tweening::Tweener> wiggleTweener;
    const Engine::GameObject* sparksEffect = nullptr;
    Engine::Ref<Engine::Transform> sparksPivot;
    Engine::Ref<KorvaneModules::Tweening::Tweener> valveTweener;

    RetractableBlockerDirection Direction() const { return direction; }

    // The board whose effects pool its sparks come from, asked at each spark: a board bound again
    // to a level has a pool of its own, and the one taken at set-up was left dangling.
    void Initialize(VisualBoard* board) { board_ = board; }
    void Show(const RetractableBlockerState& state);
    void Hide();
    void AnimateTo(const RetractableBlockerState& state, const VisualMetalTubeAnimationSettings& settings);
    void AnimateClear(const VisualMetalTubeAnimationSettings& settings);

    static std::int32_t GetLength(const RetractableBlockerState& state);
    Engine::Vector2 GetScale(const TextureQuad& quad, float length) const;
    // The pivot is measured from the quad's origin as from a centre, y up.
    static Engine::Vector2 GetPivotPosition(const TextureQuad& quad, Engine::Vector2 pivot);
    static void ScaleAroundPivot(TextureQuad& quad, Engine::Vector2 pivot, Engine::Vector2 size);
    bool IsRetracting() const { return !fiber_.IsTerminated(); }

protected:
    void Update() override;
    // A released view stops its routine.
    void OnDisable() override { fiber_.Terminate(); }
    void OnDestroy() override { fiber_.Terminate(); }

private:
    void PlayEffects();
    Fibers::Routine Retract(std::int32_t length, TextureQuad* quad, Engine::Vector2 pivot,
                            Engine::Vector2 target, VisualMetalTubeAnimationSettings settings);
    void ApplyProgress(TextureQuad& quad, Engine::Vector2 pivot, Engine::Vector2 start,
                       Engine::Vector2 target, float progress) const;

    Fibers::Fiber fiber_{Fibers::FiberBucket::Manual};
    VisualBoard* board_ = nullptr;
};

// The metal tube look of a retractable chain, drawn by the chain's start point; the same chain
// pattern as the awning, with a chain of two as its shortest drawn body.
class VisualMetalTube final
    : public RetractableChainStartView<VisualMetalTubeDirection, VisualMetalTubeAnimationSettings, 2> {
public:
    VisualMetalTube() = default;
    VisualMetalTube(const VisualMetalTube& other)
        : RetractableChainStartView(other), destroyBoardEffect(other.destroyBoardEffect),
          boardEffectPivot(other.boardEffectPivot) {}

    const Engine::GameObject* destroyBoardEffect = nullptr;
    Engine::Ref<Engine::Transform> boardEffectPivot;

protected:
    const char* LookName() const override { return "Metal tube"; }
    float RetractDuration() const override { return animationSettings.RetractAnimationDuration(); }
    void PrepareDirection(VisualMetalTubeDirection& view) override;
    void OnChainCleared() override;
};

// The start point's retraction and destroy sounds.
class VisualMetalTubeSFX final : public VisualComponent {
public:
    VisualMetalTubeSFX() = default;
    VisualMetalTubeSFX(const VisualMetalTubeSFX& other)
        : VisualComponent(other), hitSfx(other.hitSfx), destroySfx(other.destroySfx) {}

    std::shared_ptr<const AudioCore::SoundEffectAsset> hitSfx;
    std::shared_ptr<const AudioCore::SoundEffectAsset> destroySfx;

protected:
    void OnInitialized() override;

private:
    void Play(const std::shared_ptr<const AudioCore::SoundEffectAsset>& sound);

    RetractableBlockerState* state_ = nullptr;
    Engine::Subscription chainRetracted_;
};

} // namespace BoardEngine
