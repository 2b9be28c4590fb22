#pragma once

#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Color32.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/render/Mesh.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/VertexHelper.h"

#include <functional>
#include <memory>
#include <vector>

namespace Engine {
class Camera;
class ParticleSystem;
class ParticleSystemRenderer;
class Texture2D;
} // namespace Engine

namespace KorvaneModules::CanvasUtils {

// The shape of the renderer's bake operations, so one routine appends any of them.
using BakeMeshFunction = std::function<void(Engine::Mesh&, const Engine::Camera&, bool)>;

// Draws a particle system inside a canvas, so its particles sort, mask and scale with the other
// canvas elements. It takes the system's renderer over and re-bakes the particles every frame.
class CanvasParticleSystem final : public Engine::UI::Graphic {
public:
    static constexpr const char* SharedCameraName = "_CanvasParticleEffectCamera";

    CanvasParticleSystem() = default;
    CanvasParticleSystem(const CanvasParticleSystem& other);

    // Template settings. Without a system, the one on this object.
    Engine::Ref<Engine::ParticleSystem> particleSystem;
    bool setShapeToRectSize = false;
    // The system's particles are in world space; they are taken into this rectangle's space.
    bool simulatesInWorldSpace = true;

    bool HasCustomMesh() const override { return true; }
    std::shared_ptr<Engine::Texture2D> mainTexture() const override { return currentTexture_; }
    // One camera for every instance, made by the first that needs it.
    static Engine::Camera* SharedCamera();

protected:
    void LateUpdate() override;
    void OnPopulateMesh(Engine::UI::VertexHelper& vh) override;

private:
    void EnsureReferences();
    void Bake(Engine::UI::VertexHelper& vh, const BakeMeshFunction& bake);

    std::vector<Engine::Vector3> vertices_;
    std::vector<int> indices_;
    std::vector<Engine::Vector2> uvs_;
    std::vector<Engine::Color> colors_;
    std::vector<Engine::UI::UIVertex> uiVertices_;
    std::unique_ptr<Engine::Mesh> mesh_;
    std::shared_ptr<Engine::Texture2D> currentTexture_;
    Engine::Ref<Engine::ParticleSystemRenderer> particleSystemRenderer_;
};

} // namespace KorvaneModules::CanvasUtils
