// Magic rays drawn into the two shared meshes.

#include "board/visuals/magic_rays/VisualMagicRaySystem.h"

#include "board/visuals/board/VisualPiece.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/Mesh.h"
#include "platform/engine/render/MeshFilter.h"
#include "platform/engine/render/MeshRenderer.h"
#include "tests/board/visuals/board/VisualBoardSession.h"

#include <gtest/gtest.h>
#include <set>

namespace VisualMagicRaySystemTest {
namespace {

using namespace VisualBoardTesting;

// Puts a ray system on a bare object beside a real 6x6 board session and replaces its curves and
// tints with values that can be worked out by hand. Tests start rays between two plain views four
// units apart along x, call Tick themselves, and read back the generated mesh, the ray data or the
// signals.
class VisualMagicRaySystemTest : public ::testing::Test {
protected:
    VisualMagicRaySystemTest() : s(world, "play_6x6", true) {
        object = Engine::GameObject::Create("rays");
        rays = object->AddComponent<VisualMagicRaySystem>();
        rays->SetEnabled(false); // stepped by hand
        auto& settings = *rays->normalSettings;
        // Growth equals the elapsed fraction and shrink stays at 0, so the head moves evenly over
        // the one second while the tail stays at the source. At timer 0.2 the head has covered 0.2
        // of the four units, which is 0.8.
        settings.GrowCurve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
        settings.ShrinkCurve = Engine::AnimationCurve::Constant(0.0f, 1.0f, 0.0f);
        settings.RayDuration = 1.0f;
        settings.NotifyAboutImpactBeforeHitTime = 0.25f;
        // Both meshes get the same two tints, whose last number is half the ray's width. Colours
        // other than red and blue are left out on purpose, since a later test depends on yellow
        // having no entry.
        for (RayMesh* mesh : {&settings.UVMappedRayMesh, &settings.StretchedRayMesh}) {
            Engine::GameObject* child = Engine::GameObject::Create("mesh", object->transform());
            mesh->Filter = child->AddComponent<Engine::MeshFilter>();
            mesh->Renderer = child->AddComponent<Engine::MeshRenderer>();
            mesh->MagicRayPieceTintData = {{MatchColors::Red, Engine::Color(1.0f, 0.0f, 0.0f, 0.5f), 0.5f},
                                           {MatchColors::Blue, Engine::Color(0.0f, 0.0f, 1.0f, 1.0f), 0.25f}};
        }
        rays->Initialize(*s.board, *s.visualBoard);
        magic = View(0.0f, 0.0f);
        target = View(4.0f, 0.0f);
    }
    // The body runs before the members are destroyed, so the rays are dropped while the board
    // session they were initialised with still exists.
    ~VisualMagicRaySystemTest() override { rays->CleanUp(); }

    // Makes a view with no board piece bound to it, enough for tests that need just a position.
    // The parent object is never moved, so the local position given here is also the world
    // position.
    VisualPiece* View(float x, float y) {
        Engine::GameObject* go = Engine::GameObject::Create("view", object->transform());
        go->transform()->SetLocalPosition({x, y, 0.0f});
        return go->AddComponent<VisualPiece>();
    }
    const Engine::Mesh& StretchedMesh() const {
        return *rays->normalSettings->StretchedRayMesh.GeneratedMesh();
    }

    // Must stay declared before the session, which is constructed from it. Members are destroyed
    // in reverse order, so the world also outlives the session.
    VisualBoardWorld world;
    VisualSession s;
    Engine::GameObject* object = nullptr;
    VisualMagicRaySystem* rays = nullptr;
    VisualPiece* magic = nullptr;
    VisualPiece* target = nullptr;
};

TEST_F(VisualMagicRaySystemTest, ARayIsOneQuadFromTailToHeadAdvancedTwicePerFrame) {
    EXPECT_FALSE(rays->normalSettings->UVMappedRayMesh.Renderer->enabled()) << "idle until a ray joins";
    // Longer than the ray's whole life of one second, so the row picked at the start still holds
    // when the uvs are compared.
    rays->ActiveSettings()->ChangeSpriteSheetRowInterval = 10.0f; // one row all along
    auto ray = rays->StartRay(magic, target, MatchColors::Red, 0.0f, {0.0f, 0.0f}, 3.0f);
    EXPECT_TRUE(rays->IsRunning());
    EXPECT_TRUE(rays->normalSettings->StretchedRayMesh.Renderer->enabled());
    rays->Tick(0.1f);
    EXPECT_FLOAT_EQ(ray->phaseTimer, 0.2f) << "the ray sits in both meshes";
    const Engine::Mesh& mesh = StretchedMesh();
    // Corner order is tail bottom, tail top, head bottom, head top. The head is at 0.2 * 4 = 0.8,
    // and the red tint's 0.5 spreads the corners across y because the ray runs along x.
    const std::vector<Engine::Vector3> vertices{
        {0.0f, -0.5f, 0.0f}, {0.0f, 0.5f, 0.0f}, {0.8f, -0.5f, 0.0f}, {0.8f, 0.5f, 0.0f}};
    ASSERT_EQ(mesh.vertices().size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(mesh.vertices()[i].x, vertices[i].x, 1e-5f) << i;
        EXPECT_NEAR(mesh.vertices()[i].y, vertices[i].y, 1e-5f) << i;
    }
    // Two triangles share the edge between corners 1 and 2, which is the tail's top and the head's
    // bottom.
    EXPECT_EQ(mesh.triangles(), (std::vector<int>{0, 1, 2, 1, 3, 2}));
    // Tail at u = length / MaxStretchedRayWidth, head at 0; the row's band of the sheet in v.
    const float row = static_cast<float>(ray->spriteSheetRow);
    // The sheet has five rows counted from 1, so row r covers v from (r - 1) / 5 to r / 5. Row 2,
    // for instance, spans 0.2 to 0.4.
    const float h = 1.0f / 5.0f;
    const std::vector<Engine::Vector2> uvs{
        {0.1f, (row - 1) * h}, {0.1f, row * h}, {0.0f, (row - 1) * h}, {0.0f, row * h}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(mesh.uv()[i].x, uvs[i].x, 1e-5f) << i;
        EXPECT_NEAR(mesh.uv()[i].y, uvs[i].y, 1e-5f) << i;
    }
    for (const Engine::Color& c : mesh.colors())
        EXPECT_EQ(c, Engine::Color(1.0f, 0.0f, 0.0f, 0.5f));
    // Each frame adds 0.2 to the timer, so about four more finish the ray. The bound of ten keeps
    // a ray that never ends from hanging the test.
    for (int frame = 0; frame < 10 && rays->IsRunning(); ++frame)
        rays->Tick(0.1f);
    EXPECT_FALSE(rays->IsRunning());
    EXPECT_EQ(ray->phase, RayPhase::Complete);
    EXPECT_FALSE(rays->normalSettings->UVMappedRayMesh.Renderer->enabled());
}

TEST_F(VisualMagicRaySystemTest, AColourWithoutItsOwnTintTakesTheFirstAndARayToItsOwnSourceHasNoWidth) {
    const struct {
        MatchColors color;
        float halfWidth;
    } cases[] = {{MatchColors::Blue, 0.25f}, {MatchColors::Yellow, 0.5f}};
    // Yellow has no tint entry and falls back to the first one, red, hence 0.5. Vertex 1 is the
    // tail's top corner, so its y is the half width itself.
    for (const auto& c : cases) {
        rays->StartRay(magic, target, c.color, 0.0f, {}, 0.0f);
        rays->Tick(0.1f);
        EXPECT_NEAR(StretchedMesh().vertices()[1].y, c.halfWidth, 1e-5f);
        // The ray has to run out before the next case starts, or vertex 1 could belong to the
        // earlier ray.
        while (rays->IsRunning())
            rays->Tick(0.1f);
    }
    // With source and target in one place the ray has no length and no direction to spread its
    // width across, so all its corners collapse onto the source.
    rays->StartRay(magic, magic, MatchColors::Red, 0.0f, {}, 0.0f);
    rays->Tick(0.1f);
    for (const Engine::Vector3& v : StretchedMesh().vertices())
        EXPECT_EQ(v, Engine::Vector3(0.0f, 0.0f, 0.0f));
}

TEST_F(VisualMagicRaySystemTest, DelayedRaysJoinInReverseOrderOnceTheirDelayRunsOut) {
    auto first = rays->StartRay(magic, target, MatchColors::Red, 0.15f, {}, 0.0f);
    auto second = rays->StartRay(magic, target, MatchColors::Red, 0.15f, {}, 0.0f);
    EXPECT_EQ(rays->DelayedRays().size(), 2u);
    // Leaves 0.05 s of the 0.15 s delay. The next Tick of 0.1 s uses it up, and both rays join in
    // that same call.
    rays->Tick(0.1f);
    EXPECT_TRUE(rays->normalSettings->StretchedRayMesh.Rays.empty());
    // Waiting rays do not count as running, so a loop on IsRunning would stop at once if nothing
    // but delayed rays had been started.
    EXPECT_FALSE(rays->IsRunning());
    rays->Tick(0.1f);
    const auto& joined = rays->normalSettings->StretchedRayMesh.Rays;
    ASSERT_EQ(joined.size(), 2u);
    EXPECT_EQ(joined[0], second);
    EXPECT_EQ(joined[1], first);
    // Keeps the delay the ray was started with, not what was left of it when it joined.
    EXPECT_FLOAT_EQ(first->WasDelayedBy, 0.15f);
}

TEST_F(VisualMagicRaySystemTest, TheImpactNoticeComesOnceAndBeforeTheEnd) {
    std::vector<float> noticedAt;
    // Despite its name the signal is raised ahead of the ray's end, so the timer recorded here is
    // the moment of the notice.
    auto sub =
        rays->OnRayCompleted.Subscribe([&](MagicRayData& ray) { noticedAt.push_back(ray.phaseTimer); });
    rays->StartRay(magic, target, MatchColors::Red, 0.0f, {}, 0.0f);
    // With a duration of 1 and a notice time of 0.25 the notice is due once the timer reaches
    // 0.75. The ray is visited several more times after that, and the list must still hold a
    // single entry.
    while (rays->IsRunning())
        rays->Tick(0.05f);
    ASSERT_EQ(noticedAt.size(), 1u);
    EXPECT_GE(noticedAt[0] + 0.25f, 1.0f);
    EXPECT_LT(noticedAt[0], 1.0f);

    // A notice time as long as the ray: raised on the first visit, before the ray has moved.
    noticedAt.clear();
    // The condition 0 + 1 >= 1 already holds at timer 0. Recording exactly 0 shows that the check
    // comes before the timer is advanced, and the second mesh's visit in the same Tick adds no
    // second notice.
    rays->normalSettings->NotifyAboutImpactBeforeHitTime = 1.0f;
    rays->StartRay(magic, target, MatchColors::Red, 0.0f, {}, 0.0f);
    rays->Tick(0.05f);
    EXPECT_EQ(noticedAt, std::vector<float>{0.0f});
}

TEST_F(VisualMagicRaySystemTest, RowsStartBelowTheLastAndWrapAfterIt) {
    std::set<std::int32_t> rows;
    // The starting row varies from ray to ray, so many are drawn until all four allowed rows have
    // turned up. The one second delay keeps these rays waiting, as no Tick runs here.
    for (int i = 0; i < 200; ++i)
        rows.insert(rays->StartRay(magic, target, MatchColors::Red, 1.0f, {}, 0.0f)->spriteSheetRow);
    EXPECT_EQ(rows, (std::set<std::int32_t>{1, 2, 3, 4}));
    rays->CleanUp();
    rays->Initialize(*s.board, *s.visualBoard);
    auto ray = rays->StartRay(magic, target, MatchColors::Red, 0.0f, {}, 0.0f);
    // Puts the ray on the last row with its row timer already advanced, so even a Tick of one
    // millisecond changes the row. It must go back to 1, not 0, because rows count from 1.
    ray->spriteSheetRow = 5;
    ray->spriteSheetRowTimer = 0.1f;
    rays->Tick(0.001f);
    EXPECT_EQ(ray->spriteSheetRow, 1);
}

TEST_F(VisualMagicRaySystemTest, ARemovedTargetKeepsTheLastPlaceAndCleanUpDropsTheMeshes) {
    auto ray = rays->StartRay(magic, target, MatchColors::Red, 0.0f, {}, 0.0f);
    rays->Tick(0.1f);
    // Set by hand in place of a real removal. From then on the ray answers with the position it
    // last stored, so moving the view has no effect on where it points.
    ray->wasTargetRemoved = true;
    target->transform()->SetLocalPosition({-3.0f, 2.0f, 0.0f});
    EXPECT_EQ(ray->GetTargetPosition(), Engine::Vector3(4.0f, 0.0f, 0.0f));
    Engine::MeshFilter* filter = rays->normalSettings->UVMappedRayMesh.Filter.get();
    rays->CleanUp();
    EXPECT_EQ(filter->sharedMesh(), nullptr);
    EXPECT_EQ(rays->ActiveSettings(), nullptr);
    // Between CleanUp and Initialize no ray can be started and the result is null, so callers must
    // be ready for that.
    EXPECT_EQ(rays->StartRay(magic, target, MatchColors::Red, 0.0f, {}, 0.0f), nullptr)
        << "logged, not thrown";
    // The fixture's destructor calls CleanUp again, so the system is set up once more to leave it
    // in the state the other tests end in.
    rays->Initialize(*s.board, *s.visualBoard);
}

// Each ray listens for its target's removal: the listener goes with the ray, whether the ray
// ran its course or the board was cleaned up under it, so a long level does not pile them up.
TEST_F(VisualMagicRaySystemTest, ARayLeavesItsTargetsRemovalListWhenItEndsOrIsCleanedUp) {
    // Real board pieces are needed here because the removal signal belongs to the piece, and the
    // fixture's plain views have none bound.
    VisualPiece* from = s.visualBoard->TryGetVisualPiece({0, 0});
    VisualPiece* to = s.visualBoard->TryGetVisualPiece({4, 3});
    ASSERT_NE(from, nullptr);
    ASSERT_NE(to, nullptr);
    ASSERT_NE(to->Piece(), nullptr);
    const Engine::Signal<>& removed = to->Piece()->Removed();
    // Others may listen to the same signal, so the test compares against this starting count
    // instead of zero.
    const std::size_t before = removed.Count();
    const struct {
        const char* name;
        bool cleanUp;
    } cases[] = {{"ran its course", false}, {"cleaned up in flight", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Delays of 0, 0.1 and 0.2 s mean that after one Tick a ray is in flight while the last
        // still waits, so CleanUp has to let go of both kinds.
        for (int i = 0; i < 3; ++i)
            EXPECT_NE(rays->StartRay(from, to, MatchColors::Red, 0.1f * static_cast<float>(i), {}, 0.0f),
                      nullptr);
        // The listener is added in StartRay itself, also for rays whose delay has not run out.
        EXPECT_EQ(removed.Count(), before + 3);
        rays->Tick(0.1f);
        if (c.cleanUp) {
            rays->CleanUp();
            rays->Initialize(*s.board, *s.visualBoard);
        } else {
            // The last ray joins well before the first one finishes, so IsRunning does not drop to
            // false between them and end the loop early.
            for (int frame = 0; frame < 20 && rays->IsRunning(); ++frame)
                rays->Tick(0.1f);
            EXPECT_FALSE(rays->IsRunning());
        }
        EXPECT_EQ(removed.Count(), before);
    }
}

} // namespace
} // namespace VisualMagicRaySystemTest
