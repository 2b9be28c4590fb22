/*
 * Couples one named bone with this object's transform, in one direction at a time. Overriding
 * writes into the bone from inside the skeleton's UpdateLocal signal, while following reads the
 * bone's world origin in LateUpdate. Changes of mode or skeleton go through Subscribe, which keeps
 * the handler in step with both.
 */
#include "platform/engine/animation/BoneComponent.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"

#include <algorithm>

namespace Engine::Skeletal {

void BoneComponent::SetMode(Mode mode) {
    mode_ = mode;
    Subscribe();
}

void BoneComponent::SetSkeleton(SkeletonBehaviour* skeleton) {
    skeleton_ = skeleton;
    Subscribe();
}

void BoneComponent::Awake() {
    if (!skeleton_) skeleton_ = GetComponentInParent<SkeletonBehaviour>();
    Subscribe();
}

void BoneComponent::Subscribe() {
    // Dropping the old handler first keeps a switch to Follow or to another skeleton from leaving
    // the previous one bound.
    subscription_.Reset();
    SkeletonBehaviour* skeleton = skeleton_.get();
    if (skeleton == nullptr || mode_ != Mode::Override) return;
    subscription_ = skeleton->UpdateLocal.Subscribe([this](SkeletonBehaviour& s) { OverrideBone(s); });
}

void BoneComponent::OverrideBone(SkeletonBehaviour& skeleton) {
    Bone* bone = skeleton.Skeleton().FindBone(boneName);
    if (bone == nullptr || transform() == nullptr) return;
    const float alpha = std::clamp(overrideAlpha, 0.0f, 1.0f);
    const Vector3 local = transform()->localPosition();
    // With bone X 10, local x 20 and alpha 0.25 the bone ends at 12.5.
    bone->X += (local.x - bone->X) * alpha;
    bone->Y += (local.y - bone->Y) * alpha;
}

void BoneComponent::LateUpdate() {
    SkeletonBehaviour* skeleton = skeleton_.get();
    if (skeleton == nullptr || mode_ != Mode::Follow || !skeleton->IsValid()) return;
    Bone* bone = skeleton->Skeleton().FindBone(boneName);
    if (bone == nullptr) return;
    const Vector3 local = transform()->localPosition();
    transform()->SetLocalPosition({bone->WorldX, bone->WorldY, local.z});
}

} // namespace Engine::Skeletal
