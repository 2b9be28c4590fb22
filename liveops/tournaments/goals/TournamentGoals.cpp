/*
 * Finds which score goals a player has reached, pays those not yet claimed and feeds the visual
 * that shows them. Goals come sorted by amount from the goal getter, and the position in that
 * order is the index that the progression, reward lookup, claim state and analytics share. A claim
 * walks from the goal after the stored claimed index up to the highest one the score has reached.
 * GoalsVisualController sets the order: gather the data, run the visual, save the shown progress,
 * claim.
 */
#include "liveops/tournaments/goals/TournamentGoals.h"

#include "liveops/feature_activation/FeatureActivation.h"
#include "liveops/feature_manager/IFeatureTypeHandler.h"
#include "liveops/tournaments/common/TournamentAnalyticsEvents.h"
#include "liveops/tournaments/common/TournamentRewardClaims.h"
#include "liveops/tournaments/common/TournamentRewardRecords.h"

#include <algorithm>

namespace KorvaneModules::TournamentCommon {

void SortGoalsByAmount(GoalList& goals) {
    std::stable_sort(goals.begin(), goals.end(),
                     [](const TournamentGoals& a, const TournamentGoals& b) { return a.Amount < b.Amount; });
}

std::shared_ptr<GoalList> TournamentGoalGetter::Get() {
    const auto metaData = metaDataProvider ? metaDataProvider->GetMetaData() : nullptr;
    const auto config = configGetter ? configGetter->Get() : nullptr;
    // If either source is missing the list is empty, even when the other one has goals. The result
    // is never null.
    if (!metaData || !config) return std::make_shared<GoalList>();
    std::shared_ptr<GoalList> goals = metaData->Goals();
    // The instance's own list itself, the configuration's as a copy.
    if (!goals || goals->empty()) goals = std::make_shared<GoalList>(config->Goals());
    // Sorts in place, so the instance's own list is itself reordered. A repeated call leaves it
    // unchanged, because the sort is stable.
    SortGoalsByAmount(*goals);
    return goals;
}

std::int32_t TournamentGoalMaxAmountGetter::Get() const {
    // The last goal has the highest amount only because the getter sorts the list.
    const auto list = goals->Get();
    return list && !list->empty() ? list->back().Amount : 0;
}

std::int32_t TournamentGoalCurrentScoreGetter::Get() const {
    const auto leaderboard = leaderboardGetter ? leaderboardGetter->Get() : nullptr;
    return leaderboard ? leaderboard->GetUserScore() : 0;
}

RewardList TournamentGoalRewardGetter::Get(std::int32_t index) const {
    const auto list = goals->Get();
    // An index outside the list, such as 3 with three goals, pays nothing instead of reading past
    // the end.
    if (!list || index < 0 || static_cast<std::size_t>(index) >= list->size()) return {};
    return (*list)[static_cast<std::size_t>(index)].Rewards;
}

std::int32_t TournamentGoalProgression::GetHighestUnlockedGoalIndex(std::int32_t totalScore) const {
    const auto list = goals->Get();
    if (!list) return -1;
    // Walks down from the highest goal, so the first match is the answer. With amounts 10, 20 and
    // 30, a score of 25 gives 1 and a score of 5 gives -1. The test comes before the decrement, so
    // the body sees the last index down to 0 although i is unsigned.
    for (std::size_t i = list->size(); i-- > 0;)
        if ((*list)[i].Amount <= totalScore) return static_cast<std::int32_t>(i);
    return -1;
}

bool TournamentGoalProgression::AreAllGoalsClaimed() const {
    const auto list = goals->Get();
    // Signed, so that an empty list gives -1 below instead of wrapping to a huge number. Three
    // goals need a claimed index of 2; with no goals, -1 is already enough.
    const auto count = static_cast<std::int64_t>(list ? list->size() : 0);
    return std::int64_t{GetHighestClaimedGoalIndex()} >= count - 1;
}

void TournamentGoalRewardClaimedMarker::MarkAsClaimed(std::int32_t index) {
    // Marking 1 when 3 is stored writes 3 again.
    persistedState->SetHighestClaimedGoalRewardIndex(
        std::max(persistedState->GetHighestClaimedGoalRewardIndex(), index));
}

void TournamentGoalAnalytics::LogGoalObtained(std::int32_t goalIndex) {
    const auto data = customDataGetter ? customDataGetter->Get() : nullptr;
    // Stays unset without custom data; the event is logged all the same.
    std::optional<std::string> tournamentId;
    if (data) tournamentId = data->TournamentBucketId;
    analytics->LogEvent(std::make_shared<TournamentGoalObtainedEvent>(
        featureTypeHandler ? featureTypeHandler->FeatureType() : std::string(), std::move(tournamentId),
        featureActivation ? featureActivation->FeatureID() : std::string(), goalIndex, std::nullopt));
}

void TournamentGoalRewardClaimer::ClaimGoalRewards(IRewardDataRegistry& rewardDataRegistry) {
    const std::int32_t score = scoreGetter->Get();
    const std::int32_t unlocked = progression->GetHighestUnlockedGoalIndex(score);
    const std::int32_t claimed = progression->GetHighestClaimedGoalIndex();
    const auto list = goalGetter->Get();
    const auto count = static_cast<std::int32_t>(list ? list->size() : 0);
    // With 0 claimed and 2 reached, this handles goals 1 and 2. If the reached index is not above
    // the claimed one, the loop does not run.
    for (std::int32_t i = claimed + 1; i <= unlocked; ++i) {
        auto data = rewardDataFactory->CreateGoalRewardData(*featureTypeIdGetter, rewardGetter->Get(i),
                                                            analytics->AnalyticsTag(), i, count);
        // The record is built before this, so an exception thrown there leaves the goal unclaimed.
        // Marking comes before registering, so a later claim starts past this goal.
        marker->MarkAsClaimed(i);
        rewardDataRegistry.Register(std::move(data));
        analytics->LogGoalObtained(i);
    }
}

void TournamentGoalsProgressInfo::UpdateLeaderboard() {
    if (!fiber.IsTerminated()) return;
    fiber.Start(UpdateLeaderboardImpl());
}

std::int32_t TournamentGoalsProgressInfo::GetNumberOfGoalsToClaim() {
    if (!HasJoinedTournament() || !HasLeaderboard()) return 0;
    const std::int32_t score = GetScore();
    // A score of 0 counts no goals, whatever their amounts.
    if (score == 0) return 0;
    if (!progression->HasGoalToClaim(score) || progression->AreAllGoalsClaimed()) return 0;
    // A difference of indexes, not of amounts: 3 reached and 1 claimed gives 2, the goals at 2 and
    // 3. The check above keeps it positive.
    return progression->GetHighestUnlockedGoalIndex(score) - progression->GetHighestClaimedGoalIndex();
}

GoalsVisualData GoalsVisualDataGatherer::GetData() {
    GoalsVisualData data;
    data.oldScore = lastShown->LastShownGoalProgress();
    data.newScore = scoreGetter->Get();
    data.areAllGoalsClaimed = progression->AreAllGoalsClaimed();
    data.highestClaimedGoalIndex = progression->GetHighestClaimedGoalIndex();
    data.highestUnlockedIndex = progression->GetHighestUnlockedGoalIndex(scoreGetter->Get());
    data.goalMaxAmount = maxAmountGetter->Get();
    // Copied, so a later change to the getter's list does not reach the data handed to the visual.
    if (const auto list = goalGetter->Get()) data.goals = *list;
    data.objectiveType = objectiveTypeGetter ? objectiveTypeGetter->Get() : std::string();
    return data;
}

void GoalsVisualController::Initialize(std::shared_ptr<IGoalsVisual> goalsVisual) {
    visual = std::move(goalsVisual);
    if (visual) visual->Initialize();
}

Fibers::Routine GoalsVisualController::Run(TournamentCloud::TournamentRequestError tournamentRequestError) {
    // After a failed request nothing is shown, saved or claimed, and the goals stay open for a
    // later run.
    if (tournamentRequestError != TournamentCloud::TournamentRequestError::NoError || !visual) co_return;
    // Held in the coroutine's frame, so the subscription object lasts while the visual runs and
    // goes when the routine ends.
    Engine::Subscription tooltips = visual->TooltipShown().Subscribe([this](std::int32_t index) {
        if (tooltipListener) tooltipListener->TooltipShown(index);
    });
    // Gathered before the claim: the visual shows what was reached since its last showing as new.
    co_yield visual->Run(gatherer->GetData());
    // If the routine is dropped while the visual runs, neither this save nor the claim happens.
    lastShown->SaveLastShownProgress();
    // Without a registry the goals are shown but stay unclaimed, as there is nowhere to put the
    // rewards.
    if (rewardDataRegistry) claimer->ClaimGoalRewards(*rewardDataRegistry);
}

} // namespace KorvaneModules::TournamentCommon
