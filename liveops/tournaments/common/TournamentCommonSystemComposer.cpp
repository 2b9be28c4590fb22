/*
 * Builds the reward validator and the reward claimer that tournaments share, and describes both
 * interfaces and the composer to the type registry.
 */
#include "liveops/tournaments/common/TournamentCommonSystemComposer.h"

#include "base/reflection/TypeRegistry.h"

namespace KorvaneModules::TournamentCommon {

// Both products are made here, so neither field is null once a composer exists, even one built
// through the registered constructor without arguments.
TournamentCommonSystemComposer::TournamentCommonSystemComposer()
    : rewardValidator(std::make_shared<RewardValidator>()),
      rewardClaimer(std::make_shared<RewardClaimerDefault>()) {}

void RegisterTournamentCommonTypes(ReflectionUtilities::TypeRegistry& registry) {
    // The names below are plain strings, so renaming a class or field in C++ does not change them.
    auto package = registry.Assembly("com.zarozudidado.tournament-common");
    package.Interface<IRewardValidator>("KorvaneModules.TournamentCommon.IRewardValidator");
    package.Interface<IRewardClaimer>("KorvaneModules.TournamentCommon.IRewardClaimer");
    package
        .Class<TournamentCommonSystemComposer>(
            "KorvaneModules.TournamentCommon.TournamentCommonSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<>()
        .Field("rewardValidator", &TournamentCommonSystemComposer::rewardValidator)
        .Field("rewardClaimer", &TournamentCommonSystemComposer::rewardClaimer);
}

} // namespace KorvaneModules::TournamentCommon
