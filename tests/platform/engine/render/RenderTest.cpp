/*
 * Tests the path from scene objects to drawable output: camera projection, the sorted DrawList,
 * particle simulation, and the mesh, texture and sprite data behind them. The fixture fixes the
 * screen size and sorting layers so that pixel positions and draw order can be worked out by hand.
 * Particle systems are moved on by explicit Advance calls instead of player frames, which keeps
 * their timing exact. Tests that need no scene, or that create Players of their own, stand outside
 * the fixture.
 */
#include "platform/engine/backend/DrawList.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Screen.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Mesh.h"
#include "platform/engine/render/ParticleSystem.h"
#include "platform/engine/render/SortingLayer.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/render/Texture2D.h"
#include "tests/support/EngineRestart.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <set>

namespace RenderTest {

namespace {

using namespace Engine;
using testing::ElementsAre;

// GoogleTest builds a new fixture for each test, so the objects of one test are not meant to be
// seen by the next. The screen and sorting layers are static state and are set up separately in
// SetUp.
class RenderTest : public testing::Test {
protected:
    void SetUp() override {
        // With the default camera size of 5, a view 10 units high covers 400 pixels, giving 40
        // pixels per unit and a width of 5 units.
        Screen::SetResolution(200, 400);
        // The order of this list is the drawing order, with Default below all three.
        SortingLayer::Define({"Background", "Board", "Effects"});
    }
    // The layer list is static and would otherwise outlive the fixture and reach tests that run
    // later.
    void TearDown() override { SortingLayer::Define({}); }

    static Camera* MakeCamera(const std::string& name, Vector3 at, float size = 5.0f) {
        auto* camera = GameObject::Create(name)->AddComponent<Camera>();
        camera->transform()->SetPosition(at);
        camera->SetOrthographicSize(size);
        return camera;
    }
    // Two unrelated layers are set here: the named sorting layer decides drawing order, while
    // objectLayer is the bit tested against a camera's culling mask.
    static SpriteRenderer* MakeSprite(const std::string& name, const std::string& layer, int order,
                                      int objectLayer = 0) {
        GameObject* go = GameObject::Create(name);
        go->SetLayer(objectLayer);
        auto* sr = go->AddComponent<SpriteRenderer>();
        // Four texels at 4 pixels per unit make a sprite one unit square, and the pivot of 0.5
        // centres it on its object's position.
        sr->SetSprite(Sprite::Create(Texture2D::whiteTexture(), Rect(0, 0, 4, 4), {0.5f, 0.5f}, 4.0f));
        sr->SetSortingLayerName(layer);
        sr->SetSortingOrder(order);
        return sr;
    }

    // Inactive, so that it is configured before it wakes (as a template builds it).
    static ParticleSystem* MakeSystem() {
        GameObject* go = GameObject::Create("fx");
        go->SetActive(false);
        return go->AddComponent<ParticleSystem>();
    }

    // As a member it is constructed before SetUp runs and destroyed after TearDown, so it is there
    // whenever a test creates objects. Only one Player may exist at a time, so fixture tests must
    // not construct another.
    Player player;
};

TEST_F(RenderTest, CameraConvertsBetweenScreenAndWorld) {
    Camera* camera = MakeCamera("cam", {10, 20, -10});
    // Half height 5 over 400 px: 40 px per unit; the view is 5 x 10 units.
    EXPECT_FLOAT_EQ(camera->aspect(), 0.5f);
    const Vector3 centre = camera->WorldToScreenPoint({10, 20, 0});
    EXPECT_FLOAT_EQ(centre.x, 100.0f);
    EXPECT_FLOAT_EQ(centre.y, 200.0f);
    // The z of a screen point is the distance in front of the camera: from z = -10 to z = 0 is 10.
    EXPECT_FLOAT_EQ(centre.z, 10.0f);
    // Pixel (0, 0) is the lower left corner, half a view away from the camera: 10 - 100 / 40 = 7.5
    // and 20 - 200 / 40 = 15. The z of 10 is again a distance, which leads back to world z = 0.
    const Vector3 corner = camera->ScreenToWorldPoint({0, 0, 10});
    EXPECT_FLOAT_EQ(corner.x, 7.5f);
    EXPECT_FLOAT_EQ(corner.y, 15.0f);
    EXPECT_FLOAT_EQ(corner.z, 0.0f);
    const Vector3 back = camera->ScreenToWorldPoint(camera->WorldToScreenPoint({11.25f, 23.0f, 4.0f}));
    EXPECT_NEAR(back.x, 11.25f, 1e-4f);
    EXPECT_NEAR(back.y, 23.0f, 1e-4f);
    EXPECT_NEAR(back.z, 4.0f, 1e-4f);

    // A viewport on the right half maps into those pixels only.
    camera->SetRect(Rect(0.5f, 0.0f, 0.5f, 1.0f));
    // The viewport spans pixels 100 to 200, so the point the camera is centred on lands at 150.
    EXPECT_FLOAT_EQ(camera->WorldToScreenPoint({10, 20, 0}).x, 150.0f);
}

TEST_F(RenderTest, DrawListFollowsCamerasLayersOrdersAndMasks) {
    Camera* back = MakeCamera("back", {0, 0, -10});
    back->SetDepth(-1);
    // Bit 0 is the object layer MakeSprite uses by default, so this camera draws the sprites
    // created without an explicit object layer.
    back->SetCullingMask(1 << 0);
    Camera* front = MakeCamera("front", {0, 0, -10});
    front->SetDepth(1);
    front->SetCullingMask(1 << 5);
    // Clearing depth alone adds no entry for this camera to the list, whereas the back camera does
    // appear there under its own name.
    front->SetClearFlags(CameraClearFlags::Depth);
    Camera* overlay = MakeCamera("overlay", {0, 0, -10});
    overlay->SetRenderType(CameraRenderType::Overlay);
    overlay->SetCullingMask(1 << 6);
    // A stacked overlay is drawn right after its base camera, so onOverlay comes before onFront.
    back->AddToStack(overlay);

    // Sprites are created out of drawing order, so the expected sequence can only come from
    // sorting.
    MakeSprite("effects", "Effects", 0);
    MakeSprite("board2", "Board", 2);
    MakeSprite("board1", "Board", 1);
    // Order 100 does not lift this above the Board sprites, because the sorting layer is compared
    // before the order within it.
    MakeSprite("bg", "Background", 100);
    MakeSprite("unknownLayer", "NoSuchLayer", -5); // reads as Default, the lowest
    MakeSprite("onFront", "Default", 0, 5);
    MakeSprite("onOverlay", "Default", 0, 6);
    // Object layer 9 is in none of the three masks, so no camera draws this sprite.
    MakeSprite("onNone", "Default", 0, 9);
    MakeSprite("hidden", "Default", 0)->SetEnabled(false);

    const DrawList list = DrawList::Build();
    EXPECT_THAT(list.Sources(), ElementsAre("back", "unknownLayer", "bg", "board1", "board2", "effects",
                                            "onOverlay", "onFront"));
}

TEST_F(RenderTest, SpriteQuadLandsWhereTheCameraSeesIt) {
    MakeCamera("cam", {0, 0, -10});
    auto* sr = MakeSprite("s", "Default", 0);
    sr->transform()->SetPosition({1, 1, 0});
    const DrawList list = DrawList::Build();
    // The first command comes from the camera itself and the sprite's quad follows it.
    ASSERT_EQ(list.commands.size(), 2u);
    const auto& quad = list.commands[1];
    ASSERT_EQ(quad.vertices.size(), 4u);
    // A one-unit sprite at (1, 1): 40 px square centred at (140, 240).
    EXPECT_FLOAT_EQ(quad.vertices[0].position.x, 120.0f);
    // Vertices 0 and 2 are opposite corners, lower left and upper right: half of 40 pixels either
    // side of the centre gives 220 and 260 vertically.
    EXPECT_FLOAT_EQ(quad.vertices[0].position.y, 220.0f);
    EXPECT_FLOAT_EQ(quad.vertices[2].position.x, 160.0f);
    EXPECT_FLOAT_EQ(quad.vertices[2].position.y, 260.0f);
}

TEST_F(RenderTest, ParticlesLiveTheirLifetimeAndTheSystemStops) {
    auto* ps = MakeSystem();
    // This has to be set before the object is activated, since waking is what would start the
    // system.
    ps->main().playOnAwake = false;
    ps->gameObject()->SetActive(true);
    ps->main().loop = false;
    ps->main().duration = 1.0f;
    ps->main().startDelay = 0.5f;
    ps->main().startLifetime = 0.25f;
    ps->main().startColor = Color::red;
    ps->emission().rateOverTime = 0.0f;
    // Each burst is a time in the cycle and a count. The clock for these times starts after the
    // start delay, so the second burst comes 1.0 s after Play.
    ps->emission().bursts = {{0.0f, 3}, {0.5f, 2}};
    ps->SetRandomSeed(7);
    EXPECT_TRUE(ps->isStopped());
    ps->Play();
    EXPECT_TRUE(ps->isPlaying());

    ps->Advance(0.4f); // still in the start delay
    EXPECT_EQ(ps->particleCount(), 0);
    // A system waiting out its delay counts as alive although it has no particles yet.
    EXPECT_TRUE(ps->IsAlive());
    ps->Advance(0.2f); // 0.1 s into the cycle: the first burst
    EXPECT_EQ(ps->particleCount(), 3);
    EXPECT_EQ(ps->GetParticles()[0].startColor, Color::red);
    ps->Advance(0.2f); // 0.3 s: the first burst has died
    EXPECT_EQ(ps->particleCount(), 0);
    ps->Advance(0.25f); // 0.55 s: the second burst
    EXPECT_EQ(ps->particleCount(), 2);
    // This brings the cycle to 1.05 s, past its duration of 1, and the second burst's particles
    // ended at 0.75 s.
    ps->Advance(0.5f); // cycle over, nothing left
    EXPECT_FALSE(ps->IsAlive());
    EXPECT_TRUE(ps->isStopped());
    EXPECT_FALSE(ps->isPlaying());

    // Stop lets live particles finish unless told to clear them.
    ps->Play();
    // Playing again goes through the start delay again: 0.6 - 0.5 leaves 0.1 s of the cycle,
    // enough for the first burst of 3.
    ps->Advance(0.6f);
    ps->Stop();
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_EQ(ps->particleCount(), 3);
    // Stopping ends emission only; the system counts as stopped once its remaining particles are
    // gone, here through Clear.
    EXPECT_FALSE(ps->isStopped());
    ps->Clear();
    EXPECT_TRUE(ps->isStopped());
}

TEST_F(RenderTest, ATrailKeepsItsNewestPointsUpToItsRingAndDeadParticlesRingsServeNewOnes) {
    auto* ps = MakeSystem();
    ps->main().playOnAwake = false;
    ps->main().startSpeed = 1.0f;
    ps->main().startLifetime = 1.0f;
    ps->emission().rateOverTime = 0.0f;
    ps->trails().enabled = true;
    ps->trails().minVertexDistance = 0.0f; // a point every step
    ps->trails().maxPoints = 4;
    ps->Emit(1);
    // Nine steps make 0.9 s, just short of the 1 s lifetime, and record more points than the
    // ring's four places, so the oldest are overwritten.
    for (int i = 0; i < 9; ++i)
        ps->Advance(0.1f);
    ASSERT_EQ(ps->GetTrails().size(), 1u);
    const auto& trail = ps->GetTrails()[0];
    ASSERT_EQ(trail.size(), 4u);
    EXPECT_EQ(trail.capacity(), 4u);
    // At speed 1 the particle climbs 0.1 per step, so the points lie at y - 0.3, y - 0.2, y - 0.1
    // and y.
    const float y = ps->GetParticles()[0].position.y;
    for (std::size_t i = 0; i < trail.size(); ++i) // oldest first, one step apart, the newest at the particle
        EXPECT_NEAR(trail[i].position.y, y - 0.1f * static_cast<float>(3 - i), 1e-4f) << i;

    ps->Advance(0.2f); // it dies
    EXPECT_TRUE(ps->GetTrails().empty());
    // Two particles follow one dead one, so there is one ring to reuse and one more to provide;
    // neither may show points from the old trail.
    ps->Emit(2);
    ps->Advance(0.1f);
    ASSERT_EQ(ps->GetTrails().size(), 2u);
    for (const auto& fresh : ps->GetTrails())
        EXPECT_EQ(fresh.size(), 1u) << "a reused ring starts empty: only the place the particle left";
}

TEST_F(RenderTest, SeededParticleSystemsReplayExactly) {
    auto run = [](std::uint32_t seed) {
        auto* ps = MakeSystem();
        ps->gameObject()->SetActive(true); // plays on awake with an automatic seed
        // Activation has already started the system, so it is stopped and cleared before seeding;
        // particles left from the automatic seed would make the runs differ.
        ps->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
        // Longer than the simulated second, so no particle dies and the count equals the number
        // emitted.
        ps->main().startLifetime = 10.0f;
        // The area spreads the starting x positions, which makes the effect of the seed visible in
        // the values compared.
        ps->shape().scale = {4, 4, 0};
        ps->SetRandomSeed(seed);
        ps->Play();
        ps->Advance(1.0f);
        std::vector<float> xs;
        for (const auto& p : ps->GetParticles())
            xs.push_back(p.position.x);
        return xs;
    };
    const auto a = run(42);
    EXPECT_EQ(a.size(), 10u); // ten per second by default
    EXPECT_EQ(a, run(42));
    EXPECT_NE(a, run(43));
}

// Automatic seeds follow one another within a run of the engine, and the next run starts them
// again: a test's pictures do not depend on the particles the tests before it played.
TEST(ParticleSeedsTest, AutomaticSeedsStartAgainAfterARestart) {
    // Each call creates and destroys its own Player, yet the seeds differ between calls: the
    // counter belongs to the engine run, not to a Player, and only RestartEngine sets it back.
    const auto seeds = [] {
        Player player;
        std::vector<std::uint32_t> made;
        for (int i = 0; i < 3; ++i) {
            GameObject* go = GameObject::Create("fx");
            go->SetActive(false);
            auto* ps = go->AddComponent<ParticleSystem>();
            go->SetActive(true); // plays on awake with an automatic seed
            made.push_back(ps->randomSeed());
            Object::DestroyImmediate(go);
        }
        return made;
    };
    const auto first = seeds();
    EXPECT_EQ(std::set<std::uint32_t>(first.begin(), first.end()).size(), 3u);
    EXPECT_NE(seeds(), first) << "within one run the counter moves on";
    TestSupport::RestartEngine();
    EXPECT_EQ(seeds(), first);
}

TEST_F(RenderTest, RangedStartValuesVaryPerParticleWithinTheirBoundsAndReplayFromTheSeed) {
    auto run = [](std::uint32_t seed) {
        auto* ps = MakeSystem();
        ps->main().playOnAwake = false;
        ps->gameObject()->SetActive(true);
        ps->main().startLifetime = ParticleValue(2.0f, 4.0f);
        ps->main().startSize = ParticleValue(0.5f, 1.5f);
        ps->main().startSpeed = ParticleValue(-1.0f, 1.0f);
        ps->main().startColor = ParticleColorValue(Color::red, Color::blue);
        // With no emission over time and no play on awake, the 20 particles come from Emit alone.
        ps->emission().rateOverTime = 0.0f;
        ps->SetRandomSeed(seed);
        ps->Emit(20);
        return ps->GetParticles();
    };
    const auto particles = run(5);
    ASSERT_EQ(particles.size(), 20u);
    std::set<float> lifetimes;
    for (const auto& p : particles) {
        EXPECT_GE(p.startLifetime, 2.0f);
        EXPECT_LE(p.startLifetime, 4.0f);
        EXPECT_GE(p.startSize, 0.5f);
        EXPECT_LE(p.startSize, 1.5f);
        // Nothing has been advanced, so the velocity is still the start speed along y, and a
        // negative speed points downwards.
        EXPECT_GE(p.velocity.y, -1.0f);
        EXPECT_LE(p.velocity.y, 1.0f);
        EXPECT_FLOAT_EQ(p.startColor.g, 0.0f);
        // A quarter of the way, for example, red is 0.75 and blue 0.25, so the two add up to 1.
        EXPECT_NEAR(p.startColor.r + p.startColor.b, 1.0f, 1e-5f); // on the line from red to blue
        lifetimes.insert(p.startLifetime);
    }
    EXPECT_GT(lifetimes.size(), 10u); // drawn per particle, not once
    const auto again = run(5);
    for (std::size_t i = 0; i < particles.size(); ++i) {
        EXPECT_EQ(again[i].startLifetime, particles[i].startLifetime);
        EXPECT_EQ(again[i].startColor, particles[i].startColor);
    }

    // A plain number is a constant that also reads as a one-value range.
    const ParticleValue constant = 3.0f;
    EXPECT_EQ(constant.mode, ParticleValue::Mode::Constant);
    EXPECT_FLOAT_EQ(constant.constantMax, 3.0f);
    // The argument picks a place within a range; for a constant it makes no difference.
    EXPECT_FLOAT_EQ(constant.Evaluate(0.9f), 3.0f);
}

// Moved in or copied into the mesh's own storage, triangles that do not fit are refused alike.
TEST(MeshTest, RefusesTrianglesThatDoNotFitTheVertices) {
    // Both ways of setting triangles go through the same checks, so neither can accept what the
    // other refuses.
    for (const bool copy : {false, true}) {
        SCOPED_TRACE(copy ? "copied" : "moved");
        Mesh mesh;
        mesh.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 2, 0}});
        auto set = [&](std::vector<int> triangles) {
            if (copy)
                mesh.CopyTriangles(triangles);
            else
                mesh.SetTriangles(std::move(triangles));
        };
        set({0, 1, 2});
        EXPECT_EQ(mesh.triangles().size(), 3u);
        EXPECT_FLOAT_EQ(mesh.bounds().size().y, 2.0f);
        const unsigned revision = mesh.revision();
        set({0, 1, 3});
        // Index 3 is out of range for three vertices. The earlier valid triangles are dropped
        // rather than kept, and the revision still rises, so code comparing revisions notices the
        // change.
        EXPECT_TRUE(mesh.triangles().empty());
        EXPECT_GT(mesh.revision(), revision);
        set({0, 1});
        // Two indices do not make a whole triangle.
        EXPECT_TRUE(mesh.triangles().empty());
    }
}

TEST(TextureTest, PngRoundTripKeepsTexelsAndBadBytesAreRefused) {
    Texture2D texture(3, 2);
    texture.SetPixel(0, 0, Color::red);
    texture.SetPixel(2, 1, Color(0, 0, 1, 0.5f));
    texture.SetPixel(5, 5, Color::green); // outside: ignored
    // Starts at a different size to show that loading replaces the dimensions along with the
    // texels.
    Texture2D decoded(1, 1);
    ASSERT_TRUE(decoded.LoadImage(texture.EncodeToPNG()));
    EXPECT_EQ(decoded.width(), 3);
    EXPECT_EQ(decoded.height(), 2);
    // PNG is lossless for 8-bit channels, so the comparison can be exact, including the
    // half-transparent texel and those never set.
    EXPECT_EQ(decoded.GetPixels32(), texture.GetPixels32());
    EXPECT_EQ(decoded.GetPixel32(0, 0).r, 255);

    EXPECT_FALSE(decoded.LoadImage("not a png"));
    // Forty bytes hold the 8-byte signature and the 25-byte header chunk but break off in what
    // follows, so the data looks like a PNG at first and must still be refused.
    EXPECT_FALSE(decoded.LoadImage(texture.EncodeToPNG().substr(0, 40)));
    // A failed load leaves the previous image's size in place.
    EXPECT_EQ(decoded.width(), 3);
}

TEST(SpriteTest, UnknownNamesGiveAVisiblePlaceholder) {
    auto sprite = Sprite::LoadOrPlaceholder("no/such/sprite");
    // A missing sprite gives a usable object instead of null, so callers tell the two cases apart
    // through isPlaceholder.
    ASSERT_TRUE(sprite);
    EXPECT_TRUE(sprite->isPlaceholder());
    EXPECT_EQ(sprite->texture()->GetPixel32(0, 0), Color32(Color::magenta));
}

} // namespace

} // namespace RenderTest
