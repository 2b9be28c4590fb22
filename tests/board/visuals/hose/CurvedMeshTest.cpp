/*
 * Checks how a hose's strip is built from sampled curves and how it is eaten back from its end.
 * Each test sets up a Hose, which ties the mesh to a filter and records its update reports, and
 * draws straight segments whose vertex counts can be worked out by hand. Retraction advances with
 * the player's frames, so a test draws first, then starts the retraction, then steps the player.
 */
#include "board/visuals/hose/CurvedMesh.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/render/Mesh.h"
#include "platform/engine/render/MeshFilter.h"

#include <gtest/gtest.h>

namespace CurvedMeshTest {
namespace {

using namespace Sollery::BoardEngine;
using Engine::Vector2;
using Engine::Vector3;

// A straight segment along x with `samples` points one unit apart.
ConnectedBezierSegment Straight(int samples, float y = 0.0f) {
    ConnectedBezierSegment s;
    for (int i = 0; i < samples; ++i)
        s.Intervals.emplace_back(static_cast<float>(i), y);
    return s;
}

struct Hose {
    Engine::Player player;
    Engine::GameObject* object = Engine::GameObject::Create("Hose");
    Engine::MeshFilter* filter = object->AddComponent<Engine::MeshFilter>();
    CurvedMesh* mesh = object->AddComponent<CurvedMesh>();
    std::vector<CurvedMesh::MeshInfo> reports;
    // Declared after `reports`, so it is destroyed first, while the list its callback writes to
    // still exists.
    Engine::Subscription subscription;

    Hose() {
        mesh->meshFilter = filter;
        mesh->thickness = 0.5f;
        subscription =
            mesh->MeshUpdated().Subscribe([this](const CurvedMesh::MeshInfo& i) { reports.push_back(i); });
    }
};

TEST(CurvedMesh, EachSegmentGivesAPairPerSampleButItsLast) {
    Hose h;
    ConnectedBezierSegment ignored = Straight(5);
    ignored.Ignore = true;
    // Four samples give three pairs, so the two drawn segments make 12 vertices; the ignored one
    // adds nothing although it has five samples.
    h.mesh->DrawMesh({Straight(4), ignored, Straight(4, 1.0f)});
    EXPECT_EQ(h.mesh->VertexCount(), 2 * 3 + 2 * 3);
    EXPECT_EQ(h.filter->sharedMesh()->vertexCount(), 12);
    EXPECT_EQ(h.filter->sharedMesh()->normals().size(), 12u);
    EXPECT_EQ(h.mesh->Triangles().size() % 3, 0u);
    // The first of a pair lies on the (d.y, -d.x) side.
    EXPECT_NEAR(h.mesh->GetVertexIndexPosition(0).y, -0.5f, 1e-6f);
    EXPECT_NEAR(h.mesh->GetVertexIndexPosition(1).y, 0.5f, 1e-6f);
    // Index 12 is one past the last vertex and answers zero rather than failing.
    EXPECT_EQ(h.mesh->GetVertexIndexPosition(12), Vector3::zero);
    ASSERT_EQ(h.reports.size(), 1u);
    EXPECT_EQ(h.reports[0].VerticesRemoved, 0);
    // The reported end is the last sample that got a pair, x = 2, not the segment's final sample
    // at x = 3.
    EXPECT_NEAR(h.reports[0].CurveEndPoint.x, 2.0f, 1e-5f);
    EXPECT_NEAR(h.reports[0].CurveEndPoint.y, 1.0f, 1e-5f);
}

TEST(CurvedMesh, CoincidentSamplesGiveACoincidentPair) {
    Hose h;
    ConnectedBezierSegment s;
    s.Intervals = {Vector2(1.0f, 1.0f), Vector2(1.0f, 1.0f), Vector2(2.0f, 1.0f)};
    h.mesh->DrawMesh({s});
    // Two equal samples have no direction to offset sideways from, so both vertices of the pair
    // fall on the same point.
    EXPECT_EQ(h.mesh->GetVertexIndexPosition(0), h.mesh->GetVertexIndexPosition(1));
    h.reports.clear();
    h.mesh->DrawMesh({Straight(2)});
    EXPECT_EQ(h.mesh->VertexCount(), 2);
    EXPECT_TRUE(h.reports.empty()) << "fewer than four vertices report nothing";
}

TEST(CurvedMesh, DirectionIsZeroNearEitherEnd) {
    Hose h;
    h.mesh->indexAdditionForDirectionCalculation = 1;
    h.mesh->DrawMesh({Straight(6)});
    ASSERT_EQ(h.mesh->VertexCount(), 10);
    // Ten vertices are five pairs. Vertices 1 and 8 belong to the first and last pair, which lack
    // a neighbour one pair away on one side; vertex 4 lies in the middle pair and has both.
    EXPECT_EQ(h.mesh->GetVertexIndexDirection(1), Vector3::zero);
    EXPECT_EQ(h.mesh->GetVertexIndexDirection(8), Vector3::zero);
    EXPECT_NEAR(h.mesh->GetVertexIndexDirection(4).x, 1.0f, 1e-5f);
}

TEST(CurvedMesh, RetractionEatsTheStripFromItsEndOverItsDuration) {
    Hose h;
    h.mesh->DrawMesh({Straight(11)});
    ASSERT_EQ(h.mesh->VertexCount(), 20);
    // Four pairs over 0.4 s is one pair per 0.1 s step, so three steps take the strip from 20
    // vertices to 14.
    h.mesh->StartReverseAnimation(4, 0.4f);
    for (int frame = 0; frame < 3; ++frame)
        h.player.Step(0.1);
    EXPECT_EQ(h.mesh->VertexCount(), 20 - 2 * 3);
    h.player.Step(0.1);
    // One step beyond the nominal four, so that rounding in the summed time cannot leave the
    // retraction unfinished.
    h.player.Step(0.1);
    EXPECT_EQ(h.mesh->VertexCount(), 12);
    EXPECT_FALSE(h.mesh->IsRetracting());
    EXPECT_EQ(h.mesh->Triangles().size() % 3, 0u);
    // A report counts the vertices taken since the one before it, here a single pair, not the
    // total of eight.
    EXPECT_EQ(h.reports.back().VerticesRemoved, 2);
}

TEST(CurvedMesh, ACurveBelowOneNeverFinishesAndCleanUpStopsIt) {
    Hose h;
    h.mesh->reverseAnimationVelocityCurve = Engine::AnimationCurve::Constant(0.0f, 1.0f, 0.5f);
    h.mesh->DrawMesh({Straight(11)});
    h.mesh->StartReverseAnimation(4, 0.4f);
    for (int frame = 0; frame < 20; ++frame)
        h.player.Step(0.1);
    // The curve stays at 0.5, so only half of the four pairs go, even after 2 s of a 0.4 s
    // retraction. It keeps running until CleanUp, which also takes the mesh off the filter.
    EXPECT_EQ(h.mesh->VertexCount(), 20 - 2 * 2);
    EXPECT_TRUE(h.mesh->IsRetracting());
    h.mesh->CleanUp();
    EXPECT_FALSE(h.mesh->IsRetracting());
    EXPECT_EQ(h.filter->sharedMesh(), nullptr);
}

TEST(CurvedMesh, RemovingMorePairsThanExistStopsAtAnEmptyStrip) {
    Hose h;
    h.mesh->DrawMesh({Straight(3)});
    // Three samples give only two pairs, so asking for ten must stop at zero and still end the
    // retraction.
    h.mesh->StartReverseAnimation(10, 0.1f);
    h.player.Step(0.2);
    h.player.Step(0.2);
    EXPECT_EQ(h.mesh->VertexCount(), 0);
    EXPECT_FALSE(h.mesh->IsRetracting());
}

} // namespace
} // namespace CurvedMeshTest
