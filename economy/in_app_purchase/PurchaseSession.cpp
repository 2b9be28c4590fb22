/*
 * Gives each purchase session a newly generated GUID as its id and takes shared ownership of its
 * product.
 */
#include "economy/in_app_purchase/PurchaseSession.h"

#include "platform/system/Guid.h"

namespace KorvaneModules::InAppPurchase::Data {

PurchaseSession::PurchaseSession(std::shared_ptr<InAppProduct> product)
    : id_(System::Guid::NewGuid().ToString()), product_(std::move(product)) {}

} // namespace KorvaneModules::InAppPurchase::Data
