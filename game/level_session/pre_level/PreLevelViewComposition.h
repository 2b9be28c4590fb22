/*
 * Declares the composer that turns injected services into the pre-level view's controller and its
 * availability check, and the function that registers it. The services go in through the
 * constructor, and the two results are read from public members. The service types appear only
 * inside shared pointers, so forward declarations are enough and users of this header are spared
 * their full headers.
 */
#pragma once

#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"

#include <memory>

namespace KorvaneModules::Boosters {
class IBoosterButtonControllerFactory;
class IBoosterButtonPrefabProvider;
class IBoosterRegistry;
class IBoosterSelector;
class IRefillBoosterFlowRunner;
} // namespace KorvaneModules::Boosters
namespace KorvaneModules::CanvasViewPresentation {
class IViewPresenter;
}
namespace KorvaneModules::Configuration {
class IConfigurationGetterFactory;
}
namespace KorvaneModules::LevelAbstractions {
class ILevelSessionEvents;
}
namespace KorvaneModules::MainLevelsProgression {
class IMainLevelsProgression;
}
namespace Client::LevelRewards {
class ILevelRewardsProviderRepository;
}
namespace Client::Rewards {
class IRewardWidgetFactory;
}
namespace Client::StraightToMultipleLevels {
class IStraightToMultipleLevels;
}

namespace Client::LevelSessionClient {

class IPreLevelViewAvailability;
class IPreLevelViewController;
class ILevelTitleProviderRegistry;

// The pre-level view flow of the level-session client: when the view is due, and its one run.
class PreLevelViewSystemComposer final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    // Does the whole composition, so both members are set once it returns. The configuration
    // factory comes by const reference because it is only asked for the configuration; the others
    // come by value so that they can be moved on.
    PreLevelViewSystemComposer(
        std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter,
        const std::shared_ptr<KorvaneModules::Configuration::IConfigurationGetterFactory>&
            configurationGetterFactory,
        std::shared_ptr<KorvaneModules::MainLevelsProgression::IMainLevelsProgression> mainLevelsProgression,
        std::shared_ptr<StraightToMultipleLevels::IStraightToMultipleLevels> straightToMultipleLevels,
        std::shared_ptr<LevelRewards::ILevelRewardsProviderRepository> levelRewardsProviderRepository,
        std::shared_ptr<KorvaneModules::Boosters::IBoosterSelector> boosterSelector,
        std::shared_ptr<KorvaneModules::Boosters::IBoosterRegistry> boosterRegistry,
        std::shared_ptr<KorvaneModules::Boosters::IBoosterButtonControllerFactory>
            boosterButtonControllerFactory,
        std::shared_ptr<KorvaneModules::Boosters::IBoosterButtonPrefabProvider> boosterButtonPrefabProvider,
        std::shared_ptr<KorvaneModules::Boosters::IRefillBoosterFlowRunner> refillBoosterFlowRunner,
        std::shared_ptr<Rewards::IRewardWidgetFactory> rewardWidgetFactory,
        std::shared_ptr<ILevelTitleProviderRegistry> levelTitleProviderRegistry,
        std::shared_ptr<KorvaneModules::LevelAbstractions::ILevelSessionEvents> levelSessionEvents);

    // Typed as the interface, so users of the composer do not depend on the concrete controller.
    std::shared_ptr<IPreLevelViewController> preLevelViewController;
    // Shares the main progression with the controller's data gatherer.
    std::shared_ptr<IPreLevelViewAvailability> preLevelViewAvailability;
};

// Has to name the same parameters, in the same order, as the constructor above.
void RegisterPreLevelViewTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace Client::LevelSessionClient
