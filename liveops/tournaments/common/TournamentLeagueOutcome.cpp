/*
 * Gathers what the league outcome screen shows: the player's rank is turned into a league segment
 * by the tiers, and the stored tier is added beside it.
 */
#include "liveops/tournaments/common/TournamentLeagueOutcome.h"

#include "base/logging/Log.h"
#include "liveops/tournaments/common/LogCategory.h"

#include <string>

namespace KorvaneModules::TournamentCommon {

LeagueTierOutcomeViewDataGatherer::LeagueTierOutcomeViewDataGatherer(
    std::shared_ptr<ITournamentLeagueTiers> leagueTiers, std::shared_ptr<ILeagueTextProvider> textProvider,
    std::shared_ptr<ITournamentLeaderboardGetter> leaderboardGetter)
    : leagueTiers_(std::move(leagueTiers)), textProvider_(std::move(textProvider)),
      leaderboardGetter_(std::move(leaderboardGetter)) {}

LeagueTierOutcomeViewData LeagueTierOutcomeViewDataGatherer::GetData() {
    LeagueTierOutcomeViewData data;
    data.TextProvider = textProvider_;
    auto leaderboard = leaderboardGetter_->Get();
    // Without a leaderboard the Segment keeps its default, Remain, and only the log tells the two
    // cases apart.
    if (leaderboard)
        data.Segment = leagueTiers_->GetSegmentForRank(leaderboard->GetUserRank());
    else
        KorvaneLogging::Log::Error(TournamentCommonLogCategory::Instance(), [] {
            return std::string("The league outcome needs a leaderboard: shown as staying in the tier");
        });
    // Read outside the branch, so the screen has a tier to show with or without a leaderboard.
    data.NewTier = leagueTiers_->CurrentTier();
    return data;
}

} // namespace KorvaneModules::TournamentCommon
