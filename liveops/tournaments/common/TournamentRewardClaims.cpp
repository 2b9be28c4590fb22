/*
 * Holds the small rules around paying a reward: claim it only if it is still unclaimed, accept
 * only the two presented answers, and queue reward records for display.
 */
#include "liveops/tournaments/common/TournamentRewardClaims.h"

#include <algorithm>

namespace KorvaneModules::TournamentCommon {

void RewardClaimerDefault::ClaimReward(ITournamentProgression& tournamentProgression) {
    if (!tournamentProgression.HasClaimedTournamentReward()) tournamentProgression.ClaimTournamentReward();
}

void RewardClaimerCheats::ClaimReward(ITournamentProgression& tournamentProgression) {
    if (!tournamentProgression.HasClaimedTournamentReward() && !ForceAllowRewards)
        tournamentProgression.ClaimTournamentReward();
}

bool RewardValidator::IsValidResponseResult(TournamentCloud::PresentResponseResult result) {
    return result == TournamentCloud::PresentResponseResult::Presented ||
           result == TournamentCloud::PresentResponseResult::PreviouslyPresented;
}

void RewardDataRepository::Register(std::shared_ptr<ITournamentCommonRewardData> rewardData) {
    // Compares pointers, not contents: the same record registered twice is kept once, while two
    // separate records with equal rewards are both kept.
    if (std::find(data_.begin(), data_.end(), rewardData) == data_.end())
        data_.push_back(std::move(rewardData));
}

} // namespace KorvaneModules::TournamentCommon
