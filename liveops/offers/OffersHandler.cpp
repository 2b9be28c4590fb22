/*
 * Supplies the offer feature's behaviour to the feature manager: fresh per-instance state, merging
 * of local and cloud state, metadata upgrades and the expiry reminder. A new record takes its
 * purchase allowance from the instance's metadata, and later merges weigh two such records against
 * each other. Instance state is taken mostly from one winning copy, while type state is settled
 * field by field. The manager and the configuration are held weakly, so each method that uses them
 * locks them first and has a fallback for when they are gone.
 */
#include "liveops/offers/OffersHandler.h"

#include "core/localization/L.h"
#include "foundation/configuration/ConfigurationInterfaces.h"
#include "liveops/offers/OfferMetaDataUpgrader.h"
#include "platform/system/Format.h"

#include <algorithm>
#include <string>

namespace KorvaneModules::Offers {

std::int32_t OfferMetaDataVersionUpgrader::Version() const {
    return OfferMetaDataUpgrader::MetaDataVersion;
}

std::shared_ptr<JSON::Hashtable>
OfferMetaDataVersionUpgrader::UpgradeMetaData(const JSON::Hashtable& metaData, std::int32_t fromVersion,
                                              std::int32_t toVersion) {
    // The input is const, so the in-place upgrade works on a copy and the caller gets that copy
    // back.
    auto upgraded = std::make_shared<JSON::Hashtable>(metaData);
    OfferMetaDataUpgrader::UpgradeMetaData(*upgraded, fromVersion, toVersion);
    return upgraded;
}

// A null upgrader is replaced here because MetaDataVersion and UpgradeMetaData call through
// upgrader_ without a check. The first two arguments end up in weak pointers, so somebody else
// must keep those objects alive for as long as the handler should be able to use them.
OffersHandler::OffersHandler(
    std::shared_ptr<Configuration::IConfigurationGetterFactory> configurationGetterFactory,
    std::shared_ptr<FeatureManager::IFeatureManager> featureManager,
    std::shared_ptr<IOfferMetaDataUpgrader> offerMetaDataUpgrader)
    : configurationGetterFactory_(std::move(configurationGetterFactory)),
      featureManager_(std::move(featureManager)),
      upgrader_(offerMetaDataUpgrader ? std::move(offerMetaDataUpgrader)
                                      : std::make_shared<OfferMetaDataVersionUpgrader>()) {}

std::shared_ptr<OffersInstanceCustomData>
OffersHandler::NewFeatureInstanceCustomData(const FeatureManager::FeatureData& featureData) {
    auto data = std::make_shared<OffersInstanceCustomData>();
    const auto featureManager = featureManager_.lock();
    const auto metaData =
        featureManager ? featureManager->GetFeatureInstanceMetaData<OfferMetaData>(featureData) : nullptr;
    // Without the manager, the metadata or a positive amount, PurchasesLeft keeps the record's own
    // default; a configured 0 or negative amount is therefore not copied.
    if (metaData && metaData->PurchaseCount && metaData->PurchaseCount->Amount > 0)
        data->PurchasesLeft = metaData->PurchaseCount->Amount;
    return data;
}

namespace {

// An absent list counts as 0, the same as an empty one, so the merges below can compare sizes
// without checking for presence. For lists of strings this overload is preferred to the template.
std::size_t CountOf(const std::optional<std::vector<std::string>>& list) {
    return list ? list->size() : 0;
}

template <class T> std::size_t CountOf(const std::optional<std::vector<T>>& list) {
    return list ? list->size() : 0;
}

} // namespace

void OffersHandler::MergeFeatureInstanceStates(std::shared_ptr<OffersInstanceCustomData>& toMerge,
                                               const std::shared_ptr<OffersInstanceCustomData>& current,
                                               const std::shared_ptr<OffersInstanceCustomData>& cloud) {
    if (!current || !cloud) {
        // Nothing to weigh: the copy that exists is the state.
        if (!toMerge) toMerge = current ? current : cloud;
        // If toMerge was already set it stays untouched, and if it was null it now shares the
        // surviving copy instead of duplicating it. With both copies missing it remains null.
        return;
    }
    if (!toMerge) toMerge = std::make_shared<OffersInstanceCustomData>();
    const std::size_t currentCount = CountOf(current->PurchasedOffers);
    const std::size_t cloudCount = CountOf(cloud->PurchasedOffers);
    const OffersInstanceCustomData* winner = cloud.get();
    // The longer purchase list wins, and DidShowTimeStamp only breaks a tie; a full tie goes to
    // the cloud. With 2 local purchases against 1 in the cloud, current wins even if the cloud's
    // timestamp is later.
    if (currentCount > cloudCount ||
        (currentCount == cloudCount && current->DidShowTimeStamp > cloud->DidShowTimeStamp))
        winner = current.get();
    // Taken before writing: toMerge may be one of the two copies.
    const std::int32_t purchasesLeft = std::min(current->PurchasesLeft, cloud->PurchasesLeft);
    auto purchased = winner->PurchasedOffers;
    auto finalPrize = winner->FinalPrize;
    const std::int32_t didShow = winner->DidShowTimeStamp;
    const bool finalPrizeReceived = winner->FinalPrizeReceived;
    const bool hasBeenShown = winner->HasBeenShown;
    toMerge->PurchasedOffers = std::move(purchased);
    toMerge->FinalPrize = std::move(finalPrize);
    toMerge->DidShowTimeStamp = didShow;
    toMerge->FinalPrizeReceived = finalPrizeReceived;
    toMerge->HasBeenShown = hasBeenShown;
    // This value is not tied to the winner: it is the lower of the two. If the winner has 3 left
    // and the other copy 1, the merged record has 1.
    toMerge->PurchasesLeft = purchasesLeft;
}

void OffersHandler::MergeFeatureTypeState(std::shared_ptr<OffersTypeCustomData>& toMerge,
                                          const std::shared_ptr<OffersTypeCustomData>& current,
                                          const std::shared_ptr<OffersTypeCustomData>& cloud) {
    if (!current || !cloud) {
        if (!toMerge) toMerge = current ? current : cloud;
        return;
    }
    if (!toMerge) toMerge = std::make_shared<OffersTypeCustomData>();
    // The later cooldown timestamp is kept, whichever copy it comes from.
    const std::int32_t cooldown = std::max(current->GlobalCooldownTimestamp, cloud->GlobalCooldownTimestamp);
    // Each of the three lists is taken whole from one side by size, not joined entry by entry. On
    // equal sizes this one comes from the cloud, while PrizesShown and PendingRewards below come
    // from current.
    auto pendingPurchases = CountOf(current->PendingPurchases) > CountOf(cloud->PendingPurchases)
                                ? current->PendingPurchases
                                : cloud->PendingPurchases;
    auto prizesShown = CountOf(cloud->PrizesShown) > CountOf(current->PrizesShown) ? cloud->PrizesShown
                                                                                   : current->PrizesShown;
    auto pendingRewards = CountOf(cloud->PendingRewards) > CountOf(current->PendingRewards)
                              ? cloud->PendingRewards
                              : current->PendingRewards;
    // All results were computed into locals first, so writing is correct even when toMerge is the
    // same object as current or cloud.
    toMerge->GlobalCooldownTimestamp = cooldown;
    toMerge->PendingPurchases = std::move(pendingPurchases);
    toMerge->PrizesShown = std::move(prizesShown);
    toMerge->PendingRewards = std::move(pendingRewards);
}

std::shared_ptr<FeatureManager::DataClasses::FeatureNotificationSettings>
OffersHandler::FeatureNotificationSettings() {
    const auto factory = configurationGetterFactory_.lock();
    const auto config = factory ? factory->GetConfiguration<OffersConfig>()->Get() : nullptr;
    // A null result covers both a configuration factory that is gone and a missing configuration
    // record.
    return config ? config->FeatureNotificationSettings : nullptr;
}

std::string OffersHandler::GetNotificationText(System::TimeSpan beforeEnd,
                                               const FeatureManager::ActivatedFeatureInstanceData& instance) {
    // The span's components, not its totals: 1 day 30 minutes reads as 30 minutes.
    const bool inHours = beforeEnd.Hours() >= 1;
    // Minutes are used only when the hours component is 0: 2 hours 45 minutes gives "2" with the
    // hours word, 45 minutes gives "45" with the minutes word, and 40 seconds gives "0" minutes.
    const int count = inHours ? beforeEnd.Hours() : beforeEnd.Minutes();
    const std::string timeText = std::to_string(count) + " " + L::Get(inHours ? "hours" : "minutes");
    std::string displayName;
    const auto featureManager = featureManager_.lock();
    if (const auto& featureData = instance.GetFeatureData(); featureData && featureManager)
        if (const auto metaData = featureManager->GetFeatureInstanceMetaData<OfferMetaData>(*featureData))
            if (metaData->Overview) displayName = metaData->Overview->NotificationDisplayName.value_or("");
    // The sentence is localized before its placeholders are filled, so a translation can place {0}
    // and {1} where its grammar needs them. Without metadata or an overview the name is an empty
    // string.
    return System::Format(L::Get("The {0} will expire in {1}!"), displayName, timeText);
}

} // namespace KorvaneModules::Offers
