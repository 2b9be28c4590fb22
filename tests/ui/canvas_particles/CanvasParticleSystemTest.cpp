#include "ui/canvas_particles/CanvasParticleSystem.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/ParticleSystem.h"
#include "platform/engine/render/ParticleSystemRenderer.h"
#include "platform/engine/render/Shader.h"
#include "platform/engine/render/Texture2D.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/VertexHelper.h"

#include <gtest/gtest.h>

namespace {

using Engine::UI::VertexHelper;
using KorvaneModules::CanvasUtils::CanvasParticleSystem;

class CanvasParticleSystemTest : public ::testing::Test {
protected:
    ~CanvasParticleSystemTest() override { Engine::Scene::Reset(); }

    // A system at (100, 200) in the canvas, idle until told to emit.
    Engine::ParticleSystem* System(const char* name = "Sparkles") {
        auto* go = Engine::GameObject::Create(name, canvas->transform());
        go->SetActive(false);
        go->transform()->SetLocalPosition({100, 200, 0});
        auto* system = go->AddComponent<Engine::ParticleSystem>();
        system->main().playOnAwake = false;
        system->main().startSize = 10.0f;
        system->main().startSpeed = 0.0f;
        system->main().startColor = Engine::Color(1, 0.5f, 1, 1);
        system->SetRandomSeed(7);
        go->SetActive(true);
        return system;
    }
    static VertexHelper Mesh(Engine::UI::Graphic& g) {
        VertexHelper vh;
        g.FillMesh(vh);
        return vh;
    }

    Engine::Player player;
    Engine::UI::Canvas* canvas = Engine::GameObject::Create("Canvas")->AddComponent<Engine::UI::Canvas>();
};

TEST_F(CanvasParticleSystemTest, BakesAQuadPerLiveParticleInItsOwnSpace) {
    Engine::ParticleSystem* system = System();
    auto* graphic = system->gameObject()->AddComponent<CanvasParticleSystem>();
    graphic->SetColor(Engine::Color(0.5f, 1, 1, 0.5f));
    system->Emit(3);
    player.Step(1.0 / 60.0);

    auto* renderer = system->GetComponent<Engine::ParticleSystemRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_FALSE(renderer->enabled()) << "only the canvas draws the particles";
    const VertexHelper vh = Mesh(*graphic);
    ASSERT_EQ(vh.currentVertCount(), 12);
    EXPECT_EQ(vh.currentIndexCount(), 18);
    for (int i = 0; i < vh.currentVertCount(); ++i) {
        Engine::UI::UIVertex v;
        vh.PopulateUIVertex(v, i);
        const Engine::Particle& p = system->GetParticles()[static_cast<std::size_t>(i / 4)];
        const Engine::Vector3 local = system->transform()->InverseTransformPoint(p.position);
        EXPECT_NEAR(std::abs(v.position.x - local.x), 5.0f, 1e-3f);
        EXPECT_NEAR(std::abs(v.position.y - local.y), 5.0f, 1e-3f);
        EXPECT_EQ(v.color, Engine::Color32(Engine::Color(0.5f, 0.5f, 1, 0.5f)));
        EXPECT_EQ(v.normal, Engine::Vector3(0, 0, 0));
        EXPECT_EQ(v.uv1, Engine::Vector4(0, 0, 0, 0));
    }
}

TEST_F(CanvasParticleSystemTest, DrawsTheRenderersTextureAndNothingWithoutParticles) {
    Engine::ParticleSystem* system = System();
    auto* renderer = system->gameObject()->AddComponent<Engine::ParticleSystemRenderer>();
    auto material = std::make_shared<Engine::Material>(Engine::Shader::Find("UI/Default"));
    auto texture = std::make_shared<Engine::Texture2D>(4, 4);
    material->SetMainTexture(texture);
    renderer->SetSharedMaterial(material);
    auto* graphic = system->gameObject()->AddComponent<CanvasParticleSystem>();
    player.Step(1.0 / 60.0);
    EXPECT_EQ(graphic->mainTexture(), texture);
    EXPECT_EQ(graphic->material(), material);
    EXPECT_EQ(Mesh(*graphic).currentVertCount(), 0);
}

TEST_F(CanvasParticleSystemTest, AMaterialLessRendererStillBakes) {
    Engine::ParticleSystem* system = System();
    auto* graphic = system->gameObject()->AddComponent<CanvasParticleSystem>();
    system->Emit(2);
    player.Step(1.0 / 60.0);
    EXPECT_EQ(graphic->mainTexture(), nullptr);
    EXPECT_EQ(Mesh(*graphic).currentVertCount(), 8);
}

TEST_F(CanvasParticleSystemTest, InstancesShareOneHiddenCameraAndShapeFollowsTheRectangle) {
    Engine::ParticleSystem* first = System("first");
    Engine::ParticleSystem* second = System("second");
    Engine::UI::RectTransform::Of(second->gameObject())->SetSizeDelta({300, 80});
    first->gameObject()->AddComponent<CanvasParticleSystem>();
    auto* shaped = second->gameObject()->AddComponent<CanvasParticleSystem>();
    shaped->setShapeToRectSize = true;
    player.Step(1.0 / 60.0);
    Engine::Camera* camera = CanvasParticleSystem::SharedCamera();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->gameObject()->name(), CanvasParticleSystem::SharedCameraName);
    EXPECT_FALSE(camera->enabled());
    EXPECT_TRUE(camera->orthographic());
    EXPECT_EQ(camera->orthographicSize(), 1.0f);
    player.Step(1.0 / 60.0);
    EXPECT_EQ(CanvasParticleSystem::SharedCamera(), camera);
    EXPECT_EQ(second->shape().scale, Engine::Vector3(300, 80, 1));
    EXPECT_EQ(first->shape().scale, Engine::Vector3(1, 1, 1));
}

} // namespace
