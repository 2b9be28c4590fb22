/*
 * Wires the whole wheel together in one constructor and declares that constructor to the type
 * registry. The services passed in feed the configuration and state getters; the rules objects are
 * built on these, then the views and their controllers, and last the two ways in: the side button
 * and the placement. Objects receive what they need as shared pointers, so the order of
 * construction follows the dependencies. The usage tracker, the main view status and the clock are
 * each shared by several objects, so that button, placement and view decide from the same facts.
 */
#include "liveops/daily_spin_wheel/DailySpinWheelClientSystem.h"

#include "base/reflection/TypeRegistry.h"
#include "boot/placements/Placements.h"
#include "economy/ads/RewardedVideoAds.h"
#include "economy/items/catalogue/InventoryItemCatalogue.h"
#include "economy/rewards/giver/RewardGiver.h"
#include "foundation/configuration/ConfigurationModule.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "liveops/daily_spin_wheel/DailySpinWheelSideButton.h"
#include "liveops/daily_spin_wheel/DailySpinWheelViews.h"

namespace Client::DailySpinWheel {

DailySpinWheelClientSystem::DailySpinWheelClientSystem(
    std::shared_ptr<KorvaneModules::Configuration::IConfigurationGetterFactory> configurationGetterFactory,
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
    std::shared_ptr<const System::IClock> clock) {
    RegisterDailySpinWheelTemplates();
    // The registered constructor has no clock parameter, so a system built that way falls back to
    // the process clock. This has to come before the tracker and the timer are made, because they
    // keep the pointer they are given and read it later.
    if (!clock) clock = std::make_shared<ProcessClock>();
    auto configGetter = std::make_shared<DailySpinWheelConfigGetter>(std::move(configurationGetterFactory));
    std::shared_ptr<StateGetter> stateGetter =
        userSettingsGetterFactory->GetUserSettings<DailySpinWheelPersistableState>();
    // Through this provider the common daily-reward code sees the wheel as one more calendar,
    // reading the same configuration and state getters as the wheel's own rules.
    auto provider = std::make_shared<DailySpinWheelRewardsProvider>(configGetter, stateGetter);
    auto dailyReward = dailyRewardFactory->Create(provider);
    auto assetModel = std::make_shared<AssetModel>();
    // One instance has to serve the button conditions, the placement conditions and the placement:
    // the shown-this-session flag lives in the object, so a second instance would not see a
    // MarkAsShown made on the first.
    auto mainViewStatus = std::make_shared<DailySpinWheelMainViewStatus>(stateGetter, userSettings);
    auto infoViewDisplayer = std::make_shared<DailySpinWheelInfoViewDisplayer>(
        std::make_shared<DailySpinWheelInfoViewInstantiator>(assetModel),
        std::make_shared<DailySpinWheelInfoViewControllerFactory>(viewPresenter));
    auto selector = std::make_shared<DailySpinWheelRewardSelector>();
    auto usageTracker =
        std::make_shared<DailySpinWheelUsageTracker>(stateGetter, userSettings, configGetter, clock);
    auto cooldownTimer = std::make_shared<DailySpinWheelCooldownTimer>(usageTracker, clock);
    // The video presenter is copied here and moved only into the controller services below, its
    // last use; moving it here would leave the controllers with a null pointer.
    auto viewDataGatherer = std::make_shared<DailySpinWheelViewDataGatherer>(
        configGetter, selector, usageTracker, cooldownTimer, rewardedVideoPresenter);
    auto rewardWidgetFactory =
        std::make_shared<DailySpinWheelRewardWidgetFactory>(assetModel, std::move(itemDataProvider));
    auto viewInstantiator = std::make_shared<DailySpinWheelViewInstantiator>(assetModel, rewardWidgetFactory);
    auto prizeGiver = std::make_shared<DailySpinWheelRewardGiver>(std::move(rewardGiver));
    auto closeConditions = std::make_shared<DailySpinWheelViewCloseConditions>(usageTracker, configGetter);
    // The services are filled in by position, so this list has to follow the order in which the
    // struct takes them.
    auto controllerFactory =
        std::make_shared<DailySpinWheelViewControllerFactory>(DailySpinWheelViewControllerServices{
            dailyReward, viewDataGatherer, infoViewDisplayer, prizeGiver, closeConditions, viewPresenter,
            usageTracker, std::move(rewardedVideoPresenter), std::move(adsAnalyticsFacade), clock});
    auto viewDisplayer = std::make_shared<DailySpinWheelViewDisplayer>(viewInstantiator, controllerFactory);
    auto showConditions =
        std::make_shared<DailySpinWheelSideButtonShowConditions>(mainViewStatus, configGetter, usageTracker);
    auto sideButtonData = std::make_shared<DailySpinWheelSideButtonDataGatherer>(usageTracker, cooldownTimer);
    // Built even when there is no button registry, because the placement below takes this
    // controller too.
    auto sideButtonController = std::make_shared<DailySpinWheelSideButtonController>(
        viewDisplayer, featureSideButtonsRefresher, sideButtonData);
    // The button registry is optional: without it the wheel gets no side button, but its placement
    // is still registered.
    if (featureSideButtonsRegistry)
        featureSideButtonsRegistry->Register(std::make_shared<DailySpinWheelSideButtonFactory>(
            showConditions, sideButtonController, assetModel));
    auto placementConditions =
        std::make_shared<DailySpinWheelPlacementConditions>(dailyReward, mainViewStatus, configGetter, clock);
    // The system has no members of its own, so the objects made here live on through the shared
    // pointers passed to the registries. The refresher can be moved now because the side button
    // controller already has its copy.
    placementRunnableRegistry->RegisterRunnable(std::make_shared<DailySpinWheelPlacement>(
        placementConditions, viewDisplayer, std::move(featureSideButtonsRefresher), mainViewStatus,
        sideButtonController));
}

void RegisterDailySpinWheelTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry) {
    auto assembly = registry.Assembly("DailySpinWheel");
    // These two names are the ones the wheel's module record lists under its baked configurations,
    // so they have to change together.
    KorvaneModules::Configuration::RegisterConfigurationModule<DailySpinWheelConfig>(
        assembly, "Client.DailySpinWheel.DailySpinWheelConfig", "DailySpinWheelConfig");
    // The types and the parameter names are matched by position and must follow the order of the
    // constructor. The clock is left out here and so keeps its default of null.
    assembly.Class<DailySpinWheelClientSystem>("Client.DailySpinWheel.DailySpinWheelClientSystem")
        .Implements<KorvaneModules::SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<KorvaneModules::Configuration::IConfigurationGetterFactory>,
                     std::shared_ptr<KorvaneModules::Placements::IPlacementRunnableRegistry>,
                     std::shared_ptr<KorvaneModules::DailyRewardCommon::IDailyRewardFactory>,
                     std::shared_ptr<Korvane::IUserSettingsGetterFactory>,
                     std::shared_ptr<Korvane::IUserSettings>,
                     std::shared_ptr<KorvaneModules::RewardGiver::IRewardGiver>,
                     std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter>,
                     std::shared_ptr<Client::InventoryItems::IInventoryItemDataProvider>,
                     std::shared_ptr<KorvaneModules::FeatureSideButtons::IFeatureSideButtonsRegistry>,
                     std::shared_ptr<KorvaneModules::FeatureSideButtons::IFeatureSideButtonsRefresher>,
                     std::shared_ptr<KorvaneModules::Ads::IRewardedVideoPresenter>,
                     std::shared_ptr<KorvaneModules::Ads::IAdsAnalyticsFacade>>(
            {.Parameters = {"configurationGetterFactory", "placementRunnableRegistry", "dailyRewardFactory",
                            "userSettingsGetterFactory", "userSettings", "rewardGiver", "viewPresenter",
                            "itemDataProvider", "featureSideButtonsRegistry", "featureSideButtonsRefresher",
                            "rewardedVideoPresenter", "adsAnalyticsFacade"}});
}

} // namespace Client::DailySpinWheel
