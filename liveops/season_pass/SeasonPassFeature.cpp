/*
 * Connects a season pass to the feature manager: it merges saved states, builds the expiry
 * notification, reads the running season's setups and gives access to the player's record. Setups
 * pass through ActiveMetaData, which rejects a season whose stages fail their check, so the stage
 * and purchase getters, the active-season query and the computed locked tiers all treat such a
 * season as absent. Player state lives in the manager's own records, and the persistence class
 * hands out references into them. Changes made through those references are stored by a later call
 * to Save. When there is no manager, handler or active season, the lookups fall back to empty
 * values or to detached records.
 */
#include "liveops/season_pass/SeasonPassFeature.h"

#include "liveops/season_pass/SeasonPassSourceHelpers.h"
#include "platform/system/Format.h"

#include <algorithm>

namespace FM = KorvaneModules::FeatureManager;
namespace GI = KorvaneModules::GameItems;

namespace KorvaneModules::SeasonPass2 {

using Client::SeasonPass2::SeasonPassClientPurchaseSetups;
using Client::SeasonPass2::SeasonPassClientStagesSetups;
using Detail::ReportError;

// Each of the three dependencies may be empty; every use below tests for that first and then falls
// back to a default or does nothing.
SeasonPassFeatureHandler::SeasonPassFeatureHandler(
    ConfigReader config, std::shared_ptr<FM::Analytics::IFeatureInteractionAnalytics> interactionAnalytics,
    Translator translate)
    : config_(std::move(config)), interactionAnalytics_(std::move(interactionAnalytics)),
      translate_(std::move(translate)) {}

// Never returns null, so callers can dereference the result directly. The reader is called anew
// each time, and without a config the caller gets a fresh default object, so changes made to that
// object are not seen by the next call.
std::shared_ptr<SeasonPassConfig> SeasonPassFeatureHandler::Config() const {
    std::shared_ptr<SeasonPassConfig> config = config_ ? config_() : nullptr;
    return config ? config : std::make_shared<SeasonPassConfig>();
}

// Combines the two saves field by field, keeping the more advanced value: flags are joined with OR
// and points take the maximum. With 120 points here and 90 in the cloud, the result has 120.
void SeasonPassFeatureHandler::MergeFeatureInstanceStates(
    std::shared_ptr<SeasonPassInstanceCustomData>& toMerge,
    const std::shared_ptr<SeasonPassInstanceCustomData>& current,
    const std::shared_ptr<SeasonPassInstanceCustomData>& cloud) {
    // With one side missing, the other is taken as it is, and toMerge then shares that object
    // instead of copying it. If both are missing, toMerge becomes null.
    if (!current || !cloud) {
        toMerge = current ? current : cloud;
        return;
    }
    if (!toMerge) toMerge = std::make_shared<SeasonPassInstanceCustomData>();
    // The lists are copied before anything is written, so the merge still works if toMerge points
    // to one of the inputs. A missing list counts as empty.
    const auto currentClaims = current->RewardsCollected.value_or(std::vector<std::string>());
    const auto cloudClaims = cloud->RewardsCollected.value_or(std::vector<std::string>());
    const auto currentTiers = current->LockedTiers.value_or(std::vector<std::int32_t>());
    const auto cloudTiers = cloud->LockedTiers.value_or(std::vector<std::int32_t>());
    toMerge->IntroShown = current->IntroShown || cloud->IntroShown;
    toMerge->SeasonPassPurchased = current->SeasonPassPurchased || cloud->SeasonPassPurchased;
    toMerge->AccumulatedPoints = std::max(current->AccumulatedPoints, cloud->AccumulatedPoints);
    // The longer claim list is taken whole, and the two are not united. On equal length the cloud
    // list is used.
    toMerge->RewardsCollected = currentClaims.size() > cloudClaims.size() ? currentClaims : cloudClaims;
    // Here the shorter list wins, the reverse of the claims, because fewer locked tiers means more
    // progress: 2 locked against 5 gives the list of 2.
    toMerge->LockedTiers = currentTiers.size() < cloudTiers.size() ? currentTiers : cloudTiers;
}

// Follows the same pattern as the instance merge, for the state kept per feature type: one missing
// side yields the other, the flag is joined with OR, and the longer reward list is taken whole,
// with the cloud winning a tie.
void SeasonPassFeatureHandler::MergeFeatureTypeState(std::shared_ptr<SeasonPassTypeCustomData>& toMerge,
                                                     const std::shared_ptr<SeasonPassTypeCustomData>& current,
                                                     const std::shared_ptr<SeasonPassTypeCustomData>& cloud) {
    if (!current || !cloud) {
        toMerge = current ? current : cloud;
        return;
    }
    if (!toMerge) toMerge = std::make_shared<SeasonPassTypeCustomData>();
    const auto currentItems = current->UnclaimedRewardsData.value_or(std::vector<GI::GameItemAmount>());
    const auto cloudItems = cloud->UnclaimedRewardsData.value_or(std::vector<GI::GameItemAmount>());
    toMerge->HasSeenTutorial = current->HasSeenTutorial || cloud->HasSeenTutorial;
    toMerge->UnclaimedRewardsData = currentItems.size() > cloudItems.size() ? currentItems : cloudItems;
}

void SeasonPassFeatureHandler::FeatureRemovedFromDashboard(const FM::ActivatedFeatureInstanceData& instance) {
    // An end time of 1 is one second after the Unix epoch, so the instance's end lies far in the
    // past.
    if (const auto& data = instance.GetFeatureData()) data->SetEndUnixTime(1);
}

// Only the starting version decides the upgrade; the unnamed last argument is ignored.
std::shared_ptr<JSON::Hashtable> SeasonPassFeatureHandler::UpgradeMetaData(const JSON::Hashtable& metaData,
                                                                           std::int32_t fromVersion,
                                                                           std::int32_t) {
    return UpgradeSeasonPassMetaData(metaData, fromVersion);
}

void SeasonPassFeatureHandler::NotifyFeatureInteracted(const FM::Analytics::FeatureInteractedData& data) {
    if (interactionAnalytics_) interactionAnalytics_->LogFeatureInteracted(data);
}

void SeasonPassFeatureHandler::NotifyFeatureMilestoneReached(
    const FM::Analytics::FeatureMilestoneReachedData& data) {
    if (interactionAnalytics_) interactionAnalytics_->LogFeatureMilestoneReached(data);
}

std::shared_ptr<FM::DataClasses::FeatureNotificationSettings>
SeasonPassFeatureHandler::FeatureNotificationSettings() {
    // Config() never returns null, but the settings pointer inside it is passed on unchanged.
    return Config()->FeatureNotificationSettings;
}

std::string SeasonPassFeatureHandler::GetNotificationText(System::TimeSpan timeLeft,
                                                          const FM::ActivatedFeatureInstanceData& instance) {
    // Without a translator the source text itself is used, so the message still comes out
    // complete.
    auto translate = [this](const std::string& text) { return translate_ ? translate_(text) : text; };
    // Below one hour the count switches to minutes, so the text doesn't say "0 hours": 45 minutes
    // left gives "45 minutes", while 5 hours 20 minutes gives "5 hours".
    const bool minutes = timeLeft.Hours() < 1;
    const int count = minutes ? timeLeft.Minutes() : timeLeft.Hours();
    const std::string timePart = std::to_string(count) + " " + translate(minutes ? "minutes" : "hours");
    std::string name;
    // The raw table is enough for the name; the decoded record is the manager's to cache.
    if (const auto& data = instance.GetFeatureData(); data && data->MetaData) {
        // The name stays empty if the key is absent or its value is not a string; the notification
        // is still built.
        if (const JSON::Value* found = data->MetaData->Find("dn"))
            if (const std::string* text = found->AsString()) name = *text;
    }
    // The template is translated before the values are filled in, so a translation has to keep
    // both {0} and {1}. The name is itself passed through the translator as a key.
    return System::Format(translate("The {0} will expire in {1}!"), translate(name), timePart);
}

// ---- Active data ---------------------------------------------------------------------------------

SeasonPassActiveDataRetriever::SeasonPassActiveDataRetriever(
    std::shared_ptr<FM::IFeatureManager> featureManager, FM::FeatureHandler handler,
    std::shared_ptr<Analytics::IAnalytics> analytics)
    : featureManager_(std::move(featureManager)), handler_(std::move(handler)),
      analytics_(std::move(analytics)) {}

// Returns the running season's decoded metadata, or null if there is no active season, it can't be
// decoded, or its stages fail the check. The other getters build on this, so a new validity rule
// belongs here.
std::shared_ptr<SeasonPassMetaData> SeasonPassActiveDataRetriever::ActiveMetaData() {
    if (!featureManager_ || !handler_ || !featureManager_->HasActiveFeature(handler_)) return nullptr;
    FM::ActivatedFeature active = featureManager_->GetActivatedFeature(handler_);
    if (!active || !active->GetFeatureData()) return nullptr;
    std::shared_ptr<SeasonPassMetaData> metaData;
    try {
        metaData = featureManager_->GetFeatureInstanceMetaData<SeasonPassMetaData>(*active->GetFeatureData());
    } catch (const std::exception&) {
        return nullptr; // the manager logged it
    }
    if (!metaData) return nullptr;
    std::optional<std::string> problem;
    // Stage setups of another type skip the check, and the metadata is then returned as it is.
    if (auto stages = std::dynamic_pointer_cast<SeasonPassClientStagesSetups>(metaData->StagesSetups))
        problem = CheckStagesSetups(*stages);
    if (!problem) return metaData;
    const std::string id = active->Id();
    // insert().second is true only the first time an id is added, so a rejected season is reported
    // once per retriever however often it is queried.
    if (reported_.insert(id).second)
        ReportError(analytics_, "SeasonPass2 - InvalidMetaData: season " + id + " is ignored: " + *problem);
    return nullptr;
}

// Swaps null for a default record, so the result can't tell a caller whether a season is running;
// HasActiveFeature answers that.
std::shared_ptr<SeasonPassMetaData> SeasonPassActiveDataRetriever::GetActiveSeasonPassMetaData() {
    auto metaData = ActiveMetaData();
    return metaData ? metaData : std::make_shared<SeasonPassMetaData>();
}

std::vector<SeasonPassStageSetup> SeasonPassActiveDataRetriever::GetActiveStageSetups() {
    auto metaData = ActiveMetaData();
    auto stages =
        metaData ? std::dynamic_pointer_cast<SeasonPassClientStagesSetups>(metaData->StagesSetups) : nullptr;
    return stages ? ConvertStageSetups(*stages) : std::vector<SeasonPassStageSetup>();
}

std::vector<SeasonPassPurchaseSetup> SeasonPassActiveDataRetriever::GetActivePurchaseSetups() {
    auto metaData = ActiveMetaData();
    auto purchases = metaData
                         ? std::dynamic_pointer_cast<SeasonPassClientPurchaseSetups>(metaData->PurchaseSetups)
                         : nullptr;
    return purchases ? ConvertPurchaseSetups(*purchases) : std::vector<SeasonPassPurchaseSetup>();
}

SeasonPassActiveFeatureQuerier::SeasonPassActiveFeatureQuerier(
    std::shared_ptr<FM::IFeatureManager> featureManager, FM::FeatureHandler handler,
    std::shared_ptr<SeasonPassFeatureHandler> typed, std::shared_ptr<SeasonPassActiveDataRetriever> data)
    : featureManager_(std::move(featureManager)), handler_(std::move(handler)), typed_(std::move(typed)),
      data_(std::move(data)) {}

// A season counts as active only if the manager has it, the config leaves the feature enabled and
// its metadata is usable. A missing typed handler skips the config test, but data_ is required.
bool SeasonPassActiveFeatureQuerier::HasActiveFeature() {
    if (!featureManager_ || !handler_ || !featureManager_->HasActiveFeature(handler_)) return false;
    if (typed_ && !typed_->Config()->FeatureEnabled) return false;
    return data_->ActiveMetaData() != nullptr;
}

// Returns -1 when no season is activated. Neither the config switch nor the metadata is consulted,
// so this can give a time while HasActiveFeature returns false.
std::int32_t SeasonPassActiveFeatureQuerier::GetActiveFeatureSecondsLeft() {
    if (!featureManager_ || !handler_ || !featureManager_->GetActivatedFeature(handler_)) return -1;
    return featureManager_->GetStabilizedTimeLeftToFeatureDurationEnd(handler_);
}

std::string SeasonPassFeatureIdRetriever::GetFeatureInstanceId() {
    if (!featureManager_ || !handler_) return std::string();
    FM::ActivatedFeature active = featureManager_->GetActivatedFeature(handler_);
    return active ? active->Id() : std::string();
}

SeasonPassFeatureEvents::SeasonPassFeatureEvents(std::shared_ptr<FM::IFeatureManager> featureManager,
                                                 std::string featureType) {
    // The callbacks capture this, so the object must stay at its address while the subscriptions
    // live. The manager is dereferenced unchecked and must not be null. Events of other feature
    // types are filtered out by the type string.
    onActivated_ = featureManager->OnFeatureActivated().Subscribe(
        [this, featureType](const FM::ActivatedFeatureInstanceData& instance) {
            if (instance.GetFeatureData() && instance.GetFeatureData()->Type == featureType)
                activated_.Raise();
        });
    onDeactivated_ = featureManager->OnFeatureDeactivated().Subscribe(
        [this, featureType](const FM::ActivatedFeatureInstanceData& instance) {
            if (instance.GetFeatureData() && instance.GetFeatureData()->Type == featureType)
                deactivated_.Raise();
        });
}

// ---- Persistence ---------------------------------------------------------------------------------

SeasonPassPersistence::SeasonPassPersistence(std::shared_ptr<FM::IFeatureManager> featureManager,
                                             FM::FeatureHandler handler,
                                             std::shared_ptr<Korvane::IUserSettings> userSettings,
                                             std::shared_ptr<SeasonPassActiveDataRetriever> data,
                                             std::shared_ptr<Analytics::IAnalytics> analytics)
    : featureManager_(std::move(featureManager)), handler_(std::move(handler)),
      userSettings_(std::move(userSettings)), data_(std::move(data)), analytics_(std::move(analytics)) {}

// The returned reference points into the record held by the activated feature, so fetch it again
// for each use instead of keeping it across a season change. Without an active season, reads and
// writes go to detached_.
SeasonPassInstanceCustomData& SeasonPassPersistence::Instance() {
    FM::ActivatedFeature active =
        featureManager_ && handler_ ? featureManager_->GetActivatedFeature(handler_) : nullptr;
    if (!active) return detached_;
    std::shared_ptr<SeasonPassInstanceCustomData> record;
    // A failed cast leaves record null, so a record of the wrong type and a missing one take the
    // same recovery path below.
    try {
        record = active->GetCustomInstanceData<SeasonPassInstanceCustomData>();
    } catch (const System::InvalidCastException&) {
    }
    if (!record) {
        // A new season's record: an unreadable one must never pay a claim twice, and losing the
        // progress is the lesser harm.
        ReportError(analytics_, "SeasonPass2 - CorruptedInstanceData: season " + active->Id() +
                                    " starts over with nothing claimed");
        record = std::make_shared<SeasonPassInstanceCustomData>();
        active->CustomData = record;
        Save();
    }
    // Filling both lists here lets the accessors below dereference the optionals without a test.
    if (!record->RewardsCollected) record->RewardsCollected.emplace();
    if (!record->LockedTiers) record->LockedTiers.emplace();
    return *record;
}

std::vector<std::string>& SeasonPassPersistence::RewardsCollected() {
    return *Instance().RewardsCollected;
}

std::vector<std::int32_t>& SeasonPassPersistence::LockedTiers() {
    SeasonPassInstanceCustomData& record = Instance();
    // A stored list is used as it stands, and after the purchase an empty one means that nothing
    // is locked. Before the purchase, empty means not yet stored, so the tiers are worked out from
    // the purchase setups.
    if (!record.LockedTiers->empty() || record.SeasonPassPurchased) return *record.LockedTiers;
    // Collects each tier once, in order of first appearance: setups unlocking 5, 10 and 10, 15
    // give 5, 10, 15. The list is a scratch member outside the saved record, and the next
    // computation clears it.
    computedTiers_.clear();
    for (const auto& setup : data_->GetActivePurchaseSetups())
        for (std::int32_t tier : setup.TiersUnlocked)
            if (std::find(computedTiers_.begin(), computedTiers_.end(), tier) == computedTiers_.end())
                computedTiers_.push_back(tier);
    return computedTiers_;
}

std::vector<GI::GameItemAmount>& SeasonPassPersistence::UnclaimedRewardsData() {
    std::shared_ptr<FM::FeatureTypeCustomData> state =
        featureManager_ && handler_ ? featureManager_->GetFeatureTypeCustomData(handler_) : nullptr;
    // The cast gives null both for a missing state and for one of another type; either way the
    // detached record is used.
    auto typed = std::dynamic_pointer_cast<SeasonPassTypeCustomData>(state);
    SeasonPassTypeCustomData& record = typed ? *typed : detachedType_;
    if (!record.UnclaimedRewardsData) record.UnclaimedRewardsData.emplace();
    return *record.UnclaimedRewardsData;
}

void SeasonPassPersistence::Save() {
    if (userSettings_) userSettings_->SaveLocalSettings();
}

} // namespace KorvaneModules::SeasonPass2
