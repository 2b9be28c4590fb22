#include "liveops/tournaments/common/TournamentCommonSystemComposer.h"

namespace KorvaneModules::TournamentCommon {

TournamentCommonSystemComposer::TournamentCommonSystemComposer()
    : rewardValidator(std::make_shared<RewardValidator>()),
      rewardClaimer(std::make_shared<RewardClaimerDefault>()) {}

} // namespace KorvaneModules::TournamentCommon
