/*
 * Plans a grid of camera stops over the map and moves the camera through them. Initialize obtains
 * the geometry, builds one axis of columns and one of rows, and joins them into the stop list that
 * the fibers then read. For each stop, RunPass moves the camera, waits for the map to go idle and
 * then holds, either with the recorder's window open or for a plain hold. An initialization has to
 * succeed first, because a pass over an empty list does nothing.
 */
#include "devtools/map_benchmark/MapBenchmarkSweep.h"

#include "devtools/map_benchmark/MapBenchmarkConstants.h"
#include "devtools/map_benchmark/MapBenchmarkEnvironment.h"
#include "devtools/map_benchmark/MapBenchmarkMarkers.h"
#include "devtools/map_benchmark/MapBenchmarkQuiescence.h"
#include "devtools/map_benchmark/MapBenchmarkRecorder.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/Camera.h"
#include "story/decoration_map/camera/MapCamera.h"
#include "story/decoration_map/facade/MapFacade.h"
#include "story/decoration_map/view/MapContent.h"
#include "story/decoration_map/view/MapView.h"

#include <cmath>

namespace Client::Map {

// A sweep of more stops than this is a broken map or camera, not a map to benchmark.
constexpr std::size_t kMaxAxisPositions = 10000;

std::optional<MapBenchmarkGeometry> MapBenchmarkGeometry::Read(KorvaneModules::Map::IMapFacade& mapFacade) {
    auto* view = mapFacade.CurrentMapView();
    if (view == nullptr) return std::nullopt;
    auto* mapCamera = view->Camera();
    auto* camera = mapCamera ? mapCamera->Camera() : nullptr;
    auto* content = view->Content();
    auto* limits = content ? content->mapLimits.get() : nullptr;
    if (camera == nullptr || limits == nullptr) return std::nullopt;
    MapBenchmarkGeometry geometry;
    // The orthographic size is half the view's height, hence the doubling: size 5 at aspect 0.5
    // gives a view 10 high and 5 wide.
    geometry.viewHeight = 2.0f * camera->orthographicSize();
    geometry.viewWidth = geometry.viewHeight * camera->aspect();
    // The limits object's scale is taken directly as the map's width and height, and its position
    // as the map's centre.
    const auto scale = limits->transform()->localScale();
    const auto position = limits->transform()->position();
    geometry.mapSize = {scale.x, scale.y};
    geometry.mapCentre = {position.x, position.y};
    return geometry;
}

MapBenchmarkSweep::MapBenchmarkSweep(std::shared_ptr<KorvaneModules::Map::IMapFacade> mapFacade,
                                     std::shared_ptr<const MapBenchmarkEnvironment> environment,
                                     GeometrySource geometry)
    : mapFacade_(std::move(mapFacade)), environment_(std::move(environment)), geometry_(std::move(geometry)) {
    // Calling an empty std::function would throw, so without a source the geometry comes from the
    // map view on screen.
    if (!geometry_) geometry_ = &MapBenchmarkGeometry::Read;
}

std::vector<float> MapBenchmarkSweep::BuildAxis(float from, float to, float step, float fallback) {
    // The step must point from start to end. Equal ends, a zero step and NaN fail both tests and
    // lead to the fallback.
    const bool forward = step > 0 && from < to;
    const bool backward = step < 0 && from > to;
    if (!(forward || backward) || !std::isfinite(from) || !std::isfinite(to) || !std::isfinite(step))
        return {fallback};
    std::vector<float> axis;
    // Each value is computed from the start instead of by repeated adding, so rounding errors do
    // not pile up. From 0 to 10 by 4 gives 0, 4, 8 here, and the end is added below.
    for (float value = from; forward ? value < to : value > to;
         value = from + step * static_cast<float>(axis.size())) {
        axis.push_back(value);
        // Bounds the list when the step is tiny against the range. The end is still appended, so
        // an axis holds at most one position more than the cap.
        if (axis.size() >= kMaxAxisPositions) break;
    }
    // The loop stops short of the end, so this adds no duplicate; the last gap may be smaller than
    // a step.
    axis.push_back(to);
    return axis;
}

std::vector<Engine::Vector2> MapBenchmarkSweep::BuildStops(const std::vector<float>& columns,
                                                           const std::vector<float>& rows) {
    std::vector<Engine::Vector2> stops;
    stops.reserve(columns.size() * rows.size());
    for (std::size_t row = 0; row < rows.size(); ++row) {
        for (std::size_t i = 0; i < columns.size(); ++i) {
            // Odd rows run backwards, columns 2, 1, 0 for three, so the camera drops straight down
            // at a row's end instead of crossing the whole map again.
            const std::size_t column = row % 2 == 0 ? i : columns.size() - 1 - i;
            stops.emplace_back(columns[column], rows[row]);
        }
    }
    return stops;
}

bool MapBenchmarkSweep::Initialize() {
    // Cleared before anything can fail, so stops from an earlier map never outlive a failed
    // initialization.
    stops_.clear();
    if (!mapFacade_) return false;
    return InitializeFrom(geometry_(*mapFacade_));
}

bool MapBenchmarkSweep::InitializeFrom(const std::optional<MapBenchmarkGeometry>& geometry) {
    stops_.clear();
    if (!geometry) return false;
    // The share of the view by which the camera advances: with a fifth kept as overlap, a view 10
    // wide moves on by 8.
    const float keep = 1.0f - MapBenchmarkConstants::OverlapFraction;
    stepX_ = geometry->viewWidth * keep;
    stepY_ = geometry->viewHeight * keep;
    // The camera centre stays half a view inside the map's edges. A map 30 wide seen through a
    // view 10 wide gives 10 either side of the centre, so the columns lie at -10, -2, 6 and 10
    // from it. A map narrower than the view gives a negative half, which BuildAxis answers with
    // the centre alone.
    const float halfX = (geometry->mapSize.x - geometry->viewWidth) / 2.0f;
    const float halfY = (geometry->mapSize.y - geometry->viewHeight) / 2.0f;
    const float cx = geometry->mapCentre.x, cy = geometry->mapCentre.y;
    const auto columns = BuildAxis(cx - halfX, cx + halfX, stepX_, cx);
    // Rows start at the largest y and go down, which is why the step is negated.
    const auto rows = BuildAxis(cy + halfY, cy - halfY, -stepY_, cy);
    stops_ = BuildStops(columns, rows);
    return !stops_.empty();
}

Fibers::Routine MapBenchmarkSweep::ResetToOrigin() {
    co_yield mapFacade_->SetCameraPosition(Origin(), std::string());
}

Fibers::Routine MapBenchmarkSweep::Settle(float seconds) {
    float elapsed = 0.0f;
    while (elapsed < seconds) {
        co_yield nullptr;
        // Read after the yield, so the time added is that of the frame just reached. The wait can
        // overshoot by up to one frame.
        elapsed += environment_->frameTime();
    }
}

// Names and pointers are taken by value because the coroutine keeps them across yields, where
// references could dangle. The sweep itself must outlive the routine. The recorder is used in
// timing passes only, quiescence in both kinds.
Fibers::Routine MapBenchmarkSweep::RunPass(std::string phaseName, std::string passName, bool isTimingPass,
                                           std::shared_ptr<MapBenchmarkRecorder> recorder,
                                           std::shared_ptr<MapBenchmarkQuiescence> quiescence) {
    for (int i = 0; i < StopCount(); ++i) {
        co_yield mapFacade_->SetCameraPosition(stops_[static_cast<std::size_t>(i)], std::string());
        MapBenchmarkMarkers::HoldBegin(passName, phaseName, i, environment_->realTime());
        if (isTimingPass) {
            recorder->BeginStop(i);
            // Kept shut while the map settles, so that the camera move and the loading it causes
            // stay out of the measured window.
            recorder->SetWindow(false);
        }
        co_yield quiescence->WaitForIdle(MapBenchmarkConstants::StopQuiescenceFrames,
                                         MapBenchmarkConstants::MaxSettleSeconds);
        if (isTimingPass) {
            // A stop that did not go idle in time is noted and still measured, so a timing pass
            // covers the same stops either way.
            if (quiescence->LastWaitTimedOut()) recorder->RecordSettleTimeout();
            recorder->SetWindow(true);
            co_yield Settle(MapBenchmarkConstants::MeasurementWindowSeconds);
            recorder->SetWindow(false);
            recorder->EndStop();
        } else {
            co_yield Settle(MapBenchmarkConstants::PssHoldSeconds);
        }
        MapBenchmarkMarkers::HoldEnd(passName, phaseName, i);
    }
}

} // namespace Client::Map
