#include "liveops/offers/canvas/OffersInGameAndShop.h"

#include "foundation/lifecycle/IApplicationLifeCycleEvents.h"
#include "liveops/feature_manager/IFeatureManager.h"
#include "liveops/offers/OfferMetaData.h"
#include "liveops/offers/OfferPopupController.h"
#include "liveops/offers/OfferSelection.h"
#include "liveops/offers/canvas/OfferFlow.h"
#include "liveops/offers/canvas/OfferPlacements.h"

namespace KorvaneModules::OffersForCanvas {

std::string ToLocationString(OfferInGameLocation location) {
    switch (location) {
    case OfferInGameLocation::OutOfLives:
        return OffersLocationConstants::OUT_OF_LIVES_LOCATION;
    case OfferInGameLocation::OutOfMoves:
        return OffersLocationConstants::OUT_OF_MOVES_LOCATION;
    default:
        return {};
    }
}

OfferInGameController::OfferInGameController(
    std::shared_ptr<Offers::IOfferSelectorFactory> offerSelectorFactory,
    std::shared_ptr<Offers::IAvailableOffers> availableOffers,
    ApplicationLifeCycle::IApplicationLifeCycleEvents* lifeCycle)
    : offerSelectorFactory_(std::move(offerSelectorFactory)), availableOffers_(std::move(availableOffers)) {
    if (lifeCycle != nullptr)
        bootCompleted_ = lifeCycle->BootCompleted().Subscribe([this] {
            if (offerSelectorFactory_)
                offerSelector_ = offerSelectorFactory_->CreateOfferSelector(availableOffers_);
        });
}

std::shared_ptr<Offers::IOffer> OfferInGameController::GetOffer(const std::string& location) {
    if (!offerSelector_) return nullptr;
    Offers::OfferDTO request;
    request.Location = location;
    request.IgnoreCooldown = true;
    auto offer = std::dynamic_pointer_cast<Offers::IOffer>(offerSelector_->GetOffer(request));
    return offer && offer->IsActivated() ? offer : nullptr;
}

Fibers::Routine OfferInGameFlowRunner::Run(std::shared_ptr<Offers::IOffer> offer, std::string location,
                                           std::shared_ptr<Fibers::EnumeratorResult<bool>> result) {
    result->value = false;
    const std::shared_ptr<Offers::IOfferFlow> flow =
        controllerFactory_ ? controllerFactory_->CreateFlow() : nullptr;
    if (!flow) co_return;
    co_yield flow->Run(std::move(offer), Offers::FlowStartedReason::UserClick, std::move(location));
    const auto* canvasFlow = dynamic_cast<const OfferFlow*>(flow.get());
    result->value = canvasFlow != nullptr && canvasFlow->AnyPurchaseMade;
}

Fibers::Routine OfferShopFlowRunner::Run(std::shared_ptr<Offers::IOffer> offer) {
    const std::shared_ptr<Offers::IOfferFlow> flow =
        controllerFactory_ ? controllerFactory_->CreateFlow() : nullptr;
    if (!flow) co_return;
    co_yield flow->Run(std::move(offer), Offers::FlowStartedReason::UserClick,
                       OffersLocationConstants::SHOP_LOCATION);
}

std::vector<std::shared_ptr<Offers::IOffer>> OfferShopController::GetShopOffers() {
    std::vector<std::shared_ptr<Offers::IOffer>> offers;
    if (!availableOffers_) return offers;
    for (const auto& valid : availableOffers_->GetValidOffers()) {
        auto offer = std::dynamic_pointer_cast<Offers::IOffer>(valid);
        if (offer && offer->IsActivated() &&
            offer->IsLocationSupported(std::string(OffersLocationConstants::HOME_SCREEN_LOCATION)))
            offers.push_back(std::move(offer));
    }
    return offers;
}

std::shared_ptr<Offers::IOffer> OfferShopController::GetOfferById(const std::string& featureInstanceId) {
    for (auto& offer : GetShopOffers())
        if (offer->FeatureInstanceId() == featureInstanceId) return offer;
    return nullptr;
}

std::vector<std::string>
CanvasOfferCustomSettingsTextureUrls::GetUrlsToCache(const FeatureManager::FeatureData& featureData) {
    std::vector<std::string> urls;
    if (!featureManager_) return urls;
    const auto metaData = featureManager_->GetFeatureInstanceMetaData<Offers::OfferMetaData>(featureData);
    if (!metaData || !metaData->Offers) return urls;
    for (const auto& config : *metaData->Offers) {
        const auto settings = std::dynamic_pointer_cast<CanvasOfferCustomSettings>(config.CustomSettings);
        if (!settings) continue;
        if (const auto url = settings->CardBackgroundTextureURL.value_or(""); !url.empty())
            urls.push_back(url);
        if (const auto url = settings->CardBackgroundTextureURLForShop.value_or(""); !url.empty())
            urls.push_back(url);
    }
    return urls;
}

} // namespace KorvaneModules::OffersForCanvas
