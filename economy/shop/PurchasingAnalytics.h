/*
 * Defines the shop's analytics events and the two reporters that deal with them. AnalyticsReporter
 * builds event objects and sends them at once; LegacyAnalyticsInterceptor wraps another reporter
 * and lets only the purchase calls through. An event names itself through EventName and lists its
 * payload through Parameters, so a new field must also be added to that list to be sent. For a
 * purchase the shop calls in a fixed order: started, economy change, items received, items used,
 * completed.
 */
#pragma once

#include "core/analytics/IAnalytics.h"
#include "economy/purchasing/IAnalyticsReporter.h"
#include "economy/purchasing/IShop.h"

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace KorvaneModules::Purchasing {
class IPaymentService;
class ISendGameItemsBalanceEvent;
} // namespace KorvaneModules::Purchasing

namespace KorvaneModules::Purchasing::Analytics::AnalyticsEvents {

// Common base of the started and completed events. It leaves EventName to them and supplies the
// parameters they have in common.
class ShopPurchaseEvent : public KorvaneAnalytics::AnalyticsEvent {
public:
    std::vector<KorvaneAnalytics::EventParameter> Parameters() const override;

    std::string RewardPackageId;
    std::string Tag;
    // The purchase's items as RewardText writes them.
    std::string Reward;
    // Holds the purchase's type name, the same text the economy change event gets for an exchange.
    std::string CurrencyType;
};

// Adds only its name and inherits the base parameters as they are.
class ShopPurchaseStartedEvent final : public ShopPurchaseEvent {
public:
    static constexpr const char* Name = "shopPurchaseStarted";
    std::string EventName() const override { return Name; }
};

// Adds the outcome of the payment to the base parameters. The shop sends it last, after the
// delivery and the item events.
class ShopPurchaseCompletedEvent final : public ShopPurchaseEvent {
public:
    static constexpr const char* Name = "shopPurchaseCompleted";
    std::string EventName() const override { return Name; }
    std::vector<KorvaneAnalytics::EventParameter> Parameters() const override;

    // Taken from the reporter's isDeferred argument; the shop's own purchase flow passes false.
    bool DeferredPurchase = false;
    // Unset until the reporter copies it from the purchase info, as is the transaction id.
    std::optional<std::string> PurchaseSessionId;
    std::optional<std::string> TransactionId;
    std::optional<std::string> IAPIdentifier;
};

} // namespace KorvaneModules::Purchasing::Analytics::AnalyticsEvents

namespace KorvaneModules::Purchasing::Analytics::AnalyticsEvents::GameEconomy {

// One change of the player's items: "Exchange", "Withdrawal" or "Deposit".
class EconomyChangedEvent final : public KorvaneAnalytics::AnalyticsEvent {
public:
    static constexpr const char* Name = "economyChange";
    std::string EventName() const override { return Name; }
    std::vector<KorvaneAnalytics::EventParameter> Parameters() const override;

    std::optional<std::string> SourceCategory;
    std::optional<std::string> SourceDetails;
    std::optional<std::string> CurrencyType;
    std::optional<std::string> TransactionType;
    // A plain string and not an optional, since this id is what ties the item events to the
    // change.
    std::string EconomyChangeId;
    std::optional<std::string> Milestone;
    std::optional<std::string> Location;
    std::optional<std::string> FeatureInstanceId;
    // Not a parameter: the change's whole context, for whoever reads the event in the game.
    std::optional<Context> ChangeContext;
};

// One entry of a delivery. Its EconomyChangeId matches that of the EconomyChangedEvent the shop
// logs just before it.
class GameItemReceivedEvent final : public KorvaneAnalytics::AnalyticsEvent {
public:
    static constexpr const char* Name = "gameItemReceived";
    std::string EventName() const override { return Name; }
    std::vector<KorvaneAnalytics::EventParameter> Parameters() const override;

    std::optional<std::string> EconomyChangeId;
    std::optional<std::string> Domain;
    std::optional<std::string> GameItemId;
    // The amount moved by this change, while TotalAmount is what the payment service reports once
    // it is done.
    std::optional<std::int32_t> Amount;
    // Set by the reporter from the event properties; false for an item they do not list.
    std::optional<bool> AutomaticallyUsed;
    std::optional<std::int32_t> TotalAmount;
};

// One item that was paid, either as part of a purchase's price or through a plain spend.
class GameItemUsedEvent final : public KorvaneAnalytics::AnalyticsEvent {
public:
    static constexpr const char* Name = "gameItemUsed";
    std::string EventName() const override { return Name; }
    std::vector<KorvaneAnalytics::EventParameter> Parameters() const override;

    std::optional<std::string> EconomyChangeId;
    std::optional<std::string> Domain;
    std::optional<std::string> GameItemId;
    std::optional<std::int32_t> Amount;
    std::optional<std::int32_t> TotalAmount;
};

} // namespace KorvaneModules::Purchasing::Analytics::AnalyticsEvents::GameEconomy

namespace KorvaneModules::Purchasing::Products {

// Settings per item for the received event; an item needs an entry only if its flag is to be true.
struct EventProperties {
    bool automaticallyUsed = false;
};

using EventPropertiesMap =
    std::unordered_map<GameItems::GameItemId, EventProperties, GameItems::GameItemIdHash>;

// Which delivered items count as used at once.
class IGameItemEventProperties {
public:
    virtual ~IGameItemEventProperties() = default;
    // May return null, which the reporter treats like an empty map. The map is const, so a reader
    // cannot change it through this pointer.
    virtual std::shared_ptr<const EventPropertiesMap> Get() = 0;
};

} // namespace KorvaneModules::Purchasing::Products

namespace KorvaneModules::Purchasing::Analytics {

// Sends each report straight on, without queueing or reordering, so order and timing are up to the
// caller. Log a change only after the items have moved, because totals are read at that moment.
class AnalyticsReporter final : public IAnalyticsReporter {
public:
    // Analytics and payment service must not be null; event properties and balance sender may be.
    AnalyticsReporter(std::shared_ptr<KorvaneModules::Analytics::IAnalytics> analytics,
                      std::shared_ptr<Products::IGameItemEventProperties> eventProperties,
                      std::shared_ptr<IPaymentService> paymentService,
                      std::shared_ptr<ISendGameItemsBalanceEvent> balanceEvent);

    void LogPurchaseStarted(const Purchase& purchase,
                            const std::optional<std::string>& analyticsTag) override;
    void LogPurchaseCompleted(const Purchase& purchase, const GameItems::PurchaseInfoDto& info,
                              bool isDeferred) override;
    void LogEconomyChanged(const std::string& economyChangedId, const std::string& purchaseType,
                           const std::string& transactionType, const Context* context) override;
    void LogEconomyChanged(const std::string& economyChangedId, const std::string& transactionType,
                           const Context* context) override;
    void LogItemsDelivered(const std::string& economyChangedId,
                           const std::vector<GameItems::GameItemAmount>& items,
                           const Context* context) override;
    void LogItemsUsed(const std::string& economyChangedId, const GameItems::GameItemAmount& item,
                      const Context* context) override;

private:
    std::shared_ptr<KorvaneModules::Analytics::IAnalytics> analytics_;
    std::shared_ptr<Products::IGameItemEventProperties> eventProperties_;
    std::shared_ptr<IPaymentService> paymentService_;
    // The builder gives the same sender to the balance event scheduler, so a balance can be
    // triggered from either place.
    std::shared_ptr<ISendGameItemsBalanceEvent> balanceEvent_;
};

// The older purchase forms report only the purchase itself.
class LegacyAnalyticsInterceptor final : public IAnalyticsReporter {
public:
    // The inner reporter must not be null, as both purchase calls go straight to it.
    explicit LegacyAnalyticsInterceptor(std::shared_ptr<IAnalyticsReporter> inner)
        : inner_(std::move(inner)) {}
    void LogPurchaseStarted(const Purchase& purchase,
                            const std::optional<std::string>& analyticsTag) override {
        inner_->LogPurchaseStarted(purchase, analyticsTag);
    }
    void LogPurchaseCompleted(const Purchase& purchase, const GameItems::PurchaseInfoDto& info,
                              bool isDeferred) override {
        inner_->LogPurchaseCompleted(purchase, info, isDeferred);
    }
    // Dropping this call also skips the balance sender, which AnalyticsReporter runs at the start
    // of its own version.
    void LogEconomyChanged(const std::string&, const std::string&, const std::string&,
                           const Context*) override {}
    void LogEconomyChanged(const std::string&, const std::string&, const Context*) override {}
    // The items themselves are still delivered and paid as usual; only their events are dropped.
    void LogItemsDelivered(const std::string&, const std::vector<GameItems::GameItemAmount>&,
                           const Context*) override {}
    void LogItemsUsed(const std::string&, const GameItems::GameItemAmount&, const Context*) override {}
    void LogGameItemsBalance(const std::vector<GameItems::GameItemAmount>& /*balance*/) {}

private:
    std::shared_ptr<IAnalyticsReporter> inner_;
};

// "Domain|Item" x amount, joined by "," without blanks.
std::string RewardText(const Purchase& purchase);

} // namespace KorvaneModules::Purchasing::Analytics
