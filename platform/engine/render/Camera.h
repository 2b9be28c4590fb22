#pragma once

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/math/Rect.h"
#include "platform/engine/math/Vector3.h"

#include <vector>

namespace Engine {

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };
// A base camera renders to the screen and draws its overlay stack after itself; an overlay
// camera only draws as part of a base camera's stack.
enum class CameraRenderType { Base, Overlay };

// An orthographic 2D camera looking down +z from its position. `orthographicSize` is half the
// view's height in world units; `rect` is the viewport in normalised screen coordinates.
// Screen points are in pixels from the bottom-left, with z the distance in front of the camera.
class Camera final : public Behaviour {
public:
    Camera() = default;
    Camera(const Camera&) = default;

    bool orthographic() const { return orthographic_; }
    void SetOrthographic(bool value) { orthographic_ = value; }
    float orthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float size) { orthographicSize_ = size; }
    float depth() const { return depth_; }
    void SetDepth(float depth) { depth_ = depth; }
    CameraClearFlags clearFlags() const { return clearFlags_; }
    void SetClearFlags(CameraClearFlags flags) { clearFlags_ = flags; }
    Color backgroundColor() const { return backgroundColor_; }
    void SetBackgroundColor(Color color) { backgroundColor_ = color; }
    // Bit n set: objects on layer n are drawn.
    int cullingMask() const { return cullingMask_; }
    void SetCullingMask(int mask) { cullingMask_ = mask; }
    Rect rect() const { return rect_; }
    void SetRect(Rect rect) { rect_ = rect; }
    float nearClipPlane() const { return nearClipPlane_; }
    void SetNearClipPlane(float z) { nearClipPlane_ = z; }
    float farClipPlane() const { return farClipPlane_; }
    void SetFarClipPlane(float z) { farClipPlane_ = z; }
    CameraRenderType renderType() const { return renderType_; }
    void SetRenderType(CameraRenderType type) { renderType_ = type; }
    // Overlay cameras drawn after this base camera, in order.
    const std::vector<Ref<Camera>>& cameraStack() const { return stack_; }
    void AddToStack(Camera* overlay);
    void RemoveFromStack(Camera* overlay);
    void ClearStack() { stack_.clear(); }

    Rect pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    // The world rectangle the camera sees (at its own z).
    Rect WorldRect() const;
    bool DrawsLayer(int layer) const {
        return layer >= 0 && layer < 32 && (cullingMask_ & (1 << layer)) != 0;
    }

    // The first enabled camera tagged "MainCamera", or null.
    static Camera* main();
    // Enabled cameras on active objects, in scene order.
    static std::vector<Camera*> allCameras();
    // The same into `out` (cleared first): a caller that keeps `out` allocates nothing.
    static void allCameras(std::vector<Camera*>& out);
    static int allCamerasCount() { return static_cast<int>(allCameras().size()); }

private:
    bool orthographic_ = true;
    float orthographicSize_ = 5.0f;
    float depth_ = 0.0f;
    CameraClearFlags clearFlags_ = CameraClearFlags::SolidColor;
    Color backgroundColor_{0.19f, 0.30f, 0.47f, 0.0f};
    int cullingMask_ = -1;
    Rect rect_{0.0f, 0.0f, 1.0f, 1.0f};
    float nearClipPlane_ = 0.3f;
    float farClipPlane_ = 1000.0f;
    CameraRenderType renderType_ = CameraRenderType::Base;
    std::vector<Ref<Camera>> stack_;
};

} // namespace Engine
