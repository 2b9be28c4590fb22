/*
 * Declares the controller behind the hub's screen and the composer that builds it together with
 * its tab. Between calls the controller is driven by its subscriptions, to new games, selection
 * changes and row taps, and by a single download fiber. It starts without a view, and PrewarmView
 * supplies one that is then kept for the controller's life.
 */
#pragma once

#include "core/di/SystemComposition.h"
#include "core/fibers/Fiber.h"
#include "game/games_hub/GameId.h"
#include "game/games_hub/GamesHubScreen.h"
#include "platform/engine/core/Signal.h"

#include <memory>

namespace KorvaneModules::CanvasViewPresentation {
class IViewPresenter;
}
namespace KorvaneModules::SystemContentLoader {
class ISystemContentLoader;
}
namespace MainFlowTabs {
class IMainFlowTabsRegistry;
}

namespace KorvaneModules::GamesHub {

class IGame;
namespace Lifetime {
class IGameSwitcher;
}

// Shows the hub's one view, switches to a tapped game or first fetches its content.
class GamesHubViewController final : public IGamesHubViewController {
public:
    static constexpr const char* LoadingTaskId = "GamesHubViewController";

    GamesHubViewController(std::shared_ptr<CanvasViewPresentation::IViewPresenter> presenter,
                           std::shared_ptr<IGamesHubAssets> assets,
                           std::shared_ptr<GamesHubViewDataGatherer> dataGatherer,
                           std::shared_ptr<IGameRegistry> registry,
                           std::shared_ptr<ISelectedGameProvider> selectedGameProvider,
                           std::shared_ptr<Lifetime::IGameSwitcher> gameSwitcher,
                           std::shared_ptr<GameCore::GameContentAvailability> contentAvailability,
                           const std::shared_ptr<SystemContentLoader::ISystemContentLoader>& contentLoader);
    // A download still running ends with its controller, its exit handlers run.
    ~GamesHubViewController() override { downloadFiber_.Terminate(); }

    // Throws InvalidOperationException while there is no view, that is, until PrewarmView has
    // ended with one.
    void ShowViewInstantly() override;
    // Does nothing when the view is missing or already inactive.
    void HideViewInstantly() override;
    // Makes the view once and leaves it inactive; a run that finds a view already there ends at
    // once. View() stays null until the wait for the assets is over.
    Fibers::Routine PrewarmView();
    const std::shared_ptr<GamesHubView>& View() const { return viewInstance_; }
    // Speaks only of a download started by a tap in the hub, not of content fetched elsewhere.
    bool IsDownloading() const { return !downloadFiber_.IsTerminated(); }

private:
    // Gathers the data of all games anew and hands it to the view; without a view it does nothing.
    void Refresh();
    void OnRowTapped(const GameId& gameId);
    // Takes the pointer by value so that the routine itself keeps the game alive across its waits,
    // after OnRowTapped has returned.
    Fibers::Routine Download(std::shared_ptr<IGame> game);

    std::shared_ptr<CanvasViewPresentation::IViewPresenter> presenter_;
    std::shared_ptr<IGamesHubAssets> assets_;
    std::shared_ptr<GamesHubViewDataGatherer> dataGatherer_;
    std::shared_ptr<IGameRegistry> registry_;
    std::shared_ptr<ISelectedGameProvider> selectedGameProvider_;
    std::shared_ptr<Lifetime::IGameSwitcher> gameSwitcher_;
    std::shared_ptr<GameCore::GameContentAvailability> contentAvailability_;
    // A terminated fiber is taken to mean that no download is running, both for accepting a tap
    // and for IsDownloading.
    Fibers::Fiber downloadFiber_{Fibers::FiberBucket::Update};
    std::shared_ptr<GamesHubView> viewInstance_;
    // The first two are set in the constructor, rowTapped_ only once the view exists.
    Engine::Subscription gameRegistered_, selectedChanged_, rowTapped_;
};

// The hub's tab and screen; composed only with the hub switched on.
class GamesHubUiSystemComposer final : public SystemComposition::ISystemComposer {
public:
    // The tabs registry and the content loader may be null, as both are checked before use; the
    // registry and the selection provider are subscribed to at once and must exist.
    GamesHubUiSystemComposer(std::shared_ptr<IGameRegistry> gameRegistry,
                             std::shared_ptr<ISelectedGameProvider> selectedGameProvider,
                             std::shared_ptr<MainFlowTabs::IMainFlowTabsRegistry> mainFlowTabsRegistry,
                             std::shared_ptr<CanvasViewPresentation::IViewPresenter> viewPresenter,
                             std::shared_ptr<SystemContentLoader::ISystemContentLoader> contentLoader,
                             std::shared_ptr<Lifetime::IGameSwitcher> gameSwitcher,
                             std::shared_ptr<GameCore::GameContentAvailability> contentAvailability,
                             std::shared_ptr<GameCore::IGameCoreInfoRegistry> infoRegistry);

    // The same object the tab controller below shows and hides.
    std::shared_ptr<IGamesHubViewController> gamesHubViewController;
    std::shared_ptr<MainFlowTabs::ITabController> gamesHubTabController;
};

} // namespace KorvaneModules::GamesHub
