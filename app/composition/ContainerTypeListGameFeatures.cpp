// The game's own feature composers: boosters, the games hub, purchases and lives (the streaks and
// the live events' groups that stand among these are in their modules).

#include "app/composition/ContainerTypeListParts.h"
#include "app/composition/ShopGameSide.h"
#include "devtools/map_benchmark/MapBenchmarkSystemComposer.h"
#include "economy/boosters/BoosterServicesFactory.h"
#include "economy/boosters/GameCoreBoosterFlows.h"
#include "economy/in_app_purchase/assembly/InAppPurchaseSystem.h"
#include "economy/items/lives/Lives.h"
#include "economy/purchase_adapters/PurchaseAdapters.h"
#include "economy/purchase_runners/PurchaseRunners.h"
#include "economy/shop/CoinPurchase.h"
#include "economy/shop/game/ShopCatalogue.h"
#include "game/eoc_tournament/EndOfContentLevelSelection.h"
#include "game/eoc_tournament/EocTournamentViewSystem.h"
#include "game/games_hub/AttemptRunnerFactoryRegistry.h"
#include "game/games_hub/GameContentActivation.h"
#include "game/games_hub/GameContentAvailability.h"
#include "game/games_hub/GameContentRegistry.h"
#include "game/games_hub/GameCorePrerequisitesProvider.h"
#include "game/games_hub/GameCoreScope.h"
#include "game/games_hub/GameDeepLinks.h"
#include "game/games_hub/GameEntityLoading.h"
#include "game/games_hub/GameSwitching.h"
#include "game/games_hub/GamesHubCoreTypes.h"
#include "game/games_hub/GamesHubSystemComposer.h"
#include "game/level_cap/LevelCap.h"
#include "game/main_flow/MainFlowTabsSystem.h"
#include "levels/main_progression/MainLevelsProgressionConsoleTypes.h"
#include "services/user_settings/UserSettingsInitialization.h"
#include "story/tutorial_blockers/TutorialBlockers.h"

using namespace KorvaneModules;

namespace ContainerTypeListParts {

// Lists the packages of the game's own features, from the main flow's tabs and the games hub
// through boosters, shop and purchases to lives and the level cap, and weaves the phases of other
// modules between them. Each full entry is plain data: a name, a register function's address and
// the types offered. The call changes nothing but the list it is given, and it neither looks for a
// name that is already there nor replaces one. Calling it twice on the same list would thus leave
// two entries for every package, so it should run once for each list that is being put together.
void AddGameFeatures(Packages& packages) {
    // Twenty-eight entries, fourteen full and fourteen phases, so phases take half of the block
    // and their places matter as much as the packages'. The shop is spread over three entries that
    // share the Client::ShopClient namespace: the coins, the composition, and
    // "com.zarozudidado.shopclient", which has no types and stands after the offers phase. Their
    // names differ only in the ending, so check the whole string before editing one. EocTournament
    // and EocTournamentView are likewise two phases, far apart in the order. MapBenchmark is added
    // without a condition; the limits named in its comment are not applied in this function.
    packages.insert(
        packages.end(),
        {
            {"com.zarozudidado.mainflowtabs",
             &MainFlowTabs::RegisterMainFlowTabsTypes,
             {typeid(MainFlowTabs::MainFlowTabsSystem)}},
            {"com.zarozudidado.gameshub",
             &GamesHub::RegisterGamesHubCoreTypes,
             {typeid(GamesHub::GamesHubSystemComposer),
              typeid(GamesHub::Validation::RaviZezuIntegrationValidationSystemComposer),
              typeid(GamesHub::RaviZezu::GamesHubAttemptRunnerFactoryRegistrySystemComposer),
              typeid(GamesHub::Lifetime::DeepLinkInitialGameSourceSystemComposer),
              typeid(GamesHub::Lifetime::GameContentActivationSystemComposer),
              typeid(GamesHub::Lifetime::GameCoreScopeSystemComposer),
              typeid(GamesHub::Lifetime::GameDeepLinkResumeSystemComposer),
              typeid(GamesHub::Lifetime::GameSwitchFlowSystemComposer),
              typeid(GamesHub::GameCore::GameContentAvailabilitySystemComposer),
              typeid(GamesHub::GameCore::GameContentRegistrySystemComposer),
              typeid(GamesHub::GameCore::GameCorePrerequisitesSystemComposer),
              typeid(GamesHub::EntityLoading::SelectedGameEntityLoaderSystemComposer)}},
            Phase("com.zarozudidado.endofcontentlevels"),
            Phase("com.zarozudidado.streakcore"),
            Phase("com.zarozudidado.levelwinstreak"),
            Phase("com.zarozudidado.levelclimb"),
            {"com.zarozudidado.boosters",
             &Boosters::RegisterBoostersTypes,
             {typeid(Boosters::BoostersSystemComposer),
              typeid(Boosters::GameCore::PendingBoardBoosterRequestsSystemComposer)}},
            Phase("EocTournament"),
            Phase("LocalNotificationsForFeaturesClient"),
            Phase("com.zarozudidado.winstreak"),
            Phase("LevelClimbClient"),
            Phase("FeatureTimer"),
            Phase("com.zarozudidado.levelrush.client"),
            {"com.zarozudidado.usersettingsclient",
             &Client::UserSettings::RegisterUserSettingsClientTypes,
             {typeid(Client::UserSettings::UserSettingsClientSystem)}},
            Phase("TournamentOperations"),
            Phase("com.zarozudidado.tournament-bots"),
            {"com.zarozudidado.shop.coins",
             &Client::ShopClient::RegisterCoinPurchaseTypes,
             {typeid(Client::ShopClient::CoinPurchaseSystemComposer),
              typeid(Client::ShopClient::DefaultGameItemEventProperties)}},
            {"com.zarozudidado.shopclient.composition",
             &Client::ShopClient::RegisterShopSystemTypes,
             {typeid(Client::ShopClient::ShopSystemComposer)}},
            {"com.zarozudidado.purchaserunners",
             &Purchasing::RegisterPurchaseRunnersTypes,
             {typeid(Purchasing::PurchaseRunnerSystemComposer)}},
            {"com.zarozudidado.lives",
             &LivesForInventoryItems::RegisterLivesTypes,
             {typeid(LivesForInventoryItems::LivesItemIdProviderSystemComposer)}},
            {"com.zarozudidado.levelcap",
             &Client::LevelCap::RegisterLevelCapTypes,
             {typeid(Client::LevelCap::LevelCapSystemComposer)}},
            {"Client.InAppPurchase",
             &Client::InAppPurchase::RegisterInAppPurchaseClientTypes,
             {typeid(Client::InAppPurchase::InAppPurchaseSystem),
              typeid(Client::InAppPurchase::ExternalAnalyticsProgressionEventsClientSystemComposer),
              typeid(Client::Providers::PurchaseTrackingClientSystemComposer)}},
            Phase("EocTournamentView"),
            {"com.zarozudidado.mainlevelsprogression",
             &MainLevelsProgression::RegisterMainLevelsProgressionConsoleTypes,
             {}},
            Phase("com.zarozudidado.offers"),
            {"com.zarozudidado.shopclient", &Client::ShopClient::RegisterShopClientTypes, {}},
            // The tutorial blocker interfaces only: the view tutorials' own composer offers the registry.
            {"com.zarozudidado.viewtutorials", &Tutorials::RegisterTutorialBlockersTypes, {}},
            // Development builds only: a trigger file in the data folder benchmarks the decoration map.
            {"MapBenchmark",
             &Client::Map::RegisterMapBenchmarkTypes,
             {typeid(Client::Map::MapBenchmarkSystemComposer)}},
        });
}

} // namespace ContainerTypeListParts
