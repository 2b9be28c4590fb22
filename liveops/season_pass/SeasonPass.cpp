/*
 * Runs a season pass on top of the feature manager: it checks and converts the active season's
 * setups, stores points, claims and locked tiers, and pays out rewards. Points and tier unlocks
 * arrive as game items; the consumer passes them on, the points storage saves and raises an event,
 * and stage events and analytics react. Rewards are read from a table that must be refreshed after
 * such changes. Claims are saved before their items are granted. At the end of a season the payout
 * settles unclaimed rewards and the vault, then deactivates the feature.
 */
#include "liveops/season_pass/SeasonPass.h"

#include "base/logging/Log.h"
#include "core/analytics/ClientErrorEvent.h"
#include "economy/purchasing/IAPPurchase.h"
#include "liveops/season_pass/LogCategory.h"
#include "platform/system/Exceptions.h"
#include "platform/system/Format.h"
#include "services/user_settings/IUserSettings.h"

#include <algorithm>
#include <limits>

namespace KorvaneModules::SeasonPass2 {

using Client::SeasonPass2::SeasonPassClientPurchaseSetups;
using Client::SeasonPass2::SeasonPassClientStagesSetups;
using KorvaneLogging::Log;

namespace {

constexpr std::int64_t Int32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t Int32Min = std::numeric_limits<std::int32_t>::min();

// Brings a 64-bit result back into 32 bits by stopping at the limits instead of wrapping:
// 2147483647 + 5 comes back as 2147483647. Callers must widen before they add, or the overflow
// happens before this check.
std::int32_t Clamp32(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp(value, Int32Min, Int32Max));
}

void ReportError(const std::shared_ptr<Analytics::IAnalytics>& analytics, const std::string& text) {
    Log::Error(LogCategory::Instance(), [&] { return text; });
    if (analytics)
        analytics->LogEvent(std::make_shared<KorvaneAnalytics::ClientErrorEvent>(text, std::string()));
}

GI::GameItemsPackage
PackageOf(const std::optional<std::vector<Client::SeasonPass2::SeasonPassRewardItem>>& items) {
    GI::GameItemsPackage package;
    if (!items) return package;
    for (const auto& item : *items)
        package.Items.emplace_back(GI::GameItemIdSerializer::Deserialize(item.Id), item.Amount);
    return package;
}

bool Contains(const std::vector<std::string>& list, const std::string& id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

// One event of the season pass: its name and its parameters, all required.
class SeasonPassEvent final : public KorvaneAnalytics::AnalyticsEvent {
public:
    static constexpr const char* Category = "SeasonPass2";
    std::string EventCategory() const override { return Category; }
    SeasonPassEvent(std::string name, std::vector<KorvaneAnalytics::EventParameter> parameters)
        : name_(std::move(name)), parameters_(std::move(parameters)) {}
    std::string EventName() const override { return name_; }
    std::vector<KorvaneAnalytics::EventParameter> Parameters() const override { return parameters_; }

private:
    std::string name_;
    std::vector<KorvaneAnalytics::EventParameter> parameters_;
};

KorvaneAnalytics::EventParameter Parameter(std::string name, JSON::Value value) {
    return {std::move(name), std::move(value), true};
}

} // namespace

// ---- Conversion and checks -----------------------------------------------------------------------

std::optional<std::string> CheckStagesSetups(const SeasonPassClientStagesSetups& setups) {
    // Returns the text of the first problem found, or nothing when the setups can be used. A
    // missing stage list passes too; it later converts to no stages at all.
    if (!setups.StageSetup) return std::nullopt;
    const auto& stages = *setups.StageSetup;
    for (std::size_t i = 0; i < stages.size(); ++i) {
        const auto& stage = stages[i];
        const std::string at = "stage " + std::to_string(i);
        // The number must equal the position because SeasonPassRewardModel uses it as the row
        // index of its table and drops numbers outside the table.
        if (stage.StageNumber != static_cast<std::int32_t>(i))
            return at + " is numbered " + std::to_string(stage.StageNumber) +
                   ": stages are 0, 1, 2, ... in order";
        // Points are given per stage and summed up in ConvertStageSetups. A negative entry would
        // put a later threshold below an earlier one, and GetCurrentStageSetup relies on
        // thresholds that do not fall.
        if (stage.RequiredPoints < 0) return at + " needs a negative number of points";
        if (i == 0 && stage.RequiredPoints > 0)
            return "the first stage needs points: it must be reached at 0";
        const bool hasFree = stage.FreeReward && !stage.FreeReward->empty();
        const bool hasPremium = stage.PremiumReward && !stage.PremiumReward->empty();
        if (hasPremium && !hasFree) return at + " has only a premium reward";
    }
    return std::nullopt;
}

std::vector<SeasonPassStageSetup> ConvertStageSetups(const SeasonPassClientStagesSetups& setups) {
    std::vector<SeasonPassStageSetup> result;
    if (!setups.StageSetup) return result;
    // Turns the points each stage adds into thresholds counted from the season's start: entries 0,
    // 10, 15 become 0, 10, 25. The sum is clamped at each step, so a huge entry stops at the
    // 32-bit limit instead of wrapping.
    std::int64_t sum = 0;
    for (const auto& entry : *setups.StageSetup) {
        sum = std::clamp<std::int64_t>(sum + entry.RequiredPoints, Int32Min, Int32Max);
        SeasonPassStageSetup stage;
        stage.StageNumber = entry.StageNumber;
        stage.RequiredPoints = static_cast<std::int32_t>(sum);
        // Both tiers are added even when their lists are missing, free as tier 0 and premium as
        // tier 1, so that position and tier number agree. RefreshState sizes each row by this list
        // and uses the tier as index.
        stage.Rewards.push_back({0, PackageOf(entry.FreeReward)});
        stage.Rewards.push_back({1, PackageOf(entry.PremiumReward)});
        result.push_back(std::move(stage));
    }
    return result;
}

std::vector<SeasonPassPurchaseSetup> ConvertPurchaseSetups(const SeasonPassClientPurchaseSetups& setups) {
    std::vector<SeasonPassPurchaseSetup> result;
    if (!setups.PurchaseSetup) return result;
    for (const auto& entry : *setups.PurchaseSetup) {
        SeasonPassPurchaseSetup setup;
        setup.PurchaseIdentifier = entry.PurchaseIdentifier.value_or(std::string());
        setup.StagesProgressed = entry.StagesProgressed;
        setup.TiersUnlocked = {1};
        if (entry.Availability)
            setup.Availability = SeasonPassPurchaseAvailability{entry.Availability->FromStage,
                                                                entry.Availability->ToStage, 0.0F};
        result.push_back(std::move(setup));
    }
    return result;
}

std::shared_ptr<JSON::Hashtable> UpgradeSeasonPassMetaData(const JSON::Hashtable& metaData,
                                                           std::int32_t fromVersion) {
    // A new table is returned in each case. Data from a version other than 2 comes back without
    // changes, as does version 2 data whose nested lists are missing or have another type.
    auto next = std::make_shared<JSON::Hashtable>(metaData);
    if (fromVersion != 2) return next;
    JSON::Value* outer = next->Find("ss");
    JSON::Hashtable* stagesRecord = outer ? outer->AsObject() : nullptr;
    if (!stagesRecord) return next;
    JSON::Value* list = stagesRecord->Find("ss");
    JSON::ArrayList* stages = list ? list->AsArray() : nullptr;
    if (!stages) return next;
    for (JSON::Value& stage : *stages) {
        JSON::Hashtable* entry = stage.AsObject();
        if (!entry) continue;
        for (const char* key : {"fr", "pr"}) {
            JSON::Value* rewards = entry->Find(key);
            JSON::ArrayList* list2 = rewards ? rewards->AsArray() : nullptr;
            if (!list2) continue;
            for (JSON::Value& reward : *list2) {
                JSON::Hashtable* fields = reward.AsObject();
                if (!fields) continue;
                JSON::Value* id = fields->Find("Id");
                const std::string* text = id ? id->AsString() : nullptr;
                // An id without a separator gets the Inventory type in front: "Life" becomes
                // "Inventory|Life". An id that already holds '|' stays, so running the upgrade
                // again would not add a second prefix.
                if (text && !text->empty() && text->find('|') == std::string::npos)
                    *id = JSON::Value("Inventory|" + *text);
            }
        }
    }
    return next;
}

// ---- Handler -------------------------------------------------------------------------------------

SeasonPassFeatureHandler::SeasonPassFeatureHandler(
    ConfigReader config, std::shared_ptr<FM::Analytics::IFeatureInteractionAnalytics> interactionAnalytics,
    Translator translate)
    : config_(std::move(config)), interactionAnalytics_(std::move(interactionAnalytics)),
      translate_(std::move(translate)) {}

std::shared_ptr<SeasonPassConfig> SeasonPassFeatureHandler::Config() const {
    std::shared_ptr<SeasonPassConfig> config = config_ ? config_() : nullptr;
    return config ? config : std::make_shared<SeasonPassConfig>();
}

void SeasonPassFeatureHandler::MergeFeatureInstanceStates(
    std::shared_ptr<SeasonPassInstanceCustomData>& toMerge,
    const std::shared_ptr<SeasonPassInstanceCustomData>& current,
    const std::shared_ptr<SeasonPassInstanceCustomData>& cloud) {
    // With one side missing there is nothing to merge: the other record itself is shared, not
    // copied, and with both missing the result is null.
    if (!current || !cloud) {
        toMerge = current ? current : cloud;
        return;
    }
    if (!toMerge) toMerge = std::make_shared<SeasonPassInstanceCustomData>();
    const auto currentClaims = current->RewardsCollected.value_or(std::vector<std::string>());
    const auto cloudClaims = cloud->RewardsCollected.value_or(std::vector<std::string>());
    const auto currentTiers = current->LockedTiers.value_or(std::vector<std::int32_t>());
    const auto cloudTiers = cloud->LockedTiers.value_or(std::vector<std::int32_t>());
    toMerge->IntroShown = current->IntroShown || cloud->IntroShown;
    toMerge->SeasonPassPurchased = current->SeasonPassPurchased || cloud->SeasonPassPurchased;
    toMerge->AccumulatedPoints = std::max(current->AccumulatedPoints, cloud->AccumulatedPoints);
    // Lists are taken whole from one side, not united. The longer claim list wins: 3 claims here
    // against 5 in the cloud keeps the cloud's 5. For locked tiers the shorter list wins, so a
    // tier unlocked on one side stays unlocked. A missing list counts as empty, and on equal sizes
    // the cloud's list is used.
    toMerge->RewardsCollected = currentClaims.size() > cloudClaims.size() ? currentClaims : cloudClaims;
    toMerge->LockedTiers = currentTiers.size() < cloudTiers.size() ? currentTiers : cloudTiers;
}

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
    // The longer list is kept whole and a tie takes the cloud's; amounts are not added up, so the
    // same rewards stored on both sides do not count double.
    toMerge->UnclaimedRewardsData = currentItems.size() > cloudItems.size() ? currentItems : cloudItems;
}

void SeasonPassFeatureHandler::FeatureRemovedFromDashboard(const FM::ActivatedFeatureInstanceData& instance) {
    // Unix time 1 is one second into 1970, so the feature's end lies in the past by any
    // present-day clock.
    if (const auto& data = instance.GetFeatureData()) data->SetEndUnixTime(1);
}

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
    return Config()->FeatureNotificationSettings;
}

std::string SeasonPassFeatureHandler::GetNotificationText(System::TimeSpan timeLeft,
                                                          const FM::ActivatedFeatureInstanceData& instance) {
    auto translate = [this](const std::string& text) { return translate_ ? translate_(text) : text; };
    // Under one hour the count is shown in minutes, otherwise in hours: 0 hours and 45 minutes
    // gives "45 minutes".
    const bool minutes = timeLeft.Hours() < 1;
    const int count = minutes ? timeLeft.Minutes() : timeLeft.Hours();
    const std::string timePart = std::to_string(count) + " " + translate(minutes ? "minutes" : "hours");
    std::string name;
    // The raw table is enough for the name; the decoded record is the manager's to cache.
    if (const auto& data = instance.GetFeatureData(); data && data->MetaData) {
        if (const JSON::Value* found = data->MetaData->Find("dn"))
            if (const std::string* text = found->AsString()) name = *text;
    }
    return System::Format(translate("The {0} will expire in {1}!"), translate(name), timePart);
}

// ---- Active data ---------------------------------------------------------------------------------

SeasonPassActiveDataRetriever::SeasonPassActiveDataRetriever(
    std::shared_ptr<FM::IFeatureManager> featureManager, FM::FeatureHandler handler,
    std::shared_ptr<Analytics::IAnalytics> analytics)
    : featureManager_(std::move(featureManager)), handler_(std::move(handler)),
      analytics_(std::move(analytics)) {}

// The getters below and HasActiveFeature go through here, so a season that fails the checks looks
// the same to them as none at all. Null also stands for no active feature and for metadata that
// cannot be read.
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
    if (auto stages = std::dynamic_pointer_cast<SeasonPassClientStagesSetups>(metaData->StagesSetups))
        problem = CheckStagesSetups(*stages);
    if (!problem) return metaData;
    const std::string id = active->Id();
    // insert tells whether the id was new. Queries come here again and again, so a bad season is
    // reported once by this object and then ignored quietly.
    if (reported_.insert(id).second)
        ReportError(analytics_, "SeasonPass2 - InvalidMetaData: season " + id + " is ignored: " + *problem);
    return nullptr;
}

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

bool SeasonPassActiveFeatureQuerier::HasActiveFeature() {
    // Three conditions in turn: the manager has the feature active, the config has not switched it
    // off, and its metadata passes the checks. Time left is not among them, so a season whose time
    // is up can still count as active; callers that care ask for the seconds as well.
    if (!featureManager_ || !handler_ || !featureManager_->HasActiveFeature(handler_)) return false;
    if (typed_ && !typed_->Config()->FeatureEnabled) return false;
    return data_->ActiveMetaData() != nullptr;
}

std::int32_t SeasonPassActiveFeatureQuerier::GetActiveFeatureSecondsLeft() {
    // -1 means no active feature. A test such as "less than 1" would read it as expired, so
    // callers ask HasActiveFeature first.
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
    // Both handlers compare the feature type and pass on just the events of this one, without the
    // instance data. The type is captured by value because the constructor's parameter is gone
    // when an event arrives.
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

// Each access looks up the active season's record anew, so the reference belongs to the season
// active at that moment; do not keep it across a change of season. With no active season the
// caller works on detached_.
SeasonPassInstanceCustomData& SeasonPassPersistence::Instance() {
    FM::ActivatedFeature active =
        featureManager_ && handler_ ? featureManager_->GetActivatedFeature(handler_) : nullptr;
    if (!active) return detached_;
    std::shared_ptr<SeasonPassInstanceCustomData> record;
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
    if (!record->RewardsCollected) record->RewardsCollected.emplace();
    if (!record->LockedTiers) record->LockedTiers.emplace();
    return *record;
}

std::vector<std::string>& SeasonPassPersistence::RewardsCollected() {
    return *Instance().RewardsCollected;
}

std::vector<std::int32_t>& SeasonPassPersistence::LockedTiers() {
    SeasonPassInstanceCustomData& record = Instance();
    // A stored list counts when it holds tiers or when the pass is bought; after a purchase, empty
    // means nothing is locked. Otherwise the list is worked out from the purchase setups, each
    // tier once, so an unpaid season without a stored list still has its premium tier locked.
    if (!record.LockedTiers->empty() || record.SeasonPassPurchased) return *record.LockedTiers;
    computedTiers_.clear();
    for (const auto& setup : data_->GetActivePurchaseSetups())
        for (std::int32_t tier : setup.TiersUnlocked)
            if (std::find(computedTiers_.begin(), computedTiers_.end(), tier) == computedTiers_.end())
                computedTiers_.push_back(tier);
    return computedTiers_;
}

std::vector<GI::GameItemAmount>& SeasonPassPersistence::UnclaimedRewardsData() {
    // Unclaimed rewards sit in the data of the feature type, not of one season. If that data is
    // missing or has another type, detachedType_ stands in for it.
    std::shared_ptr<FM::FeatureTypeCustomData> state =
        featureManager_ && handler_ ? featureManager_->GetFeatureTypeCustomData(handler_) : nullptr;
    auto typed = std::dynamic_pointer_cast<SeasonPassTypeCustomData>(state);
    SeasonPassTypeCustomData& record = typed ? *typed : detachedType_;
    if (!record.UnclaimedRewardsData) record.UnclaimedRewardsData.emplace();
    return *record.UnclaimedRewardsData;
}

void SeasonPassPersistence::Save() {
    if (userSettings_) userSettings_->SaveLocalSettings();
}

// ---- Points and stages ---------------------------------------------------------------------------

void SeasonPassPointsStorage::AddPoints(std::int32_t points) {
    // The old total is kept first because SeasonPassVaultAnalytics compares it with the new one
    // when the event comes.
    previousPoints_ = persistence_->AccumulatedPoints();
    // Added in 64 bits, then held between 0 and the 32-bit maximum: 5 points plus -8 gives 0, and
    // 2147483600 plus 100 gives 2147483647.
    const std::int64_t total = static_cast<std::int64_t>(previousPoints_) + points;
    persistence_->SetAccumulatedPoints(
        static_cast<std::int32_t>(std::clamp<std::int64_t>(total, 0, Int32Max)));
    persistence_->Save();
    // Raised after storing and saving, since listeners read the new total back through the points
    // storage and the stage resolver.
    pointsAdded_.Raise();
}

std::optional<SeasonPassStageSetup> SeasonPassStageResolver::GetCurrentStageSetup() {
    // Takes the last stage whose threshold is not above the points, which depends on thresholds in
    // rising order: with 0, 10, 25 and 12 points it is stage 1. If two stages share a threshold
    // the later one wins. There is no value when the list is empty or lies wholly above the
    // points.
    const std::int32_t points = points_->GetPoints();
    std::optional<SeasonPassStageSetup> current;
    for (auto& setup : setups_->GetStageSetups())
        if (setup.RequiredPoints <= points) current = std::move(setup);
    return current;
}

std::optional<SeasonPassStageSetup> SeasonPassStageResolver::GetStageSetup(std::int32_t stageNumber) {
    for (auto& setup : setups_->GetStageSetups())
        if (setup.StageNumber == stageNumber) return std::move(setup);
    return std::nullopt;
}

std::int32_t SeasonPassStageResolver::GetPointsNeededToUnlockStage(std::int32_t stageNumber) {
    // Gives the distance to a stage's threshold: threshold 25 with 12 points gives 13. A stage
    // already reached and a stage number that does not exist both give 0.
    auto stage = GetStageSetup(stageNumber);
    if (!stage) return 0;
    return Clamp32(
        std::max<std::int64_t>(0, static_cast<std::int64_t>(stage->RequiredPoints) - points_->GetPoints()));
}

std::int32_t SeasonPassStageResolver::CurrentStageNumber() {
    auto current = GetCurrentStageSetup();
    return current ? current->StageNumber : 0;
}

bool SeasonPassLockedTierStorage::IsTierLocked(std::int32_t tier) {
    const auto& tiers = persistence_->LockedTiers();
    return std::find(tiers.begin(), tiers.end(), tier) != tiers.end();
}

void SeasonPassLockedTierStorage::UnlockTier(std::int32_t tier) {
    auto& tiers = persistence_->LockedTiers();
    auto found = std::find(tiers.begin(), tiers.end(), tier);
    // When LockedTiers answers with its computed list, this erase changes just that scratch list,
    // which the next call rebuilds. Marking the pass as purchased, as TryConsumeGameItem does
    // right after, is what makes the unlock last.
    if (found != tiers.end()) tiers.erase(found);
    persistence_->Save();
}

// Takes a snapshot of the reached stage and the locked tiers. IsRewardLocked answers from it, so
// points or tiers that change later count after the next update.
void SeasonPassRewardLockQuerier::UpdateState() {
    updated_ = true;
    currentStage_ = stages_->GetCurrentStageSetup();
    lockedTiers_ = persistence_->LockedTiers();
}

bool SeasonPassRewardLockQuerier::IsRewardLocked(const SeasonPassRewardIdentifier& identifier) {
    if (!updated_) {
        updated_ = true;
        currentStage_ = stages_->GetCurrentStageSetup();
    }
    // Below the first threshold nothing is reached.
    const bool stageLocked = !currentStage_ || identifier.Stage > currentStage_->StageNumber;
    const bool tierLocked =
        std::find(lockedTiers_.begin(), lockedTiers_.end(), identifier.Tier) != lockedTiers_.end();
    // Stage and tier must both be open: with stage 2 reached and tier 1 locked, stage 3 tier 0 is
    // locked by its stage, stage 1 tier 1 by its tier, and stage 1 tier 0 is open.
    return stageLocked || tierLocked;
}

void SeasonPassRewardModel::RefreshState() {
    // The lock snapshot has to be renewed first, or the new table would carry the old locks.
    locks_->UpdateState();
    const auto setups = setups_->GetStageSetups();
    const auto& claimed = persistence_->RewardsCollected();
    // One row per stage, one cell per tier. Numbers outside the range are skipped, so a cell can
    // stay null; readers of the table test for that. Lock and claim flags are fixed at this
    // moment, and states handed out earlier keep their old ones.
    Table table(setups.size());
    for (const auto& setup : setups) {
        if (setup.StageNumber < 0 || static_cast<std::size_t>(setup.StageNumber) >= table.size()) continue;
        auto& row = table[static_cast<std::size_t>(setup.StageNumber)];
        row.resize(setup.Rewards.size());
        for (const auto& reward : setup.Rewards) {
            if (reward.Tier < 0 || static_cast<std::size_t>(reward.Tier) >= row.size()) continue;
            auto id = std::make_shared<const SeasonPassRewardIdentifier>(setup.StageNumber, reward.Tier);
            row[static_cast<std::size_t>(reward.Tier)] = std::make_shared<SeasonPassRewardState>(
                id, Contains(claimed, id->Id()), locks_->IsRewardLocked(*id),
                std::make_shared<const GI::GameItemsPackage>(reward.GameItems));
        }
    }
    table_ = std::move(table);
}

std::shared_ptr<ISeasonPassRewardState>
SeasonPassRewardModel::GetRewardState(const SeasonPassRewardIdentifier& id) {
    if (id.Stage < 0 || id.Tier < 0 || static_cast<std::size_t>(id.Stage) >= table_.size()) return nullptr;
    const auto& row = table_[static_cast<std::size_t>(id.Stage)];
    if (static_cast<std::size_t>(id.Tier) >= row.size()) return nullptr;
    return row[static_cast<std::size_t>(id.Tier)];
}

std::vector<std::shared_ptr<ISeasonPassRewardState>> SeasonPassRewardModel::GetClaimableRewards() {
    // Reads the table as last refreshed and does not refresh it, so call RefreshState after
    // points, purchases or claims have changed.
    std::vector<std::shared_ptr<ISeasonPassRewardState>> result;
    for (const auto& row : table_)
        for (const auto& state : row)
            if (state && !state->IsLocked() && !state->IsClaimed() && !state->ItemsPackage().Items.empty())
                result.push_back(state);
    return result;
}

bool SeasonPassRewardModel::AllTierZeroRewardsUnlocked() {
    // Refreshes first, then looks at the free reward of the last stage alone: thresholds do not
    // fall, so when the last stage is reached the earlier ones are too. With no stages, or no free
    // cell in the last one, the answer is false.
    RefreshState();
    if (table_.empty() || table_.back().empty() || !table_.back()[0]) return false;
    return !table_.back()[0]->IsLocked();
}

void SeasonPassRewardItemsGiver::GiveRewardItems(const GI::GameItemsPackage& gameItems,
                                                 const SeasonPassRewardIdentifier& identifier,
                                                 const SeasonPassEconomyContext& economyContext) {
    const std::string tier = identifier.Tier == 1 ? "Premium" : "Free";
    Items::ItemContext context;
    context.SourceCategory = "SeasonPass";
    context.SourceDetails = "ClaimStage_" + tier;
    // Stages count from 0 inside and from 1 in these labels: the premium reward of stage 0 gives
    // "Stage1" and "ClaimSeasonPassReward_Premium_1".
    context.Milestone = "Stage" + std::to_string(identifier.Stage + 1);
    context.AnalyticsTag = "ClaimSeasonPassReward_" + tier + "_" + std::to_string(identifier.Stage + 1);
    context.FeatureInstanceId = featureId_ ? featureId_->GetFeatureInstanceId() : std::string();
    context.Location = economyContext.Location.value_or(std::string());
    std::vector<GI::GameItemAmount> known;
    // One unknown item does not stop the others: it is logged and left out, and with no known item
    // left Give is not called. ClaimReward has already recorded the claim, so a left-out item is
    // not tried again.
    for (const auto& item : gameItems.Items) {
        if (IsKnown(item))
            known.push_back(item);
        else
            Log::Error(LogCategory::Instance(), [&] {
                return "Reward " + identifier.Id() + " holds the unknown item " + item.Id.ToString() +
                       ", which is not given";
            });
    }
    if (!known.empty()) items_->Give(known, context);
}

bool SeasonPassRewardClaimer::HasClaimedReward(const SeasonPassRewardIdentifier& identifier) {
    return Contains(persistence_->RewardsCollected(), identifier.Id());
}

void SeasonPassRewardClaimer::ClaimReward(const ISeasonPassRewardState& state,
                                          const SeasonPassEconomyContext& economyContext) {
    // Asks the stored claims, not state.IsClaimed(): a state taken from the table before an
    // earlier claim still says unclaimed, and claiming it again must not pay twice.
    if (state.IsLocked() || state.ItemsPackage().Items.empty() || HasClaimedReward(state.Identifier()))
        return;
    // Recorded and saved first: a grant that fails or a crash in it never lets the claim pay twice.
    const SeasonPassRewardIdentifier identifier = state.Identifier();
    // Identifier and items are copies, so they stay usable even if a refresh during the grant
    // drops the state.
    const GI::GameItemsPackage items = state.ItemsPackage();
    persistence_->RewardsCollected().push_back(identifier.Id());
    persistence_->Save();
    giver_->GiveRewardItems(items, identifier, economyContext);
    rewardClaimed_.Raise(identifier);
}

void SeasonPassExtraRewards::RegisterExtraRewards(std::shared_ptr<ISeasonPassExtraRewards> provider) {
    if (provider) providers_.push_back(std::move(provider));
}

std::vector<GI::GameItemAmount> SeasonPassExtraRewards::GetExtraRewards() {
    std::vector<GI::GameItemAmount> result;
    for (const auto& provider : providers_) {
        auto more = provider->GetExtraRewards();
        result.insert(result.end(), more.begin(), more.end());
    }
    return result;
}

std::vector<GI::GameItemAmount> MergeByItem(const std::vector<GI::GameItemAmount>& items) {
    // Keeps the order of first appearance and adds up the amounts of equal ids: Life 2, Coin 5,
    // Life 3 gives Life 5, Coin 5. A sum past 32 bits stops at the limit.
    std::vector<GI::GameItemAmount> merged;
    for (const auto& item : items) {
        auto found = std::find_if(merged.begin(), merged.end(),
                                  [&](const GI::GameItemAmount& m) { return m.Id == item.Id; });
        if (found == merged.end())
            merged.push_back(item);
        else
            found->Amount = Clamp32(static_cast<std::int64_t>(found->Amount) + item.Amount);
    }
    return merged;
}

void SeasonPassUnclaimedRewards::UpdateUnclaimedRewards() {
    // Gathers the unlocked, unclaimed stage rewards from a fresh table plus the extra rewards. The
    // known_ filter applies to the stage items alone, and without a filter all of them pass.
    model_->RefreshState();
    std::vector<GI::GameItemAmount> collected;
    for (const auto& row : model_->SeasonPassRewardStates())
        for (const auto& state : row)
            if (state && !state->IsLocked() && !state->IsClaimed())
                for (const auto& item : state->ItemsPackage().Items)
                    if (!known_ || known_(item)) collected.push_back(item);
    auto extra = extra_ ? extra_->GetExtraRewards() : std::vector<GI::GameItemAmount>();
    collected.insert(collected.end(), extra.begin(), extra.end());
    // Finding nothing leaves the stored list as it was, so rewards kept from earlier remain until
    // ClearUnclaimedRewards. Finding something replaces the whole list, which keeps repeated calls
    // from adding up.
    if (collected.empty()) return;
    persistence_->UnclaimedRewardsData() = MergeByItem(collected);
    persistence_->Save();
}

void SeasonPassUnclaimedRewards::ClearUnclaimedRewards() {
    persistence_->UnclaimedRewardsData().clear();
    persistence_->Save();
}

void SeasonPassClientRewardClaimer::MarkAllStageRewardsAsClaimed() {
    // Writes the same ids as ClaimReward but gives no items and raises no event. Stages with an
    // empty package are marked as well. The table still shows the old flags until the next
    // refresh.
    model_->RefreshState();
    auto& claimed = persistence_->RewardsCollected();
    for (const auto& row : model_->SeasonPassRewardStates())
        for (const auto& state : row)
            if (state && !state->IsLocked() && !state->IsClaimed())
                claimed.push_back(state->Identifier().Id());
    persistence_->Save();
}

void SeasonPassClientRewardClaimer::MarkVaultRewardsAsClaimed() {
    // Uses the same claim list under an id of its own. Nothing is saved here; PayOut saves right
    // after the call.
    persistence_->RewardsCollected().push_back(VaultClaimId);
}

bool SeasonPassClientRewardClaimer::HasVaultBeenClaimed() {
    return Contains(persistence_->RewardsCollected(), VaultClaimId);
}

void SeasonPassStageEvents::Initialize() {
    // The stage reached so far is the baseline, so stages reached before this call are not
    // announced again when the next points come in.
    if (auto current = stages_->GetCurrentStageSetup()) currentStageNumber_ = current->StageNumber;
    subscription_ = points_->PointsAdded().Subscribe([this] { OnPointsAdded(); });
}

void SeasonPassStageEvents::OnPointsAdded() {
    auto current = stages_->GetCurrentStageSetup();
    if (!current || current->StageNumber <= currentStageNumber_) return;
    const std::int32_t reached = current->StageNumber;
    // Several stages can fall at once: going from stage 1 to 4 raises the single event for 2, 3
    // and 4 in order, then the general event once.
    for (std::int32_t k = currentStageNumber_ + 1; k <= reached; ++k)
        singleStageUnlocked_.Raise(k);
    stageUnlocked_.Raise();
    currentStageNumber_ = reached;
}

// ---- Purchase ------------------------------------------------------------------------------------

std::shared_ptr<const Purchasing::Purchase>
SeasonPassPurchaseFactory::CreatePurchase(const std::string& iapIdentifier) {
    auto package = std::make_shared<GI::GameItemsPackage>();
    for (const auto& setup : setups_->GetPurchaseSetups()) {
        if (setup.PurchaseIdentifier != iapIdentifier) continue;
        // For this item the amount is the number of the tier, not a quantity; TryConsumeGameItem
        // hands it to UnlockTier. It goes in first because PurchaseSeasonPass looks at the front
        // item to choose its tag.
        for (std::int32_t tier : setup.TiersUnlocked)
            package->Items.emplace_back(SeasonPassItemsFactory::CreateUnlockTierItem(), tier);
        if (setup.StagesProgressed > 0) {
            // Stages are sold as the points still missing to the target: at stage 2 with
            // StagesProgressed 3 the target is stage 5, and with its threshold at 100 and 40
            // points held the package gets 60 points.
            const std::int32_t target =
                Clamp32(static_cast<std::int64_t>(stages_->CurrentStageNumber()) + setup.StagesProgressed);
            package->Items.emplace_back(SeasonPassItemsFactory::CreateSeasonPassPointsItem(),
                                        stages_->GetPointsNeededToUnlockStage(target));
        }
        break;
    }
    // An identifier that matches no setup ends here too, so this factory does not hand out an
    // empty purchase.
    if (package->Items.empty())
        throw System::InvalidOperationException(
            "There are no items to be given for the season pass for IAP " + iapIdentifier);
    return std::make_shared<IAPPurchasing::IAPPurchase>(iapIdentifier, package);
}

SeasonPassPurchaser::SeasonPassPurchaser(std::shared_ptr<Purchasing::IShop> shop,
                                         std::shared_ptr<ISeasonPassPersistence> persistence,
                                         std::shared_ptr<SeasonPassStageResolver> stages,
                                         std::shared_ptr<SeasonPassFeatureIdRetriever> featureId,
                                         std::shared_ptr<SeasonPassActiveFeatureQuerier> active)
    : shop_(std::move(shop)), persistence_(std::move(persistence)), stages_(std::move(stages)),
      featureId_(std::move(featureId)), active_(std::move(active)) {}

bool SeasonPassPurchaser::HasPurchasedSeasonPass() {
    return active_->HasActiveFeature() && persistence_->SeasonPassPurchased();
}

bool SeasonPassPurchaser::IsPurchaseOpen() {
    // The limit keeps a purchase from starting too close to the end; items that arrive after it
    // are refused by TryConsumeGameItem.
    return active_->HasActiveFeature() &&
           active_->GetActiveFeatureSecondsLeft() >= MinimumSecondsLeftToPurchase;
}

bool SeasonPassPurchaser::PurchaseSeasonPass(std::shared_ptr<const Purchasing::Purchase> purchase,
                                             const SeasonPassEconomyContext& economyContext) {
    // True means the purchase was started, not that it succeeded. False means that another
    // purchase is still running, there is nothing to buy, or the purchase is closed.
    if (IsPurchaseRunning() || !purchase || !IsPurchaseOpen()) return false;
    Purchasing::Context context;
    context.SourceCategory = "SeasonPass";
    context.SourceDetails = "Purchase_Premium";
    context.FeatureInstanceId = featureId_->GetFeatureInstanceId();
    context.Location = economyContext.Location.value_or(std::string());
    context.Milestone = std::to_string(stages_->CurrentStageNumber());
    const auto& items = purchase->Items();
    if (!items.empty() && items.front().Id == SeasonPassItemsFactory::CreateUnlockTierItem())
        context.AnalyticsTag = items.front().Amount == 1 ? "SeasonPass_Regular"
                                                         : "SeasonPass_Undefined_UpdateSeasonPassPurchaser";
    else
        context.AnalyticsTag = "SeasonPass_Undefined";
    fiber_.Start(Buy(std::move(purchase), std::move(context)));
    return true;
}

Fibers::Routine SeasonPassPurchaser::Buy(std::shared_ptr<const Purchasing::Purchase> purchase,
                                         Purchasing::Context context) {
    // Held by shared_ptr because the shop fills it while this routine is suspended at co_yield; it
    // is read after the routine resumes.
    auto result = std::make_shared<Fibers::EnumeratorResult<Purchasing::CompletedPurchaseResult>>();
    co_yield shop_->Purchase(std::move(purchase), std::move(context), result);
    // A success shows itself through the delivered items; the result is kept for the screens.
    lastResult_ = result->value;
}

void SeasonPassPurchaser::MarkSeasonPassAsPurchased() {
    // The flag is stored before listeners run: SeasonPassMaxLivesAdjuster answers 0 until it is
    // set, and SeasonPassLivesFiller asks for the maximum in its handler.
    persistence_->SetSeasonPassPurchased(true);
    persistence_->Save();
    purchased_.Raise();
}

bool SeasonPassGameItemConsumer::TryConsumeGameItem(const GI::GameItemAmount& amount,
                                                    const std::optional<std::string>&) {
    const bool points = amount.Id == SeasonPassItemsFactory::CreateSeasonPassPointsItem();
    const bool unlock = amount.Id == SeasonPassItemsFactory::CreateUnlockTierItem();
    if (!points && !unlock) return false;
    // The partners are held weakly, so each can be gone by now; a missing one is handled like an
    // ended season.
    auto active = active_.lock();
    auto storage = points_.lock();
    auto tiers = tiers_.lock();
    auto purchaser = purchaser_.lock();
    if (!active || !active->HasActiveFeature() || active->GetActiveFeatureSecondsLeft() < 1 || !storage ||
        !tiers || !purchaser) {
        // Paid for, yet its season is over: kept for support to settle, never taken as delivered.
        pending_.push_back(amount);
        ReportError(analytics_.lock(), "SeasonPass2 - ItemAfterSeasonEnd: " + amount.Id.ToString() + " " +
                                           std::to_string(amount.Amount) + " arrived after the season ended");
        return false;
    }
    if (points) {
        storage->AddPoints(amount.Amount);
        return true;
    }
    // The amount is the tier number. Unlocking comes before marking, so that listeners of the
    // purchased event already find the tier open.
    tiers->UnlockTier(amount.Amount);
    purchaser->MarkSeasonPassAsPurchased();
    return true;
}

std::int32_t SeasonPassMaxLivesAdjuster::MaxItemAdjustment() const {
    auto active = active_.lock();
    auto purchaser = purchaser_.lock();
    // 0 means no change to the maximum. A buyer gets the configured extra, or 3 when no source for
    // it is set, for as long as the season is active.
    if (!active || !purchaser || !active->HasActiveFeature() || !purchaser->HasPurchasedSeasonPass())
        return 0;
    return extraMaxLives_ ? extraMaxLives_() : 3;
}

SeasonPassLivesFiller::SeasonPassLivesFiller(std::shared_ptr<Items::IItems> items,
                                             std::shared_ptr<InventoryItems::IInventoryItems> inventory,
                                             ISeasonPassPurchaser& purchaser)
    : items_(std::move(items)), inventory_(std::move(inventory)) {
    subscription_ = purchaser.SeasonPassPurchased().Subscribe([this] {
        const GI::GameItemId life("Inventory", "Life");
        // Tops lives up to the maximum: 8 allowed and 2 held gives 6 more. At or above the maximum
        // nothing is given.
        const std::int64_t missing =
            static_cast<std::int64_t>(inventory_->GetMaxAllowedAmount("Life")) - items_->GetAmount(life);
        if (missing < 1) return;
        Items::ItemContext context;
        context.SourceCategory = "Lives";
        context.Location = "SeasonPassPurchased";
        items_->Give({GI::GameItemAmount(life, Clamp32(missing))}, context);
    });
}

bool IsPurchaseOffered(const SeasonPassPurchaseSetup& setup, std::int32_t currentStage,
                       SeasonPassLockedTierStorage& tiers) {
    // FromStage is included and ToStage is not: 2 to 5 offers the purchase at stages 2, 3 and 4.
    // No availability means no limit by stage.
    if (setup.Availability &&
        (currentStage < setup.Availability->FromStage || currentStage >= setup.Availability->ToStage))
        return false;
    // Each tier it unlocks must still be locked, so a bought pass is not offered again; a setup
    // that unlocks no tier passes.
    return std::all_of(setup.TiersUnlocked.begin(), setup.TiersUnlocked.end(),
                       [&](std::int32_t tier) { return tiers.IsTierLocked(tier); });
}

// ---- Vault ---------------------------------------------------------------------------------------

bool SeasonPassVault::IsEnabled() {
    auto setup = Setup();
    // Two switches must agree: the vault's own setup and the VaultEnabled flag of the active
    // season.
    if (!setup || !setup->IsEnabled) return false;
    auto metaData = data_->ActiveMetaData();
    auto stages =
        metaData ? std::dynamic_pointer_cast<SeasonPassClientStagesSetups>(metaData->StagesSetups) : nullptr;
    return stages && stages->VaultEnabled;
}

std::int64_t SeasonPassVault::PointsOverLastStage(std::int32_t points) {
    const auto stages = setups_->GetStageSetups();
    // The last entry holds the highest threshold because thresholds do not fall. Threshold 100
    // with 130 points gives 30, with 90 points -10. Without stages all points count.
    const std::int64_t last = stages.empty() ? 0 : stages.back().RequiredPoints;
    return static_cast<std::int64_t>(points) - last;
}

std::int64_t SeasonPassVault::PointsOverLastStage() {
    return PointsOverLastStage(points_->GetPoints());
}

bool SeasonPassVault::IsReached() {
    return PointsOverLastStage() >= 0;
}

std::int32_t SeasonPassVault::Capacity() {
    auto setup = Setup();
    // The prize amount doubles as the capacity; a negative one counts as 0.
    return setup ? std::max(0, setup->VaultPrize.Amount) : 0;
}

std::int32_t SeasonPassVault::PointsPerStage() {
    auto setup = Setup();
    return setup ? setup->PointsPerStage : 0;
}

std::int32_t SeasonPassVault::FillAmountPerStage() {
    auto setup = Setup();
    return setup ? setup->FillAmountPerStage : 0;
}

std::int64_t SeasonPassVault::Steps(std::int32_t points) {
    const std::int32_t perStage = PointsPerStage();
    if (perStage <= 0) return 0; // no step is ever completed
    // Counts whole steps: 30 points over the last stage at 12 per stage gives 2, and the
    // unfinished third is left out. Points short of the last stage count as 0.
    return std::max<std::int64_t>(PointsOverLastStage(points), 0) / perStage;
}

std::int32_t SeasonPassVault::GetVaultFillAmount() {
    // Multiplied in 64 bits and cut at the capacity: 2 steps of 50 with a capacity of 80 fill the
    // vault to 80.
    const std::int64_t fill = Steps(points_->GetPoints()) * FillAmountPerStage();
    return Clamp32(std::clamp<std::int64_t>(fill, 0, Capacity()));
}

bool SeasonPassVault::IsFull() {
    // With no setup or a capacity of 0 this is true at once, so ask IsEnabled first, as
    // OnFinalResult and GetCurrentProgress do.
    return GetVaultFillAmount() >= Capacity();
}

std::int32_t SeasonPassVault::GetCurrentStageProgress() {
    const std::int64_t over = PointsOverLastStage();
    const std::int32_t perStage = PointsPerStage();
    // Keeps the remainder below from dividing by zero. With 30 points over and 12 per stage the
    // progress is 6. Short of the last stage the value is not a progress, so GetCurrentProgress
    // checks IsReached first.
    if (perStage == 0) return Clamp32(over);
    return Clamp32(over % perStage);
}

bool SeasonPassVaultExtraRewards::HasFeatureExpired() {
    // The season is still active but its time has run out; the active test keeps the -1 for no
    // feature from counting as expired.
    return active_->HasActiveFeature() && active_->GetActiveFeatureSecondsLeft() < 1;
}

bool SeasonPassVaultExtraRewards::CanClaimVault() {
    // Before the season's end the vault must be full to pay; after it a part-filled one pays too.
    // The claim mark makes it a one-time payment.
    return !claimer_->HasVaultBeenClaimed() && vault_->IsEnabled() && vault_->CanClaim() &&
           (vault_->IsFull() || HasFeatureExpired());
}

std::vector<GI::GameItemAmount> SeasonPassVaultExtraRewards::GetExtraRewards() {
    if (!CanClaimVault()) return {};
    const std::int32_t fill = vault_->GetVaultFillAmount();
    if (fill == 0) return {};
    // What is paid is the fill, not the full prize: a fill of 50 in a capacity of 80 gives 50.
    return {GI::GameItemAmount(vault_->Setup()->VaultPrize.Id, fill)};
}

// ---- Points for won levels, progress -------------------------------------------------------------

GI::GameItemsDistributionPackage
SeasonPassFeatureLevelPointsGiver::CreateGameItemsDistributionPackage(std::int32_t points,
                                                                      std::string descriptionOfOrigin) {
    GI::GameItemsPackage package;
    package.Items.emplace_back(SeasonPassItemsFactory::CreateSeasonPassPointsItem(), points);
    return GI::GameItemsDistributionPackage(std::move(package), std::move(descriptionOfOrigin));
}

void SeasonPassFeatureLevelPointsGiver::Initialize() {
    subscription_ = sessions_->AddFinalResult(
        [this](const std::shared_ptr<LevelAbstractions::ILevelSessionData>& session) {
            OnFinalResult(session);
        });
}

void SeasonPassFeatureLevelPointsGiver::OnFinalResult(
    const std::shared_ptr<LevelAbstractions::ILevelSessionData>& session) {
    if (!active_->HasActiveFeature()) return;
    if (!session || !session->CompletedLevel()) return;
    const bool vaultEnabled = vault_->IsEnabled();
    // Points stop where they no longer lead to anything: with the vault on, when it is full; with
    // it off, when the last stage's free reward is unlocked. Until then a completed level brings
    // one point.
    if (vaultEnabled && vault_->IsFull()) return;
    if (!vaultEnabled && model_->AllTierZeroRewardsUnlocked()) return;
    distributor_->Distribute(CreateGameItemsDistributionPackage(1, "LevelCompleted"));
}

SeasonPassProgress SeasonPassProgressResolver::GetCurrentProgress() {
    SeasonPassProgress progress;
    // Vault progress replaces stage progress from the last threshold on until the vault is full; a
    // full vault falls through to the stage numbers.
    if (vault_->IsEnabled() && vault_->IsReached() && !vault_->IsFull()) {
        progress.CurrentStagePoints = vault_->GetCurrentStageProgress();
        progress.RequiredPointsForNextStage = vault_->PointsPerStage();
        progress.ShowVaultProgress = true;
        return progress;
    }
    const std::int64_t points = points_->GetPoints();
    auto current = stages_->GetCurrentStageSetup();
    // Counts within the current stage: thresholds 0, 10, 25 and 12 points give 2 of 15. With no
    // stage reached the next one is stage 0; at the last stage there is no next and the required
    // points are 0.
    const std::int64_t base = current ? current->RequiredPoints : 0;
    auto next = stages_->GetStageSetup(current ? current->StageNumber + 1 : 0);
    progress.CurrentStagePoints = Clamp32(points - base);
    progress.RequiredPointsForNextStage = next ? Clamp32(next->RequiredPoints - base) : 0;
    return progress;
}

// ---- Reminder ------------------------------------------------------------------------------------

SeasonPassReminder::SeasonPassReminder(std::shared_ptr<ISeasonPassPurchaser> purchaser,
                                       std::shared_ptr<SeasonPassActiveFeatureQuerier> active,
                                       ReminderSetup setup,
                                       std::shared_ptr<ISeasonPassReminderStorage> storage,
                                       std::shared_ptr<SeasonPassStageResolver> stages, LocalClock now)
    : purchaser_(std::move(purchaser)), active_(std::move(active)), setup_(std::move(setup)),
      storage_(std::move(storage)), stages_(std::move(stages)),
      now_(now ? std::move(now) : LocalClock([] { return std::chrono::system_clock::now(); })) {}

bool SeasonPassReminder::ShouldShowReminder() {
    if (!active_->HasActiveFeature()) return false;
    if (purchaser_->HasPurchasedSeasonPass()) return false;
    auto setup = setup_ ? setup_() : nullptr;
    if (!setup || !setup->ReminderEnabled) return false;
    if (stages_->CurrentStageNumber() < setup->RequiredUnlockedStages) return false;
    // Widened before the multiplication, so many days cannot overflow: 3 days are 259200 seconds,
    // and with more left than that it is too early to remind.
    if (active_->GetActiveFeatureSecondsLeft() > static_cast<std::int64_t>(setup->DaysBeforeEnding) * 86400)
        return false;
    // Compared as last + cool-down so that the default "never" cannot overflow.
    const auto last = storage_->GetLastRemindedTime();
    return now_() >= last + std::chrono::minutes(setup->ReminderCooldownMinutes);
}

// ---- Analytics -----------------------------------------------------------------------------------

void SeasonPassAnalytics::LogPointsReceivedEvent() {
    analytics_->LogEvent(std::make_shared<SeasonPassEvent>(
        "seasonPass2ReceivePoints",
        std::vector<KorvaneAnalytics::EventParameter>{
            Parameter("FeatureInstanceId", JSON::Value(featureId_->GetFeatureInstanceId())),
            Parameter("TotalPoints", JSON::Value(points_->GetPoints())),
            Parameter("PurchasedSeasonPass", JSON::Value(purchaser_->HasPurchasedSeasonPass()))}));
}

void SeasonPassAnalytics::LogRewardClaimedEvent(const SeasonPassRewardIdentifier& identifier) {
    analytics_->LogEvent(std::make_shared<SeasonPassEvent>(
        "seasonPass2ClaimReward",
        std::vector<KorvaneAnalytics::EventParameter>{
            Parameter("FeatureInstanceId", JSON::Value(featureId_->GetFeatureInstanceId())),
            Parameter("Stage", JSON::Value(identifier.Stage)),
            Parameter("Tier", JSON::Value(identifier.Tier)),
            Parameter("PurchasedSeasonPass", JSON::Value(purchaser_->HasPurchasedSeasonPass()))}));
}

void SeasonPassAnalytics::LogNewStageEvent(std::int32_t newStage) {
    analytics_->LogEvent(std::make_shared<SeasonPassEvent>(
        "seasonPass2StageAchieved",
        std::vector<KorvaneAnalytics::EventParameter>{
            Parameter("FeatureInstanceId", JSON::Value(featureId_->GetFeatureInstanceId())),
            Parameter("Stage", JSON::Value(newStage)), Parameter("Points", JSON::Value(points_->GetPoints())),
            Parameter("PurchasedSeasonPass", JSON::Value(purchaser_->HasPurchasedSeasonPass()))}));
}

void SeasonPassAnalytics::LogPurchasedEvent(const std::string& origin) {
    analytics_->LogEvent(std::make_shared<SeasonPassEvent>(
        "seasonPass2Purchased",
        std::vector<KorvaneAnalytics::EventParameter>{
            Parameter("FeatureInstanceId", JSON::Value(featureId_->GetFeatureInstanceId())),
            Parameter("SeasonPassStage", JSON::Value(stages_->CurrentStageNumber())),
            Parameter("Origin", JSON::Value(origin))}));
}

void SeasonPassAnalyticsSender::Initialize() {
    // Old subscriptions go first, so a second Initialize does not log each event twice.
    subscriptions_.clear();
    subscriptions_.push_back(
        purchaser_->SeasonPassPurchased().Subscribe([this] { analytics_->LogPurchasedEvent("MainView"); }));
    subscriptions_.push_back(stageEvents_->SingleStageUnlocked().Subscribe(
        [this](std::int32_t stage) { analytics_->LogNewStageEvent(stage); }));
    subscriptions_.push_back(
        points_->PointsAdded().Subscribe([this] { analytics_->LogPointsReceivedEvent(); }));
    subscriptions_.push_back(claimer_->RewardClaimed().Subscribe(
        [this](const SeasonPassRewardIdentifier& id) { analytics_->LogRewardClaimedEvent(id); }));
}

void SeasonPassVaultAnalytics::Initialize() {
    subscription_ = points_->PointsAdded().Subscribe([this] { OnPointsAdded(); });
}

void SeasonPassVaultAnalytics::OnPointsAdded() {
    const std::int32_t points = points_->GetPoints();
    if (vault_->PointsOverLastStage(points) < 0) return;
    // Steps counts points below the last stage as 0, so the jump into the vault comes out right:
    // with the last threshold at 100 and 10 points per step, going from 95 to 125 gives 2 - 0 = 2
    // new steps. Points that finish no step log nothing.
    const std::int64_t added = vault_->Steps(points) - vault_->Steps(points_->GetPreviousPoints());
    if (added <= 0) return;
    analytics_->LogEvent(std::make_shared<SeasonPassEvent>(
        "seasonPass2VaultCoinsAdded",
        std::vector<KorvaneAnalytics::EventParameter>{
            Parameter("FeatureInstanceId", JSON::Value(featureId_->GetFeatureInstanceId())),
            Parameter("TotalPoints", JSON::Value(points)),
            Parameter("PurchasedSeasonPass", JSON::Value(purchaser_->HasPurchasedSeasonPass())),
            Parameter("AmountCoinsAdded", JSON::Value(Clamp32(added * vault_->FillAmountPerStage()))),
            Parameter("TotalAmountCoinsAdded", JSON::Value(vault_->GetVaultFillAmount())),
            Parameter("Capacity", JSON::Value(vault_->Capacity())),
            Parameter("PointsRequiredToProgress", JSON::Value(vault_->PointsPerStage())),
            Parameter("IsFull", JSON::Value(vault_->IsFull()))}));
}

void SeasonPassInteractionAnalytics::Initialize() {
    subscriptions_.clear();
    subscriptions_.push_back(claimer_->RewardClaimed().Subscribe([this](const SeasonPassRewardIdentifier&) {
        notifier_->NotifyFeatureInteracted({featureId_->GetFeatureInstanceId()});
    }));
    // Sends one milestone per stage, even when several are reached at once, with the stage counted
    // from 0.
    subscriptions_.push_back(stageEvents_->SingleStageUnlocked().Subscribe([this](std::int32_t stage) {
        FM::Analytics::FeatureMilestoneReachedData data;
        data.FeatureInstanceId = featureId_->GetFeatureInstanceId();
        data.MilestoneType = "stage";
        data.Milestone = stage;
        data.Completed = false;
        data.Iteration = 0;
        notifier_->NotifyFeatureMilestoneReached(data);
    }));
}

void SeasonPassFeatureInitializer::RegisterInitializer(
    std::shared_ptr<ISeasonPassFeatureInitializer> initializer) {
    // Null and repeated entries are ignored; a repeat would be initialized twice for each season.
    if (!initializer ||
        std::find(initializers_.begin(), initializers_.end(), initializer) != initializers_.end())
        return;
    initializers_.push_back(std::move(initializer));
}

void SeasonPassFeatureInitializer::Initialize() {
    // A season that is already active was announced before the subscriptions below exist, so its
    // initializers run at once. The handlers walk the list when an event comes, so an initializer
    // registered later is included from then on.
    if (active_->HasActiveFeature())
        for (const auto& initializer : initializers_)
            initializer->Initialize();
    activated_ = events_->FeatureActivated().Subscribe([this] {
        for (const auto& initializer : initializers_)
            initializer->Initialize();
    });
    deactivated_ = events_->FeatureDeactivated().Subscribe([this] {
        for (const auto& initializer : initializers_)
            initializer->Teardown();
    });
}

// ---- Status, theme, end of season ----------------------------------------------------------------

bool SeasonPassStatusChecker::IsActiveAndValid() {
    // Stricter than HasFeatureAndAssetsAreAvailable by the time left, so this turns false when the
    // duration ends while the other can stay true.
    return active_->HasActiveFeature() && active_->GetActiveFeatureSecondsLeft() > 0 && Assets();
}

bool SeasonPassStatusChecker::HasFeatureAndAssetsAreAvailable() {
    return active_->HasActiveFeature() && Assets();
}

std::string SeasonPassThemeName(const SeasonPassMetaData* metaData) {
    // A missing, empty or blank theme gives the default name; "Winter" gives "SeasonPassWinter".
    // The unsigned char matters: isspace is undefined for most negative values, which plain char
    // can have in non-ASCII text.
    const std::string theme = metaData && metaData->Theme ? *metaData->Theme : std::string();
    const bool blank =
        std::all_of(theme.begin(), theme.end(), [](unsigned char c) { return std::isspace(c) != 0; });
    return blank ? "SeasonPassDefault" : "SeasonPass" + theme;
}

void SeasonPassEndOfSeason::PayOut() {
    // Brings the stored list up to date first, then takes copies of it and of the vault's share.
    // The vault must be asked before it is marked as claimed below, or it would answer nothing.
    unclaimed_->UpdateUnclaimedRewards();
    std::vector<GI::GameItemAmount> items = unclaimed_->GetUnclaimedRewards();
    const std::vector<GI::GameItemAmount> vaultItems =
        vault_ ? vault_->GetExtraRewards() : std::vector<GI::GameItemAmount>();
    unclaimed_->ClearUnclaimedRewards();
    // The collected list can already hold the vault's share through the extra rewards. It is taken
    // out so that it is not paid in both grants: 120 collected with 80 from the vault leaves 40,
    // and an entry with nothing left is removed.
    for (const auto& share : vaultItems) {
        auto found = std::find_if(items.begin(), items.end(),
                                  [&](const GI::GameItemAmount& item) { return item.Id == share.Id; });
        if (found == items.end()) continue;
        found->Amount -= share.Amount;
        if (found->Amount <= 0) items.erase(found);
    }
    if (!vaultItems.empty()) {
        // Marked and saved before the grant, so if the program stops in between, the vault is not
        // paid twice.
        claimer_->MarkVaultRewardsAsClaimed();
        persistence_->Save();
        Items::ItemContext context;
        context.SourceCategory = "SeasonPass2";
        context.SourceDetails = "Vault";
        grant_("Bonus Bank!", vaultItems, context);
    }
    // Stage claims are recorded and saved before their items are granted, as in ClaimReward.
    // Locked rewards stay unmarked.
    claimer_->MarkAllStageRewardsAsClaimed();
    if (!items.empty()) {
        Items::ItemContext context;
        context.SourceCategory = "SeasonPass2";
        grant_("Season Pass Ranking Rewards!", items, context);
    }
    // Comes last because the claims above are written to the record of the active season, which
    // Instance finds just while the feature is activated.
    if (deactivate_) deactivate_();
}

void SeasonPassProgressionRules::OnFeatureActivated() {
    // Stores each tier that a purchase can unlock as locked at the season's start. With this list
    // stored, LockedTiers answers from it and not from its computed one.
    std::vector<std::int32_t> tiers;
    for (const auto& setup : setups_->GetPurchaseSetups())
        for (std::int32_t tier : setup.TiersUnlocked)
            if (std::find(tiers.begin(), tiers.end(), tier) == tiers.end()) tiers.push_back(tier);
    persistence_->SetLockedTiers(std::move(tiers));
    persistence_->Save();
}

bool SeasonPassProgressionRules::IsEndedWithRewards() {
    // Reads the stored list without updating it, so rewards count here once UpdateUnclaimedRewards
    // has put them there.
    return active_->HasActiveFeature() && active_->GetActiveFeatureSecondsLeft() < 1 &&
           !unclaimed_->GetUnclaimedRewards().empty();
}

bool SeasonPassProgressionRules::ReadyToDeactivate() {
    // Updates first, so rewards still open are found and hold the season back. Rewards stored
    // earlier hold it back too, until they are cleared.
    unclaimed_->UpdateUnclaimedRewards();
    return unclaimed_->GetUnclaimedRewards().empty();
}

} // namespace KorvaneModules::SeasonPass2
