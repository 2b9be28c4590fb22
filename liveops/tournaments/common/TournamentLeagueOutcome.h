#pragma once

// The league outcome screen's data.

#include "liveops/tournaments/common/TournamentLeagueTiers.h"
#include "liveops/tournaments/common/TournamentRewardRecords.h"

#include <cstdint>
#include <memory>

namespace KorvaneModules::TournamentCommon {

struct LeagueTierOutcomeViewData {
    LeagueSegment Segment = LeagueSegment::Remain;
    std::int32_t NewTier = 0;
    std::shared_ptr<ILeagueTextProvider> TextProvider;
};

class ILeagueTierOutcomeView {
public:
    virtual ~ILeagueTierOutcomeView() = default;
    virtual Engine::Signal<>& CloseClicked() = 0;
    virtual void Initialize(const LeagueTierOutcomeViewData& data) = 0;
};

// NewTier is the tier stored when asked: after ResolveTier, the tier the player moved to.
class LeagueTierOutcomeViewDataGatherer {
public:
    LeagueTierOutcomeViewDataGatherer(std::shared_ptr<ITournamentLeagueTiers> leagueTiers,
                                      std::shared_ptr<ILeagueTextProvider> textProvider,
                                      std::shared_ptr<ITournamentLeaderboardGetter> leaderboardGetter);
    // Needs a leaderboard; without one it logs and answers Remain at the current tier.
    LeagueTierOutcomeViewData GetData();

private:
    std::shared_ptr<ITournamentLeagueTiers> leagueTiers_;
    std::shared_ptr<ILeagueTextProvider> textProvider_;
    std::shared_ptr<ITournamentLeaderboardGetter> leaderboardGetter_;
};

} // namespace KorvaneModules::TournamentCommon
