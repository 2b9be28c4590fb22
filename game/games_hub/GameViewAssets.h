#pragma once

#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/Routine.h"
#include "foundation/view_framework/IView.h"

#include <cstdint>
#include <memory>

namespace KorvaneModules::GamesHub {

// What the main map hands a game's map view.
struct GameHubMapViewData {
    std::int32_t CurrentLevelIndex = 0;
    std::int32_t CurrentLevelNumber = 0;
    std::int32_t NumAvailableLevels = 0;
};

// A game's view on the home map.
class IGameHubMapView : public virtual ViewFramework::IView {
public:
    virtual void SetData(GameHubMapViewData data) = 0;
};

// The background of the level-won view.
class ILevelWonBackgroundView : public virtual ViewFramework::IView {};

template <class TView> using ViewResult = std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<TView>>>;

// Each call makes a new view, which the caller owns and destroys.
class IGameHubMapAssets {
public:
    virtual ~IGameHubMapAssets() = default;
    virtual std::shared_ptr<IGameHubMapView> CreateView() = 0;
    // Leaves the result empty when no view could be made.
    virtual Fibers::Routine CreateViewAsync(ViewResult<IGameHubMapView> result) = 0;
};

class ILevelWonBackgroundAssets {
public:
    virtual ~ILevelWonBackgroundAssets() = default;
    virtual std::shared_ptr<ILevelWonBackgroundView> CreateView() = 0;
    virtual Fibers::Routine CreateViewAsync(ViewResult<ILevelWonBackgroundView> result) = 0;
};

} // namespace KorvaneModules::GamesHub
