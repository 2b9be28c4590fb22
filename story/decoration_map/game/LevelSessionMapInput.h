#pragma once

#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"

#include <memory>
#include <vector>

namespace Engine {
class GameObject;
}
namespace KorvaneModules::LevelAbstractions {
class ILevelSessionEvents;
}
namespace KorvaneModules::Map {
class IMapFacade;
class IView;
} // namespace KorvaneModules::Map

namespace Client::MapClient {

// The map takes no input while a level session runs: it stays drawn under the level's screens,
// where a tap on the board would otherwise land on the map's task button or drag the map.
// Holds one block on the map view on screen; a view that arrives during a session gets it anew.
class LevelSessionMapInput {
public:
    LevelSessionMapInput(
        std::shared_ptr<KorvaneModules::Map::IMapFacade> mapFacade,
        std::shared_ptr<KorvaneModules::LevelAbstractions::ILevelSessionEvents> levelSessionEvents);

    bool IsBlocking() const { return blockedView_.get() != nullptr; }

private:
    void OnMapViewLoaded(KorvaneModules::Map::IView* view);
    void Refresh();

    std::shared_ptr<KorvaneModules::Map::IMapFacade> mapFacade_;
    Engine::Ref<Engine::GameObject> view_;
    // The view that holds this block, so that it is added and removed once per view.
    Engine::Ref<Engine::GameObject> blockedView_;
    // A flag, not a count: a session whose end was never raised (it failed) ends with the next.
    bool isSessionRunning_ = false;
    std::vector<Engine::Subscription> subscriptions_;
};

} // namespace Client::MapClient
