#pragma once

#include "platform/engine/core/Component.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/render/Bounds.h"

namespace KorvaneModules::Map {

// Sets the polygon on its object to a rectangle.
class MapPolygonRectangle : public Engine::ScriptBehaviour {
public:
    MapPolygonRectangle() = default;
    MapPolygonRectangle(const MapPolygonRectangle&) = default;

    // Authoring value, with no effect at run time.
    Engine::Vector2 GridSize() const { return gridSize_; }
    void SetGridSize(Engine::Vector2 size) { gridSize_ = size; }

    // Four corners from the object's origin, the object moved to the box's minimum corner; then
    // the polygon's responders are told.
    void SetBounds(const Engine::Bounds& box);

private:
    Engine::Vector2 gridSize_;
};

} // namespace KorvaneModules::Map
