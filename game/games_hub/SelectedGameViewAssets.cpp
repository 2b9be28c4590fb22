/*
 * Builds the map view and the level-won background view of the selected game, and drops the
 * current map view when the selection changes. A create call looks up the selected game, takes
 * that game's own assets object and forwards to it; a missing game gives no view and a logged
 * error. The level map's calls take one step more, in which the game's view is turned into the map
 * view type or destroyed. The asynchronous versions do the same inside routines and hand the view
 * over through a result holder.
 */
#include "game/games_hub/SelectedGameViewAssets.h"

#include "game/games_hub/GameRegistry.h"
#include "game/games_hub/IGame.h"
#include "game/games_hub/SelectedGameProvider.h"
#include "game/level_map/MainMapViewController.h"
#include "platform/engine/core/Debug.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"

namespace KorvaneModules::GamesHub {

namespace {

// The selected game, or none with one error per missing id in a row.
std::shared_ptr<IGame> SelectedGame(IGameRegistry& registry, ISelectedGameProvider& selection,
                                    GameId& lastLogged, bool& hasLogged, const char* decorator,
                                    const char* consequence) {
    // Read once, so the lookup, the message and the remembered id all speak of the same game.
    const GameId selected = selection.Selected();
    std::shared_ptr<IGame> game = registry.TryGet(selected);
    if (game) return game;
    // Missing ids x, x, y, x give three errors, for x, y and x again. A successful lookup leaves
    // the remembered id as it is.
    if (!hasLogged || !(selected == lastLogged)) {
        Engine::Debug::LogError(std::string(decorator) + ": no game registered with id '" +
                                selected.ToString() + "'. " + consequence +
                                " cannot be built — check that a game core is installed and its IBootPlugin "
                                "registered an IGame.");
        lastLogged = selected;
        hasLogged = true;
    }
    return nullptr;
}

// The function and the result are taken by value because a coroutine keeps its parameters in its
// frame, while references could dangle once the caller returns. The lambdas passed in capture the
// decorator, which must therefore live until the assets have been fetched.
template <class TAssets, class TView>
Fibers::Routine CreateWith(std::function<std::shared_ptr<TAssets>()> assetsOfSelectedGame,
                           ViewResult<TView> result) {
    std::shared_ptr<TAssets> assets = assetsOfSelectedGame();
    // The result is left untouched here, so the caller finds whatever value it put in.
    if (!assets) co_return;
    co_yield assets->CreateViewAsync(std::move(result));
}

} // namespace

namespace MainMap {

std::shared_ptr<IGameHubMapAssets> MultiGameMainMapAssetsDecorator::SelectedGameAssets() {
    auto game = SelectedGame(*gameRegistry_, *selectedGameProvider_, lastLoggedMissingGame_,
                             hasLoggedMissingGame_, "MultiGameMainMapAssetsDecorator", "Map");
    // Null also when the game is registered but has no map assets; that case is not logged.
    return game ? game->HubMapAssets() : nullptr;
}

std::shared_ptr<IGameHubMapView> MultiGameMainMapAssetsDecorator::CreateView() {
    auto assets = SelectedGameAssets();
    return assets ? assets->CreateView() : nullptr;
}

Fibers::Routine MultiGameMainMapAssetsDecorator::CreateViewAsync(ViewResult<IGameHubMapView> result) {
    return CreateWith<IGameHubMapAssets, IGameHubMapView>([this] { return SelectedGameAssets(); },
                                                          std::move(result));
}

namespace {

std::shared_ptr<Client::MainMap::IMapView> AsMapView(std::shared_ptr<IGameHubMapView> view) {
    // No view means there is nothing to convert or destroy, so it passes through without a second
    // error.
    if (view == nullptr) return nullptr;
    auto mapView = std::dynamic_pointer_cast<Client::MainMap::IMapView>(view);
    if (mapView == nullptr) {
        Engine::Debug::LogError(
            "SelectedGameMapViewAssets: the selected game's map view is not a level map view.");
        // The caller gets null and could not remove the object itself, so it would stay behind in
        // the scene.
        Engine::Object::Destroy(view->ViewGameObject());
    }
    return mapView;
}

// A free function that holds the assets by value, so the routine keeps them alive even if the
// SelectedGameMapViewAssets that started it goes away.
Fibers::Routine CreateMapViewAsync(
    std::shared_ptr<IGameHubMapAssets> hubAssets,
    std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<Client::MainMap::IMapView>>> result) {
    // A separate holder is needed because the game's assets fill in an IGameHubMapView, not the
    // IMapView the caller waits for.
    auto hubView = std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<IGameHubMapView>>>();
    co_yield hubAssets->CreateViewAsync(hubView);
    // Written in every outcome, so a missing or unsuitable view arrives as null.
    result->value = AsMapView(std::move(hubView->value));
}

} // namespace

std::shared_ptr<Client::MainMap::IMapView> SelectedGameMapViewAssets::CreateView() {
    return AsMapView(hubAssets_->CreateView());
}

Fibers::Routine SelectedGameMapViewAssets::CreateViewAsync(
    std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<Client::MainMap::IMapView>>> result) {
    return CreateMapViewAsync(hubAssets_, std::move(result));
}

GamesHubMainMapBridge::GamesHubMainMapBridge(
    const std::shared_ptr<ISelectedGameProvider>& selectedGameProvider,
    std::function<void()> unloadCurrentMapView)
    : unloadCurrentMapView_(std::move(unloadCurrentMapView)) {
    // The handler keeps the address of this bridge, so the bridge must stay where it was built for
    // as long as it is subscribed.
    selectedChanged_ = selectedGameProvider->SelectedChanged().Subscribe([this](const GameId&) {
        // Calling an empty std::function would throw.
        if (unloadCurrentMapView_) unloadCurrentMapView_();
    });
}

GamesHubMainMapBridgeSystemComposer::GamesHubMainMapBridgeSystemComposer(
    std::shared_ptr<ISelectedGameProvider> selectedGameProvider,
    std::shared_ptr<Client::MainMap::IMainMapViewController> mainMapViewController)
    : mainMapViewController_(std::move(mainMapViewController)),
      bridge_(selectedGameProvider, [controller = mainMapViewController_.get()] {
          if (controller != nullptr) controller->UnloadCurrentMapView();
      }) {}

} // namespace MainMap

namespace LevelWonBackground {

// Works as its map counterpart does, but with its own record of the last missing id, so the same
// missing game is reported once by each of the two.
std::shared_ptr<ILevelWonBackgroundAssets> MultiGameLevelWonBackgroundAssetsDecorator::SelectedGameAssets() {
    auto game =
        SelectedGame(*gameRegistry_, *selectedGameProvider_, lastLoggedMissingGame_, hasLoggedMissingGame_,
                     "MultiGameLevelWonBackgroundAssetsDecorator", "Background");
    return game ? game->LevelWonBackgroundAssets() : nullptr;
}

std::shared_ptr<ILevelWonBackgroundView> MultiGameLevelWonBackgroundAssetsDecorator::CreateView() {
    auto assets = SelectedGameAssets();
    return assets ? assets->CreateView() : nullptr;
}

Fibers::Routine
MultiGameLevelWonBackgroundAssetsDecorator::CreateViewAsync(ViewResult<ILevelWonBackgroundView> result) {
    return CreateWith<ILevelWonBackgroundAssets, ILevelWonBackgroundView>(
        [this] { return SelectedGameAssets(); }, std::move(result));
}

} // namespace LevelWonBackground

} // namespace KorvaneModules::GamesHub
