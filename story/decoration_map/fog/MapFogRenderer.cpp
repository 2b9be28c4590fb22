/*
 * Keeps a fog body mesh and a ring of stamps in step with the polygon on the same object.
 * Enabling, a polygon change and a full clean all lead to Rebuild, which redraws the body,
 * measures the outline and sizes the stamp pool. Update then only advances the animator and places
 * the existing stamps again. The helpers must exist before Rebuild, so EnsureHelpers runs ahead of
 * it on each of these paths.
 */
#include "story/decoration_map/fog/MapFogRenderer.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/math/Mathf.h"
#include "story/decoration_map/fog/MapPolygon.h"
#include "story/decoration_map/fog/PolygonBodyMesh.h"
#include "story/decoration_map/fog/PolygonChildUtilities.h"
#include "story/decoration_map/fog/PolygonPerimeter.h"
#include "story/decoration_map/fog/PolygonStampAnimator.h"
#include "story/decoration_map/fog/PolygonStampPlacement.h"
#include "story/decoration_map/fog/PolygonStampPool.h"

#include <algorithm>
#include <cmath>

namespace KorvaneModules::Map {

// Defined here and not in the header, because the unique pointers need the helpers' full types to
// destroy them.
MapFogRenderer::MapFogRenderer() = default;
MapFogRenderer::~MapFogRenderer() = default;

// A copy has the settings; its helpers are made when it is first enabled.
MapFogRenderer::MapFogRenderer(const MapFogRenderer& other)
    : ScriptBehaviour(other), IMapPolygonResponder(other), sortingLayerName(other.sortingLayerName),
      sortingOrder(other.sortingOrder), stampSize(other.stampSize), stampDistance(other.stampDistance),
      stampRotationStepDegrees(other.stampRotationStepDegrees),
      stampRotationSpeedDegreesPerSec(other.stampRotationSpeedDegreesPerSec),
      stampMoveSpeedUnitsPerSec(other.stampMoveSpeedUnitsPerSec), material_(other.material_) {}

// With the default distance of 290, a perimeter of 2000 gives 6.9 and so 7 stamps, while 725 gives
// exactly 2.5 and so 2.
int MapFogRenderer::StampCount(float perimeter, float distance) {
    // The default rounding mode rounds halves to even.
    const float count = std::nearbyint(perimeter / distance);
    // The cap comes before the cast, since converting a float too large for int is undefined. A
    // NaN fails the comparison and gives 1.
    return count >= 1.0f ? static_cast<int>(std::min(count, 1.0e6f)) : 1;
}

void MapFogRenderer::SetMaterial(std::shared_ptr<Engine::Material> material) {
    material_ = std::move(material);
    // Helpers already made are updated at once; those made later get material_ from Rebuild.
    if (bodyMesh_) bodyMesh_->SetMaterial(material_);
    if (stampPool_) stampPool_->SetMaterial(material_);
}

void MapFogRenderer::EnsureHelpers() {
    // The mesh and the pool are built on the object, so without one they stay null and Rebuild
    // returns early.
    if (gameObject() == nullptr) return;
    if (!bodyMesh_) bodyMesh_ = std::make_unique<PolygonBodyMesh>(*gameObject());
    if (!stampPool_) stampPool_ = std::make_unique<PolygonStampPool>(*gameObject());
    if (!animator_) animator_ = std::make_unique<PolygonStampAnimator>();
}

void MapFogRenderer::OnEnable() {
    EnsureHelpers();
    if (!stampPool_) return;
    stampPool_->SyncFromChildren();
    PolygonChildUtilities::DestroyChildrenNamed(transform(), "PolygonQuad");
    animator_->ResetClock();
    Rebuild();
}

void MapFogRenderer::PolygonChanged(MapPolygon& /*polygon*/) {
    EnsureHelpers();
    Rebuild();
}

void MapFogRenderer::CleanOldChildren() {
    if (bodyMesh_) bodyMesh_->Dispose();
    if (stampPool_) stampPool_->Dispose();
    PolygonChildUtilities::DestroyAllChildren(transform());
    // animator_ is left alone, so the new ring carries on from the current offsets.
    bodyMesh_.reset();
    stampPool_.reset();
    perimeter_.reset();
    EnsureHelpers();
    Rebuild();
}

void MapFogRenderer::Rebuild() {
    if (!bodyMesh_ || !stampPool_) return;
    const MapPolygon* polygon = gameObject()->GetComponent<MapPolygon>();
    // Fewer than three vertices enclose no area. Dropping perimeter_ also stops Update.
    if (polygon == nullptr || polygon->Vertices().size() < 3) {
        bodyMesh_->Clear();
        stampPool_->Clear();
        perimeter_.reset();
        return;
    }
    const auto& vertices = polygon->Vertices();
    bodyMesh_->Rebuild(vertices, material_, sortingLayerName, sortingOrder);
    perimeter_ = std::make_unique<PolygonPerimeter>(vertices);
    // Keeps a zero distance out of the division in StampCount. The body stays drawn, and only the
    // ring is removed.
    if (perimeter_->Total() < Engine::Mathf::Epsilon || stampDistance < Engine::Mathf::Epsilon) {
        stampPool_->Clear();
        return;
    }
    const int count = StampCount(perimeter_->Total(), stampDistance);
    stampPool_->SyncFromChildren();
    stampPool_->EnsureCount(count, material_, sortingLayerName, sortingOrder);
    PlaceStamps();
}

void MapFogRenderer::PlaceStamps() {
    PolygonStampPlacement::Apply(stampPool_->Stamps(), *perimeter_, animator_->PerimeterOffset(),
                                 animator_->RotationOffsetDegrees(), stampRotationStepDegrees, stampSize);
}

void MapFogRenderer::Update() {
    if (!perimeter_ || !stampPool_ || stampPool_->Count() == 0) return;
    // Stamps are moved only when the animator reports a change.
    if (animator_->TickAndWrap(stampRotationSpeedDegreesPerSec, stampMoveSpeedUnitsPerSec,
                               perimeter_->Total())) {
        PlaceStamps();
    }
}

void MapFogRenderer::OnDestroy() {
    if (bodyMesh_) bodyMesh_->Dispose();
    if (stampPool_) stampPool_->Dispose();
}

} // namespace KorvaneModules::Map
