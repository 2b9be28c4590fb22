/*
 * Turns the stored event state, the setup data and the team's leaderboard into milestone claims,
 * an end-of-event payout and the records of the main view. A milestone is identified by its
 * cumulative required points, and those numbers are what the claimed list holds. During the event
 * ClaimRewards pays one milestone at a time. At the end GivePendingRewards collects what is still
 * owed, grants it, marks the reached milestones and sets the paid flag, and that order matters
 * because marked milestones no longer count as owed. Both paths change the same stored instance,
 * so a change to one must be checked against the other.
 */
#include "social/team_collection/TeamCollectionMilestones.h"

#include "base/logging/Log.h"
#include "core/localization/L.h"
#include "economy/rewards/giver/RewardGiver.h"
#include "services/user_settings/IUserSettings.h"
#include "social/team_collection/TeamCollection.h"

#include <algorithm>

namespace Client::TeamCollectionClient {

namespace {

// A list that was never created reads as empty, so nothing counts as claimed until the first claim
// creates it.
bool Contains(const std::optional<std::vector<std::int32_t>>& list, std::int32_t id) {
    return list && std::find(list->begin(), list->end(), id) != list->end();
}

// A missing reward or item package adds nothing. Repeated item ids are kept as separate entries
// here; MergeById joins them later.
void AppendItems(std::vector<GameItemAmount>& to,
                 const std::shared_ptr<Client::Rewards::PresentsRewardPackage>& r) {
    if (r && r->GameItemsPackage)
        to.insert(to.end(), r->GameItemsPackage->Items.begin(), r->GameItemsPackage->Items.end());
}

// The lambda captures the pointer and not the text, so pass a string literal, which stays valid
// whenever the lambda runs.
void LogNoLeaderboard(const char* what) {
    KorvaneModules::KorvaneLogging::Log::Error(TeamCollectionLogCategory::Instance(), [what] {
        return std::string("The team's leaderboard is not loaded: ") + what + " keeps the stored state";
    });
}

} // namespace

std::int32_t TeamCollectionMilestoneComponentData::TotalLastProgress() const {
    std::int32_t sum = 0;
    for (const auto& e : MilestoneDataEntries)
        sum += e.LastSeenProgress.MilestoneProgress;
    return sum;
}

// RequiredPoints is a segment length here, so the sum is the end of the whole bar: milestones at
// 10, 30 and 60 have lengths 10, 20 and 30, which add up to 60.
std::int32_t TeamCollectionMilestoneComponentData::TotalRequiredProgress() const {
    std::int32_t sum = 0;
    for (const auto& e : MilestoneDataEntries)
        sum += e.RequiredPoints;
    return sum;
}

// Each entry is capped at its own length, so points beyond the last milestone are not in the sum.
// With milestones at 10, 30 and 60, a total of 25 gives 10 + 15 + 0 = 25, and a total of 80 gives
// 60.
std::int32_t TeamCollectionMilestoneComponentData::TotalCurrentProgress() const {
    std::int32_t sum = 0;
    for (const auto& e : MilestoneDataEntries)
        sum += e.CurrentProgress;
    return sum;
}

// Pairs the cumulative points with the length, so milestones at 10, 30 and 60 give {10, 10}, {30,
// 20} and {60, 30}.
std::vector<MilestoneSegment> TeamCollectionMilestoneComponentData::Segments() const {
    std::vector<MilestoneSegment> segments;
    segments.reserve(MilestoneDataEntries.size());
    for (const auto& e : MilestoneDataEntries)
        segments.push_back({e.Id, e.RequiredPoints});
    return segments;
}

// With {10, 30, 60} each milestone owns a third of the bar. A value of 20 lies halfway between 10
// and 30, so the result is 1/3 + 0.5 * 1/3 = 0.5, although 20 is just a third of 60.
float CalculateBarFill(std::int32_t value, std::span<const std::int32_t> cumulative) {
    if (cumulative.empty() || value <= 0) return 0.0f;
    // After these two tests the value lies above zero and below the last milestone, so the loop
    // finds its segment at the last milestone at the latest. The empty test also guards the
    // division by the size below.
    if (value >= cumulative.back()) return 1.0f;
    const float share = 1.0f / static_cast<float>(cumulative.size());
    std::int32_t previous = 0;
    for (std::size_t k = 0; k < cumulative.size(); ++k) {
        const std::int32_t target = cumulative[k];
        if (value <= target) {
            // Widened before subtracting so that the difference cannot overflow. The value itself
            // is above previous here, because every earlier target was below it.
            const std::int64_t length = static_cast<std::int64_t>(target) - previous;
            float within = 0.0f;
            if (length > 0)
                within = static_cast<float>(value - previous) / static_cast<float>(length);
            else
                within = value >= target ? 1.0f : 0.0f;
            within = std::clamp(within, 0.0f, 1.0f);
            return static_cast<float>(k) * share + within * share;
        }
        previous = target;
    }
    return 1.0f;
}

// With three milestones and tier 1, reaching 3 gives tier 2, reaching 2 keeps tier 1 and reaching
// 1 gives tier 0. The full count is tested first, so a tier with a single milestone moves up when
// that one is reached instead of falling under the below-two rule.
std::int32_t NextTier(std::int32_t currentTier, std::int32_t reached, std::int32_t milestoneCount) {
    std::int32_t tier = currentTier;
    if (reached == milestoneCount)
        ++tier;
    else if (reached < 2)
        --tier;
    // std::clamp is undefined when its upper bound is below its lower one, so a count of zero must
    // still give an upper bound of 0.
    return std::clamp(tier, 0, std::max(0, milestoneCount - 1));
}

// Amounts of 2 A, 1 B and 3 A become 5 A and 1 B. Only the id is compared; anything else in an
// item comes from its first occurrence.
std::vector<GameItemAmount> MergeById(const std::vector<GameItemAmount>& items) {
    std::vector<GameItemAmount> merged;
    for (const auto& item : items) {
        auto same = std::find_if(merged.begin(), merged.end(),
                                 [&](const GameItemAmount& m) { return m.Id == item.Id; });
        if (same == merged.end())
            merged.push_back(item);
        else
            same->Amount += item.Amount;
    }
    return merged;
}

// The two totals have separate jobs: teamTotal decides what can be claimed, leaderboardTotal is
// poured into the segments from the front. For milestones at 10, 30 and 60 and both totals at 25,
// the first can be claimed, and the progress is 10, 15 and 0. The milestones are expected in
// ascending order, since each length is measured from the one before.
TeamCollectionMilestoneComponentData
BuildMilestoneData(const std::vector<TeamCollectionMilestone>& milestones,
                   const TeamCollectionFeatureInstanceCustomData& instance, std::int32_t teamTotal,
                   std::int32_t ownScore, std::int32_t leaderboardTotal) {
    TeamCollectionMilestoneComponentData data;
    data.MilestoneDataEntries.reserve(milestones.size());
    std::int32_t previous = 0;
    std::int64_t remaining = leaderboardTotal;
    for (std::size_t i = 0; i < milestones.size(); ++i) {
        const TeamCollectionMilestone& milestone = milestones[i];
        TeamCollectionMilestoneData entry;
        const std::int32_t length = milestone.RequiredPoints - previous;
        entry.HasContributed = ownScore > 0;
        // This looks at the team's total alone and stays true after a claim. Whether a claim will
        // be accepted also depends on HasClaimed and HasContributed, the same conditions
        // ClaimRewards tests for itself.
        entry.CanClaim = teamTotal >= milestone.RequiredPoints;
        entry.HasClaimed = Contains(instance.MilestonesClaimed, milestone.RequiredPoints);
        entry.Id = milestone.RequiredPoints;
        entry.RequiredPoints = length;
        entry.Rewards = milestone.Rewards;
        // A milestone no higher than the one before it gets an upper bound of 0, which keeps the
        // clamp valid and takes nothing from what remains. A negative total likewise gives 0.
        const std::int64_t progress = std::clamp<std::int64_t>(remaining, 0, std::max(0, length));
        entry.CurrentProgress = static_cast<std::int32_t>(progress);
        remaining -= progress;
        // Last-seen progress is matched by position and not by id. Milestones beyond the end of
        // the stored list start from zero.
        if (instance.LastSeenMilestoneProgress && i < instance.LastSeenMilestoneProgress->size())
            entry.LastSeenProgress = (*instance.LastSeenMilestoneProgress)[i];
        else
            entry.LastSeenProgress = {milestone.RequiredPoints, 0};
        previous = milestone.RequiredPoints;
        data.MilestoneDataEntries.push_back(std::move(entry));
    }
    return data;
}

// ---- milestones and points ---------------------------------------------------------------------

std::vector<TeamCollectionMilestone> TeamCollectionMilestoneRewardsRetriever::GetMilestoneRewards() const {
    auto meta = retriever_->GetSetupData();
    if (!meta || !meta->TieredMilestoneRewards || meta->TieredMilestoneRewards->empty()) return {};
    const auto& tiers = *meta->TieredMilestoneRewards;
    // The stored tier is forced into the tiers that exist: a stored 4 with three tiers reads index
    // 2. NextTier limits the tier by the number of milestones, not by the number of tiers, so this
    // second limit is needed.
    const std::int32_t last = static_cast<std::int32_t>(tiers.size()) - 1;
    const auto& tier = tiers[static_cast<std::size_t>(std::clamp(persistence_->CurrentTier(), 0, last))];
    // Returned by value, so the caller's list does not depend on the setup data staying alive.
    return tier.MilestoneRewards.value_or(std::vector<TeamCollectionMilestone>());
}

// A missing leaderboard gives 0, which looks the same as a team without points. Code that pays or
// marks milestones therefore tests the leaderboard itself.
std::int32_t TeamCollectionTotalPointsRetriever::GetAccumulatedPoints() const {
    auto board = leaderboard_->GetLeaderboard();
    return board ? board->GetTotalScore() : 0;
}

// Takes the highest value instead of the last entry, so the order of the milestones does not
// matter. A tier without milestones gives 0.
std::int32_t TeamCollectionTotalPointsRetriever::GetCurrentTierMaxPoints() const {
    std::int32_t most = 0;
    for (const auto& m : milestones_->GetMilestoneRewards())
        most = std::max(most, m.RequiredPoints);
    return most;
}

void TeamCollectionMilestoneClaimer::ClaimRewards(std::int32_t milestoneId) {
    auto instance = retriever_->GetInstanceData();
    // A second call for the same milestone ends here, before anything is granted.
    if (instance && Contains(instance->MilestonesClaimed, milestoneId)) return;
    const auto tier = milestones_->GetMilestoneRewards();
    auto found = std::find_if(tier.begin(), tier.end(), [&](const TeamCollectionMilestone& m) {
        return m.RequiredPoints == milestoneId;
    });
    // An id that is not in the current tier, or a milestone without an item package, is left
    // unrecorded.
    if (found == tier.end() || !found->Rewards || !found->Rewards->GameItemsPackage) return;
    auto board = leaderboard_->GetLeaderboard();
    // Reaching the milestone as a team is not enough. With a team total of 30 and an own score of
    // 0, the milestone at 10 is refused.
    if (!board || board->GetTotalScore() < found->RequiredPoints || board->GetUserScore() <= 0) return;
    // The grant and the record of it belong to one step and one save.
    items_->Give(found->Rewards->GameItemsPackage->Items,
                 KorvaneModules::Items::ItemContext{.SourceCategory = TeamCollectionNames::ClaimSource});
    if (instance) {
        if (!instance->MilestonesClaimed) instance->MilestonesClaimed.emplace();
        instance->MilestonesClaimed->push_back(milestoneId);
    }
    userSettings_->SaveLocalSettings();
    // Calling an empty std::function throws, hence the test. The index counts from zero: milestone
    // 30 of {10, 30, 60} is logged as 1. The log and the signal follow the save, so listeners run
    // after the claim was recorded.
    if (logClaimed_)
        logClaimed_(board->GetTotalScore(), static_cast<std::int32_t>(found - tier.begin()),
                    found->RequiredPoints, persistence_->CurrentTier());
    claimed_.Raise(milestoneId);
}

// Records milestones without granting, logging or signalling anything, so it belongs after a
// payout that has covered them. It does not look at the player's own score, and a repeated call
// adds no duplicates.
void TeamCollectionMilestoneClaimer::MarkMilestonesAsClaimed() {
    auto instance = retriever_->GetInstanceData();
    auto board = leaderboard_->GetLeaderboard();
    if (!instance || !board) return;
    if (!instance->MilestonesClaimed) instance->MilestonesClaimed.emplace();
    const std::int32_t total = board->GetTotalScore();
    for (const auto& m : milestones_->GetMilestoneRewards())
        if (m.RequiredPoints <= total && !Contains(instance->MilestonesClaimed, m.RequiredPoints))
            instance->MilestonesClaimed->push_back(m.RequiredPoints);
    userSettings_->SaveLocalSettings();
}

// ---- unclaimed rewards and the payout ----------------------------------------------------------

std::vector<GameItemAmount> TeamCollectionUnclaimedRewards::GetUnclaimedRewards() const {
    // Reads the list that UpdateUnclaimedRewards stored; it does not work out what is owed now.
    auto type = retriever_->GetTypeData();
    return type && type->UnclaimedRewardsData ? *type->UnclaimedRewardsData : std::vector<GameItemAmount>();
}

// The pointers lead into the caller's list, which must outlive the result. With a total of 35,
// milestones at 10, 30 and 60 and 10 already claimed, the result holds just the milestone at 30.
std::vector<const TeamCollectionMilestone*>
TeamCollectionUnclaimedRewards::Unclaimed(const std::vector<TeamCollectionMilestone>& tier) const {
    std::vector<const TeamCollectionMilestone*> found;
    auto board = leaderboard_->GetLeaderboard();
    auto instance = retriever_->GetInstanceData();
    if (!board || board->GetUserScore() <= 0 || !instance) return found;
    const std::int32_t total = board->GetTotalScore();
    for (const auto& m : tier)
        if (m.RequiredPoints <= total && !Contains(instance->MilestonesClaimed, m.RequiredPoints))
            found.push_back(&m);
    return found;
}

std::vector<GameItemAmount> TeamCollectionUnclaimedRewards::GetUnclaimedMilestoneRewards() const {
    // Kept in a local because Unclaimed returns pointers into it.
    const auto tier = milestones_->GetMilestoneRewards();
    std::vector<GameItemAmount> items;
    for (const TeamCollectionMilestone* m : Unclaimed(tier))
        AppendItems(items, m->Rewards);
    return items;
}

std::int32_t TeamCollectionUnclaimedRewards::GetUnclaimedMilestonesCount() const {
    auto instance = retriever_->GetInstanceData();
    if (!instance || instance->HasClaimedTournamentReward) return 0;
    // The temporary list lives until the end of this statement, so the pointers are still valid
    // when their number is taken.
    return static_cast<std::int32_t>(Unclaimed(milestones_->GetMilestoneRewards()).size());
}

std::vector<GameItemAmount> TeamCollectionUnclaimedRewards::GetLeaderboardRewards() const {
    auto board = leaderboard_->GetLeaderboard();
    if (!board || board->GetUserScore() <= 0) return {};
    auto meta = retriever_->GetSetupData();
    if (!meta || !meta->LeaderboardRewards) return {};
    // Ranks start at 1 and the reward list at 0. With rewards for two ranks, rank 2 reads index 1
    // and rank 3 pays nothing.
    const std::int32_t rank = board->GetUserRank();
    const auto& rewards = *meta->LeaderboardRewards;
    if (rank < 1 || rank > static_cast<std::int32_t>(rewards.size())) return {};
    const auto& package = rewards[static_cast<std::size_t>(rank - 1)].GameItemsPackage;
    return package ? package->Items : std::vector<GameItemAmount>();
}

// Works the list out afresh and replaces the stored one, so running it twice does not double the
// payout. Without an active feature the stored list is left alone.
void TeamCollectionUnclaimedRewards::UpdateUnclaimedRewards() {
    if (!querier_->HasActiveFeature()) return;
    if (!leaderboard_->GetLeaderboard()) {
        LogNoLeaderboard("the end-of-event payout");
        return;
    }
    auto type = retriever_->GetTypeData();
    if (!type) return;
    std::vector<GameItemAmount> all = GetLeaderboardRewards();
    const std::vector<GameItemAmount> milestones = GetUnclaimedMilestoneRewards();
    // Rank rewards come first, so they set the order after merging: 5 A for the rank with 2 A and
    // 1 B from milestones are stored as 7 A and 1 B.
    all.insert(all.end(), milestones.begin(), milestones.end());
    type->UnclaimedRewardsData = MergeById(all);
    userSettings_->SaveLocalSettings();
}

void TeamCollectionUnclaimedRewards::ClearUnclaimedRewards() {
    if (auto type = retriever_->GetTypeData()) type->UnclaimedRewardsData = std::vector<GameItemAmount>();
    userSettings_->SaveLocalSettings();
}

// Counts the item entries before merging and leaves out the rank reward. Two milestones that each
// give the same item count as 2.
std::int32_t TeamCollectionPendingRewardClaimer::RewardCount() const {
    if (persistence_->RankRewardClaimed()) return 0;
    return static_cast<std::int32_t>(unclaimed_->GetUnclaimedMilestoneRewards().size());
}

Fibers::Routine TeamCollectionPendingRewardClaimer::GivePendingRewards() {
    if (persistence_->RankRewardClaimed()) co_return;
    // Stored first: a payout cut off before the grant is paid when the end flow runs again.
    unclaimed_->UpdateUnclaimedRewards();
    // A copy, so that clearing the stored list below cannot empty what the reward flow is given at
    // the end.
    const std::vector<GameItemAmount> stored = unclaimed_->GetUnclaimedRewards();
    KorvaneModules::GameItems::GameItemsPackage package;
    package.Items = stored;
    // With nothing to grant the flag is still set, so a later run ends at the first test.
    if (package.Items.empty()) {
        persistence_->SetRankRewardClaimed(true);
        co_return;
    }
    // The grant, the paid flag, the reached milestones and the emptied list in one save.
    items_->Give(package.Items,
                 KorvaneModules::Items::ItemContext{.SourceCategory = TeamCollectionNames::PayoutSource});
    // Must come after UpdateUnclaimedRewards: Unclaimed skips marked milestones, so marking them
    // earlier would drop their rewards from the payout.
    claimer_->MarkMilestonesAsClaimed();
    unclaimed_->ClearUnclaimedRewards();
    persistence_->SetRankRewardClaimed(true);
    // The payout is complete without a flow factory. When there is one, its flow starts after the
    // grant and the flag, so stopping the routine while it runs does not lead to a second payout.
    if (!flows_) co_return;
    auto data = std::make_shared<KorvaneModules::RewardGiver::RewardFlowData>(
        package.Items, ::L::Get("Team Collection Ended!"), true, true);
    co_yield flows_->CreateFlow(data)->Run();
}

// ---- the main view's data ----------------------------------------------------------------------

std::optional<TeamCollectionOverviewComponentData>
TeamCollectionOverviewDataRetriever::GetComponentData() const {
    // This implementation returns a record even without an account or team; the name and banner
    // then stay empty.
    TeamCollectionOverviewComponentData data;
    data.AccumulatedPoints = points_->GetAccumulatedPoints();
    data.GoalPoints = points_->GetCurrentTierMaxPoints();
    if (auto team = account_ ? account_->MyTeam() : nullptr) {
        data.TeamName = team->Name();
        data.TeamBannerId = team->Banner();
    }
    return data;
}

std::optional<TeamCollectionLeaderboardComponentData>
TeamCollectionLeaderboardDataRetriever::GetComponentData() const {
    auto board = leaderboard_->GetLeaderboard();
    if (!board) return std::nullopt;
    // Missing setup data does not hide the board; the rows are then built without rewards.
    auto meta = retriever_->GetSetupData();
    TeamCollectionLeaderboardComponentData data;
    for (const auto& entry : board->Entries()) {
        if (!entry) continue;
        TeamCollectionLeaderboardEntryComponentData row;
        row.ProfileId = entry->EntryId;
        row.Rank = entry->Rank;
        row.Points = entry->Score;
        // Only the player's own entry: a mate whose profile the answer lacks (shown under a made-up
        // name) is no more the player than any other mate.
        using KorvaneModules::TournamentCommon::EntryType;
        row.IsOwnProfile =
            entry->Type == EntryType::LocalUserSubmitted || entry->Type == EntryType::LocalUserPending;
        row.LeaderboardUser = entry->LeaderboardUser;
        // An entry of another type makes the cast null and counts as still taking part.
        const auto* member =
            dynamic_cast<const KorvaneModules::TeamCollection::TeamCollectionLeaderboardEntry*>(entry.get());
        row.LeftTheEvent = member != nullptr && member->LeftTheEvent;
        // A member who left keeps the row, rank and points but gets no reward. The others receive
        // a copy of the package for their rank, so changing a row does not change the setup data.
        if (!row.LeftTheEvent && meta && meta->LeaderboardRewards && entry->Rank >= 1 &&
            entry->Rank <= static_cast<std::int32_t>(meta->LeaderboardRewards->size()))
            row.Rewards = std::make_shared<Client::Rewards::PresentsRewardPackage>(
                (*meta->LeaderboardRewards)[static_cast<std::size_t>(entry->Rank - 1)]);
        data.LeaderboardEntries.push_back(std::move(row));
    }
    return data;
}

std::optional<TeamCollectionMilestoneComponentData>
TeamCollectionMilestoneDataRetriever::GetComponentData() const {
    const auto milestones = milestones_->GetMilestoneRewards();
    auto instance = retriever_->GetInstanceData();
    if (!instance) return std::nullopt;
    // An instance without last-seen entries goes through InitializeInstance before
    // BuildMilestoneData reads it.
    if (!instance->LastSeenMilestoneProgress || instance->LastSeenMilestoneProgress->empty())
        InitializeInstance(*instance, milestones, std::nullopt);
    auto board = leaderboard_->GetLeaderboard();
    // Without a leaderboard the milestones are still returned, with zero progress, while a missing
    // instance gives no record at all.
    const std::int32_t own = board ? board->GetUserScore() : 0;
    const std::int32_t total = board ? board->GetTotalScore() : 0;
    return BuildMilestoneData(milestones, *instance, points_->GetAccumulatedPoints(), own, total);
}

// The view is all or nothing: one missing part gives no data. The leaderboard is asked first, so
// without one the milestone retriever, which may initialize the instance, is not reached.
std::optional<TeamCollectionMainViewData> TeamCollectionMainViewDataRetriever::GetData() const {
    auto leaderboard = leaderboard_->GetComponentData();
    if (!leaderboard) return std::nullopt;
    auto overview = overview_->GetComponentData();
    if (!overview) return std::nullopt;
    auto milestones = milestones_->GetComponentData();
    if (!milestones) return std::nullopt;
    return TeamCollectionMainViewData{std::move(*leaderboard), std::move(*overview), std::move(*milestones),
                                      false};
}

} // namespace Client::TeamCollectionClient
