/*
 * Defines the contracts between prize content, model loading and the celebration view. A registry
 * picks the provider for a prize id, and a data factory binds the two into PrizeAssetData. A
 * loader waits for the streamed model and hands it to an asset setter, which chooses how the
 * presenter shows it. The view receives the loader in its ViewData, and the view controller runs
 * the showing from start to close. Null results mark unsupported prizes, so callers check for
 * them.
 */
#pragma once

#include "core/fibers/Routine.h"
#include "foundation/view_framework/IView.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/render/Bounds.h"

#include <functional>
#include <memory>
#include <string>

namespace Engine {
class AnimationClip;
} // namespace Engine

namespace KorvaneModules::Prize3DModelPresentation {

// Only declared here, because its definition needs the provider interface below.
class PrizeAssetData;
// Declared early because the size calculator and the presenter name each other in their
// signatures.
class IPrize3DModelPresenter;

// A prize's model, fetched on request.
class IPrize3DModelPresentationStreamingAsset {
public:
    virtual ~IPrize3DModelPresentationStreamingAsset() = default;
    // Asks for the model; repeated calls are allowed.
    virtual void Load() = 0;
    // Carries no arguments, so listeners call Asset() again and must still expect null.
    virtual Engine::Signal<>& AssetChanged() = 0;
    // The model's object template; null until fetched.
    virtual Engine::GameObject* Asset() = 0;
};

// Turns a model's bounds into a local scale. The presenter uses the result as the instance's whole
// scale, and its y part also sets the model's height.
class IPrize3DModelUISizeCalculator {
public:
    virtual ~IPrize3DModelUISizeCalculator() = default;
    virtual Engine::Vector3 CalculateScaleToFitUI(IPrize3DModelPresenter* modelPresenter,
                                                  const Engine::Bounds& modelBounds) = 0;
};

// Keeps models at their authored size. Centring still applies: a bounds centre at y = 1.5 places
// the model at y = -1.5.
class NullPrize3DModelUISizeCalculator final : public IPrize3DModelUISizeCalculator {
public:
    Engine::Vector3 CalculateScaleToFitUI(IPrize3DModelPresenter*, const Engine::Bounds&) override {
        return {1.0f, 1.0f, 1.0f};
    }
};

class IPrize3DModelPresenter {
public:
    virtual ~IPrize3DModelPresenter() = default;
    // Call this before presenting; the calculator is consulted while a model is being fitted.
    virtual void Initialize(std::shared_ptr<IPrize3DModelUISizeCalculator> prize3DModelUISizeCalculator) = 0;
    virtual void ToggleAnimation(bool playAnimation) = 0;
    // The name selects the animation on the model. The clip is a fallback for a model that lacks
    // that name, and it may be null.
    virtual void Present(const Engine::GameObject& prefab, const std::string& animationName,
                         std::shared_ptr<Engine::AnimationClip> animationClip) = 0;
    // Takes the prize data and not a single clip, because it needs both the shop reaction and the
    // idle animation.
    virtual void PresentFinalPrize(const Engine::GameObject& prefab,
                                   const PrizeAssetData& prizeAssetData) = 0;
    virtual void SetParent(Engine::Transform* parent) = 0;
    virtual void SetLayer(int layer) = 0;
};

// Answers for the prizes it supports; every operation takes the prize identifier.
class IPrizeAssetProvider {
public:
    virtual ~IPrizeAssetProvider() = default;
    // Decides which provider answers for a prize. If two providers say yes, the registry uses the
    // one added first.
    virtual bool IsPrizeSupported(const std::string& prizeIdentifier) = 0;
    virtual void DownloadPrizeAssets(const std::string& prizeIdentifier) = 0;
    virtual bool ArePrizeAssetsAvailable(const std::string& prizeIdentifier) = 0;
    // May return null; a loader then has nothing to wait for and shows nothing.
    virtual std::shared_ptr<IPrize3DModelPresentationStreamingAsset>
    GetPrizeAsset(const std::string& prizeIdentifier) = 0;
    // This name and the clip from GetAnimationClip belong together: the clip is added to the model
    // under this name if the model has none.
    virtual std::string GetPrizeAnimationName(const std::string& prizeIdentifier) = 0;
    virtual std::string GetPrizeDescriptionForOfferView(const std::string& prizeIdentifier) = 0;
    virtual std::string GetPrizeDescriptionForCelebrationView(const std::string& prizeIdentifier) = 0;
    virtual std::string GetLocalizedPrizeLongName(const std::string& prizeIdentifier) = 0;
    virtual std::string GetLocalizedPrizeSpecificName(const std::string& prizeIdentifier) = 0;
    // With a null presenter the loader never places a model or runs its callback.
    virtual std::shared_ptr<IPrize3DModelPresenter> GetPrizePresenter(const std::string& prizeIdentifier) = 0;
    virtual bool IsPrizeAlreadyUnlocked(const std::string& prizeIdentifier) = 0;
    virtual std::shared_ptr<Engine::AnimationClip> GetAnimationClip(const std::string& prizeIdentifier) = 0;
    virtual std::shared_ptr<Engine::AnimationClip>
    GetShopReactionAnimationClip(const std::string& prizeIdentifier) = 0;
    // Pairs with the clip above in the same way as the idle name does with its clip.
    virtual std::string GetShopReactionAnimationName(const std::string& prizeIdentifier) = 0;
};

class IPrizeAssetProviderRegistry {
public:
    virtual ~IPrizeAssetProviderRegistry() = default;
    // Order matters when providers overlap, since the earliest match wins.
    virtual void Add(std::shared_ptr<IPrizeAssetProvider> provider) = 0;
    // The first provider, in order of addition, that supports the prize; null for none.
    virtual std::shared_ptr<IPrizeAssetProvider> Get(const std::string& prizeIdentifier) = 0;
};

class IPrizeAssetDataFactory {
public:
    virtual ~IPrizeAssetDataFactory() = default;
    // Null when no provider supports the prize.
    virtual std::shared_ptr<PrizeAssetData> CreatePrizeAssetData(const std::string& prizeId) = 0;
};

// Separates the choice of presentation from the waiting: one loader class serves regular and final
// prizes by being given a different setter.
class IPrizeAssetSetter {
public:
    virtual ~IPrizeAssetSetter() = default;
    virtual void SetPrizeAsset(const Engine::GameObject& prefab, IPrize3DModelPresenter& prizePresenter) = 0;
};

class IPrizePresenterLoader {
public:
    virtual ~IPrizePresenterLoader() = default;
    // The callback may run before this call returns, if the model is already there, or later when
    // it arrives. It does not run if no model ever comes.
    virtual void ShowPrize(Engine::Transform* prizePivot,
                           std::function<void(IPrize3DModelPresenter*)> onPrizeLoaded) = 0;
};

class IPrizePresenterLoaderFactory {
public:
    virtual ~IPrizePresenterLoaderFactory() = default;
    // Null when no provider supports the prize.
    virtual std::shared_ptr<IPrizePresenterLoader>
    CreateFinalPrizePresenterLoader(const std::string& prizeId) = 0;
    virtual std::shared_ptr<IPrizePresenterLoader>
    CreateRegularPrizePresenterLoader(const std::string& prizeId) = 0;
};

// Inherits IView virtually, so a view that also reaches IView by another virtual path still has a
// single IView part.
class IFinalPrizeView : public virtual ViewFramework::IView {
public:
    struct ViewData {
        std::string title;
        std::string description;
        // Shared ownership lets whoever holds this data keep the loader alive while it waits for
        // the model.
        std::shared_ptr<IPrizePresenterLoader> prizePresenterLoader;
    };

    virtual Engine::Signal<>& CloseClicked() = 0;
    virtual void Initialize(const ViewData& viewData) = 0;
};

class IFinalPrizeViewController {
public:
    virtual ~IFinalPrizeViewController() = default;
    // Ends once the view has been closed; at once for a prize no provider supports.
    virtual Fibers::Routine ShowView(std::string prizeId) = 0;
};

class IPrize3DModelPresentationControllerFactory {
public:
    virtual ~IPrize3DModelPresentationControllerFactory() = default;
    // The caller receives shared ownership, which the controller relies on while its routine runs.
    virtual std::shared_ptr<IFinalPrizeViewController> CreateFinalPrizeViewController() = 0;
};

class IPrize3DModelPresentationViewPresenter {
public:
    virtual ~IPrize3DModelPresentationViewPresenter() = default;
    virtual void Show(std::shared_ptr<ViewFramework::IView> view) = 0;
    virtual void Hide(std::shared_ptr<ViewFramework::IView> view) = 0;
};

class IAssetModel {
public:
    virtual ~IAssetModel() = default;
    virtual std::shared_ptr<IFinalPrizeView> CreateFinalPrizeView() = 0;
};

} // namespace KorvaneModules::Prize3DModelPresentation
