#pragma once

#include "platform/engine/core/Component.h"
#include "story/decoration_map/fog/IMapPolygonResponder.h"

#include <memory>
#include <optional>
#include <string>

namespace Engine {
class Material;
}

namespace KorvaneModules::Map {

class PolygonBodyMesh;
class PolygonPerimeter;
class PolygonStampAnimator;
class PolygonStampPool;

// Draws the fog of the polygon on its object: the filled shape and a ring of stamps that drift
// along the outline and turn.
class MapFogRenderer : public Engine::ScriptBehaviour, public IMapPolygonResponder {
public:
    MapFogRenderer();
    MapFogRenderer(const MapFogRenderer& other);
    ~MapFogRenderer() override;

    // Template settings.
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
    float stampSize = 500.0f;
    float stampDistance = 290.0f;
    float stampRotationStepDegrees = 70.0f;
    float stampRotationSpeedDegreesPerSec = 20.0f;
    float stampMoveSpeedUnitsPerSec = 60.0f;

    const std::shared_ptr<Engine::Material>& Material() const { return material_; }
    void SetMaterial(std::shared_ptr<Engine::Material> material);

    void PolygonChanged(MapPolygon& polygon) override;
    // Rebuilds every helper from scratch.
    void CleanOldChildren();

    // round-half-even(perimeter / distance), at least 1.
    static int StampCount(float perimeter, float distance);

    // For tests and tools.
    const PolygonBodyMesh* bodyMesh() const { return bodyMesh_.get(); }
    const PolygonStampPool* stampPool() const { return stampPool_.get(); }
    const PolygonStampAnimator* animator() const { return animator_.get(); }
    const PolygonPerimeter* perimeter() const { return perimeter_ ? &*perimeter_ : nullptr; }

protected:
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    void EnsureHelpers();
    void Rebuild();
    void PlaceStamps();

    std::shared_ptr<Engine::Material> material_;
    std::unique_ptr<PolygonBodyMesh> bodyMesh_;
    std::unique_ptr<PolygonStampPool> stampPool_;
    std::unique_ptr<PolygonStampAnimator> animator_;
    std::unique_ptr<PolygonPerimeter> perimeter_;
};

} // namespace KorvaneModules::Map
