/*
 * Declares the home tab from its view up to the composers that plug it into the tab bar. State
 * flows down: a gatherer reads the level and story retrievers into one MainViewData, which
 * MainView::Refresh takes. Taps flow up through the view's own signals, so the controller needs no
 * knowledge of the button components. HomeTabController is a thin adapter that lets the tab system
 * show and hide the view through IMainViewController. HomeReturnStatus carries a single question,
 * whether home still waits for its actions, from the main flow to the home screen.
 */
#pragma once

#include "boot/canvas_view_presentation/CanvasView.h"
#include "core/di/SystemComposition.h"
#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/Routine.h"
#include "game/home_screen/HomeButtons.h"
#include "game/main_flow/MainFlowTabs.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"

#include <functional>
#include <memory>

namespace KorvaneModules::CanvasViewPresentation {
// These types appear below only inside shared_ptr, so a forward declaration is enough and the
// header stays light. A source file that calls their methods must include the real headers itself.
class IViewPresenter;
}
namespace KorvaneModules::FeatureSideButtons {
class IFeatureSideButtonsContainers;
}
namespace KorvaneModules::GamesHub {
class ISelectedGameProvider;
}
namespace KorvaneModules::HomeScreenActions {
class IHomeScreenActionsFacade;
class IHomeScreenActionsRunnerHandler;
} // namespace KorvaneModules::HomeScreenActions
namespace KorvaneModules::SystemContentLoader {
class ISystemContentLoader;
}
namespace KorvaneModules::Tutorials {
class ITutorials;
}
namespace Client::LevelSessionClient {
class ILevelSessionStarter;
}
namespace Client::Scenes {
class IViewSceneBinder;
}
namespace Client::Story {
class IMainStoryFlowController;
class IStoryTaskStarter;
} // namespace Client::Story

namespace Client::MainFlow {

// The two paths are the keys under which RegisterMainViewTemplates registers its builders. A key
// that is already taken keeps its template, so another template can stand in for a placeholder by
// registering first.
inline constexpr const char* MainViewPath = "MainFlow/MainView";
inline constexpr const char* MainTabButtonPath = "MainFlow/MainTabButton";
inline constexpr const char* MainViewBootTaskId = "MainViewController";

// One refresh's worth of state, passed as plain data so that the view never queries the retrievers
// itself.
struct MainViewData {
    LevelButtonViewData Level;
    StoryButtonViewData Story;
};

class IMainView {
public:
    virtual ~IMainView() = default;
    virtual void Toggle(bool isOn) = 0;
};

// The home tab's view: the level, story and star-bank buttons.
class MainView final : public KorvaneModules::CanvasViewPresentation::CanvasView, public IMainView {
public:
    MainView() = default;

    // Template settings.
    Engine::Ref<LevelButton> levelButton;
    // Set by whoever builds the template. The placeholder builder creates the story and level
    // buttons under the safe area and the star bank inside the top bar, then stores them here.
    Engine::Ref<StoryButton> storyButton;
    Engine::Ref<StarBankButton> starBankButton;
    // The live-ops features' side buttons, while the view shows: the events down the left edge,
    // the sales down the right.
    Engine::Ref<Engine::Transform> featuresLeft;
    Engine::Ref<Engine::Transform> featuresRight;

    // Each accessor hands out a reference to a signal stored in the view, so the reference must
    // not be kept longer than the view.
    Engine::Signal<>& LevelButtonClicked() { return levelButtonClicked_; }
    Engine::Signal<>& StoryButtonClicked() { return storyButtonClicked_; }
    Engine::Signal<>& StarBankClicked() { return starBankClicked_; }

    void Refresh(const MainViewData& data);
    void Toggle(bool isOn) override;
    // Public, so code other than the button can raise the same signal; listeners cannot tell such
    // a call from a real tap.
    void RaiseLevelButtonClicked() { levelButtonClicked_.Raise(); }
    void RaiseStoryButtonClicked() { storyButtonClicked_.Raise(); }
    void RaiseStarBankClicked() { starBankClicked_.Raise(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // Declared ahead of the subscriptions. Members are destroyed in reverse order, so the click
    // subscriptions go first and the signals after them.
    Engine::Signal<> levelButtonClicked_, storyButtonClicked_, starBankClicked_;
    Engine::Subscription levelClick_, storyClick_, starBankClick_;
};

using MainViewResult = Fibers::EnumeratorResult<std::shared_ptr<MainView>>;
using TabButtonResult = Fibers::EnumeratorResult<std::shared_ptr<MainFlowTabs::MainFlowTabButton>>;

// Each object can be made at once or through a routine. A routine has no return value for its
// caller, so the async forms write into a shared result holder, which stays alive while either
// side still holds it.
class IMainFlowAssets {
public:
    virtual ~IMainFlowAssets() = default;
    virtual std::shared_ptr<MainView> CreateMainView() = 0;
    virtual Fibers::Routine CreateMainViewAsync(std::shared_ptr<MainViewResult> result) = 0;
    virtual std::shared_ptr<MainFlowTabs::MainFlowTabButton> CreateMainTabButton() = 0;
    virtual Fibers::Routine CreateMainTabButtonAsync(std::shared_ptr<TabButtonResult> result) = 0;
};

class MainFlowAssets final : public IMainFlowAssets {
public:
    std::shared_ptr<MainView> CreateMainView() override;
    Fibers::Routine CreateMainViewAsync(std::shared_ptr<MainViewResult> result) override;
    std::shared_ptr<MainFlowTabs::MainFlowTabButton> CreateMainTabButton() override;
    Fibers::Routine CreateMainTabButtonAsync(std::shared_ptr<TabButtonResult> result) override;
};

class IMainViewDataGatherer {
public:
    virtual ~IMainViewDataGatherer() = default;
    virtual MainViewData Get() = 0;
};

// Keeps no copy of the state: every Get asks both retrievers again, so the caller sees what they
// report at that moment. The retrievers are used without a null check and must both be supplied.
class MainViewDataGatherer final : public IMainViewDataGatherer {
public:
    MainViewDataGatherer(std::shared_ptr<ILevelStateRetriever> levelStateRetriever,
                         std::shared_ptr<IStoryDataRetriever> storyDataRetriever)
        : levelStateRetriever_(std::move(levelStateRetriever)),
          storyDataRetriever_(std::move(storyDataRetriever)) {}
    MainViewData Get() override {
        // Braced initialisation runs left to right, so the level state is read before the story
        // data. The order must match the field order of MainViewData.
        return MainViewData{levelStateRetriever_->GetLevelState(), storyDataRetriever_->GetStoryData()};
    }

private:
    std::shared_ptr<ILevelStateRetriever> levelStateRetriever_;
    std::shared_ptr<IStoryDataRetriever> storyDataRetriever_;
};

class IMainViewRefreshTrigger {
public:
    virtual ~IMainViewRefreshTrigger() = default;
    virtual Engine::Signal<>& RefreshRequested() = 0;
};

// Asks for a refresh when the level progression changes and when the story runner ends.
class MainViewRefreshTrigger final : public IMainViewRefreshTrigger {
public:
    MainViewRefreshTrigger(
        std::shared_ptr<KorvaneModules::MainLevelsProgression::IMainLevelsProgression> progression,
        std::shared_ptr<Story::IStoryFacade> storyFacade);
    Engine::Signal<>& RefreshRequested() override { return refreshRequested_; }

private:
    std::shared_ptr<KorvaneModules::MainLevelsProgression::IMainLevelsProgression> progression_;
    std::shared_ptr<Story::IStoryFacade> storyFacade_;
    Engine::Signal<> refreshRequested_;
    // Declared after refreshRequested_, so it is destroyed before the signal.
    Engine::Subscription runnerEnded_;
    // Allocated apart from the trigger, so a callback holding a copy of the pointer can still read
    // the flag after the trigger itself is gone. A plain bool member would vanish with the object.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// Whether a return home still waits for its actions: the main flow answers, and the level button
// looks not ready meanwhile, since what those actions open (the day's gift, the wheel, a prompt)
// comes over it a moment after home shows and would take the tap meant for it.
class HomeReturnStatus {
public:
    // Replaces any earlier answer. The function is kept until the next call or the end of this
    // object, so whatever it captures must live as long; passing an empty function goes back to
    // "not waiting".
    void Answer(std::function<bool()> awaitsActions) { awaitsActions_ = std::move(awaitsActions); }
    // Asks afresh on every call and caches nothing. The first test matters: calling an empty
    // std::function throws, so before the main flow has supplied an answer this returns false and
    // home counts as ready.
    bool AwaitsActions() const { return awaitsActions_ && awaitsActions_(); }

private:
    std::function<bool()> awaitsActions_;
};

class IMainViewController {
public:
    virtual ~IMainViewController() = default;
    virtual void ShowViewInstantly() = 0;
    virtual void HideViewInstantly() = 0;
};

// Bundles the dependencies so that the controller's constructor takes one argument. A field left
// out when filling it is silently null, so a new collaborator must also be set wherever this
// struct is built.
struct MainViewControllerCollaborators {
    std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> presenter;
    std::shared_ptr<IMainFlowAssets> assets;
    std::shared_ptr<IMainViewDataGatherer> dataGatherer;
    std::shared_ptr<IMainViewRefreshTrigger> refreshTrigger;
    std::shared_ptr<LevelSessionClient::ILevelSessionStarter> levelSessionStarter;
    std::shared_ptr<Story::IStoryTaskStarter> storyTaskStarter;
    std::shared_ptr<KorvaneModules::HomeScreenActions::IHomeScreenActionsRunnerHandler>
        homeScreenActionsRunnerHandler;
    std::shared_ptr<Story::IMainStoryFlowController> mainStoryFlowController;
    std::shared_ptr<Scenes::IViewSceneBinder> viewSceneBinder;
    std::shared_ptr<KorvaneModules::FeatureSideButtons::IFeatureSideButtonsContainers> sideButtonContainers;
    // A tutorial that points at the level button runs among home's actions and waits for its tap.
    std::shared_ptr<KorvaneModules::Tutorials::ITutorials> tutorials;
    // Shared, so the answer can be installed after the controller is built and still be seen by
    // it.
    std::shared_ptr<HomeReturnStatus> homeReturn;
};

// Owns the one live home view: prewarmed during boot, shown and hidden instantly.
class MainViewController final : public IMainViewController {
public:
    explicit MainViewController(MainViewControllerCollaborators collaborators)
        : c_(std::move(collaborators)) {}

    void ShowViewInstantly() override;
    void HideViewInstantly() override;
    // Not part of IMainViewController, so the code that runs the prewarm needs the concrete
    // controller.
    Fibers::Routine PrewarmView();
    // Null until a view has been created. The reference follows the controller's member, so copy
    // the pointer to keep a particular view alive.
    const std::shared_ptr<MainView>& View() const { return viewInstance_; }
    bool AreListenersAdded() const { return areListenersAdded_; }

private:
    bool IsLive() const;
    void AddListeners();
    void RemoveListeners();
    void Refresh();
    void OnLevelButtonClicked();
    void OnActionCompleted();

    MainViewControllerCollaborators c_;
    std::shared_ptr<MainView> viewInstance_;
    bool areListenersAdded_ = false;
    // Declared after c_ and viewInstance_, so on destruction these go first, while the view and
    // the collaborators are still held.
    Engine::Subscription levelClick_, storyClick_, starBankClick_, refreshRequested_, actionCompleted_;
    // A level tap taken while an action ran, for when that action is over.
    bool isPlayPending_ = false;
};

// Adds no methods, only a distinct type. The games hub bridge takes this one beside a plain
// ITabController, and passing the hub's controller in its place would not compile.
class IHomeTabController : public MainFlowTabs::ITabController {};

// The tab's base behaviour (always there, always enterable, never changing) is the base tab
// controller's, spelled out here since the home tab has its own interface.
class HomeTabController final : public IHomeTabController {
public:
    HomeTabController(std::shared_ptr<IMainViewController> mainViewController,
                      std::shared_ptr<IMainFlowAssets> assets)
        : mainViewController_(std::move(mainViewController)), assets_(std::move(assets)) {}

    // Nothing in this class raises the signal, because the answers below are constants. It exists
    // since the interface must return a reference to a real one.
    Engine::Signal<>& AvailabilityChanged() override { return availabilityChanged_; }
    // The memories tab answers 5, so in ascending order home comes before it, with 4 free between
    // them.
    std::int32_t TabSortOrder() const override { return 3; }
    std::shared_ptr<MainFlowTabs::MainFlowTabButton> CreateTabButton() override {
        return assets_->CreateMainTabButton();
    }
    // Showing and hiding are passed straight on; the tab keeps no visibility state of its own that
    // could drift from the controller's.
    void ShowViewInstantly() override { mainViewController_->ShowViewInstantly(); }
    void HideViewInstantly() override { mainViewController_->HideViewInstantly(); }
    bool CanCreateTabButton() override { return true; }
    bool CanEnterTab() override { return true; }
    // Empty because CanEnterTab is always true, so there is never an entry to wait for.
    void EnterWhenPossible() override {}

private:
    std::shared_ptr<IMainViewController> mainViewController_;
    std::shared_ptr<IMainFlowAssets> assets_;
    Engine::Signal<> availabilityChanged_;
};

// The constructor takes what the home tab needs from other systems, and the public pointers below
// offer the tab's own objects to the rest of the game.
class HomeTabSystemComposer final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    HomeTabSystemComposer(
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
        std::shared_ptr<KorvaneModules::FeatureSideButtons::IFeatureSideButtonsContainers>
            sideButtonContainers,
        std::shared_ptr<KorvaneModules::Tutorials::ITutorials> tutorials);

    std::shared_ptr<IHomeTabController> homeTabController;
    std::shared_ptr<IMainViewController> mainViewController;
    // Exposed so that the main flow can reach it and install its answer.
    std::shared_ptr<HomeReturnStatus> homeReturnStatus;
};

// Back to the home tab when the games hub selects another game while its own tab is current.
class GamesHubHomeTabBridgeSystemComposer final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    GamesHubHomeTabBridgeSystemComposer(
        std::shared_ptr<KorvaneModules::GamesHub::ISelectedGameProvider> selectedGameProvider,
        std::shared_ptr<MainFlowTabs::IMainFlowTabSwitcher> tabSwitcher,
        std::shared_ptr<IHomeTabController> homeTabController,
        std::shared_ptr<MainFlowTabs::ITabController> gamesHubTabController);

private:
    // The only member: the constructor's arguments are not stored, so whatever the handler needs
    // later it must hold itself.
    Engine::Subscription selectedChanged_;
};

// The placeholder templates, unless templates of their paths exist already.
void RegisterMainViewTemplates();

} // namespace Client::MainFlow
