/*
 * Describes the level-rewards types to the reflection registry, so that they can be found by name.
 * The configuration record, the three interfaces and the composer all go into one package. The
 * composer's entry ties together its base interface, its constructor with named parameters, and
 * the public fields that carry its results.
 */
#include "game/level_rewards/LevelRewardsTypes.h"

#include "base/reflection/TypeRegistry.h"
#include "core/fullscreen/IFullScreenManager.h"
#include "economy/items/items_service/IItems.h"
#include "economy/rewards/targets/RewardTargetHolds.h"
#include "economy/rewards/view/RewardView.h"
#include "foundation/configuration/ConfigurationInterfaces.h"
#include "foundation/configuration/ConfigurationModule.h"
#include "game/level_progress/LevelBoardState.h"
#include "game/level_rewards/LevelRewards.h"
#include "game/level_rewards/LevelRewardsConfig.h"
#include "game/level_rewards/PendingVisualRewards.h"
#include "game/map_elements_visuals/CurrentLevelDifficultyProvider.h"
#include "liveops/home_screen_actions/HomeScreenActions.h"

namespace Client::LevelRewards {

namespace Reflection = KorvaneModules::ReflectionUtilities;

// The names are plain strings that the compiler can't check against the types, so renaming a C++
// type leaves its registered name as it was. The constructor's type list must follow the
// composer's declaration, and the parameter names pair with those types by position: the first
// name, levelSessionEvents, goes with ILevelSessionEvents, the last, levelBoardStateProvider, with
// ILevelBoardStateProvider. A dependency added to the composer has to be added to both lists at
// the same place.
void RegisterLevelRewardsTypes(Reflection::TypeRegistry& registry) {
    // Everything below is registered through this one package object.
    auto package = registry.Assembly("com.zarozudidado.levelrewards");
    // Of the two strings, the first is the record's full name, the same one its DescribeJson
    // gives, and the second is the module's name; keep the first equal in both places.
    KorvaneModules::Configuration::RegisterConfigurationModule<LevelRewardsConfig>(
        package, "Client.LevelRewards.LevelRewardsConfig", "LevelRewards");
    package.Interface<ILevelRewardsProviderRegistry>("Client.LevelRewards.ILevelRewardsProviderRegistry");
    package.Interface<ILevelRewardsProviderRepository>("Client.LevelRewards.ILevelRewardsProviderRepository");
    package.Interface<IPendingVisualRewardsRepository>("Client.LevelRewards.IPendingVisualRewardsRepository");
    package.Class<LevelRewardsSystemComposer>("Client.LevelRewards.LevelRewardsSystemComposer")
        .Implements<KorvaneModules::SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<KorvaneModules::LevelAbstractions::ILevelSessionEvents>,
                     std::shared_ptr<IConfigurationGetterFactory>,
                     std::shared_ptr<KorvaneModules::Items::IItems>,
                     std::shared_ptr<KorvaneModules::PuzzleGames::GameCore::IFullScreenManager>,
                     std::shared_ptr<Client::RewardGiver::IStyledRewardFlowFactory>,
                     std::shared_ptr<KorvaneModules::Rewards::IRewardTargetHolds>,
                     std::shared_ptr<KorvaneModules::HomeScreenActions::IHomeScreenActionsFacade>,
                     std::shared_ptr<Client::MapElementsVisuals::ICurrentLevelDifficultyProvider>,
                     std::shared_ptr<Client::LevelProgress::ILevelBoardStateProvider>>(
            {.Parameters = {"levelSessionEvents", "configurationGetterFactory", "items", "fullScreenManager",
                            "styledRewardFlowFactory", "rewardTargetHolds", "homeScreenActionsFacade",
                            "currentLevelDifficultyProvider", "levelBoardStateProvider"}})
        .Field("levelRewardsProviderRegistry", &LevelRewardsSystemComposer::levelRewardsProviderRegistry)
        .Field("levelRewardsProviderRepository", &LevelRewardsSystemComposer::levelRewardsProviderRepository)
        .Field("pendingVisualRewardsRepository", &LevelRewardsSystemComposer::pendingVisualRewardsRepository)
        .Field("skippedHomeScreenActionsHandler",
               &LevelRewardsSystemComposer::skippedHomeScreenActionsHandler);
}

} // namespace Client::LevelRewards
