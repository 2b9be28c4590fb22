/*
 * Turns the component's settings into a projection and a pose for the engine camera on the same
 * object. `Awake` finds or adds that camera, and from then on each `LateUpdate` calls `Apply`,
 * which picks a method by mode. That method sets the projection first, then works out a target
 * pose and hands it to `SetTransform`, which jumps there or eases towards it. Settings are read
 * afresh on every pass, and the clamped values are not written back to them.
 */
#include "devtools/view_descriptions/McpManagedCamera.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Application.h"
#include "platform/engine/loop/Time.h"
#include "platform/engine/render/Camera.h"
#include "platform/system/Guid.h"

#include <algorithm>
#include <cmath>

namespace KorvaneModules::EngineMcp {

namespace {
constexpr float kMinimum = 0.01f;
}

void McpManagedCamera::Awake() {
    if (auto* object = gameObject()) {
        auto* camera = object->GetComponent<Engine::Camera>();
        camera_ = camera ? camera : object->AddComponent<Engine::Camera>();
    }
    OnValidate();
}

void McpManagedCamera::OnValidate() {
    // The "N" format has no hyphens, so the first 8 characters are all digits of the GUID. An id
    // already set is kept.
    if (id.empty()) id = System::Guid::NewGuid().ToString("N").substr(0, 8);
}

float McpManagedCamera::DeltaTime() const {
    return Engine::Time::deltaTime();
}

bool McpManagedCamera::IsPlaying() const {
    return Engine::Application::isPlaying();
}

Engine::Vector3 McpManagedCamera::Anchor() const {
    // `followTarget` takes precedence over `center` in the top-down and fixed modes too, not only
    // in Follow.
    return followTarget ? followTarget->position() : center;
}

Engine::Quaternion McpManagedCamera::Euler(float pitch, float yaw) {
    return Engine::Quaternion::Euler(pitch, yaw, 0.0f);
}

void McpManagedCamera::SetPerspective(Engine::Camera& camera) {
    camera.SetOrthographic(false);
    // At 180 degrees the tangent of the half angle has no finite value, so the angle stops short
    // of it.
    projectionFieldOfView_ = std::clamp(fieldOfView, 1.0f, 179.0f);
}

void McpManagedCamera::Apply() {
    auto* camera = camera_.get();
    if (camera == nullptr) return;
    switch (mode) {
    case CameraMode::Free:
        // Leaves both pose and projection alone, so other code can move the camera in this mode.
        return;
    case CameraMode::OrthographicTopDown:
        ApplyOrthoTopDown(*camera);
        return;
    case CameraMode::FixedPerspective:
        ApplyFixedPerspective(*camera);
        return;
    case CameraMode::Follow:
        ApplyFollow(*camera);
        return;
    }
}

void McpManagedCamera::ApplyOrthoTopDown(Engine::Camera& camera) {
    camera.SetOrthographic(true);
    camera.SetOrthographicSize(std::max(orthographicSize, kMinimum));
    // The camera sits straight above the anchor and is pitched down by 90 degrees, so yaw only
    // turns the picture.
    const auto position = Anchor() + Engine::Vector3(0.0f, std::max(distance, kMinimum), 0.0f);
    SetTransform(position, Euler(90.0f, yawDegrees));
}

void McpManagedCamera::ApplyFixedPerspective(Engine::Camera& camera) {
    SetPerspective(camera);
    const auto anchor = Anchor();
    const auto orientation = Euler(pitchDegrees, yawDegrees);
    // Steps back from the anchor along the view direction: pitch 45, yaw 0 and distance 10 give
    // about 7.07 up and 7.07 back. The minimum distance keeps the camera off the anchor, where
    // there would be no direction to look in.
    const auto position = anchor + orientation * Engine::Vector3(0.0f, 0.0f, -std::max(distance, kMinimum));
    const auto target = lookAtTarget ? lookAtTarget->position() : anchor;
    SetTransform(position, Engine::Quaternion::LookRotation(target - position, Engine::Vector3::up));
}

void McpManagedCamera::ApplyFollow(Engine::Camera& camera) {
    if (orthographic) {
        camera.SetOrthographic(true);
        camera.SetOrthographicSize(std::max(orthographicSize, kMinimum));
    } else {
        SetPerspective(camera);
    }
    // The projection above is applied even without a target; only the pose is left as it was.
    if (!followTarget) return;
    // The offset is in world axes and does not turn with the target.
    const auto position = followTarget->position() + followOffset;
    const auto target = lookAtTarget ? lookAtTarget->position() : followTarget->position();
    SetTransform(position, Engine::Quaternion::LookRotation(target - position, Engine::Vector3::up));
}

void McpManagedCamera::SetTransform(Engine::Vector3 targetPosition, Engine::Quaternion targetRotation) {
    auto* target = transform();
    if (target == nullptr) return;
    // At 1 the share below would be 0 and the camera would never move, hence the cap at 0.99.
    const float smooth = std::clamp(smoothing, 0.0f, 0.99f);
    // With smoothing 0.9, a frame at 60 per second closes 0.1 of the gap and one at 30 closes 1 -
    // 0.81 = 0.19, the same as two short frames. Outside play the pose is set at once.
    if (IsPlaying() && smooth > 0.0f) {
        // The same share of the way closes per second at any frame rate.
        const float t = std::clamp(1.0f - std::pow(smooth, DeltaTime() * 60.0f), 0.0f, 1.0f);
        target->SetPosition(Engine::Vector3::Lerp(target->position(), targetPosition, t));
        target->SetRotation(Engine::Quaternion::Slerp(target->rotation(), targetRotation, t));
        return;
    }
    target->SetPosition(targetPosition);
    target->SetRotation(targetRotation);
}

} // namespace KorvaneModules::EngineMcp
