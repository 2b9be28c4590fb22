#pragma once

#include "base/reflection/Forward.h"
#include "economy/in_app_purchase/StoreBackEnd.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace KorvaneModules::InAppPurchase {
class IProducts;
class InAppProduct;
namespace Logging {
class IIAPLogger;
}
} // namespace KorvaneModules::InAppPurchase

// A store back end that needs no app store: answers made from the configured products. Every
// purchase succeeds unless another status is set.
namespace KorvaneModules::InAppPurchase::Data {

class IInitializerStatus {
public:
    virtual ~IInitializerStatus() = default;
    virtual bool IsReady() const = 0;
    virtual const std::optional<std::string>& Error() const = 0;
    virtual void SetReadyState() = 0;
    virtual void SetErrorState(std::string error) = 0;
};

class InitializerStatus final : public IInitializerStatus {
public:
    bool IsReady() const override { return isReady_; }
    const std::optional<std::string>& Error() const override { return error_; }
    void SetReadyState() override {
        isReady_ = true;
        error_ = std::string();
    }
    void SetErrorState(std::string error) override {
        isReady_ = false;
        error_ = std::move(error);
    }

private:
    bool isReady_ = false;
    std::optional<std::string> error_;
};

} // namespace KorvaneModules::InAppPurchase::Data

namespace KorvaneModules::InAppPurchase::DevelopmentStore {

class DevelopmentStoreTransactionData final : public Data::ITransactionData {
public:
    std::optional<std::string> ProductId() const override { return std::nullopt; }
    std::optional<std::string> Id() const override { return std::string(); }
    std::optional<std::string> Receipt() const override { return std::string(); }
    std::optional<std::string> Signature() const override { return std::string(); }
    std::optional<std::string> OrderId() const override { return std::string(); }
    std::optional<std::string> Info() const override { return std::string(); }
    std::optional<std::string> JwsRepresentation() const override { return std::string(); }
};

class DevelopmentStoreInitializer final : public IStoreInitializer {
public:
    void Initialize() {}
    void Destroy() {}
    bool IsInitialized() const { return true; }
    bool IsPurchasesEnabled() const { return true; }
    const Data::InitializerStatus& Status() const { return status_; }
    ::Fibers::Routine WaitForStoreInitialization(float maxWaitTime,
                                                 ResultBox<Results::IResult> result) override;

private:
    Data::InitializerStatus status_;
};

class DevelopmentProductsRequest final : public IStoreProductsRequest {
public:
    explicit DevelopmentProductsRequest(std::shared_ptr<IProducts> products)
        : products_(std::move(products)) {}
    ::Fibers::Routine Execute(std::vector<std::string> expectedProductIds,
                              ResultBox<Results::IRequestProductsResult> result) override;
    static std::shared_ptr<const Data::IProductStoreInfo>
    ConvertToStoreProductInfo(const InAppProduct& product);

private:
    std::shared_ptr<IProducts> products_;
};

class DevelopmentPurchaseRequest final : public IStorePurchaseRequest, public IStoreEventListener {
public:
    explicit DevelopmentPurchaseRequest(std::shared_ptr<Logging::IIAPLogger> logger)
        : logger_(std::move(logger)) {}
    ::Fibers::Routine Execute(std::shared_ptr<Data::IPurchaseSession> session,
                              ResultBox<Results::IPurchaseResult> result) override;
    Engine::Signal<const Data::PurchaseEventData&>& PurchaseSucceededEvent() override {
        return purchaseSucceeded_;
    }
    void SetReturnPurchaseStatus(Data::PurchaseStatus status) { status_ = status; }
    // As if the store delivered a purchase outside any session.
    void TriggerPurchaseSucceededEvent(const InAppProduct& product);

private:
    std::shared_ptr<Logging::IIAPLogger> logger_;
    Engine::Signal<const Data::PurchaseEventData&> purchaseSucceeded_;
    Data::PurchaseStatus status_ = Data::PurchaseStatus::Succeeded;
};

// The same two requests every time, so the purchase request is also the listener the deferred
// purchases hear.
class DevelopmentRequestFactory final : public IStoreRequestFactory {
public:
    DevelopmentRequestFactory(std::shared_ptr<DevelopmentProductsRequest> productsRequest,
                              std::shared_ptr<DevelopmentPurchaseRequest> purchaseRequest)
        : productsRequest_(std::move(productsRequest)), purchaseRequest_(std::move(purchaseRequest)) {}
    std::shared_ptr<IStoreProductsRequest> CreateProductsRequest() override { return productsRequest_; }
    std::shared_ptr<IStorePurchaseRequest> CreatePurchaseRequest() override { return purchaseRequest_; }

private:
    std::shared_ptr<DevelopmentProductsRequest> productsRequest_;
    std::shared_ptr<DevelopmentPurchaseRequest> purchaseRequest_;
};

// The "DevelopmentStore" console command of a development build: a purchase the development store
// delivers outside any session, as a deferred purchase arrives once it is paid. Injected when the
// development store is built.
class DevelopmentStoreConsoleCommands {
public:
    static void Inject(std::shared_ptr<DevelopmentPurchaseRequest> purchases,
                       std::shared_ptr<IProducts> products);
    // A product by its full or its partial identifier; an unknown one, or no development store in
    // use, logs an error and delivers nothing.
    static void TriggerPurchaseSucceededEvent(std::string productId);
    // The configured products' partial identifiers: the completions of `productId`.
    static std::vector<std::string> GetProductIds();

private:
    static std::weak_ptr<DevelopmentPurchaseRequest> purchases_;
    static std::weak_ptr<IProducts> products_;
};

void RegisterDevelopmentStoreConsoleTypes(ReflectionUtilities::TypeRegistry& registry, bool development);

} // namespace KorvaneModules::InAppPurchase::DevelopmentStore
