#pragma once

#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/Routine.h"
#include "foundation/view_framework/IView.h"

#include <cstdint>
#include <memory>

// What the level map needs of the games hub: the selected game's map view, made by its map
// assets, and the data the view shows. The hub's own map-asset types fill these roles.
namespace Client::MainMap {

struct MapViewData {
    std::int32_t CurrentLevelIndex = 0;  // zero-based, the level to play next
    std::int32_t CurrentLevelNumber = 0; // the number shown to the player
    std::int32_t NumAvailableLevels = 0;
};

class IMapView : public virtual KorvaneModules::ViewFramework::IView {
public:
    virtual void SetData(const MapViewData& data) = 0;
};

class IMapViewAssets {
public:
    virtual ~IMapViewAssets() = default;
    // None when no game provides a map.
    virtual std::shared_ptr<IMapView> CreateView() = 0;
    virtual Fibers::Routine
    CreateViewAsync(std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<IMapView>>> result) = 0;
};

} // namespace Client::MainMap
