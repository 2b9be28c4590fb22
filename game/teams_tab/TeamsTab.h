#pragma once

#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"
#include "game/main_flow/MainFlowTabs.h"
#include "platform/engine/core/Signal.h"
#include "social/team_views/SecondaryTeamViews.h"

#include <memory>

namespace MainFlowTabs {
class IConditionalTabClickWirer;
}
namespace KorvaneModules::CanvasViewPresentation {
class IViewPresenter;
}
namespace KorvaneModules::Teams {
class IOpenTeamViewFlow;
class ITeamsAssets;
class ITeamsAccessState;
class ITeamsViewController;
class ITeamsViewLifecycleHandler;
class INotInTeamViewController;
class TeamsViewController;
class TeamsClientAdaptersSystemComposer;
} // namespace KorvaneModules::Teams

// The teams tab of the home screen's navigation bar.
namespace Client::Teams {

// Offered once the teams view is made (the bundle is there and the prewarm has run): entering the
// tab before would find no view to show. Entering shows the view and runs the open flow; leaving
// closes every teams popup, stops the flow and hides the view.
class TeamsTabController final : public ::MainFlowTabs::BaseTabController {
public:
    static constexpr std::int32_t SortOrder = 4;
    static constexpr const char* TeamsOpenAtLevelFormat = "Teams open at level {0}";

    TeamsTabController(
        std::shared_ptr<KorvaneModules::Teams::IOpenTeamViewFlow> openTeamViewFlow,
        std::shared_ptr<KorvaneModules::Teams::ITeamsAssets> assets,
        std::shared_ptr<KorvaneModules::Teams::ITeamsViewController> teamsViewController,
        std::shared_ptr<KorvaneModules::Teams::ITeamsAccessState> teamsAccessState,
        std::shared_ptr<KorvaneModules::Teams::ITeamsViewLifecycleHandler> teamsViewLifecycleHandler,
        std::shared_ptr<::MainFlowTabs::IConditionalTabClickWirer> conditionalTabClickWirer);
    ~TeamsTabController() override;
    std::int32_t TabSortOrder() const override { return SortOrder; }
    std::shared_ptr<::MainFlowTabs::MainFlowTabButton> CreateTabButton() override;
    void ShowViewInstantly() override;
    void HideViewInstantly() override;
    bool CanCreateTabButton() override;
    // The player closed the shown tab with the teams view's close button: raised the frame after,
    // so the view is not taken down inside its own button's press.
    Engine::Signal<>& CloseRequested() { return closeRequested_; }

private:
    Fibers::Routine WatchPrewarm();

    std::shared_ptr<KorvaneModules::Teams::IOpenTeamViewFlow> openTeamViewFlow_;
    std::shared_ptr<KorvaneModules::Teams::ITeamsAssets> assets_;
    std::shared_ptr<KorvaneModules::Teams::ITeamsViewController> teamsViewController_;
    std::shared_ptr<KorvaneModules::Teams::ITeamsAccessState> teamsAccessState_;
    std::shared_ptr<KorvaneModules::Teams::ITeamsViewLifecycleHandler> teamsViewLifecycleHandler_;
    std::shared_ptr<::MainFlowTabs::IConditionalTabClickWirer> conditionalTabClickWirer_;
    Fibers::Fiber prewarmWatch_{Fibers::FiberBucket::Update};
    bool wasOffered_ = false;
    bool shown_ = false;
    bool closePending_ = false;
    Engine::Signal<> closeRequested_;
    Engine::Subscription closePressed_;
};

class TeamsTabSelector final : public KorvaneModules::Teams::ITeamsTabSelector {
public:
    TeamsTabSelector(
        std::shared_ptr<::MainFlowTabs::IMainFlowTabSwitcher> tabSwitcher,
        std::shared_ptr<TeamsTabController> teamsTabController,
        std::shared_ptr<KorvaneModules::Teams::INotInTeamViewController> notInTeamViewController);
    // Straight to the tab, without the button's availability question.
    void SelectTeamsTab() override;

private:
    std::shared_ptr<::MainFlowTabs::IMainFlowTabSwitcher> tabSwitcher_;
    std::shared_ptr<TeamsTabController> teamsTabController_;
    Engine::Subscription openTeamsRequested_, closeRequested_;
};

class TeamsClientMainFlowTabSystemComposer final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    TeamsClientMainFlowTabSystemComposer(
        std::shared_ptr<::MainFlowTabs::IMainFlowTabsRegistry> tabsRegistry,
        std::shared_ptr<::MainFlowTabs::IMainFlowTabSwitcher> tabSwitcher,
        std::shared_ptr<KorvaneModules::Teams::IOpenTeamViewFlow> openTeamViewFlow,
        std::shared_ptr<KorvaneModules::Teams::ITeamsAssets> assets,
        std::shared_ptr<KorvaneModules::Teams::ITeamsViewController> teamsViewController,
        std::shared_ptr<KorvaneModules::Teams::ITeamsAccessState> teamsAccessState,
        std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter,
        std::shared_ptr<KorvaneModules::Teams::INotInTeamViewController> notInTeamViewController,
        std::shared_ptr<::MainFlowTabs::IConditionalTabClickWirer> conditionalTabClickWirer);
    std::shared_ptr<TeamsTabController> teamsTabController;
    std::shared_ptr<KorvaneModules::Teams::ITeamsTabSelector> teamsTabSelector;

private:
    std::shared_ptr<KorvaneModules::Teams::ITeamsViewLifecycleHandler> lifecycleHandler_;
};

// The game side of teams: its adapters and the home screen's tab.
class TeamsClientSystemComposer final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    TeamsClientSystemComposer(
        std::shared_ptr<KorvaneModules::Teams::TeamsClientAdaptersSystemComposer> adapters,
        std::shared_ptr<TeamsClientMainFlowTabSystemComposer> mainFlowTab)
        : adapters_(std::move(adapters)), mainFlowTab_(std::move(mainFlowTab)) {}

private:
    std::shared_ptr<KorvaneModules::Teams::TeamsClientAdaptersSystemComposer> adapters_;
    std::shared_ptr<TeamsClientMainFlowTabSystemComposer> mainFlowTab_;
};

void RegisterTeamsClientTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace Client::Teams
