#pragma once

#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/Routine.h"
#include "economy/game_items/GameItemConsumers.h"
#include "economy/game_items/GameItemsPackage.h"
#include "economy/purchasing/IShop.h"
#include "liveops/offers/OfferConfig.h"
#include "liveops/offers/OfferInterfaces.h"
#include "liveops/offers/OfferListRecords.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace KorvaneModules::FeatureManager {
class IFeatureManager;
class IFeatureTypeHandler;
} // namespace KorvaneModules::FeatureManager
namespace KorvaneModules::InAppPurchase {
class IProducts;
}

// One offer choice turned into a shop purchase: the rewards plus a marker item of the offers
// domain, which remembers a purchase that completes outside the popup.
namespace KorvaneModules::Offers {

class IAnalyticsReporter;
class IOfferItemQuerier;

class IOfferTrackingIdResolver {
public:
    virtual ~IOfferTrackingIdResolver() = default;
    virtual std::string GetTrackingId(IOfferBaseDataRetriever& retriever) = 0;
};

// A sub-offer's purchased-offer id; the feature instance id for any other retriever.
class OfferTrackingIdResolver final : public IOfferTrackingIdResolver {
public:
    std::string GetTrackingId(IOfferBaseDataRetriever& retriever) override;
};

// The game builds its coin purchase.
class ICoinPurchaseFactory {
public:
    virtual ~ICoinPurchaseFactory() = default;
    virtual std::shared_ptr<const Purchasing::Purchase>
    Create(std::int32_t coinPrice, std::shared_ptr<GameItems::GameItemsPackage> rewards) = 0;
};

class IOfferRewardToGameItemPackageConverter {
public:
    virtual ~IOfferRewardToGameItemPackageConverter() = default;
    virtual std::shared_ptr<GameItems::GameItemsPackage>
    Convert(const std::vector<OfferReward>& offerRewards) = 0;
};

// Each reward's id read as a stored game-item id: split at the last "|", else at the last ".".
class OfferRewardToGameItemPackageConverter final : public IOfferRewardToGameItemPackageConverter {
public:
    std::shared_ptr<GameItems::GameItemsPackage>
    Convert(const std::vector<OfferReward>& offerRewards) override;
};

class IOfferPurchaseProvider {
public:
    virtual ~IOfferPurchaseProvider() = default;
    virtual std::shared_ptr<const Purchasing::Purchase> GetPurchase(IOfferBaseDataRetriever& retriever) = 0;
};

class OfferPurchaseProvider final : public IOfferPurchaseProvider {
public:
    OfferPurchaseProvider(std::shared_ptr<IOfferRewardToGameItemPackageConverter> converter,
                          std::shared_ptr<ICoinPurchaseFactory> coinPurchases,
                          std::shared_ptr<IOfferTrackingIdResolver> trackingIds)
        : converter_(std::move(converter)), coinPurchases_(std::move(coinPurchases)),
          trackingIds_(std::move(trackingIds)) {}
    std::shared_ptr<const Purchasing::Purchase> GetPurchase(IOfferBaseDataRetriever& retriever) override;

private:
    std::shared_ptr<IOfferRewardToGameItemPackageConverter> converter_;
    std::shared_ptr<ICoinPurchaseFactory> coinPurchases_;
    std::shared_ptr<IOfferTrackingIdResolver> trackingIds_;
};

class IOfferPurchaser {
public:
    virtual ~IOfferPurchaser() = default;
    virtual Fibers::Routine DoPurchase(
        std::shared_ptr<IOfferBaseDataRetriever> retriever,
        std::shared_ptr<Fibers::EnumeratorResult<Purchasing::CompletedPurchaseResult>> purchaseResult) = 0;
};

// A purchase whose rewards the player could not take in full (lives at their maximum) is refused
// before anything is paid, and the player is told why.
class OfferPurchaser final : public IOfferPurchaser {
public:
    OfferPurchaser(std::shared_ptr<Purchasing::IShop> shop, std::shared_ptr<IOfferPurchaseProvider> purchases,
                   std::shared_ptr<IOfferItemQuerier> items = nullptr)
        : shop_(std::move(shop)), purchases_(std::move(purchases)), items_(std::move(items)) {}
    Fibers::Routine DoPurchase(std::shared_ptr<IOfferBaseDataRetriever> retriever,
                               std::shared_ptr<Fibers::EnumeratorResult<Purchasing::CompletedPurchaseResult>>
                                   purchaseResult) override;

private:
    std::shared_ptr<Purchasing::IShop> shop_;
    std::shared_ptr<IOfferPurchaseProvider> purchases_;
    std::shared_ptr<IOfferItemQuerier> items_;
};

// Logs the start, then the success (with its transaction) or the abort.
class OfferPurchaserAnalyticsDecorator final : public IOfferPurchaser {
public:
    OfferPurchaserAnalyticsDecorator(std::shared_ptr<IOfferPurchaser> inner,
                                     std::shared_ptr<IAnalyticsReporter> analytics)
        : inner_(std::move(inner)), analytics_(std::move(analytics)) {}
    Fibers::Routine DoPurchase(std::shared_ptr<IOfferBaseDataRetriever> retriever,
                               std::shared_ptr<Fibers::EnumeratorResult<Purchasing::CompletedPurchaseResult>>
                                   purchaseResult) override;

private:
    std::shared_ptr<IOfferPurchaser> inner_;
    std::shared_ptr<IAnalyticsReporter> analytics_;
};

class IPriceFormatter {
public:
    virtual ~IPriceFormatter() = default;
    virtual std::string GetPrice(OfferTypeEnum offerType, const std::string& iapIdentifier,
                                 std::int32_t coinsPrice) = 0;
};

// "[C] " and the coins; the store's own price text (empty for an unknown product); "FREE".
class PriceFormatter final : public IPriceFormatter {
public:
    explicit PriceFormatter(std::shared_ptr<InAppPurchase::IProducts> products)
        : products_(std::move(products)) {}
    std::string GetPrice(OfferTypeEnum offerType, const std::string& iapIdentifier,
                         std::int32_t coinsPrice) override;

private:
    std::shared_ptr<InAppPurchase::IProducts> products_;
};

// Keeps the marker items the shop delivers as pending purchases of the offers' type data.
class OffersGameItemsConsumer final : public GameItems::IGameItemConsumer {
public:
    OffersGameItemsConsumer(std::shared_ptr<FeatureManager::IFeatureManager> featureManager,
                            std::shared_ptr<FeatureManager::IFeatureTypeHandler> handler);
    const std::string& DomainId() const override { return domainId_; }
    // True always: the shop has delivered, whether or not there is type data to keep it in.
    bool TryConsumeGameItem(const GameItems::GameItemAmount& amount,
                            const std::optional<std::string>& descriptionOfOrigin) override;
    std::vector<GameItems::GameItemAmount> GetAllGameItems() override { return {}; }

private:
    std::weak_ptr<FeatureManager::IFeatureManager> featureManager_;
    std::shared_ptr<FeatureManager::IFeatureTypeHandler> handler_;
    std::string domainId_;
};

class IOfferGameItemConsumerFactory {
public:
    virtual ~IOfferGameItemConsumerFactory() = default;
    virtual std::shared_ptr<GameItems::IGameItemConsumer>
    Create(std::shared_ptr<FeatureManager::IFeatureTypeHandler> handler) = 0;
};

class OfferGameItemConsumerFactory final : public IOfferGameItemConsumerFactory {
public:
    explicit OfferGameItemConsumerFactory(std::shared_ptr<FeatureManager::IFeatureManager> featureManager)
        : featureManager_(std::move(featureManager)) {}
    std::shared_ptr<GameItems::IGameItemConsumer>
    Create(std::shared_ptr<FeatureManager::IFeatureTypeHandler> handler) override;

private:
    std::shared_ptr<FeatureManager::IFeatureManager> featureManager_;
};

class OffersGameItemsConsumerRegistrar {
public:
    OffersGameItemsConsumerRegistrar(std::shared_ptr<IOfferGameItemConsumerFactory> factory,
                                     std::shared_ptr<GameItems::IGameItemConsumerRegistry> registry)
        : factory_(std::move(factory)), registry_(std::move(registry)) {}
    void Register(std::shared_ptr<FeatureManager::IFeatureTypeHandler> handler);

private:
    std::shared_ptr<IOfferGameItemConsumerFactory> factory_;
    std::shared_ptr<GameItems::IGameItemConsumerRegistry> registry_;
};

} // namespace KorvaneModules::Offers
