/*
 * Carries a prize id through to a placed model. The registry finds the provider, the data factory
 * wraps it, and the loader factory joins that data to the setter for a regular or a final prize.
 * The loader requests the model when it is built and places it once, either at once in ShowPrize
 * or when the asset reports a change. An unsupported prize stops the chain early with null.
 */
#include "economy/rewards/prize_presentation/PrizeLoading.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"

namespace KorvaneModules::Prize3DModelPresentation {

std::shared_ptr<IPrizeAssetProvider> PrizeAssetProviderRegistry::Get(const std::string& prizeIdentifier) {
    // An empty id means no prize, so providers are not asked about it.
    if (prizeIdentifier.empty()) return nullptr;
    for (const auto& provider : providers_) {
        // With providers A and B both supporting the prize and A added first, A is returned and B
        // is not asked.
        if (provider->IsPrizeSupported(prizeIdentifier)) return provider;
    }
    return nullptr;
}

std::shared_ptr<PrizeAssetData> PrizeAssetDataFactory::CreatePrizeAssetData(const std::string& prizeId) {
    std::shared_ptr<IPrizeAssetProvider> provider = registry_->Get(prizeId);
    if (provider == nullptr) return nullptr;
    // The provider is fixed here, so one registered later does not affect data that already
    // exists.
    return std::make_shared<PrizeAssetData>(prizeId, std::move(provider));
}

void RegularPrizeAssetSetter::SetPrizeAsset(const Engine::GameObject& prefab,
                                            IPrize3DModelPresenter& prizePresenter) {
    // Name and clip are read when the model is placed, not when the loader is made.
    prizePresenter.Present(prefab, data_->IdleAnimationName(), data_->IdleAnimationClip());
}

void FinalPrizeAssetSetter::SetPrizeAsset(const Engine::GameObject& prefab,
                                          IPrize3DModelPresenter& prizePresenter) {
    prizePresenter.PresentFinalPrize(prefab, *data_);
}

// Takes the asset and presenter out of the data once and keeps them, so the data reference is not
// needed after construction.
PrizePresenterLoader::PrizePresenterLoader(std::shared_ptr<IPrizeAssetSetter> prizeAssetSetter,
                                           const PrizeAssetData& data)
    : prizeAssetSetter_(std::move(prizeAssetSetter)), prizeAsset_(data.PrizeAsset()),
      prizePresenter_(data.PrizePresenter()) {
    // Starts the fetch early, so the model may be ready by the time it is shown.
    if (prizeAsset_ != nullptr) prizeAsset_->Load();
}

void PrizePresenterLoader::ShowPrize(Engine::Transform* prizePivot,
                                     std::function<void(IPrize3DModelPresenter*)> onPrizeLoaded) {
    if (prizeAsset_ == nullptr) return;
    prizeAsset_->Load();
    // Callback and pivot are stored before subscribing, because SetPrize reads both as soon as it
    // can run.
    cachedOnPrizeLoadedCallback_ = std::move(onPrizeLoaded);
    cachedTargetPivot_ = prizePivot;
    assetChanged_ = prizeAsset_->AssetChanged().Subscribe([this] { SetPrize(); });
    // Covers a model that was fetched earlier, for which no further change may be signalled.
    SetPrize();
}

void PrizePresenterLoader::SetPrize() {
    // The signal can fire repeatedly; the flag stops a second instance from being created.
    if (prizePresenter_ == nullptr || hasLoadedPrize_) return;
    Engine::GameObject* asset = prizeAsset_->Asset();
    if (asset == nullptr) return;
    // Attached to the pivot before fitting, since the size calculator is handed the presenter and
    // should find it in its final place.
    prizePresenter_->SetParent(cachedTargetPivot_.get());
    prizeAssetSetter_->SetPrizeAsset(*asset, *prizePresenter_);
    // Set before the callback, so a callback that leads back here returns at the guard above.
    hasLoadedPrize_ = true;
    // Calling an empty std::function would throw, so the callback is optional.
    if (cachedOnPrizeLoadedCallback_) cachedOnPrizeLoadedCallback_(prizePresenter_.get());
}

std::shared_ptr<IPrizePresenterLoader>
PrizePresenterLoaderFactory::CreateFinalPrizePresenterLoader(const std::string& prizeId) {
    std::shared_ptr<PrizeAssetData> data = prizeAssetDataFactory_->CreatePrizeAssetData(prizeId);
    if (data == nullptr) return nullptr;
    // The setter shares ownership of the data and keeps it alive; the loader only reads from it
    // while being constructed.
    return std::make_shared<PrizePresenterLoader>(std::make_shared<FinalPrizeAssetSetter>(data), *data);
}

std::shared_ptr<IPrizePresenterLoader>
PrizePresenterLoaderFactory::CreateRegularPrizePresenterLoader(const std::string& prizeId) {
    std::shared_ptr<PrizeAssetData> data = prizeAssetDataFactory_->CreatePrizeAssetData(prizeId);
    if (data == nullptr) return nullptr;
    // Differs from the final-prize version only in the setter, which presents the idle animation
    // alone.
    return std::make_shared<PrizePresenterLoader>(std::make_shared<RegularPrizeAssetSetter>(data), *data);
}

} // namespace KorvaneModules::Prize3DModelPresentation
