/*
 * Builds the home tab's view, keeps it up to date and turns taps on it into level starts and story
 * tasks. The controller makes the view ahead of time or when it is shown, and while shown it
 * listens to the view's clicks, to refresh requests and to the end of home-screen actions. A
 * refresh request, raised by level progression or the end of a story run, makes it gather new data
 * and push it into the buttons. A level tap starts a session at once or waits in isPlayPending_
 * for the running action to end. The composers at the end wire these parts together.
 */
#include "game/home_screen/MainView.h"

#include "boot/content/ISystemContentLoader.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "game/games_hub/SelectedGameProvider.h"
#include "game/level_session/ILevelSessionStarter.h"
#include "game/main_flow/MainFlowTabButton.h"
#include "levels/main_progression/MainLevelsProgression.h"
#include "liveops/feature_side_buttons/FeatureSideButtons.h"
#include "liveops/home_screen_actions/HomeScreenActions.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/ui/Selectable.h"
#include "story/story_facade/StoryFacade.h"
#include "story/view_tutorials/ViewTutorials.h"
#include "ui/view_scene_binding/IViewSceneBinder.h"
#include "ui/view_templates/ViewInstantiation.h"

namespace Client::MainFlow {

using Fibers::Routine;

void MainView::Awake() {
    CanvasView::Awake();
    // A button reference may be unset: that button is then skipped here and in Refresh, and the
    // others still work.
    if (LevelButton* button = levelButton.get())
        levelClick_ = button->Clicked().Subscribe([this] { RaiseLevelButtonClicked(); });
    if (StoryButton* button = storyButton.get())
        storyClick_ = button->Clicked().Subscribe([this] { RaiseStoryButtonClicked(); });
    if (StarBankButton* button = starBankButton.get())
        starBankClick_ = button->Clicked().Subscribe([this] { RaiseStarBankClicked(); });
}

void MainView::OnDestroy() {
    // The click handlers hold a bare this, so they are dropped before the base class tears the
    // view down.
    levelClick_.Reset();
    storyClick_.Reset();
    starBankClick_.Reset();
    CanvasView::OnDestroy();
}

void MainView::Refresh(const MainViewData& data) {
    if (LevelButton* button = levelButton.get()) button->Refresh(data.Level);
    if (StoryButton* button = storyButton.get()) button->Refresh(data.Story);
    // Stars are spent on the story's tasks: with none to start the bank only shows the balance.
    if (StarBankButton* bank = starBankButton.get())
        if (auto* target = bank->button.get()) target->SetInteractable(!data.Story.IsOutOfContent);
}

void MainView::Toggle(bool isOn) {
    gameObject()->SetActive(isOn);
}

std::shared_ptr<MainView> MainFlowAssets::CreateMainView() {
    // Both creation paths register the templates first, so the view and the tab button can be
    // asked for in either order.
    RegisterMainViewTemplates();
    return ViewTemplates::InstantiateView<MainView>(MainViewPath);
}

Routine MainFlowAssets::CreateMainViewAsync(std::shared_ptr<MainViewResult> result) {
    // Templates are built in code: the load is done with the next frame.
    co_yield nullptr;
    // The routine hands its view back through the shared holder: the caller reads value only after
    // the routine has finished.
    result->value = CreateMainView();
}

std::shared_ptr<MainFlowTabs::MainFlowTabButton> MainFlowAssets::CreateMainTabButton() {
    RegisterMainViewTemplates();
    auto button = ViewTemplates::InstantiateView<MainFlowTabs::MainFlowTabButton>(MainTabButtonPath);
    // Pressed from another tab's bar (the shop's), it brings the player home.
    if (auto* clickable = button ? button->gameObject()->GetComponent<Engine::UI::Button>() : nullptr) {
        // The listener takes a plain pointer because the button itself is given the subscription:
        // a shared pointer here could make the button keep itself alive.
        MainFlowTabs::MainFlowTabButton* pressed = button.get();
        button->KeepClickSubscription(
            clickable->onClick().AddListener([pressed] { pressed->OnButtonPressed(); }));
    }
    return button;
}

Routine MainFlowAssets::CreateMainTabButtonAsync(std::shared_ptr<TabButtonResult> result) {
    co_yield nullptr;
    result->value = CreateMainTabButton();
}

MainViewRefreshTrigger::MainViewRefreshTrigger(
    std::shared_ptr<KorvaneModules::MainLevelsProgression::IMainLevelsProgression> progression,
    std::shared_ptr<Story::IStoryFacade> storyFacade)
    : progression_(std::move(progression)), storyFacade_(std::move(storyFacade)) {
    // The progression offers one callback: the one set before keeps being called first.
    std::function<void()>& changed = progression_->ProgressionChanged();
    // This callback stays with the progression after the trigger is gone, so it checks a weak
    // token before it touches this. The earlier callback runs either way. With two triggers on one
    // progression, a change calls the first one's callback, then the second raises its own
    // request.
    changed = [previous = std::move(changed), this, alive = std::weak_ptr<bool>(alive_)] {
        if (previous) previous();
        if (!alive.expired()) refreshRequested_.Raise();
    };
    runnerEnded_ = storyFacade_->RunnerEnded().Subscribe(
        [this](const std::vector<Story::TaskPreviewData>&) { refreshRequested_.Raise(); });
}

bool MainViewController::IsLive() const {
    // A non-null pointer is not enough: the engine can destroy the game object while the
    // controller still holds the view.
    return viewInstance_ != nullptr && Engine::IsAlive(viewInstance_->ViewGameObject());
}

void MainViewController::ShowViewInstantly() {
    if (!IsLive()) {
        // Reached when nothing was prewarmed or the old game object was destroyed. Binding to the
        // scene goes with creation, so a view that is only hidden and shown again is not bound
        // twice.
        viewInstance_ = c_.assets->CreateMainView();
        c_.viewSceneBinder->BindToScene(viewInstance_->ViewGameObject());
    }
    // A prewarmed or previously hidden view is inactive at this point.
    viewInstance_->ViewGameObject()->SetActive(true);
    c_.presenter->ShowInstantly(viewInstance_);
    AddListeners();
    // Refresh requests are not heard while the tab is hidden, so whatever changed meanwhile is
    // picked up here.
    Refresh();
    if (c_.sideButtonContainers) {
        c_.sideButtonContainers->AttachContainer(viewInstance_->featuresLeft.get());
        c_.sideButtonContainers->AttachContainer(viewInstance_->featuresRight.get());
    }
    c_.mainStoryFlowController->Initialize(viewInstance_);
}

void MainViewController::HideViewInstantly() {
    // Shown, even when a story task has turned it off meanwhile: the presenter still holds it.
    if (!IsLive() || !areListenersAdded_) return;
    // Listeners go first, so nothing raised during the rest of the hide reaches the controller
    // through them.
    RemoveListeners();
    if (c_.sideButtonContainers) {
        c_.sideButtonContainers->DetachContainer(viewInstance_->featuresRight.get());
        c_.sideButtonContainers->DetachContainer(viewInstance_->featuresLeft.get());
    }
    c_.presenter->HideInstantly(viewInstance_);
    viewInstance_->ViewGameObject()->SetActive(false);
}

Routine MainViewController::PrewarmView() {
    // A show that came before the prewarm has already made the view.
    if (IsLive()) co_return;
    auto result = std::make_shared<MainViewResult>();
    co_yield c_.assets->CreateMainViewAsync(result);
    // A show may have made one meanwhile: keep that one.
    if (result->value == nullptr || IsLive()) {
        // The spare view was never bound or presented, so destroying its game object is all the
        // cleanup it gets.
        if (result->value != nullptr) Engine::Object::Destroy(result->value->ViewGameObject());
        co_return;
    }
    viewInstance_ = result->value;
    c_.viewSceneBinder->BindToScene(viewInstance_->ViewGameObject());
    // The view stays inactive, without presenter or listeners, until ShowViewInstantly finds it
    // live and reuses it.
    viewInstance_->ViewGameObject()->SetActive(false);
}

void MainViewController::AddListeners() {
    // The flag keeps a repeated show from subscribing again, and it also tells HideViewInstantly
    // that there is something to hide.
    if (areListenersAdded_) return;
    areListenersAdded_ = true;
    levelClick_ = viewInstance_->LevelButtonClicked().Subscribe([this] { OnLevelButtonClicked(); });
    if (LevelButton* button = viewInstance_->levelButton.get()) {
        // The order of the checks matters: a running tutorial lets the tap through before the
        // other two can refuse it. The lambda holds its collaborators by value and not the
        // controller, since RemoveListeners leaves it on the button.
        button->takesTaps = [actions = c_.homeScreenActionsRunnerHandler, tutorials = c_.tutorials,
                             homeReturn = c_.homeReturn] {
            // The tutorial waits among home's actions for the tap that ends it: refused, home
            // stayed under it for good.
            if (tutorials != nullptr && tutorials->RunningTutorial() != nullptr) return true;
            // MainFlow supplies this answer: true from the return home until its actions start or
            // are skipped. A tap in that gap is refused here, while keepsTaps below reports true
            // for the same state.
            if (homeReturn != nullptr && homeReturn->AwaitsActions()) return false;
            // The win's coins flying home can be cut short: the tap ends them and plays, and what
            // home would open after them waits for its next return.
            return actions == nullptr || !actions->IsAnyActionRunning() || actions->CanInterrupt();
        };
        button->keepsTaps = [homeReturn = c_.homeReturn] {
            return homeReturn != nullptr && homeReturn->AwaitsActions();
        };
    }
    storyClick_ =
        viewInstance_->StoryButtonClicked().Subscribe([this] { c_.storyTaskStarter->StartNextTask(); });
    starBankClick_ =
        viewInstance_->StarBankClicked().Subscribe([this] { c_.storyTaskStarter->OpenStarBank(); });
    refreshRequested_ = c_.refreshTrigger->RefreshRequested().Subscribe([this] { Refresh(); });
    actionCompleted_ =
        c_.homeScreenActionsRunnerHandler->OnActionCompleted().Subscribe([this] { OnActionCompleted(); });
}

void MainViewController::RemoveListeners() {
    if (!areListenersAdded_) return;
    areListenersAdded_ = false;
    levelClick_.Reset();
    storyClick_.Reset();
    starBankClick_.Reset();
    refreshRequested_.Reset();
    actionCompleted_.Reset();
    // A kept tap ends with the tab: otherwise an action completing after the next show would start
    // a level nobody had just asked for.
    isPlayPending_ = false;
}

void MainViewController::Refresh() {
    // The view can be missing or destroyed when a request arrives, and then no data is gathered.
    if (IsLive()) viewInstance_->Refresh(c_.dataGatherer->Get());
}

void MainViewController::OnLevelButtonClicked() {
    // A tap the button took in the frame home's actions began (it still looked ready), or one a
    // tutorial among them let through, is kept: the level starts once the action under way is over
    // (at once when it can be stepped ahead), the rest of the run goes and runs again when home is
    // back. Dropped, the tap was lost.
    const auto& actions = c_.homeScreenActionsRunnerHandler;
    // Three outcomes: with no action running the level starts now; with one that can be
    // interrupted, it is cut short and the level starts; otherwise the tap is kept. For example, a
    // tap let through by a tutorial that cannot be interrupted sets isPlayPending_, and
    // OnActionCompleted starts the level.
    if (!actions->IsAnyActionRunning()) {
        c_.levelSessionStarter->TryStartLevelSession();
        return;
    }
    if (actions->CanInterrupt()) {
        actions->Interrupt();
        c_.levelSessionStarter->TryStartLevelSession();
        return;
    }
    // Further taps during the same action only set the flag again, so they lead to one start.
    isPlayPending_ = true;
}

void MainViewController::OnActionCompleted() {
    if (!isPlayPending_) return;
    // Cleared before Kill, so a completion raised from inside these calls finds no pending tap and
    // cannot start the level twice.
    isPlayPending_ = false;
    // The remaining actions are stopped before the level is tried, so that they do not open over
    // it.
    c_.homeScreenActionsRunnerHandler->Kill();
    c_.levelSessionStarter->TryStartLevelSession();
}

HomeTabSystemComposer::HomeTabSystemComposer(
    std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter,
    std::shared_ptr<KorvaneModules::SystemContentLoader::ISystemContentLoader> contentLoader,
    std::shared_ptr<MainFlowTabs::IMainFlowTabsRegistry> tabsRegistry,
    std::shared_ptr<IMainViewDataGatherer> dataGatherer,
    std::shared_ptr<IMainViewRefreshTrigger> refreshTrigger,
    std::shared_ptr<LevelSessionClient::ILevelSessionStarter> levelSessionStarter,
    std::shared_ptr<Story::IStoryTaskStarter> storyTaskStarter,
    std::shared_ptr<KorvaneModules::HomeScreenActions::IHomeScreenActionsFacade> homeScreenActionsFacade,
    std::shared_ptr<Story::IMainStoryFlowController> mainStoryFlowController,
    std::shared_ptr<Scenes::IViewSceneBinder> viewSceneBinder,
    std::shared_ptr<KorvaneModules::FeatureSideButtons::IFeatureSideButtonsContainers> sideButtonContainers,
    std::shared_ptr<KorvaneModules::Tutorials::ITutorials> tutorials) {
    auto assets = std::make_shared<MainFlowAssets>();
    // Shared on purpose: the controller reads this object, and MainFlow::Create sets its answer
    // when the same object is passed to the main flow's composer.
    homeReturnStatus = std::make_shared<HomeReturnStatus>();
    auto controller = std::make_shared<MainViewController>(MainViewControllerCollaborators{
        std::move(viewPresenter), assets, std::move(dataGatherer), std::move(refreshTrigger),
        std::move(levelSessionStarter), std::move(storyTaskStarter),
        homeScreenActionsFacade->HomeScreenActionsRunnerHandler(), std::move(mainStoryFlowController),
        std::move(viewSceneBinder), std::move(sideButtonContainers), std::move(tutorials), homeReturnStatus});
    // The loader is optional: without it nothing is prewarmed and the first show builds the view
    // itself.
    if (contentLoader != nullptr)
        contentLoader->RegisterInitializer(MainViewBootTaskId, controller->PrewarmView(), 1);
    mainViewController = controller;
    auto tab = std::make_shared<HomeTabController>(controller, assets);
    homeTabController = tab;
    // The registry and homeTabController share one tab object, so switching to homeTabController
    // selects the registered tab.
    tabsRegistry->AddTabHandler(tab);
}

GamesHubHomeTabBridgeSystemComposer::GamesHubHomeTabBridgeSystemComposer(
    std::shared_ptr<KorvaneModules::GamesHub::ISelectedGameProvider> selectedGameProvider,
    std::shared_ptr<MainFlowTabs::IMainFlowTabSwitcher> tabSwitcher,
    std::shared_ptr<IHomeTabController> homeTabController,
    std::shared_ptr<MainFlowTabs::ITabController> gamesHubTabController) {
    // The chosen game's id is ignored: any change made while the hub tab is current leads home,
    // and on another tab nothing moves. Without a hub tab the handler does nothing. It holds the
    // tabs and the switcher by shared pointer, so they live at least as long as the handler does.
    selectedChanged_ = selectedGameProvider->SelectedChanged().Subscribe(
        [tabSwitcher, homeTabController, gamesHubTabController](const KorvaneModules::GamesHub::GameId&) {
            if (gamesHubTabController != nullptr && tabSwitcher->CurrentTab() == gamesHubTabController)
                tabSwitcher->SwitchToTab(homeTabController);
        });
}

} // namespace Client::MainFlow
