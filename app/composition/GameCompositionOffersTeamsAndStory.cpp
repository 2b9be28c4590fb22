// The game's bindings for the first synchronization, the teams' intro, the placements'
// main view, the pre-level view, the story's presenters and the deferred purchases.

#include "app/composition/DeferredPurchasesComposition.h"
#include "app/composition/GameCompositionParts.h"
#include "app/composition/StoryAdapters.h"
#include "core/di/Configuration.h"
#include "core/signed_prefs/PlayerPrefsSignedString.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "game/eoc_tournament/EocTournamentViewSystem.h"
#include "game/home_screen/MainView.h"
#include "game/level_flow/LevelPlacements.h"
#include "game/level_session/pre_level/PreLevelViewComposition.h"
#include "game/straight_to_multiple_levels/StraightToMultipleLevels.h"
#include "liveops/offers/game/OffersAdapters.h"
#include "liveops/season_pass/SeasonPassClient.h"
#include "services/cloud/sync/CloudSynchronizationController.h"
#include "social/rate_us/controllers/RateUsControllers.h"
#include "social/team_views/TeamViewsComposition.h"
#include "story/dialog_view/DialogView.h"
#include "story/story_content/StoryPrerequisites.h"
#include "story/story_map/PortViewPresenter.h"
#include "story/story_prerequisites/StoryPrerequisiteViews.h"
#include "story/story_transition/StoryTransitionView.h"
#include "story/story_ui/StoryTaskFlow.h"

namespace Code::BootStrapping {

using namespace KorvaneModules;

namespace {

// Placements wait for the home screen: its main view is the home tab's.
class HomeTabMainView final : public Client::Placements::IMainViewIdentifier {
public:
    bool IsMainView(const ViewFramework::IView& view) const override {
        return dynamic_cast<const Client::MainFlow::MainView*>(&view) != nullptr;
    }
};

} // namespace

void GameCompositionParts::ConfigureOffersTeamsAndStoryDI(DI::IDIConfiguration& diConfiguration) {
    // The boot waits at most this long for the first synchronization pass.
    diConfiguration.For<KorvaneCloud::Synchronization::CloudSynchronizationControllerSystem>()
        .WhenInjecting<KorvaneCloud::Synchronization::CloudSynchronizationControllerConfiguration>()
        .UseObject(
            std::make_shared<KorvaneCloud::Synchronization::CloudSynchronizationControllerConfiguration>());
    // Whether the teams intro was seen: the intro placement's alone.
    diConfiguration.For<Teams::TeamsPlacementSystemComposer>()
        .WhenInjecting<KorvanePrefs::ILocalStorageString>()
        .UseObject(std::static_pointer_cast<KorvanePrefs::ILocalStorageString>(
            std::make_shared<KorvanePrefs::PlayerPrefsSignedString>("Teams", "HasSeenIntroView")));
    diConfiguration.ForAll().WhenInjecting<Client::Placements::IMainViewIdentifier>().UseObject(
        std::static_pointer_cast<Client::Placements::IMainViewIdentifier>(
            std::make_shared<HomeTabMainView>()));
    // The pre-level view follows the rule of sending new players straight to levels itself: the
    // main flow's guarded rule reads the session starter, which reaches the pre-level view through
    // the session runner, and the two would hold each other.
    diConfiguration.For<Client::LevelSessionClient::PreLevelViewSystemComposer>()
        .WhenInjecting<Client::StraightToMultipleLevels::IStraightToMultipleLevels>()
        .Use<Client::StraightToMultipleLevels::StraightToMultipleLevelsSystemComposer>();
    // The story's home-screen side asks the plain rule, as the pre-level view does, for the same reason.
    diConfiguration.For<StoryAdaptersComposer>()
        .WhenInjecting<Client::StraightToMultipleLevels::IStraightToMultipleLevels>()
        .Use<Client::StraightToMultipleLevels::StraightToMultipleLevelsSystemComposer>();
    // The story's views are shown once each: their composers get the destroy-on-hide presenter.
    diConfiguration.For<Client::StoryPrerequisites::StoryPrerequisitesClientSystemComposer>()
        .WhenInjecting<CanvasViewPresentation::IViewPresenter>()
        .Use<Client::Story::PortViewPresenterSystemComposer>();
    diConfiguration.For<Client::Story::StoryClientSystemComposer>()
        .WhenInjecting<CanvasViewPresentation::IViewPresenter>()
        .Use<Client::Story::PortViewPresenterSystemComposer>();
    diConfiguration.For<Client::StoryUI::StoryUISystemComposer>()
        .WhenInjecting<CanvasViewPresentation::IViewPresenter>()
        .Use<Client::Story::PortViewPresenterSystemComposer>();
    diConfiguration.For<Client::StoryDialogView::StoryDialogViewSystemComposer>()
        .WhenInjecting<CanvasViewPresentation::IViewPresenter>()
        .Use<Client::Story::PortViewPresenterSystemComposer>();
    // The deferred rewards show the offers' prize sprites.
    diConfiguration.For<DeferredPurchases::DeferredPurchasesSystemComposer>()
        .WhenInjecting<DeferredPurchases::IDeferredRewardSpriteProvider>()
        .Use<Client::Offers::OffersAdaptersClientSystemComposer>();
}

} // namespace Code::BootStrapping
