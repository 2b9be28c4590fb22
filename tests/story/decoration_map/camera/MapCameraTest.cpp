/*
 * Tests the map camera's parts together: position limits, zoom, animated movement, view
 * intersection, the download spinner, and touch, pinch and wheel input. The base fixture builds
 * the camera first, then the limits that depend on it, then the zoom and movement that depend on
 * the limits; the touch fixture adds the input components on top. Tests call those parts directly
 * or queue input and step the player, then check the camera's position and size and how often
 * moving and zoomed were raised. Most expected numbers follow from the view's half-height being
 * the orthographic size and its half-width 0.5625 times that.
 */
#include "story/decoration_map/camera/MapCamera.h"

#include "core/fibers/Fiber.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Input.h"
#include "platform/engine/player/Player.h"
#include "story/decoration_map/content/MapElementPositionGetter.h"
#include "story/decoration_map/input/MapInput.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace MapCameraTest {

using namespace KorvaneModules::Map;
using Engine::Vector2;
using Engine::Vector3;

// A 1080 x 1920 view (aspect 0.5625) over a map of `mapSize` centred at the origin.
class MapCameraFixture : public ::testing::Test {
protected:
    void SetUp() override { Build({4000.0f, 6000.0f}); }

    // Overwrites the fixture's pointers without destroying what they pointed to, so a test that
    // builds again must first destroy the old camera and limits objects.
    void Build(Vector2 mapSize) {
        root = Engine::GameObject::Create("MapCamera");
        cam = root->AddComponent<Engine::Camera>();
        cam->SetOrthographicSize(1000.0f);
        indicatorObject = Engine::GameObject::Create("Spinner");
        indicator = root->AddComponent<MapCameraDownloadIndicator>();
        indicator->pivot = indicatorObject;
        mapCamera = root->AddComponent<MapCamera>();
        mapCamera->camera = cam;
        mapCamera->downloadIndicator = indicator;
        limitsObject = Engine::GameObject::Create("Limits");
        // The map's size is the scale of this object, and its position is the map's centre.
        limitsObject->transform()->SetLocalScale({mapSize.x, mapSize.y, 1.0f});
        limits = limitsObject->AddComponent<MapLimits>();
        limits->Initialize({mapCamera});
        zoom = root->AddComponent<MapCameraZoom>();
        zoom->mapCamera = mapCamera;
        // Zooming out means a larger size: level 0 is size 1000 and level 1 is size 200.
        zoom->zoomOutLimit = 1000.0f;
        zoom->zoomInLimit = 200.0f;
        zoom->duration = 0.5f;
        zoom->curve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
        zoom->Initialize({limits});
        movement = root->AddComponent<MapCameraMovement>();
        movement->mapCamera = mapCamera;
        movement->duration = 0.5f;
        movement->curve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
        // The database is looked up on each call, so positions a test adds later are found.
        positions = std::make_shared<MapElementPositionGetter>([this] { return positionDatabase; });
        // The limits object's transform also serves as the origin for baked element positions.
        movement->Initialize({limits, positions, limitsObject->transform()});
        movingSub = mapCamera->SubscribeMoving([this] { ++moves; });
        zoomSub = zoom->SubscribeZoomed([this] { ++zooms; });
    }

    Vector3 Position() const { return root->transform()->position(); }
    // Steps the player first, so the fiber sees a fresh time step. A 0.5 second animation needs
    // about ten rounds, and the cap of 200 only ends a routine that hangs.
    void Run(Fibers::Routine routine, int maxSteps = 200) {
        Fibers::Fiber fiber(std::move(routine), Fibers::FiberBucket::Manual);
        for (int i = 0; i < maxSteps && !fiber.IsTerminated(); ++i) {
            player.Step(0.05);
            fiber.Step();
        }
    }

    // Declared first, so it is destroyed after the other members.
    Engine::Player player;
    Engine::GameObject* root = nullptr;
    Engine::GameObject* indicatorObject = nullptr;
    Engine::GameObject* limitsObject = nullptr;
    Engine::Camera* cam = nullptr;
    MapCameraDownloadIndicator* indicator = nullptr;
    MapCamera* mapCamera = nullptr;
    MapLimits* limits = nullptr;
    MapCameraZoom* zoom = nullptr;
    MapCameraMovement* movement = nullptr;
    std::shared_ptr<MapElementPositionDatabase> positionDatabase =
        std::make_shared<MapElementPositionDatabase>();
    std::shared_ptr<MapElementPositionGetter> positions;
    int moves = 0, zooms = 0;
    // Declared last, so they are destroyed before the counters their handlers change.
    Engine::Subscription movingSub, zoomSub;
};

TEST_F(MapCameraFixture, LimitsLeaveOnlyTheMapInView) {
    // Half-width 1000 * 0.5625 = 562.5: free half-width (4000 - 1125) / 2, half-height (6000 - 2000) / 2.
    EXPECT_FLOAT_EQ(limits->cacheRight, 1437.5f);
    EXPECT_FLOAT_EQ(limits->cacheLeft, -1437.5f);
    EXPECT_FLOAT_EQ(limits->cacheTop, 2000.0f);
    EXPECT_FLOAT_EQ(limits->cacheBottom, -2000.0f);
    root->transform()->SetPosition({5000.0f, -5000.0f, 3.0f});
    limits->SnapToLimits();
    // Each axis is clamped on its own, and z goes from 3 back to 0.
    EXPECT_EQ(Position(), Vector3(1437.5f, -2000.0f, 0.0f));
    EXPECT_EQ(moves, 0) << "snapping raises nothing";
}

TEST_F(MapCameraFixture, AMapSmallerThanTheViewRestsAtLeftAndBottom) {
    Engine::Object::DestroyImmediate(root);
    Engine::Object::DestroyImmediate(limitsObject);
    // The range turns inside out here: right is (100 - 1125) / 2 = -512.5 and left is 512.5, so no
    // position satisfies both.
    Build({100.0f, 200.0f});
    limits->SnapToLimits();
    // Left wins over right: the camera sits right of the centre by half of (1125 - 100), and
    // bottom over top: above it by half of (2000 - 200).
    EXPECT_FLOAT_EQ(Position().x, 512.5f);
    EXPECT_FLOAT_EQ(Position().y, 900.0f);
}

TEST_F(MapCameraFixture, ZoomLevelsClampAndNotify) {
    struct Case {
        float amount, size, level;
    };
    // Amounts outside 0 to 1 are clamped, and 0.5 gives 1000 - 0.5 * 800 = 600.
    for (const Case c : {Case{-1.0f, 1000.0f, 0.0f}, Case{2.0f, 200.0f, 1.0f}, Case{0.5f, 600.0f, 0.5f}}) {
        zoom->SetZoom(c.amount);
        EXPECT_FLOAT_EQ(cam->orthographicSize(), c.size) << c.amount;
        EXPECT_FLOAT_EQ(zoom->GetZoom(), c.level) << c.amount;
    }
    // The first case clamps to level 0, where the size is already 1000, and still notifies, so all
    // three calls count.
    EXPECT_EQ(zooms, 3);
    EXPECT_EQ(moves, 3);
    // Zooming in widens the range of positions.
    EXPECT_FLOAT_EQ(limits->cacheRight, (4000.0f - 2 * 600.0f * 0.5625f) / 2);

    // Silent for listeners, but the limits still have to follow the new size.
    zoom->SetZoomWithoutNotifying(0.0f);
    EXPECT_FLOAT_EQ(cam->orthographicSize(), 1000.0f);
    EXPECT_EQ(zooms, 3);
    EXPECT_FLOAT_EQ(limits->cacheRight, 1437.5f);

    // With equal limits the zoom range is zero, and the level must come out as 0 rather than from
    // a division by zero.
    zoom->zoomInLimit = zoom->zoomOutLimit;
    EXPECT_EQ(zoom->GetZoom(), 0.0f);
}

TEST_F(MapCameraFixture, AdjustZoomDropsAStepPastALimitWhole) {
    cam->SetOrthographicSize(990.0f);
    root->transform()->SetPosition({100.0f, 50.0f, 0.0f});
    // 990 + 20 = 1010 is past the zoom-out limit of 1000. The step is refused as a whole and not
    // cut down to the 10 that would fit.
    EXPECT_FALSE(zoom->AdjustZoom(20.0f));
    EXPECT_FLOAT_EQ(cam->orthographicSize(), 990.0f);
    EXPECT_EQ(zooms, 0);
    EXPECT_TRUE(zoom->AdjustZoom(10.0f)) << "the limit itself is inside";
    EXPECT_FLOAT_EQ(cam->orthographicSize(), 1000.0f);
    cam->SetOrthographicSize(205.0f);
    // 205 - 6 = 199 falls just below the zoom-in limit of 200.
    EXPECT_FALSE(zoom->AdjustZoom(-6.0f));
    // Only the accepted step was announced.
    EXPECT_EQ(zooms, 1);
}

TEST_F(MapCameraFixture, AnimateZoomIgnoresSmallChangesAndASecondCall) {
    // The level starts at 0, so this asks for a change of 0.09, too small to animate.
    Run(zoom->AnimateZoom(0.09f));
    EXPECT_EQ(zooms, 0);
    EXPECT_FLOAT_EQ(cam->orthographicSize(), 1000.0f);

    Fibers::Fiber first(zoom->AnimateZoom(1.0f), Fibers::FiberBucket::Manual);
    player.Step(0.05);
    first.Step();
    player.Step(0.05);
    first.Step();
    ASSERT_TRUE(zoom->Zooming());
    const float midway = cam->orthographicSize();
    // Run steps the player but not the first fiber, so any change of size here would come from the
    // second call, which must end without touching the zoom.
    Run(zoom->AnimateZoom(0.0f));
    EXPECT_TRUE(zoom->Zooming()) << "the running animation keeps its flag";
    EXPECT_FLOAT_EQ(cam->orthographicSize(), midway);
    // Up to two seconds of steps, well past the 0.5 second duration.
    for (int i = 0; i < 40 && !first.IsTerminated(); ++i) {
        player.Step(0.05);
        first.Step();
    }
    EXPECT_FLOAT_EQ(cam->orthographicSize(), 200.0f);
    EXPECT_FALSE(zoom->Zooming());
}

TEST_F(MapCameraFixture, TerminatingAZoomClearsItsFlag) {
    auto fiber = std::make_unique<Fibers::Fiber>(zoom->AnimateZoom(1.0f), Fibers::FiberBucket::Manual);
    player.Step(0.05);
    fiber->Step();
    ASSERT_TRUE(zoom->Zooming());
    // The routine is cut off before it reaches its end, so clearing the flag cannot depend on code
    // after the last yield. A flag left set would make later AnimateZoom calls return without
    // doing anything.
    fiber->Terminate();
    EXPECT_FALSE(zoom->Zooming());
}

TEST_F(MapCameraFixture, AnimateMovementGlidesAndSkipsTheSamePoint) {
    root->transform()->SetPosition({10.0f, 20.0f, 0.0f});
    Run(movement->AnimateMovement({10.0f, 20.0f}));
    EXPECT_EQ(moves, 0);
    Run(movement->AnimateMovement({500.0f, -300.0f}));
    // The event is raised repeatedly along the way, not just on arrival.
    EXPECT_GT(moves, 1);
    EXPECT_EQ(Position(), Vector3(500.0f, -300.0f, 0.0f));
    // A target outside the map ends at the limit: 9000 becomes 1437.5.
    Run(movement->AnimateMovement({9000.0f, 0.0f}));
    EXPECT_FLOAT_EQ(Position().x, limits->cacheRight);
}

// A move's awaited routine: a plain coroutine, so nothing it uses lives in a lambda's captures.
Fibers::Routine CountAfterAFrame(int* counter) {
    co_yield nullptr;
    ++*counter;
}

// Covers both outcomes of Set: a known element is framed at its baked position, and an unknown one
// falls back to the position passed in, with a log entry.
TEST_F(MapCameraFixture, SetFramesABakedElementOrLogsItsAbsence) {
    limitsObject->transform()->SetPosition({100.0f, 0.0f, 0.0f});
    // Unit scale keeps the baked offset as it is, so the element ends up at (30 + 100, 40 + 0).
    limitsObject->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    // Written straight into the cached limits, so that clamping does not alter the expected
    // points. Recalculating the limits would overwrite these values.
    limits->cacheLeft = -1e6f, limits->cacheRight = 1e6f, limits->cacheTop = 1e6f,
    limits->cacheBottom = -1e6f;
    positionDatabase->positions.push_back({"fountain", {30.0f, 40.0f}});
    // Declared before the subscription, so the counter outlives the routine that holds its
    // address.
    int awaited = 0;
    auto asyncSub = mapCamera->SubscribeMovingAsync([&awaited] { return CountAfterAFrame(&awaited); });
    auto where = std::make_shared<Fibers::EnumeratorResult<Vector2>>();
    Run(movement->Set({1.0f, 2.0f}, "fountain", where));
    EXPECT_EQ(Position(), Vector3(130.0f, 40.0f, 0.0f));
    EXPECT_EQ(where->value, Vector2(130.0f, 40.0f));
    // The routine adds to the counter only after a yield, so a count of 1 means it was run past
    // that yield and not merely created.
    EXPECT_EQ(awaited, 1);

    TestSupport::LogCapture log;
    Run(movement->Set({1.0f, 2.0f}, "statue", where));
    EXPECT_EQ(Position(), Vector3(1.0f, 2.0f, 0.0f));
    EXPECT_TRUE(log.Logged("MapCameraMovement: No baked position for map element statue; the camera stays at "
                           "the staging's own x/y instead of framing it."));
}

TEST_F(MapCameraFixture, IntersectsCountsTouchingEdges) {
    // The view spans x [-562.5, 562.5] and y [-1000, 1000].
    struct Case {
        Vector3 centre, extents;
        bool hit;
    };
    // The first box starts at 662.5 - 100 = 562.5, exactly on the edge, and counts; the second
    // starts at 562.6 and does not. Depth matters too: centred at z 5, a half-depth of 4 stops at
    // z 1, short of the camera's plane at z 0, while 5 just reaches it.
    for (const Case c : {Case{{662.5f, 0, 0}, {100, 10, 0}, true}, Case{{662.6f, 0, 0}, {100, 10, 0}, false},
                         Case{{0, -1100, 0}, {5, 100, 0}, true}, Case{{0, 0, 5}, {5, 5, 4}, false},
                         Case{{0, 0, 5}, {5, 5, 5}, true}}) {
        Engine::Bounds box;
        box.center = c.centre;
        box.extents = c.extents;
        EXPECT_EQ(mapCamera->Intersects(box), c.hit) << c.centre.x << "," << c.centre.y << "," << c.centre.z;
    }
}

TEST_F(MapCameraFixture, TheSpinnerShowsWhileARegionInViewDownloads) {
    mapCamera->InvokeMoving();
    EXPECT_FALSE(indicatorObject->activeSelf());
    int region = 0;
    // Entries are compared by address alone, so a local int can stand for a region.
    indicator->IntersectingDownloadingRegions.insert(&region);
    mapCamera->InvokeMoving();
    EXPECT_TRUE(indicatorObject->activeSelf());
    player.Step(0.016);
    player.Step(0.016);
    EXPECT_NEAR(indicatorObject->transform()->localEulerAngles().z, 10.0f, 1e-3f);
    indicator->IntersectingDownloadingRegions.clear();
    // Hides the spinner without waiting for a camera move.
    indicator->Refresh();
    EXPECT_FALSE(indicatorObject->activeSelf());
}

// ---- touch --------------------------------------------------------------------------------------

class MapTouchFixture : public MapCameraFixture {
protected:
    // The base setup has to run first, because the input components are wired to its camera,
    // limits and zoom.
    void SetUp() override {
        MapCameraFixture::SetUp();
        blocker = root->AddComponent<MapInputBlocker>();
        input = root->AddComponent<MapInput>();
        input->blocker = blocker;
        drag = root->AddComponent<MapCameraInputMovement>();
        drag->mapCamera = mapCamera;
        drag->mapInput = input;
        drag->inertiaDamping = 5.0f;
        drag->initialThreshold = 10.0f;
        drag->Initialize({limits});
        pinch = root->AddComponent<MapCameraInputZoom>();
        pinch->mapInput = input;
        pinch->cameraZoom = zoom;
        pinch->camera = cam;
        pinch->inputBlocker = blocker;
        pinch->Initialize({limits});
        cam->SetOrthographicSize(500.0f);
        // The size was set directly on the camera, which bypasses the zoom, so the limits must be
        // recalculated by hand.
        limits->CalculateLimits();
        player.Step(0.02);
    }
    void Frame() { player.Step(0.02); }

    MapInputBlocker* blocker = nullptr;
    MapInput* input = nullptr;
    MapCameraInputMovement* drag = nullptr;
    MapCameraInputZoom* pinch = nullptr;
};

TEST_F(MapTouchFixture, ADragKeepsTheMapUnderTheFingerThenGlides) {
    Engine::Input::QueueTouchDown(0, {540, 960});
    Frame();
    EXPECT_TRUE(input->IsClick);
    Engine::Input::QueueTouchMove(0, {540, 1152}); // 192 px = 100 world units at size 500
    Frame();
    EXPECT_TRUE(input->IsHolding);
    // The finger went up, so the camera goes down by the same world distance and the map stays
    // under the finger.
    EXPECT_NEAR(Position().y, -100.0f, 1e-3f);
    // Velocity is the last drag's distance over the frame time: -100 / 0.02 = -5000 units per
    // second.
    EXPECT_NEAR(drag->Velocity().y, -100.0f / 0.02f, 1e-1f);
    Engine::Input::QueueTouchUp(0, {540, 1152});
    Frame();
    const float released = Position().y;
    EXPECT_LT(released, -100.0f) << "inertia plays out after the release";
    // Six seconds of frames for the damping to bring that speed down to almost nothing.
    for (int i = 0; i < 300; ++i)
        Frame();
    EXPECT_LE(drag->Velocity().magnitude(), 0.01f);
}

TEST_F(MapTouchFixture, JitterUnderTheThresholdNeverMoves) {
    Engine::Input::QueueTouchDown(0, {540, 960});
    Frame();
    // A move of (5, 6) is about 7.8 px long, under the threshold of 10.
    Engine::Input::QueueTouchMove(0, {545, 966});
    Frame();
    Engine::Input::QueueTouchUp(0, {545, 966});
    Frame();
    // One more frame after the release, in which leftover inertia would show.
    Frame();
    EXPECT_EQ(Position(), Vector3());
    EXPECT_EQ(moves, 0);
}

TEST_F(MapTouchFixture, ABlockEndsADragAndIgnoresTouches) {
    Engine::Input::QueueTouchDown(0, {540, 960});
    Frame();
    Engine::Input::QueueTouchMove(0, {540, 1152});
    Frame();
    blocker->AddBlock();
    Frame();
    // The block counts as a release although the finger is still down.
    EXPECT_TRUE(input->IsRelease);
    EXPECT_FALSE(input->IsHolding);
    const float atBlock = Position().y;
    // A further 348 px, about 181 world units at size 500, which a drag would add to the remaining
    // inertia.
    Engine::Input::QueueTouchMove(0, {540, 1500});
    Frame();
    EXPECT_LT(Position().y, atBlock) << "the last drag frame's inertia still plays out";
    EXPECT_GT(Position().y, -300.0f) << "a blocked finger does not drag";
    blocker->RemoveBlock();
    EXPECT_FALSE(blocker->IsBlocked());
    // Blocks are counted. If this took the count to -1, the next AddBlock would only bring it back
    // to 0 and block nothing.
    blocker->RemoveBlock();
    EXPECT_EQ(blocker->SystemsBlocking(), 0) << "an unpaired removal is ignored";
    blocker->AddBlock();
    EXPECT_TRUE(blocker->IsBlocked()) << "so the next block still blocks";
}

TEST_F(MapTouchFixture, APinchZoomsAboutItsPointAndTheLastFingerNeverDrags) {
    Engine::Input::QueueTouchDown(0, {340, 960});
    Frame();
    Engine::Input::QueueTouchDown(1, {740, 960});
    Frame();
    EXPECT_TRUE(input->IsStartPinching);
    // Halfway between the fingers: (340 + 740) / 2 = 540.
    EXPECT_EQ(input->PinchingMidpoint, Vector3(540, 960, 0));
    Engine::Input::QueueTouchMove(0, {330, 960});
    Engine::Input::QueueTouchMove(1, {750, 960});
    Frame();
    // Fingers 20 px further apart: the size shrinks by 20; the pinch point is the view's centre,
    // so the shift is nil.
    EXPECT_FLOAT_EQ(cam->orthographicSize(), 480.0f);
    EXPECT_NEAR(Position().x, 0.0f, 1e-3f);
    Engine::Input::QueueTouchUp(1, {750, 960});
    Frame();
    // The remaining finger travels far, yet it must neither drag nor zoom until it has been lifted
    // as well.
    Engine::Input::QueueTouchMove(0, {100, 500});
    Frame();
    Frame();
    EXPECT_NEAR(Position().x, 0.0f, 1e-3f);
    EXPECT_FALSE(input->IsHolding);
    Engine::Input::QueueTouchUp(0, {100, 500});
    Frame();
    Frame();
    EXPECT_FALSE(input->IsPinching);
}

TEST_F(MapTouchFixture, APinchStepShiftsTowardThePinchPoint) {
    // k = dt * (delta * 0.1) with delta -10 and dt 0.5: the camera moves half the way to the
    // pinch point, taken at the new size (the right edge, 490 * 0.5625 from the centre).
    cam->SetOrthographicSize(500.0f);
    const Vector3 pivot(1080, 960, 0);
    pinch->Step(-10.0f, pivot, 0.5f);
    EXPECT_FLOAT_EQ(cam->orthographicSize(), 490.0f);
    EXPECT_NEAR(Position().x, 0.5f * 490.0f * 0.5625f, 1e-2f);
    const auto before = Position();
    // 490 - 1000 is far below the zoom-in limit of 200, so the zoom refuses the step. Shifting
    // anyway would slide the camera without any zoom.
    pinch->Step(-1000.0f, pivot, 0.5f);
    EXPECT_EQ(Position(), before) << "a refused step does not shift";
}

TEST_F(MapTouchFixture, APinchStepAnnouncesOneMoveWhereTheCameraEnds) {
    cam->SetOrthographicSize(500.0f);
    std::vector<Vector3> seen;
    auto sub = mapCamera->SubscribeMoving([&] { seen.push_back(Position()); });
    // One step changes both size and position. An event raised between the two would show
    // listeners a position the camera does not keep.
    pinch->Step(-10.0f, Vector3(1080, 960, 0), 0.5f);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen.front(), Position());
}

// With Alt held, a single touch acts as a pinch: a second finger is mirrored about the starting
// point, which stays the zoom's centre.
TEST_F(MapTouchFixture, AnAltDragPinchesAboutWhereItBeganAndNeverDrags) {
    Engine::Input::QueueKey(Engine::KeyCode::LeftAlt, true);
    Engine::Input::QueueTouchDown(0, {540, 960});
    Frame();
    EXPECT_TRUE(input->IsStartPinching);
    EXPECT_FALSE(input->IsClick);
    EXPECT_EQ(input->PinchingMidpoint, Vector3(540, 960, 0));
    Engine::Input::QueueKey(Engine::KeyCode::LeftAlt, false); // the drag began as a pinch: it stays one
    Engine::Input::QueueTouchMove(0, {540, 990});
    Frame();
    // Up 30 px spreads the stand-in fingers by 60: the size shrinks by 60 about the view's centre.
    EXPECT_FLOAT_EQ(cam->orthographicSize(), 440.0f);
    // Only the height above the start counts. 10 px up is a spread of 20, down from 60, so the
    // size grows by 40 from 440; the 20 px sideways adds nothing.
    Engine::Input::QueueTouchMove(0, {560, 970});
    Frame();
    EXPECT_FLOAT_EQ(cam->orthographicSize(), 480.0f) << "down again closes them";
    EXPECT_NEAR(Position().x, 0.0f, 1e-3f);
    EXPECT_NEAR(Position().y, 0.0f, 1e-3f) << "nothing of it drags";
    Engine::Input::QueueTouchUp(0, {560, 970});
    Frame();
    Frame();
    EXPECT_FALSE(input->IsPinching);

    // The earlier touch was fully released, so this one is judged afresh by the key's current
    // state.
    Engine::Input::QueueTouchDown(0, {540, 960});
    Frame();
    EXPECT_TRUE(input->IsClick) << "without the key a touch drags as before";
    EXPECT_FALSE(input->IsStartPinching);
}

TEST_F(MapTouchFixture, TheWheelStepsTheZoom) {
    // The mouse rests at the view's centre.
    Engine::Input::QueueMousePosition({540, 960});
    Engine::Input::QueueMouseScroll({0, 1});
    Frame();
    // A notch upward counts as that many pixels of pinch spread, and each pixel takes one unit off
    // the size.
    EXPECT_FLOAT_EQ(cam->orthographicSize(), 500.0f - pinch->wheelPixelsPerNotch);
}

} // namespace MapCameraTest
