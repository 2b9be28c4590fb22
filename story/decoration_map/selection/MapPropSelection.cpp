/*
 * Carries out the selection of a prop: the request is checked when it is built, then RunAsync
 * blocks input, frames the prop, applies the stage and brings the camera back. MapProps works out
 * the framing from the request and the pivot, while ApplyStage records the stage and plays the
 * change on the map. The map can disappear during a wait, so the flow holds Refs and tests them
 * again before going on.
 */
#include "story/decoration_map/selection/MapPropSelection.h"

#include "core/fibers/FiberHelper.h"
#include "platform/engine/core/Transform.h"
#include "story/decoration_map/camera/MapCamera.h"
#include "story/decoration_map/input/MapInput.h"
#include "story/decoration_map/props/MapProps.h"
#include "story/decoration_map/view/MapView.h"

namespace KorvaneModules::Map {

// ---- request ------------------------------------------------------------------------------------
MapPropSelectionDTO::MapPropSelectionDTO(std::string id, int stageIndex,
                                         MapPropSelectionCameraBehavior cameraBehavior)
    : MapPropSelectionDTO(std::move(id), stageIndex, cameraBehavior, std::nullopt) {}

// Manual behavior and a camera override come only together: either one alone throws. The shorter
// constructor passes no override, so it rejects Manual.
MapPropSelectionDTO::MapPropSelectionDTO(std::string id, int stageIndex,
                                         MapPropSelectionCameraBehavior cameraBehavior,
                                         std::optional<MapPropSelectionCameraOverride> cameraOverride)
    : Id(std::move(id)), StageIndex(stageIndex), CameraBehavior(cameraBehavior),
      CameraOverride(std::move(cameraOverride)) {
    // Tests the member, as the parameter has already been moved from.
    if (Id.empty()) throw MapPropSelectionArgumentException("A prop selection needs a prop id.", "id");
    const bool manual = CameraBehavior == MapPropSelectionCameraBehavior::Manual;
    if (manual && !CameraOverride)
        throw MapPropSelectionArgumentException("Manual camera behavior needs a camera override.",
                                                "cameraOverride");
    if (!manual && CameraOverride)
        throw MapPropSelectionArgumentException("A camera override is only used by Manual camera behavior.",
                                                "cameraOverride");
}

// ---- framing ------------------------------------------------------------------------------------
bool MapProps::HasDTOCameraOverride(const MapPropSelectionDTO& dto) {
    // Looking at the behavior is enough: the constructor refuses Manual without an override, so
    // callers may dereference it.
    return dto.CameraBehavior == MapPropSelectionCameraBehavior::Manual;
}

bool MapProps::HasPivotPosOverride(const MapPropPivot& pivot) {
    return pivot.ZoomPivotOverride() != nullptr;
}

Engine::Vector2 MapProps::GetCameraPositionForProp(const MapPropPivot& pivot,
                                                   const MapPropSelectionDTO& dto) {
    // The request's override comes first, then the pivot's zoom pivot, then the pivot's own
    // position. The z coordinate is dropped.
    if (HasDTOCameraOverride(dto)) return dto.CameraOverride->Pos;
    const auto p = HasPivotPosOverride(pivot) ? pivot.ZoomPivotOverride()->transform()->position()
                                              : pivot.transform()->position();
    return {p.x, p.y};
}

float MapProps::GetZoomForProp(const MapPropPivot& pivot, const MapPropSelectionDTO& dto) {
    // A zoom pivot changes only the position, so the zoom has just two sources.
    return HasDTOCameraOverride(dto) ? dto.CameraOverride->Zoom : pivot.Zoom();
}

Fibers::Routine MapProps::CameraToProp(MapPropSelectionDTO dto, std::function<void()> onDone) {
    auto* pivot = GetPropPivot(dto.Id);
    auto* view = dynamic_cast<MapView*>(data_.view.get());
    // An unknown prop or a missing view ends the routine with no movement and no call to onDone.
    if (!pivot || !view) co_return;
    const auto position = GetCameraPositionForProp(*pivot, dto);
    const float zoom = GetZoomForProp(*pivot, dto);
    // Movement and zoom run side by side, and onDone follows when both are through. The targets
    // were worked out beforehand, so the pivot is not needed after the wait.
    co_yield Fibers::FiberHelper::RunParallel(view->CameraMovement()->AnimateMovement(position),
                                              view->Zoom()->AnimateZoom(zoom));
    if (onDone) onDone();
}

// ---- flow ---------------------------------------------------------------------------------------
Fibers::Routine MapPropSelectionFlow::ApplyStage(MapPropSelectionDTO dto) {
    // Recorded before anything is played, so the choice is kept even if the map is absent or goes
    // away during the animations.
    stageWriter_->Set(dto.Id, dto.StageIndex);
    auto* controller = mapFlow_->ViewController();
    auto* view = controller ? controller->View() : nullptr;
    if (!view) co_return;
    Engine::Ref<MapProps> props(view->Props());
    // The order matters: the exit animation plays on the old stage, the stage is swapped, and the
    // enter animation plays on the new one.
    co_yield props->PlayExitAnimationAsync(dto.Id);
    if (!props) co_return;
    co_yield props->SetPropStage(dto.Id, dto.StageIndex);
    if (!props) co_return;
    co_yield props->PlayEnterAnimationAsync(dto.Id);
}

Fibers::Routine MapPropSelectionFlow::RunAsync(MapPropSelectionDTO dto) {
    // Raised before the view is looked up, so listeners hear of the selection even when there is
    // no map.
    started_.Raise();
    auto* controller = mapFlow_->ViewController();
    Engine::Ref<MapView> view(controller ? controller->View() : nullptr);
    // Before the first map load there is no map to frame: the stage is still recorded.
    if (!view) {
        stageWriter_->Set(dto.Id, dto.StageIndex);
        ended_.Raise();
        co_return;
    }
    Engine::Ref<MapInputBlocker> blocker(view->InputBlocker());
    blocker->AddBlock();
    // Gives back the block added above when the fiber exits, whichever path it took. A blocker
    // destroyed by then has nothing to release.
    co_yield Fibers::FiberOnExit{[blocker] {
        if (auto* b = blocker.get()) b->RemoveBlock();
    }};
    // With None the camera never leaves its place, so there is nothing to save or restore.
    if (dto.CameraBehavior == MapPropSelectionCameraBehavior::None) {
        co_yield ApplyStage(dto);
        ended_.Raise();
        co_return;
    }
    // Read before CameraToProp moves the camera; this is where it returns at the end.
    const auto position = view->CameraMovement()->GetPosition();
    const float zoom = view->Zoom()->GetZoom();
    co_yield view->Props()->CameraToProp(dto, nullptr);
    co_yield ApplyStage(dto);
    if (!view) co_return;
    // Both routines are made while the view is known to exist, because listeners of ended_ run
    // before they are played. Raising it here also spares those listeners the wait for the
    // camera's way back.
    auto back = view->CameraMovement()->AnimateMovement(position);
    auto zoomBack = view->Zoom()->AnimateZoom(zoom);
    ended_.Raise();
    co_yield Fibers::FiberHelper::RunParallel(std::move(back), std::move(zoomBack));
}

Fibers::Routine MapPropRefresher::Refresh() {
    auto* controller = mapFlow_->ViewController();
    auto* view = controller ? controller->View() : nullptr;
    // Without a controller, a view or props there is nothing to refresh, and the routine ends at
    // once.
    if (view && view->Props()) co_yield view->Props()->RefreshLoadedProps();
}

} // namespace KorvaneModules::Map
