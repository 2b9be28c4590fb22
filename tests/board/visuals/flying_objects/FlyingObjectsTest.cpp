// Decorative flights on a real visual board: their length, their scale on the way and on
// landing, and who hears that they landed.

#include "board/visuals/flying_objects/FlyingObjects.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "tests/board/visuals/board/VisualBoardSession.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace FlyingObjectsTest {
namespace {

using namespace VisualBoardTesting;

// One flyer is sent across a loaded board by the board's own flight system. The tests advance time
// themselves in steps of 0.02 s, so a duration can be read as a number of frames.
class FlyingObjectsTest : public ::testing::Test {
protected:
    FlyingObjectsTest() : s(world, "play_6x6", true) {}
    void SetUp() override {
        ASSERT_TRUE(s.Ready());
        system = s.root->GetComponent<VisualFlyingObjectSystem>();
        ASSERT_NE(system, nullptr) << "the visual board template carries the flights";
        object = Engine::GameObject::Create("flyer");
        // A scale other than 1 keeps the object's own size apart from the curve's full size, so
        // restoring it on landing can be told from merely ending the curve.
        object->transform()->SetLocalScale({0.5f, 0.5f, 1.0f});
        flyer = object->AddComponent<FlyingObject>();
    }
    void TearDown() override { Engine::Object::DestroyImmediate(object); }
    // Takes board coordinates, so the tests can state distances in cells whatever the board's
    // world scale is.
    Engine::Vector3 World(float x, float y) const {
        const Engine::Vector2 w = s.visualBoard->BoardPosToWorldPos({x, y});
        return {w.x, w.y, 0.0f};
    }
    // Frames until the flight lands; the frames it took.
    int Fly() {
        // The cap keeps a flight that never lands from hanging the test.
        int frames = 0;
        while (flyer->IsFlying() && frames < 1000) {
            world.player.Step(0.02);
            ++frames;
        }
        return frames;
    }

    // Must stay declared before s: members are built in this order, and s is constructed from
    // world.
    VisualBoardWorld world;
    VisualSession s;
    VisualFlyingObjectSystem* system = nullptr;
    Engine::GameObject* object = nullptr;
    FlyingObject* flyer = nullptr;
};

TEST_F(FlyingObjectsTest, APerUnitFlightLastsByItsDistanceAndLandsAtItsOwnScale) {
    auto perUnit = std::make_shared<FlyingObjectConfiguration>();
    perUnit->moveDurationIsPerUnit = true;
    perUnit->moveDuration = 0.25f;
    // Grows from 0.2 to full size in the first 0.1 s; the curve below shrinks it to 0.1 over 0.3
    // s.
    perUnit->scaleCurveIn = {{0.0f, 0.2f}, {0.1f, 1.0f}};
    perUnit->scaleCurveOut = {{0.0f, 1.0f}, {0.3f, 0.1f}};
    // Four cells at 0.25 s each make 1 s. The fixed configuration below stays at 0.4 s although
    // its path is five cells long.
    EXPECT_FLOAT_EQ(FlyingObject::GetMoveDuration(*perUnit, World(0, 0), World(4, 0), s.visualBoard), 1.0f);
    auto fixed = std::make_shared<FlyingObjectConfiguration>();
    fixed->moveDuration = 0.4f;
    EXPECT_FLOAT_EQ(FlyingObject::GetMoveDuration(*fixed, World(0, 0), World(4, 3), s.visualBoard), 0.4f);

    int landed = 0;
    system->SpawnFlyingObject(
        *flyer, World(0, 0), World(4, 0), [&landed](FlyingObject&) { ++landed; }, perUnit);
    std::vector<float> scales;
    // One sample is taken after each step, so the length of the list is also the flight's length
    // in frames, about 50 for 1 s.
    while (flyer->IsFlying() && scales.size() < 200) {
        world.player.Step(0.02);
        scales.push_back(object->transform()->localScale().x);
    }
    EXPECT_EQ(landed, 1);
    EXPECT_NEAR(scales.size() * 0.02f, 1.0f, 0.1f) << "a few frames of start and end steps";
    // The scale-out (0.3 s) begins about 0.7 s in: the object is at full size until then.
    EXPECT_FLOAT_EQ(scales[30], 1.0f);
    // The last samples may already show the restored scale of 0.5, so one slightly earlier is
    // read, where the shrinking is still visible.
    EXPECT_LT(scales[scales.size() - 3], 0.5f);
    EXPECT_EQ(object->transform()->localScale(), Engine::Vector3(0.5f, 0.5f, 1.0f))
        << "its own scale after landing";
    const Engine::Vector3 to = World(4, 0);
    EXPECT_NEAR(object->transform()->position().x, to.x, 1e-3f);
    EXPECT_NEAR(object->transform()->position().y, to.y, 1e-3f);
}

TEST_F(FlyingObjectsTest, ASecondFlightAbandonsTheFirstAndItsCallback) {
    std::vector<int> landed;
    system->SpawnFlyingObject(*flyer, World(0, 0), World(2, 2),
                              [&landed](FlyingObject&) { landed.push_back(1); });
    // One step puts the first flight under way, so the second call replaces a running flight and
    // not one that is merely requested.
    world.player.Step(0.02);
    system->SpawnFlyingObject(*flyer, World(1, 1), World(3, 0),
                              [&landed](FlyingObject&) { landed.push_back(2); });
    const int frames = Fly();
    // The abandoned callback is dropped altogether; it is not called early when the second flight
    // takes over.
    EXPECT_EQ(landed, (std::vector<int>{2}));
    // The tolerance allows two frames of 0.02 s and a little rounding.
    EXPECT_NEAR(frames * 0.02f, system->standardFlyingObjectConfiguration->MoveDuration(), 0.041f)
        << "no configuration: the standard one";
}

TEST_F(FlyingObjectsTest, AnObjectFlyingToAMovingTargetFollowsItToTheEnd) {
    Engine::GameObject* target = Engine::GameObject::Create("target");
    target->transform()->SetPosition(World(3, 3));
    // This is a separate component from the FlyingObject that SetUp added, with its own flying
    // state and callback type.
    auto* toObject = object->AddComponent<FlyingObjectToObject>();
    int landed = 0;
    system->SpawnFlyingObjectToObject(*toObject, World(0, 0), target->transform(), nullptr,
                                      [&landed](FlyingObjectToObject&) { ++landed; });
    world.player.Step(0.02);
    // The target is moved in mid-flight, so a path fixed at launch would end at (3, 3) and fail
    // the distance check below.
    target->transform()->SetPosition(World(5, 1));
    for (int i = 0; i < 100 && toObject->IsFlying(); ++i)
        world.player.Step(0.02);
    EXPECT_EQ(landed, 1);
    // The last frame puts it on its curve a frame's flight short of the target; only a falling
    // target is landed on.
    const Engine::Vector3 end = object->transform()->position();
    const Engine::Vector3 goal = target->transform()->position();
    // The remaining gap must be under a tenth of the straight distance from the start to the
    // target's final place.
    EXPECT_LT(Engine::Vector3::Distance(end, goal), Engine::Vector3::Distance(World(0, 0), goal) * 0.1f);
    EXPECT_EQ(object->transform()->localScale(), Engine::Vector3(0.5f, 0.5f, 1.0f));
    // The target was created by this test and is not covered by TearDown.
    Engine::Object::DestroyImmediate(target);
}

} // namespace
} // namespace FlyingObjectsTest
