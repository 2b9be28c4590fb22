#pragma once

#include "foundation/runtime_tools/SerializableVector3.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Records a tool exchanges with the game to describe grids laid over a camera's view or a box of
// the world. Absent texts and arrays stay absent (std::nullopt), as in their exchanged form.
namespace KorvaneModules::SpatialTranslation {

struct CellInfo {
    std::int32_t Col = 0;
    std::int32_t Row = 0;
    std::optional<std::string> Label;
    SerializableVector3 WorldCenter;
    SerializableVector3 WorldMin;
    SerializableVector3 WorldMax;
};

// A grid over a camera's view; the percentages place its rectangle in the view.
struct GridDefinitionRequest {
    std::int32_t Cols = 0;
    std::int32_t Rows = 0;
    float ViewportWidthPct = 0.0f;
    float ViewportHeightPct = 0.0f;
    float ViewportBottomPct = 0.0f;
    float ViewportLeftPct = 0.0f;
    std::optional<std::string> CameraName;
    std::optional<std::string> Plane;
    float WorldY = 0.0f;
};

struct WorldGridDefinitionRequest {
    std::int32_t Cols = 0;
    std::int32_t Rows = 0;
    float WorldOriginX = 0.0f;
    float WorldOriginY = 0.0f;
    float WorldOriginZ = 0.0f;
    float WorldSizeX = 0.0f;
    float WorldSizeY = 0.0f;
    float WorldSizeZ = 0.0f;
    std::optional<std::string> Plane;
    std::optional<std::string> CameraName;
};

// A question asked of a grid; a column or row of -1 means none is given.
struct GridQuery {
    std::optional<std::string> GridId;
    std::optional<std::string> Type;
    std::optional<std::string> CellLabel;
    std::int32_t Col = -1;
    std::int32_t Row = -1;
    float ViewportX = 0.0f;
    float ViewportY = 0.0f;
    std::optional<std::string> RegionAnchor;
    std::int32_t RegionWidth = 0;
    std::int32_t RegionHeight = 0;
    bool IncludeDiagonals = false;
    std::int32_t BorderInset = 0;
    std::optional<std::string> TargetCellLabel;
    std::int32_t TargetCol = -1;
    std::int32_t TargetRow = -1;
    std::int32_t Count = 0;
    std::int32_t Seed = 0;
    std::optional<std::string> CameraName;
};

// A defined grid, the answer to a definition request.
struct GridSpatialContext {
    std::optional<std::string> GridId;
    std::optional<std::string> Anchor;
    std::int32_t Cols = 0;
    std::int32_t Rows = 0;
    SerializableVector3 WorldMin;
    SerializableVector3 WorldMax;
    SerializableVector3 WorldCenter;
    float WorldWidth = 0.0f;
    float WorldHeight = 0.0f;
    float CellWorldWidth = 0.0f;
    float CellWorldHeight = 0.0f;
    std::optional<std::vector<CellInfo>> Cells;
    SerializableVector3 CameraPosition;
    float CameraOrthoSize = 0.0f;
    std::optional<std::string> Plane;
    float ViewportMinX = 0.0f;
    float ViewportMinY = 0.0f;
    float ViewportMaxX = 0.0f;
    float ViewportMaxY = 0.0f;
};

} // namespace KorvaneModules::SpatialTranslation
