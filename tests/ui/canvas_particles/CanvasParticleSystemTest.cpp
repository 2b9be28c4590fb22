/*
 * Drives CanvasParticleSystem through real player frames and checks what it bakes into the canvas:
 * vertices, colours, texture, trail ribbons and the shared camera. The fixture holds one player
 * and one canvas, and the tests place particle systems under that canvas. A baking test adds the
 * graphic, emits by hand, steps the player so the bake happens, and then reads the mesh back with
 * FillMesh. Emission has to come before the step, or the frame has no particles to bake. The last
 * test leaves the graphic out and advances the simulation directly.
 */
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

namespace CanvasParticleSystemTest {

namespace {

using Engine::UI::VertexHelper;
using KorvaneModules::CanvasUtils::CanvasParticleSystem;

class CanvasParticleSystemTest : public ::testing::Test {
protected:
    // A system at (100, 200) in the canvas, idle until told to emit.
    Engine::ParticleSystem* System(const char* name = "Sparkles") {
        // The object stays inactive until its settings are in place, so playOnAwake is already
        // false when activation comes and no particle appears that a test did not emit.
        auto* go = Engine::GameObject::Create(name, canvas->transform());
        go->SetActive(false);
        go->transform()->SetLocalPosition({100, 200, 0});
        auto* system = go->AddComponent<Engine::ParticleSystem>();
        system->main().playOnAwake = false;
        // Size 10 puts quad corners 5 units from the centre, and speed 0 keeps the particles where
        // they were emitted; the vertex checks rely on both.
        system->main().startSize = 10.0f;
        system->main().startSpeed = 0.0f;
        system->main().startColor = Engine::Color(1, 0.5f, 1, 1);
        // A fixed seed makes the emission repeat from run to run.
        system->SetRandomSeed(7);
        go->SetActive(true);
        return system;
    }
    // Asks the graphic for its geometry directly, so a test sees the vertices without drawing the
    // canvas.
    static VertexHelper Mesh(Engine::UI::Graphic& g) {
        VertexHelper vh;
        g.FillMesh(vh);
        return vh;
    }

    // Declared before the canvas because members are initialised in this order: the player exists
    // by the time the canvas object is created.
    Engine::Player player;
    Engine::UI::Canvas* canvas = Engine::GameObject::Create("Canvas")->AddComponent<Engine::UI::Canvas>();
};

TEST_F(CanvasParticleSystemTest, BakesAQuadPerLiveParticleInItsOwnSpace) {
    Engine::ParticleSystem* system = System();
    auto* graphic = system->gameObject()->AddComponent<CanvasParticleSystem>();
    // The tint halves red and alpha while the particle's start colour halves green. Their product,
    // (0.5, 0.5, 1, 0.5), is the vertex colour expected below.
    graphic->SetColor(Engine::Color(0.5f, 1, 1, 0.5f));
    system->Emit(3);
    player.Step(1.0 / 60.0);

    // The test adds no renderer itself, so finding one shows that it came along with the other
    // components.
    auto* renderer = system->GetComponent<Engine::ParticleSystemRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_FALSE(renderer->enabled()) << "only the canvas draws the particles";
    const VertexHelper vh = Mesh(*graphic);
    // Three particles give 3 * 4 = 12 vertices and, at two triangles a quad, 3 * 6 = 18 indices.
    ASSERT_EQ(vh.currentVertCount(), 12);
    EXPECT_EQ(vh.currentIndexCount(), 18);
    for (int i = 0; i < vh.currentVertCount(); ++i) {
        Engine::UI::UIVertex v;
        vh.PopulateUIVertex(v, i);
        // Vertices come in fours in particle order, so vertices 4 to 7 belong to particle 1.
        const Engine::Particle& p = system->GetParticles()[static_cast<std::size_t>(i / 4)];
        // The particle's position is brought from world space into the system's own space, where
        // the mesh lives; without this the (100, 200) offset would show up as an error.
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
    // Compared as shared pointers: the graphic must hand back the renderer's own texture and
    // material, not copies.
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
    // The rectangle is sized before the step, since that is when the graphic copies it into the
    // emitter's shape.
    Engine::UI::RectTransform::Of(second->gameObject())->SetSizeDelta({300, 80});
    first->gameObject()->AddComponent<CanvasParticleSystem>();
    auto* shaped = second->gameObject()->AddComponent<CanvasParticleSystem>();
    // Set on the second system alone, so the first one, still at scale (1, 1, 1), proves that the
    // default leaves the shape untouched.
    shaped->setShapeToRectSize = true;
    player.Step(1.0 / 60.0);
    Engine::Camera* camera = CanvasParticleSystem::SharedCamera();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->gameObject()->name(), CanvasParticleSystem::SharedCameraName);
    EXPECT_EQ(camera->gameObject()->hideFlags(), Engine::GameObject::HideAndDontSave);
    EXPECT_FALSE(camera->enabled());
    EXPECT_TRUE(camera->orthographic());
    EXPECT_EQ(camera->orthographicSize(), 1.0f);
    // Another frame must reuse the same camera; the pointer comparison would catch one being
    // created per frame.
    player.Step(1.0 / 60.0);
    EXPECT_EQ(CanvasParticleSystem::SharedCamera(), camera);
    EXPECT_EQ(second->shape().scale, Engine::Vector3(300, 80, 1));
    EXPECT_EQ(first->shape().scale, Engine::Vector3(1, 1, 1));
}

TEST_F(CanvasParticleSystemTest, TrailsAreBakedAfterTheParticlesAndFadeInFromTheTail) {
    Engine::ParticleSystem* system = System();
    system->main().startSpeed = 100.0f; // up the canvas
    // Long enough to outlive the 0.15 s simulated here, so the particle is still there to lead its
    // trail.
    system->main().startLifetime = 10.0f;
    system->trails().enabled = true;
    // At speed 100 a 0.05 s step covers 5 units, well beyond this spacing, so each step moves far
    // enough for a new trail point.
    system->trails().minVertexDistance = 1.0f;
    system->trails().widthOverTrail = 0.5f;
    auto* graphic = system->gameObject()->AddComponent<CanvasParticleSystem>();
    system->Emit(1);
    for (int i = 0; i < 3; ++i)
        player.Step(0.05);
    ASSERT_EQ(system->GetTrails().size(), 1u);
    const std::size_t points = system->GetTrails()[0].size() + 1; // the particle closes its ribbon
    ASSERT_GE(points, 3u);

    const VertexHelper vh = Mesh(*graphic);
    // The quad takes vertices 0 to 3 and the ribbon two per point after them. With 4 points that
    // is 4 + 8 = 12 vertices and 6 + 6 * 3 = 24 indices, as 4 points span 3 segments.
    ASSERT_EQ(vh.currentVertCount(), 4 + static_cast<int>(2 * points));
    EXPECT_EQ(vh.currentIndexCount(), 6 + static_cast<int>(6 * (points - 1)));
    Engine::UI::UIVertex tail, head;
    vh.PopulateUIVertex(tail, 4);
    vh.PopulateUIVertex(head, 4 + static_cast<int>(2 * points) - 1);
    EXPECT_EQ(tail.color.a, 0) << "the oldest point is fully faded";
    EXPECT_EQ(head.color.a, 255);
    EXPECT_LT(tail.position.y, head.position.y);
    Engine::UI::UIVertex left, right;
    // Vertices 4 and 5 are the two sides of the oldest point. The spark flies straight up, so the
    // ribbon's width lies along x: 0.5 of size 10 is 5.
    vh.PopulateUIVertex(left, 4);
    vh.PopulateUIVertex(right, 5);
    EXPECT_NEAR(std::abs(left.position.x - right.position.x), 5.0f, 1e-3f) << "half the particle's size wide";
}

TEST_F(CanvasParticleSystemTest, TrailPointsExpireWithTheirShareOfTheLifetime) {
    Engine::ParticleSystem* system = System();
    system->main().startSpeed = 100.0f;
    system->main().startLifetime = 1.0f;
    system->trails().enabled = true;
    system->trails().lifetime = 0.2f; // 0.2 s of a 1 s particle
    // No minimum spacing, so every advance may leave a point and the count below depends on age
    // alone.
    system->trails().minVertexDistance = 0.0f;
    system->Emit(1);
    // Ten advances make 0.5 s: half the particle's life, but past the 0.2 s its trail points are
    // allowed.
    for (int i = 0; i < 10; ++i)
        system->Advance(0.05f);
    ASSERT_EQ(system->GetTrails().size(), 1u);
    for (const auto& point : system->GetTrails()[0])
        EXPECT_LE(point.age, 0.2f + 1e-5f);
    EXPECT_EQ(system->GetTrails()[0].size(), 5u) << "0, 0.05, 0.1, 0.15 and 0.2 s old";
    system->Clear();
    EXPECT_TRUE(system->GetTrails().empty());
}

} // namespace

} // namespace CanvasParticleSystemTest
