/*
 * Turns raw touches into one click on a world sprite. Update picks up a finger whose press begins
 * on the box and passes the tests for UI and later cameras, then follows it by id from frame to
 * frame. When that finger ends, the press is forgotten first and OnRelease makes its own checks
 * before it calls OnClick.
 */
#include "story/decoration_map/click/SpriteClickDetector.h"

#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Input.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/ui/EventSystem.h"
#include "story/decoration_map/input/MapInput.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace KorvaneModules::Map {

void SpriteClickDetector::Update() {
    // A press under way when the block begins is dropped too: its release is no click.
    if (const auto* map = blocker.get(); map && map->IsBlocked()) {
        pressedFinger_.reset();
        return;
    }
    bool held = false;
    bool released = false;
    for (const auto& touch : Engine::Input::touches()) {
        // A tracked finger missing from this frame's touches leaves both flags false, so the press
        // is dropped without a click. Canceled ends the same way.
        if (pressedFinger_ && touch.fingerId == *pressedFinger_) {
            held = touch.phase != Engine::TouchPhase::Ended && touch.phase != Engine::TouchPhase::Canceled;
            released = touch.phase == Engine::TouchPhase::Ended;
        } else if (!pressedFinger_ && touch.phase == Engine::TouchPhase::Began && Hits(touch.position) &&
                   !IsOverUIAt(touch.position) && !HiddenByALaterCamera(touch.position)) {
            pressedFinger_ = touch.fingerId;
            held = true;
        }
    }
    if (held) return;
    // Lifted, cancelled, or gone with the input reset: the press is over either way.
    pressedFinger_.reset();
    // The finger is already cleared here, so a listener that disables this object or blocks the
    // map leaves no press behind.
    if (released) OnRelease();
}

bool SpriteClickDetector::Hits(Engine::Vector2 screenPoint) const {
    const auto* cam = camera.get();
    if (!cam) return false;
    const Engine::Vector3 world = cam->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0.0f});
    const Engine::Vector3 local = transform()->InverseTransformPoint(world);
    // Measured from the centre: a size of 1 by 1 accepts local x and y from -0.5 to 0.5, edges
    // included. Depth is not compared.
    return std::abs(local.x) <= colliderSize.x / 2 && std::abs(local.y) <= colliderSize.y / 2;
}

void SpriteClickDetector::OnRelease() {
    // The finger being lifted is still listed this frame, so a count of 1 means it is alone.
    if (Engine::Input::touchCount() == 1 && !IsOverUI() && OnClick) OnClick();
}

bool SpriteClickDetector::HiddenByALaterCamera(Engine::Vector2 screenPoint) const {
    const auto* ours = camera.get();
    if (!ours) return false;
    std::vector<Engine::Camera*> bases;
    for (Engine::Camera* other : Engine::Camera::allCameras())
        if (other->renderType() == Engine::CameraRenderType::Base && other->isActiveAndEnabled())
            bases.push_back(other);
    // The order the screen is drawn in: by depth, then as the scene lists them.
    std::ranges::stable_sort(
        bases, [](const Engine::Camera* a, const Engine::Camera* b) { return a->depth() < b->depth(); });
    // Stays false when the sprite's camera is not among the active base cameras, and then no
    // camera counts as later.
    bool drawnAfterOurs = false;
    for (const Engine::Camera* other : bases) {
        if (other == ours) {
            drawnAfterOurs = true;
            continue;
        }
        // A camera with another clear mode keeps the colours already drawn, so it does not count
        // as hiding the sprite.
        const bool clears = other->clearFlags() == Engine::CameraClearFlags::SolidColor ||
                            other->clearFlags() == Engine::CameraClearFlags::Skybox;
        if (drawnAfterOurs && clears && other->pixelRect().Contains(screenPoint)) return true;
    }
    return false;
}

bool SpriteClickDetector::IsOverUIAt(Engine::Vector2 screenPoint) {
    if (!Engine::UI::EventSystem::current()) return false;
    return !Engine::UI::EventSystem::RaycastAll(screenPoint).empty();
}

bool SpriteClickDetector::IsOverUI() {
    auto* events = Engine::UI::EventSystem::current();
    if (!events) return false;
    for (const auto& touch : Engine::Input::touches())
        if (events->IsPointerOverGameObject(touch.fingerId)) return true;
    return false;
}

} // namespace KorvaneModules::Map
