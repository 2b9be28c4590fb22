// The springy rope: its particles and strip mesh, the simulation that settles, its middle, the
// push, and the short or zero-length chains that are drawn but never simulated.

#include "board/visuals/contiguous_blocker/SpringSegmentPath.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/render/Mesh.h"
#include "platform/engine/render/MeshFilter.h"

#include <cmath>
#include <gtest/gtest.h>
#include <optional>

namespace SpringSegmentPathTest {
namespace {

using namespace BoardEngine;

// Builds a chain object with a SpringSegmentPath and a SegmentedMesh, plus an anchor object for
// its far end, under one root. Tests work at two levels: Frames runs the player, so the components
// update themselves and the strip gets its mesh, while BuildPath and Simulate called directly move
// the path alone by exact steps. The chain sits at the origin, so with the default anchor the rope
// lies along x and is 2 long. The root is destroyed in the destructor body, while the player, a
// member, still exists.
class Rope {
public:
    // The segment count and the anchor are set before the first frame, so the path is built from
    // them at once. With anchored false the anchor object exists but the path does not know it.
    explicit Rope(std::int32_t segments, Engine::Vector3 anchorAt = {2.0f, 0.0f, 0.0f},
                  bool anchored = true) {
        root = Engine::GameObject::Create("rope-root");
        anchor = Engine::GameObject::Create("anchor", root->transform());
        anchor->transform()->SetLocalPosition(anchorAt);
        chain = Engine::GameObject::Create("chain", root->transform());
        chain->AddComponent<Engine::MeshFilter>();
        path = chain->AddComponent<SpringSegmentPath>();
        path->numSegments = segments;
        if (anchored) path->SetOtherAnchor(anchor->transform());
        strip = chain->AddComponent<SegmentedMesh>();
        strip->width = 0.1f;
        strip->length = 1.0f;
    }
    ~Rope() { Engine::Object::DestroyImmediate(root); }
    // A copy would share the root, and both destructors would destroy it.
    Rope(const Rope&) = delete;
    Rope& operator=(const Rope&) = delete;

    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            player.Step(0.016);
    }

    // Made first: only one rope lives at a time.
    Engine::Player player;
    Engine::GameObject* root = nullptr;
    Engine::GameObject* anchor = nullptr;
    Engine::GameObject* chain = nullptr;
    SpringSegmentPath* path = nullptr;
    SegmentedMesh* strip = nullptr;
};

// Looks for infinities and NaN, the mark of springs that have blown up, in x and y of position and
// velocity; z is not looked at.
bool AllFinite(const SpringSegmentPath& path) {
    for (const auto& p : path.Particles())
        if (!std::isfinite(p.pos.x) || !std::isfinite(p.pos.y) || !std::isfinite(p.vel.x) ||
            !std::isfinite(p.vel.y))
            return false;
    return true;
}

TEST(SpringSegmentPath, ParticlesAndStripBySegmentCount) {
    // The last two cases give an empty path for different reasons: no segments, and no anchor to
    // reach.
    const struct {
        std::int32_t segments;
        bool anchored;
        std::size_t particles;
    } cases[] = {{10, true, 11}, {4, true, 5}, {1, true, 2}, {0, true, 0}, {10, false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.segments);
        Rope rope(c.segments, {2.0f, 0.0f, 0.0f}, c.anchored);
        rope.Frames(1);
        const std::vector<Engine::Vector3> points = rope.path->GetPoints();
        ASSERT_EQ(points.size(), c.particles);
        if (c.particles > 0) {
            EXPECT_FLOAT_EQ(points.front().x, 0.0f);
            EXPECT_FLOAT_EQ(points.back().x, 2.0f);
            EXPECT_FLOAT_EQ(rope.path->SegmentLength(), 2.0f / static_cast<float>(c.segments));
        }
        // Runs one more frame so that the mesh is built from points that already exist, whichever
        // of the two components updates first.
        rope.Frames(1);
        const auto& mesh = rope.strip->MeshInUse();
        ASSERT_NE(mesh, nullptr);
        // Each particle gives two vertices and each segment two triangles: 11 particles make 22
        // vertices and 60 indices. An empty path still has a mesh, with nothing in it.
        const std::size_t vertices = c.particles >= 2 ? 2 * c.particles : 0;
        EXPECT_EQ(static_cast<std::size_t>(mesh->vertexCount()), vertices);
        EXPECT_EQ(mesh->triangles().size(), c.particles >= 2 ? 6 * (c.particles - 1) : 0u);
    }
}

TEST(SpringSegmentPath, TheStripRunsItsCoordinatesAlongAndAcrossAndFadesIn) {
    Rope rope(10);
    rope.Frames(2);
    const auto& mesh = rope.strip->MeshInUse();
    ASSERT_EQ(mesh->vertexCount(), 22);
    const auto& uvs = mesh->uv();
    ASSERT_EQ(uvs.size(), 22u);
    // The V settings end up in uv.x, which runs along the rope, and the U settings in uv.y, which
    // tells the two edges of one particle apart.
    EXPECT_FLOAT_EQ(uvs.front().x, rope.strip->startV);
    EXPECT_FLOAT_EQ(uvs.back().x, rope.strip->startV + rope.strip->length);
    EXPECT_FLOAT_EQ(uvs[0].y, rope.strip->startU);
    EXPECT_FLOAT_EQ(uvs[1].y, rope.strip->endU);
    EXPECT_FLOAT_EQ(mesh->colors().front().a, 0.0f);
    EXPECT_FLOAT_EQ(mesh->colors().back().a, 1.0f);
    // Each edge stands `width` from the path, across it.
    EXPECT_NEAR(mesh->vertices()[0].y, -rope.strip->width, 1e-5f);
    EXPECT_NEAR(mesh->vertices()[1].y, rope.strip->width, 1e-5f);
}

TEST(SpringSegmentPath, TheMiddleIsTheCentreParticleOrTheAverageOfTheTwo) {
    {
        // The names refer to the particles, not the segments: 10 segments give 11 particles with
        // index 5 in the centre, while 9 give 10 and the middle lies between 4 and 5.
        Rope odd(10);
        odd.path->BuildPath();
        EXPECT_FLOAT_EQ(odd.path->GetMiddlePosition()->x, odd.path->Particles()[5].pos.x);
    }
    {
        Rope even(9);
        even.path->BuildPath();
        const auto& p = even.path->Particles();
        ASSERT_EQ(p.size(), 10u);
        EXPECT_FLOAT_EQ(even.path->GetMiddlePosition()->x, (p[4].pos.x + p[5].pos.x) * 0.5f);
    }
    Rope none(0);
    // Without particles the result is an empty optional, not a point at the origin.
    EXPECT_FALSE(none.path->GetMiddlePosition().has_value());
}

TEST(SpringSegmentPath, GravitySagsTheRopeBetweenItsPinnedEnds) {
    Rope rope(10);
    rope.path->gravity = {0.0f, -20.0f};
    rope.path->BuildPath();
    // 200 steps of 0.016 s are 3.2 s of simulated time, enough for the sag to show while the ends
    // keep their x.
    for (int i = 0; i < 200; ++i)
        rope.path->Simulate(0.016f);
    EXPECT_TRUE(AllFinite(*rope.path));
    EXPECT_LT(rope.path->GetMiddlePosition()->y, 0.0f);
    EXPECT_FLOAT_EQ(rope.path->Particles().front().pos.x, 0.0f);
    EXPECT_FLOAT_EQ(rope.path->Particles().back().pos.x, 2.0f);
    // A long frame counts as 0.016 s: the springs do not blow apart.
    rope.path->Simulate(5.0f);
    // Taken at face value, a step of 5 s would be more than 300 times the longest one allowed.
    EXPECT_TRUE(AllFinite(*rope.path));
    EXPECT_GT(rope.path->GetMiddlePosition()->y, -2.0f);
}

TEST(SpringSegmentPath, APushedRopeSettlesAndThenHoldsItsShapeUntilWoken) {
    Rope rope(10);
    rope.path->BuildPath();
    rope.path->AddForce({1.0f, -0.5f}, 0.04f);
    rope.path->Simulate(0.016f);
    EXPECT_TRUE(rope.path->IsDirty());
    // The limit of 20000 steps, 320 s of simulated time, ends the loop for a rope that keeps
    // moving; the check below then reports it.
    for (int i = 0; i < 20000 && rope.path->IsDirty(); ++i)
        rope.path->Simulate(0.016f);
    EXPECT_FALSE(rope.path->IsDirty()) << "settles";
    // The anchor moves while the rope is at rest. Simulate does nothing for a clean rope, so
    // whoever moves an anchor must call SetDirty, or the end stays at 2.0 instead of going to 3.0.
    rope.anchor->transform()->SetLocalPosition({3.0f, 1.0f, 0.0f});
    rope.path->Simulate(0.016f);
    EXPECT_FLOAT_EQ(rope.path->Particles().back().pos.x, 2.0f) << "a settled rope keeps its old shape";
    rope.path->SetDirty();
    rope.path->Simulate(0.016f);
    EXPECT_FLOAT_EQ(rope.path->Particles().back().pos.x, 3.0f);
}

TEST(SpringSegmentPath, APushMovesEveryParticleAwayFromItsCentre) {
    {
        Rope rope(4);
        rope.path->BuildPath();
        // The centre lies below the rope, so away from it means upwards for each particle. The
        // ends get a velocity too, although they are pinned.
        rope.path->AddForce({1.0f, -1.0f}, 0.5f);
        for (const auto& particle : rope.path->Particles())
            EXPECT_GT(particle.vel.y, 0.0f);
    }
    Rope loose(0);
    // A path without particles accepts the push and stays empty.
    loose.path->AddForce({0.0f, 0.0f}, 1.0f);
    EXPECT_TRUE(loose.path->Particles().empty());
}

TEST(SpringSegmentPath, ChainsTooShortOrOfNoLengthAreDrawnButNeverSimulated) {
    // One segment has two pinned ends and nothing between them to move; ten segments over no
    // distance have a length of 0 / 10 = 0.
    const struct {
        std::int32_t segments;
        Engine::Vector3 anchor;
    } cases[] = {{1, {2.0f, 0.0f, 0.0f}}, {10, {0.0f, 0.0f, 0.0f}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.segments);
        Rope rope(c.segments, c.anchor);
        // Gravity is on so that a simulated step would show: the y values compared below would no
        // longer match.
        rope.path->gravity = {0.0f, -20.0f};
        rope.path->BuildPath();
        EXPECT_FALSE(rope.path->CanSimulate());
        const auto before = rope.path->GetPoints();
        for (int i = 0; i < 10; ++i)
            rope.path->Simulate(0.016f);
        EXPECT_TRUE(AllFinite(*rope.path));
        EXPECT_EQ(rope.path->GetPoints().size(), before.size());
        for (std::size_t i = 0; i < before.size(); ++i)
            EXPECT_FLOAT_EQ(rope.path->GetPoints()[i].y, before[i].y);
    }
}

TEST(SpringSegmentPath, LosingItsAnchorEmptiesThePath) {
    Rope rope(10);
    rope.path->BuildPath();
    rope.path->SetOtherAnchor(nullptr);
    // The check comes after a step, so it does not matter to the test whether SetOtherAnchor or
    // Simulate empties the path.
    rope.path->Simulate(0.016f);
    EXPECT_TRUE(rope.path->Particles().empty());
}

} // namespace
} // namespace SpringSegmentPathTest
