/*
 * Declares the object that assembles the wheel and the function that makes it known to the type
 * registry. All the work happens in the constructor, so creating the object is what puts the wheel
 * into the game; there is no separate start call. The services are only forward declared, which is
 * enough for shared pointers and keeps their headers out of the files that include this one.
 */
#pragma once

#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"

#include <memory>

namespace KorvaneModules::Configuration {
class IConfigurationGetterFactory;
}
namespace KorvaneModules::Placements {
class IPlacementRunnableRegistry;
}
namespace KorvaneModules::DailyRewardCommon {
class IDailyRewardFactory;
}
namespace Korvane {
class IUserSettingsGetterFactory;
class IUserSettings;
} // namespace Korvane
namespace KorvaneModules::RewardGiver {
class IRewardGiver;
}
namespace KorvaneModules::CanvasViewPresentation {
class IViewPresenter;
}
namespace Client::InventoryItems {
class IInventoryItemDataProvider;
}
namespace KorvaneModules::FeatureSideButtons {
class IFeatureSideButtonsRegistry;
class IFeatureSideButtonsRefresher;
} // namespace KorvaneModules::FeatureSideButtons
namespace KorvaneModules::Ads {
class IRewardedVideoPresenter;
class IAdsAnalyticsFacade;
} // namespace KorvaneModules::Ads
namespace System {
class IClock;
}

namespace Client::DailySpinWheel {

// Builds the wheel once at start-up and hands it to the game through its side button and its
// placement runnable; it offers nothing else.
class DailySpinWheelClientSystem final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    // The services are taken by value, so that the constructor can copy or move them into the
    // objects that need them. A null clock stands for the process clock, and a null side button
    // registry for a wheel without a side button.
    DailySpinWheelClientSystem(
        std::shared_ptr<KorvaneModules::Configuration::IConfigurationGetterFactory>
            configurationGetterFactory,
        std::shared_ptr<KorvaneModules::Placements::IPlacementRunnableRegistry> placementRunnableRegistry,
        std::shared_ptr<KorvaneModules::DailyRewardCommon::IDailyRewardFactory> dailyRewardFactory,
        std::shared_ptr<Korvane::IUserSettingsGetterFactory> userSettingsGetterFactory,
        std::shared_ptr<Korvane::IUserSettings> userSettings,
        std::shared_ptr<KorvaneModules::RewardGiver::IRewardGiver> rewardGiver,
        std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter,
        std::shared_ptr<Client::InventoryItems::IInventoryItemDataProvider> itemDataProvider,
        std::shared_ptr<KorvaneModules::FeatureSideButtons::IFeatureSideButtonsRegistry>
            featureSideButtonsRegistry,
        std::shared_ptr<KorvaneModules::FeatureSideButtons::IFeatureSideButtonsRefresher>
            featureSideButtonsRefresher,
        std::shared_ptr<KorvaneModules::Ads::IRewardedVideoPresenter> rewardedVideoPresenter,
        std::shared_ptr<KorvaneModules::Ads::IAdsAnalyticsFacade> adsAnalyticsFacade,
        std::shared_ptr<const System::IClock> clock = nullptr);
};

// Registers the configuration module and the composer. A new service in the constructor has to be
// added to this registration too, in the same position.
void RegisterDailySpinWheelTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace Client::DailySpinWheel
