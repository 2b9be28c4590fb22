/*
 * Describes the level-flow composers, their products and the interfaces they exchange to the
 * reflection registry. A composer's entry gives its constructor's argument types, one parameter
 * name per argument in the same order, and the public fields that hold its products. Composers
 * whose whole effect happens in their constructor, such as those that register a home-screen
 * action or a consequence, list no fields. Changing a composer's constructor arguments or public
 * product members means changing its entry here as well.
 */
#include "game/level_flow/LevelFlowTypes.h"

#include "base/reflection/AssemblyFilter.h"
#include "base/reflection/TypeRegistry.h"
#include "boot/placements/Placements.h"
#include "core/fullscreen/IFullScreenManager.h"
#include "economy/ads/rewarded/RewardedVideoAdsViews.h"
#include "economy/items/items_service/IItems.h"
#include "economy/items/lives/ILives.h"
#include "economy/items/lives/Lives.h"
#include "economy/purchase_runners/PurchaseRunners.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "game/level_flow/LevelPlacements.h"
#include "game/level_flow/LivesConsequence.h"
#include "game/level_flow/LivesRefill.h"
#include "game/level_flow/PauseFlow.h"
#include "game/level_flow/RefillCoins.h"
#include "game/level_session/LevelSessionStarter.h"
#include "liveops/consequences/assets/ConsequencesAssets.h"
#include "social/teams/LivesInbox.h"

namespace Client::LevelFlow {

using namespace KorvaneModules;

// The calls below only describe types: registering a composer does not construct it, so no flow,
// action or consequence exists until one is built from its entry.
void RegisterLevelFlowTypes(ReflectionUtilities::TypeRegistry& registry) {
    using SystemComposition::ISystemComposer;
    auto game = registry.Assembly(ReflectionUtilities::GameAssemblySimpleName);
    game.Interface<LivesRefill::ILivesRefillFlowFactory>("Client.LivesRefill.ILivesRefillFlowFactory");
    // This interface and the next carry KorvaneModules names but go through the game assembly's
    // handle like the Client types. LivesRefillSystemComposer takes both as its last two
    // arguments.
    game.Interface<KorvaneModules::Teams::ILifeInboxItemRetriever>(
        "KorvaneModules.Teams.ILifeInboxItemRetriever");
    game.Interface<KorvaneModules::Teams::ILivesViewCloseRequest>(
        "KorvaneModules.Teams.ILivesViewCloseRequest");
    // The eight parameter names pair by position with the eight argument types, so an argument
    // added in the middle needs its name at the same place in the list. The flow factory is the
    // one product published.
    game.Class<LivesRefill::LivesRefillSystemComposer>("Client.LivesRefill.LivesRefillSystemComposer")
        .Implements<ISystemComposer>()
        .Constructor<std::shared_ptr<CanvasViewPresentation::IViewPresenter>,
                     std::shared_ptr<LivesForInventoryItems::ILivesConfigGetter>,
                     std::shared_ptr<KorvaneModules::Lives::ILives>,
                     std::shared_ptr<KorvaneModules::Purchasing::IPurchaseRunnerFactory>,
                     std::shared_ptr<KorvaneModules::Ads::IRewardedVideoAdsViewControllerFactory>,
                     std::shared_ptr<KorvaneModules::Items::IItems>,
                     std::shared_ptr<KorvaneModules::Teams::ILifeInboxItemRetriever>,
                     std::shared_ptr<KorvaneModules::Teams::ILivesViewCloseRequest>>(
            {.Parameters = {"viewPresenter", "livesConfigGetter", "lives", "purchaseRunnerFactory",
                            "rewardedVideoAdsViewControllerFactory", "items", "lifeInboxItemRetriever",
                            "livesViewCloseRequest"}})
        .Field("livesRefillFlowFactory", &LivesRefill::LivesRefillSystemComposer::livesRefillFlowFactory);
    game.Interface<IPauseRequest>("Client.LevelFlow.IPauseRequest");
    game.Interface<IPauseFlowRunner>("Client.LevelFlow.IPauseFlowRunner");
    // One composer with two products: the pause request and the pause flow runner each have their
    // own field entry.
    game.Class<PauseLevelFlowSystemComposer>("Client.LevelFlow.PauseLevelFlowSystemComposer")
        .Implements<ISystemComposer>()
        .Constructor<std::shared_ptr<CanvasViewPresentation::IViewPresenter>,
                     std::shared_ptr<BoardEngine::IGameBoardClientInputBlockerGate>>(
            {.Parameters = {"viewPresenter", "inputBlocker"}})
        .Field("pauseRequest", &PauseLevelFlowSystemComposer::pauseRequest)
        .Field("pauseFlowRunner", &PauseLevelFlowSystemComposer::pauseFlowRunner);
    // Interface type of the postLevelPlacementRunner field below; the concrete runner gets no
    // entry of its own here.
    game.Interface<Client::Placements::IPostLevelPlacementRunner>(
        "Client.Placements.IPostLevelPlacementRunner");
    // The field entry names the public, interface-typed member. The private member with the
    // trailing underscore holds the same object as its concrete type and stays out of the
    // registry.
    game.Class<Client::Placements::PostLevelPlacementRunnerSystemComposer>(
            "Client.Placements.PostLevelPlacementRunnerSystemComposer")
        .Implements<ISystemComposer>()
        .Constructor<std::shared_ptr<KorvaneModules::Placements::IPlacementRunnableRegistry>>(
            {.Parameters = {"placementRunnableRegistry"}})
        .Field("postLevelPlacementRunner",
               &Client::Placements::PostLevelPlacementRunnerSystemComposer::postLevelPlacementRunner);
    // The home screen's placement, run as the home-screen action "Placements".
    game.Class<Client::Placements::MainScreenPlacementActionSystemComposer>(
            "Client.Placements.MainScreenPlacementActionSystemComposer")
        .Implements<ISystemComposer>()
        .Constructor<std::shared_ptr<HomeScreenActions::IHomeScreenActionsFacade>,
                     std::shared_ptr<KorvaneModules::Placements::IPlacementRunner>,
                     std::shared_ptr<Client::LevelSessionClient::IPendingClickInvalidator>,
                     std::shared_ptr<PuzzleGames::GameCore::IFullScreenManager>,
                     std::shared_ptr<CanvasViewPresentation::ITopViewGetter>,
                     std::shared_ptr<Client::Placements::IMainViewIdentifier>>(
            {.Parameters = {"homeScreenActionsFacade", "placementRunner", "pendingClickInvalidator",
                            "fullScreenManager", "topViewGetter", "mainViewIdentifier"}});
    // Consumed by the main-screen action composer above and the placement client composer below;
    // the implementation comes from the main view's owner.
    game.Interface<Client::Placements::IMainViewIdentifier>("Client.Placements.IMainViewIdentifier");
    // Shares three of its services with the main-screen action composer, yet each builds its own
    // PlacementContextValidator from them. The one published here is separate from the one the
    // home-screen action keeps to itself.
    game.Class<Client::Placements::PlacementClientSystemComposer>(
            "Client.Placements.PlacementClientSystemComposer")
        .Implements<ISystemComposer>()
        .Constructor<std::shared_ptr<CanvasViewPresentation::IViewPresenter>,
                     std::shared_ptr<PuzzleGames::GameCore::IFullScreenManager>,
                     std::shared_ptr<CanvasViewPresentation::ITopViewGetter>,
                     std::shared_ptr<Client::Placements::IMainViewIdentifier>>(
            {.Parameters = {"viewPresenter", "fullScreenManager", "topViewGetter", "mainViewIdentifier"}})
        .Field("placementContextValidator",
               &Client::Placements::PlacementClientSystemComposer::placementContextValidator)
        .Field("placementEvents", &Client::Placements::PlacementClientSystemComposer::placementEvents);
    // Needs no field entries: its constructor registers a LivesConsequence with the consequence
    // registry, and that is the composer's whole effect.
    game.Class<Client::Lives::LivesConsequenceSystemComposer>("Client.Lives.LivesConsequenceSystemComposer")
        .Implements<ISystemComposer>()
        .Constructor<std::shared_ptr<KorvaneModules::Consequences::IConsequenceRegistry>,
                     std::shared_ptr<Client::Consequences::IConsequencesAssets>,
                     std::shared_ptr<KorvaneModules::Lives::ILives>>(
            {.Parameters = {"consequenceRegistry", "consequencesAssets", "lives"}});
    // The refill-coins types are registered by their own function, which takes the whole registry
    // rather than the game handle used above.
    RaviZezu::RegisterRefillCoinTypes(registry);
}

} // namespace Client::LevelFlow
