// The tutorials, the shared views and transitions, the boot view and the smoke tests.

#include "app/composition/ContainerTypeListParts.h"
#include "boot/canvas_view_presentation/ClientUISystemComposer.h"
#include "devtools/games_hub_smoke_test/GamesHubGameCyclingSmokeTest.h"
#include "devtools/smoke_test_client/SmokeTestClientSystemComposer.h"
#include "devtools/smoke_test_hooks/SmokeTestHooks.h"
#include "game/level_map/MainMapSystemComposer.h"
#include "game/level_playing_visuals/LevelPlayingContextControllers.h"
#include "game/map_elements_visuals/MapElementsVisuals.h"
#include "game/simplified_gameboard_tutorials/SimplifiedGameboardTutorialCard.h"
#include "services/external_accounts/UserNotifications.h"
#include "story/game_tutorials/GameTutorials.h"
#include "story/view_tutorials/ViewTutorials.h"
#include "ui/boot_view/BootView.h"
#include "ui/rich_text_utilities/RichTextUtilitiesSystem.h"
#include "ui/shared_views/SharedViews.h"
#include "ui/terms_and_privacy/TermsAndPrivacy.h"
#include "ui/tooltips/SimpleTooltip.h"
#include "ui/transition_client/TransitionClient.h"
#include "ui/transitions/TransitionController.h"
#include "ui/user_consent/UserConsentClient.h"
#include "ui/view_scene_binding/IViewSceneBinder.h"

using namespace KorvaneModules;

namespace ContainerTypeListParts {

// Adds the view, tutorial, transition and smoke test packages behind whatever the list holds on
// entry. The function has no condition and reads no setting, so the smoke test entries are
// appended on the same terms as the views; leaving them out of a set-up has to be decided
// elsewhere. The list is changed in place and nothing is returned, so the caller's own object must
// outlive the call and carries the result. Calling it again on that list repeats the entries,
// since names already present are not looked up.
void AddViews(Packages& packages) {
    // The name, function and type ids of an entry are separate values that the language does not
    // tie together: a class listed under the wrong package still compiles, so check the three
    // against each other when editing. They need not share a namespace, as "ViewTutorials" shows,
    // whose function comes from Tutorials and whose classes come from ViewTutorials. A package
    // with several classes, such as "GameTutorials" with its three, names each one in the inner
    // braces. With 5 packages present beforehand, "SimpleTooltips" takes index 5 and
    // "RichTextUtilities" index 24.
    packages.insert(
        packages.end(),
        {
            {"SimpleTooltips",
             &Client::Tooltips::RegisterSimpleTooltipTypes,
             {typeid(Client::Tooltips::SimpleTooltipSystem)}},
            {"UserNotifications",
             &Quessa::ExternalAccountsSynchronization::RegisterUserNotificationTypes,
             {typeid(Quessa::ExternalAccountsSynchronization::UserNotificationImplementationsSystem)}},
            {"ClientUI",
             &ScreenManagement::RegisterCanvasViewPresentationTypes,
             {typeid(ScreenManagement::ClientUISystemComposer)}},
            {"BootFlow", &BootFlow::RegisterBootViewTypes, {typeid(BootFlow::BootViewSystemComposer)}},
            {"ViewTutorials",
             &Tutorials::RegisterViewTutorialsTypes,
             {typeid(ViewTutorials::ViewTutorialsSystemComposer),
              typeid(ViewTutorials::ViewTutorialsForCanvasSystemComposer),
              typeid(ViewTutorials::ViewTutorialTriggerRegistrySystemComposer)}},
            {"GamesHubSmokeTest",
             &GamesHub::SmokeTest::RegisterGamesHubSmokeTestTypes,
             {typeid(GamesHub::SmokeTest::GamesHubGameCyclingSmokeTestSystemComposer)}},
            {"Transitions",
             &KorvaneModules::Transitions::RegisterTransitionsTypes,
             {typeid(KorvaneModules::Transitions::TransitionsSystemComposer)}},
            {"SmokeTest",
             &SmokeTest::RegisterSmokeTestTypes,
             {typeid(SmokeTest::SmokeTestSystemComposer),
              typeid(SmokeTest::SmokeTestClientConfigurationComposer)}},
            {"LevelPlayingVisuals",
             &Client::LevelPlayingContext::RegisterLevelPlayingVisualsTypes,
             {typeid(Client::LevelPlayingContext::LevelPlayingVisualsSystemComposer)}},
            {"GameTutorials",
             &Client::GameTutorials::RegisterGameTutorialsTypes,
             {typeid(Client::GameTutorials::MapFtueTutorialsSystemComposer),
              typeid(Client::GameTutorials::PreGameBoostersTutorialsSystemComposer),
              typeid(Client::GameTutorials::ViewTutorialBlockersSystemComposer)}},
            {"UserConsentClient",
             &Client::UserConsent::RegisterUserConsentClientTypes,
             {typeid(Client::UserConsent::UserConsentClientSystemComposer)}},
            {"TransitionClient",
             &Client::TransitionClient::RegisterTransitionClientTypes,
             {typeid(Client::TransitionClient::ClientTransitionViewFactorySystemComposer)}},
            {"TermsAndPrivacy",
             &Client::TermsAndPrivacy::RegisterTermsAndPrivacyTypes,
             {typeid(Client::TermsAndPrivacy::TermsAndPrivacyViewSystemComposer)}},
            {"SmokeTestClient",
             &Client::SmokeTestClient::RegisterSmokeTestClientTypes,
             {typeid(Client::SmokeTestClient::SmokeTestClientSystemComposer)}},
            {"SimplifiedGameboardTutorials",
             &Client::SimplifiedGameboardTutorials::RegisterSimplifiedGameboardTutorialsTypes,
             {typeid(
                  Client::SimplifiedGameboardTutorials::SimplifiedGameboardTutorialsCoreBridgeSystemComposer),
              typeid(Client::SimplifiedGameboardTutorials::SimplifiedGameboardTutorialsSystemComposer)}},
            {"SharedViews",
             &Client::SharedViewControllers::RegisterSharedViewsTypes,
             {typeid(Client::SharedViewControllers::SharedViewsSystemComposer)}},
            {"HomeScene",
             &Client::Scenes::RegisterHomeSceneTypes,
             {typeid(Client::Scenes::HomeSceneSystemComposer)}},
            // Composed once the games hub offers the selected game's map assets and main levels.
            {"MapElementsVisuals",
             &Client::MapElementsVisuals::RegisterMapElementsVisualsTypes,
             {typeid(Client::MapElementsVisuals::MapElementsVisualsSystemComposer)}},
            {"MainMap",
             &Client::MainMap::RegisterMainMapTypes,
             {typeid(Client::MainMap::MainMapSystemComposer)}},
            {"RichTextUtilities",
             &KorvaneModules::RichTextUtilities::RegisterRichTextUtilitiesTypes,
             {typeid(KorvaneModules::RichTextUtilities::RichTextUtilitiesSystem)}},
        });
}

} // namespace ContainerTypeListParts
