// The full game's types: the level visuals, tabs, shop, reward injection, teams, leaderboard and
// the shared views.

#include "app/composition/Boot.h"
#include "app/composition/GameAdapters.h"
#include "app/composition/GameCompositionParts.h"
#include "app/composition/ShopGameSide.h"
#include "economy/purchase_runners/PurchaseRunners.h"
#include "economy/purchase_tracking/PurchaseTracking.h"
#include "economy/rewards/widgets/RewardWidget.h"
#include "economy/shop/CoinPurchase.h"
#include "game/leaderboard_tab/LeaderboardTab.h"
#include "game/level_end_flow/PlayFlowAssets.h"
#include "game/level_flow/RefillCoins.h"
#include "game/main_flow/MainFlowTabsSystem.h"
#include "game/settings/SettingsToggles.h"
#include "game/settings/SettingsView.h"
#include "game/teams_tab/TeamsTab.h"
#include "social/team_views/TeamViewsComposition.h"
#include "social/teams/TeamsCoreSystemComposer.h"
#include "social/teams/operations/TeamsOperationsSystemComposer.h"
#include "story/story_content/StoryContentManifest.h"
#include "ui/terms_and_privacy/TermsAndPrivacy.h"
#include "ui/transition_client/TransitionClient.h"
#include "ui/transitions/TransitionController.h"
#include "ui/view_scene_binding/IViewSceneBinder.h"

namespace Code::BootStrapping {

using namespace KorvaneModules;

// MainFlowTabsSystem opens this part and is also the anchor PlaceTypesAmongTheOthers looks for
// when it inserts the games hub's types and the level cap. After that insertion the order is
// MainFlowTabsSystem, the hub's types, LevelCapSystemComposer, RewardWidgetSystem. The search
// compares whole entries, type and phase name, so the anchor must stay a plain type. With no such
// entry the search gives the end of the list and the hub's types are appended there without any
// error. An entry added directly below the tabs here ends up behind the level cap, not next to the
// tabs.
void GameCompositionParts::AddShopTeamsAndViewTypes(OwnTypeOrder& types) {
    // The two phases mark where a module's own composers appear: "RewardInjection" between the
    // purchase runner and purchase tracking, "Leaderboard" ahead of the game's leaderboard client.
    // JoinModuleRuns swaps each marker for the run, so the entries after it shift: a run of three
    // types in place of "Leaderboard" moves LeaderboardClientSystemComposer two places further
    // down. A phase is named once in the whole list, so neither name can be used again in another
    // part.
    types.insert(types.end(),
                 {
                     typeid(MainFlowTabs::MainFlowTabsSystem),
                     typeid(Client::Rewards::RewardWidgetSystem),
                     typeid(Client::ShopClient::ShopSystemComposer),
                     typeid(Client::ShopClient::CoinPurchaseSystemComposer),
                     typeid(Purchasing::PurchaseRunnerSystemComposer),
                     OrderEntry::Phase("RewardInjection"),
                     // Every store purchase kept as a transaction, and the spending it adds to the
                     // back end's targeting parameters.
                     typeid(PurchaseTracking::PurchaseTrackingSystemComposer),
                     typeid(Teams::TeamsCoreSystemComposer),
                     typeid(Teams::TeamsOperationsSystemComposer),
                     typeid(Teams::TeamsSystemComposer),
                     typeid(Teams::TeamsForCanvasSystemComposer),
                     typeid(Client::Teams::TeamsClientSystemComposer),
                     OrderEntry::Phase("Leaderboard"),
                     typeid(Client::Leaderboard::LeaderboardClientSystemComposer),
                     // The composition root's own: what the UI toolkit reads of lives and items, adapted.
                     typeid(GameAdaptersComposer),
                     typeid(KorvaneModules::RichTextUtilities::RichTextUtilitiesSystem),
                     typeid(Client::TransitionClient::ClientTransitionViewFactorySystemComposer),
                     typeid(KorvaneModules::Transitions::TransitionsSystemComposer),
                     typeid(Code::Settings::SettingsSystemComposer),
                     typeid(Code::Settings::SettingsViewSystemComposer),
                     typeid(Client::TermsAndPrivacy::TermsAndPrivacyViewSystemComposer),
                     typeid(Client::Scenes::HomeSceneSystemComposer),
                     typeid(Client::RaviZezu::RaviZezuAssetsSystemComposer),
                     typeid(Client::RaviZezu::RefillCoinSystemComposer),
                 });
}

} // namespace Code::BootStrapping
