#pragma once

#include "boot/camera_stacking/ICameraLayer.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/MeshRenderer.h"

#include <memory>
#include <vector>

namespace Engine {
class Texture2D;
} // namespace Engine

namespace BrisevaleGameboardGameCore {

inline constexpr const char* GameboardGamelayerPath =
    "BrisevaleGameboardGameCore/RaviZezu/Gameboard Gamelayer";

// The board's world: its cameras (the board camera first) and the transform the board mounts on.
class BrisevaleGameboardGameCoreLayer final : public Engine::ScriptBehaviour {
public:
    BrisevaleGameboardGameCoreLayer() = default;
    BrisevaleGameboardGameCoreLayer(const BrisevaleGameboardGameCoreLayer&) = default;

    // Template settings.
    std::vector<Engine::Ref<Engine::Camera>> cameras;
    Engine::Ref<Engine::Transform> gameWorld;

    void Cameras(std::vector<Engine::Camera*>& out) const;
    // None when the template has no camera.
    Engine::Camera* BoardCamera() const;
    Engine::Transform* BoardMount() const { return gameWorld.get(); }
    void SetCameraEnabled(bool enabled);
};

// Hands the world layer's cameras to the camera stack; owns a root object that holds the layer,
// so destroying the root takes the board under it too.
class BrisevaleGameboardGameCoreCameraLayer final : public KorvaneModules::CameraStacking::ICameraLayer {
public:
    static constexpr const char* RootName = "BrisevaleGameboardGameCoreLayer";

    explicit BrisevaleGameboardGameCoreCameraLayer(BrisevaleGameboardGameCoreLayer& gameLayer);

    void Cameras(std::vector<Engine::Camera*>& cameras) const override;
    int SortOrder() const override { return DEFAULT_SORT_ORDER; }
    void SetCameraEnabled(bool enabled) override;

    Engine::Transform* Root() const;
    void DestroyRoot();

private:
    std::vector<Engine::Ref<Engine::Camera>> cameraList_;
    Engine::Ref<Engine::GameObject> root_;
};

// Where a board goes: the transform it mounts under and the camera that sees it.
struct BoardRenderTarget {
    BoardRenderTarget() = default;
    BoardRenderTarget(Engine::Transform* mount, Engine::Camera* camera) : Mount(mount), Camera(camera) {}
    Engine::Transform* Mount = nullptr;
    Engine::Camera* Camera = nullptr;
};

// Keeps a textured quad covering the target camera's whole view, texture proportions kept,
// refitting only when the camera, the texture or the quad's place changes.
class CameraFittedBackground final : public Engine::ScriptBehaviour {
public:
    static constexpr float EDGE_OVERSCAN = 1.02f;

    CameraFittedBackground() = default;
    CameraFittedBackground(const CameraFittedBackground& other)
        : ScriptBehaviour(other), targetCamera(other.targetCamera) {}

    // Template setting.
    Engine::Ref<Engine::Camera> targetCamera;

    // The local scale that covers a view of `viewSize` seen `offset` away from its centre with a
    // texture of `textureAspect` (width / height; 0 or less: no texture).
    static Engine::Vector2 FitScale(Engine::Vector2 viewSize, Engine::Vector2 offset, float textureAspect);
    void Refit();

protected:
    void LateUpdate() override { Refit(); }

private:
    Engine::Ref<Engine::MeshRenderer> cachedRenderer_;
    bool fitted_ = false;
    float lastOrthographicSize_ = 0.0f;
    float lastAspect_ = 0.0f;
    std::shared_ptr<Engine::Texture2D> lastTexture_;
    Engine::Vector2 lastOffsetFromCamera_;
};

// The placeholder world layer: an orthographic board camera, the board mount and a background
// fitted to the camera. Registered unless a template of its path exists already.
void RegisterGameboardLayerTemplate();

} // namespace BrisevaleGameboardGameCore
