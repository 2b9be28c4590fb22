/*
 * Builds the pre-level view's controller and its availability check from injected services, and
 * describes both to the type registry. The constructor does all the wiring: the availability check
 * gets the configuration and the level progression, while the controller gets the presenter, the
 * data gatherer, the booster services and the reward widgets. Both objects share one main
 * progression, so they judge by the same level. The registration repeats the constructor's
 * signature by hand, so the two have to change together.
 */
#include "game/level_session/pre_level/PreLevelViewComposition.h"

#include "base/reflection/AssemblyFilter.h"
#include "base/reflection/TypeRegistry.h"
#include "economy/booster_services/BoosterServices.h"
#include "economy/rewards/widgets/RewardWidget.h"
#include "foundation/configuration/ConfigurationModule.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "game/level_playing_context/CurrentLevelPlayingContextGetter.h"
#include "game/level_rewards/LevelRewards.h"
#include "game/level_session/LevelSessionViews.h"
#include "game/level_session/pre_level/PreLevelViewController.h"
#include "game/straight_to_multiple_levels/StraightToMultipleLevels.h"
#include "levels/abstractions/LevelSession.h"
#include "levels/main_progression/MainLevelsProgression.h"

namespace Client::LevelSessionClient {

using namespace KorvaneModules;

PreLevelViewSystemComposer::PreLevelViewSystemComposer(
    std::shared_ptr<CanvasViewPresentation::IViewPresenter> viewPresenter,
    const std::shared_ptr<Configuration::IConfigurationGetterFactory>& configurationGetterFactory,
    std::shared_ptr<MainLevelsProgression::IMainLevelsProgression> mainLevelsProgression,
    std::shared_ptr<StraightToMultipleLevels::IStraightToMultipleLevels> straightToMultipleLevels,
    std::shared_ptr<LevelRewards::ILevelRewardsProviderRepository> levelRewardsProviderRepository,
    std::shared_ptr<Boosters::IBoosterSelector> boosterSelector,
    std::shared_ptr<Boosters::IBoosterRegistry> boosterRegistry,
    std::shared_ptr<Boosters::IBoosterButtonControllerFactory> boosterButtonControllerFactory,
    std::shared_ptr<Boosters::IBoosterButtonPrefabProvider> boosterButtonPrefabProvider,
    std::shared_ptr<Boosters::IRefillBoosterFlowRunner> refillBoosterFlowRunner,
    std::shared_ptr<Rewards::IRewardWidgetFactory> rewardWidgetFactory,
    std::shared_ptr<ILevelTitleProviderRegistry> levelTitleProviderRegistry,
    std::shared_ptr<LevelAbstractions::ILevelSessionEvents> levelSessionEvents) {
    // This statement has to stay ahead of the next one: it copies mainLevelsProgression, which the
    // controller's data gatherer then takes by move. Swapped, the availability check would be
    // handed an empty pointer. The configuration factory is used just here and not kept, and it
    // must not be null, as it is dereferenced without a check.
    preLevelViewAvailability = std::make_shared<PreLevelViewAvailability>(
        configurationGetterFactory->GetConfiguration<PreLevelConfiguration>(), mainLevelsProgression,
        std::move(straightToMultipleLevels));
    // The assets, the data gatherer and the playing context getter are made here for the
    // controller and are not held by the composer. Each remaining service is moved on its single
    // use, so the parameters are empty afterwards and code added below must not read them. The
    // booster services are listed by position, so their order has to match
    // PreLevelBoosterServices.
    preLevelViewController = std::make_shared<PreLevelViewController>(
        std::move(viewPresenter), std::make_shared<LevelSessionClientAssets>(),
        std::make_shared<PreLevelViewDataGatherer>(
            std::move(mainLevelsProgression), std::move(levelRewardsProviderRepository),
            std::move(levelTitleProviderRegistry),
            std::make_shared<Client::LevelPlayingContext::CurrentLevelPlayingContextGetter>(
                std::move(levelSessionEvents))),
        PreLevelBoosterServices{std::move(boosterSelector), std::move(boosterRegistry),
                                std::move(boosterButtonControllerFactory),
                                std::move(boosterButtonPrefabProvider), std::move(refillBoosterFlowRunner)},
        std::move(rewardWidgetFactory));
}

// Adds entries to the registry and builds no composer itself; the services are named here by type
// and parameter name only.
void RegisterPreLevelViewTypes(ReflectionUtilities::TypeRegistry& registry) {
    auto game = registry.Assembly(ReflectionUtilities::GameAssemblySimpleName);
    // The type name is the same string DescribeJson gives the record, so a rename has to be made
    // in both places.
    Configuration::RegisterConfigurationModule<PreLevelConfiguration>(
        game, "Client.LevelSessionClient.PreLevelConfiguration", "PreLevelConfig");
    // The two interfaces registered here are the types the composer's fields point to.
    game.Interface<IPreLevelViewController>("Client.LevelSessionClient.IPreLevelViewController");
    game.Interface<IPreLevelViewAvailability>("Client.LevelSessionClient.IPreLevelViewAvailability");
    // The template arguments and the parameter names are two parallel lists of thirteen, matched
    // by position with the constructor's parameters. A new dependency needs an entry at the same
    // place in both, besides the constructor's declaration and definition. The configuration
    // factory is listed as a plain shared pointer although the constructor takes it by const
    // reference, which such a pointer can bind to.
    game.Class<PreLevelViewSystemComposer>("Client.LevelSessionClient.PreLevelViewSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<CanvasViewPresentation::IViewPresenter>,
                     std::shared_ptr<Configuration::IConfigurationGetterFactory>,
                     std::shared_ptr<MainLevelsProgression::IMainLevelsProgression>,
                     std::shared_ptr<StraightToMultipleLevels::IStraightToMultipleLevels>,
                     std::shared_ptr<LevelRewards::ILevelRewardsProviderRepository>,
                     std::shared_ptr<Boosters::IBoosterSelector>, std::shared_ptr<Boosters::IBoosterRegistry>,
                     std::shared_ptr<Boosters::IBoosterButtonControllerFactory>,
                     std::shared_ptr<Boosters::IBoosterButtonPrefabProvider>,
                     std::shared_ptr<Boosters::IRefillBoosterFlowRunner>,
                     std::shared_ptr<Rewards::IRewardWidgetFactory>,
                     std::shared_ptr<ILevelTitleProviderRegistry>,
                     std::shared_ptr<LevelAbstractions::ILevelSessionEvents>>(
            {.Parameters = {"viewPresenter", "configurationGetterFactory", "mainLevelsProgression",
                            "straightToMultipleLevels", "levelRewardsProviderRepository", "boosterSelector",
                            "boosterRegistry", "boosterButtonControllerFactory",
                            "boosterButtonPrefabProvider", "refillBoosterFlowRunner", "rewardWidgetFactory",
                            "levelTitleProviderRegistry", "levelSessionEvents"}})
        .Field("preLevelViewController", &PreLevelViewSystemComposer::preLevelViewController)
        .Field("preLevelViewAvailability", &PreLevelViewSystemComposer::preLevelViewAvailability);
}

} // namespace Client::LevelSessionClient
