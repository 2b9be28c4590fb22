#pragma once

#include "board/engine/pieces/MatchColors.h"
#include "board/engine/spawning/HittableSpawnerState.h"
#include "board/visuals/board/BoardEffect.h"
#include "board/visuals/board/VisualComponent.h"
#include "board/visuals/hit_reactions/HitReactions.h"
#include "core/fibers/Fiber.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/core/Ref.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class Texture2D;
}

namespace BoardEngine {

class FlyingObjectToObject;
class TextureQuad;
class VisualFlyingObjectSystem;
class VisualPiece;

// One flower from the bed to a target piece: it spins on the way and leaves a sparkle where the
// target stood.
class FlowerBedFlowerBoardEffect final : public BoardEffect {
public:
    struct ColorTextureMapping {
        MatchColors color = MatchColors::None;
        std::shared_ptr<Engine::Texture2D> texture;

        MatchColors Color() const { return color; }
        const std::shared_ptr<Engine::Texture2D>& Texture() const { return texture; }
    };

    FlowerBedFlowerBoardEffect() = default;
    FlowerBedFlowerBoardEffect(const FlowerBedFlowerBoardEffect& other)
        : BoardEffect(other), flyingObject(other.flyingObject), image(other.image),
          colorTextureMapping(other.colorTextureMapping), rotationSpeed(other.rotationSpeed),
          sparkleEffect(other.sparkleEffect) {}

    Engine::Ref<FlyingObjectToObject> flyingObject;
    Engine::Ref<TextureQuad> image;
    std::vector<ColorTextureMapping> colorTextureMapping;
    float rotationSpeed = 0.0f;
    const Engine::GameObject* sparkleEffect = nullptr;

    void Initialize(MatchColors color, VisualFlyingObjectSystem* visualFlyingObjectSystem,
                    VisualPiece* target);
    std::shared_ptr<Engine::Texture2D> GetTexture(MatchColors color) const;

protected:
    Fibers::Routine AnimationLogic(const EffectParameters& parameters) override;

private:
    VisualFlyingObjectSystem* visualFlyingObjectSystem_ = nullptr;
    Engine::Ref<VisualPiece> target_;
};

// The flower bed: a skeleton in the bed's colour, a stage per count of hits still needed, a hit
// animation on each change and idles between, and a flower to each target it publishes.
class VisualFlowerBed final : public VisualComponent {
public:
    struct IdleAnimationStage {
        std::vector<std::string> idleAnimations;
        const std::vector<std::string>& IdleAnimations() const { return idleAnimations; }
    };

    VisualFlowerBed() = default;
    VisualFlowerBed(const VisualFlowerBed& other)
        : VisualComponent(other), skeleton(other.skeleton), hitAnimations(other.hitAnimations),
          idleAnimationsByStage(other.idleAnimationsByStage), colors(other.colors),
          flowerBoardEffect(other.flowerBoardEffect), minIdleInterval(other.minIdleInterval),
          maxIdleInterval(other.maxIdleInterval) {}

    Engine::Ref<Engine::Skeletal::SkeletonAnimation> skeleton;
    // Entry i plays when i + 1 hits are left to spawn.
    std::vector<std::string> hitAnimations;
    // Entry i: the idles of the stage with i + 1 hits left.
    std::vector<IdleAnimationStage> idleAnimationsByStage;
    ColorableSpineHelper colors;
    const Engine::GameObject* flowerBoardEffect = nullptr;
    float minIdleInterval = 3.0f;
    float maxIdleInterval = 6.0f;

    static std::optional<std::string> GetAnimation(const std::vector<std::string>& animations,
                                                   std::int32_t index);
    const std::vector<std::string>* GetStageIdleAnimations(std::int32_t stageIndex) const;
    std::optional<std::string> GetNextIdleAnimation(std::int32_t stageIndex);
    float GetRandomIdleInterval() const;
    // Whether a stage's arrays reach every count from 1 to `maxHits`; logs what is missing.
    bool Validate(std::int32_t maxHits) const;
    bool IsAnimating() const { return !animationFiber_.IsTerminated(); }

protected:
    void OnInitialized() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { animationFiber_.Terminate(); }
    void Update() override {
        if (!animationFiber_.IsTerminated()) animationFiber_.Step();
    }

private:
    void Subscribe();
    void OnHitsChanged();
    void OnTargetsChanged(const HittableSpawnerTargets& targets);
    Fibers::Routine AnimationStepRoutine(std::optional<std::string> hitAnimation, std::int32_t stageIndex);
    Fibers::Routine IdleLoop(std::int32_t stageIndex);
    Fibers::Routine PlayIdleAnimation(std::string animationName);

    VisualFlyingObjectSystem* visualFlyingObjectSystem_ = nullptr;
    HittableSpawnerState* state_ = nullptr;
    MatchColors color_ = MatchColors::None;
    std::int32_t currentStageIndex_ = 0;
    Fibers::Fiber animationFiber_{Fibers::FiberBucket::Manual};
};

} // namespace BoardEngine
