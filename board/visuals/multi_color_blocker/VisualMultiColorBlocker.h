#pragma once

#include "board/engine/pieces/MatchColors.h"
#include "board/visuals/board/VisualComponent.h"
#include "core/fibers/Fiber.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Ref.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Engine {
namespace Skeletal {
class BoneComponent;
class SkeletonAnimation;
} // namespace Skeletal
} // namespace Engine

namespace BoardEngine {

class MultiColorBlockerState;

// One petal of the multi-colour blocker's flower: a small skeleton wearing its colour's skin, kept
// on a bone of the flower while it folds away.
class VisualMultiColorBlockerPetal final : public Engine::ScriptBehaviour {
public:
    VisualMultiColorBlockerPetal() = default;
    VisualMultiColorBlockerPetal(const VisualMultiColorBlockerPetal& other)
        : ScriptBehaviour(other), skeletonAnimation(other.skeletonAnimation),
          boneFollower(other.boneFollower), retractAnimation(other.retractAnimation) {}

    // The skin of each colour.
    static const std::map<MatchColors, std::string>& ColorMapping();

    Engine::Ref<Engine::Skeletal::SkeletonAnimation> skeletonAnimation;
    Engine::Ref<Engine::Skeletal::BoneComponent> boneFollower;
    // Its first frame is the petal's resting pose.
    std::string retractAnimation;

    MatchColors Color() const { return color_; }
    bool IsAnimating() const { return !fiber_.IsTerminated(); }

    void Reset();
    void Initialize(MatchColors color);
    void SetActiveBoneFollower(bool isActive);
    // Replaces whatever the petal ran; the callback runs once the fold-away has finished.
    void PlayOutAnimation(float timeScale, std::function<void()> animationPlayedCallback);

protected:
    void Update() override {
        if (!fiber_.IsTerminated()) fiber_.Step();
    }
    void OnDestroy() override { fiber_.Terminate(); }

private:
    Fibers::Routine RunSetup();
    Fibers::Routine RunOutAnimation(float timeScale, std::function<void()> animationPlayedCallback);

    MatchColors color_ = MatchColors::None;
    Fibers::Fiber fiber_{Fibers::FiberBucket::Manual};
};

// The multi-colour blocker drawn as a flower with a seed and one petal per colour: the petal of a
// colour that goes folds away while the flower plays a hit; the last one folds twice as fast and a
// clear effect plays instead.
class VisualMultiColorBlocker final : public VisualComponent {
public:
    static constexpr const char* IDLE_ANIMATION_NAME = "Idle";
    static constexpr const char* HIT_ANIMATION_NAME = "Hit";

    // Serves the blocker whose number of colours equals its number of petals.
    struct PetalFormation {
        std::vector<Engine::Ref<VisualMultiColorBlockerPetal>> petals;
        const std::vector<Engine::Ref<VisualMultiColorBlockerPetal>>& Petals() const { return petals; }
    };

    VisualMultiColorBlocker() = default;
    VisualMultiColorBlocker(const VisualMultiColorBlocker& other)
        : VisualComponent(other), hitAnimationScale(other.hitAnimationScale),
          skeletonAnimation(other.skeletonAnimation), seedSpine(other.seedSpine),
          seedBoneFollower(other.seedBoneFollower), formations(other.formations),
          clearEffect(other.clearEffect), petalOrder(other.petalOrder) {}

    float hitAnimationScale = 1.0f;
    Engine::Ref<Engine::Skeletal::SkeletonAnimation> skeletonAnimation;
    Engine::Ref<Engine::Skeletal::SkeletonAnimation> seedSpine;
    Engine::Ref<Engine::Skeletal::BoneComponent> seedBoneFollower;
    std::vector<PetalFormation> formations;
    const Engine::GameObject* clearEffect = nullptr;
    std::vector<MatchColors> petalOrder;

    // What a template must give for the view to draw every part: empty when it is complete.
    std::vector<std::string> LayoutErrors() const;

    const PetalFormation* ActiveFormation() const { return activeFormation_; }
    std::int32_t PetalsFoldingAway() const { return petalCountThatPlayingOutAnimation_; }
    bool IsAnimating() const { return !hitFiber_.IsTerminated(); }

protected:
    void OnInitialized() override;
    void Update() override {
        if (!hitFiber_.IsTerminated()) hitFiber_.Step();
    }
    void OnDestroy() override { hitFiber_.Terminate(); }

private:
    void OnColorChanged();
    void OnPetalFoldedAway();
    void SetPetalBoneFollowers(bool isActive);
    Fibers::Routine RunInitialPose();
    Fibers::Routine RunHit();

    Fibers::Fiber hitFiber_{Fibers::FiberBucket::Manual};
    const PetalFormation* activeFormation_ = nullptr;
    MultiColorBlockerState* state_ = nullptr;
    MatchColors lastColors_ = MatchColors::None;
    std::int32_t petalCountThatPlayingOutAnimation_ = 0;
};

} // namespace BoardEngine
