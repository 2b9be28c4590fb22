#pragma once

#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"

#include <string>

namespace Engine::Skeletal {

// Ties one bone of a skeleton (on this object or an ancestor) to this object's transform. In
// Follow mode the object is placed on the bone every frame; in Override mode the bone takes the
// object's local position, blended by `overrideAlpha` (0 leaves the bone to the animation).
class BoneComponent : public ScriptBehaviour {
public:
    enum class Mode { Follow, Override };

    std::string boneName;
    float overrideAlpha = 1.0f;

    Mode mode() const { return mode_; }
    void SetMode(Mode mode);
    SkeletonBehaviour* skeleton() const { return skeleton_.get(); }
    void SetSkeleton(SkeletonBehaviour* skeleton);

    BoneComponent() = default;
    BoneComponent(const BoneComponent& other)
        : ScriptBehaviour(other), boneName(other.boneName), overrideAlpha(other.overrideAlpha),
          mode_(other.mode_) {}

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override { subscription_.Reset(); }

private:
    void Subscribe();
    void OverrideBone(SkeletonBehaviour& skeleton);

    Mode mode_ = Mode::Follow;
    Ref<SkeletonBehaviour> skeleton_;
    Subscription subscription_;
};

} // namespace Engine::Skeletal
