// The retractable blocker view over a real chain of three links: only the start point draws the
// hose and its parts, retractions shorten it by whole tiles of curve, the decorations and nozzle
// ride along, and the view conceals itself in place.

#include "board/engine/grid/BoardLayers.h"
#include "board/rules/retractable_blocker/RetractableBlocker.h"
#include "board/visuals/hose/CurvedMesh.h"
#include "board/visuals/retractable_blocker/VisualRetractableBlocker.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/animation/TrackEntry.h"
#include "tests/board/visuals/element_support/ElementViewsBoard.h"
#include "tests/board/visuals/element_support/ViewRecorders.h"

#include <gtest/gtest.h>

namespace RetractableBlockerViewTest {
namespace {

using namespace ElementViewsTesting;

// Makes a hose piece whose state is given as JSON text. The flag marks the start point; direction
// 4 leads to the neighbour on the right, and the last link of the chain uses 0.
Placed Link(int direction, bool start = false) {
    return {"Hose", R"([{"_type_":"RbState","sp":)" + std::string(start ? "true" : "false") + R"(,"d":)" +
                        std::to_string(direction) + R"(,"g":0}])"};
}

// An empty track reads as an empty name, never as a null access.
std::string Playing(Engine::Skeletal::SkeletonAnimation& spine) {
    const auto entry = spine.AnimationState().GetCurrent(0);
    return entry != nullptr && entry->Animation() != nullptr ? entry->Animation()->Name() : "";
}

TEST(RetractableBlockerView, RetractionStepsAreTilesOfCurveIntervalsRoundedHalfToEven) {
    struct Case {
        bool first;
        std::int32_t intervals, steps;
    };
    // A later retraction fits one and a half times the intervals: 4 gives 6, and 5 gives 7.5,
    // which goes to the even 8. The first one takes fewer steps, 4 and 6 for the same inputs.
    for (const Case c :
         {Case{true, 5, 6}, Case{false, 5, 8}, Case{true, 4, 4}, Case{false, 4, 6}, Case{true, 2, 2}})
        EXPECT_EQ(VisualRetractableBlocker::RetractionSteps(c.first, c.intervals), c.steps)
            << c.first << " " << c.intervals;
}

TEST(RetractableBlockerView, AnglesTurnTheFullCircleFromTheRight) {
    struct Case {
        Engine::Vector3 direction;
        float angle;
    };
    // The result lies above 0 and up to 360, so pointing right is 360 and not 0, and a zero vector
    // gives the same. The nearly left direction is about 179.994 degrees, within the tolerance.
    for (const Case c : {Case{{1, 0, 0}, 360.0f}, Case{{0, 1, 0}, 90.0f}, Case{{-1, 0.0001f, 0}, 180.0f},
                         Case{{0, -1, 0}, 270.0f}, Case{{0, 0, 0}, 360.0f}})
        EXPECT_NEAR(VisualRetractableBlocker::AngleOf(c.direction), c.angle, 0.02f);
}

class RetractableViews : public ::testing::Test {
protected:
    // A → B → C along the bottom row, C the end link.
    RetractableViews() : b({"ABC."}, {{'A', {Link(4, true)}}, {'B', {Link(4)}}, {'C', {Link(0)}}}) {}
    void SetUp() override {
        ASSERT_TRUE(b.Ready());
        for (int x = 0; x < 3; ++x) {
            views[x] = b.PartAt<VisualRetractableBlocker>(x, 0, BoardLayer::Main);
            ASSERT_NE(views[x], nullptr);
        }
        start = views[0];
        // Confirms that the flag written by Link reached the state; the other tests rely on this
        // link being the start.
        ASSERT_TRUE(b.PieceAt(0, 0, BoardLayer::Main)->GetState<RetractableBlockerState>()->IsStartPoint());
    }
    RetractableBlockerState& StartState() const {
        return *b.PieceAt(0, 0, BoardLayer::Main)->GetState<RetractableBlockerState>();
    }

    ElementViewsBoard b;
    VisualRetractableBlocker* views[3] = {};
    VisualRetractableBlocker* start = nullptr;
};

TEST_F(RetractableViews, OnlyTheStartPointDrawsTheHoseThroughEveryLink) {
    // The points run from the start link to the end link, with the start itself included.
    EXPECT_EQ(start->ChainPoints(), (std::vector<Coord>{Coord(0, 0), Coord(1, 0), Coord(2, 0)}));
    EXPECT_GT(start->curvedMesh->VertexCount(), 0);
    EXPECT_TRUE(start->spine->gameObject()->activeSelf());
    EXPECT_TRUE(start->nozzle->gameObject()->activeSelf());
    EXPECT_TRUE(start->hoseJoiner->activeSelf());
    EXPECT_TRUE(start->FirstRetraction());
    // The other links own the same parts but keep them switched off, with an empty mesh, so the
    // hose is not drawn more than once.
    for (VisualRetractableBlocker* link : {views[1], views[2]}) {
        EXPECT_FALSE(link->spine->gameObject()->activeSelf());
        EXPECT_FALSE(link->nozzle->gameObject()->activeSelf());
        EXPECT_FALSE(link->hoseJoiner->activeSelf());
        EXPECT_EQ(link->curvedMesh->VertexCount(), 0);
        EXPECT_TRUE(link->HoseObjects().empty());
    }
}

TEST_F(RetractableViews, DecorationsStayWithinTheHoseAndAreSpacedAtLeastTheMinimum) {
    const auto& placed = start->HoseObjects();
    // Decoration positions are vertex indices along the hose. The stretch next to the nozzle is
    // subtracted, so none may sit there.
    const std::int32_t usable =
        start->curvedMesh->VertexCount() - start->disallowHoseObjectAtDistanceFromNozzle;
    // Starting from 0 makes the first decoration keep its distance from the beginning of the hose
    // as well.
    std::int32_t previous = 0;
    for (const auto& object : placed) {
        EXPECT_LE(object.currentIndex, usable);
        // The random weight may eat into the minimum distance. With a distance of 10 and a weight
        // of 0.3, neighbours could come as close as about 7.
        EXPECT_GE(object.currentIndex - previous,
                  static_cast<std::int32_t>((1.0f - start->objectPlacementRandomWeight) *
                                            static_cast<float>(start->minimumDistanceBetweenHoseObjects)));
        EXPECT_EQ(object.upsideDirection, object.currentIndex % 2 == 0);
        EXPECT_TRUE(object.tranform->gameObject()->activeSelf());
        previous = object.currentIndex;
    }
    // Counts over the full decoration list, since the placed list holds just those that found
    // room.
    std::size_t active = 0;
    for (const auto& decoration : start->objectsAlongTheHose)
        active += decoration->gameObject()->activeSelf() ? 1 : 0;
    EXPECT_EQ(active, placed.size()) << "the ones past the usable length are off";
}

TEST_F(RetractableViews, WithoutDecorationsNothingIsPlaced) {
    start->objectsAlongTheHose.clear();
    // Announcing the chain again makes the view lay out the hose anew, now from the emptied list.
    // The hose itself must not depend on having decorations.
    StartState().InvokeChainBuilt();
    EXPECT_TRUE(start->HoseObjects().empty());
    EXPECT_GT(start->curvedMesh->VertexCount(), 0);
}

TEST_F(RetractableViews, EachRetractionShortensTheHoseAndTheNozzleFollows) {
    // Both values are taken before the retraction, as the expected difference is measured against
    // the untouched hose.
    const std::int32_t intervals = start->curveCalculator.Intervals();
    const std::int32_t full = start->curvedMesh->VertexCount();
    StartState().InvokeChainRetracted();
    EXPECT_TRUE(start->FirstRetraction()) << "the routine starts with the next frame";
    // 40 frames of 0.02 s are 0.8 s, enough for a retraction of 0.4 s to finish.
    b.Frames(40);
    EXPECT_FALSE(start->FirstRetraction());
    EXPECT_EQ(Playing(*start->spine), start->retractAnimation);
    const std::int32_t afterFirst = start->curvedMesh->VertexCount();
    // Each step along the curve is a pair of vertices, hence the factor 2. At 5 intervals the
    // first retraction takes 6 steps and removes 12 vertices.
    EXPECT_EQ(full - afterFirst, 2 * VisualRetractableBlocker::RetractionSteps(true, intervals));
    const Engine::Vector3 end = start->curvedMesh->Vertices().back();
    EXPECT_NEAR(start->nozzle->localPosition().x, end.x, 0.3f);
    StartState().InvokeChainRetracted();
    b.Frames(40);
    // Measured from the length after the first retraction, and with the larger step count of a
    // later one: at 5 intervals 8 steps, so 16 vertices.
    EXPECT_EQ(afterFirst - start->curvedMesh->VertexCount(),
              2 * VisualRetractableBlocker::RetractionSteps(false, intervals));
    // Decorations whose index has dropped below the limit must be switched off; those above it are
    // not checked here.
    for (const auto& object : start->HoseObjects())
        if (object.currentIndex < start->disableHoseObjectsAtIndex)
            EXPECT_FALSE(object.tranform->gameObject()->activeSelf());
}

TEST_F(RetractableViews, APlainLinkIgnoresRetractions) {
    const std::int32_t full = start->curvedMesh->VertexCount();
    // The event is raised on the middle link's own state. That view must not start a routine, and
    // the start link's hose must not react to it either.
    b.PieceAt(1, 0, BoardLayer::Main)->GetState<RetractableBlockerState>()->InvokeChainRetracted();
    b.Frames(40);
    EXPECT_FALSE(views[1]->IsRetracting());
    EXPECT_EQ(start->curvedMesh->VertexCount(), full);
}

TEST_F(RetractableViews, HidingKeepsTheHoseAndShowingRestoresTheScale) {
    const std::int32_t full = start->curvedMesh->VertexCount();
    // Hiding scales the view to zero and leaves its objects active and the mesh in place, so Show
    // has nothing to rebuild even after frames have passed.
    start->Hide();
    EXPECT_EQ(start->transform()->localScale(), Engine::Vector3(0.0f, 0.0f, 0.0f));
    b.Frames(3);
    start->Show();
    EXPECT_EQ(start->transform()->localScale(), Engine::Vector3(1.0f, 1.0f, 1.0f));
    EXPECT_EQ(start->curvedMesh->VertexCount(), full);
    EXPECT_TRUE(start->nozzle->gameObject()->activeSelf());
}

TEST_F(RetractableViews, AClearedChainSpawnsItsEffectAtTheStartPoint) {
    SpawnLog spawns;
    // The log takes the pool's place before the event, so the spawn request is recorded with its
    // position and layer.
    start->visualBoardPool = &spawns;
    StartState().InvokeChainCleared();
    // An ASSERT, because the next lines index the first entry and need it to exist.
    ASSERT_EQ(spawns.Count(start->clearEffect), 1u);
    EXPECT_NEAR(spawns.spawned[0].at.z, start->transform()->localPosition().z - 1.0f, 1e-5f);
    EXPECT_EQ(spawns.spawned[0].layer, start->gameObject()->layer());
}

TEST_F(RetractableViews, RebindingKeepsTheTemplatesRetractSpeed) {
    // Read after the fixture's own binding, so the calls below are repeats. The scale has to be
    // worked out from the template's value each time: 0.5 / 0.4 = 1.25, whereas multiplying the
    // current value would give 1.5625 after one more Bind.
    const float once = start->spine->timeScale;
    start->Bind();
    start->Bind();
    EXPECT_FLOAT_EQ(start->spine->timeScale, once);
    // The template's retract animation lasts 0.5 s and a retraction 0.4 s.
    EXPECT_NEAR(once, 0.5f / start->retractDuration, 1e-5f);
}

} // namespace
} // namespace RetractableBlockerViewTest
