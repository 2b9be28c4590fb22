#pragma once

#include "core/fibers/Routine.h"
#include "platform/engine/math/Vector2.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace KorvaneModules::Map {
class IMapFacade;
}

namespace Client::Map {

struct MapBenchmarkEnvironment;
class MapBenchmarkQuiescence;
class MapBenchmarkRecorder;

// The map's extent and the camera's view, in world units.
struct MapBenchmarkGeometry {
    float viewWidth = 0;
    float viewHeight = 0;
    Engine::Vector2 mapCentre;
    Engine::Vector2 mapSize;

    // From the map view on screen: its camera's view and its limits' transform. None while there
    // is no map view, no limits or no engine camera.
    static std::optional<MapBenchmarkGeometry> Read(KorvaneModules::Map::IMapFacade& mapFacade);
};

// The camera stops that cover every camera centre the map allows: a serpentine raster from the
// top row down, neighbouring stops overlapping by a fifth of the view.
class MapBenchmarkSweep {
public:
    using GeometrySource =
        std::function<std::optional<MapBenchmarkGeometry>(KorvaneModules::Map::IMapFacade&)>;

    MapBenchmarkSweep(std::shared_ptr<KorvaneModules::Map::IMapFacade> mapFacade,
                      std::shared_ptr<const MapBenchmarkEnvironment> environment,
                      GeometrySource geometry = {});

    bool Initialize();
    bool InitializeFrom(const std::optional<MapBenchmarkGeometry>& geometry);
    Fibers::Routine ResetToOrigin();
    Fibers::Routine RunPass(std::string phaseName, std::string passName, bool isTimingPass,
                            std::shared_ptr<MapBenchmarkRecorder> recorder,
                            std::shared_ptr<MapBenchmarkQuiescence> quiescence);
    // Whole frames until their frame times add up to `seconds`.
    Fibers::Routine Settle(float seconds);

    int StopCount() const { return static_cast<int>(stops_.size()); }
    float StepX() const { return stepX_; }
    float StepY() const { return stepY_; }
    Engine::Vector2 Origin() const { return stops_.empty() ? Engine::Vector2() : stops_.front(); }
    const std::vector<Engine::Vector2>& Stops() const { return stops_; }

    // Positions from `from` towards `to` by `step`, ending exactly at `to`; the one position
    // `fallback` for an empty range or a step of 0 or the wrong sign.
    static std::vector<float> BuildAxis(float from, float to, float step, float fallback);
    // Rows in order, columns left to right on even rows and right to left on odd ones.
    static std::vector<Engine::Vector2> BuildStops(const std::vector<float>& columns,
                                                   const std::vector<float>& rows);

private:
    std::shared_ptr<KorvaneModules::Map::IMapFacade> mapFacade_;
    std::shared_ptr<const MapBenchmarkEnvironment> environment_;
    GeometrySource geometry_;
    std::vector<Engine::Vector2> stops_;
    float stepX_ = 0, stepY_ = 0;
};

} // namespace Client::Map
