/*
 * Turns what the shop did into analytics events and lists the parameters each event sends. The
 * reporter fills an event object and hands it to IAnalytics, and the event's Parameters method
 * flattens its fields into name and value pairs. The economy change, item received and item used
 * events of one change carry the same id, which lets them be joined. Item totals are read from the
 * payment service while logging, so the caller must move the items first. In the parameter lists
 * the last flag is true for plain fields and false for optional ones.
 */
#include "economy/shop/PurchasingAnalytics.h"

#include "economy/shop/GameItemsBalance.h"
#include "economy/shop/PaymentAndDelivery.h"

namespace KorvaneModules::Purchasing::Analytics {

namespace {
using JSON::Value;
using KorvaneAnalytics::EventParameter;

// An unset optional becomes an empty Value, so the parameter keeps its place in the list and
// absence stays distinct from an empty text or a zero.
Value Optional(const std::optional<std::string>& text) {
    return text ? Value(*text) : Value();
}
Value Optional(const std::optional<std::int32_t>& number) {
    // Amounts are widened from 32 to 64 bits before they go into a Value, which cannot change the
    // number.
    return number ? Value(static_cast<std::int64_t>(*number)) : Value();
}
Value Optional(const std::optional<bool>& flag) {
    return flag ? Value(*flag) : Value();
}

// Sets the four fields both purchase events share, so started and completed describe a purchase in
// the same way.
void Fill(AnalyticsEvents::ShopPurchaseEvent& event, const Purchase& purchase,
          const std::optional<std::string>& tag) {
    // A purchase without a reward package or tag sends empty text, as these fields are plain
    // strings and not optionals.
    event.RewardPackageId = purchase.Rewards ? purchase.Rewards->Id : std::string();
    event.Tag = tag.value_or(std::string());
    event.Reward = RewardText(purchase);
    event.CurrencyType = purchase.PurchaseTypeName();
}
} // namespace

// Keeps the order of the items and does not merge duplicates: 5 of "A|B" and then 2 of "C|D" give
// "A|Bx5,C|Dx2". A purchase without items gives an empty text.
std::string RewardText(const Purchase& purchase) {
    std::string text;
    for (const auto& item : purchase.Items()) {
        if (!text.empty()) text += ',';
        text += item.Id.ToString() + "x" + std::to_string(item.Amount);
    }
    return text;
}

AnalyticsReporter::AnalyticsReporter(std::shared_ptr<KorvaneModules::Analytics::IAnalytics> analytics,
                                     std::shared_ptr<Products::IGameItemEventProperties> eventProperties,
                                     std::shared_ptr<IPaymentService> paymentService,
                                     std::shared_ptr<ISendGameItemsBalanceEvent> balanceEvent)
    : analytics_(std::move(analytics)), eventProperties_(std::move(eventProperties)),
      paymentService_(std::move(paymentService)), balanceEvent_(std::move(balanceEvent)) {}

// The shop sends this before the price is taken, so a started event without a completed one marks
// a purchase that was refused or broke off.
void AnalyticsReporter::LogPurchaseStarted(const Purchase& purchase,
                                           const std::optional<std::string>& analyticsTag) {
    auto event = std::make_shared<AnalyticsEvents::ShopPurchaseStartedEvent>();
    Fill(*event, purchase, analyticsTag);
    analytics_->LogEvent(event);
}

// Session and transaction ids come from info, which the shop fills from the handler's result, so
// this event can be built only after payment.
void AnalyticsReporter::LogPurchaseCompleted(const Purchase& purchase, const GameItems::PurchaseInfoDto& info,
                                             bool isDeferred) {
    auto event = std::make_shared<AnalyticsEvents::ShopPurchaseCompletedEvent>();
    Fill(*event, purchase, info.AnalyticsTag);
    event->DeferredPurchase = isDeferred;
    event->PurchaseSessionId = info.SessionId;
    event->TransactionId = info.TransactionDataId;
    analytics_->LogEvent(event);
}

// Logs the head event of a change; the item events that follow repeat its id. The balance sender
// is optional and runs first, so that a balance it sends comes ahead of the change event.
void AnalyticsReporter::LogEconomyChanged(const std::string& economyChangedId,
                                          const std::string& purchaseType, const std::string& transactionType,
                                          const Context* context) {
    // The day's balance goes out before its first change.
    if (balanceEvent_) balanceEvent_->Execute();
    auto event = std::make_shared<AnalyticsEvents::GameEconomy::EconomyChangedEvent>();
    event->EconomyChangeId = economyChangedId;
    event->CurrencyType = purchaseType;
    event->TransactionType = transactionType;
    // A null context leaves the source fields unset, while id, currency and transaction type are
    // still filled.
    if (context) {
        event->SourceCategory = context->SourceCategory;
        event->SourceDetails = context->SourceDetails;
        event->Milestone = context->Milestone;
        event->Location = context->Location;
        event->FeatureInstanceId = context->FeatureInstanceId;
        // Copied whole, so the event does not depend on the caller's context object staying alive.
        event->ChangeContext = *context;
    }
    analytics_->LogEvent(event);
}

// For changes that are not purchases, such as a withdrawal or a deposit, and so have no purchase
// type to name. It goes through the longer form so that the balance sender runs first here too.
void AnalyticsReporter::LogEconomyChanged(const std::string& economyChangedId,
                                          const std::string& transactionType, const Context* context) {
    LogEconomyChanged(economyChangedId, std::string(), transactionType, context);
}

// Logs one event per list entry. An item listed twice gives two events with their own amounts but
// the same total, because the whole delivery is already done.
void AnalyticsReporter::LogItemsDelivered(const std::string& economyChangedId,
                                          const std::vector<GameItems::GameItemAmount>& items,
                                          const Context* /*context*/) {
    // Fetched once for the whole list; the provider and the map it returns may each be null.
    const auto properties = eventProperties_ ? eventProperties_->Get() : nullptr;
    for (const auto& item : items) {
        auto event = std::make_shared<AnalyticsEvents::GameEconomy::GameItemReceivedEvent>();
        event->EconomyChangeId = economyChangedId;
        event->Domain = item.Id.DomainName();
        event->GameItemId = item.Id.ItemName();
        event->Amount = item.Amount;
        // An item missing from the map counts as not automatically used.
        bool automatic = false;
        if (properties) {
            auto found = properties->find(item.Id);
            automatic = found != properties->end() && found->second.automaticallyUsed;
        }
        event->AutomaticallyUsed = automatic;
        // The total after the change: with 10 held before and 5 delivered, Amount says 5 and this
        // reads 15.
        event->TotalAmount = paymentService_->GetAmount(item.Id);
        analytics_->LogEvent(event);
    }
}

// Takes a single item per call, unlike a delivery; the purchase flow calls it once per cost entry.
void AnalyticsReporter::LogItemsUsed(const std::string& economyChangedId,
                                     const GameItems::GameItemAmount& item, const Context* /*context*/) {
    auto event = std::make_shared<AnalyticsEvents::GameEconomy::GameItemUsedEvent>();
    event->EconomyChangeId = economyChangedId;
    event->Domain = item.Id.DomainName();
    event->GameItemId = item.Id.ItemName();
    event->Amount = item.Amount;
    // Read after the withdrawal, so paying 30 out of 100 reports Amount 30 and TotalAmount 70. The
    // amount is passed on as given, without a minus sign; the event's type tells the direction.
    event->TotalAmount = paymentService_->GetAmount(item.Id);
    analytics_->LogEvent(event);
}

} // namespace KorvaneModules::Purchasing::Analytics

namespace KorvaneModules::Purchasing::Analytics::AnalyticsEvents {

std::vector<EventParameter> ShopPurchaseEvent::Parameters() const {
    return {{"RewardPackageId", Value(RewardPackageId), true},
            {"Tag", Value(Tag), true},
            {"Reward", Value(Reward), true},
            {"CurrencyType", Value(CurrencyType), true}};
}

// Extends the base list instead of repeating it, so a parameter added to the base reaches both
// purchase events.
std::vector<EventParameter> ShopPurchaseCompletedEvent::Parameters() const {
    auto parameters = ShopPurchaseEvent::Parameters();
    parameters.push_back({"DeferredPurchase", Value(DeferredPurchase), true});
    parameters.push_back({"PurchaseSessionId", Optional(PurchaseSessionId), false});
    parameters.push_back({"TransactionId", Optional(TransactionId), false});
    parameters.push_back({"IAPIdentifier", Optional(IAPIdentifier), false});
    return parameters;
}

} // namespace KorvaneModules::Purchasing::Analytics::AnalyticsEvents

namespace KorvaneModules::Purchasing::Analytics::AnalyticsEvents::GameEconomy {

// Only the id is a plain field and so is sent with a value each time; the others can be empty, for
// instance when the change had no context.
std::vector<EventParameter> EconomyChangedEvent::Parameters() const {
    return {{"SourceCategory", Optional(SourceCategory), false},
            {"SourceDetails", Optional(SourceDetails), false},
            {"CurrencyType", Optional(CurrencyType), false},
            {"TransactionType", Optional(TransactionType), false},
            {"EconomyChangeId", Value(EconomyChangeId), true},
            {"Milestone", Optional(Milestone), false},
            {"Location", Optional(Location), false},
            {"FeatureInstanceId", Optional(FeatureInstanceId), false}};
}

// All fields are optional here, so an event with gaps still lists all six names.
std::vector<EventParameter> GameItemReceivedEvent::Parameters() const {
    return {{"EconomyChangeId", Optional(EconomyChangeId), false},
            {"Domain", Optional(Domain), false},
            {"GameItemId", Optional(GameItemId), false},
            {"Amount", Optional(Amount), false},
            {"AutomaticallyUsed", Optional(AutomaticallyUsed), false},
            {"TotalAmount", Optional(TotalAmount), false}};
}

// The same list as for received items but without AutomaticallyUsed, which describes deliveries
// only.
std::vector<EventParameter> GameItemUsedEvent::Parameters() const {
    return {{"EconomyChangeId", Optional(EconomyChangeId), false},
            {"Domain", Optional(Domain), false},
            {"GameItemId", Optional(GameItemId), false},
            {"Amount", Optional(Amount), false},
            {"TotalAmount", Optional(TotalAmount), false}};
}

} // namespace KorvaneModules::Purchasing::Analytics::AnalyticsEvents::GameEconomy
