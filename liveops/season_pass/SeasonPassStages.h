/*
 * Declares the chain from points to paid rewards: the points storage feeds the stage resolver, the
 * stage and the locked tiers feed the lock querier, and the reward model joins its answers with
 * the stored claims into a table of states. A single reward is paid through the claimer and the
 * items giver, while at the end of a season the unclaimed list is computed and the client claimer
 * merely marks. Lasting state sits in ISeasonPassPersistence; the model's table and the querier's
 * copies are snapshots that have to be refreshed.
 */
#pragma once

// Items, points and stages: the stage table, the claims and the events points raise.

#include "economy/items/items_service/IItems.h"
#include "liveops/season_pass/SeasonPassFeature.h"
#include "liveops/season_pass/SeasonPassRules.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace KorvaneModules::SeasonPass2 {

// Both ids share FeatureId as their first part and differ only in the second.
struct SeasonPassItemsFactory {
    static KorvaneModules::GameItems::GameItemId CreateUnlockTierItem() {
        return KorvaneModules::GameItems::GameItemId(FeatureId, "UnlockTier");
    }
    static KorvaneModules::GameItems::GameItemId CreateSeasonPassPointsItem() {
        return KorvaneModules::GameItems::GameItemId(FeatureId, "Points");
    }
};

// Lets the stage resolver and the stage events read points without being able to add any.
class ISeasonPassPointsReader {
public:
    virtual ~ISeasonPassPointsReader() = default;
    virtual Engine::Signal<>& PointsAdded() = 0;
    virtual std::int32_t GetPoints() = 0;
    virtual std::int32_t GetPreviousPoints() = 0;
};

class SeasonPassPointsStorage final : public ISeasonPassPointsReader {
public:
    explicit SeasonPassPointsStorage(std::shared_ptr<ISeasonPassPersistence> persistence)
        : persistence_(std::move(persistence)) {}
    Engine::Signal<>& PointsAdded() override { return pointsAdded_; }
    // Read from the persistence on each call, so there is no second copy of the total to go stale.
    std::int32_t GetPoints() override { return persistence_->AccumulatedPoints(); }
    std::int32_t GetPreviousPoints() override { return previousPoints_; }
    // Added in 64 bits and held within 0 and the 32-bit maximum.
    void AddPoints(std::int32_t points);

private:
    std::shared_ptr<ISeasonPassPersistence> persistence_;
    // Not written to the persistence, so it is 0 in a new object until AddPoints runs.
    std::int32_t previousPoints_ = 0;
    Engine::Signal<> pointsAdded_;
};

// Asks for the setups anew on each call and returns them by value, so a caller may move parts out
// of the result.
class SeasonPassSetupRetriever {
public:
    explicit SeasonPassSetupRetriever(std::shared_ptr<SeasonPassActiveDataRetriever> data)
        : data_(std::move(data)) {}
    std::vector<SeasonPassStageSetup> GetStageSetups() { return data_->GetActiveStageSetups(); }
    std::vector<SeasonPassPurchaseSetup> GetPurchaseSetups() { return data_->GetActivePurchaseSetups(); }

private:
    std::shared_ptr<SeasonPassActiveDataRetriever> data_;
};

class ISeasonPassStageResolver {
public:
    virtual ~ISeasonPassStageResolver() = default;
    // The points still missing, never negative. An unknown stage number also gives 0, so 0 alone
    // does not prove that the stage exists.
    virtual std::int32_t GetPointsNeededToUnlockStage(std::int32_t stageNumber) = 0;
    virtual std::optional<SeasonPassStageSetup> GetCurrentStageSetup() = 0;
    virtual std::optional<SeasonPassStageSetup> GetStageSetup(std::int32_t stageNumber) = 0;
};

// Caches nothing: each question reads the points and setups again, so the answers follow AddPoints
// at once.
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

// Works directly on the stored list, whereas SeasonPassRewardLockQuerier keeps a copy and sees an
// unlocked tier only after UpdateState.
class SeasonPassLockedTierStorage {
public:
    explicit SeasonPassLockedTierStorage(std::shared_ptr<ISeasonPassPersistence> persistence)
        : persistence_(std::move(persistence)) {}
    const std::vector<std::int32_t>& LockedTiers() { return persistence_->LockedTiers(); }
    bool IsTierLocked(std::int32_t tier);
    // Removes one entry, which is enough because OnFeatureActivated stores each tier once. It
    // saves even if the tier was not in the list.
    void UnlockTier(std::int32_t tier);

private:
    std::shared_ptr<ISeasonPassPersistence> persistence_;
};

class SeasonPassRewardLockQuerier {
public:
    SeasonPassRewardLockQuerier(std::shared_ptr<SeasonPassStageResolver> stages,
                                std::shared_ptr<ISeasonPassPersistence> persistence)
        : stages_(std::move(stages)), persistence_(std::move(persistence)) {}
    // Copies the current stage and the locked tiers, so that a whole table is judged against one
    // state.
    void UpdateState();
    bool IsRewardLocked(const SeasonPassRewardIdentifier& identifier);

private:
    std::shared_ptr<SeasonPassStageResolver> stages_;
    std::shared_ptr<ISeasonPassPersistence> persistence_;
    // Set by the first UpdateState or IsRewardLocked call; it keeps later queries from looking up
    // the stage again.
    bool updated_ = false;
    std::optional<SeasonPassStageSetup> currentStage_;
    std::vector<std::int32_t> lockedTiers_;
};

class ISeasonPassRewardModel {
public:
    virtual ~ISeasonPassRewardModel() = default;
    using Table = std::vector<std::vector<std::shared_ptr<ISeasonPassRewardState>>>;
    // Indexed by stage, then tier, with null for empty slots. A refresh replaces the rows, so
    // iterators into them do not survive it.
    virtual const Table& SeasonPassRewardStates() const = 0;
    // Needed before the first read and after a change to points, claims or locked tiers, because
    // the table does not follow them by itself.
    virtual void RefreshState() = 0;
    // Null for an id outside the table, for an empty slot, and before the first refresh.
    virtual std::shared_ptr<ISeasonPassRewardState> GetRewardState(const SeasonPassRewardIdentifier& id) = 0;
    // Answers from the last refresh. Rewards without items are left out, matching ClaimReward,
    // which refuses them.
    virtual std::vector<std::shared_ptr<ISeasonPassRewardState>> GetClaimableRewards() = 0;
    // Refreshes the table itself, unlike the other queries, and gives false when the last stage
    // has no tier 0 reward.
    virtual bool AllTierZeroRewardsUnlocked() = 0;
};

class SeasonPassRewardModel final : public ISeasonPassRewardModel {
public:
    SeasonPassRewardModel(std::shared_ptr<SeasonPassSetupRetriever> setups,
                          std::shared_ptr<SeasonPassRewardLockQuerier> locks,
                          std::shared_ptr<ISeasonPassPersistence> persistence)
        : setups_(std::move(setups)), locks_(std::move(locks)), persistence_(std::move(persistence)) {}
    const Table& SeasonPassRewardStates() const override { return table_; }
    void RefreshState() override;
    std::shared_ptr<ISeasonPassRewardState> GetRewardState(const SeasonPassRewardIdentifier& id) override;
    std::vector<std::shared_ptr<ISeasonPassRewardState>> GetClaimableRewards() override;
    bool AllTierZeroRewardsUnlocked() override;

private:
    std::shared_ptr<SeasonPassSetupRetriever> setups_;
    std::shared_ptr<SeasonPassRewardLockQuerier> locks_;
    std::shared_ptr<ISeasonPassPersistence> persistence_;
    Table table_;
};

// Gives a claim's items; items no consumer knows are logged and kept back.
class SeasonPassRewardItemsGiver {
public:
    using KnownItem = std::function<bool(const KorvaneModules::GameItems::GameItemAmount&)>;
    SeasonPassRewardItemsGiver(std::shared_ptr<Items::IItems> items,
                               std::shared_ptr<SeasonPassFeatureIdRetriever> featureId, KnownItem known)
        : items_(std::move(items)), featureId_(std::move(featureId)), known_(std::move(known)) {}
    void GiveRewardItems(const KorvaneModules::GameItems::GameItemsPackage& gameItems,
                         const SeasonPassRewardIdentifier& identifier,
                         const SeasonPassEconomyContext& economyContext);
    // Without a test function, every item counts as known.
    bool IsKnown(const KorvaneModules::GameItems::GameItemAmount& item) const {
        return !known_ || known_(item);
    }

private:
    std::shared_ptr<Items::IItems> items_;
    std::shared_ptr<SeasonPassFeatureIdRetriever> featureId_;
    KnownItem known_;
};

// Handles one reward at a time: record, save, grant, signal. The signal comes last, so its
// listeners find the claim already stored.
class SeasonPassRewardClaimer {
public:
    SeasonPassRewardClaimer(std::shared_ptr<ISeasonPassPersistence> persistence,
                            std::shared_ptr<SeasonPassRewardItemsGiver> giver)
        : persistence_(std::move(persistence)), giver_(std::move(giver)) {}
    Engine::Signal<const SeasonPassRewardIdentifier&>& RewardClaimed() { return rewardClaimed_; }
    bool HasClaimedReward(const SeasonPassRewardIdentifier& identifier);
    // Does nothing for a locked, empty or already claimed reward, so a second call for the same
    // reward pays nothing.
    void ClaimReward(const ISeasonPassRewardState& state, const SeasonPassEconomyContext& economyContext);

private:
    std::shared_ptr<ISeasonPassPersistence> persistence_;
    std::shared_ptr<SeasonPassRewardItemsGiver> giver_;
    Engine::Signal<const SeasonPassRewardIdentifier&> rewardClaimed_;
};

// A source of items outside the stage table. SeasonPassExtraRewards is itself one, so groups can
// be nested, but a group that ends up containing itself would recurse without end.
class ISeasonPassExtraRewards {
public:
    virtual ~ISeasonPassExtraRewards() = default;
    virtual std::vector<KorvaneModules::GameItems::GameItemAmount> GetExtraRewards() = 0;
};

class SeasonPassExtraRewards final : public ISeasonPassExtraRewards {
public:
    // A null provider is ignored; one registered twice is asked twice, and its items count double.
    void RegisterExtraRewards(std::shared_ptr<ISeasonPassExtraRewards> provider);
    std::vector<KorvaneModules::GameItems::GameItemAmount> GetExtraRewards() override;

private:
    std::vector<std::shared_ptr<ISeasonPassExtraRewards>> providers_;
};

// Amounts summed per item, in the order each item first appears.
std::vector<KorvaneModules::GameItems::GameItemAmount>
MergeByItem(const std::vector<KorvaneModules::GameItems::GameItemAmount>& items);

// The list is computed on request and then stored, so GetUnclaimedRewards returns what was last
// stored, not the state of the moment.
class SeasonPassUnclaimedRewards {
public:
    SeasonPassUnclaimedRewards(std::shared_ptr<ISeasonPassPersistence> persistence,
                               std::shared_ptr<ISeasonPassRewardModel> model,
                               std::shared_ptr<ISeasonPassExtraRewards> extra)
        : persistence_(std::move(persistence)), model_(std::move(model)), extra_(std::move(extra)) {}
    void UpdateUnclaimedRewards();
    void ClearUnclaimedRewards();
    std::vector<KorvaneModules::GameItems::GameItemAmount> GetUnclaimedRewards() {
        return persistence_->UnclaimedRewardsData();
    }
    // Items that may be handed out; the others are left out of the list.
    void SetKnownItem(std::function<bool(const KorvaneModules::GameItems::GameItemAmount&)> known) {
        known_ = std::move(known);
    }

private:
    // Empty until SetKnownItem is called; until then no item is filtered out.
    std::function<bool(const KorvaneModules::GameItems::GameItemAmount&)> known_;
    std::shared_ptr<ISeasonPassPersistence> persistence_;
    std::shared_ptr<ISeasonPassRewardModel> model_;
    std::shared_ptr<ISeasonPassExtraRewards> extra_;
};

// Records claims without giving items; the caller has to grant them itself, as
// SeasonPassEndOfSeason::PayOut does.
class SeasonPassClientRewardClaimer {
public:
    SeasonPassClientRewardClaimer(std::shared_ptr<ISeasonPassPersistence> persistence,
                                  std::shared_ptr<ISeasonPassRewardModel> model)
        : persistence_(std::move(persistence)), model_(std::move(model)) {}
    void MarkAllStageRewardsAsClaimed();
    // Adds the mark without saving, so the caller has to save before it relies on it.
    void MarkVaultRewardsAsClaimed();
    bool HasVaultBeenClaimed();

private:
    std::shared_ptr<ISeasonPassPersistence> persistence_;
    std::shared_ptr<ISeasonPassRewardModel> model_;
};

class ISeasonPassFeatureInitializer {
public:
    virtual ~ISeasonPassFeatureInitializer() = default;
    virtual void Initialize() = 0;
    virtual void Teardown() = 0;
};

// Turns the points signal into stage signals by comparing the stage now reached with the last one
// announced.
class SeasonPassStageEvents final : public ISeasonPassFeatureInitializer {
public:
    SeasonPassStageEvents(std::shared_ptr<ISeasonPassPointsReader> points,
                          std::shared_ptr<SeasonPassStageResolver> stages)
        : points_(std::move(points)), stages_(std::move(stages)) {}
    Engine::Signal<std::int32_t>& SingleStageUnlocked() { return singleStageUnlocked_; }
    Engine::Signal<>& StageUnlocked() { return stageUnlocked_; }
    void Initialize() override;
    void Teardown() override { subscription_ = {}; }

private:
    void OnPointsAdded();
    std::shared_ptr<ISeasonPassPointsReader> points_;
    std::shared_ptr<SeasonPassStageResolver> stages_;
    // 0 stands both for stage 0 and for no stage yet, so only stages from 1 up are announced.
    std::int32_t currentStageNumber_ = 0;
    Engine::Signal<std::int32_t> singleStageUnlocked_;
    Engine::Signal<> stageUnlocked_;
    // Declared last and so destroyed first, while the points object and the signals its callback
    // uses still exist.
    Engine::Subscription subscription_;
};

} // namespace KorvaneModules::SeasonPass2
