/*
 * Turns ad records into named analytics events that carry an ordered list of parameters. An
 * event's constructor hands the name to AdEvent, then appends its values through Required or
 * Optional, which differ just in the flag stored beside the value. Text and Format convert source
 * values first, so a text that is none becomes a null value and an ad format becomes its name.
 * Nothing here sends an event or checks that a required value is present; the filled list is read
 * later through Parameters().
 */
#include "economy/ads/analytics/AdAnalyticsEvents.h"

namespace KorvaneModules::AdsAnalytics {

namespace {

// Keeps none apart from empty: std::nullopt gives a default JSON::Value, while a text that is set
// to "" stays an empty text. A caller that passes "" for an unknown value therefore does not get
// null.
JSON::Value Text(const std::optional<std::string>& text) {
    return text ? JSON::Value(*text) : JSON::Value();
}

// The events built with an Ads::AdFormat all pass it through here, so a change to the names
// AdFormatName returns changes what they report.
JSON::Value Format(Ads::AdFormat format) {
    return JSON::Value(Ads::AdFormatName(format));
}

} // namespace

// The true marks the parameter as required. It is appended even when the value is null, and no
// earlier parameter of the same name is looked for, so a name added twice stays in the list twice.
void AdEvent::Required(std::string parameter, JSON::Value value) {
    parameters_.push_back({std::move(parameter), std::move(value), true});
}

// The entry is stored with the flag false, also when its value is null; it is not dropped here. A
// constructor that wants no entry at all must skip the call, as AdLoadFailedEvent does for
// MediatedNetworkErrorCode.
void AdEvent::Optional(std::string parameter, JSON::Value value) {
    parameters_.push_back({std::move(parameter), std::move(value), false});
}

AdClickedEvent::AdClickedEvent(const AdsMediation::AdInfo& info, Ads::AdFormat format)
    : AdEvent("adClicked") {
    Required("AdFormat", Format(format));
    Required("MediationName", Text(info.MediationName));
    Required("NetworkName", Text(info.NetworkName));
    Optional("Revenue", info.Revenue);
    Optional("UniqueIdentifier", Text(info.UniqueIdentifier));
    Optional("InstanceId", Text(info.InstanceId));
    Optional("InstanceName", Text(info.InstanceName));
    Optional("Placement", Text(info.Placement));
}

AdConditionsMetToDisplayEvent::AdConditionsMetToDisplayEvent(Ads::AdFormat format,
                                                             const std::string& location)
    : AdEvent("adConditionsMetToDisplay") {
    Required("AdFormat", Format(format));
    Required("Location", location);
}

// The error is the main source and adInfo, which may be null, fills in what the error does not
// hold.
AdFailedToShowEvent::AdFailedToShowEvent(const AdsMediation::ErrorInfo& error,
                                         const AdsMediation::AdInfo* adInfo, Ads::AdFormat format)
    : AdEvent("adFailedToShow") {
    Required("AdFormat", Format(format));
    // Takes the first name that is set. With none in the error and "X" in adInfo the event says
    // "X"; with "Y" in the error it says "Y" whatever adInfo holds; with neither the value is
    // null. A name in the error that is set but empty still wins, as the test is on the optional
    // and not on its text.
    Required("MediationName", Text(error.MediationName ? error.MediationName
                                   : adInfo            ? adInfo->MediationName
                                                       : std::nullopt));
    Optional("ErrorCode", error.Code);
    Optional("ErrorMessage", Text(error.Message));
    Optional("NetworkName", adInfo ? Text(adInfo->NetworkName) : JSON::Value());
    Optional("UniqueIdentifier", adInfo ? Text(adInfo->UniqueIdentifier) : JSON::Value());
}

// Nearly all arguments share one type, so two swapped ones still compile. The event's order also
// differs from the argument order: rewards and adsContext are the last arguments but are added
// before WatchDurationSeconds.
AdImpressionCompletedEvent::AdImpressionCompletedEvent(
    Ads::AdFormat format, std::optional<std::string> adProvider, std::optional<std::string> transactionId,
    std::optional<std::string> location, std::optional<std::string> uniqueIdentifier,
    std::optional<std::string> forceCloseReason, std::optional<std::string> networkName,
    double watchDurationSeconds, std::optional<std::string> adUnitId, std::optional<std::string> creativeId,
    std::optional<std::string> rewards, std::optional<std::string> adsContext)
    : AdEvent("adImpressionCompleted") {
    Required("AdFormat", Format(format));
    Optional("AdProvider", Text(adProvider));
    Optional("TransactionId", Text(transactionId));
    Optional("Location", Text(location));
    Optional("UniqueIdentifier", Text(uniqueIdentifier));
    Optional("ForceCloseReason", Text(forceCloseReason));
    Optional("Rewards", Text(rewards));
    Optional("AdsContext", Text(adsContext));
    // Added whatever its value, so 0.0 is reported as it stands; the reporters pass 0.0 when they
    // have no start time.
    Optional("WatchDurationSeconds", watchDurationSeconds);
    Optional("NetworkName", Text(networkName));
    Optional("AdUnitId", Text(adUnitId));
    Optional("CreativeId", Text(creativeId));
}

// Takes no Ads::AdFormat. The format is the text in the mediation's record, sent under Format
// instead of AdFormat.
AdImpressionRevenueEvent::AdImpressionRevenueEvent(const AdsMediation::AdInfo& revenue)
    : AdEvent("adImpressionRevenue") {
    Required("Revenue", revenue.Revenue);
    Required("Ecpm", revenue.Ecpm);
    Required("AdUnitId", Text(revenue.AdUnitIdentifier));
    Required("AdNetwork", Text(revenue.NetworkName));
    Required("Mediation", Text(revenue.MediationName));
    // The sub-network; the network itself is AdNetwork. The mediation's payloads name none: an
    // empty text says there is none, where null would read as a value the game forgot to pass.
    Required("NetworkName", JSON::Value(revenue.SubNetworkName.value_or("")));
    Required("CreativeID", Text(revenue.CreativeId));
    Required("Placement", Text(revenue.Placement));
    Required("Format", Text(revenue.AdFormat));
}

// The context may be null. The event does not keep the pointer, so a caller can pass the address
// of a local.
AdImpressionStartedEvent::AdImpressionStartedEvent(const AdsMediation::AdInfo& info,
                                                   const AdClientContext* context, Ads::AdFormat format)
    : AdEvent("adImpressionStarted") {
    Required("AdFormat", Format(format));
    Required("MediationName", Text(info.MediationName));
    Optional("NetworkName", Text(info.NetworkName));
    Optional("Revenue", info.Revenue);
    Optional("RevenuePrecision", Text(info.RevenuePrecision));
    Optional("UniqueIdentifier", Text(info.UniqueIdentifier));
    Optional("Country", Text(info.Country));
    Optional("Placement", Text(info.Placement));
    Optional("InstanceId", Text(info.InstanceId));
    Optional("InstanceName", Text(info.InstanceName));
    // A null context gives null for these four values, the same as a context whose texts are none.
    Optional("TransactionId", context ? Text(context->TransactionId) : JSON::Value());
    Optional("Location", context ? Text(context->Location) : JSON::Value());
    Optional("Rewards", context ? Text(context->Rewards) : JSON::Value());
    Optional("AdsContext", context ? Text(context->AdsContext) : JSON::Value());
}

AdLoadFailedEvent::AdLoadFailedEvent(const AdsMediation::ErrorInfo& error, Ads::AdFormat format)
    : AdEvent("adLoadFailed") {
    Required("AdFormat", Format(format));
    Required("MediationName", Text(error.MediationName));
    Optional("ErrorCode", error.Code);
    Optional("ErrorMessage", Text(error.Message));
    // A code that is none adds no entry at all, unlike the message below, which is added as null.
    if (error.MediatedNetworkErrorCode) Optional("MediatedNetworkErrorCode", *error.MediatedNetworkErrorCode);
    Optional("MediatedNetworkErrorMessage", Text(error.MediatedNetworkErrorMessage));
}

AdLoadSucceededEvent::AdLoadSucceededEvent(const AdsMediation::AdLoadInfo& info, Ads::AdFormat format)
    : AdEvent("adLoadSucceeded") {
    Required("AdFormat", Format(format));
    Required("MediationName", Text(info.MediationName));
    Required("NetworkName", Text(info.NetworkName));
    Optional("Revenue", info.Revenue);
    Optional("UniqueIdentifier", Text(info.UniqueIdentifier));
    Required("LoadTimeMs", info.LoadTimeMs);
    // None becomes 0.0 here, so the event does not tell an unknown value from a real zero.
    Optional("Ecpm", info.LoadEcpm.value_or(0.0));
    Optional("LifecycleId", Text(info.LifecycleId));
    Optional("Instances", Text(info.Instances));
    Optional("InstanceId", Text(info.InstanceId));
    Optional("InstanceName", Text(info.InstanceName));
    Optional("Placement", Text(info.Placement));
}

AdPlacementButtonClicked::AdPlacementButtonClicked(Ads::AdFormat format, const std::string& location)
    : AdEvent("adPlacementButtonClicked") {
    Required("AdFormat", Format(format));
    Required("Location", location);
}

AdPlacementDisplayedEvent::AdPlacementDisplayedEvent(std::optional<std::string> location,
                                                     std::optional<std::string> rewards,
                                                     std::optional<std::string> transactionId,
                                                     std::optional<std::string> adProvider,
                                                     std::optional<std::string> uniqueIdentifier,
                                                     std::optional<std::string> adsContext)
    : AdEvent("adPlacementDisplayed") {
    Required("Location", Text(location));
    Required("Rewards", Text(rewards));
    Required("TransactionId", Text(transactionId));
    Optional("AdProvider", Text(adProvider));
    Optional("UniqueIdentifier", Text(uniqueIdentifier));
    Optional("AdsContext", Text(adsContext));
}

AdRequestEvent::AdRequestEvent(Ads::AdFormat format, std::optional<std::string> adProvider,
                               std::optional<std::string> adUnit)
    : AdEvent("adRequest") {
    // Required is a mark and not a check: the request reporter passes none here when it has no
    // mediation data.
    Required("AdProvider", Text(adProvider));
    Required("AdFormat", Format(format));
    Optional("AdUnit", Text(adUnit));
}

// The four texts have one type, so their order matters: name, rewarded video, interstitial,
// banner.
ActiveAdConfigurationChangedEvent::ActiveAdConfigurationChangedEvent(
    std::optional<std::string> configName, std::optional<std::string> rewardedVideoLevelBucketName,
    std::optional<std::string> interstitialLevelBucketName, std::optional<std::string> bannerLevelBucketName)
    : AdEvent("activeAdConfigurationChanged") {
    Optional("ConfigName", Text(configName));
    Optional("RewardedVideoLevelBucketName", Text(rewardedVideoLevelBucketName));
    Optional("InterstitialLevelBucketName", Text(interstitialLevelBucketName));
    Optional("BannerLevelBucketName", Text(bannerLevelBucketName));
}

} // namespace KorvaneModules::AdsAnalytics
