/*
 * Runs the games hub screen: it prepares the view hidden, fills it from the gatherer, shows and
 * hides it through the presenter and answers row taps. PrewarmView, which the constructor hands to
 * the content loader, must have produced the view before it can be shown. A newly registered game,
 * a changed selection and download progress all lead to the same full Refresh. A tap either
 * switches to the game or starts a download fiber, which polls a second fiber doing the fetch. The
 * composer at the end wires these parts and adds the tab.
 */
#include "game/games_hub/GamesHubViewController.h"

#include "boot/content/ISystemContentLoader.h"
#include "core/fibers/FiberCtrl.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "game/games_hub/GameContentAvailability.h"
#include "game/games_hub/GameRegistry.h"
#include "game/games_hub/GameSwitching.h"
#include "game/games_hub/IGame.h"
#include "game/games_hub/SelectedGameProvider.h"
#include "game/main_flow/MainFlowTabs.h"
#include "platform/system/Exceptions.h"

#include <cmath>

namespace KorvaneModules::GamesHub {

GamesHubViewController::GamesHubViewController(
    std::shared_ptr<CanvasViewPresentation::IViewPresenter> presenter,
    std::shared_ptr<IGamesHubAssets> assets, std::shared_ptr<GamesHubViewDataGatherer> dataGatherer,
    std::shared_ptr<IGameRegistry> registry, std::shared_ptr<ISelectedGameProvider> selectedGameProvider,
    std::shared_ptr<Lifetime::IGameSwitcher> gameSwitcher,
    std::shared_ptr<GameCore::GameContentAvailability> contentAvailability,
    const std::shared_ptr<SystemContentLoader::ISystemContentLoader>& contentLoader)
    : presenter_(std::move(presenter)), assets_(std::move(assets)), dataGatherer_(std::move(dataGatherer)),
      registry_(std::move(registry)), selectedGameProvider_(std::move(selectedGameProvider)),
      gameSwitcher_(std::move(gameSwitcher)), contentAvailability_(std::move(contentAvailability)) {
    // These events can come before the view exists; Refresh then returns at once, and nothing is
    // lost because showing the view refreshes it again.
    gameRegistered_ =
        registry_->GameRegistered().Subscribe([this](const std::shared_ptr<IGame>&) { Refresh(); });
    selectedChanged_ =
        selectedGameProvider_->SelectedChanged().Subscribe([this](const GameId&) { Refresh(); });
    // Without a loader nothing here prewarms the view, and PrewarmView has to be run by someone
    // else before the first show.
    if (contentLoader) contentLoader->RegisterInitializer(LoadingTaskId, PrewarmView(), 1);
}

Fibers::Routine GamesHubViewController::PrewarmView() {
    if (viewInstance_) co_return;
    auto result = std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<GamesHubView>>>();
    co_yield assets_->CreateGamesHubViewAsync(result);
    // Checked again because another run may have set the view during the wait. A null result
    // leaves the controller without a view, so showing it throws.
    if (viewInstance_ || !result->value) co_return;
    viewInstance_ = result->value;
    // Kept inactive until shown; HideViewInstantly reads this flag to tell whether there is
    // anything to hide.
    viewInstance_->gameObject()->SetActive(false);
    rowTapped_ = viewInstance_->RowTapped().Subscribe([this](const GameId& id) { OnRowTapped(id); });
}

void GamesHubViewController::ShowViewInstantly() {
    if (!viewInstance_) throw System::InvalidOperationException("View must be loaded via PrewarmView first");
    // The rows are filled while the view is still hidden, so it appears with current data;
    // activating it then scrolls the list to its top.
    Refresh();
    viewInstance_->gameObject()->SetActive(true);
    presenter_->ShowInstantly(viewInstance_);
}

void GamesHubViewController::HideViewInstantly() {
    // A second hide in a row stops here and does not reach the presenter.
    if (!viewInstance_ || !viewInstance_->gameObject()->activeSelf()) return;
    presenter_->HideInstantly(viewInstance_);
    viewInstance_->gameObject()->SetActive(false);
}

void GamesHubViewController::Refresh() {
    if (!viewInstance_) return;
    const GamesHubViewData data = dataGatherer_->Get();
    viewInstance_->Refresh(&data);
}

void GamesHubViewController::OnRowTapped(const GameId& gameId) {
    // An id the registry does not know is ignored.
    std::shared_ptr<IGame> game = registry_->TryGet(gameId);
    if (!game) return;
    if (contentAvailability_->IsAvailable(*game)) {
        gameSwitcher_->Switch(gameId);
        return;
    }
    // One download from the hub at a time; taps on other unavailable games wait for it.
    if (!downloadFiber_.IsTerminated()) return;
    // The tap only fetches the content. Once it is available, another tap is needed to switch to
    // the game.
    downloadFiber_.Start(Download(std::move(game)));
}

Fibers::Routine GamesHubViewController::Download(std::shared_ptr<IGame> game) {
    // The fetch has a fiber of its own, so this routine can look at its progress between frames.
    auto fetch = std::make_shared<Fibers::Fiber>(Fibers::FiberBucket::Update);
    fetch->Start(contentAvailability_->ResolveAsync(game));
    // Ended with this routine, so a cut download still clears its game's downloading mark.
    co_yield Fibers::Fiber::OnExit{[fetch] { fetch->Terminate(); }};
    // No percentage equals -1, so the first pass that finds the fetch running refreshes the rows
    // even at 0%.
    long lastShown = -1;
    for (;;) {
        if (fetch->IsTerminated()) {
            // Drawn once more however the fetch ended, so the row shows the state it left behind.
            Refresh();
            co_return;
        }
        // Rounded the same way as DownloadPercentText, so the rows are refreshed only when the
        // shown number changes: 0.421 and then 0.424 both give 42 and cause one refresh.
        const long percent =
            std::lrint(static_cast<double>(contentAvailability_->GetDownloadProgress(*game)) * 100.0);
        if (percent != lastShown) {
            lastShown = percent;
            Refresh();
        }
        co_yield nullptr;
    }
}

GamesHubUiSystemComposer::GamesHubUiSystemComposer(
    std::shared_ptr<IGameRegistry> gameRegistry, std::shared_ptr<ISelectedGameProvider> selectedGameProvider,
    std::shared_ptr<MainFlowTabs::IMainFlowTabsRegistry> mainFlowTabsRegistry,
    std::shared_ptr<CanvasViewPresentation::IViewPresenter> viewPresenter,
    std::shared_ptr<SystemContentLoader::ISystemContentLoader> contentLoader,
    std::shared_ptr<Lifetime::IGameSwitcher> gameSwitcher,
    std::shared_ptr<GameCore::GameContentAvailability> contentAvailability,
    std::shared_ptr<GameCore::IGameCoreInfoRegistry> infoRegistry) {
    auto assets = std::make_shared<GamesHubAssets>();
    // The registry, the selection provider and the content availability are copied here because
    // the controller below still needs them; moving them already would hand it null pointers.
    auto gatherer = std::make_shared<GamesHubViewDataGatherer>(gameRegistry, selectedGameProvider,
                                                               contentAvailability, std::move(infoRegistry));
    auto controller = std::make_shared<GamesHubViewController>(
        std::move(viewPresenter), assets, std::move(gatherer), std::move(gameRegistry),
        std::move(selectedGameProvider), std::move(gameSwitcher), std::move(contentAvailability),
        contentLoader);
    gamesHubViewController = controller;
    gamesHubTabController = std::make_shared<GamesHubTabController>(assets, controller);
    // Without a tabs registry both controllers are still built and exposed, but the hub gets no
    // tab.
    if (mainFlowTabsRegistry) mainFlowTabsRegistry->AddTabHandler(gamesHubTabController);
}

} // namespace KorvaneModules::GamesHub
