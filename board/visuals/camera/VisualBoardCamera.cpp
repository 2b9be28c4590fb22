/*
 * Covers a band at each side of the board camera's view with mask objects and shifts the board so
 * that a chosen point lands at the camera's centre. A new safe area, a camera change and a change
 * of the board's layer all lead to RefreshSafeArea, which rebuilds the masks from the camera's
 * current size. The centring methods share one offset calculation and move this object's
 * transform, not the camera.
 */
#include "board/visuals/camera/VisualBoardCamera.h"

#include "board/visuals/board/VisualBoard.h"
#include "board/visuals/goals/GoalFlights.h"
#include "core/fibers/FiberAnimation.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Shader.h"

namespace BoardEngine {

void VisualBoardCamera::Initialize(GameBoard& /*gameBoard*/, VisualBoard& visualBoard) {
    visualBoard_ = &visualBoard;
    // The handler captures this, so the subscription is kept in a member and not dropped at the
    // end of the call.
    cameraChanged_ = visualBoard.BoardCameraChanged.Subscribe([this] { RefreshSafeArea(); });
    RefreshSafeArea();
}

void VisualBoardCamera::SetSafeArea(Engine::Vector2 size) {
    safeFrame_ = size;
    RefreshSafeArea();
}

void VisualBoardCamera::RefreshSafeArea() {
    // Published before the early return, so materials get the safe area even while there is no
    // camera to build masks for.
    Engine::Shader::SetGlobalVector(SafeAreaProperty, {safeFrame_.x, safeFrame_.y, 0.0f, 0.0f});
    if (visualBoard_ == nullptr || visualBoard_->BoardCamera() == nullptr) return;
    // The old masks go first; otherwise each refresh would add another pair.
    DestroyMasks();
    Engine::Camera& camera = *visualBoard_->BoardCamera();
    const float h = 2.0f * camera.orthographicSize();
    const float w = h * camera.aspect();
    // With an orthographic size of 5, an aspect of 0.5 and x = 0.1, h is 10, w is 5 and m is 0.5.
    // The masks then centre on x = -2.25 and 2.25, and one-unit masks scaled by m reach exactly to
    // the view's edges at 2.5.
    const float m = w * safeFrame_.x;
    // Written as a negation so that a NaN width also ends here, along with zero and negative ones.
    if (!(m > 0.0f)) return;
    const int layer = visualBoard_->gameObject()->layer();
    for (const float side : {-1.0f, 1.0f}) {
        Engine::GameObject* mask = safeFrameMask != nullptr ? Engine::Object::Instantiate(*safeFrameMask)
                                                            : Engine::GameObject::Create("SafeFrameMask");
        TempHelper::SetLayerRecursively(*mask, layer);
        mask->transform()->SetParent(camera.transform(), false);
        mask->transform()->SetLocalScale({m, h, 0.0f});
        mask->transform()->SetLocalPosition({side * (w * 0.5f - m * 0.5f), 0.0f, -10.0f});
        depthMasks_.emplace_back(mask);
    }
}

void VisualBoardCamera::DestroyMasks() {
    for (const auto& mask : depthMasks_)
        if (mask) Engine::Object::Destroy(mask.get());
    depthMasks_.clear();
}

std::vector<Engine::GameObject*> VisualBoardCamera::DepthMasks() const {
    std::vector<Engine::GameObject*> out;
    for (const auto& mask : depthMasks_)
        out.push_back(mask.get());
    return out;
}

// Polls the layer, since masks take theirs only when built. currentLayer_ starts at -1, so the
// first update with an ordinary layer rebuilds them once.
void VisualBoardCamera::Update() {
    if (visualBoard_ == nullptr) return;
    const int layer = visualBoard_->gameObject()->layer();
    if (layer == currentLayer_) return;
    currentLayer_ = layer;
    RefreshSafeArea();
}

// Falls back to the main camera, then to a zero offset. A point at world (3, 1) with the camera at
// (0, 0) gives (-3, -1, 0); z stays 0 so the board keeps its depth.
Engine::Vector3 VisualBoardCamera::GetRequiredOffsetToCentre(Engine::Vector3 focalPoint) const {
    const Engine::Camera* camera = visualBoard_ != nullptr ? visualBoard_->BoardCamera() : nullptr;
    if (camera == nullptr) camera = Engine::Camera::main();
    if (camera == nullptr) return {};
    const Engine::Vector3 p = transform()->TransformPoint(focalPoint);
    const Engine::Vector3 c = camera->transform()->position();
    return {c.x - p.x, c.y - p.y, 0.0f};
}

void VisualBoardCamera::CentreViewOnPoint(Engine::Vector3 focalPoint) {
    transform()->SetPosition(transform()->position() + GetRequiredOffsetToCentre(focalPoint));
}

Fibers::Routine VisualBoardCamera::PanViewToPoint(Engine::Vector3 focalPoint, float duration) {
    const Engine::Vector3 start = transform()->position();
    const Engine::Vector3 target = start + GetRequiredOffsetToCentre(focalPoint);
    co_yield FiberAnimation::MoveTransform(transform(), start, target,
                                           Engine::AnimationCurve::EaseInOut(0, 0, 1, 1), duration);
}

} // namespace BoardEngine
