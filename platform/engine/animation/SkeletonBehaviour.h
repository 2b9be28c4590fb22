#pragma once

#include "platform/engine/animation/AnimationState.h"
#include "platform/engine/animation/Skeleton.h"
#include "platform/engine/animation/SkeletonDataAsset.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/render/SpriteMaskInteraction.h"

#include <memory>
#include <string>

namespace Engine::Skeletal {

// What the world-space and the canvas skeleton components share: a skeleton built from its data
// asset, its animation state, and the per-frame update (advance the state, pose, world
// transform). Switching the component off stops the updating; the last pose stays.
class SkeletonBehaviour : public ScriptBehaviour {
public:
    // Template settings, read when the skeleton is (re)built.
    std::string initialSkinName;
    std::string AnimationName; // played looping (or not, by `loop`) on track 0 when built
    bool loop = true;
    float timeScale = 1.0f;
    bool unscaledTime = false;

    const std::shared_ptr<SkeletonDataAsset>& skeletonDataAsset() const { return dataAsset_; }
    // Rebuilds the skeleton from the new data.
    void SetSkeletonDataAsset(std::shared_ptr<SkeletonDataAsset> asset);

    // Builds the skeleton and state when not built yet (or always, with `overwrite`). Without a
    // data asset the placeholder skeleton is built, with a logged warning.
    void Initialize(bool overwrite = false);
    bool IsValid() const { return skeleton_ != nullptr; }
    Skeletal::Skeleton& Skeleton();
    Skeletal::AnimationState& AnimationState();

    // Advances by `deltaTime` (times `timeScale`), poses and updates the world transform.
    void Update(float deltaTime);
    // Clears every track and puts the skeleton in its setup pose.
    void ClearState();

    // After the animation posed the bones and before the world transform: bones that follow a
    // scene object write themselves here.
    Signal<SkeletonBehaviour&> UpdateLocal;

protected:
    SkeletonBehaviour() = default;
    // A copy shares the data and rebuilds its own skeleton.
    SkeletonBehaviour(const SkeletonBehaviour& other);

    void Awake() override;
    void Update() override;

private:
    std::shared_ptr<SkeletonDataAsset> dataAsset_;
    std::shared_ptr<Skeletal::Skeleton> skeleton_;
    std::shared_ptr<Skeletal::AnimationState> state_;
};

// A skeleton shown in the world.
class SkeletonAnimation : public SkeletonBehaviour {
public:
    SkeletonAnimation() = default;
    SkeletonAnimation(const SkeletonAnimation&) = default;

    // Whether the camera's masks cut its slots, as for a renderer.
    SpriteMaskInteraction maskInteraction = SpriteMaskInteraction::None;
};

// A skeleton shown on a canvas.
class SkeletonGraphic : public SkeletonBehaviour {
public:
    SkeletonGraphic() = default;
    SkeletonGraphic(const SkeletonGraphic&) = default;
};

} // namespace Engine::Skeletal
