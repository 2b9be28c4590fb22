// An offscreen picture of two thrown sparks with their trails: one drawn by the world camera, one
// baked into a canvas; compared with the fixture within a tolerance, the actual picture kept in
// the build folder's "screenshots".

#include "platform/engine/backend/DrawList.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Screen.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/ParticleSystem.h"
#include "platform/engine/render/ParticleSystemRenderer.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RectTransform.h"
#include "tests/support/ScreenshotCompare.h"
#include "ui/canvas_particles/CanvasParticleSystem.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace ParticleTrailsScreenshotTest {

namespace {

using Engine::Color;
using Engine::Vector3;

constexpr int kWidth = 240;
constexpr int kHeight = 320;

// One spark thrown up and sideways under gravity, so its trail bends.
Engine::ParticleSystem* Spark(Engine::GameObject& host, Vector3 at, Vector3 velocity, float size,
                              float gravity, Color color, float minVertexDistance) {
    auto* system = host.AddComponent<Engine::ParticleSystem>();
    system->Stop();
    system->main().gravityModifier = gravity;
    system->main().simulationSpace = Engine::ParticleSystemSimulationSpace::Local;
    system->trails().enabled = true;
    system->trails().minVertexDistance = minVertexDistance;
    system->trails().widthOverTrail = 0.6f;
    Engine::Particle spark;
    spark.position = at;
    spark.velocity = velocity;
    spark.startLifetime = spark.remainingLifetime = 10.0f;
    spark.startSize = size;
    spark.startColor = color;
    system->SetParticles({spark}, 1);
    return system;
}

TEST(ParticleTrailsScreenshotTest, ThrownSparksLeaveBentFadingTrails) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Engine::Player player;
    Engine::Screen::SetResolution(kWidth, kHeight);
    auto* camera = Engine::GameObject::Create("camera")->AddComponent<Engine::Camera>();
    camera->transform()->SetPosition({0, 0, -10});
    camera->SetOrthographicSize(4.0f);
    camera->SetBackgroundColor(Color(0.08f, 0.1f, 0.18f));

    // World units: 40 pixels each; the spark starts low on the left.
    auto* world = Engine::GameObject::Create("WorldSpark");
    Engine::ParticleSystem* worldSpark =
        Spark(*world, {-2.2f, -3.0f, 0}, {1.2f, 6.0f, 0}, 0.5f, 0.6f, Color(1.0f, 0.75f, 0.2f), 0.15f);
    world->AddComponent<Engine::ParticleSystemRenderer>();

    // Canvas pixels: the canvas spark starts low on the right and is thrown to the left.
    auto* canvas = Engine::GameObject::Create("Canvas")->AddComponent<Engine::UI::Canvas>();
    auto* canvasObject = Engine::GameObject::Create("CanvasSpark", canvas->transform());
    Engine::UI::RectTransform::Of(canvasObject)->SetSizeDelta({kWidth, kHeight});
    Engine::ParticleSystem* canvasSpark =
        Spark(*canvasObject, {90, -120, 0}, {-40, 240, 0}, 18.0f, 24.0f, Color(0.4f, 0.9f, 1.0f), 6.0f);
    auto* graphic = canvasObject->AddComponent<KorvaneModules::CanvasUtils::CanvasParticleSystem>();
    graphic->simulatesInWorldSpace = false;

    for (int i = 0; i < 45; ++i)
        player.Step(1.0 / 60.0);
    ASSERT_GE(worldSpark->GetTrails().at(0).size(), 8u);
    ASSERT_GE(canvasSpark->GetTrails().at(0).size(), 8u);
    const auto sources = Engine::DrawList::Build().Sources();
    EXPECT_NE(std::ranges::find(sources, "WorldSpark"), sources.end());
    EXPECT_NE(std::ranges::find(sources, "CanvasSpark"), sources.end());

    TestSupport::ExpectScreenMatches("ui/screenshots", "particle_trails.png", kWidth, kHeight);
}

} // namespace

} // namespace ParticleTrailsScreenshotTest
