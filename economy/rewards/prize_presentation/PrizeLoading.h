/*
 * Declares the classes that resolve a prize id to content and bring its model on screen.
 * PrizeAssetData binds an id to one provider and forwards each question to it. The registry and
 * data factory produce that object, and the loader factory builds a PrizePresenterLoader from it
 * with one of two setters. The loader then keeps the state of a single placement: the awaited
 * asset, the target pivot, the callback and whether the model was placed.
 */
#pragma once

#include "economy/rewards/prize_presentation/PrizeInterfaces.h"
#include "platform/engine/core/Ref.h"

#include <memory>
#include <string>
#include <vector>

namespace KorvaneModules::Prize3DModelPresentation {

// One prize read through the provider that supports it, afresh on every access.
class PrizeAssetData {
public:
    // The provider must not be null, since the accessors use it unchecked; the data factory tests
    // for null before it gets here.
    PrizeAssetData(std::string identifier, std::shared_ptr<IPrizeAssetProvider> provider)
        : identifier_(std::move(identifier)), provider_(std::move(provider)) {}

    const std::string& Identifier() const { return identifier_; }
    // Asks the provider on every call, which need not return the same presenter twice. The loader
    // therefore calls it once and keeps the result.
    std::shared_ptr<IPrize3DModelPresenter> PrizePresenter() const {
        return provider_->GetPrizePresenter(identifier_);
    }
    std::shared_ptr<IPrize3DModelPresentationStreamingAsset> PrizeAsset() const {
        return provider_->GetPrizeAsset(identifier_);
    }
    std::shared_ptr<Engine::AnimationClip> IdleAnimationClip() const {
        return provider_->GetAnimationClip(identifier_);
    }
    std::string IdleAnimationName() const { return provider_->GetPrizeAnimationName(identifier_); }
    std::shared_ptr<Engine::AnimationClip> ShopReactionAnimationClip() const {
        return provider_->GetShopReactionAnimationClip(identifier_);
    }
    // Returns by value, so a caller that needs the name several times should keep a copy, as
    // PresentFinalPrize does.
    std::string ShopReactionAnimationName() const {
        return provider_->GetShopReactionAnimationName(identifier_);
    }
    std::string DescriptionForOfferView() const {
        return provider_->GetPrizeDescriptionForOfferView(identifier_);
    }
    std::string DescriptionForCelebrationView() const {
        return provider_->GetPrizeDescriptionForCelebrationView(identifier_);
    }
    std::string LocalizedPrizeLongName() const { return provider_->GetLocalizedPrizeLongName(identifier_); }

private:
    std::string identifier_;
    std::shared_ptr<IPrizeAssetProvider> provider_;
};

// Providers in order of addition; repeats allowed.
class PrizeAssetProviderRegistry final : public IPrizeAssetProviderRegistry {
public:
    // Null providers are dropped here, which lets Get call each entry without a check. A repeated
    // provider is harmless, since its first entry already answers.
    void Add(std::shared_ptr<IPrizeAssetProvider> provider) override {
        if (provider != nullptr) providers_.push_back(std::move(provider));
    }
    std::shared_ptr<IPrizeAssetProvider> Get(const std::string& prizeIdentifier) override;

private:
    // Insertion order is the priority order, so entries must not be sorted.
    std::vector<std::shared_ptr<IPrizeAssetProvider>> providers_;
};

class PrizeAssetDataFactory final : public IPrizeAssetDataFactory {
public:
    explicit PrizeAssetDataFactory(std::shared_ptr<IPrizeAssetProviderRegistry> registry)
        : registry_(std::move(registry)) {}
    std::shared_ptr<PrizeAssetData> CreatePrizeAssetData(const std::string& prizeId) override;

private:
    // Shared with whoever adds providers, so providers added after this factory was built are
    // still found.
    std::shared_ptr<IPrizeAssetProviderRegistry> registry_;
};

// Presents the idle animation.
class RegularPrizeAssetSetter final : public IPrizeAssetSetter {
public:
    explicit RegularPrizeAssetSetter(std::shared_ptr<PrizeAssetData> data) : data_(std::move(data)) {}
    void SetPrizeAsset(const Engine::GameObject& prefab, IPrize3DModelPresenter& prizePresenter) override;

private:
    // Shared ownership matters because the model may arrive long after the factory has returned.
    std::shared_ptr<PrizeAssetData> data_;
};

// Presents the shop reaction that cross-fades into the idle animation.
class FinalPrizeAssetSetter final : public IPrizeAssetSetter {
public:
    explicit FinalPrizeAssetSetter(std::shared_ptr<PrizeAssetData> data) : data_(std::move(data)) {}
    void SetPrizeAsset(const Engine::GameObject& prefab, IPrize3DModelPresenter& prizePresenter) override;

private:
    // Passed on whole when the model arrives, so the presenter can read both animations from it.
    std::shared_ptr<PrizeAssetData> data_;
};

// Waits for the prize's streamed model and places it once, under the pivot it was shown at.
class PrizePresenterLoader final : public IPrizePresenterLoader {
public:
    PrizePresenterLoader(std::shared_ptr<IPrizeAssetSetter> prizeAssetSetter, const PrizeAssetData& data);

    // A loader serves one placement. After the model is placed, another call stores its arguments
    // but neither moves the model nor runs the new callback.
    void ShowPrize(Engine::Transform* prizePivot,
                   std::function<void(IPrize3DModelPresenter*)> onPrizeLoaded) override;
    bool HasLoadedPrize() const { return hasLoadedPrize_; }

private:
    // Runs from ShowPrize and from each asset change, and does nothing until a presenter and a
    // model are both there.
    void SetPrize();

    std::shared_ptr<IPrizeAssetSetter> prizeAssetSetter_;
    std::shared_ptr<IPrize3DModelPresentationStreamingAsset> prizeAsset_;
    std::shared_ptr<IPrize3DModelPresenter> prizePresenter_;
    // Goes from false to true once and is never reset.
    bool hasLoadedPrize_ = false;
    std::function<void(IPrize3DModelPresenter*)> cachedOnPrizeLoadedCallback_;
    // Does not own the pivot, which belongs to the scene that shows the prize.
    Engine::Ref<Engine::Transform> cachedTargetPivot_;
    // Declared last so that it is destroyed first, before the callback, pivot and presenter that
    // its handler reads.
    Engine::Subscription assetChanged_;
};

class PrizePresenterLoaderFactory final : public IPrizePresenterLoaderFactory {
public:
    explicit PrizePresenterLoaderFactory(std::shared_ptr<IPrizeAssetDataFactory> prizeAssetDataFactory)
        : prizeAssetDataFactory_(std::move(prizeAssetDataFactory)) {}
    std::shared_ptr<IPrizePresenterLoader>
    CreateFinalPrizePresenterLoader(const std::string& prizeId) override;
    std::shared_ptr<IPrizePresenterLoader>
    CreateRegularPrizePresenterLoader(const std::string& prizeId) override;

private:
    // Consulted afresh for each loader, so two loaders for the same prize have separate data and
    // separate placement state.
    std::shared_ptr<IPrizeAssetDataFactory> prizeAssetDataFactory_;
};

} // namespace KorvaneModules::Prize3DModelPresentation
