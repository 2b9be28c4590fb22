// How the shipped goal templates fly the crates to the goal panel: the crate wobbles up along its
// own spline, the sturdy crate bursts and sends its two planks along splines, and a goal piece
// taken again from the pool starts its flight from rest.

#include "board/visuals/board_templates/GoalTemplates.h"
#include "board/visuals/board_templates/VisualBoardTemplates.h"
#include "board/visuals/goals/AnimatedGoalPieces.h"
#include "board/visuals/goals/GoalPanel.h"
#include "core/fibers/Fiber.h"
#include "core/fibers/FiberCtrl.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/player/Player.h"

#include <cmath>
#include <gtest/gtest.h>

namespace CrateGoalFlightsTest {
namespace {

using namespace BoardEngine;
using Engine::Vector3;

// Takes flying goal pieces from the goal pool's resource folder and runs their flight coroutine by
// hand, frame by frame, to check the path they draw. Flying makes a piece and remembers it for
// clean-up; Fly steps the player and then the flight's fiber until the fiber ends, and its landing
// callback adds to a counter the tests read. The tests record a position after each frame, so
// LargestDeparture can tell a curve from a straight line and the last sample is the landing place.
class CrateGoalFlights : public ::testing::Test {
protected:
    // The templates have to be registered before Flying asks for one by its path.
    CrateGoalFlights() {
        RegisterVisualBoardTemplates();
        Fibers::FiberCtrl::AttachTo(player);
    }
    // The pieces go first, while the fiber controller is still attached; the player, a member,
    // outlives this whole body.
    ~CrateGoalFlights() override {
        for (Engine::GameObject* made : objects)
            Engine::Object::DestroyImmediate(made);
        Fibers::FiberCtrl::Detach();
    }
    Engine::GameObject* Flying(const std::string& id) {
        const std::string path =
            std::string(VisualCollectGoalPool::ResourceFolder) + GoalTemplates::FlyingFolder + id;
        objects.push_back(Engine::Object::Instantiate(path));
        return objects.back();
    }
    // Flies the piece from `from` to `to`, calling `eachFrame` after every frame; the frames taken.
    int Fly(VisualAnimatingGoalPiece& piece, Vector3 from, Vector3 to,
            const std::function<void()>& eachFrame = {}) {
        // One set of parameters serves one flight, so it is moved into the coroutine below.
        VisualAnimatingGoalPieceParams params(
            false, VisualGoalInfo(nullptr, &piece), [this](const VisualGoalInfo&) { ++landings; }, from, to,
            {1.0f, 1.0f, 0.0f}, 0.0f);
        // A fiber in the manual bucket is moved on by the loop's own Step call.
        Fibers::Fiber fiber{Fibers::FiberBucket::Manual};
        fiber.Start(piece.Animate(std::move(params)));
        int frames = 0;
        // The cap ends a flight that never lands after 1000 frames of 0.02 s, 20 s of play, so the
        // test fails on its checks instead of hanging.
        for (; !fiber.IsTerminated() && frames < 1000; ++frames) {
            player.Step(0.02);
            fiber.Step();
            // Called after the fiber's step, also in the frame that ends the flight, so the last
            // recorded point is the final position.
            if (eachFrame) eachFrame();
        }
        return frames;
    }
    // The largest distance of the points from the straight line from `from` to `to`.
    static float LargestDeparture(const std::vector<Vector3>& points, Vector3 from, Vector3 to) {
        // Depth is left out: only the path in the plane of the board counts. The direction has
        // length 1, so the cross product below is a distance in units.
        const Engine::Vector2 way = Engine::Vector2(to.x - from.x, to.y - from.y).normalized();
        float largest = 0.0f;
        for (const Vector3& p : points) {
            const Engine::Vector2 d(p.x - from.x, p.y - from.y);
            // For a way straight up, (0, 1), a point at (0.3, 2) from the start gives |0.3 * 1 - 2
            // * 0| = 0.3.
            largest = std::max(largest, std::abs(d.x * way.y - d.y * way.x));
        }
        return largest;
    }

    Engine::Player player;
    std::vector<Engine::GameObject*> objects;
    // Fly does not reset this, so it adds up over all flights of one test.
    int landings = 0;
};

TEST_F(CrateGoalFlights, TheCrateWobblesUpAlongItsOwnSplineAndLandsOnce) {
    auto* piece = Flying("Box")->GetComponent<WobbleAnimatingGoalPiece>();
    ASSERT_NE(piece, nullptr) << "the crate's goal piece flies no spline";
    EXPECT_EQ(piece->Id(), "Box");
    piece->Initialize(MatchColors::None);
    const Vector3 from{0, 0, 0};
    const Vector3 to{0.5f, 6, 0};
    std::vector<Vector3> path;
    Fly(*piece, from, to, [&] { path.push_back(piece->transform()->position()); });
    EXPECT_EQ(landings, 1);
    ASSERT_NE(piece->CurrentSpline(), nullptr);
    EXPECT_GE(piece->CurrentSpline()->Nodes.size(), 4u) << "a node every 1.6 units of 6";
    EXPECT_GT(LargestDeparture(path, from, to), 0.1f) << "it flew straight";
    EXPECT_NEAR(path.back().x, to.x, 1e-3f);
    EXPECT_NEAR(path.back().y, to.y, 1e-3f);
}

TEST_F(CrateGoalFlights, TheSturdyCrateBurstsAndItsPlanksFlySplinesAndStartFromRestWhenReused) {
    Engine::GameObject* object = Flying("Box2");
    auto* piece = object->GetComponent<SpineAnimatingAndMoveTransformsGoalPiece>();
    ASSERT_NE(piece, nullptr) << "the sturdy crate's goal piece sends no parts along splines";
    ASSERT_EQ(piece->targetTransforms.size(), 2u);
    // A place away from the origin, so planks left at the origin would be noticed.
    object->transform()->SetPosition({1, 1, 0});
    piece->Initialize(MatchColors::None);
    player.Step(0.02);
    const Vector3 rest = piece->targetTransforms[0]->position();
    EXPECT_NEAR(rest.x, 1.0f, 1e-3f) << "the planks rest on the crate";
    EXPECT_NEAR(rest.y, 1.0f, 1e-3f);

    const Vector3 to{2, 7, 0};
    // One path per plank, both sampled in the same frame.
    std::vector<std::vector<Vector3>> paths(2);
    Fly(*piece, rest, to, [&] {
        for (std::size_t i = 0; i < 2; ++i)
            paths[i].push_back(piece->targetTransforms[i]->position());
    });
    EXPECT_EQ(landings, 1);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_NEAR(paths[i].back().x, to.x, 1e-3f) << "plank " << i;
        EXPECT_NEAR(paths[i].back().y, to.y, 1e-3f) << "plank " << i;
    }
    // The sum lets one curved plank be enough: 0.12 and 0 pass, 0.04 and 0.04 do not.
    EXPECT_GT(LargestDeparture(paths[0], rest, to) + LargestDeparture(paths[1], rest, to), 0.1f)
        << "the planks flew straight";

    // Back from the pool at another crate's place: the planks start there, not at the panel.
    object->transform()->SetPosition({-2, 0, 0});
    // The same object is initialized a second time without being destroyed, with its planks last
    // seen at the panel, (2, 7).
    piece->Initialize(MatchColors::None);
    player.Step(0.02);
    const Vector3 again = piece->targetTransforms[1]->position();
    EXPECT_NEAR(again.x, -2.0f, 1e-3f);
    EXPECT_NEAR(again.y, 0.0f, 1e-3f);
}

} // namespace
} // namespace CrateGoalFlightsTest
