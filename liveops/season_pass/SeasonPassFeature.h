/*
 * Connects the season pass to the feature manager and gives the rest of the module its view of the
 * running season. The handler answers the manager's calls about merging, upgrading and
 * notifications, while the smaller classes hide the manager behind narrow questions: which tables
 * apply, whether a season runs, how long it lasts and which instance it is. The querier builds on
 * the data retriever, so both judge the same meta data. Persistence hands out the season's saved
 * record for changes in place, and callers finish a change with Save().
 */
#pragma once

// The feature side: the type handler, the active season's data and its saved state.

#include "liveops/feature_manager/FeatureManagerAnalytics.h"
#include "liveops/season_pass/SeasonPassRules.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Korvane {
// A forward declaration is enough, because this header only names the type inside shared_ptr; code
// that calls its methods needs the full definition.
class IUserSettings;
}

namespace KorvaneModules::SeasonPass2 {

using Client::SeasonPass2::Feature::SeasonPassInstanceCustomData;
using Client::SeasonPass2::Feature::SeasonPassMetaData;
using Client::SeasonPass2::Feature::SeasonPassTypeCustomData;

// One object fills three roles for the feature manager: state and meta data handling, notification
// texts and interaction reports. Final, so what the three interfaces answer is settled here and in
// its source.
class SeasonPassFeatureHandler final
    : public KorvaneModules::FeatureManager::IFeatureTypeHandlerOf<
          SeasonPassInstanceCustomData, SeasonPassMetaData, SeasonPassTypeCustomData>,
      public KorvaneModules::FeatureManager::IFeatureNotifications,
      public KorvaneModules::FeatureManager::Analytics::IFeatureInteractionNotifier {
public:
    using ConfigReader = std::function<std::shared_ptr<SeasonPassConfig>()>;
    using Translator = std::function<std::string(const std::string&)>;
    // The translator may be left out. It is then an empty std::function, and calling one throws
    // std::bad_function_call, so it has to be tested before use.
    SeasonPassFeatureHandler(
        ConfigReader config,
        std::shared_ptr<KorvaneModules::FeatureManager::Analytics::IFeatureInteractionAnalytics>
            interactionAnalytics,
        Translator translate = nullptr);

    // The target is a reference to the pointer, so the merge can put a different record in place
    // as well as write into the given one. The current and cloud pointers cannot be reseated, but
    // the records behind them are not const, so changing them would be visible to the caller.
    void MergeFeatureInstanceStates(std::shared_ptr<SeasonPassInstanceCustomData>& toMerge,
                                    const std::shared_ptr<SeasonPassInstanceCustomData>& current,
                                    const std::shared_ptr<SeasonPassInstanceCustomData>& cloud) override;
    void MergeFeatureTypeState(std::shared_ptr<SeasonPassTypeCustomData>& toMerge,
                               const std::shared_ptr<SeasonPassTypeCustomData>& current,
                               const std::shared_ptr<SeasonPassTypeCustomData>& cloud) override;
    void FeatureRemovedFromDashboard(
        const KorvaneModules::FeatureManager::ActivatedFeatureInstanceData& instance) override;
    // The namespace qualifier is needed: inside the class the plain name would find this method
    // instead of the constant. The same goes for MetaDataVersion() below.
    std::string FeatureType() const override { return SeasonPass2::FeatureType; }
    // The other classes in this header ask for "the active instance" without passing an id, which
    // works because two seasons may not run side by side.
    bool AllowMultipleFeatureInstances() const override { return false; }
    std::int32_t MetaDataVersion() const override { return SeasonPass2::MetaDataVersion; }
    std::shared_ptr<JSON::Hashtable> UpgradeMetaData(const JSON::Hashtable& metaData,
                                                     std::int32_t fromVersion,
                                                     std::int32_t toVersion) override;
    void NotifyFeatureInteracted(
        const KorvaneModules::FeatureManager::Analytics::FeatureInteractedData& data) override;
    void NotifyFeatureMilestoneReached(
        const KorvaneModules::FeatureManager::Analytics::FeatureMilestoneReachedData& data) override;
    std::shared_ptr<KorvaneModules::FeatureManager::DataClasses::FeatureNotificationSettings>
    FeatureNotificationSettings() override;
    std::string GetNotificationText(
        System::TimeSpan timeLeft,
        const KorvaneModules::FeatureManager::ActivatedFeatureInstanceData& instance) override;

    std::shared_ptr<SeasonPassConfig> Config() const;

private:
    // A function instead of a stored record, so the configuration can be looked up when it is
    // needed and is not fixed at construction.
    ConfigReader config_;
    std::shared_ptr<KorvaneModules::FeatureManager::Analytics::IFeatureInteractionAnalytics>
        interactionAnalytics_;
    Translator translate_;
};

// The active instance's meta data; unusable tables read as none (logged once per instance).
class SeasonPassActiveDataRetriever {
public:
    SeasonPassActiveDataRetriever(
        std::shared_ptr<KorvaneModules::FeatureManager::IFeatureManager> featureManager,
        KorvaneModules::FeatureManager::FeatureHandler handler,
        std::shared_ptr<Analytics::IAnalytics> analytics);
    // Null without an active instance or with meta data that breaks the table.
    std::shared_ptr<SeasonPassMetaData> ActiveMetaData();
    // A new empty record when ActiveMetaData() is null.
    std::shared_ptr<SeasonPassMetaData> GetActiveSeasonPassMetaData();
    // Returned by value, as are the purchase setups: the caller's list stays valid when the meta
    // data record it came from is replaced or released.
    std::vector<SeasonPassStageSetup> GetActiveStageSetups();
    std::vector<SeasonPassPurchaseSetup> GetActivePurchaseSetups();

private:
    std::shared_ptr<KorvaneModules::FeatureManager::IFeatureManager> featureManager_;
    KorvaneModules::FeatureManager::FeatureHandler handler_;
    std::shared_ptr<Analytics::IAnalytics> analytics_;
    // Remembers what has been logged, so that repeated reads of the same broken tables do not
    // flood the log. It lives only as long as this object, so a new retriever starts empty.
    std::set<std::string> reported_;
};

// The gate that the points giver, the purchaser, the item consumer and the lives adjuster pass
// before they act on the season.
class SeasonPassActiveFeatureQuerier {
public:
    SeasonPassActiveFeatureQuerier(
        std::shared_ptr<KorvaneModules::FeatureManager::IFeatureManager> featureManager,
        KorvaneModules::FeatureManager::FeatureHandler handler,
        std::shared_ptr<SeasonPassFeatureHandler> typed, std::shared_ptr<SeasonPassActiveDataRetriever> data);
    // An active instance with usable meta data while the feature is switched on.
    bool HasActiveFeature();
    // Callers compare this against a lower bound: the purchaser wants at least
    // MinimumSecondsLeftToPurchase, the item consumer at least 1. Zero and negative values
    // therefore both read as over.
    std::int32_t GetActiveFeatureSecondsLeft();

private:
    std::shared_ptr<KorvaneModules::FeatureManager::IFeatureManager> featureManager_;
    KorvaneModules::FeatureManager::FeatureHandler handler_;
    // Config() belongs to the concrete handler and not to an overridden interface, so reaching it
    // takes this pointer beside the general handle.
    std::shared_ptr<SeasonPassFeatureHandler> typed_;
    std::shared_ptr<SeasonPassActiveDataRetriever> data_;
};

class SeasonPassFeatureIdRetriever {
public:
    SeasonPassFeatureIdRetriever(
        std::shared_ptr<KorvaneModules::FeatureManager::IFeatureManager> featureManager,
        KorvaneModules::FeatureManager::FeatureHandler handler)
        : featureManager_(std::move(featureManager)), handler_(std::move(handler)) {}
    std::string GetFeatureInstanceId();

private:
    std::shared_ptr<KorvaneModules::FeatureManager::IFeatureManager> featureManager_;
    KorvaneModules::FeatureManager::FeatureHandler handler_;
};

class SeasonPassFeatureEvents {
public:
    SeasonPassFeatureEvents(std::shared_ptr<KorvaneModules::FeatureManager::IFeatureManager> featureManager,
                            std::string featureType);
    // Refers to a member, so the reference must not be used after this object is gone.
    Engine::Signal<>& FeatureActivated() { return activated_; }
    Engine::Signal<>& FeatureDeactivated() { return deactivated_; }

private:
    // Declared before the subscriptions on purpose of lifetime: members are destroyed in reverse
    // order, so the subscriptions go first, while the signals still exist.
    Engine::Signal<> activated_, deactivated_;
    Engine::Subscription onActivated_, onDeactivated_;
};

// Setters change the record and Save() is a separate step, so several changes can share one save.
// A change without a following Save() is not written by the setter itself.
class ISeasonPassPersistence {
public:
    virtual ~ISeasonPassPersistence() = default;
    virtual std::int32_t AccumulatedPoints() = 0;
    virtual void SetAccumulatedPoints(std::int32_t points) = 0;
    // A mutable reference and no setter: callers edit the list in place. Fetch it again for each
    // use, since a later season has another record.
    virtual std::vector<std::string>& RewardsCollected() = 0;
    // Stored tiers, or those the purchase setups unlock while nothing is stored and nothing bought.
    virtual std::vector<std::int32_t>& LockedTiers() = 0;
    virtual void SetLockedTiers(std::vector<std::int32_t> tiers) = 0;
    virtual bool SeasonPassPurchased() = 0;
    virtual void SetSeasonPassPurchased(bool purchased) = 0;
    virtual std::vector<KorvaneModules::GameItems::GameItemAmount>& UnclaimedRewardsData() = 0;
    virtual void Save() = 0;
};

class SeasonPassPersistence final : public ISeasonPassPersistence {
public:
    SeasonPassPersistence(std::shared_ptr<KorvaneModules::FeatureManager::IFeatureManager> featureManager,
                          KorvaneModules::FeatureManager::FeatureHandler handler,
                          std::shared_ptr<Korvane::IUserSettings> userSettings,
                          std::shared_ptr<SeasonPassActiveDataRetriever> data,
                          std::shared_ptr<Analytics::IAnalytics> analytics);
    std::int32_t AccumulatedPoints() override { return Instance().AccumulatedPoints; }
    // Replaces the total as given, with no adding and no range check; the caller has to work out
    // the new value first.
    void SetAccumulatedPoints(std::int32_t points) override { Instance().AccumulatedPoints = points; }
    std::vector<std::string>& RewardsCollected() override;
    std::vector<std::int32_t>& LockedTiers() override;
    void SetLockedTiers(std::vector<std::int32_t> tiers) override {
        Instance().LockedTiers = std::move(tiers);
    }
    bool SeasonPassPurchased() override { return Instance().SeasonPassPurchased; }
    void SetSeasonPassPurchased(bool purchased) override { Instance().SeasonPassPurchased = purchased; }
    std::vector<KorvaneModules::GameItems::GameItemAmount>& UnclaimedRewardsData() override;
    // Writes out what the setters and the mutable lists have changed so far, so it belongs after
    // the last edit.
    void Save() override;

private:
    // The active instance's record; a missing or unreadable one is replaced by a new season's.
    SeasonPassInstanceCustomData& Instance();

    std::shared_ptr<KorvaneModules::FeatureManager::IFeatureManager> featureManager_;
    KorvaneModules::FeatureManager::FeatureHandler handler_;
    std::shared_ptr<Korvane::IUserSettings> userSettings_;
    std::shared_ptr<SeasonPassActiveDataRetriever> data_;
    std::shared_ptr<Analytics::IAnalytics> analytics_;
    // Stands in when there is no active instance, so a stray read finds an empty season.
    SeasonPassInstanceCustomData detached_;
    SeasonPassTypeCustomData detachedType_;
    // LockedTiers() returns a reference, so tiers that are worked out and not stored need a member
    // to live in; a local list would leave the reference dangling.
    std::vector<std::int32_t> computedTiers_;
};

} // namespace KorvaneModules::SeasonPass2
