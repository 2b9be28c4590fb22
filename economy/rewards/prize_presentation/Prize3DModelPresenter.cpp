/*
 * Turns a prize template into a placed, scaled and animated model under the presenter. Both ways
 * of presenting create an instance, fit it, start its animation and remember the animator with its
 * idle name. OnEnable relies on that memory to restart the idle animation after the presenter was
 * disabled. The size calculator and the animation flag are read while presenting, so they should
 * be set beforehand.
 */
#include "economy/rewards/prize_presentation/Prize3DModelPresenter.h"

#include "economy/rewards/prize_presentation/PrizeLoading.h"
#include "platform/engine/animation/Animation.h"
#include "platform/engine/animation/AnimationClip.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/math/Quaternion.h"

namespace KorvaneModules::Prize3DModelPresentation {

namespace {

// Sets the state's speed to zero, which holds the pose without stopping the animation. An unknown
// name yields no state and changes nothing.
void Freeze(Engine::Animation& animator, const std::string& animationName) {
    if (Engine::Animation::State* state = animator.GetState(animationName)) state->speed = 0.0f;
}

} // namespace

// Walks the hierarchy depth first. The layer belongs to a single object, so setting it on the root
// alone would leave the children where they were.
void SetLayerRecursively(Engine::GameObject& root, int layer) {
    root.SetLayer(layer);
    Engine::Transform* transform = root.transform();
    for (int i = 0; i < transform->childCount(); ++i)
        SetLayerRecursively(*transform->GetChild(i)->gameObject(), layer);
}

void Prize3DModelPresenter::Initialize(
    std::shared_ptr<IPrize3DModelUISizeCalculator> prize3DModelUISizeCalculator) {
    // Only stores the calculator. Models already presented keep the scale they were given.
    prize3DModelUISizeCalculator_ = std::move(prize3DModelUISizeCalculator);
}

void Prize3DModelPresenter::ToggleAnimation(bool playAnimation) {
    // The flag is stored before enabling, because OnEnable reads it to decide whether to freeze
    // the idle animation.
    playAnimation_ = playAnimation;
    SetEnabled(true);
}

// Falls back to the presenter's own transform when no pivot is set. The template is left
// unchanged, as the later steps work on the instance.
Engine::GameObject* Prize3DModelPresenter::CreateInstance(const Engine::GameObject& prefab) {
    Engine::Transform* pivot = prefabPivot.get();
    return Engine::Object::Instantiate(prefab, pivot != nullptr ? pivot : transform());
}

// Prepares an instance in order: layer, clip, scale, then position and rotation. The position
// depends on the scale, so the scale has to be known first.
void Prize3DModelPresenter::Fit(Engine::GameObject& instance, const std::string& animationName,
                                const std::shared_ptr<Engine::AnimationClip>& animationClip) {
    // The instance takes the presenter's current layer, so a layer set before presenting carries
    // over to the model.
    SetLayerRecursively(instance, gameObject()->layer());
    auto* animator = instance.GetComponentInChildren<Engine::Animation>(true);
    // A clip that the model already has under this name wins; the supplied one only fills a gap.
    // It must be added before the bounds are read, since they come from the clip.
    if (animator != nullptr && animator->GetClip(animationName) == nullptr && animationClip != nullptr)
        animator->AddClip(animationClip, animationName);
    std::shared_ptr<Engine::AnimationClip> clip =
        animator != nullptr ? animator->GetClip(animationName) : nullptr;
    // Without an animator or a clip, the calculator is given default bounds.
    const Engine::Bounds bounds = clip != nullptr ? clip->localBounds() : Engine::Bounds();
    const Engine::Vector3 scale = prize3DModelUISizeCalculator_ != nullptr
                                      ? prize3DModelUISizeCalculator_->CalculateScaleToFitUI(this, bounds)
                                      : Engine::Vector3(1.0f, 1.0f, 1.0f);
    Engine::Transform* placed = instance.transform();
    placed->SetLocalScale(scale);
    // Moves the model down by its scaled centre height. With a centre at y = 2 and a scale of 0.5,
    // y becomes -1, which brings the centre of an upright model level with its parent.
    placed->SetLocalPosition({0.0f, -(bounds.center.y * scale.y), fixedZOffset});
    // Multiplies onto the template's own rotation instead of replacing it: a model authored at a
    // yaw of 30 degrees ends at 210.
    placed->SetLocalRotation(placed->localRotation() * Engine::Quaternion::Euler(0.0f, 180.0f, 0.0f));
}

void Prize3DModelPresenter::Present(const Engine::GameObject& prefab, const std::string& animationName,
                                    std::shared_ptr<Engine::AnimationClip> animationClip) {
    Engine::GameObject* instance = CreateInstance(prefab);
    if (instance == nullptr) return;
    Fit(*instance, animationName, animationClip);
    auto* animator = instance->GetComponentInChildren<Engine::Animation>(true);
    // A model without an animator stays visible as a still; nothing is cached for OnEnable.
    if (animator == nullptr) return;
    animator->Play(animationName);
    if (!playAnimation_) Freeze(*animator, animationName);
    cachedAnimator_ = animator;
    cachedIdleAnimationName_ = animationName;
}

// Fits the model by the shop reaction's bounds, plays that reaction once and queues the idle
// animation behind it. The idle name is what gets cached, so enabling the presenter again resumes
// with idle and not with the reaction. With a fitted scale of 0.5 and a factor of 2, the model
// ends at scale 1 while keeping the height that Fit chose.
void Prize3DModelPresenter::PresentFinalPrize(const Engine::GameObject& prefab,
                                              const PrizeAssetData& prizeAssetData) {
    Engine::GameObject* instance = CreateInstance(prefab);
    if (instance == nullptr) return;
    const std::string shopReaction = prizeAssetData.ShopReactionAnimationName();
    const std::string idle = prizeAssetData.IdleAnimationName();
    Fit(*instance, shopReaction, prizeAssetData.ShopReactionAnimationClip());
    auto* animator = instance->GetComponentInChildren<Engine::Animation>(true);
    if (animator != nullptr) {
        if (!playAnimation_) Freeze(*animator, shopReaction);
        cachedAnimator_ = animator;
        cachedIdleAnimationName_ = idle;
    }
    // Scaled after fitting: the factor does not move the model.
    instance->transform()->SetLocalScale(instance->transform()->localScale() * finalPrizeScaleFactor);
    if (animator == nullptr) return;
    animator->Play(shopReaction);
    // Fit only made sure of the reaction clip, so the idle clip is added here if the model lacks
    // it. This has to happen before the cross-fade names it.
    if (animator->GetClip(idle) == nullptr) {
        if (auto idleClip = prizeAssetData.IdleAnimationClip()) animator->AddClip(idleClip, idle);
    }
    // Queued so that the reaction finishes first; the blend then takes transitionLength.
    animator->CrossFadeQueued(idle, transitionLength, Engine::Animation::QueueMode::CompleteOthers);
}

void Prize3DModelPresenter::SetParent(Engine::Transform* parent) {
    transform()->SetParent(parent, false);
    // Puts the presenter at its new parent's origin and drops any earlier offset.
    transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
}

void Prize3DModelPresenter::SetLayer(int layer) {
    SetLayerRecursively(*gameObject(), layer);
}

void Prize3DModelPresenter::OnEnable() {
    Engine::Animation* animator = cachedAnimator_.get();
    // Also runs before anything was presented, or after the cached model is gone; there is nothing
    // to replay then.
    if (animator == nullptr || cachedIdleAnimationName_.empty()) return;
    animator->Play(cachedIdleAnimationName_);
    if (!playAnimation_) Freeze(*animator, cachedIdleAnimationName_);
}

} // namespace KorvaneModules::Prize3DModelPresentation
