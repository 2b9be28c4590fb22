#pragma once

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/render/Camera.h"

#include <string>

namespace Engine {
class Camera;
} // namespace Engine

// What an agent working through the Model Context Protocol reads and drives in the game.
namespace KorvaneModules::EngineMcp {

enum class CameraMode { Free = 0, OrthographicTopDown = 1, FixedPerspective = 2, Follow = 3 };

// A camera placed from a few settings an agent can change, applied after every frame's updates.
// Its object carries the engine camera it drives (added when missing).
class McpManagedCamera : public Engine::ScriptBehaviour {
public:
    static constexpr const char* MenuName = "MCP Managed Camera";
    static constexpr float DegreesToRadians = 0.017453292f;

    std::string id;
    std::string description;
    CameraMode mode = CameraMode::Free;
    Engine::Vector3 center;
    float distance = 10;
    float orthographicSize = 5;
    float fieldOfView = 60;
    bool orthographic = false;
    float pitchDegrees = 45; // -89 ... 89
    float yawDegrees = 0;
    Engine::Ref<Engine::Transform> followTarget;
    Engine::Vector3 followOffset{0, 10, -10};
    Engine::Ref<Engine::Transform> lookAtTarget;
    float smoothing = 0; // 0 ... 0.99

    Engine::Camera* Camera() const { return camera_.get(); }
    // The field of view last applied to a perspective projection, in degrees. The engine's camera
    // draws orthographically only, so the component keeps it for whatever renders in perspective.
    float ProjectionFieldOfView() const { return projectionFieldOfView_; }

    // An empty id becomes the first 8 hexadecimal digits of a new GUID.
    void OnValidate();

    virtual void Apply();
    virtual void ApplyOrthoTopDown(Engine::Camera& camera);
    virtual void ApplyFixedPerspective(Engine::Camera& camera);
    virtual void ApplyFollow(Engine::Camera& camera);
    void SetTransform(Engine::Vector3 targetPosition, Engine::Quaternion targetRotation);

protected:
    void Awake() override;
    void LateUpdate() override { Apply(); }
    // The scaled frame time and whether the game runs, as smoothing reads them.
    virtual float DeltaTime() const;
    virtual bool IsPlaying() const;

private:
    Engine::Vector3 Anchor() const;
    void SetPerspective(Engine::Camera& camera);
    static Engine::Quaternion Euler(float pitch, float yaw);

    Engine::Ref<Engine::Camera> camera_;
    float projectionFieldOfView_ = 60;
};

// Marks a game method as an input an agent may call.
class AIInputAttribute {
public:
    AIInputAttribute(std::string name, std::string description)
        : name_(std::move(name)), description_(std::move(description)) {}
    const std::string& Name() const { return name_; }
    const std::string& Description() const { return description_; }

private:
    std::string name_, description_;
};

// Marks a game field or property as state an agent may read.
class AIStateAttribute {
public:
    AIStateAttribute(std::string name, std::string description)
        : name_(std::move(name)), description_(std::move(description)) {}
    const std::string& Name() const { return name_; }
    const std::string& Description() const { return description_; }

private:
    std::string name_, description_;
};

} // namespace KorvaneModules::EngineMcp
