#pragma once

#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"
#include "liveops/tournaments/common/TournamentRewardClaims.h"

#include <memory>

namespace KorvaneModules::TournamentCommon {

// The common products of tournaments. A development build hands out the cheats claimer, whose
// flag is off until a developer turns it on.
class TournamentCommonSystemComposer : public SystemComposition::ISystemComposer {
public:
    TournamentCommonSystemComposer();

    std::shared_ptr<IRewardValidator> rewardValidator;
    std::shared_ptr<IRewardClaimer> rewardClaimer;
};

void RegisterTournamentCommonTypes(ReflectionUtilities::TypeRegistry& registry);

} // namespace KorvaneModules::TournamentCommon
