#include "game/level_end_flow/LevelEndFlowSystemComposer.h"

#include "core/analytics/IAnalytics.h"
#include "economy/purchase_runners/PurchaseRunners.h"
#include "economy/shop/IShop.h"
#include "foundation/configuration/ConfigurationInterfaces.h"
#include "foundation/configuration/ConfigurationModule.h"
#include "foundation/reflection/AssemblyFilter.h"
#include "foundation/reflection/TypeRegistry.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "game/level_end_flow/ContinueFlow.h"
#include "game/level_end_flow/ContinueServices.h"
#include "levels/abstractions/LevelSession.h"
#include "liveops/consequences/Consequences.h"
#include "liveops/consequences/assets/ConsequencesAssets.h"
#include "platform/system/Exceptions.h"

namespace Client::LevelEndFlow {

using namespace KorvaneModules;

LevelEndFlowSystemComposer::LevelEndFlowSystemComposer(
    std::shared_ptr<CanvasViewPresentation::IViewPresenter> viewPresenter,
    std::shared_ptr<Client::Consequences::IConsequencesAssets> consequencesAssets,
    std::shared_ptr<KorvaneModules::Consequences::IConsequenceState> consequenceState,
    std::shared_ptr<KorvaneModules::Consequences::IConsequenceRegistry> consequenceRegistry,
    std::shared_ptr<KorvaneModules::Consequences::IConsequencesConfigGetter> consequencesConfigGetter,
    std::shared_ptr<Purchasing::IPurchaseRunnerFactory> purchaseRunners,
    std::shared_ptr<Configuration::IConfigurationGetterFactory> configurationGetterFactory,
    std::shared_ptr<Configuration::IConfigurationRepository> configurationRepository,
    std::shared_ptr<LevelAbstractions::ILevelSessionEvents> levelSessionEvents,
    std::shared_ptr<Purchasing::IShop> shop, std::shared_ptr<Analytics::IAnalytics> analytics)
    : LevelEndFlowSystemComposer(
          std::move(viewPresenter), std::move(consequencesAssets), std::move(consequenceState),
          std::move(consequenceRegistry), std::move(consequencesConfigGetter), std::move(purchaseRunners),
          std::move(configurationGetterFactory), std::move(configurationRepository), nullptr,
          std::move(levelSessionEvents), std::move(shop), std::move(analytics)) {}

LevelEndFlowSystemComposer::LevelEndFlowSystemComposer(
    std::shared_ptr<CanvasViewPresentation::IViewPresenter> viewPresenter,
    std::shared_ptr<Client::Consequences::IConsequencesAssets> consequencesAssets,
    std::shared_ptr<KorvaneModules::Consequences::IConsequenceState> consequenceState,
    std::shared_ptr<KorvaneModules::Consequences::IConsequenceRegistry> consequenceRegistry,
    std::shared_ptr<KorvaneModules::Consequences::IConsequencesConfigGetter> consequencesConfigGetter,
    std::shared_ptr<Purchasing::IPurchaseRunnerFactory> purchaseRunners,
    std::shared_ptr<Configuration::IConfigurationGetterFactory> configurationGetterFactory,
    std::shared_ptr<Configuration::IConfigurationRepository> configurationRepository,
    std::shared_ptr<IOutOfMovesPlayFlowAssets> playFlowAssets,
    std::shared_ptr<LevelAbstractions::ILevelSessionEvents> levelSessionEvents,
    std::shared_ptr<Purchasing::IShop> shop, std::shared_ptr<Analytics::IAnalytics> analytics) {
    // The reporter writes what was shown into the shared state, so it must be the concrete one.
    auto concreteState =
        std::dynamic_pointer_cast<KorvaneModules::Consequences::ConsequenceState>(consequenceState);
    if (!concreteState)
        throw System::ArgumentException("The level-end flows need the shared ConsequenceState");

    auto assetModel = std::make_shared<AssetModel>();                                                   // 1
    auto consequencesReader = std::make_shared<KorvaneModules::Consequences::ConsequencesConfigReader>( // 2
        std::move(consequencesConfigGetter));
    auto consequenceGatherer =
        std::make_shared<KorvaneModules::Consequences::ConsequenceViewDataGatherer>( // 3
            std::move(consequenceRegistry), consequencesReader);
    auto consequencesProvider = std::make_shared<LevelEndConsequencesProvider>(consequenceGatherer);    // 4
    auto reporter = std::make_shared<LevelEndConsequenceReporter>(std::move(analytics), concreteState); // 5
    auto populator = std::make_shared<ConsequencesPopulator>();                                         // 6
    // 7-14: the failed flow (its instantiator, retry events, data gatherers, controller factory,
    // displayer and runner) joins here.
    auto configRetriever =
        std::make_shared<ContinueConfigRetriever>(std::move(configurationGetterFactory), // 15
                                                  std::move(configurationRepository));
    auto costDataGetter = std::make_shared<ContinueCostDataGetter>(configRetriever);     // 16
    auto rewardDataGetter = std::make_shared<ContinueRewardDataGetter>(configRetriever); // 17
    auto reasonState = std::make_shared<AskForContinueReasonState>();                    // 18
    auto events = std::make_shared<ContinueEvents>();                                    // 19
    auto countState = std::make_shared<ContinueCountState>(levelSessionEvents);          // 20
    auto costRetriever =
        std::make_shared<ContinueCostRetriever>(countState, reasonState, costDataGetter); // 21
    auto purchaserFactory =                                                               // 22
        std::make_shared<ContinuePurchaserFactory>(std::move(purchaseRunners), costRetriever, events);
    auto dataGatherer = // 23
        std::make_shared<ContinueViewDataGatherer>(costRetriever, rewardDataGetter, reasonState,
                                                   std::move(shop));
    auto continueControllerFactory = std::make_shared<ContinueViewControllerFactory>( // 24
        viewPresenter, purchaserFactory, dataGatherer, consequencesProvider, populator, reporter);
    auto continueInstantiator = std::make_shared<ContinueViewInstantiator>(assetModel); // 25
    auto continueDisplayer =                                                            // 26
        std::make_shared<ContinueViewDisplayer>(continueInstantiator, continueControllerFactory);
    auto outOfMovesControllerFactory = std::make_shared<OutOfMovesViewControllerFactory>( // 27
        viewPresenter, purchaserFactory, dataGatherer, events);
    auto outOfMovesInstantiator = std::make_shared<OutOfMovesViewInstantiator>(assetModel); // 28
    auto gameAwareInstantiator = std::make_shared<GameAwareOutOfMovesViewInstantiator>(     // 29
        std::move(playFlowAssets), outOfMovesInstantiator);
    auto outOfMovesDisplayer = // 30
        std::make_shared<OutOfMovesViewDisplayer>(gameAwareInstantiator, outOfMovesControllerFactory);
    continueFlowRunner =
        std::make_shared<ContinueFlowRunner>(continueDisplayer, outOfMovesDisplayer, events, // 31
                                             reasonState, rewardDataGetter, consequenceState, costRetriever);
    auto fallbackPopulator = // 33
        std::make_shared<UnlimitedLivesFallbackPopulator>(populator, std::move(consequencesAssets));
    // 32, 34-37: the quit flow (its result, controller factory, instantiator, displayer and
    // runner over 4, 33 and 5) joins here.

    continueEvents = events;
    continueEventsNotifier = events;
    continueRewardDataGetter = rewardDataGetter;
    askForContinueReasonState = reasonState;
    continueCountReader = countState;
    levelEndConsequencesProvider = consequencesProvider;
    levelEndConsequenceReporter = reporter;
    unlimitedLivesFallbackPopulator = fallbackPopulator;
}

void RegisterLevelEndFlowTypes(ReflectionUtilities::TypeRegistry& registry) {
    auto game = registry.Assembly(ReflectionUtilities::GameAssemblySimpleName);
    Configuration::RegisterConfigurationModule<ContinueConfig>(game, "Client.LevelEndFlow.ContinueConfig",
                                                               "ContinueConfig");
    game.Interface<IContinueFlowRunner>("Client.LevelEndFlow.IContinueFlowRunner");
    game.Interface<IContinueEvents>("Client.LevelEndFlow.IContinueEvents");
    game.Interface<IContinueEventsNotifier>("Client.LevelEndFlow.IContinueEventsNotifier");
    game.Interface<IContinueRewardDataGetter>("Client.LevelEndFlow.IContinueRewardDataGetter");
    game.Interface<IAskForContinueReasonState>("Client.LevelEndFlow.IAskForContinueReasonState");
    game.Interface<IContinueCountReader>("Client.LevelEndFlow.IContinueCountReader");
    game.Interface<IOutOfMovesView>("Client.LevelEndFlow.IOutOfMovesView");
    game.Interface<IContinueView>("Client.LevelEndFlow.IContinueView");
    game.Class<LevelEndFlowSystemComposer>("Client.LevelEndFlow.LevelEndFlowSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<CanvasViewPresentation::IViewPresenter>,
                     std::shared_ptr<Client::Consequences::IConsequencesAssets>,
                     std::shared_ptr<KorvaneModules::Consequences::IConsequenceState>,
                     std::shared_ptr<KorvaneModules::Consequences::IConsequenceRegistry>,
                     std::shared_ptr<KorvaneModules::Consequences::IConsequencesConfigGetter>,
                     std::shared_ptr<Purchasing::IPurchaseRunnerFactory>,
                     std::shared_ptr<Configuration::IConfigurationGetterFactory>,
                     std::shared_ptr<Configuration::IConfigurationRepository>,
                     std::shared_ptr<LevelAbstractions::ILevelSessionEvents>,
                     std::shared_ptr<Purchasing::IShop>, std::shared_ptr<Analytics::IAnalytics>>(
            {.Parameters = {"viewPresenter", "consequencesAssets", "consequenceState", "consequenceRegistry",
                            "consequencesConfigGetter", "purchaseRunnerFactory", "configurationGetterFactory",
                            "configurationRepository", "levelSessionEvents", "shop", "analytics"}})
        .Field("continueFlowRunner", &LevelEndFlowSystemComposer::continueFlowRunner)
        .Field("continueEvents", &LevelEndFlowSystemComposer::continueEvents)
        .Field("continueEventsNotifier", &LevelEndFlowSystemComposer::continueEventsNotifier)
        .Field("continueRewardDataGetter", &LevelEndFlowSystemComposer::continueRewardDataGetter)
        .Field("askForContinueReasonState", &LevelEndFlowSystemComposer::askForContinueReasonState)
        .Field("continueCountReader", &LevelEndFlowSystemComposer::continueCountReader);
}

} // namespace Client::LevelEndFlow
