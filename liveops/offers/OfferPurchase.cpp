/*
 * Turns a chosen offer into a shop purchase and carries it through to the result the caller reads.
 * The purchaser checks that the player has room for the rewards, gets a free, coin or store
 * purchase from the provider and yields to the shop, while the decorator wraps that run with
 * analytics. The package sold holds the rewards plus one marker item, made from the offer type and
 * the tracking id. When the consumer is handed such a marker, it stores the marker's name as a
 * pending purchase in the offers' type data.
 */
#include "liveops/offers/OfferPurchase.h"

#include "base/logging/Log.h"
#include "core/localization/L.h"
#include "economy/in_app_purchase/InAppProduct.h"
#include "economy/in_app_purchase/Products.h"
#include "economy/purchasing/IAPPurchase.h"
#include "economy/purchasing/Purchase.h"
#include "liveops/feature_manager/IFeatureManager.h"
#include "liveops/feature_manager/IFeatureTypeHandler.h"
#include "liveops/offers/OfferValidation.h"
#include "liveops/offers/OffersAnalytics.h"
#include "liveops/offers/OffersConfig.h"

namespace KorvaneModules::Offers {

// The id returned here names the marker item and so becomes the pending-purchase entry the
// consumer records. The choice rests on the retriever's run-time type, not on a flag.
std::string OfferTrackingIdResolver::GetTrackingId(IOfferBaseDataRetriever& retriever) {
    if (auto* offer = dynamic_cast<IOfferDataRetriever*>(&retriever)) return offer->GetOfferId();
    return retriever.GetFeatureInstanceId();
}

std::shared_ptr<GameItems::GameItemsPackage>
OfferRewardToGameItemPackageConverter::Convert(const std::vector<OfferReward>& offerRewards) {
    // One item per reward, in the same order, with nothing merged or skipped: two rewards of the
    // same id become two items.
    auto package = std::make_shared<GameItems::GameItemsPackage>();
    for (const OfferReward& reward : offerRewards)
        package->Items.emplace_back(GameItems::GameItemIdSerializer::Deserialize(reward.ItemId),
                                    reward.Amount);
    return package;
}

std::shared_ptr<const Purchasing::Purchase>
OfferPurchaseProvider::GetPurchase(IOfferBaseDataRetriever& retriever) {
    // The marker is appended before the purchase type is looked at, so free, coin and store
    // purchases carry it alike. Two rewards give a package of three items, the last with amount 1.
    auto package = converter_->Convert(retriever.GetRewards());
    package->Items.emplace_back(
        GameItems::GameItemId(retriever.GetOfferType(), trackingIds_->GetTrackingId(retriever)), 1);
    // A free sub-offer is free whatever its purchase type says.
    if (retriever.IsFree()) return std::make_shared<Purchasing::FreePurchase>(std::move(package));
    // Any type other than Coins that gets past the free check is sold by its IAP identifier.
    if (retriever.GetPurchaseType() == OfferTypeEnum::Coins)
        return coinPurchases_->Create(retriever.GetCoinPrice(), std::move(package));
    return std::make_shared<IAPPurchasing::IAPPurchase>(retriever.GetIAPIdentifier(), std::move(package));
}

// Both pointers are taken by value, so the coroutine frame keeps the retriever and the result
// alive across the yields.
Fibers::Routine OfferPurchaser::DoPurchase(
    std::shared_ptr<IOfferBaseDataRetriever> retriever,
    std::shared_ptr<Fibers::EnumeratorResult<Purchasing::CompletedPurchaseResult>> purchaseResult) {
    // Without an item querier, the constructor's default, the room check is skipped and the
    // purchase goes straight to the shop.
    if (items_) {
        if (auto full = FirstRewardWithoutRoom(retriever->GetRewards(), *items_)) {
            KorvaneLogging::Log::Info(OffersLogCategory::Instance(), [&] {
                return "The offer " + retriever->GetAnalyticsId() +
                       " is not sold: the player cannot take all of it";
            });
            // Set before the yield, so the result already reads as failed while the message is
            // shown, and the decorator later logs an abort.
            purchaseResult->value = Purchasing::CompletedPurchaseResult::FailedPurchaseResult();
            co_yield items_->SayNoRoomFor(*full, AmountOf(retriever->GetRewards(), *full));
            co_return;
        }
    }
    auto purchase = purchases_->GetPurchase(*retriever);
    Purchasing::Context context;
    context.AnalyticsTag = retriever->GetAnalyticsId();
    co_yield shop_->Purchase(std::move(purchase), std::move(context), purchaseResult);
}

Fibers::Routine OfferPurchaserAnalyticsDecorator::DoPurchase(
    std::shared_ptr<IOfferBaseDataRetriever> retriever,
    std::shared_ptr<Fibers::EnumeratorResult<Purchasing::CompletedPurchaseResult>> purchaseResult) {
    // Logged before the inner purchaser runs, so an offer refused for lack of room gives a start
    // and then an abort. With no reporter the decorator only passes the purchase through.
    if (analytics_) analytics_->LogOfferBuyStarted(*retriever);
    co_yield inner_->DoPurchase(retriever, purchaseResult);
    if (!analytics_) co_return;
    if (purchaseResult->value.Success)
        analytics_->LogOfferBuyPurchased(*retriever, purchaseResult->value.TransactionDataId);
    else
        analytics_->LogOfferBuyAborted(*retriever);
}

std::string PriceFormatter::GetPrice(OfferTypeEnum offerType, const std::string& iapIdentifier,
                                     std::int32_t coinsPrice) {
    switch (offerType) {
    case OfferTypeEnum::Coins:
        return "[C] " + std::to_string(coinsPrice);
    case OfferTypeEnum::IAP: {
        // A missing product list is treated like an unknown product: both give an empty text.
        auto product = products_ ? products_->GetProductFromIdentifier(iapIdentifier) : nullptr;
        return product ? product->FormattedPrice() : std::string();
    }
    default:
        return ::L::Get("FREE");
    }
}

// Members are initialised in declaration order, and handler_ stands before domainId_, so it is set
// when its feature type is read. The manager is held weakly, so the consumer does not keep it
// alive.
OffersGameItemsConsumer::OffersGameItemsConsumer(
    std::shared_ptr<FeatureManager::IFeatureManager> featureManager,
    std::shared_ptr<FeatureManager::IFeatureTypeHandler> handler)
    : featureManager_(featureManager), handler_(std::move(handler)),
      domainId_(handler_ ? handler_->FeatureType() : std::string()) {}

bool OffersGameItemsConsumer::TryConsumeGameItem(const GameItems::GameItemAmount& amount,
                                                 const std::optional<std::string>&) {
    // A manager that is gone, absent type data and type data of another class all end in the same
    // null.
    auto featureManager = featureManager_.lock();
    auto typeData = featureManager ? std::dynamic_pointer_cast<OffersTypeCustomData>(
                                         featureManager->GetFeatureTypeCustomData(handler_))
                                   : nullptr;
    if (!typeData) {
        // The shop has delivered and cannot take it back; the offer will not learn of it.
        KorvaneLogging::Log::Error(OffersLogCategory::Instance(), [&] {
            return "No offers type data to keep the pending purchase " + amount.Id.ItemName() + " in.";
        });
        return true;
    }
    typeData->AddPendingPurchase(amount.Id.ItemName());
    return true;
}

std::shared_ptr<GameItems::IGameItemConsumer>
OfferGameItemConsumerFactory::Create(std::shared_ptr<FeatureManager::IFeatureTypeHandler> handler) {
    return std::make_shared<OffersGameItemsConsumer>(featureManager_, std::move(handler));
}

void OffersGameItemsConsumerRegistrar::Register(
    std::shared_ptr<FeatureManager::IFeatureTypeHandler> handler) {
    // Without a registry no consumer is created and the call does nothing.
    if (registry_) registry_->Register(factory_->Create(std::move(handler)));
}

} // namespace KorvaneModules::Offers
