#pragma once

#include "foundation/runtime_tools/SerializableVector3.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A scene's world as anchors (points, paths, zones, surfaces) and relations between them.
namespace KorvaneModules::SpatialTranslation::Trellum {

using KorvaneModules::SpatialTranslation::SerializableVector3;

enum class TrellumAnchorKind : std::int32_t { Point = 0, Path = 1, Zone = 2, Surface = 3 };
enum class TrellumRelationKind : std::int32_t {
    Contains = 0,
    Adjacent = 1,
    ConnectsTo = 2,
    Supports = 3,
    PartOf = 4
};

// An axis-aligned box.
struct TrellumBoundsData {
    float MinX = 0.0f;
    float MinY = 0.0f;
    float MinZ = 0.0f;
    float MaxX = 0.0f;
    float MaxY = 0.0f;
    float MaxZ = 0.0f;

    TrellumBoundsData() = default;
    TrellumBoundsData(float minX, float minY, float minZ, float maxX, float maxY, float maxZ)
        : MinX(minX), MinY(minY), MinZ(minZ), MaxX(maxX), MaxY(maxY), MaxZ(maxZ) {}

    // Faces included; a NaN coordinate or an inverted axis contains nothing.
    bool ContainsPoint(float x, float y, float z) const {
        return MinX <= x && x <= MaxX && MinY <= y && y <= MaxY && MinZ <= z && z <= MaxZ;
    }
};

// Kind holds a TrellumAnchorKind member name.
struct TrellumAnchorData {
    std::optional<std::string> Id;
    std::optional<std::string> Kind;
    std::optional<std::string> Label;
    std::optional<std::string> SemanticRole;
    std::optional<std::string> ZoneMembership;
    SerializableVector3 WorldPosition;
    TrellumBoundsData Bounds;
    std::optional<std::vector<std::string>> CustomProperties;
};

// Kind holds a TrellumRelationKind member name.
struct TrellumRelationData {
    std::optional<std::string> FromId;
    std::optional<std::string> ToId;
    std::optional<std::string> Kind;
    std::optional<std::string> Provenance;
    float ProximityDistance = 0.0f;
};

struct WorldIRData {
    std::optional<std::string> SceneName;
    std::optional<std::string> BuildTimestamp;
    std::int32_t AnchorCount = 0;
    std::int32_t RelationCount = 0;
    std::optional<std::vector<TrellumAnchorData>> Anchors;
    std::optional<std::vector<TrellumRelationData>> Relations;
};

} // namespace KorvaneModules::SpatialTranslation::Trellum
