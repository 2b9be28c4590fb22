/*
 * Converts points between world, viewport and screen space, keeps a base camera's overlay stack,
 * and finds the active cameras in the scene. Viewport space is the middle step: world and screen
 * points pass through it in both directions, using WorldRect on one side and pixelRect on the
 * other. Both rectangles are worked out afresh on each call, so a change of window size, viewport
 * or camera position shows in the next conversion.
 */
#include "platform/engine/render/Camera.h"

#include "platform/engine/core/ComponentCasts.h"
#include "platform/engine/core/Debug.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Screen.h"

#include <algorithm>

namespace Engine {

void Camera::AddToStack(Camera* overlay) {
    if (overlay == nullptr || overlay == this) return;
    if (overlay->renderType() != CameraRenderType::Overlay) {
        Debug::LogWarning("Camera \"" + overlay->name() + "\" is not an overlay camera: not stacked");
        return;
    }
    // Taking it out first keeps an overlay from being stacked twice; adding it again moves it to
    // the end, where it is drawn last.
    RemoveFromStack(overlay);
    stack_.emplace_back(overlay);
}

void Camera::RemoveFromStack(Camera* overlay) {
    // Also drops references that no longer hold a camera, so the stack is tidied on each add or
    // remove.
    std::erase_if(stack_, [overlay](const Ref<Camera>& c) { return c.get() == overlay || !c; });
}

// Scales the normalised viewport by the screen: a rect of (0.5, 0, 0.5, 1) on a 1920 by 1080
// screen gives (960, 0, 960, 1080).
Rect Camera::pixelRect() const {
    const auto w = static_cast<float>(Screen::width());
    const auto h = static_cast<float>(Screen::height());
    return {rect_.x * w, rect_.y * h, rect_.width * w, rect_.height * h};
}

int Camera::pixelWidth() const {
    // Adding 0.5 before the cast rounds to the nearest pixel. The minimum of 1, here and in
    // pixelHeight, keeps aspect() from dividing by zero.
    return std::max(1, static_cast<int>(pixelRect().width + 0.5f));
}
int Camera::pixelHeight() const {
    return std::max(1, static_cast<int>(pixelRect().height + 0.5f));
}
float Camera::aspect() const {
    return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
}

// The height is fixed by orthographicSize and the width follows the aspect: size 5 on a 1920 by
// 1080 viewport sees 10 units high and about 17.8 wide. Without a transform the view is centred on
// the origin.
Rect Camera::WorldRect() const {
    const Vector3 at = transform() ? transform()->position() : Vector3();
    const float halfHeight = orthographicSize_;
    const float halfWidth = halfHeight * aspect();
    return {at.x - halfWidth, at.y - halfHeight, halfWidth * 2, halfHeight * 2};
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Rect view = WorldRect();
    const float z = transform() ? transform()->position().z : 0.0f;
    // A camera with orthographicSize 0 sees an empty rectangle; this avoids dividing by it and
    // still gives the depth.
    if (view.width == 0.0f || view.height == 0.0f) return {0.0f, 0.0f, world.z - z};
    return {(world.x - view.x) / view.width, (world.y - view.y) / view.height, world.z - z};
}

// The inverse of WorldToViewportPoint: z comes in as the distance from the camera and goes out as
// a world z.
Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    const Rect view = WorldRect();
    const float z = transform() ? transform()->position().z : 0.0f;
    return {view.x + viewport.x * view.width, view.y + viewport.y * view.height, z + viewport.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
    const Rect px = pixelRect();
    // Dividing by at least one pixel keeps the result finite for an empty viewport.
    return {(screen.x - px.x) / std::max(1.0f, px.width), (screen.y - px.y) / std::max(1.0f, px.height),
            screen.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
    const Rect px = pixelRect();
    return {px.x + viewport.x * px.width, px.y + viewport.y * px.height, viewport.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}
Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

namespace {

// `underActive`: the parent is active in the hierarchy, so the object is when it is itself.
void Collect(GameObject& go, std::vector<Camera*>& out, bool underActive = false) {
    // Only a root needs the full activeInHierarchy check. Below it the parent has already passed,
    // so the object's own flag decides. An inactive object ends the search for its whole subtree.
    if (underActive ? !(go.IsAlive() && go.activeSelf()) : !go.activeInHierarchy()) return;
    for (const auto& component : go.components()) {
        if (auto* camera = ComponentCasts::As<Camera>(component.get());
            camera != nullptr && camera->enabled())
            out.push_back(camera);
    }
    for (const auto& child : go.children())
        Collect(*child, out, true);
}

} // namespace

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    allCameras(out);
    return out;
}

void Camera::allCameras(std::vector<Camera*>& out) {
    out.clear();
    for (const auto& root : Scene::RootObjects())
        Collect(*root, out);
}

// With several tagged cameras the first in scene order wins, a parent before its children; depth
// and render type play no part.
Camera* Camera::main() {
    for (Camera* camera : allCameras()) {
        if (camera->CompareTag("MainCamera")) return camera;
    }
    return nullptr;
}

} // namespace Engine
