/*
 * Turns offer activity into analytics events and sends them through the IAnalytics object. A Log
 * method creates its event, sets the common fields, adds its own and only then hands the event
 * over. Most use a Fill overload for the common fields, while deactivation sets them directly.
 * Parameters() lists an event's fields starting with those of its base class. The logger at the
 * end works independently of the reporter.
 */
#include "liveops/offers/OffersAnalytics.h"

#include "base/logging/Log.h"
#include "platform/engine/core/Debug.h"

namespace KorvaneModules::Offers {

using JSON::Value;
using KorvaneAnalytics::EventParameter;

// The test names only UserClick, so any other value, a newly added one included, reads
// "Automatic".
const char* ToString(FlowStartedReason reason) {
    return reason == FlowStartedReason::UserClick ? "UserClick" : "Automatic";
}

const char* ToString(OfferTypeEnum type) {
    // There is no default label, so a compiler can warn when an enumerator is added without a text
    // here.
    switch (type) {
    case OfferTypeEnum::IAP:
        return "IAP";
    case OfferTypeEnum::Coins:
        return "Coins";
    case OfferTypeEnum::Free:
        return "Free";
    }
    // Reached only by a value that matches no case, such as one cast from a number. Running off
    // the end of a non-void function would be undefined behaviour.
    return "";
}

// The texts are spelled out, so renaming an enumerator does not change what the deactivation event
// carries.
const char* ToString(DeactivationReason reason) {
    switch (reason) {
    case DeactivationReason::Expiration:
        return "Expiration";
    case DeactivationReason::RewardGiven:
        return "RewardGiven";
    case DeactivationReason::Debug:
        return "Debug";
    }
    return "";
}

// The last member of each entry is true for parameters that are added unconditionally and false
// for those built from an optional field, such as TransactionId.
std::vector<EventParameter> OfferBasicEvent::Parameters() const {
    return {
        {"FeatureInstanceId", Value(FeatureInstanceId), true},
        {"SpecialOfferType", Value(SpecialOfferType), true},
        {"AnalyticsId", Value(AnalyticsId), true},
        {"GlobalCooldownTimestamp", Value(GlobalCooldownTimestamp.ToString()), true},
        {"Location", Value(Location), true},
    };
}

std::vector<EventParameter> OfferPurchaseBasicEvent::Parameters() const {
    // The base list comes first, so the result has ten entries: five common ones and five about
    // the purchase.
    auto parameters = OfferBasicEvent::Parameters();
    parameters.push_back({"OfferIndex", Value(OfferIndex), true});
    parameters.push_back({"PurchaseType", Value(PurchaseType), true});
    parameters.push_back({"IAPIdentifier", Value(IAPIdentifier), true});
    parameters.push_back({"CoinPrice", Value(CoinPrice), true});
    parameters.push_back({"Rewards", Value(Rewards), true});
    return parameters;
}

std::vector<EventParameter> OfferFlowStartedEvent::Parameters() const {
    auto parameters = OfferBasicEvent::Parameters();
    parameters.push_back({"FlowStartedReason", Value(FlowStartedReason), true});
    return parameters;
}

std::vector<EventParameter> OfferDeactivatedEvent::Parameters() const {
    auto parameters = OfferBasicEvent::Parameters();
    parameters.push_back({"DeactivationReason", Value(DeactivationReason), true});
    return parameters;
}

std::vector<EventParameter> OfferBuyPurchasedEvent::Parameters() const {
    // Starts from the purchase level, not from OfferBasicEvent, to keep OfferIndex through
    // Rewards. The list ends up with eleven entries, or twelve with a transaction id.
    auto parameters = OfferPurchaseBasicEvent::Parameters();
    parameters.push_back({"DeferredPurchase", Value(DeferredPurchase), true});
    // Tests whether the optional is set, not whether its text is empty: an empty transaction id
    // still yields a parameter.
    if (TransactionId) parameters.push_back({"TransactionId", Value(*TransactionId), false});
    return parameters;
}

std::vector<EventParameter> OfferLimitReachedEvent::Parameters() const {
    auto parameters = OfferBasicEvent::Parameters();
    parameters.push_back({"BucketIdentifier", Value(BucketIdentifier), true});
    parameters.push_back({"MaxCapacity", Value(MaxCapacity), true});
    return parameters;
}

std::vector<EventParameter> OfferPrizeInfoEvent::Parameters() const {
    auto parameters = OfferBasicEvent::Parameters();
    // The two fields are tested separately, so the list can have five, six or seven entries.
    if (PrizeId) parameters.push_back({"PrizeId", Value(*PrizeId), false});
    if (PrizePosition) parameters.push_back({"PrizePosition", Value(*PrizePosition), false});
    return parameters;
}

std::int32_t AnalyticsReporter::CoolDownStamp(const std::string& offerType) {
    // A null registry and a null cool-down both give 0, which becomes midnight UTC on 1 January
    // 1970. A stored stamp of -1 stays distinct from that, one second earlier.
    const auto coolDown = coolDownRegistry_ ? coolDownRegistry_->Get(offerType) : nullptr;
    return coolDown ? coolDown->GetCoolDownTimeStamp() : 0;
}

void AnalyticsReporter::Fill(OfferBasicEvent& event, IOfferBaseDataRetriever& retriever) {
    event.FeatureInstanceId = retriever.GetFeatureInstanceId();
    event.SpecialOfferType = retriever.GetOfferType();
    event.AnalyticsId = retriever.GetAnalyticsId();
    event.Location = retriever.GetLocation();
    // Reads SpecialOfferType, so it must come after that field is set; otherwise the lookup would
    // use an empty type.
    event.GlobalCooldownTimestamp =
        System::DateTime::FromUnixTimeSeconds(CoolDownStamp(event.SpecialOfferType));
}

void AnalyticsReporter::Fill(OfferPurchaseBasicEvent& event, IOfferBaseDataRetriever& retriever) {
    // The cast selects the overload for the common fields. Without it the event would match this
    // same overload and the call would recurse without end.
    Fill(static_cast<OfferBasicEvent&>(event), retriever);
    event.OfferIndex = retriever.GetOfferIndex();
    event.PurchaseType = ToString(retriever.GetPurchaseType());
    event.IAPIdentifier = retriever.GetIAPIdentifier();
    event.CoinPrice = retriever.GetCoinPrice();
    event.Rewards = retriever.GetCommaSeparatedRewardList();
}

// Sets the same five fields as the retriever overload. A new common field has to be added to both,
// and to LogOfferDeactivated.
void AnalyticsReporter::Fill(OfferBasicEvent& event, IOfferBase& offer) {
    event.FeatureInstanceId = offer.FeatureInstanceId();
    event.SpecialOfferType = offer.GetOfferType();
    event.AnalyticsId = offer.GetAnalyticsId();
    event.Location = offer.GetLocation();
    event.GlobalCooldownTimestamp =
        System::DateTime::FromUnixTimeSeconds(CoolDownStamp(event.SpecialOfferType));
}

void AnalyticsReporter::LogOfferFlowStarted(IOfferBaseDataRetriever& retriever, FlowStartedReason reason) {
    auto event = std::make_shared<OfferFlowStartedEvent>();
    Fill(*event, retriever);
    event->FlowStartedReason = ToString(reason);
    analytics_->LogEvent(event);
}

void AnalyticsReporter::LogOfferActivated(IOfferBase& offer) {
    auto event = std::make_shared<OfferActivatedEvent>();
    Fill(*event, offer);
    analytics_->LogEvent(event);
}

// Works from plain values, so the caller needs no offer object. The cool-down stamp is the
// caller's, and the registry is not asked.
void AnalyticsReporter::LogOfferDeactivated(const std::string& featureInstanceId,
                                            const std::string& offerType, const std::string& analyticsId,
                                            std::int32_t coolDownTimeStamp,
                                            DeactivationReason deactivationReason) {
    auto event = std::make_shared<OfferDeactivatedEvent>();
    event->FeatureInstanceId = featureInstanceId;
    event->SpecialOfferType = offerType;
    event->AnalyticsId = analyticsId;
    event->GlobalCooldownTimestamp = System::DateTime::FromUnixTimeSeconds(coolDownTimeStamp);
    // No location is passed in, so the parameter goes out as an empty text and the event keeps its
    // five common entries.
    event->Location = std::string();
    event->DeactivationReason = ToString(deactivationReason);
    analytics_->LogEvent(event);
}

void AnalyticsReporter::LogOfferBuyStarted(IOfferBaseDataRetriever& retriever) {
    auto event = std::make_shared<OfferBuyStartedEvent>();
    // Resolves to the purchase overload, because OfferPurchaseBasicEvent is the nearer base.
    // Changing the event's base class would change which fields are filled.
    Fill(*event, retriever);
    analytics_->LogEvent(event);
}

void AnalyticsReporter::LogOfferBuyPurchased(IOfferBaseDataRetriever& retriever,
                                             const std::string& transactionId) {
    auto event = std::make_shared<OfferBuyPurchasedEvent>();
    Fill(*event, retriever);
    event->DeferredPurchase = false;
    event->TransactionId = transactionId;
    analytics_->LogEvent(event);
}

void AnalyticsReporter::LogOfferBuyAborted(IOfferBaseDataRetriever& retriever) {
    auto event = std::make_shared<OfferBuyAbortedEvent>();
    Fill(*event, retriever);
    analytics_->LogEvent(event);
}

void AnalyticsReporter::LogOfferLimitReached(IOfferBase& offer, IOfferBucket& bucket) {
    auto event = std::make_shared<OfferLimitReachedEvent>();
    Fill(*event, offer);
    event->BucketIdentifier = bucket.Identifier();
    event->MaxCapacity = bucket.MaxCapacity();
    analytics_->LogEvent(event);
}

void AnalyticsReporter::LogOfferRejected(IOfferBase& offer) {
    auto event = std::make_shared<OfferRejectedEvent>();
    Fill(*event, offer);
    analytics_->LogEvent(event);
}

void AnalyticsReporter::LogOfferPrizeInfo(IOffer& offer) {
    const auto prizeId = offer.GetPrizeIdentifier();
    if (!prizeId || prizeId->empty()) return;
    auto event = std::make_shared<OfferPrizeInfoEvent>();
    Fill(*event, offer);
    event->PrizeId = *prizeId;
    // Stays -1 when the prize is not in the pool, and is sent even then. With pool ids A, B, B and
    // prize B the position is 1, as the search stops at the first match.
    std::int32_t position = -1;
    const auto pool = offer.GetFinalPrizesPool();
    for (std::size_t i = 0; i < pool.size(); ++i)
        if (pool[i].Identifier && *pool[i].Identifier == *prizeId) {
            position = static_cast<std::int32_t>(i);
            break;
        }
    event->PrizePosition = position;
    const auto last = offer.GetLastPurchasedOffer();
    // Without an earlier purchase the tier is -1, so the id "spring" becomes "spring-Tier-1"; with
    // index 2 it becomes "spring-Tier2".
    const std::int32_t tier = last ? offer.GetOfferIndex(last.get()) : -1;
    // Replaces the plain id that Fill stored, so it must come after Fill.
    event->AnalyticsId = offer.GetAnalyticsId() + "-Tier" + std::to_string(tier);
    analytics_->LogEvent(event);
}

void OffersLoggerForBuildsWithCheats::Write(OffersLogType type, const std::string& message) {
    const auto& category = OffersLogCategory::Instance();
    // The text is captured by copy, so the callable does not rely on the caller's string staying
    // alive.
    const auto text = [message] { return message; };
    switch (type) {
    case OffersLogType::Debug:
        KorvaneLogging::Log::Debug(category, text);
        break;
    case OffersLogType::Warning:
        KorvaneLogging::Log::Warning(category, text);
        break;
    case OffersLogType::Error:
        KorvaneLogging::Log::Error(category, text);
        Engine::Debug::LogError(message);
        break;
    }
}

} // namespace KorvaneModules::Offers
