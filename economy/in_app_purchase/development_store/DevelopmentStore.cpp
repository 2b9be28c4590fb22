#include "economy/in_app_purchase/development_store/DevelopmentStore.h"

#include "economy/in_app_purchase/IAPLogger.h"
#include "economy/in_app_purchase/InAppProduct.h"
#include "economy/in_app_purchase/Products.h"
#include "platform/system/Guid.h"

#include <sstream>

namespace KorvaneModules::InAppPurchase::DevelopmentStore {

namespace {

std::string NewId() {
    return System::Guid::NewGuid().ToString();
}

std::string DefaultNumber(double value) {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << value;
    return out.str();
}

} // namespace

::Fibers::Routine
DevelopmentStoreInitializer::WaitForStoreInitialization(float maxWaitTime,
                                                        ResultBox<Results::IResult> result) {
    (void)maxWaitTime;
    result->value = std::make_shared<const Results::Result>(true, std::string());
    co_yield nullptr;
}

std::shared_ptr<const Data::IProductStoreInfo>
DevelopmentProductsRequest::ConvertToStoreProductInfo(const InAppProduct& product) {
    return std::make_shared<const Data::ProductStoreInfo>(
        product.Identifier(), product.Title(), product.Description(),
        DefaultNumber(product.KorvaneInfo.Price), std::string(),
        product.KorvaneInfo.CurrencyCode.value_or(std::string()), product.FormattedPrice());
}

::Fibers::Routine DevelopmentProductsRequest::Execute(std::vector<std::string> expectedProductIds,
                                                      ResultBox<Results::IRequestProductsResult> result) {
    (void)expectedProductIds;
    Results::StoreInfos infos;
    for (const auto& product : products_->GetConfigDefinedProducts())
        infos.push_back(ConvertToStoreProductInfo(*product));
    result->value =
        std::make_shared<const Results::RequestProductsResult>(true, std::string(), std::move(infos));
    co_yield nullptr;
}

::Fibers::Routine DevelopmentPurchaseRequest::Execute(std::shared_ptr<Data::IPurchaseSession> session,
                                                      ResultBox<Results::IPurchaseResult> result) {
    const std::string id = NewId();
    logger_->Log("[Editor Purchase Request] with id: " + id);
    result->value = std::make_shared<const Results::PurchaseResult>(
        status_, std::string(), id, std::make_shared<const DevelopmentStoreTransactionData>());
    purchaseSucceeded_.Raise(Data::PurchaseEventData(
        session->Product()->Identifier(), id, std::make_shared<const DevelopmentStoreTransactionData>(),
        Data::PurchaseStatus::Succeeded, std::string()));
    co_return;
}

void DevelopmentPurchaseRequest::TriggerPurchaseSucceededEvent(const InAppProduct& product) {
    purchaseSucceeded_.Raise(Data::PurchaseEventData(
        product.Identifier(), NewId(), std::make_shared<const DevelopmentStoreTransactionData>(),
        Data::PurchaseStatus::Succeeded, std::string()));
}

} // namespace KorvaneModules::InAppPurchase::DevelopmentStore
