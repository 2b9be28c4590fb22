/*
 * Turns raw touches, or a mouse, into per-frame gesture flags and moves the map camera by them.
 * MapInput::Tick writes the flags and positions; the drag and zoom components only read them.
 * IsClick, IsRelease and IsStartPinching last from one MapInput tick to the next, so a consumer
 * has to tick once in between or it misses or repeats the edge of a gesture. Both consumers shift
 * the camera, then snap it to the limits, then announce the move.
 */
#include "story/decoration_map/input/MapInput.h"

#include "base/logging/Log.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Input.h"
#include "platform/engine/loop/Time.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/ui/EventSystem.h"
#include "story/decoration_map/LogCategory.h"
#include "story/decoration_map/camera/MapCamera.h"

#include <algorithm>

namespace KorvaneModules::Map {

namespace {
Engine::Vector3 Point(const Engine::Touch& touch) {
    return {touch.position.x, touch.position.y, 0.0f};
}
} // namespace

void MapInputBlocker::RemoveBlock() {
    // Leaving before the decrement keeps the count at zero or above. At -1 the next AddBlock would
    // only bring it back to 0, and IsBlocked would stay false although a system holds a block.
    if (systemsBlocking_ <= 0) {
        KorvaneLogging::Log::Warning(Logging::LogCategory::Instance(), [] {
            return std::string("Map input was unblocked more often than blocked; the extra call is ignored");
        });
        return;
    }
    --systemsBlocking_;
}

bool MapInput::IsOverUi(Engine::Vector3 screenPoint) {
    // With no current event system nothing counts as UI, so the touch goes to the map.
    if (!Engine::UI::EventSystem::current()) return false;
    return !Engine::UI::EventSystem::RaycastAll({screenPoint.x, screenPoint.y}).empty();
}

void MapInput::Tick() {
    IsClick = false;
    IsRelease = false;
    IsStartPinching = false;
    // A block reads as a release on every frame, so the drag component drops its drag. A finger
    // still down afterwards cannot resume it, because only a Began phase raises IsClick.
    if (blocker && blocker->IsBlocked()) {
        IsRelease = true;
        IsHolding = false;
        modifierPinch_ = false;
        return;
    }
    switch (Engine::Input::touchCount()) {
    case 0:
        IsPinching = false;
        modifierPinch_ = false;
        break;
    case 1:
        if (!ModifierPinch()) SingleTouch();
        break;
    case 2:
        Pinch();
        break;
    default:
        break;
    }
}

void MapInput::SingleTouch() {
    // The finger left over from a pinch is ignored until the touch count reaches 0, which clears
    // IsPinching; otherwise it would drag the map.
    if (IsPinching) return;
    const auto touch = Engine::Input::GetTouch(0);
    switch (touch.phase) {
    case Engine::TouchPhase::Began:
        // Later Moved phases of this touch still set IsHolding, but without IsClick the drag never
        // starts.
        if (IsOverUi(Point(touch))) return;
        Position = Point(touch);
        IsClick = true;
        break;
    case Engine::TouchPhase::Moved:
        Position = Point(touch);
        IsHolding = true;
        break;
    case Engine::TouchPhase::Ended:
        Position = Point(touch);
        IsRelease = true;
        IsHolding = false;
        break;
    default:
        break;
    }
}

std::array<Engine::Vector3, 2> MapInput::ModifierFingers(Engine::Vector3 point) const {
    // With a spread of 400, dragging 50 pixels up gives half = 200 + 50 = 250, so the fingers are
    // 500 apart. Dragging 250 down would give -50; the floor of 0.5 keeps them 1 pixel apart
    // instead of crossing over.
    const float half = std::max(0.5f, 0.5f * modifierPinchSpread + (point.y - modifierAnchor_.y));
    return {modifierAnchor_ - Engine::Vector3(half, 0.0f, 0.0f),
            modifierAnchor_ + Engine::Vector3(half, 0.0f, 0.0f)};
}

bool MapInput::ModifierPinch() {
    const auto touch = Engine::Input::GetTouch(0);
    const auto point = Point(touch);
    if (!modifierPinch_) {
        const bool modifier = Engine::Input::GetKey(Engine::KeyCode::LeftAlt) ||
                              Engine::Input::GetKey(Engine::KeyCode::RightAlt);
        if (touch.phase != Engine::TouchPhase::Began || !modifier || IsPinching || IsOverUi(point))
            return false;
        // Latched for the whole touch: Alt is read only at the start, so letting go of it midway
        // does not turn the pinch into a drag.
        modifierPinch_ = true;
        modifierAnchor_ = point;
        PinchingTouchPositions = ModifierFingers(point);
        PinchingMidpoint = modifierAnchor_;
        IsStartPinching = true;
        return true;
    }
    if (touch.phase == Engine::TouchPhase::Moved) {
        IsPinching = true;
        PinchingTouchPositions = ModifierFingers(point);
    } else if (touch.phase == Engine::TouchPhase::Ended || touch.phase == Engine::TouchPhase::Canceled) {
        // Like the last finger of a pinch lifting: nothing of it becomes a drag.
        modifierPinch_ = false;
    }
    // Also true on the lifting frame, which keeps SingleTouch from running for any part of this
    // touch.
    return true;
}

void MapInput::Pinch() {
    const auto first = Engine::Input::GetTouch(0);
    const auto second = Engine::Input::GetTouch(1);
    if (IsOverUi(Point(first)) || IsOverUi(Point(second))) return;
    if (second.phase == Engine::TouchPhase::Began) {
        PinchingTouchPositions = {Point(first), Point(second)};
        IsStartPinching = true;
        // The midpoint is set once per pinch, so the zoom pivot stays put while the fingers
        // wander.
        PinchingMidpoint = Point(first) + (Point(second) - Point(first)) * 0.5f;
    }
    if (first.phase == Engine::TouchPhase::Moved || second.phase == Engine::TouchPhase::Moved) {
        IsPinching = true;
        PinchingTouchPositions = {Point(first), Point(second)};
    }
}

// ---- drag ---------------------------------------------------------------------------------------
void MapCameraInputMovement::Update() {
    Tick(Engine::Time::deltaTime());
}

void MapCameraInputMovement::Snap() const {
    if (data_.mapLimits) data_.mapLimits->SnapToLimits();
}

void MapCameraInputMovement::Tick(float deltaTime) {
    auto* input = mapInput.get();
    auto* map = mapCamera.get();
    auto* cam = map ? map->Camera() : nullptr;
    if (!input || !cam) return;
    if (input->IsRelease) {
        movementStarted_ = false;
        thresholdSurpassed_ = false;
    }
    if (input->IsClick) {
        dragOrigin_ = input->Position;
        movementStarted_ = true;
        // A new touch stops a glide still under way.
        velocity_ = {};
    }
    if (movementStarted_ && !thresholdSurpassed_)
        thresholdSurpassed_ = Engine::Vector3::Distance(dragOrigin_, input->Position) > initialThreshold;
    if (input->IsHolding && thresholdSurpassed_) {
        // Start minus current, so the camera moves against the finger and the map follows it: a
        // finger 2 world units to the right gives d.x = -2.
        const auto d = cam->ScreenToWorldPoint(dragOrigin_) - cam->ScreenToWorldPoint(input->Position);
        map->transform()->Translate({d.x, d.y, 0.0f});
        // A shift of 0.5 units in 0.02 s gives 25 units per second for the glide. A finger held
        // still gives d = 0, so pausing before lifting leaves no glide.
        velocity_ =
            deltaTime > 0.0f ? Engine::Vector3(d.x / deltaTime, d.y / deltaTime, 0.0f) : Engine::Vector3();
        Snap();
        map->InvokeMoving();
        dragOrigin_ = input->Position;
    }
    if (!movementStarted_ && velocity_.magnitude() > 0.01f) {
        map->transform()->Translate(velocity_ * deltaTime);
        Snap();
        // With a damping of 5 and a 0.02 s frame the factor is 0.1, leaving 90% of the velocity.
        // Clamping stops a long frame from reversing the glide.
        velocity_ =
            velocity_ + (Engine::Vector3() - velocity_) * Engine::Mathf::Clamp01(deltaTime * inertiaDamping);
        map->InvokeMoving();
    }
}

// ---- pinch --------------------------------------------------------------------------------------
void MapCameraInputZoom::Update() {
    Tick(Engine::Time::deltaTime());
}

float MapCameraInputZoom::CurrentDistance() const {
    const auto& p = mapInput->PinchingTouchPositions;
    return Engine::Vector2::Distance({p[0].x, p[0].y}, {p[1].x, p[1].y});
}

void MapCameraInputZoom::Tick(float deltaTime) {
    auto* input = mapInput.get();
    if (!input || (inputBlocker && inputBlocker->IsBlocked())) return;
    // Takes the baseline before the step below, so a pinch that starts and moves in the same frame
    // yields a change of 0 rather than a jump.
    if (input->IsStartPinching) previousFrameDistance_ = CurrentDistance();
    if (!input->IsPinching) {
        const float wheel = Engine::Input::mouseScrollDelta().y;
        // Scrolling by +1 passes -60 at the default setting, the same as fingers spreading from
        // 400 to 460 pixels.
        if (wheel != 0.0f && !MapInput::IsOverUi(Engine::Input::mousePosition()))
            Step(-wheel * wheelPixelsPerNotch, Engine::Input::mousePosition(), deltaTime);
        return;
    }
    const float current = CurrentDistance();
    Step(previousFrameDistance_ - current, input->PinchingMidpoint, deltaTime);
    previousFrameDistance_ = current;
}

void MapCameraInputZoom::Step(float delta, Engine::Vector3 pivot, float deltaTime) {
    auto* zoom = cameraZoom.get();
    auto* cam = camera.get();
    if (!zoom || !cam || !zoom->AdjustZoomUnsnapped(delta)) return;
    const auto w = cam->ScreenToWorldPoint(pivot);
    auto* t = cam->transform();
    const auto p = t->position();
    // Negative when zooming in, which draws the camera towards the pivot: delta -60 over 0.02 s
    // gives k = -0.12, or 12% of the way.
    const float k = deltaTime * (delta * 0.1f);
    t->SetPosition(p - k * (w - p));
    // One snap and one move notice, after the shift: what streams sees where the camera ends.
    if (data_.mapLimits) data_.mapLimits->SnapToLimits();
    if (auto* map = zoom->mapCamera.get()) map->InvokeMoving();
}

} // namespace KorvaneModules::Map
