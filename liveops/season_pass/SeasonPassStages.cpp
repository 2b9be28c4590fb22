/*
 * Turns stored points into a reached stage, derives from it which rewards are locked, and carries
 * claims through to the item grant. Adding points saves the total and then raises a signal, which
 * the stage events answer by working out the stage again. The reward table is a snapshot: a
 * refresh first renews the lock querier's copies, then combines them with the stored claims.
 * Methods that change the persistence also save it, except the vault mark, which leaves saving to
 * its caller.
 */
#include "liveops/season_pass/SeasonPassStages.h"

#include "liveops/season_pass/SeasonPassSourceHelpers.h"

#include <algorithm>

namespace GI = KorvaneModules::GameItems;

namespace KorvaneModules::SeasonPass2 {

using Detail::Clamp32;
using Detail::Contains;
using Detail::Int32Max;
using KorvaneLogging::Log;

void SeasonPassPointsStorage::AddPoints(std::int32_t points) {
    // Kept before the write, so that a listener can compare the old total with the new one.
    previousPoints_ = persistence_->AccumulatedPoints();
    const std::int64_t total = static_cast<std::int64_t>(previousPoints_) + points;
    // Negative points lower the total but not below 0: 30 plus -50 stores 0.
    persistence_->SetAccumulatedPoints(
        static_cast<std::int32_t>(std::clamp<std::int64_t>(total, 0, Int32Max)));
    persistence_->Save();
    // Raised after the store, because listeners such as SeasonPassStageEvents read the total back
    // at once.
    pointsAdded_.Raise();
}

// Walks the whole table and keeps the last setup whose threshold is met, so the table has to be in
// ascending order of RequiredPoints. With thresholds 0, 100 and 250, a total of 120 gives the
// second setup; a total below the lowest threshold gives nothing.
std::optional<SeasonPassStageSetup> SeasonPassStageResolver::GetCurrentStageSetup() {
    const std::int32_t points = points_->GetPoints();
    std::optional<SeasonPassStageSetup> current;
    // The setups arrive by value, so moving one out of this temporary vector takes it from nobody
    // else.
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
    auto stage = GetStageSetup(stageNumber);
    if (!stage) return 0;
    // At 320 points a stage that needs 500 gives 180; at 600 points the difference of -100 becomes
    // 0.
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
    if (found != tiers.end()) tiers.erase(found);
    persistence_->Save();
}

void SeasonPassRewardLockQuerier::UpdateState() {
    updated_ = true;
    currentStage_ = stages_->GetCurrentStageSetup();
    lockedTiers_ = persistence_->LockedTiers();
}

// A reward needs both its stage reached and its tier unlocked. At stage 3, a reward of stage 2 in
// a locked tier stays locked, and so does one of stage 4 in an open tier.
bool SeasonPassRewardLockQuerier::IsRewardLocked(const SeasonPassRewardIdentifier& identifier) {
    if (!updated_) {
        updated_ = true;
        currentStage_ = stages_->GetCurrentStageSetup();
    }
    // Below the first threshold nothing is reached.
    const bool stageLocked = !currentStage_ || identifier.Stage > currentStage_->StageNumber;
    const bool tierLocked =
        std::find(lockedTiers_.begin(), lockedTiers_.end(), identifier.Tier) != lockedTiers_.end();
    return stageLocked || tierLocked;
}

void SeasonPassRewardModel::RefreshState() {
    // Must come before the loop, since IsRewardLocked answers from the querier's copies.
    locks_->UpdateState();
    const auto setups = setups_->GetStageSetups();
    const auto& claimed = persistence_->RewardsCollected();
    // One row per setup, so stage numbers have to run from 0 to the count less one. With three
    // setups, a setup numbered 3 is skipped.
    Table table(setups.size());
    for (const auto& setup : setups) {
        if (setup.StageNumber < 0 || static_cast<std::size_t>(setup.StageNumber) >= table.size()) continue;
        auto& row = table[static_cast<std::size_t>(setup.StageNumber)];
        row.resize(setup.Rewards.size());
        for (const auto& reward : setup.Rewards) {
            // A tier outside the row is skipped. A slot that no reward fills stays null, which is
            // why readers of the table test the pointer.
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
    std::vector<std::shared_ptr<ISeasonPassRewardState>> result;
    for (const auto& row : table_)
        for (const auto& state : row)
            if (state && !state->IsLocked() && !state->IsClaimed() && !state->ItemsPackage().Items.empty())
                result.push_back(state);
    return result;
}

bool SeasonPassRewardModel::AllTierZeroRewardsUnlocked() {
    RefreshState();
    // Tier 0 of the last stage is enough to look at: if it is open, the lower-numbered stages are
    // reached too, because the lock test compares stage numbers.
    if (table_.empty() || table_.back().empty() || !table_.back()[0]) return false;
    return !table_.back()[0]->IsLocked();
}

void SeasonPassRewardItemsGiver::GiveRewardItems(const GI::GameItemsPackage& gameItems,
                                                 const SeasonPassRewardIdentifier& identifier,
                                                 const SeasonPassEconomyContext& economyContext) {
    // Tier 1 alone counts as Premium; any other number is labelled Free.
    const std::string tier = identifier.Tier == 1 ? "Premium" : "Free";
    Items::ItemContext context;
    context.SourceCategory = "SeasonPass";
    context.SourceDetails = "ClaimStage_" + tier;
    // Stages count from 0 in the identifier and from 1 in the labels, so stage 4 is reported as
    // Stage5.
    context.Milestone = "Stage" + std::to_string(identifier.Stage + 1);
    context.AnalyticsTag = "ClaimSeasonPassReward_" + tier + "_" + std::to_string(identifier.Stage + 1);
    context.FeatureInstanceId = featureId_ ? featureId_->GetFeatureInstanceId() : std::string();
    context.Location = economyContext.Location.value_or(std::string());
    std::vector<GI::GameItemAmount> known;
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

// Asks the stored list rather than the state's own claimed flag, since the state may date from
// before an earlier claim of the same reward.
void SeasonPassRewardClaimer::ClaimReward(const ISeasonPassRewardState& state,
                                          const SeasonPassEconomyContext& economyContext) {
    if (state.IsLocked() || state.ItemsPackage().Items.empty() || HasClaimedReward(state.Identifier()))
        return;
    // Recorded and saved first: a grant that fails or a crash in it never lets the claim pay twice.
    const SeasonPassRewardIdentifier identifier = state.Identifier();
    const GI::GameItemsPackage items = state.ItemsPackage();
    persistence_->RewardsCollected().push_back(identifier.Id());
    persistence_->Save();
    giver_->GiveRewardItems(items, identifier, economyContext);
    rewardClaimed_.Raise(identifier);
}

void SeasonPassExtraRewards::RegisterExtraRewards(std::shared_ptr<ISeasonPassExtraRewards> provider) {
    if (provider) providers_.push_back(std::move(provider));
}

// Joins the lists in order of registration without merging; UpdateUnclaimedRewards sums the
// duplicates later.
std::vector<GI::GameItemAmount> SeasonPassExtraRewards::GetExtraRewards() {
    std::vector<GI::GameItemAmount> result;
    for (const auto& provider : providers_) {
        auto more = provider->GetExtraRewards();
        result.insert(result.end(), more.begin(), more.end());
    }
    return result;
}

// Coins 5, gems 2, coins 3 become coins 8, gems 2. A sum beyond 32 bits stops at the bound.
std::vector<GI::GameItemAmount> MergeByItem(const std::vector<GI::GameItemAmount>& items) {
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

// Gathers the items of open, unclaimed rewards and the extras into one merged list. That list
// replaces the stored one rather than adding to it, so repeated calls do not double the amounts.
void SeasonPassUnclaimedRewards::UpdateUnclaimedRewards() {
    model_->RefreshState();
    std::vector<GI::GameItemAmount> collected;
    for (const auto& row : model_->SeasonPassRewardStates())
        for (const auto& state : row)
            if (state && !state->IsLocked() && !state->IsClaimed())
                for (const auto& item : state->ItemsPackage().Items)
                    if (!known_ || known_(item)) collected.push_back(item);
    auto extra = extra_ ? extra_->GetExtraRewards() : std::vector<GI::GameItemAmount>();
    collected.insert(collected.end(), extra.begin(), extra.end());
    // With nothing collected, the stored list stays as it is and nothing is saved.
    if (collected.empty()) return;
    persistence_->UnclaimedRewardsData() = MergeByItem(collected);
    persistence_->Save();
}

void SeasonPassUnclaimedRewards::ClearUnclaimedRewards() {
    persistence_->UnclaimedRewardsData().clear();
    persistence_->Save();
}

// Rewards still locked are left unmarked. The table's states go on saying unclaimed until the next
// refresh.
void SeasonPassClientRewardClaimer::MarkAllStageRewardsAsClaimed() {
    model_->RefreshState();
    auto& claimed = persistence_->RewardsCollected();
    for (const auto& row : model_->SeasonPassRewardStates())
        for (const auto& state : row)
            if (state && !state->IsLocked() && !state->IsClaimed())
                claimed.push_back(state->Identifier().Id());
    persistence_->Save();
}

void SeasonPassClientRewardClaimer::MarkVaultRewardsAsClaimed() {
    persistence_->RewardsCollected().push_back(VaultClaimId);
}

bool SeasonPassClientRewardClaimer::HasVaultBeenClaimed() {
    return Contains(persistence_->RewardsCollected(), VaultClaimId);
}

void SeasonPassStageEvents::Initialize() {
    // The stage already reached is taken as the starting point, so that earlier stages are not
    // announced again at the next gain.
    if (auto current = stages_->GetCurrentStageSetup()) currentStageNumber_ = current->StageNumber;
    subscription_ = points_->PointsAdded().Subscribe([this] { OnPointsAdded(); });
}

void SeasonPassStageEvents::OnPointsAdded() {
    auto current = stages_->GetCurrentStageSetup();
    if (!current || current->StageNumber <= currentStageNumber_) return;
    const std::int32_t reached = current->StageNumber;
    // One gain can pass several stages: going from 2 to 5 raises this signal for 3, 4 and 5, then
    // the general one once.
    for (std::int32_t k = currentStageNumber_ + 1; k <= reached; ++k)
        singleStageUnlocked_.Raise(k);
    stageUnlocked_.Raise();
    currentStageNumber_ = reached;
}

} // namespace KorvaneModules::SeasonPass2
