/*
 * Wires the level-end services into three flows, for a failed level, for an offer to continue and
 * for quitting, and publishes the runners with some of the services behind them. Three
 * constructors gather their arguments into one Dependencies value, and a single constructor does
 * all the building from it. Objects are made in dependency order, and much of the behaviour rests
 * on what they share: one reason state, one continue count, one event object and one consequence
 * state. A separate function describes the class, its longest constructor and most published
 * fields to the type registry.
 */
#include "game/level_end_flow/LevelEndFlowSystemComposer.h"

#include "base/reflection/AssemblyFilter.h"
#include "base/reflection/TypeRegistry.h"
#include "core/analytics/IAnalytics.h"
#include "economy/items/lives/ILives.h"
#include "economy/purchase_runners/PurchaseRunners.h"
#include "economy/purchasing/IShop.h"
#include "economy/rewards/widgets/RewardWidget.h"
#include "foundation/configuration/ConfigurationInterfaces.h"
#include "foundation/configuration/ConfigurationModule.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "game/level_end_flow/ContinueFlow.h"
#include "game/level_end_flow/ContinueServices.h"
#include "game/level_end_flow/QuitConsequences.h"
#include "game/level_flow/FailedFlow.h"
#include "game/level_flow/ILivesRefillFlow.h"
#include "game/level_flow/QuitFlow.h"
#include "game/level_rewards/LevelRewards.h"
#include "game/level_session/pre_level/PreLevelViewController.h"
#include "levels/abstractions/LevelSession.h"
#include "levels/main_progression/MainLevelsProgression.h"
#include "liveops/consequences/Consequences.h"
#include "liveops/consequences/assets/ConsequencesAssets.h"
#include "platform/system/Exceptions.h"

namespace Client::LevelEndFlow {

using namespace KorvaneModules;

// The shortest set of arguments. It has no play-flow assets, so null goes in their place and the
// next constructor does the rest; arguments are matched by order, so the position of that null
// matters.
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

// Serves callers without lives, boosters, reward widgets or level progression. Members not named
// in the initializer keep the defaults of Dependencies, and the failed flow is then built from
// those. Designated initializers have to follow the order in which the members are declared.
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
    std::shared_ptr<Purchasing::IShop> shop, std::shared_ptr<Analytics::IAnalytics> analytics)
    : LevelEndFlowSystemComposer(
          Dependencies{.viewPresenter = std::move(viewPresenter),
                       .consequencesAssets = std::move(consequencesAssets),
                       .consequenceState = std::move(consequenceState),
                       .consequenceRegistry = std::move(consequenceRegistry),
                       .consequencesConfigGetter = std::move(consequencesConfigGetter),
                       .purchaseRunners = std::move(purchaseRunners),
                       .configurationGetterFactory = std::move(configurationGetterFactory),
                       .configurationRepository = std::move(configurationRepository),
                       .playFlowAssets = std::move(playFlowAssets),
                       .levelSessionEvents = std::move(levelSessionEvents),
                       .shop = std::move(shop),
                       .analytics = std::move(analytics)}) {}

// The full set, and the one registered for construction through the type registry. It adds what
// the failed flow uses, such as lives, booster services and level rewards, and the input blocker,
// which the failed and quit runners both receive. A parameter added here also has to be added to
// the type list and, at the same position, to the name list in RegisterLevelEndFlowTypes.
LevelEndFlowSystemComposer::LevelEndFlowSystemComposer(
    std::shared_ptr<CanvasViewPresentation::IViewPresenter> viewPresenter,
    std::shared_ptr<LivesRefill::ILivesRefillFlowFactory> livesRefillFlowFactory,
    std::shared_ptr<KorvaneModules::Lives::ILives> lives,
    std::shared_ptr<Client::Consequences::IConsequencesAssets> consequencesAssets,
    std::shared_ptr<KorvaneModules::Consequences::IConsequenceState> consequenceState,
    std::shared_ptr<KorvaneModules::Consequences::IConsequenceRegistry> consequenceRegistry,
    std::shared_ptr<KorvaneModules::Consequences::IConsequencesConfigGetter> consequencesConfigGetter,
    std::shared_ptr<Purchasing::IPurchaseRunnerFactory> purchaseRunners,
    std::shared_ptr<Configuration::IConfigurationGetterFactory> configurationGetterFactory,
    std::shared_ptr<Configuration::IConfigurationRepository> configurationRepository,
    std::shared_ptr<IOutOfMovesPlayFlowAssets> playFlowAssets,
    std::shared_ptr<LevelAbstractions::ILevelSessionEvents> levelSessionEvents,
    std::shared_ptr<MainLevelsProgression::IMainLevelsProgression> mainLevelsProgression,
    std::shared_ptr<LevelRewards::ILevelRewardsProviderRepository> levelRewardsProviderRepository,
    std::shared_ptr<Boosters::IBoosterSelector> boosterSelector,
    std::shared_ptr<Boosters::IBoosterRegistry> boosterRegistry,
    std::shared_ptr<Boosters::IBoosterButtonControllerFactory> boosterButtonControllerFactory,
    std::shared_ptr<Boosters::IBoosterButtonPrefabProvider> boosterButtonPrefabProvider,
    std::shared_ptr<Boosters::IRefillBoosterFlowRunner> refillBoosterFlowRunner,
    std::shared_ptr<Rewards::IRewardWidgetFactory> rewardWidgetFactory,
    std::shared_ptr<Purchasing::IShop> shop, std::shared_ptr<Analytics::IAnalytics> analytics,
    std::shared_ptr<BoardEngine::IGameBoardClientInputBlockerGate> inputBlocker)
    : LevelEndFlowSystemComposer(
          Dependencies{.viewPresenter = std::move(viewPresenter),
                       .livesRefillFlowFactory = std::move(livesRefillFlowFactory),
                       .lives = std::move(lives),
                       .consequencesAssets = std::move(consequencesAssets),
                       .consequenceState = std::move(consequenceState),
                       .consequenceRegistry = std::move(consequenceRegistry),
                       .consequencesConfigGetter = std::move(consequencesConfigGetter),
                       .purchaseRunners = std::move(purchaseRunners),
                       .configurationGetterFactory = std::move(configurationGetterFactory),
                       .configurationRepository = std::move(configurationRepository),
                       .playFlowAssets = std::move(playFlowAssets),
                       .levelSessionEvents = std::move(levelSessionEvents),
                       .mainLevelsProgression = std::move(mainLevelsProgression),
                       .levelRewardsProviderRepository = std::move(levelRewardsProviderRepository),
                       .boosterSelector = std::move(boosterSelector),
                       .boosterRegistry = std::move(boosterRegistry),
                       .boosterButtonControllerFactory = std::move(boosterButtonControllerFactory),
                       .boosterButtonPrefabProvider = std::move(boosterButtonPrefabProvider),
                       .refillBoosterFlowRunner = std::move(refillBoosterFlowRunner),
                       .rewardWidgetFactory = std::move(rewardWidgetFactory),
                       .shop = std::move(shop),
                       .analytics = std::move(analytics),
                       .inputBlocker = std::move(inputBlocker)}) {}

// Dependencies is taken by value, so its members can be moved into the objects built here. A
// member needed more than once, such as viewPresenter, levelSessionEvents or consequenceState, is
// copied instead; moving it at its first use would hand null to a later object. Check later uses
// before turning a copy into a move or reordering steps.
LevelEndFlowSystemComposer::LevelEndFlowSystemComposer(Dependencies d) {
    // The reporter writes what was shown into the shared state, so it must be the concrete one.
    auto concreteState =
        std::dynamic_pointer_cast<KorvaneModules::Consequences::ConsequenceState>(d.consequenceState);
    // The cast gives null both for a missing state and for another implementation of the
    // interface, so both cases stop here, before any part has been built.
    if (!concreteState)
        throw System::ArgumentException("The level-end flows need the shared ConsequenceState");

    auto assetModel = std::make_shared<AssetModel>();                                                   // 1
    auto consequencesReader = std::make_shared<KorvaneModules::Consequences::ConsequencesConfigReader>( // 2
        std::move(d.consequencesConfigGetter));
    auto consequenceGatherer =
        std::make_shared<KorvaneModules::Consequences::ConsequenceViewDataGatherer>( // 3
            std::move(d.consequenceRegistry), consequencesReader);
    // One provider serves the continue view and the quit consequences. It keeps no list, so each
    // request gets widgets of its own.
    auto consequencesProvider = std::make_shared<LevelEndConsequencesProvider>(consequenceGatherer);      // 4
    // The cast pointer and d.consequenceState refer to the same object, so the identifier the
    // reporter sets when consequences are shown is also visible to the continue runner and the
    // quit consequences, which receive the interface.
    auto reporter = std::make_shared<LevelEndConsequenceReporter>(std::move(d.analytics), concreteState); // 5
    // Used as it is by the continue view and wrapped in a fallback for the quit view: an empty
    // list gives no text in the first and the quit question in the second.
    auto populator = std::make_shared<ConsequencesPopulator>();                                           // 6
    auto failedAssets = std::make_shared<FailedViewAssetModel>();                                         // 7
    // Shared by the failed view's controller factory and the failed runner; with separate
    // instances an event raised on one would not reach the other.
    auto retryEvents = std::make_shared<RetryLevelEvents>();                                              // 8
    // 9: the failed view gathers no data of its own.
    auto playingContext =
        std::make_shared<Client::LevelPlayingContext::CurrentLevelPlayingContextGetter>( // 10
            d.levelSessionEvents);
    // The third argument is passed as null. The playing context also goes to the failed view's
    // services, so both take the level being played from one source.
    auto preLevelDataGatherer = std::make_shared<LevelSessionClient::PreLevelViewDataGatherer>( // 11
        std::move(d.mainLevelsProgression), std::move(d.levelRewardsProviderRepository), nullptr,
        playingContext);
    // Bundles what the failed view's controllers are given. The braces fill FailedViewServices by
    // position, so the order of the entries must be kept, and the five booster services travel as
    // one nested value. viewPresenter is copied because the continue, out-of-moves and quit parts
    // need it as well.
    auto failedControllerFactory = std::make_shared<FailedViewControllerFactory>( // 12
        d.viewPresenter, FailedViewServices{std::move(d.livesRefillFlowFactory), std::move(d.lives),
                                            retryEvents, preLevelDataGatherer,
                                            LevelSessionClient::PreLevelBoosterServices{
                                                std::move(d.boosterSelector), std::move(d.boosterRegistry),
                                                std::move(d.boosterButtonControllerFactory),
                                                std::move(d.boosterButtonPrefabProvider),
                                                std::move(d.refillBoosterFlowRunner)},
                                            std::move(d.rewardWidgetFactory), playingContext});
    auto failedDisplayer = std::make_shared<FailedViewDisplayer>(failedAssets, failedControllerFactory); // 13
    // The first of the three published runners. The input blocker is copied here because the quit
    // runner takes it in the last construction step.
    failedFlowRunner = std::make_shared<FailedFlowRunner>(retryEvents, failedDisplayer, d.inputBlocker); // 14
    // Cost and reward lookups share this retriever, so the price and the moves of a continue come
    // from the same configuration source.
    auto configRetriever =
        std::make_shared<ContinueConfigRetriever>(std::move(d.configurationGetterFactory), // 15
                                                  std::move(d.configurationRepository));
    auto costDataGetter = std::make_shared<ContinueCostDataGetter>(configRetriever);     // 16
    auto rewardDataGetter = std::make_shared<ContinueRewardDataGetter>(configRetriever); // 17
    // The cost retriever, the data gatherer and the continue runner hold this one reason, and it
    // is also published, so setting it from outside changes the price looked up next.
    auto reasonState = std::make_shared<AskForContinueReasonState>();                    // 18
    // Purchasers announce a sale on this object, and the out-of-moves controllers and the continue
    // runner hold it too. A second instance for any of them would cut that link.
    auto events = std::make_shared<ContinueEvents>();                                    // 19
    // Subscribes in its constructor, so it counts from here on; an attempt start or a continue
    // raised before this step is missed.
    auto countState = std::make_shared<ContinueCountState>(d.levelSessionEvents);        // 20
    // With one continue already made in the attempt, this asks the entry of the current reason for
    // the price at index 1. The purchasers and the data gatherer get the same instance, so the
    // price shown and the price charged come from one calculation.
    auto costRetriever =
        std::make_shared<ContinueCostRetriever>(countState, reasonState, costDataGetter); // 21
    auto purchaserFactory =                                                               // 22
        std::make_shared<ContinuePurchaserFactory>(std::move(d.purchaseRunners), costRetriever, events);
    // Serves both views that sell a continue. It is the last user of the shop, which is therefore
    // moved.
    auto dataGatherer = // 23
        std::make_shared<ContinueViewDataGatherer>(costRetriever, rewardDataGetter, reasonState,
                                                   std::move(d.shop));
    // This view gets the consequence parts on top of the purchase parts, while the out-of-moves
    // factory gets the continue events instead.
    auto continueControllerFactory = std::make_shared<ContinueViewControllerFactory>( // 24
        d.viewPresenter, purchaserFactory, dataGatherer, consequencesProvider, populator, reporter);
    auto continueInstantiator = std::make_shared<ContinueViewInstantiator>(assetModel); // 25
    auto continueDisplayer =                                                            // 26
        std::make_shared<ContinueViewDisplayer>(continueInstantiator, continueControllerFactory);
    auto outOfMovesControllerFactory = std::make_shared<OutOfMovesViewControllerFactory>( // 27
        d.viewPresenter, purchaserFactory, dataGatherer, events);
    auto outOfMovesInstantiator = std::make_shared<OutOfMovesViewInstantiator>(assetModel); // 28
    // Wraps the plain instantiator and adds the play-flow assets, which are null when the shortest
    // constructor was used.
    auto gameAwareInstantiator = std::make_shared<GameAwareOutOfMovesViewInstantiator>(     // 29
        std::move(d.playFlowAssets), outOfMovesInstantiator);
    auto outOfMovesDisplayer = // 30
        std::make_shared<OutOfMovesViewDisplayer>(gameAwareInstantiator, outOfMovesControllerFactory);
    // The runner holds both displayers, so the two views belong to one flow. The reason state,
    // events and cost retriever must be the instances used above, or the runner would work on
    // another reason or miss a sale. consequenceState is copied because the quit consequences
    // still need it.
    continueFlowRunner = std::make_shared<ContinueFlowRunner>(
        continueDisplayer, outOfMovesDisplayer, events, // 31
        reasonState, rewardDataGetter, d.consequenceState, costRetriever);
    // Given to both the quit displayer and the quit runner, so an answer stored on one side can be
    // read on the other.
    auto quitResult = std::make_shared<QuitViewResult>(); // 32
    auto fallbackPopulator =                              // 33
        std::make_shared<UnlimitedLivesFallbackPopulator>(populator, std::move(d.consequencesAssets));
    // 34: the quit view's controller is made per showing over these consequences.
    auto quitConsequences = std::make_shared<LevelEndQuitConsequences>(
        consequencesProvider, fallbackPopulator, reporter, d.consequenceState);
    auto quitAssets = std::make_shared<QuitViewAssetModel>(); // 35
    auto quitDisplayer =                                      // 36
        std::make_shared<QuitViewDisplayer>(quitAssets, d.viewPresenter, quitConsequences, quitResult);
    // Takes the same quitConsequences and quitResult as the displayer. inputBlocker can be moved
    // because this is its last use.
    quitFlowRunner = std::make_shared<QuitFlowRunner>(quitDisplayer, quitConsequences, quitResult, // 37
                                                      std::move(d.inputBlocker));

    // One object is published under both interfaces, so a subscriber and a notifier taken from
    // this composer are connected.
    continueEvents = events;
    continueEventsNotifier = events;
    continueRewardDataGetter = rewardDataGetter;
    askForContinueReasonState = reasonState;
    continueCountReader = countState;
    // This and the two members after it are set on the object but are not among the fields given
    // to the type registry.
    levelEndConsequencesProvider = consequencesProvider;
    levelEndConsequenceReporter = reporter;
    unlimitedLivesFallbackPopulator = fallbackPopulator;
}

// The registry knows these types and fields by the given strings, so a rename in C++ leaves the
// registered name as it was.
void RegisterLevelEndFlowTypes(ReflectionUtilities::TypeRegistry& registry) {
    auto game = registry.Assembly(ReflectionUtilities::GameAssemblySimpleName);
    Configuration::RegisterConfigurationModule<ContinueConfig>(game, "Client.LevelEndFlow.ContinueConfig",
                                                               "ContinueConfig");
    game.Interface<IContinueFlowRunner>("Client.LevelEndFlow.IContinueFlowRunner");
    game.Interface<IFailedFlowRunner>("Client.LevelEndFlow.IFailedFlowRunner");
    game.Interface<IQuitFlowRunner>("Client.LevelEndFlow.IQuitFlowRunner");
    game.Interface<IOutOfMovesPlayFlowAssets>("Client.LevelEndFlow.IOutOfMovesPlayFlowAssets");
    game.Interface<IContinueEvents>("Client.LevelEndFlow.IContinueEvents");
    game.Interface<IContinueEventsNotifier>("Client.LevelEndFlow.IContinueEventsNotifier");
    game.Interface<IContinueRewardDataGetter>("Client.LevelEndFlow.IContinueRewardDataGetter");
    game.Interface<IAskForContinueReasonState>("Client.LevelEndFlow.IAskForContinueReasonState");
    game.Interface<IContinueCountReader>("Client.LevelEndFlow.IContinueCountReader");
    game.Interface<IOutOfMovesView>("Client.LevelEndFlow.IOutOfMovesView");
    game.Interface<IContinueView>("Client.LevelEndFlow.IContinueView");
    // Constructor types and parameter names are paired by position, 23 of each. A registered name
    // can differ from the C++ one: the eighth is purchaseRunnerFactory for purchaseRunners, and
    // the eleventh, raviZezuAssets, goes with IOutOfMovesPlayFlowAssets. The names are plain
    // strings, so swapping two of them causes no compile error.
    game.Class<LevelEndFlowSystemComposer>("Client.LevelEndFlow.LevelEndFlowSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<CanvasViewPresentation::IViewPresenter>,
                     std::shared_ptr<LivesRefill::ILivesRefillFlowFactory>, std::shared_ptr<Lives::ILives>,
                     std::shared_ptr<Client::Consequences::IConsequencesAssets>,
                     std::shared_ptr<KorvaneModules::Consequences::IConsequenceState>,
                     std::shared_ptr<KorvaneModules::Consequences::IConsequenceRegistry>,
                     std::shared_ptr<KorvaneModules::Consequences::IConsequencesConfigGetter>,
                     std::shared_ptr<Purchasing::IPurchaseRunnerFactory>,
                     std::shared_ptr<Configuration::IConfigurationGetterFactory>,
                     std::shared_ptr<Configuration::IConfigurationRepository>,
                     std::shared_ptr<IOutOfMovesPlayFlowAssets>,
                     std::shared_ptr<LevelAbstractions::ILevelSessionEvents>,
                     std::shared_ptr<MainLevelsProgression::IMainLevelsProgression>,
                     std::shared_ptr<LevelRewards::ILevelRewardsProviderRepository>,
                     std::shared_ptr<Boosters::IBoosterSelector>, std::shared_ptr<Boosters::IBoosterRegistry>,
                     std::shared_ptr<Boosters::IBoosterButtonControllerFactory>,
                     std::shared_ptr<Boosters::IBoosterButtonPrefabProvider>,
                     std::shared_ptr<Boosters::IRefillBoosterFlowRunner>,
                     std::shared_ptr<Rewards::IRewardWidgetFactory>, std::shared_ptr<Purchasing::IShop>,
                     std::shared_ptr<Analytics::IAnalytics>,
                     std::shared_ptr<BoardEngine::IGameBoardClientInputBlockerGate>>(
            {.Parameters = {"viewPresenter",
                            "livesRefillFlowFactory",
                            "lives",
                            "consequencesAssets",
                            "consequenceState",
                            "consequenceRegistry",
                            "consequencesConfigGetter",
                            "purchaseRunnerFactory",
                            "configurationGetterFactory",
                            "configurationRepository",
                            "raviZezuAssets",
                            "levelSessionEvents",
                            "mainLevelsProgression",
                            "levelRewardsProviderRepository",
                            "boosterSelector",
                            "boosterRegistry",
                            "boosterButtonControllerFactory",
                            "boosterButtonPrefabProvider",
                            "refillBoosterFlowRunner",
                            "rewardWidgetFactory",
                            "shop",
                            "analytics",
                            "inputBlocker"}})
        .Field("failedFlowRunner", &LevelEndFlowSystemComposer::failedFlowRunner)
        .Field("continueFlowRunner", &LevelEndFlowSystemComposer::continueFlowRunner)
        .Field("continueEvents", &LevelEndFlowSystemComposer::continueEvents)
        .Field("continueEventsNotifier", &LevelEndFlowSystemComposer::continueEventsNotifier)
        .Field("continueRewardDataGetter", &LevelEndFlowSystemComposer::continueRewardDataGetter)
        .Field("askForContinueReasonState", &LevelEndFlowSystemComposer::askForContinueReasonState)
        .Field("continueCountReader", &LevelEndFlowSystemComposer::continueCountReader)
        .Field("quitFlowRunner", &LevelEndFlowSystemComposer::quitFlowRunner);
}

} // namespace Client::LevelEndFlow
