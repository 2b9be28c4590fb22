#pragma once

#include "board/visuals/board/BoardEffect.h"
#include "platform/engine/core/Ref.h"

#include <string>

namespace Engine {
class Animation;
class ParticleSystem;
namespace Skeletal {
class SkeletonAnimation;
}
} // namespace Engine

namespace BoardEngine {

// Plays one named skeleton animation once, optionally in a skin given per spawn (element 0).
class BoardSpineEffect final : public BoardEffect {
public:
    Engine::Ref<Engine::Skeletal::SkeletonAnimation> spine;
    std::string animationName;
    float duration = 0.0f;
    float delay = 0.0f;
    float animationTimeScale = 1.0f;

    const std::string& SkinName() const { return skinName_; }
    void SetSkinName(std::string skinName) { skinName_ = std::move(skinName); }

protected:
    Fibers::Routine AnimationLogic(const EffectParameters& parameters) override;

private:
    // Kept across runs: a later spawn without a skin plays the last one given.
    std::string skinName_;
};

// Plays one clip of the object's clip animation from its first frame, with optional particles.
class BoardAnimationEffect final : public BoardEffect {
public:
    std::string animationName;
    Engine::Ref<Engine::Animation> animator;
    Engine::Ref<Engine::ParticleSystem> particles;

protected:
    Fibers::Routine AnimationLogic(const EffectParameters& parameters) override;
};

} // namespace BoardEngine
