/*
 * Builds the booster parts of one game core, connects them and hands them over in a
 * BoosterServices object. Create works from the inside out: events and registry first, then the
 * boosters, then the services that use them, and last the facade and the refill view. The parts
 * talk through one shared events object, one registry, one inventory and one selector.
 * BoostersSystemComposer makes the factory and registers the view templates, and
 * RegisterBoostersTypes describes both composers to the type registry.
 */
#include "economy/boosters/BoosterServicesFactory.h"

#include "base/reflection/TypeRegistry.h"
#include "economy/boosters/GameCoreBoosterFlows.h"
#include "foundation/configuration/ConfigurationModule.h"
#include "foundation/view_framework/IViewPresenter.h"

namespace KorvaneModules::Boosters {

std::shared_ptr<BoosterServices>
BoosterServicesFactory::Create(std::shared_ptr<IPlayerLevelProvider> playerLevelProvider,
                               std::shared_ptr<IBoosterFreeAmountProvider> boosterFreeAmountProvider,
                               std::shared_ptr<BoostersDatabase> boostersDatabase) {
    // A null database becomes an empty one, so the wiring below needs no null checks and the set
    // simply has no boosters.
    if (!boostersDatabase) boostersDatabase = std::make_shared<BoostersDatabase>();
    auto services = std::make_shared<BoosterServices>();

    // The runner, purchaser and stock notifier raise on this same object that the decorator and
    // the buttons listen to; a second instance would cut them off from each other.
    auto events = std::make_shared<BoosterEvents>();
    services->analyticsDecorator =
        std::make_shared<BoosterAnalyticsDecorator>(*events, std::make_shared<AnalyticsLogger>(analytics_));

    auto registry = std::make_shared<BoosterRegistry>();
    auto assetModel = std::make_shared<AssetModel>();
    auto runnableRegistry = std::make_shared<BoosterRunnableRegistry>();

    auto inventory = std::make_shared<BoosterInventory>(items_, inventoryItems_);
    auto configGetter = std::make_shared<BoosterConfigGetter>(configurationGetterFactory_);

    // A temporary is enough: the boosters it registers hold the shared sources themselves. Both
    // providers are moved from here, so they can't be used further down.
    BoosterRegistrar(registry, boostersDatabase, inventory, configGetter, std::move(playerLevelProvider),
                     std::move(boosterFreeAmountProvider))
        .Register();

    // Made after the registrar has run, so the registry already has its boosters when this
    // listener gets it.
    services->inventoryChangeNotifier =
        std::make_shared<BoosterInventoryChangeNotifier>(*inventoryItems_, registry, events);

    auto purchaseService = std::make_shared<BoosterPurchaseService>(items_, inventory);
    auto unlockChecker = std::make_shared<BoosterUnlockChecker>(registry);
    auto runner = std::make_shared<BoosterRunner>(runnableRegistry, events, inventory);
    auto selector = std::make_shared<BoosterSelector>();

    // The facade gets the same selector as the button factory below, so a booster chosen on a
    // button is also selected for those who ask the facade.
    auto facade = std::make_shared<Boosters>(inventory, purchaseService, unlockChecker, runner,
                                             boostersDatabase, selector);

    auto gatherer = std::make_shared<RefillBoosterViewDataGatherer>();
    auto instantiator = std::make_shared<RefillBoosterViewInstantiator>(assetModel);
    auto rewardFlow = std::make_shared<BoosterRewardFlow>(rewardFlowFactory_);
    // Shares the inventory and events with the rest, so a refill purchase reaches the same stock
    // and the same listeners.
    auto purchaser =
        std::make_shared<BoosterPurchaser>(inventory, purchaseRunnerFactory_, rewardFlow, events);
    auto controllerFactory =
        std::make_shared<RefillBoosterViewControllerFactory>(viewPresenter_, gatherer, purchaser);
    auto displayer = std::make_shared<RefillBoosterViewDisplayer>(instantiator, controllerFactory);

    services->boosterButtonControllerFactory =
        std::make_shared<BoosterButtonControllerFactory>(events, selector);
    services->firstTimePlaying = std::make_shared<BoosterFirstTimePlaying>(
        boostersDatabase, inventory, configGetter, *lifeCycleEvents_, userSettings_);

    // One facade object fills both this member and boosterSelector; selections read through either
    // are the same.
    services->boosters = facade;
    services->refillBoosterFlowRunner = std::make_shared<RefillBoosterFlowRunner>(displayer);
    services->boosterEvents = events;
    services->boosterRegistry = registry;
    services->boosterRunnableRegistry = runnableRegistry;
    services->boosterSelector = facade;
    // Building the template here means that later reads of the prefab just return the stored
    // pointer, which is null if the database names none.
    services->preLevelBoosterButtonPrefab = boostersDatabase->PreLevelBoosterButtonPrefab();
    return services;
}

BoostersSystemComposer::BoostersSystemComposer(
    std::shared_ptr<Items::IItems> items, std::shared_ptr<InventoryItems::IInventoryItems> inventoryItems,
    std::shared_ptr<Purchasing::IPurchaseRunnerFactory> purchaseRunnerFactory,
    std::shared_ptr<CanvasViewPresentation::IViewPresenter> viewPresenter,
    std::shared_ptr<RewardGiver::IRewardFlowFactory> rewardFlowFactory,
    std::shared_ptr<Analytics::IAnalytics> analytics,
    std::shared_ptr<Configuration::IConfigurationGetterFactory> configurationGetterFactory,
    std::shared_ptr<Foundation::IApplicationLifeCycleEvents> lifeCycleEvents,
    std::shared_ptr<Korvane::IUserSettings> userSettings)
    : boosterServicesFactory(std::make_shared<BoosterServicesFactory>(
          std::move(items), std::move(inventoryItems), std::move(purchaseRunnerFactory),
          std::move(viewPresenter), std::move(rewardFlowFactory), std::move(analytics),
          std::move(configurationGetterFactory), std::move(lifeCycleEvents), std::move(userSettings))) {
    // Templates are registered here and not in Create, so making several sets doesn't register
    // them again.
    RegisterRefillBoosterViewTemplate();
    GameCore::RegisterBoosterButtonTemplates();
}

} // namespace KorvaneModules::Boosters

namespace KorvaneModules::Boosters {

void RegisterBoostersTypes(ReflectionUtilities::TypeRegistry& registry) {
    auto assembly = registry.Assembly("com.zarozudidado.boosters");
    Configuration::RegisterConfigurationModule<BoostersConfig>(
        assembly, "KorvaneModules.Boosters.BoostersConfig", "Boosters");
    assembly.Interface<IBoosterServicesFactory>("KorvaneModules.Boosters.IBoosterServicesFactory");
    assembly.Interface<GameCore::IPendingBoardBoosterRequests>(
        "KorvaneModules.Boosters.GameCore.IPendingBoardBoosterRequests");
    assembly.Class<BoostersSystemComposer>("KorvaneModules.Boosters.BoostersSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<Items::IItems>, std::shared_ptr<InventoryItems::IInventoryItems>,
                     std::shared_ptr<Purchasing::IPurchaseRunnerFactory>,
                     std::shared_ptr<CanvasViewPresentation::IViewPresenter>,
                     std::shared_ptr<RewardGiver::IRewardFlowFactory>, std::shared_ptr<Analytics::IAnalytics>,
                     std::shared_ptr<Configuration::IConfigurationGetterFactory>,
                     std::shared_ptr<Foundation::IApplicationLifeCycleEvents>,
                     std::shared_ptr<Korvane::IUserSettings>>(
            {.Parameters = {"items", "inventoryItems", "purchaseRunnerFactory", "viewPresenter",
                            "rewardFlowFactory", "analytics", "configurationGetterFactory",
                            "applicationLifeCycleEvents", "userSettings"}})
        .Field("boosterServicesFactory", &BoostersSystemComposer::boosterServicesFactory);
    // This composer takes no arguments and publishes its request object through a field, so it
    // doesn't depend on the boosters composer above.
    assembly
        .Class<GameCore::PendingBoardBoosterRequestsSystemComposer>(
            "KorvaneModules.Boosters.GameCore.PendingBoardBoosterRequestsSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor()
        .Field("pendingBoardBoosterRequests",
               &GameCore::PendingBoardBoosterRequestsSystemComposer::pendingBoardBoosterRequests);
}

} // namespace KorvaneModules::Boosters
