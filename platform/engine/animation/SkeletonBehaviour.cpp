/*
 * Keeps a skeleton and its animation state built as a pair from one data asset and advances them
 * each frame. The accessors, the timed update and ClearState all go through Initialize, which
 * returns early once a skeleton exists, so the pair is built on first need. Changing the asset
 * forces a rebuild, after which references taken from the accessors no longer refer to the current
 * pair.
 */
#include "platform/engine/animation/SkeletonBehaviour.h"

#include "platform/engine/core/Debug.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/loop/Time.h"

namespace Engine::Skeletal {

// skeleton_ and state_ stay null and UpdateLocal's handlers are not carried over.
SkeletonBehaviour::SkeletonBehaviour(const SkeletonBehaviour& other)
    : ScriptBehaviour(other), initialSkinName(other.initialSkinName), AnimationName(other.AnimationName),
      loop(other.loop), timeScale(other.timeScale), unscaledTime(other.unscaledTime),
      dataAsset_(other.dataAsset_) {}

void SkeletonBehaviour::SetSkeletonDataAsset(std::shared_ptr<SkeletonDataAsset> asset) {
    dataAsset_ = std::move(asset);
    Initialize(true);
}

void SkeletonBehaviour::Initialize(bool overwrite) {
    if (skeleton_ && !overwrite) return;
    std::shared_ptr<const SkeletonData> data;
    if (dataAsset_) {
        data = dataAsset_->GetSkeletonData();
    } else {
        const std::string owner = gameObject() ? gameObject()->name() : std::string("?");
        Debug::LogWarning("Skeleton component on '" + owner +
                          "' has no skeleton data; showing a placeholder");
        data = SkeletonData::Placeholder(owner);
    }
    if (state_) state_->ClearTracks();
    skeleton_ = std::make_shared<Skeletal::Skeleton>(data);
    state_ = std::make_shared<Skeletal::AnimationState>(std::make_shared<AnimationStateData>(data));
    if (!initialSkinName.empty() && initialSkinName != "default") {
        skeleton_->SetSkin(initialSkinName);
        skeleton_->SetSlotsToSetupPose();
    }
    if (!AnimationName.empty()) state_->SetAnimation(0, AnimationName, loop);
    // Poses the new skeleton at once. The nested Initialize() returns immediately because
    // skeleton_ is already set, so this does not recurse.
    Update(0.0f);
}

Skeletal::Skeleton& SkeletonBehaviour::Skeleton() {
    Initialize();
    return *skeleton_;
}

Skeletal::AnimationState& SkeletonBehaviour::AnimationState() {
    Initialize();
    return *state_;
}

void SkeletonBehaviour::Awake() {
    // Without an asset nothing is built here; the placeholder and its warning wait until something
    // asks for the skeleton.
    if (dataAsset_) Initialize();
}

void SkeletonBehaviour::Update() {
    if (!skeleton_) return;
    Update(unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

void SkeletonBehaviour::Update(float deltaTime) {
    Initialize();
    // Event handlers may rebuild or destroy this component; keep what this update works on.
    auto skeleton = skeleton_;
    auto state = state_;
    state->Update(deltaTime * timeScale);
    state->Apply(*skeleton);
    // Skipped when a handler replaced skeleton_, since listeners reach the skeleton through the
    // component and would find the new one, not the one just posed.
    if (IsAlive() && skeleton == skeleton_) UpdateLocal.Raise(*this);
    skeleton->UpdateWorldTransform();
}

void SkeletonBehaviour::ClearState() {
    Initialize();
    state_->ClearTracks();
    skeleton_->SetToSetupPose();
    skeleton_->UpdateWorldTransform();
}

} // namespace Engine::Skeletal
