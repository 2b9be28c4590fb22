#pragma once

#include "core/di/SystemComposition.h"
#include "game/games_hub/GameId.h"
#include "game/games_hub/GameViewAssets.h"
#include "game/level_map/MainMapViewSource.h"
#include "platform/engine/core/Signal.h"

#include <functional>
#include <memory>

namespace KorvaneModules::GamesHub {
class IGameRegistry;
class ISelectedGameProvider;
} // namespace KorvaneModules::GamesHub

namespace Client::MainMap {
class IMainMapViewController;
}

namespace KorvaneModules::GamesHub::MainMap {

// The selected game's map; a selected game the registry does not know is reported once in a row.
class MultiGameMainMapAssetsDecorator final : public IGameHubMapAssets {
public:
    MultiGameMainMapAssetsDecorator(std::shared_ptr<IGameRegistry> gameRegistry,
                                    std::shared_ptr<ISelectedGameProvider> selectedGameProvider)
        : gameRegistry_(std::move(gameRegistry)), selectedGameProvider_(std::move(selectedGameProvider)) {}
    std::shared_ptr<IGameHubMapView> CreateView() override;
    // A missing game ends the routine without writing to the result, so the waiting code has to
    // cope with a holder that was not filled.
    Fibers::Routine CreateViewAsync(ViewResult<IGameHubMapView> result) override;

private:
    // Looked up again for each view and not kept, since the selection may have changed since the
    // last one.
    std::shared_ptr<IGameHubMapAssets> SelectedGameAssets();

    std::shared_ptr<IGameRegistry> gameRegistry_;
    std::shared_ptr<ISelectedGameProvider> selectedGameProvider_;
    GameId lastLoggedMissingGame_ = GameId::None;
    // Tells a first failure from a repeated one even when the missing id is None, the value the
    // field above starts with.
    bool hasLoggedMissingGame_ = false;
};

// The level map's view source: the selected game's map view is a level map view. A view that is
// not one is reported and put away, so the map controller keeps no view it cannot fill.
class SelectedGameMapViewAssets final : public Client::MainMap::IMapViewAssets {
public:
    // Takes any IGameHubMapAssets, so the conversion of views does not depend on how the game was
    // chosen.
    explicit SelectedGameMapViewAssets(std::shared_ptr<IGameHubMapAssets> hubAssets)
        : hubAssets_(std::move(hubAssets)) {}
    // Null when there is no view to give or when the view is of another kind; the caller has to
    // handle both alike.
    std::shared_ptr<Client::MainMap::IMapView> CreateView() override;
    Fibers::Routine CreateViewAsync(
        std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<Client::MainMap::IMapView>>> result)
        override;

private:
    std::shared_ptr<IGameHubMapAssets> hubAssets_;
};

class GamesHubMainMapAssetsSystemComposer final : public SystemComposition::ISystemComposer {
public:
    GamesHubMainMapAssetsSystemComposer(std::shared_ptr<IGameRegistry> gameRegistry,
                                        std::shared_ptr<ISelectedGameProvider> selectedGameProvider)
        : assets(std::make_shared<MultiGameMainMapAssetsDecorator>(std::move(gameRegistry),
                                                                   std::move(selectedGameProvider))),
          mapViewAssets(std::make_shared<SelectedGameMapViewAssets>(assets)) {}
    // Must stay declared before mapViewAssets: members are initialised in the order of
    // declaration, and the second is built from the first.
    std::shared_ptr<IGameHubMapAssets> assets;
    // The same decorator, as the level map asks for it.
    std::shared_ptr<Client::MainMap::IMapViewAssets> mapViewAssets;
};

// After a game switch the next showing of the map builds the newly selected game's map.
class GamesHubMainMapBridge {
public:
    GamesHubMainMapBridge(const std::shared_ptr<ISelectedGameProvider>& selectedGameProvider,
                          std::function<void()> unloadCurrentMapView);

private:
    std::function<void()> unloadCurrentMapView_;
    // Declared after the function its handler calls, and so destroyed before it.
    Engine::Subscription selectedChanged_;
};

// Publishes nothing; it exists to keep the bridge subscribed, so it has to be held for as long as
// a game switch should unload the map.
class GamesHubMainMapBridgeSystemComposer final : public SystemComposition::ISystemComposer {
public:
    GamesHubMainMapBridgeSystemComposer(
        std::shared_ptr<ISelectedGameProvider> selectedGameProvider,
        std::shared_ptr<Client::MainMap::IMainMapViewController> mainMapViewController);

private:
    // Must come before bridge_, whose constructor argument reads this field. The reverse order of
    // destruction also ends the bridge while the controller is still held.
    std::shared_ptr<Client::MainMap::IMainMapViewController> mainMapViewController_;
    // Held by value, so it lives exactly as long as the composer.
    GamesHubMainMapBridge bridge_;
};

} // namespace KorvaneModules::GamesHub::MainMap

namespace KorvaneModules::GamesHub::LevelWonBackground {

// The background of the level-won screen for the selected game. Both create calls go through the
// same lookup, so they share one record of the last missing id and do not report it twice.
class MultiGameLevelWonBackgroundAssetsDecorator final : public ILevelWonBackgroundAssets {
public:
    MultiGameLevelWonBackgroundAssetsDecorator(std::shared_ptr<IGameRegistry> gameRegistry,
                                               std::shared_ptr<ISelectedGameProvider> selectedGameProvider)
        : gameRegistry_(std::move(gameRegistry)), selectedGameProvider_(std::move(selectedGameProvider)) {}
    std::shared_ptr<ILevelWonBackgroundView> CreateView() override;
    Fibers::Routine CreateViewAsync(ViewResult<ILevelWonBackgroundView> result) override;

private:
    // Null for an unregistered game and also for a registered one that offers no background; only
    // the first is logged.
    std::shared_ptr<ILevelWonBackgroundAssets> SelectedGameAssets();

    std::shared_ptr<IGameRegistry> gameRegistry_;
    std::shared_ptr<ISelectedGameProvider> selectedGameProvider_;
    GameId lastLoggedMissingGame_ = GameId::None;
    bool hasLoggedMissingGame_ = false;
};

class GamesHubLevelWonBackgroundAssetsSystemComposer final : public SystemComposition::ISystemComposer {
public:
    GamesHubLevelWonBackgroundAssetsSystemComposer(
        std::shared_ptr<IGameRegistry> gameRegistry,
        std::shared_ptr<ISelectedGameProvider> selectedGameProvider)
        : assets(std::make_shared<MultiGameLevelWonBackgroundAssetsDecorator>(
              std::move(gameRegistry), std::move(selectedGameProvider))) {}
    // Shared ownership, so a user that copies the pointer can outlive the composer.
    std::shared_ptr<ILevelWonBackgroundAssets> assets;
};

} // namespace KorvaneModules::GamesHub::LevelWonBackground
