/*
 * Takes payments in game items and hands over bought or given items, both by way of an
 * IGameItemsDistributor. Payment tests for a consumer, then for enough items, and only then
 * withdraws; a refusal comes back as a result code with a message. Delivery sorts out the items
 * that have no consumer, reports them, and passes the rest on as one package.
 */
#include "economy/shop/PaymentAndDelivery.h"

#include "core/analytics/ClientErrorEvent.h"
#include "core/analytics/IAnalytics.h"
#include "core/fibers/StackTrace.h"
#include "economy/game_items/GameItemConsumers.h"
#include "platform/system/Format.h"
#include "platform/system/Guid.h"

namespace KorvaneModules::Purchasing {

std::string GuidGameEconomyId::Create() {
    return ::System::Guid::NewGuid().ToString();
}

PaymentResult GameItemPaymentService::Process(const std::string& /*economyChangedId*/,
                                              const GameItems::GameItemAmount& gameItem,
                                              const Context& /*context*/) {
    if (!distributor_->CanHandle(gameItem))
        return PaymentResult::Failed(
            TransactionCode::UnsupportedItem,
            ::System::Format("Item {0} is not supported by any game item consumer", gameItem.Id.ToString()));
    // The balance test stands before Withdraw, so a refused payment never reaches it.
    if (distributor_->CanWithdraw(gameItem)) {
        distributor_->Withdraw(gameItem);
        return PaymentResult::Success();
    }
    return PaymentResult::Failed(TransactionCode::NotEnoughItems,
                                 ::System::Format("Not enough items of type {0} to withdraw {1}",
                                                  gameItem.Id.ToString(), gameItem.Amount));
}

std::int32_t GameItemPaymentService::GetAmount(const GameItems::GameItemId& id) {
    return distributor_->GetAmount(id);
}

DeliveryResult GameItemsDeliveryService::Deliver(const std::string& economyChangedId,
                                                 const std::vector<GameItems::GameItemAmount>& products,
                                                 const Context& context) {
    GameItems::GameItemsPackage package;
    std::string unsupported;
    for (const auto& item : products) {
        if (distributor_->CanHandle(item)) {
            package.Items.push_back(item);
        } else {
            // The comma goes in only once there is text, so ids A and B give "A,B".
            unsupported += (unsupported.empty() ? "" : ",") + item.Id.ToString();
        }
    }
    // Without analytics the unsupported items are still left out of the package, just not
    // reported.
    if (!unsupported.empty() && analytics_) {
        const std::string message = ::System::Format("Unsupported items: {0}", unsupported) +
                                    " - EconomyChangedId: " + economyChangedId +
                                    " - Context: " + context.AnalyticsTag.value_or(std::string());
        analytics_->LogEvent(std::make_shared<KorvaneAnalytics::ClientErrorEvent>(
            "GameItemsNotSupported", Fibers::StackTrace::Capture(std::source_location::current()).ToString(),
            nullptr, message));
    }
    // Runs even if the package ended up empty, and success follows, since dropped items do not
    // fail a delivery.
    distributor_->Distribute(
        GameItems::GameItemsDistributionPackage(std::move(package), context.AnalyticsTag));
    return DeliveryResult::Success();
}

} // namespace KorvaneModules::Purchasing
