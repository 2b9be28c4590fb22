/*
 * Forwards the facade's view operations to the parts of the current map view. Each call looks the
 * view up afresh through the flow's controller and then tests the part it needs, so nothing is
 * cached across a map change and a missing view or part turns the call into a no-op.
 */
#include "story/decoration_map/facade/MapFacade.h"

#include "story/decoration_map/camera/MapCamera.h"
#include "story/decoration_map/input/MapInput.h"
#include "story/decoration_map/state/MapStateController.h"

namespace KorvaneModules::Map {

// The controller and its view can each be null, so callers must test the result.
MapView* MapFacade::View() const {
    auto* controller = mapFlow_->ViewController();
    return controller ? controller->View() : nullptr;
}

std::vector<std::string> MapFacade::GetVisitedMapIds() {
    return mapStateController_->GetVisitedMaps();
}

// The sense is inverted: turning input on removes a block, turning it off adds one.
void MapFacade::ToggleInput(bool on) {
    auto* view = View();
    auto* blocker = view ? view->InputBlocker() : nullptr;
    if (!blocker) return;
    if (on)
        blocker->RemoveBlock();
    else
        blocker->AddBlock();
}

void MapFacade::Toggle(bool on) {
    if (auto* view = View()) view->Toggle(on);
}

// Without a view the answer is false, the same as for a view that is toggled off.
bool MapFacade::IsToggled() const {
    auto* view = View();
    return view && view->IsToggled();
}

void MapFacade::ToggleMapTaskButton(bool on) {
    auto* view = View();
    if (auto* button = view ? view->TaskButton() : nullptr) button->Toggle(on);
}

// mapElement is taken by value because the routine can outlive the caller's string. Without a view
// it finishes without yielding anything.
Fibers::Routine MapFacade::StageCamera(Engine::Vector2 position, std::string mapElement, float zoom) {
    if (auto* view = View()) co_yield view->StageCamera(position, std::move(mapElement), zoom);
}

Fibers::Routine MapFacade::SetCameraPosition(Engine::Vector2 position, std::string mapElement) {
    if (auto* view = View()) co_yield view->StageCamera(position, std::move(mapElement));
}

void MapFacade::SetCameraZoom(float amount) {
    auto* view = View();
    if (auto* zoom = view ? view->Zoom() : nullptr) zoom->SetZoom(amount);
}

Fibers::Routine MapFacade::AnimateCameraMovement(Engine::Vector2 position) {
    auto* view = View();
    if (auto* movement = view ? view->CameraMovement() : nullptr)
        co_yield movement->AnimateMovement(position);
}

Fibers::Routine MapFacade::ZoomCamera(float amount) {
    auto* view = View();
    if (auto* zoom = view ? view->Zoom() : nullptr) co_yield zoom->AnimateZoom(amount);
}

void MapFacade::InitializeTaskButton(MapTaskButton::Data data) {
    auto* view = View();
    if (auto* button = view ? view->TaskButton() : nullptr) button->Initialize(std::move(data));
}

} // namespace KorvaneModules::Map
