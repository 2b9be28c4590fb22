#pragma once

#include "story/map/MapState.h"

#include <memory>
#include <string>
#include <vector>

namespace Korvane {
class IUserSettings;
}

namespace KorvaneModules::Map {

// The package's only access to the maps the player has had loaded.
class MapStateController {
public:
    explicit MapStateController(std::shared_ptr<Korvane::IUserSettings> userSettings)
        : userSettings_(std::move(userSettings)) {}

    // Appends `id` once, in first-visit order, and asks for a save when it was new.
    void SetVisitedMap(const std::string& id);
    // The record's own list, read fresh from the store; empty when the store hands out no record.
    const std::vector<std::string>& GetVisitedMaps();

private:
    std::shared_ptr<MapState> State();

    std::shared_ptr<Korvane::IUserSettings> userSettings_;
    std::shared_ptr<MapState> held_;
};

} // namespace KorvaneModules::Map
