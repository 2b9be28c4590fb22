/*
 * Declares the component that hosts a prize model and the helper that moves a whole hierarchy to a
 * layer. Authored fields control placement and blending, while the private fields hold the
 * injected calculator and what the last presentation left behind. Initialize comes first, then one
 * of the two presenting calls; enabling the component later replays the cached idle animation.
 */
#pragma once

#include "economy/rewards/prize_presentation/PrizeInterfaces.h"
#include "platform/engine/animation/Animation.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Ref.h"

#include <memory>
#include <string>

namespace KorvaneModules::Prize3DModelPresentation {

// Hosts a prize model: places, scales, turns and animates it.
class Prize3DModelPresenter final : public Engine::ScriptBehaviour, public IPrize3DModelPresenter {
public:
    Prize3DModelPresenter() = default;
    // Leaves out the cached animator and idle name, since they describe a model the source
    // presented. The copy therefore replays nothing on enable until it presents a model itself.
    Prize3DModelPresenter(const Prize3DModelPresenter& other)
        : ScriptBehaviour(other), fixedZOffset(other.fixedZOffset), prefabPivot(other.prefabPivot),
          finalPrizeScaleFactor(other.finalPrizeScaleFactor), transitionLength(other.transitionLength),
          prize3DModelUISizeCalculator_(other.prize3DModelUISizeCalculator_),
          playAnimation_(other.playAnimation_) {}

    // Set on the scene object by the view's author.
    float fixedZOffset = 0.0f;
    // Parent for new instances; when null, the presenter's own transform is used.
    Engine::Ref<Engine::Transform> prefabPivot;
    // Multiplies the fitted scale for final prizes only; 1 keeps the fitted size.
    float finalPrizeScaleFactor = 1.0f;
    // Length of the blend from the shop reaction into the idle animation.
    float transitionLength = 0.25f;

    void Initialize(std::shared_ptr<IPrize3DModelUISizeCalculator> prize3DModelUISizeCalculator) override;
    void ToggleAnimation(bool playAnimation) override;
    void Present(const Engine::GameObject& prefab, const std::string& animationName,
                 std::shared_ptr<Engine::AnimationClip> animationClip) override;
    void PresentFinalPrize(const Engine::GameObject& prefab, const PrizeAssetData& prizeAssetData) override;
    void SetParent(Engine::Transform* parent) override;
    void SetLayer(int layer) override;

    // Null until a model with an animator has been presented.
    Engine::Animation* CachedAnimator() const { return cachedAnimator_.get(); }
    const std::string& CachedIdleAnimationName() const { return cachedIdleAnimationName_; }
    bool PlayAnimation() const { return playAnimation_; }

protected:
    void OnEnable() override;

private:
    Engine::GameObject* CreateInstance(const Engine::GameObject& prefab);
    // Expects the instance to be parented already, since the position and scale it sets are local.
    void Fit(Engine::GameObject& instance, const std::string& animationName,
             const std::shared_ptr<Engine::AnimationClip>& animationClip);

    // May be null; models then get a scale of 1 on each axis.
    std::shared_ptr<IPrize3DModelUISizeCalculator> prize3DModelUISizeCalculator_;
    // A reference and not an owner: the animator belongs to the instance in the scene, so it is
    // checked for null before use.
    Engine::Ref<Engine::Animation> cachedAnimator_;
    std::string cachedIdleAnimationName_;
    // When false, animations are started but frozen, so the model shows a pose.
    bool playAnimation_ = true;
};

// Puts an object and all its descendants on a layer.
void SetLayerRecursively(Engine::GameObject& root, int layer);

} // namespace KorvaneModules::Prize3DModelPresentation
