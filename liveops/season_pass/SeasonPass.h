/*
 * Turns the active season's meta data and the player's stored record into the answers and actions
 * of the season pass. Points, locked tiers, collected rewards and the purchase flag live behind
 * one ISeasonPassPersistence, which the storages, the claimers and the purchaser share, so a
 * change made by one is seen by the others. Points travel as game items: the level giver hands
 * them to the item distributor, the consumer for this domain takes them in, and the points storage
 * signals the gain to stage events and analytics. Stages are derived from the point total on
 * demand, whereas the reward table is a snapshot that has to be refreshed after points, tiers or
 * claims change. Listeners implement ISeasonPassFeatureInitializer and are switched on and off
 * with the season. When the season ends, remaining rewards are gathered into an unclaimed list,
 * granted and marked as claimed.
 */
#pragma once

// The season pass's rules: the active instance's data, stages and claims, points and their stage
// events, the premium purchase and its perks, the vault, the reminder, analytics, the feature
// initializers and the progression client with the end of the season.

#include "core/analytics/IAnalytics.h"
#include "core/fibers/Fiber.h"
#include "economy/game_items/GameItemsPackage.h"
#include "economy/items/distribution/GameItemConsumers.h"
#include "economy/items/inventory/InventoryInterfaces.h"
#include "economy/items/items_service/IItems.h"
#include "economy/shop/IShop.h"
#include "levels/abstractions/LevelSession.h"
#include "liveops/feature_manager/FeatureManagerAnalytics.h"
#include "liveops/feature_manager/IFeatureManager.h"
#include "liveops/feature_manager/IFeatureTypeHandler.h"
#include "liveops/season_pass/SeasonPassRecords.h"
#include "platform/engine/core/Signal.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Korvane {
// A forward declaration is enough because this header holds the settings through a shared_ptr and
// calls nothing on them; code that does call them needs the full type.
class IUserSettings;
}

namespace KorvaneModules::SeasonPass2 {

namespace FM = KorvaneModules::FeatureManager;
namespace GI = KorvaneModules::GameItems;
using Client::SeasonPass2::Feature::SeasonPassInstanceCustomData;
using Client::SeasonPass2::Feature::SeasonPassMetaData;
using Client::SeasonPass2::Feature::SeasonPassTypeCustomData;

inline constexpr const char* FeatureType = "season-pass-2";
// Domain of the items built by SeasonPassItemsFactory and also the domain that
// SeasonPassGameItemConsumer reports. Both must stay equal, or points and tier unlocks would no
// longer find their way back to the season pass.
inline constexpr const char* FeatureId = "SeasonPass2";
// The version the handler reports for its meta data. With 4 as the current number, a record of
// version 2 or older passes through the step from 2, the one that changes data.
inline constexpr std::int32_t MetaDataVersion = 4;
// Cannot collide with the id of a stage reward: SeasonPassRewardIdentifier::Id() yields two
// numbers joined by a dash, such as "3-1", and this text has none.
inline constexpr const char* VaultClaimId = "Vault";
// A store sheet may stay open for a while; a purchase started closer to the end than this could
// complete after the season and buy nothing.
inline constexpr std::int32_t MinimumSecondsLeftToPurchase = 60;

// ---- Rule records -------------------------------------------------------------------------------

struct SeasonPassReward {
    // Compared with the numbers in the locked tier list and in a purchase setup's TiersUnlocked,
    // so all three must use the same numbering.
    std::int32_t Tier = 0;
    GI::GameItemsPackage GameItems;
};

// One stage in the form the rules work with. Because the points are totals, stages at 100 and 250
// points mean that a player with 180 has reached the first and lacks 70 for the second, not 250.
struct SeasonPassStageSetup {
    std::int32_t StageNumber = 0;
    // Cumulative: the total points at which the stage is reached.
    std::int32_t RequiredPoints = 0;
    // A stage may carry several rewards. StageNumber together with a reward's Tier forms its
    // SeasonPassRewardIdentifier, so two rewards of one stage with the same tier could not be told
    // apart.
    std::vector<SeasonPassReward> Rewards;
};

// A window for an offer. The purchase setup holds it as an optional, so having no window and
// having one whose values are all zero are different states and must not be confused.
struct SeasonPassPurchaseAvailability {
    std::int32_t FromStage = 0;
    std::int32_t ToStage = 0;
    // A float, so that part of a day can be expressed, such as 0.5 for twelve hours.
    float Days = 0.0F;
};

struct SeasonPassPurchaseSetup {
    // The store's name for the product, and the kind of value that
    // SeasonPassPurchaseFactory::CreatePurchase() is given.
    std::string PurchaseIdentifier;
    // Doubles as the source of the tiers that start out locked: with one setup unlocking 1 and
    // another unlocking 1 and 2, tiers 1 and 2 are locked at the start of a season and tier 0 is
    // open. A setup for 1 and 2 drops out of the offer as soon as tier 1 is open, since an offer
    // needs all of its tiers locked.
    std::vector<std::int32_t> TiersUnlocked;
    // Stays at 0 for a setup that unlocks tiers without moving the player along the stages.
    std::int32_t StagesProgressed = 0;
    std::optional<SeasonPassPurchaseAvailability> Availability;
};

// Names a reward by value. There is no default constructor, so an identifier cannot exist without
// a stage and a tier.
struct SeasonPassRewardIdentifier {
    SeasonPassRewardIdentifier(std::int32_t stage, std::int32_t tier) : Stage(stage), Tier(tier) {}
    std::int32_t Stage;
    std::int32_t Tier;
    // The dash keeps pairs apart that would otherwise read the same: stage 1 with tier 11 gives
    // "1-11" and stage 11 with tier 1 gives "11-1", while both would be "111" without it. Text
    // kept in a player's record would no longer match if this format changed.
    std::string Id() const { return std::to_string(Stage) + "-" + std::to_string(Tier); }
    // Compares Stage and Tier; the language derives the != operator from it.
    bool operator==(const SeasonPassRewardIdentifier&) const = default;
};

// Travels with a claim or a purchase to say where in the game it happened. A missing location is
// distinct from an empty one.
struct SeasonPassEconomyContext {
    std::optional<std::string> Location;
};

// Read access to one reward. Nothing here changes the reward, so holders can display it or pass it
// to a claim without being able to alter the table it came from.
class ISeasonPassRewardState {
public:
    virtual ~ISeasonPassRewardState() = default;
    virtual const SeasonPassRewardIdentifier& Identifier() const = 0;
    virtual bool IsClaimed() const = 0;
    virtual bool IsLocked() const = 0;
    virtual const GI::GameItemsPackage& ItemsPackage() const = 0;
    virtual std::shared_ptr<ISeasonPassRewardState> Clone() const = 0;
};

// An immutable snapshot: both flags are fixed at construction and have no setter. A claim or an
// unlock therefore cannot show up in an existing object and needs a new one.
class SeasonPassRewardState final : public ISeasonPassRewardState {
public:
    // Neither pointer may be null, because Identifier() and ItemsPackage() dereference them
    // without a test.
    SeasonPassRewardState(std::shared_ptr<const SeasonPassRewardIdentifier> identifier, bool claimed,
                          bool locked, std::shared_ptr<const GI::GameItemsPackage> package)
        : identifier_(std::move(identifier)), claimed_(claimed), locked_(locked),
          package_(std::move(package)) {}
    const SeasonPassRewardIdentifier& Identifier() const override { return *identifier_; }
    bool IsClaimed() const override { return claimed_; }
    bool IsLocked() const override { return locked_; }
    const GI::GameItemsPackage& ItemsPackage() const override { return *package_; }
    // Copies the two flags and shares the identifier and the package. Sharing is harmless to the
    // copy's independence because both are held as pointers to const.
    std::shared_ptr<ISeasonPassRewardState> Clone() const override {
        return std::make_shared<SeasonPassRewardState>(identifier_, claimed_, locked_, package_);
    }

private:
    std::shared_ptr<const SeasonPassRewardIdentifier> identifier_;
    bool claimed_;
    bool locked_;
    std::shared_ptr<const GI::GameItemsPackage> package_;
};

// ---- Conversion and checks of the meta data ------------------------------------------------------

// Why the stage table cannot be used, or none when it can.
std::optional<std::string> CheckStagesSetups(const Client::SeasonPass2::SeasonPassClientStagesSetups& setups);
// Returns a new list of rule records. The return type has no room for a reason, so whether a table
// may be used at all is a question for CheckStagesSetups().
std::vector<SeasonPassStageSetup>
ConvertStageSetups(const Client::SeasonPass2::SeasonPassClientStagesSetups& setups);
// The purchase counterpart, whose TiersUnlocked also decides which tiers a new season locks.
std::vector<SeasonPassPurchaseSetup>
ConvertPurchaseSetups(const Client::SeasonPass2::SeasonPassClientPurchaseSetups& setups);
// The step of the meta-data upgrade from `fromVersion`; only the step from 2 changes anything.
std::shared_ptr<JSON::Hashtable> UpgradeSeasonPassMetaData(const JSON::Hashtable& metaData,
                                                           std::int32_t fromVersion);

// ---- Feature side --------------------------------------------------------------------------------

class SeasonPassFeatureHandler final
    : public FM::IFeatureTypeHandlerOf<SeasonPassInstanceCustomData, SeasonPassMetaData,
                                       SeasonPassTypeCustomData>,
      public FM::IFeatureNotifications,
      public FM::Analytics::IFeatureInteractionNotifier {
public:
    using ConfigReader = std::function<std::shared_ptr<SeasonPassConfig>()>;
    using Translator = std::function<std::string(const std::string&)>;
    // The config comes as a function so that it can be read when needed instead of being fixed at
    // construction. The translator may be left out; it is then an empty std::function, which
    // throws std::bad_function_call when called, so a use has to test it first.
    SeasonPassFeatureHandler(
        ConfigReader config,
        std::shared_ptr<FM::Analytics::IFeatureInteractionAnalytics> interactionAnalytics,
        Translator translate = nullptr);

    // toMerge is a reference to the pointer, so a merge may put a new record in place as well as
    // change the present one. The other two pointers cannot be replaced, but the records behind
    // them are not const, so writing to them by mistake would compile.
    void MergeFeatureInstanceStates(std::shared_ptr<SeasonPassInstanceCustomData>& toMerge,
                                    const std::shared_ptr<SeasonPassInstanceCustomData>& current,
                                    const std::shared_ptr<SeasonPassInstanceCustomData>& cloud) override;
    // The same arrangement for the data of the feature type as a whole, as opposed to the data of
    // one instance.
    void MergeFeatureTypeState(std::shared_ptr<SeasonPassTypeCustomData>& toMerge,
                               const std::shared_ptr<SeasonPassTypeCustomData>& current,
                               const std::shared_ptr<SeasonPassTypeCustomData>& cloud) override;
    void FeatureRemovedFromDashboard(const FM::ActivatedFeatureInstanceData& instance) override;
    // The namespace has to be written out because the method hides the constant of the same name
    // inside the class; MetaDataVersion() below needs it for the same reason.
    std::string FeatureType() const override { return SeasonPass2::FeatureType; }
    // The other classes here rely on this: they ask for the active instance without saying which
    // one, and that is unambiguous because two seasons cannot run side by side.
    bool AllowMultipleFeatureInstances() const override { return false; }
    std::int32_t MetaDataVersion() const override { return SeasonPass2::MetaDataVersion; }
    // The given table is const, so the upgraded data comes back as the returned table and the
    // caller has to continue with that one.
    std::shared_ptr<JSON::Hashtable> UpgradeMetaData(const JSON::Hashtable& metaData,
                                                     std::int32_t fromVersion,
                                                     std::int32_t toVersion) override;
    // This and the next method make the handler usable as the IFeatureInteractionNotifier that
    // SeasonPassInteractionAnalytics reports to.
    void NotifyFeatureInteracted(const FM::Analytics::FeatureInteractedData& data) override;
    void NotifyFeatureMilestoneReached(const FM::Analytics::FeatureMilestoneReachedData& data) override;
    std::shared_ptr<FM::DataClasses::FeatureNotificationSettings> FeatureNotificationSettings() override;
    std::string GetNotificationText(System::TimeSpan timeLeft,
                                    const FM::ActivatedFeatureInstanceData& instance) override;

    // Hands out shared ownership, so a caller's config stays alive even if the reader returns a
    // different one the next time.
    std::shared_ptr<SeasonPassConfig> Config() const;

private:
    ConfigReader config_;
    std::shared_ptr<FM::Analytics::IFeatureInteractionAnalytics> interactionAnalytics_;
    Translator translate_;
};

// The active instance's meta data; unusable tables read as none (logged once per instance).
class SeasonPassActiveDataRetriever {
public:
    // Holds the manager and the handler instead of any meta data, so one retriever can serve
    // successive seasons.
    SeasonPassActiveDataRetriever(std::shared_ptr<FM::IFeatureManager> featureManager,
                                  FM::FeatureHandler handler,
                                  std::shared_ptr<Analytics::IAnalytics> analytics);
    // Null without an active instance or with meta data that breaks the table.
    std::shared_ptr<SeasonPassMetaData> ActiveMetaData();
    // A new empty record when ActiveMetaData() is null.
    std::shared_ptr<SeasonPassMetaData> GetActiveSeasonPassMetaData();
    // Built from the active meta data and returned by value. Callers that need several answers
    // from the same table should keep the result instead of asking again for each one.
    std::vector<SeasonPassStageSetup> GetActiveStageSetups();
    std::vector<SeasonPassPurchaseSetup> GetActivePurchaseSetups();

private:
    std::shared_ptr<FM::IFeatureManager> featureManager_;
    FM::FeatureHandler handler_;
    std::shared_ptr<Analytics::IAnalytics> analytics_;
    // The instances whose broken meta data has already been logged. The meta data is asked for
    // very often, and without this memory each read of a broken table would log again. It lasts as
    // long as the retriever and is not stored.
    std::set<std::string> reported_;
};

// The common test for whether the season pass may act now. It covers more than the existence of an
// instance, so classes that grant or sell something hold this querier and do not ask the feature
// manager themselves.
class SeasonPassActiveFeatureQuerier {
public:
    SeasonPassActiveFeatureQuerier(std::shared_ptr<FM::IFeatureManager> featureManager,
                                   FM::FeatureHandler handler,
                                   std::shared_ptr<SeasonPassFeatureHandler> typed,
                                   std::shared_ptr<SeasonPassActiveDataRetriever> data);
    // An active instance with usable meta data while the feature is switched on.
    bool HasActiveFeature();
    // Counted in seconds, the unit of MinimumSecondsLeftToPurchase, so the two can be compared
    // directly.
    std::int32_t GetActiveFeatureSecondsLeft();

private:
    std::shared_ptr<FM::IFeatureManager> featureManager_;
    FM::FeatureHandler handler_;
    // The concrete type gives access to Config(), which is not part of the feature manager's
    // interfaces.
    std::shared_ptr<SeasonPassFeatureHandler> typed_;
    std::shared_ptr<SeasonPassActiveDataRetriever> data_;
};

// Stores no id but looks it up on request, so that objects living longer than one season label
// their events and purchases with the present instance.
class SeasonPassFeatureIdRetriever {
public:
    SeasonPassFeatureIdRetriever(std::shared_ptr<FM::IFeatureManager> featureManager,
                                 FM::FeatureHandler handler)
        : featureManager_(std::move(featureManager)), handler_(std::move(handler)) {}
    std::string GetFeatureInstanceId();

private:
    std::shared_ptr<FM::IFeatureManager> featureManager_;
    FM::FeatureHandler handler_;
};

// Narrows the manager's events to one feature type and passes them on as signals without
// arguments, so that listeners need not inspect instance data.
class SeasonPassFeatureEvents {
public:
    SeasonPassFeatureEvents(std::shared_ptr<FM::IFeatureManager> featureManager, std::string featureType);
    Engine::Signal<>& FeatureActivated() { return activated_; }
    Engine::Signal<>& FeatureDeactivated() { return deactivated_; }

private:
    Engine::Signal<> activated_, deactivated_;
    // Members are destroyed in reverse order of declaration, so these subscriptions are released
    // before the two signals they feed. Moving them above the signals would turn that order round.
    Engine::Subscription onActivated_, onDeactivated_;
};

// Access to the stored progress of the active season. Several methods return references to the
// lists themselves, so callers can edit them in place.
class ISeasonPassPersistence {
public:
    virtual ~ISeasonPassPersistence() = default;
    virtual std::int32_t AccumulatedPoints() = 0;
    virtual void SetAccumulatedPoints(std::int32_t points) = 0;
    // Returns a mutable reference, so adding an entry changes the list directly, without a setter.
    // Writing the change out remains a separate step.
    virtual std::vector<std::string>& RewardsCollected() = 0;
    // Stored tiers, or those the purchase setups unlock while nothing is stored and nothing bought.
    virtual std::vector<std::int32_t>& LockedTiers() = 0;
    // Replaces the whole list; a caller that wants to remove one tier has to pass the remaining
    // ones.
    virtual void SetLockedTiers(std::vector<std::int32_t> tiers) = 0;
    virtual bool SeasonPassPurchased() = 0;
    virtual void SetSeasonPassPurchased(bool purchased) = 0;
    // The list in which unclaimed rewards wait for their hand-out, also open to editing in place.
    virtual std::vector<GI::GameItemAmount>& UnclaimedRewardsData() = 0;
    // Setters and list edits change the record in memory. A group of related changes can thus be
    // made first and written together, and must be followed by this call to be kept.
    virtual void Save() = 0;
};

class SeasonPassPersistence final : public ISeasonPassPersistence {
public:
    SeasonPassPersistence(std::shared_ptr<FM::IFeatureManager> featureManager, FM::FeatureHandler handler,
                          std::shared_ptr<Korvane::IUserSettings> userSettings,
                          std::shared_ptr<SeasonPassActiveDataRetriever> data,
                          std::shared_ptr<Analytics::IAnalytics> analytics);
    // The record is looked up through Instance() on each call and not cached, so the value follows
    // a change of season. For the same reason a reference obtained from the list getters should
    // not be kept across such a change, as it would still point into the former record.
    std::int32_t AccumulatedPoints() override { return Instance().AccumulatedPoints; }
    void SetAccumulatedPoints(std::int32_t points) override { Instance().AccumulatedPoints = points; }
    std::vector<std::string>& RewardsCollected() override;
    std::vector<std::int32_t>& LockedTiers() override;
    // Writes to the season's record, unlike an edit made through LockedTiers() while that returns
    // the tiers computed from the purchase setups.
    void SetLockedTiers(std::vector<std::int32_t> tiers) override {
        Instance().LockedTiers = std::move(tiers);
    }
    bool SeasonPassPurchased() override { return Instance().SeasonPassPurchased; }
    // The flag also decides how an empty list of locked tiers is read. Not bought and empty means
    // the tiers from the purchase setups are locked; bought and empty means that nothing is. After
    // the last tier is unlocked, the tiers would therefore appear locked again until this flag is
    // set.
    void SetSeasonPassPurchased(bool purchased) override { Instance().SeasonPassPurchased = purchased; }
    std::vector<GI::GameItemAmount>& UnclaimedRewardsData() override;
    void Save() override;

private:
    // The active instance's record; a missing or unreadable one is replaced by a new season's.
    SeasonPassInstanceCustomData& Instance();

    std::shared_ptr<FM::IFeatureManager> featureManager_;
    FM::FeatureHandler handler_;
    std::shared_ptr<Korvane::IUserSettings> userSettings_;
    std::shared_ptr<SeasonPassActiveDataRetriever> data_;
    std::shared_ptr<Analytics::IAnalytics> analytics_;
    // Stands in when there is no active instance, so a stray read finds an empty season.
    SeasonPassInstanceCustomData detached_;
    SeasonPassTypeCustomData detachedType_;
    // LockedTiers() returns a reference, so tiers worked out from the purchase setups need an
    // object that outlives the call. Being separate from the record, this list is not stored with
    // the season.
    std::vector<std::int32_t> computedTiers_;
};

// ---- Items, points, stages ------------------------------------------------------------------------

struct SeasonPassItemsFactory {
    // Shares its domain with the points item below; the second part of the id is what tells the
    // two apart when they reach the consumer.
    static GI::GameItemId CreateUnlockTierItem() { return GI::GameItemId(FeatureId, "UnlockTier"); }
    static GI::GameItemId CreateSeasonPassPointsItem() { return GI::GameItemId(FeatureId, "Points"); }
};

// The reading side of the points. AddPoints() is missing on purpose from this interface, so stage,
// vault and analytics classes can follow the points but cannot grant any.
class ISeasonPassPointsReader {
public:
    virtual ~ISeasonPassPointsReader() = default;
    // Carries no amount. A listener gets the gain from the two getters: with 80 points before and
    // 130 now, it is 50.
    virtual Engine::Signal<>& PointsAdded() = 0;
    virtual std::int32_t GetPoints() = 0;
    virtual std::int32_t GetPreviousPoints() = 0;
};

class SeasonPassPointsStorage final : public ISeasonPassPointsReader {
public:
    explicit SeasonPassPointsStorage(std::shared_ptr<ISeasonPassPersistence> persistence)
        : persistence_(std::move(persistence)) {}
    Engine::Signal<>& PointsAdded() override { return pointsAdded_; }
    // Reads through to the persistence, so there is no second copy of the total that could drift
    // from the stored one.
    std::int32_t GetPoints() override { return persistence_->AccumulatedPoints(); }
    std::int32_t GetPreviousPoints() override { return previousPoints_; }
    // Added in 64 bits and held within 0 and the 32-bit maximum.
    void AddPoints(std::int32_t points);

private:
    std::shared_ptr<ISeasonPassPersistence> persistence_;
    // Kept in memory and not loaded from the record. After a restart it is 0 while the stored
    // total may be 500, and the difference is then no gain; it has a meaning once points have been
    // added.
    std::int32_t previousPoints_ = 0;
    Engine::Signal<> pointsAdded_;
};

// Passes requests straight on without caching, so its answers change together with the active
// instance.
class SeasonPassSetupRetriever {
public:
    explicit SeasonPassSetupRetriever(std::shared_ptr<SeasonPassActiveDataRetriever> data)
        : data_(std::move(data)) {}
    std::vector<SeasonPassStageSetup> GetStageSetups() { return data_->GetActiveStageSetups(); }
    std::vector<SeasonPassPurchaseSetup> GetPurchaseSetups() { return data_->GetActivePurchaseSetups(); }

private:
    std::shared_ptr<SeasonPassActiveDataRetriever> data_;
};

// Translates between points and stages. The optional results are empty when there is no such
// stage, for instance before the first one is reached, and callers have to test for that.
class ISeasonPassStageResolver {
public:
    virtual ~ISeasonPassStageResolver() = default;
    virtual std::int32_t GetPointsNeededToUnlockStage(std::int32_t stageNumber) = 0;
    virtual std::optional<SeasonPassStageSetup> GetCurrentStageSetup() = 0;
    virtual std::optional<SeasonPassStageSetup> GetStageSetup(std::int32_t stageNumber) = 0;
};

// Remembers no stage. The current one follows from the point total and the setups at the time of
// the call, so it moves as soon as points are added and cannot contradict the stored total.
class SeasonPassStageResolver final : public ISeasonPassStageResolver {
public:
    SeasonPassStageResolver(std::shared_ptr<ISeasonPassPointsReader> points,
                            std::shared_ptr<SeasonPassSetupRetriever> setups)
        : points_(std::move(points)), setups_(std::move(setups)) {}
    std::int32_t GetPointsNeededToUnlockStage(std::int32_t stageNumber) override;
    std::optional<SeasonPassStageSetup> GetCurrentStageSetup() override;
    std::optional<SeasonPassStageSetup> GetStageSetup(std::int32_t stageNumber) override;
    // The current stage's number, 0 without one.
    std::int32_t CurrentStageNumber();

private:
    std::shared_ptr<ISeasonPassPointsReader> points_;
    std::shared_ptr<SeasonPassSetupRetriever> setups_;
};

// The list names the locked tiers, so a tier that is missing from it is open, including one that
// no purchase setup mentions.
class SeasonPassLockedTierStorage {
public:
    explicit SeasonPassLockedTierStorage(std::shared_ptr<ISeasonPassPersistence> persistence)
        : persistence_(std::move(persistence)) {}
    // Returned as const, which leaves UnlockTier() as the way to change the tiers through this
    // class.
    const std::vector<std::int32_t>& LockedTiers() { return persistence_->LockedTiers(); }
    bool IsTierLocked(std::int32_t tier);
    // Takes the tier off the list: unlocking 1 while 1 and 2 are locked leaves 2.
    void UnlockTier(std::int32_t tier);

private:
    std::shared_ptr<ISeasonPassPersistence> persistence_;
};

// Answers from a snapshot of the stage and the tiers, so that going through a whole reward table
// does not resolve the stage anew for each reward. The price is that the answers stay as they were
// until UpdateState() runs again after points or tiers have changed.
class SeasonPassRewardLockQuerier {
public:
    SeasonPassRewardLockQuerier(std::shared_ptr<SeasonPassStageResolver> stages,
                                std::shared_ptr<ISeasonPassPersistence> persistence)
        : stages_(std::move(stages)), persistence_(std::move(persistence)) {}
    void UpdateState();
    // A reward is held back by its stage or by its tier. With stage 3 reached and tier 1 locked,
    // 2-0 is open, 2-1 waits for the purchase and 4-0 for more points.
    bool IsRewardLocked(const SeasonPassRewardIdentifier& identifier);

private:
    std::shared_ptr<SeasonPassStageResolver> stages_;
    std::shared_ptr<ISeasonPassPersistence> persistence_;
    // Needed beside currentStage_ because an empty stage is a valid result before the first stage
    // is reached and so cannot also mean that no snapshot was taken yet.
    bool updated_ = false;
    std::optional<SeasonPassStageSetup> currentStage_;
    // A copy and not a reference, so that tiers and stage belong to the same moment even if the
    // persistence changes in between.
    std::vector<std::int32_t> lockedTiers_;
};

// The rewards of the season as a table of states, separate from the setups they come from and from
// the record that tells which are collected.
class ISeasonPassRewardModel {
public:
    virtual ~ISeasonPassRewardModel() = default;
    using Table = std::vector<std::vector<std::shared_ptr<ISeasonPassRewardState>>>;
    virtual const Table& SeasonPassRewardStates() const = 0;
    // Has to run before the table is read for the first time and again after a claim, a purchase
    // or a new stage.
    virtual void RefreshState() = 0;
    virtual std::shared_ptr<ISeasonPassRewardState> GetRewardState(const SeasonPassRewardIdentifier& id) = 0;
    virtual std::vector<std::shared_ptr<ISeasonPassRewardState>> GetClaimableRewards() = 0;
    virtual bool AllTierZeroRewardsUnlocked() = 0;
};

class SeasonPassRewardModel final : public ISeasonPassRewardModel {
public:
    SeasonPassRewardModel(std::shared_ptr<SeasonPassSetupRetriever> setups,
                          std::shared_ptr<SeasonPassRewardLockQuerier> locks,
                          std::shared_ptr<ISeasonPassPersistence> persistence)
        : setups_(std::move(setups)), locks_(std::move(locks)), persistence_(std::move(persistence)) {}
    // Refers to the live table, so a later RefreshState() changes what the caller is looking at.
    // Copying the pointers keeps the old states for a comparison, since the states themselves do
    // not change.
    const Table& SeasonPassRewardStates() const override { return table_; }
    void RefreshState() override;
    std::shared_ptr<ISeasonPassRewardState> GetRewardState(const SeasonPassRewardIdentifier& id) override;
    std::vector<std::shared_ptr<ISeasonPassRewardState>> GetClaimableRewards() override;
    bool AllTierZeroRewardsUnlocked() override;

private:
    std::shared_ptr<SeasonPassSetupRetriever> setups_;
    std::shared_ptr<SeasonPassRewardLockQuerier> locks_;
    std::shared_ptr<ISeasonPassPersistence> persistence_;
    // Empty after construction; the constructor stores its collaborators and builds nothing.
    Table table_;
};

// Gives a claim's items; items no consumer knows are logged and kept back.
class SeasonPassRewardItemsGiver {
public:
    using KnownItem = std::function<bool(const GI::GameItemAmount&)>;
    // The predicate may be empty, which switches the check off.
    SeasonPassRewardItemsGiver(std::shared_ptr<Items::IItems> items,
                               std::shared_ptr<SeasonPassFeatureIdRetriever> featureId, KnownItem known)
        : items_(std::move(items)), featureId_(std::move(featureId)), known_(std::move(known)) {}
    void GiveRewardItems(const GI::GameItemsPackage& gameItems, const SeasonPassRewardIdentifier& identifier,
                         const SeasonPassEconomyContext& economyContext);
    // Without a predicate each item counts as known. Testing it first also avoids calling an empty
    // function, which would throw.
    bool IsKnown(const GI::GameItemAmount& item) const { return !known_ || known_(item); }

private:
    std::shared_ptr<Items::IItems> items_;
    std::shared_ptr<SeasonPassFeatureIdRetriever> featureId_;
    KnownItem known_;
};

// Claims single rewards during the season, giving the items as well as recording the claim.
// SeasonPassClientRewardClaimer, in contrast, does the recording alone.
class SeasonPassRewardClaimer {
public:
    SeasonPassRewardClaimer(std::shared_ptr<ISeasonPassPersistence> persistence,
                            std::shared_ptr<SeasonPassRewardItemsGiver> giver)
        : persistence_(std::move(persistence)), giver_(std::move(giver)) {}
    // The identifier is passed by reference, so a listener that needs it after the signal has
    // returned must copy it.
    Engine::Signal<const SeasonPassRewardIdentifier&>& RewardClaimed() { return rewardClaimed_; }
    bool HasClaimedReward(const SeasonPassRewardIdentifier& identifier);
    // Takes the whole state because it carries both the identifier to record and the package to
    // give. The state is const and its IsClaimed() stays as it was; the model has to be refreshed
    // to show the claim.
    void ClaimReward(const ISeasonPassRewardState& state, const SeasonPassEconomyContext& economyContext);

private:
    std::shared_ptr<ISeasonPassPersistence> persistence_;
    std::shared_ptr<SeasonPassRewardItemsGiver> giver_;
    Engine::Signal<const SeasonPassRewardIdentifier&> rewardClaimed_;
};

// A source of rewards outside the stage table, such as the vault.
class ISeasonPassExtraRewards {
public:
    virtual ~ISeasonPassExtraRewards() = default;
    virtual std::vector<GI::GameItemAmount> GetExtraRewards() = 0;
};

// Implements the same interface as the providers it collects, so SeasonPassUnclaimedRewards can
// work with a single source however many are registered.
class SeasonPassExtraRewards final : public ISeasonPassExtraRewards {
public:
    // Keeps shared ownership of the provider. The collection must not be registered with itself:
    // it would then own itself and never be freed.
    void RegisterExtraRewards(std::shared_ptr<ISeasonPassExtraRewards> provider);
    std::vector<GI::GameItemAmount> GetExtraRewards() override;

private:
    std::vector<std::shared_ptr<ISeasonPassExtraRewards>> providers_;
};

// Amounts summed per item, in the order each item first appears.
std::vector<GI::GameItemAmount> MergeByItem(const std::vector<GI::GameItemAmount>& items);

// Keeps its result in the persistence and not in a member, so the list can outlast a restart
// between the end of the season and the hand-out.
class SeasonPassUnclaimedRewards {
public:
    SeasonPassUnclaimedRewards(std::shared_ptr<ISeasonPassPersistence> persistence,
                               std::shared_ptr<ISeasonPassRewardModel> model,
                               std::shared_ptr<ISeasonPassExtraRewards> extra)
        : persistence_(std::move(persistence)), model_(std::move(model)), extra_(std::move(extra)) {}
    // Has to run before GetUnclaimedRewards() when points or claims have changed, since the getter
    // returns the stored list without working it out again.
    void UpdateUnclaimedRewards();
    void ClearUnclaimedRewards();
    // Returns a copy although the persistence offers a reference, so a caller can still go through
    // the items after ClearUnclaimedRewards() has emptied the stored list.
    std::vector<GI::GameItemAmount> GetUnclaimedRewards() { return persistence_->UnclaimedRewardsData(); }
    // Items that may be handed out; the others are left out of the list.
    void SetKnownItem(std::function<bool(const GI::GameItemAmount&)> known) { known_ = std::move(known); }

private:
    // Empty until SetKnownItem() is called, so it has to be tested before use.
    std::function<bool(const GI::GameItemAmount&)> known_;
    std::shared_ptr<ISeasonPassPersistence> persistence_;
    std::shared_ptr<ISeasonPassRewardModel> model_;
    std::shared_ptr<ISeasonPassExtraRewards> extra_;
};

// Records claims without giving anything: it holds no items giver. Whoever calls it is responsible
// for granting the items, or the player loses them.
class SeasonPassClientRewardClaimer {
public:
    SeasonPassClientRewardClaimer(std::shared_ptr<ISeasonPassPersistence> persistence,
                                  std::shared_ptr<ISeasonPassRewardModel> model)
        : persistence_(std::move(persistence)), model_(std::move(model)) {}
    void MarkAllStageRewardsAsClaimed();
    // The vault has neither stage nor tier, so its claim cannot use a reward identifier and goes
    // by VaultClaimId.
    void MarkVaultRewardsAsClaimed();
    bool HasVaultBeenClaimed();

private:
    std::shared_ptr<ISeasonPassPersistence> persistence_;
    std::shared_ptr<ISeasonPassRewardModel> model_;
};

// A listener that works during a season. The same object can be started and stopped for several
// seasons in turn, so Teardown() has to leave it fit for another Initialize().
class ISeasonPassFeatureInitializer {
public:
    virtual ~ISeasonPassFeatureInitializer() = default;
    virtual void Initialize() = 0;
    virtual void Teardown() = 0;
};

// Turns point gains into stage events. The points signal tells that the total grew but not whether
// a stage was crossed, which is found here.
class SeasonPassStageEvents final : public ISeasonPassFeatureInitializer {
public:
    SeasonPassStageEvents(std::shared_ptr<ISeasonPassPointsReader> points,
                          std::shared_ptr<SeasonPassStageResolver> stages)
        : points_(std::move(points)), stages_(std::move(stages)) {}
    // Carries a stage number; StageUnlocked() carries none, so its listeners have to ask the
    // resolver where the player stands.
    Engine::Signal<std::int32_t>& SingleStageUnlocked() { return singleStageUnlocked_; }
    Engine::Signal<>& StageUnlocked() { return stageUnlocked_; }
    void Initialize() override;
    // Assigning an empty subscription releases the one held, after which gains no longer reach
    // OnPointsAdded().
    void Teardown() override { subscription_ = {}; }

private:
    void OnPointsAdded();
    std::shared_ptr<ISeasonPassPointsReader> points_;
    std::shared_ptr<SeasonPassStageResolver> stages_;
    // The stage as it was before the latest gain. By the time the signal arrives the resolver
    // answers for the new total, so without this number a step could not be recognised. It has to
    // be brought up to date at the start of a season, or old stages would count as new.
    std::int32_t currentStageNumber_ = 0;
    Engine::Signal<std::int32_t> singleStageUnlocked_;
    Engine::Signal<> stageUnlocked_;
    Engine::Subscription subscription_;
};

// ---- Purchase ------------------------------------------------------------------------------------

class SeasonPassPurchaseFactory {
public:
    // The purchase is returned as a pointer to const, the form that PurchaseSeasonPass() takes, so
    // its contents stay fixed while the store is working on it.
    SeasonPassPurchaseFactory(std::shared_ptr<SeasonPassSetupRetriever> setups,
                              std::shared_ptr<SeasonPassStageResolver> stages)
        : setups_(std::move(setups)), stages_(std::move(stages)) {}
    // Throws InvalidOperationException when the purchase would deliver nothing.
    std::shared_ptr<const Purchasing::Purchase> CreatePurchase(const std::string& iapIdentifier);

private:
    std::shared_ptr<SeasonPassSetupRetriever> setups_;
    std::shared_ptr<SeasonPassStageResolver> stages_;
};

// Enough for classes that depend on the pass being bought, such as the vault and the reminder,
// without letting them start a purchase.
class ISeasonPassPurchaser {
public:
    virtual ~ISeasonPassPurchaser() = default;
    virtual Engine::Signal<>& SeasonPassPurchased() = 0;
    virtual bool HasPurchasedSeasonPass() = 0;
};

class SeasonPassPurchaser final : public ISeasonPassPurchaser {
public:
    // The active querier supplies the time left, which has to be checked before the store is
    // involved, and the feature id ties the purchase to its season.
    SeasonPassPurchaser(std::shared_ptr<Purchasing::IShop> shop,
                        std::shared_ptr<ISeasonPassPersistence> persistence,
                        std::shared_ptr<SeasonPassStageResolver> stages,
                        std::shared_ptr<SeasonPassFeatureIdRetriever> featureId,
                        std::shared_ptr<SeasonPassActiveFeatureQuerier> active);
    // Buy() runs as a member routine and uses this object between updates, so it has to be stopped
    // before the members it works on are destroyed.
    ~SeasonPassPurchaser() override { fiber_.Terminate(); }
    Engine::Signal<>& SeasonPassPurchased() override { return purchased_; }
    bool HasPurchasedSeasonPass() override;
    // Enough of the season is left for a purchase to complete in it.
    bool IsPurchaseOpen();
    // False when no purchase was started: one runs already, or the season is (nearly) over.
    bool PurchaseSeasonPass(std::shared_ptr<const Purchasing::Purchase> purchase,
                            const SeasonPassEconomyContext& economyContext);
    // Reads the state of the fiber itself, so there is no separate flag that could stay set when a
    // purchase ends early.
    bool IsPurchaseRunning() const { return !fiber_.IsTerminated(); }
    void MarkSeasonPassAsPurchased();
    // The result of the last purchase that ended.
    const std::optional<Purchasing::CompletedPurchaseResult>& LastResult() const { return lastResult_; }

private:
    // Both parameters are taken by value because the routine goes on over later updates, after
    // PurchaseSeasonPass() has returned. References to the caller's objects could be dangling by
    // then.
    Fibers::Routine Buy(std::shared_ptr<const Purchasing::Purchase> purchase, Purchasing::Context context);

    std::shared_ptr<Purchasing::IShop> shop_;
    std::shared_ptr<ISeasonPassPersistence> persistence_;
    std::shared_ptr<SeasonPassStageResolver> stages_;
    std::shared_ptr<SeasonPassFeatureIdRetriever> featureId_;
    std::shared_ptr<SeasonPassActiveFeatureQuerier> active_;
    Engine::Signal<> purchased_;
    // Empty until a first purchase has ended, so a caller has to distinguish that from a purchase
    // that failed.
    std::optional<Purchasing::CompletedPurchaseResult> lastResult_;
    Fibers::Fiber fiber_{Fibers::FiberBucket::Update};
};

// Held by the consumer registry, which the store's delivery reaches: it holds its collaborators
// weakly, so that the registry, the store and the season pass do not keep each other alive.
class SeasonPassGameItemConsumer final : public GI::IGameItemConsumer {
public:
    // Takes shared pointers but stores weak ones, so registering the consumer does not prolong the
    // life of the season pass. The caller has to keep these objects alive elsewhere.
    SeasonPassGameItemConsumer(std::shared_ptr<SeasonPassPointsStorage> points,
                               std::shared_ptr<SeasonPassLockedTierStorage> tiers,
                               std::shared_ptr<SeasonPassActiveFeatureQuerier> active,
                               std::shared_ptr<SeasonPassPurchaser> purchaser,
                               std::shared_ptr<Analytics::IAnalytics> analytics)
        : points_(std::move(points)), tiers_(std::move(tiers)), active_(std::move(active)),
          purchaser_(std::move(purchaser)), analytics_(std::move(analytics)) {}
    const std::string& DomainId() const override { return domain_; }
    // A delivery can arrive when the season pass is already gone, so each weak pointer has to be
    // locked and tested before use. The bool tells the caller whether the item was taken.
    bool TryConsumeGameItem(const GI::GameItemAmount& amount,
                            const std::optional<std::string>& descriptionOfOrigin) override;
    // Nothing to list: points and unlocked tiers are kept as season progress and not as items in
    // an inventory.
    std::vector<GI::GameItemAmount> GetAllGameItems() override { return {}; }
    // Premium items that came after their season ended, kept for a later hand-out.
    const std::vector<GI::GameItemAmount>& PendingAfterSeason() const { return pending_; }

private:
    // A std::string member because DomainId() returns a reference to one, while FeatureId is a
    // plain character pointer; converting it inside the method would return a reference to a
    // temporary.
    std::string domain_ = FeatureId;
    std::weak_ptr<SeasonPassPointsStorage> points_;
    std::weak_ptr<SeasonPassLockedTierStorage> tiers_;
    std::weak_ptr<SeasonPassActiveFeatureQuerier> active_;
    std::weak_ptr<SeasonPassPurchaser> purchaser_;
    std::weak_ptr<Analytics::IAnalytics> analytics_;
    // Lives in memory as long as the consumer does and is not part of the season's record.
    std::vector<GI::GameItemAmount> pending_;
};

class SeasonPassMaxLivesAdjuster final : public InventoryItems::IMaxItemAdjuster {
public:
    // The extra amount comes as a function, so a changed configuration takes effect without
    // building a new adjuster.
    SeasonPassMaxLivesAdjuster(std::shared_ptr<SeasonPassActiveFeatureQuerier> active,
                               std::shared_ptr<ISeasonPassPurchaser> purchaser,
                               std::function<std::int32_t()> extraMaxLives)
        : active_(std::move(active)), purchaser_(std::move(purchaser)),
          extraMaxLives_(std::move(extraMaxLives)) {}
    // Must match the inventory's own name for lives, or the adjustment would apply to nothing.
    std::string Item() const override { return "Life"; }
    // Worked out on each request and not stored, so the raised maximum can disappear with the
    // season without anyone having to take it back. The weak pointers may have expired by then and
    // need a test.
    std::int32_t MaxItemAdjustment() const override;

private:
    // Weak for the same reason as the consumer's: the inventory holds the adjuster.
    std::weak_ptr<SeasonPassActiveFeatureQuerier> active_;
    std::weak_ptr<ISeasonPassPurchaser> purchaser_;
    std::function<std::int32_t()> extraMaxLives_;
};

class SeasonPassLivesFiller {
public:
    // The purchaser is needed just to subscribe to its signal and is not stored. The link lives in
    // subscription_, so this object has to be kept alive for a purchase to fill the lives.
    SeasonPassLivesFiller(std::shared_ptr<Items::IItems> items,
                          std::shared_ptr<InventoryItems::IInventoryItems> inventory,
                          ISeasonPassPurchaser& purchaser);

private:
    std::shared_ptr<Items::IItems> items_;
    std::shared_ptr<InventoryItems::IInventoryItems> inventory_;
    Engine::Subscription subscription_;
};

// A purchase setup is on offer at the current stage while every tier it unlocks is locked.
bool IsPurchaseOffered(const SeasonPassPurchaseSetup& setup, std::int32_t currentStage,
                       SeasonPassLockedTierStorage& tiers);

// ---- Vault ---------------------------------------------------------------------------------------

class SeasonPassVault {
public:
    using VaultSetup = std::function<std::shared_ptr<Client::SeasonPass2::SeasonPassVaultSetup>()>;
    // The setup comes as a function and is read when needed; purchaser decides whether the
    // contents may be claimed.
    SeasonPassVault(std::shared_ptr<ISeasonPassPointsReader> points, VaultSetup setup,
                    std::shared_ptr<SeasonPassActiveDataRetriever> data,
                    std::shared_ptr<SeasonPassSetupRetriever> setups,
                    std::shared_ptr<ISeasonPassPurchaser> purchaser)
        : points_(std::move(points)), setup_(std::move(setup)), data_(std::move(data)),
          setups_(std::move(setups)), purchaser_(std::move(purchaser)) {}
    bool IsEnabled();
    bool IsReached();
    // Looks at the purchase alone and says nothing about whether the vault is enabled, reached,
    // filled or already claimed; SeasonPassVaultExtraRewards::CanClaimVault() is the place for the
    // wider question.
    bool CanClaim() { return purchaser_->HasPurchasedSeasonPass(); }
    bool IsFull();
    std::int32_t GetVaultFillAmount();
    std::int32_t GetCurrentStageProgress();
    std::int32_t Capacity();
    // The size of one vault step. With 100 points per step, 250 points past the last stage are 2
    // completed steps, and the remaining 50 count towards the third.
    std::int32_t PointsPerStage();
    std::int32_t FillAmountPerStage();
    // Points past the last stage, in 64 bits (negative before it).
    std::int64_t PointsOverLastStage();
    // Takes the total as a parameter so that the points before and after a gain can be compared.
    // With the last stage at 1000, a total of 1250 gives 250 and a total of 800 gives -200.
    std::int64_t PointsOverLastStage(std::int32_t points);
    // Completed vault steps for a number of points.
    std::int64_t Steps(std::int32_t points);
    // A missing function and a function that returns null look the same to callers: both give
    // null, which they have to handle.
    std::shared_ptr<Client::SeasonPass2::SeasonPassVaultSetup> Setup() { return setup_ ? setup_() : nullptr; }

private:
    std::shared_ptr<ISeasonPassPointsReader> points_;
    VaultSetup setup_;
    std::shared_ptr<SeasonPassActiveDataRetriever> data_;
    std::shared_ptr<SeasonPassSetupRetriever> setups_;
    std::shared_ptr<ISeasonPassPurchaser> purchaser_;
};

// Presents the vault as a provider of extra rewards, so it can be collected together with the
// stage rewards. The claimer is needed here because the vault itself does not know whether it has
// been claimed.
class SeasonPassVaultExtraRewards final : public ISeasonPassExtraRewards {
public:
    SeasonPassVaultExtraRewards(std::shared_ptr<SeasonPassVault> vault,
                                std::shared_ptr<SeasonPassClientRewardClaimer> claimer,
                                std::shared_ptr<SeasonPassActiveFeatureQuerier> active)
        : vault_(std::move(vault)), claimer_(std::move(claimer)), active_(std::move(active)) {}
    std::vector<GI::GameItemAmount> GetExtraRewards() override;
    bool CanClaimVault();
    bool HasFeatureExpired();

private:
    std::shared_ptr<SeasonPassVault> vault_;
    std::shared_ptr<SeasonPassClientRewardClaimer> claimer_;
    std::shared_ptr<SeasonPassActiveFeatureQuerier> active_;
};

// ---- Points for won levels and the progress numbers ----------------------------------------------

class SeasonPassFeatureLevelPointsGiver final : public ISeasonPassFeatureInitializer {
public:
    // Has no access to the points storage. Won points are packed as items for the distributor and
    // come back through the season pass's consumer, so they take the same way as points from any
    // other source.
    SeasonPassFeatureLevelPointsGiver(std::shared_ptr<GI::IGameItemsDistributor> distributor,
                                      std::shared_ptr<LevelAbstractions::ILevelSessionEvents> sessions,
                                      std::shared_ptr<SeasonPassActiveFeatureQuerier> active,
                                      std::shared_ptr<ISeasonPassRewardModel> model,
                                      std::shared_ptr<SeasonPassVault> vault)
        : distributor_(std::move(distributor)), sessions_(std::move(sessions)), active_(std::move(active)),
          model_(std::move(model)), vault_(std::move(vault)) {}
    void Initialize() override;
    void Teardown() override { subscription_ = {}; }
    // Static, so the same kind of package can be made without a giver and its collaborators.
    static GI::GameItemsDistributionPackage
    CreateGameItemsDistributionPackage(std::int32_t points, std::string descriptionOfOrigin);

private:
    void OnFinalResult(const std::shared_ptr<LevelAbstractions::ILevelSessionData>& session);
    std::shared_ptr<GI::IGameItemsDistributor> distributor_;
    std::shared_ptr<LevelAbstractions::ILevelSessionEvents> sessions_;
    std::shared_ptr<SeasonPassActiveFeatureQuerier> active_;
    std::shared_ptr<ISeasonPassRewardModel> model_;
    std::shared_ptr<SeasonPassVault> vault_;
    Engine::Subscription subscription_;
};

// The numbers for a progress display, returned together so that they belong to the same moment.
struct SeasonPassProgress {
    std::int32_t CurrentStagePoints = 0;
    std::int32_t RequiredPointsForNextStage = 0;
    // Has to be read along with the two numbers, since it tells whether they are meant for the
    // vault or for a stage.
    bool ShowVaultProgress = false;
};

class SeasonPassProgressResolver {
public:
    SeasonPassProgressResolver(std::shared_ptr<SeasonPassStageResolver> stages,
                               std::shared_ptr<ISeasonPassPointsReader> points,
                               std::shared_ptr<SeasonPassVault> vault)
        : stages_(std::move(stages)), points_(std::move(points)), vault_(std::move(vault)) {}
    // Computed from the current points and returned by value, so a display has to ask again after
    // PointsAdded().
    SeasonPassProgress GetCurrentProgress();

private:
    std::shared_ptr<SeasonPassStageResolver> stages_;
    std::shared_ptr<ISeasonPassPointsReader> points_;
    std::shared_ptr<SeasonPassVault> vault_;
};

// ---- Reminder ------------------------------------------------------------------------------------

using LocalClock = std::function<std::chrono::system_clock::time_point()>;

// The smallest time point needs care: subtracting it from the present time overflows the signed
// count of the duration, so a reader has to test for it before working out how long ago the last
// reminder was.
class ISeasonPassReminderStorage {
public:
    virtual ~ISeasonPassReminderStorage() = default;
    // The smallest time point when no reminder ran on this device.
    virtual std::chrono::system_clock::time_point GetLastRemindedTime() = 0;
    virtual void SetRemindedAt(std::chrono::system_clock::time_point time) = 0;
};

class SeasonPassReminder {
public:
    using ReminderSetup = std::function<std::shared_ptr<Client::SeasonPass2::SeasonPassReminderSetup>()>;
    // The clock is passed in, so the time that the rules see can be controlled. It must not be
    // empty, because SetAsReminded() calls it without a test.
    SeasonPassReminder(std::shared_ptr<ISeasonPassPurchaser> purchaser,
                       std::shared_ptr<SeasonPassActiveFeatureQuerier> active, ReminderSetup setup,
                       std::shared_ptr<ISeasonPassReminderStorage> storage,
                       std::shared_ptr<SeasonPassStageResolver> stages, LocalClock now);
    bool ShouldShowReminder();
    // Asking whether to remind and recording the reminder are separate steps. The caller has to do
    // this one after showing the reminder, or the stored time stays the old one and the interval
    // does not start again.
    void SetAsReminded() { storage_->SetRemindedAt(now_()); }

private:
    std::shared_ptr<ISeasonPassPurchaser> purchaser_;
    std::shared_ptr<SeasonPassActiveFeatureQuerier> active_;
    ReminderSetup setup_;
    std::shared_ptr<ISeasonPassReminderStorage> storage_;
    std::shared_ptr<SeasonPassStageResolver> stages_;
    LocalClock now_;
};

// ---- Analytics -----------------------------------------------------------------------------------

class SeasonPassAnalytics {
public:
    SeasonPassAnalytics(std::shared_ptr<Analytics::IAnalytics> analytics,
                        std::shared_ptr<SeasonPassFeatureIdRetriever> featureId,
                        std::shared_ptr<ISeasonPassPurchaser> purchaser,
                        std::shared_ptr<ISeasonPassPointsReader> points,
                        std::shared_ptr<SeasonPassStageResolver> stages)
        : analytics_(std::move(analytics)), featureId_(std::move(featureId)),
          purchaser_(std::move(purchaser)), points_(std::move(points)), stages_(std::move(stages)) {}
    // Needs no amount because the points reader offers both the total and the former total. It has
    // to be called while these still describe the gain, as they do during PointsAdded().
    void LogPointsReceivedEvent();
    void LogRewardClaimedEvent(const SeasonPassRewardIdentifier& identifier);
    void LogNewStageEvent(std::int32_t newStage);
    // The origin is passed in because none of the collaborators held here can tell where a
    // purchase was started.
    void LogPurchasedEvent(const std::string& origin);

private:
    std::shared_ptr<Analytics::IAnalytics> analytics_;
    std::shared_ptr<SeasonPassFeatureIdRetriever> featureId_;
    std::shared_ptr<ISeasonPassPurchaser> purchaser_;
    std::shared_ptr<ISeasonPassPointsReader> points_;
    std::shared_ptr<SeasonPassStageResolver> stages_;
};

// Decides when to log and leaves the contents of the events to SeasonPassAnalytics. As an
// initializer it subscribes for the length of a season.
class SeasonPassAnalyticsSender final : public ISeasonPassFeatureInitializer {
public:
    SeasonPassAnalyticsSender(std::shared_ptr<SeasonPassAnalytics> analytics,
                              std::shared_ptr<ISeasonPassPurchaser> purchaser,
                              std::shared_ptr<SeasonPassStageEvents> stageEvents,
                              std::shared_ptr<ISeasonPassPointsReader> points,
                              std::shared_ptr<SeasonPassRewardClaimer> claimer)
        : analytics_(std::move(analytics)), purchaser_(std::move(purchaser)),
          stageEvents_(std::move(stageEvents)), points_(std::move(points)), claimer_(std::move(claimer)) {}
    void Initialize() override;
    // Clearing the list releases all subscriptions at once; a later Initialize() then starts from
    // an empty list and does not log events twice.
    void Teardown() override { subscriptions_.clear(); }

private:
    std::shared_ptr<SeasonPassAnalytics> analytics_;
    std::shared_ptr<ISeasonPassPurchaser> purchaser_;
    std::shared_ptr<SeasonPassStageEvents> stageEvents_;
    std::shared_ptr<ISeasonPassPointsReader> points_;
    std::shared_ptr<SeasonPassRewardClaimer> claimer_;
    std::vector<Engine::Subscription> subscriptions_;
};

// Follows the vault separately from the stage events, because points gained past the last stage
// unlock no further stage and would go unnoticed there.
class SeasonPassVaultAnalytics final : public ISeasonPassFeatureInitializer {
public:
    SeasonPassVaultAnalytics(std::shared_ptr<Analytics::IAnalytics> analytics,
                             std::shared_ptr<SeasonPassFeatureIdRetriever> featureId,
                             std::shared_ptr<SeasonPassVault> vault,
                             std::shared_ptr<ISeasonPassPointsReader> points,
                             std::shared_ptr<ISeasonPassPurchaser> purchaser)
        : analytics_(std::move(analytics)), featureId_(std::move(featureId)), vault_(std::move(vault)),
          points_(std::move(points)), purchaser_(std::move(purchaser)) {}
    void Initialize() override;
    void Teardown() override { subscription_ = {}; }

private:
    // Both totals are available at this moment, so the completed steps before and after can be
    // compared. With a last stage at 1000 and 100 points per step, going from 1190 to 1310 moves
    // from 1 step to 3.
    void OnPointsAdded();
    std::shared_ptr<Analytics::IAnalytics> analytics_;
    std::shared_ptr<SeasonPassFeatureIdRetriever> featureId_;
    std::shared_ptr<SeasonPassVault> vault_;
    std::shared_ptr<ISeasonPassPointsReader> points_;
    std::shared_ptr<ISeasonPassPurchaser> purchaser_;
    Engine::Subscription subscription_;
};

// Reports claims and stages in the form the feature manager uses for its features, beside the
// season pass's own events.
class SeasonPassInteractionAnalytics final : public ISeasonPassFeatureInitializer {
public:
    SeasonPassInteractionAnalytics(std::shared_ptr<FM::Analytics::IFeatureInteractionNotifier> notifier,
                                   std::shared_ptr<SeasonPassFeatureIdRetriever> featureId,
                                   std::shared_ptr<SeasonPassRewardClaimer> claimer,
                                   std::shared_ptr<SeasonPassStageEvents> stageEvents)
        : notifier_(std::move(notifier)), featureId_(std::move(featureId)), claimer_(std::move(claimer)),
          stageEvents_(std::move(stageEvents)) {}
    void Initialize() override;
    void Teardown() override { subscriptions_.clear(); }

private:
    std::shared_ptr<FM::Analytics::IFeatureInteractionNotifier> notifier_;
    std::shared_ptr<SeasonPassFeatureIdRetriever> featureId_;
    std::shared_ptr<SeasonPassRewardClaimer> claimer_;
    std::shared_ptr<SeasonPassStageEvents> stageEvents_;
    std::vector<Engine::Subscription> subscriptions_;
};

// Switches the season's listeners on while an instance is active.
class SeasonPassFeatureInitializer {
public:
    SeasonPassFeatureInitializer(std::shared_ptr<SeasonPassFeatureEvents> events,
                                 std::shared_ptr<SeasonPassActiveFeatureQuerier> active)
        : events_(std::move(events)), active_(std::move(active)) {}
    // Keeps shared ownership of the initializer, so it stays alive between seasons while it is
    // switched off.
    void RegisterInitializer(std::shared_ptr<ISeasonPassFeatureInitializer> initializer);
    void Initialize();

private:
    std::shared_ptr<SeasonPassFeatureEvents> events_;
    // Tells whether a season is already running, which the activation signal cannot do for one
    // that began before the subscription was made.
    std::shared_ptr<SeasonPassActiveFeatureQuerier> active_;
    std::vector<std::shared_ptr<ISeasonPassFeatureInitializer>> initializers_;
    // Held as members so that the link to the season's events lasts as long as this object.
    Engine::Subscription activated_, deactivated_;
};

// ---- Status, theme, end of season -----------------------------------------------------------------

class SeasonPassStatusChecker {
public:
    SeasonPassStatusChecker(std::shared_ptr<SeasonPassActiveFeatureQuerier> active,
                            std::shared_ptr<ISeasonPassPurchaser> purchaser,
                            std::function<bool()> assetsAvailable)
        : active_(std::move(active)), purchaser_(std::move(purchaser)),
          assetsAvailable_(std::move(assetsAvailable)) {}
    bool IsActiveAndValid();
    bool HasFeatureAndAssetsAreAvailable();
    // Not the opposite of IsPurchased(): without an active, valid season both are false, so a
    // false result here does not mean that the pass was bought.
    bool CanShowPass() { return IsActiveAndValid() && !purchaser_->HasPurchasedSeasonPass(); }
    bool IsPurchased() { return IsActiveAndValid() && purchaser_->HasPurchasedSeasonPass(); }

private:
    // Without a function the assets count as available.
    bool Assets() { return !assetsAvailable_ || assetsAvailable_(); }
    std::shared_ptr<SeasonPassActiveFeatureQuerier> active_;
    std::shared_ptr<ISeasonPassPurchaser> purchaser_;
    std::function<bool()> assetsAvailable_;
};

// "SeasonPassDefault" without a theme, else "SeasonPass" and the theme.
std::string SeasonPassThemeName(const SeasonPassMetaData* metaData);

// The hand-out at the end of a season: the vault first, then the remaining stage rewards; each grant
// goes through `grant` (a reward flow with its title and context).
class SeasonPassEndOfSeason {
public:
    using Grant = std::function<void(const std::string& title, const std::vector<GI::GameItemAmount>& items,
                                     const Items::ItemContext& context)>;
    // Granting and deactivating are passed in as functions, so the order of the hand-out is
    // decided here without knowing the reward flow or the feature manager.
    SeasonPassEndOfSeason(std::shared_ptr<SeasonPassUnclaimedRewards> unclaimed,
                          std::shared_ptr<SeasonPassClientRewardClaimer> claimer,
                          std::shared_ptr<SeasonPassVaultExtraRewards> vault,
                          std::shared_ptr<ISeasonPassPersistence> persistence, Grant grant,
                          std::function<void()> deactivate)
        : unclaimed_(std::move(unclaimed)), claimer_(std::move(claimer)), vault_(std::move(vault)),
          persistence_(std::move(persistence)), grant_(std::move(grant)), deactivate_(std::move(deactivate)) {
    }
    // The grant function receives items but no claim identifiers, so it cannot record what was
    // claimed. That has to happen through claimer_ and be saved, or the same rewards would be
    // found again at the next start.
    void PayOut();

private:
    std::shared_ptr<SeasonPassUnclaimedRewards> unclaimed_;
    std::shared_ptr<SeasonPassClientRewardClaimer> claimer_;
    std::shared_ptr<SeasonPassVaultExtraRewards> vault_;
    std::shared_ptr<ISeasonPassPersistence> persistence_;
    Grant grant_;
    std::function<void()> deactivate_;
};

// The decisions of the season pass's progression client.
class SeasonPassProgressionRules {
public:
    // Decides what the progression client should do but holds no reference to
    // SeasonPassEndOfSeason; acting on the answers is left to the caller.
    SeasonPassProgressionRules(std::shared_ptr<SeasonPassActiveFeatureQuerier> active,
                               std::shared_ptr<SeasonPassUnclaimedRewards> unclaimed,
                               std::shared_ptr<SeasonPassSetupRetriever> setups,
                               std::shared_ptr<ISeasonPassPersistence> persistence)
        : active_(std::move(active)), unclaimed_(std::move(unclaimed)), setups_(std::move(setups)),
          persistence_(std::move(persistence)) {}
    // Locks every tier the purchase setups unlock.
    void OnFeatureActivated();
    // Tells an ended season that still owes the player something from one that does not, so that
    // the season is not removed before the hand-out.
    bool IsEndedWithRewards();
    bool ReadyToDeactivate();

private:
    std::shared_ptr<SeasonPassActiveFeatureQuerier> active_;
    std::shared_ptr<SeasonPassUnclaimedRewards> unclaimed_;
    // Read at activation to find which tiers the purchases unlock; the result goes into the
    // persistence.
    std::shared_ptr<SeasonPassSetupRetriever> setups_;
    std::shared_ptr<ISeasonPassPersistence> persistence_;
};

} // namespace KorvaneModules::SeasonPass2
