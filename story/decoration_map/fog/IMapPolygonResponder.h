#pragma once

namespace KorvaneModules::Map {

class MapPolygon;

// Told when the polygon on its object changed (enabled, or set to a rectangle).
class IMapPolygonResponder {
public:
    virtual ~IMapPolygonResponder() = default;
    virtual void PolygonChanged(MapPolygon& polygon) = 0;
};

} // namespace KorvaneModules::Map
