/*
 * Checks goal flights from the geometry up to whole pieces in the air. The first tests feed plain
 * numbers to the curve's control points and to the helpers that map screen points and scales onto
 * a canvas. The later ones build a piece with its icon or art, run its `Animate` on a hand-stepped
 * fiber and watch position, visibility, shadow and the landing callback. Time moves only through
 * `player.Step`, which comes before the fiber's step in every frame, so expected durations can be
 * counted in 20 ms frames.
 */
#include "board/visuals/goals/GoalFlights.h"

#include "board/visuals/board_templates/VisualBoardTemplates.h"
#include "board/visuals/goal_scaling/ScalingAnimatingGoal.h"
#include "board/visuals/goals/GoalPieces.h"
#include "board/visuals/goals/PivotGoalPiece.h"
#include "board/visuals/sprites/VisualSprite.h"
#include "core/fibers/Fiber.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/ui/RectTransform.h"

#include <gtest/gtest.h>

namespace GoalFlightsTest {
namespace {

using namespace BoardEngine;
using Engine::Vector3;

// Compares axis by axis with a tolerance of 1e-4. A failure is reported at these lines and not at
// the caller's, which is why the table test below adds a trace with the case's name.
void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// From the origin to (4, 3) is 5 units, so a first weight of 0.5 puts the first point 2.5 from the
// start: along the perpendicular (0.6, -0.8) that is (1.5, -2). A given direction is normalised
// first, so (0, 2) leads to (0, 2.5) and its length has no effect. The second point overshoots the
// end by a quarter of the way: (4, 3) + (1, 0.75) = (5, 3.75).
TEST(GoalFlightsTest, ControlPointsFollowFromTheEndsAndTheTemplate) {
    struct Case {
        const char* name;
        Vector3 to;
        bool perpendicular;
        Vector3 direction;
        Vector3 first;
        Vector3 second;
    };
    // In the last case the ends differ in z alone. The flat distance is 0, so both inner points
    // fall onto the ends and no division by zero may show up in the result.
    const Case cases[] = {
        {"perpendicular", {4, 3, 0}, true, {}, {1.5f, -2, 0}, {5, 3.75f, 0}},
        {"given direction", {4, 3, 0}, false, {0, 2, 0}, {0, 2.5f, 0}, {5, 3.75f, 0}},
        {"ends apart in depth only", {0, 0, 5}, true, {}, {0, 0, 0}, {0, 0, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FlyingCubicBezierGoal path;
        path.fromPercentageWeight = 0.5f;
        path.toPercentageWeight = 0.25f;
        path.usePerpendicularDirection = c.perpendicular;
        path.directionToFirstIntermediatePoint = c.direction;
        path.SetControlPoints({0, 0, 0}, c.to);
        ExpectNear(path.StartPoint(), {0, 0, 0});
        ExpectNear(path.EndPoint(), c.to);
        ExpectNear(path.IntermediatePoint(), c.first);
        ExpectNear(path.SecondIntermediatePoint(), c.second);
    }
}

// Both given ends are the same point, so the path has a direction only through the offset. The
// second point at (5, 3.75) can come about only if the offset is added before the control points
// are worked out.
TEST(GoalFlightsTest, TheEndOffsetMovesTheEndBeforeTheControlPointsAreFound) {
    FlyingCubicBezierGoal path;
    path.endPositionOffset = {4, 3, 0};
    path.toPercentageWeight = 0.25f;
    path.SetControlPoints({0, 0, 0}, {0, 0, 0});
    ExpectNear(path.EndPoint(), {4, 3, 0});
    ExpectNear(path.SecondIntermediatePoint(), {5, 3.75f, 0});
}

// The scale's size comes from projected points: from (1, 1) to (4, 5) is 5 for x, and from (1, 1)
// to (1, 3) is 2 for y. The signs are taken from the old scale, so -2 becomes -5, and z keeps its
// 7.
TEST(GoalFlightsTest, ProjectedScaleKeepsMirroringAndZ) {
    // Zero counts as positive; a result of 0 would wipe out the scale it is multiplied with.
    EXPECT_EQ(GoalFlyUiSpaceUtility::PreserveSign(0.0f), 1.0f);
    EXPECT_EQ(GoalFlyUiSpaceUtility::PreserveSign(-0.5f), -1.0f);
    Engine::Player player;
    Engine::GameObject* object = Engine::GameObject::Create("Flying");
    object->transform()->SetLocalScale({-2, 3, 7});
    GoalFlyUiSpaceUtility::ApplyProjectedUiScale(*object->transform(), {1, 1, 0}, {4, 5, 0}, {1, 3, 0});
    ExpectNear(object->transform()->localScale(), {-5, 2, 7});
    Engine::Object::DestroyImmediate(object);
}

// The camera looks along z and the canvas plane lies at z = 5, so the middle of the screen meets
// it at (0, 0, 5). The pivot sits at (1, 2) on the canvas, which makes that point (-1, -2, 0) in
// its space.
TEST(GoalFlightsTest, ScreenPointsMapOntoTheCanvasPlaneOrFail) {
    Engine::Player player;
    Engine::GameObject* cameraObject = Engine::GameObject::Create("Camera");
    auto* camera = cameraObject->AddComponent<Engine::Camera>();
    camera->SetOrthographic(true);
    cameraObject->transform()->SetPosition({0, 0, -10});
    Engine::GameObject* canvas = Engine::GameObject::Create("Canvas");
    auto* rect = Engine::UI::RectTransform::Of(canvas);
    canvas->transform()->SetPosition({0, 0, 5});
    Engine::GameObject* pivot = Engine::GameObject::Create("Pivot", canvas->transform());
    pivot->transform()->SetLocalPosition({1, 2, 0});

    // The camera's centre lands on the canvas plane, then in the pivot's space.
    const Engine::Vector3 centre = camera->WorldToScreenPoint({0, 0, 0});
    Vector3 local;
    ASSERT_TRUE(GoalFlyUiSpaceUtility::TryConvertScreenPointToPivotLocal(
        *rect, *pivot->transform(), {centre.x, centre.y}, camera, local));
    ExpectNear(local, {-1, -2, 0});

    // A canvas seen edge-on cannot be reached.
    canvas->transform()->SetEulerAngles({0, 90, 0});
    EXPECT_FALSE(GoalFlyUiSpaceUtility::TryConvertScreenPointToPivotLocal(
        *rect, *pivot->transform(), {centre.x, centre.y}, camera, local));
    // The successful call left (-1, -2, 0) here, so a zero shows that a failed conversion also
    // writes its output.
    ExpectNear(local, {0, 0, 0});
    Engine::Object::DestroyImmediate(canvas);
    Engine::Object::DestroyImmediate(cameraObject);
}

// A sprite goal piece flying on its own fiber, one rendered frame per step.
class SpriteFlight : public ::testing::Test {
protected:
    SpriteFlight() {
        // The shadow is a copy of the icon, made through the registered view types.
        RegisterVisualBoardTemplates();
        object = Engine::GameObject::Create("GoalPiece");
        object->AddComponent<Engine::SpriteRenderer>();
        auto* icon = object->AddComponent<VisualSprite>();
        piece = object->AddComponent<SpriteAnimatingGoalPiece>();
        piece->icon = icon;
        auto configuration = std::make_shared<AnimatingGoalPieceConfiguration>();
        // With these values a flight of 4 units takes the plain 0.5 s, or 25 frames; the tests
        // below that fly to (4, 0, 0) count on that.
        configuration->baseDistanceForDurationCalculation = 4;
        configuration->minDurationMultiplier = 0.5f;
        configuration->maxDurationMultiplier = 1.5f;
        configuration->moveDuration = 0.5f;
        piece->animator.configuration = configuration;
    }
    ~SpriteFlight() override { Engine::Object::DestroyImmediate(object); }

    VisualAnimatingGoalPieceParams Params(Vector3 to, float delay) {
        // Each landing raises the fixture's counter, so a flight that reports twice, or not at
        // all, can be told from a proper one.
        return VisualAnimatingGoalPieceParams(
            false, VisualGoalInfo(nullptr, piece), [this](const VisualGoalInfo&) { ++landings; }, {0, 0, 0},
            to, {0.5f, 0.5f, 9}, delay);
    }
    // Frames until the flight ends.
    int Fly(VisualAnimatingGoalPieceParams parameters, const std::function<void(int)>& eachFrame = {}) {
        Fibers::Fiber fiber{Fibers::FiberBucket::Manual};
        fiber.Start(piece->Animate(std::move(parameters)));
        int frames = 0;
        // The cap of 500 frames, 10 s of game time, stops the loop for a flight that does not end;
        // the returned count is then 500.
        while (!fiber.IsTerminated() && frames < 500) {
            player.Step(0.02);
            fiber.Step();
            ++frames;
            if (eachFrame) eachFrame(frames);
        }
        return frames;
    }

    Engine::Player player;
    Engine::GameObject* object = nullptr;
    SpriteAnimatingGoalPiece* piece = nullptr;
    int landings = 0;
};

TEST_F(SpriteFlight, DurationScalesWithFlatDistanceWithinItsBounds) {
    piece->animator.configuration = std::make_shared<AnimatingGoalPieceConfiguration>(
        AnimatingGoalPieceConfiguration{0.6f, 0.5f, 1.5f, 4.0f});
    struct Case {
        Vector3 to;
        float seconds;
    };
    for (const Case& c :
         {Case{{2, 0, 0}, 0.3f}, Case{{12, 0, 0}, 0.9f}, Case{{0, 0, 30}, 0.3f}, Case{{0, 6, 0}, 0.9f}})
        EXPECT_NEAR(piece->animator.FlightDuration({0, 0, 0}, c.to, 1.0f), c.seconds, 1e-5f);
}

TEST_F(SpriteFlight, ADelayLengthensTheFlightWhichLandsOnceAtItsEnd) {
    int landedAtFrame = -1;
    const int frames = Fly(Params({4, 0, 0}, 0.2f), [&](int frame) {
        // Keeps the first frame with a landing; a later one would still show in `landings`.
        if (landings > 0 && landedAtFrame < 0) landedAtFrame = frame;
    });
    EXPECT_EQ(landings, 1);
    // 0.5 s of flight and 0.2 s of delay, in 20 ms frames.
    EXPECT_GE(landedAtFrame, 35);
    EXPECT_LE(landedAtFrame, 39);
    // The fiber ends in the very frame that reports the landing, with nothing left to run
    // afterwards.
    EXPECT_EQ(frames, landedAtFrame);
    ExpectNear(object->transform()->position(), {4, 0, 0});
    ExpectNear(object->transform()->localScale(), {1, 1, 1});
    EXPECT_FALSE(piece->IsAnimating());
}

// The forced delay of 0.3 s covers about 15 frames. Index 10 lies within it, when the object is
// inactive; index 20 lies in the flight, when the piece is visible but `IsAnimating` still says
// false.
TEST_F(SpriteFlight, AForcedDelayHidesThePieceAndItFliesAsAtRest) {
    piece->forcedDelay = 0.3f;
    std::vector<bool> visible, animating;
    Fly(Params({4, 0, 0}, 0.0f), [&](int) {
        visible.push_back(object->activeSelf());
        animating.push_back(piece->IsAnimating());
    });
    // Guards the indexing below, as a flight that ended early would leave the vectors too short.
    ASSERT_GT(visible.size(), 20u);
    EXPECT_FALSE(visible[10]);
    EXPECT_TRUE(visible[20]);
    EXPECT_FALSE(animating[20]);
    EXPECT_EQ(landings, 1);
}

// The curve runs from 0 to 2 and scales the shadow's x and y offset. Frame 3 lies early in the
// 25-frame flight, so the offset is partial; by frame 18 the curve is above 1 and the offset is
// held at its full size. The depth of 1 applies from the start, without the curve.
TEST_F(SpriteFlight, TheShadowMovesOutAlongItsCurve) {
    piece->createShadow = true;
    piece->shadowLocalOffsetPosition = {0.2f, -0.3f, 1};
    piece->shadowOffsetCurve = Engine::AnimationCurve::Linear(0, 0, 1, 2);
    piece->Initialize(MatchColors::None);
    // The second call repeats the set-up a reused piece goes through; it must find the existing
    // shadow instead of adding another.
    piece->Initialize(MatchColors::None);
    ASSERT_NE(piece->Shadow(), nullptr);
    EXPECT_EQ(object->transform()->childCount(), 1) << "one shadow however often it is set up";
    EXPECT_FLOAT_EQ(piece->Shadow()->Color().a, 0.5f);
    Vector3 early, late;
    // The curve passes 1 half way and is held at 1 from there.
    Fly(Params({4, 0, 0}, 0.0f), [&](int frame) {
        if (frame == 3) early = piece->Shadow()->transform()->localPosition();
        if (frame == 18) late = piece->Shadow()->transform()->localPosition();
    });
    EXPECT_GT(early.x, 0.0f);
    EXPECT_LT(early.x, 0.2f);
    EXPECT_FLOAT_EQ(early.z, 1.0f);
    ExpectNear(late, {0.2f, -0.3f, 1});
}

// The fiber is cut after 5 of about 25 frames. Ending it early must neither report a landing nor
// move the piece to its target.
TEST_F(SpriteFlight, AFlightWithoutATrueEndStaysWhereItIsWhenCut) {
    Fibers::Fiber fiber{Fibers::FiberBucket::Manual};
    fiber.Start(piece->Animate(Params({4, 0, 0}, 0.0f)));
    for (int i = 0; i < 5; ++i) {
        player.Step(0.02);
        fiber.Step();
    }
    const Vector3 at = object->transform()->position();
    fiber.Terminate();
    EXPECT_EQ(landings, 0);
    ExpectNear(object->transform()->position(), at);
}

// Colours are flags and can be combined. Red and blue together contain both entries but equal
// neither, so the lookup finds nothing and the last sprite name is kept.
TEST(GoalPiecesTest, ColourablePiecesTakeOnlyAnExactColourMatch) {
    Engine::Player player;
    Engine::GameObject* object = Engine::GameObject::Create("Colourable");
    object->AddComponent<Engine::SpriteRenderer>();
    auto* icon = object->AddComponent<VisualSprite>();
    auto* piece = object->AddComponent<ColorableAnimatingGoalPiece>();
    piece->icon = icon;
    piece->colorSprites = {{MatchColors::Red, "red"}, {MatchColors::Blue, "blue"}};
    icon->SetSpriteName("plain");
    piece->Initialize(MatchColors::Blue);
    EXPECT_EQ(icon->SpriteName(), "blue");
    piece->Initialize(
        static_cast<MatchColors>(static_cast<int>(MatchColors::Red) | static_cast<int>(MatchColors::Blue)));
    EXPECT_EQ(icon->SpriteName(), "blue") << "no entry for the pair: the picture stays";
    Engine::Object::DestroyImmediate(object);
}

TEST(GoalPiecesTest, TheResetterRecentresOnlyAPieceAtRest) {
    Engine::Player player;
    // The pivot carries the name the resetter defines for it, and the piece hangs directly below
    // it, moved and scaled away from rest.
    Engine::GameObject* pivot = Engine::GameObject::Create(CameraGoalPieceReseter::GoalPivotName);
    Engine::GameObject* object = Engine::GameObject::Create("GoalPiece", pivot->transform());
    auto* sprite = object->AddComponent<SpriteAnimatingGoalPiece>();
    auto* resetter = object->AddComponent<CameraGoalPieceReseter>();
    resetter->animatingGoalPiece = sprite;
    object->transform()->SetLocalPosition({3, 4, 0});
    object->transform()->SetLocalScale({5, 5, 5});
    resetter->Reset();
    // The result is read after a few frames, so the recentring need not be finished when `Reset`
    // returns.
    for (int i = 0; i < 8; ++i)
        player.Step(0.02);
    ExpectNear(object->transform()->localPosition(), {0, 0, 0});
    ExpectNear(object->transform()->localScale(), {1, 1, 1});
    Engine::Object::DestroyImmediate(pivot);
}

// One art object goes through direction changes, a real flight and a disable. Its authored scale
// of (2, 3, 1) is the reference throughout: mirroring turns the x of 2 into -2, and disabling has
// to bring the 2 back.
TEST(PivotGoalPieceTest, TheArtFacesTheFlightAndAPooledPieceGetsItsAuthoredScaleBack) {
    Engine::Player player;
    Engine::GameObject* object = Engine::GameObject::Create("PivotGoal");
    Engine::GameObject* art = Engine::GameObject::Create("Art", object->transform());
    art->transform()->SetLocalScale({2, 3, 1});
    art->SetActive(false);
    auto* piece = object->AddComponent<VisualAnimatingPivotGoalPiece>();
    piece->animatePivot = art;
    piece->flipTowardsObjective = true;
    piece->animator.configuration = std::make_shared<AnimatingGoalPieceConfiguration>(
        AnimatingGoalPieceConfiguration{0.2f, 1.0f, 1.0f, 4.0f});
    // Enabled before the pivot was known: take its authored scale as an enable would.
    object->SetActive(false);
    object->SetActive(true);

    struct Case {
        Vector3 from;
        Vector3 to;
        float scaleX;
    };
    // Right mirrors, left or straight up shows the art as authored; repeats do not flip back.
    const Case cases[] = {{{0, 0, 0}, {3, 0, 0}, -2},
                          {{0, 0, 0}, {3, 1, 0}, -2},
                          {{0, 0, 0}, {-3, 0, 0}, 2},
                          {{0, 0, 0}, {0, 4, 0}, 2}};
    // The cases run on the same piece, so their order matters: the second flight to the right must
    // stay at -2 rather than flip again, and the third must return to 2.
    for (const Case& c : cases) {
        // The destination comes first and the start second, the reverse of the order in the table.
        piece->SetDirection(c.to, c.from);
        EXPECT_FLOAT_EQ(art->transform()->localScale().x, c.scaleX) << c.to.x << "," << c.to.y;
    }

    int landings = 0;
    Fibers::Fiber fiber{Fibers::FiberBucket::Manual};
    fiber.Start(piece->Animate(VisualAnimatingGoalPieceParams(
        false, VisualGoalInfo(nullptr, piece), [&](const VisualGoalInfo&) { ++landings; }, {0, 0, 0},
        {4, 0, 0}, {0.5f, 0.5f, 1}, 0.0f)));
    // One step without any time passing is enough to activate the art and to mirror it for a
    // flight to the right, so both are in place before the piece moves.
    fiber.Step();
    EXPECT_TRUE(art->activeSelf()) << "the flight shows the art";
    EXPECT_FLOAT_EQ(art->transform()->localScale().x, -2);
    for (int frame = 0; frame < 100 && !fiber.IsTerminated(); ++frame) {
        player.Step(0.02);
        fiber.Step();
    }
    EXPECT_EQ(landings, 1);
    ExpectNear(object->transform()->position(), {4, 0, 0});

    // Returning a piece to a pool disables it; if the mirrored x stayed, the next enable would
    // take -2 as the authored scale.
    object->SetActive(false);
    EXPECT_FLOAT_EQ(art->transform()->localScale().x, 2) << "disabled, the pivot is as authored again";
    Engine::Object::DestroyImmediate(object);
}

} // namespace
} // namespace GoalFlightsTest
