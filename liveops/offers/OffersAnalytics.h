/*
 * Defines the events that describe an offer's life, from activation through purchase to
 * deactivation, and the interface that reports them. The events form a small hierarchy: a common
 * base, a purchase layer above it, and final classes that add a name and sometimes fields. The
 * reporter fills an event's public fields, and Parameters() lists them as names and values.
 * Developer logging is separate: two loggers share one interface, one discarding its messages and
 * the other writing them.
 */
#pragma once

#include "base/logging/ILogCategory.h"
#include "core/analytics/IAnalytics.h"
#include "liveops/offers/OfferEligibility.h"
#include "liveops/offers/OfferInterfaces.h"
#include "platform/system/DateTime.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The offers' analytics events, their reporter and the offers' own logger.
namespace KorvaneModules::Offers {

enum class FlowStartedReason : std::int32_t { Automatic = 0, UserClick = 1 };
// Returns a string literal and never null, so the pointer stays valid for the whole run.
const char* ToString(FlowStartedReason reason);
const char* ToString(OfferTypeEnum type);

// The five parameters every offer event carries.
class OfferBasicEvent : public KorvaneAnalytics::AnalyticsEvent {
public:
    // Overrides take their base's list and append to it. A field added to an event is sent only
    // once Parameters() names it too.
    std::vector<KorvaneAnalytics::EventParameter> Parameters() const override;

    std::string FeatureInstanceId;
    std::string SpecialOfferType;
    // In OfferPrizeInfoEvent the reporter adds a tier suffix, so the value there is not the
    // offer's plain id.
    std::string AnalyticsId;
    // The cool-down's Unix seconds as a date-time; -1 (no state) is one second before 1970.
    System::DateTime GlobalCooldownTimestamp;
    // Empty in deactivation events, whose logging call receives no location.
    std::string Location;
};

// Deriving from this layer is what makes the reporter fill the purchase fields as well as the
// common ones.
class OfferPurchaseBasicEvent : public OfferBasicEvent {
public:
    std::vector<KorvaneAnalytics::EventParameter> Parameters() const override;

    std::int32_t OfferIndex = 0;
    // "IAP", "Coins" or "Free", as given by ToString(OfferTypeEnum).
    std::string PurchaseType;
    std::string IAPIdentifier;
    std::int32_t CoinPrice = 0;
    std::string Rewards;
};

class OfferFlowStartedEvent final : public OfferBasicEvent {
public:
    // A constant, so the name can be read without an instance; EventName() returns the same text.
    static constexpr const char* Name = "specialOfferFlowStarted";
    std::string EventName() const override { return Name; }
    std::vector<KorvaneAnalytics::EventParameter> Parameters() const override;

    // Holds the enum's text, not the enum. Inside this class the member hides the enum of the same
    // name, so a plain FlowStartedReason means the string.
    std::string FlowStartedReason;
};

// Adds no fields, so it inherits Parameters() and sends the five common entries.
class OfferActivatedEvent final : public OfferBasicEvent {
public:
    static constexpr const char* Name = "specialOfferActivated";
    std::string EventName() const override { return Name; }
};

class OfferDeactivatedEvent final : public OfferBasicEvent {
public:
    static constexpr const char* Name = "specialOfferDeactivated";
    std::string EventName() const override { return Name; }
    std::vector<KorvaneAnalytics::EventParameter> Parameters() const override;

    // Also hides an enum of the same name within the class. The reporter sets it to "Expiration",
    // "RewardGiven" or "Debug".
    std::string DeactivationReason;
};

// Carries the purchase layer's ten entries and nothing more, as OfferBuyAbortedEvent does; the two
// differ by name alone.
class OfferBuyStartedEvent final : public OfferPurchaseBasicEvent {
public:
    static constexpr const char* Name = "specialOfferBuyStarted";
    std::string EventName() const override { return Name; }
};

class OfferBuyPurchasedEvent final : public OfferPurchaseBasicEvent {
public:
    static constexpr const char* Name = "specialOfferBuyPurchased";
    std::string EventName() const override { return Name; }
    std::vector<KorvaneAnalytics::EventParameter> Parameters() const override;

    bool DeferredPurchase = false;
    // When unset, it is left out of the parameter list instead of being sent as an empty value.
    std::optional<std::string> TransactionId;
};

class OfferBuyAbortedEvent final : public OfferPurchaseBasicEvent {
public:
    static constexpr const char* Name = "specialOfferBuyAborted";
    std::string EventName() const override { return Name; }
};

class OfferLimitReachedEvent final : public OfferBasicEvent {
public:
    static constexpr const char* Name = "specialOfferLimitReached";
    std::string EventName() const override { return Name; }
    std::vector<KorvaneAnalytics::EventParameter> Parameters() const override;

    std::string BucketIdentifier;
    std::int32_t MaxCapacity = 0;
};

class OfferRejectedEvent final : public OfferBasicEvent {
public:
    static constexpr const char* Name = "specialOfferRejected";
    std::string EventName() const override { return Name; }
};

class OfferPrizeInfoEvent final : public OfferBasicEvent {
public:
    static constexpr const char* Name = "consecutiveOfferPrizeInfo";
    std::string EventName() const override { return Name; }
    std::vector<KorvaneAnalytics::EventParameter> Parameters() const override;

    std::optional<std::string> PrizeId;
    // Zero-based place in the final prize pool, or -1 when the prize is not found there. The -1 is
    // sent like any other number; only an unset value is left out.
    std::optional<std::int32_t> PrizePosition;
};

// Flow and purchase calls take a retriever, calls about the offer itself take the offer, and
// deactivation takes plain values.
class IAnalyticsReporter {
public:
    virtual ~IAnalyticsReporter() = default;
    virtual void LogOfferFlowStarted(IOfferBaseDataRetriever& retriever, FlowStartedReason reason) = 0;
    virtual void LogOfferActivated(IOfferBase& offer) = 0;
    virtual void LogOfferDeactivated(const std::string& featureInstanceId, const std::string& offerType,
                                     const std::string& analyticsId, std::int32_t coolDownTimeStamp,
                                     DeactivationReason deactivationReason) = 0;
    virtual void LogOfferBuyStarted(IOfferBaseDataRetriever& retriever) = 0;
    virtual void LogOfferBuyPurchased(IOfferBaseDataRetriever& retriever,
                                      const std::string& transactionId) = 0;
    virtual void LogOfferBuyAborted(IOfferBaseDataRetriever& retriever) = 0;
    virtual void LogOfferLimitReached(IOfferBase& offer, IOfferBucket& bucket) = 0;
    virtual void LogOfferRejected(IOfferBase& offer) = 0;
    // Nothing without a final prize.
    virtual void LogOfferPrizeInfo(IOffer& offer) = 0;
};

class AnalyticsReporter final : public IAnalyticsReporter {
public:
    // The registry may be null, in which case the cool-down stamp counts as 0. The analytics
    // object is used without a test, so it must be given.
    AnalyticsReporter(std::shared_ptr<Analytics::IAnalytics> analytics,
                      std::shared_ptr<IOffersGlobalCoolDownRegistry> coolDownRegistry)
        : analytics_(std::move(analytics)), coolDownRegistry_(std::move(coolDownRegistry)) {}

    void LogOfferFlowStarted(IOfferBaseDataRetriever& retriever, FlowStartedReason reason) override;
    void LogOfferActivated(IOfferBase& offer) override;
    void LogOfferDeactivated(const std::string& featureInstanceId, const std::string& offerType,
                             const std::string& analyticsId, std::int32_t coolDownTimeStamp,
                             DeactivationReason deactivationReason) override;
    void LogOfferBuyStarted(IOfferBaseDataRetriever& retriever) override;
    void LogOfferBuyPurchased(IOfferBaseDataRetriever& retriever, const std::string& transactionId) override;
    void LogOfferBuyAborted(IOfferBaseDataRetriever& retriever) override;
    void LogOfferLimitReached(IOfferBase& offer, IOfferBucket& bucket) override;
    void LogOfferRejected(IOfferBase& offer) override;
    void LogOfferPrizeInfo(IOffer& offer) override;

private:
    std::int32_t CoolDownStamp(const std::string& offerType);
    void Fill(OfferBasicEvent& event, IOfferBaseDataRetriever& retriever);
    void Fill(OfferPurchaseBasicEvent& event, IOfferBaseDataRetriever& retriever);
    void Fill(OfferBasicEvent& event, IOfferBase& offer);

    std::shared_ptr<Analytics::IAnalytics> analytics_;
    std::shared_ptr<IOffersGlobalCoolDownRegistry> coolDownRegistry_;
};

enum class OffersLogType : std::int32_t { Debug = 0, Warning = 1, Error = 2 };

class OffersLogCategory final : public KorvaneLogging::NamedLogCategory {
public:
    OffersLogCategory() : NamedLogCategory("Offers") {}
    // The instance is built on the first call, which the language makes thread-safe, so its use
    // does not depend on the initialisation order of globals in other source files.
    static const OffersLogCategory& Instance() {
        static const OffersLogCategory instance;
        return instance;
    }
};

class IOffersLogger {
public:
    virtual ~IOffersLogger() = default;
    // The lowest of the three levels: both loggers map it to OffersLogType::Debug.
    virtual void Log(const std::string& message) = 0;
    virtual void Error(const std::string& message) = 0;
    virtual void Warning(const std::string& message) = 0;
};

// The composed default: messages are discarded.
class OffersLogger final : public IOffersLogger {
public:
    void Log(const std::string& message) override { Write(OffersLogType::Debug, message); }
    void Error(const std::string& message) override { Write(OffersLogType::Error, message); }
    void Warning(const std::string& message) override { Write(OffersLogType::Warning, message); }

private:
    // The parameters are unnamed because nothing is read. A caller still pays for building its
    // message, since the string is formed before the call.
    void Write(OffersLogType, const std::string&) {}
};

// For builds that want the offers' lines: the shared logger under "Offers", errors also on the
// engine's console.
class OffersLoggerForBuildsWithCheats final : public IOffersLogger {
public:
    void Log(const std::string& message) override { Write(OffersLogType::Debug, message); }
    void Error(const std::string& message) override { Write(OffersLogType::Error, message); }
    void Warning(const std::string& message) override { Write(OffersLogType::Warning, message); }

private:
    // Chooses the shared logger's level from the type; a value outside the three enumerators
    // writes nothing.
    void Write(OffersLogType type, const std::string& message);
};

} // namespace KorvaneModules::Offers
