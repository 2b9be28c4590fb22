#pragma once

// The battle royale's composers that the container resolves on demand: the package's two systems,
// the feature glue and the two services the package asks of the game.
#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"
#include "liveops/battle_royale/BattleRoyaleGameSide.h"

#include <memory>

namespace KorvaneModules::LevelAbstractions {
class IMainLevelsDatabaseGetter;
}
namespace KorvaneModules::MainLevelsProgression {
class IMainLevelsProgression;
}
namespace KorvaneModules::Items {
class IItems;
}

namespace Client::BattleRoyale {

class BattleRoyaleBattleRoyaleIntegrationSystem final
    : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    BattleRoyaleBattleRoyaleIntegrationSystem(
        std::shared_ptr<KorvaneModules::LevelAbstractions::IMainLevelsDatabaseGetter>
            mainLevelsDatabaseGetter,
        std::shared_ptr<KorvaneModules::MainLevelsProgression::IMainLevelsProgression> mainLevelsProgression,
        std::shared_ptr<KorvaneModules::Items::IItems> items);

    std::shared_ptr<KorvaneModules::BattleRoyale::IBattleRoyaleUpcomingLevelsRepository>
        upcomingLevelsRepository;
    std::shared_ptr<KorvaneModules::BattleRoyale::IBattleRoyaleRewardGiver> rewardGiver;
};

// The "BattleRoyale" configuration module, the package's and the game side's composers (the client
// system included) and their interfaces.
void RegisterBattleRoyaleGameTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace Client::BattleRoyale
