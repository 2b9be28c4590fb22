/*
 * Checks the shape of a lightning bolt and its life from strike to removal, read back from the
 * line renderer on the same object. The fixture builds one bolt inside a running player. A test
 * calls Play with two ends, then inspects the points at once or steps the player to let time pass.
 * A bolt removes its own object when it has faded, so the test that runs that long watches the
 * object through a Ref instead of a raw pointer.
 */
#include "board/visuals/boosters/StormLightningBolt.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/render/LineRenderer.h"

#include <gtest/gtest.h>

namespace StormLightningBoltTest {

using BoardEngine::Lightning::StormLightningBolt;

struct Bolt {
    Bolt() {
        object = Engine::GameObject::Create("Bolt");
        line = object->AddComponent<Engine::LineRenderer>();
        bolt = object->AddComponent<StormLightningBolt>();
    }
    // Members are built before the constructor body runs, so the player already exists when the
    // object is created.
    Engine::Player player;
    Engine::GameObject* object = nullptr;
    Engine::LineRenderer* line = nullptr;
    StormLightningBolt* bolt = nullptr;
};

TEST(StormLightningBolt, IsJaggedBetweenFixedEndsOrStraightWithTwoPointsOrWithoutASideways) {
    Bolt b;
    b.bolt->Play(Engine::Vector3(0, 0, 0), Engine::Vector3(0, 10, 0));
    // segmentCount counts points, not gaps: 14 points leave 13 gaps, which is why the heights
    // below are divided by 13.
    ASSERT_EQ(b.line->positionCount(), 14);
    EXPECT_FALSE(b.line->useWorldSpace());
    EXPECT_EQ(b.line->GetPosition(0), Engine::Vector3(0, 0, 0));
    EXPECT_EQ(b.line->GetPosition(13), Engine::Vector3(0, 10, 0));
    float widest = 0.0f;
    for (int i = 1; i < 13; ++i) {
        const Engine::Vector3 p = b.line->GetPosition(i);
        // The limit grows with the bolt's length: 10 units at a jaggedness of 0.12 allow 1.2 units
        // to either side.
        EXPECT_LE(std::abs(p.x), 10 * 0.12f + 1e-5f) << "jags stay within the jaggedness";
        EXPECT_NEAR(p.y, 10.0f * static_cast<float>(i) / 13.0f, 1e-4f) << "only sideways";
        widest = std::max(widest, std::abs(p.x));
    }
    EXPECT_GT(widest, 0.0f);
    EXPECT_FLOAT_EQ(b.line->WidthAt(0.0f), 0.45f);
    EXPECT_FLOAT_EQ(b.line->WidthAt(1.0f), 0.45f * 0.15f) << "tapered along the line";

    // Two points are just the two ends, so no point is left to push sideways.
    b.bolt->segmentCount = 2;
    b.bolt->Play(Engine::Vector3(1, 1, 0), Engine::Vector3(4, 5, 0));
    ASSERT_EQ(b.line->positionCount(), 2);
    EXPECT_EQ(b.line->GetPosition(1), Engine::Vector3(4, 5, 0));

    b.bolt->segmentCount = 5;
    // This bolt runs purely along z and has no sideways in the drawing plane, so x and y must stay
    // at 1 for all five points.
    b.bolt->Play(Engine::Vector3(1, 1, 0), Engine::Vector3(1, 1, 6));
    for (int i = 0; i < 5; ++i) {
        EXPECT_FLOAT_EQ(b.line->GetPosition(i).x, 1.0f);
        EXPECT_FLOAT_EQ(b.line->GetPosition(i).y, 1.0f);
    }
}

TEST(StormLightningBolt, RedrawsWhileHeldThenFadesAndIsGoneAfterItsLifetime) {
    Bolt b;
    Engine::Ref<Engine::GameObject> object = b.object;
    b.bolt->Play(Engine::Vector3(0, 0, 0), Engine::Vector3(0, 10, 0), 0.1f);
    const Engine::Vector3 first = b.line->GetPosition(5);
    int reshapes = 0;
    Engine::Vector3 last = first;
    int frames = 0;
    // 10 ms frames: a new shape every 5 frames; held for 0.1 s, then 0.28 s of fading.
    while (object.get() != nullptr && frames < 100) {
        b.player.Step(0.01);
        ++frames;
        // The step may have destroyed the object and its line renderer with it, so the loop must
        // leave before touching b.line.
        if (object.get() == nullptr) break;
        if (b.line->GetPosition(5) != last) ++reshapes;
        last = b.line->GetPosition(5);
        if (frames == 5) EXPECT_FLOAT_EQ(b.line->widthMultiplier(), 0.45f) << "full strength while held";
        // Frame 24 is 0.24 s in, which is 0.14 s or half way through the fade.
        if (frames == 24) {
            EXPECT_LT(b.line->widthMultiplier(), 0.45f);
            EXPECT_LT(b.line->startColor().a, 1.0f);
        }
    }
    EXPECT_EQ(object.get(), nullptr);
    EXPECT_NEAR(frames, 38, 1) << "0.1 s held and 0.28 s fading";
    // The division is between integers and gives 7, so 6 to 8 new shapes pass.
    EXPECT_NEAR(reshapes, 38 / 5, 1);
}

TEST(StormLightningBolt, ANegativeHoldFadesAtOnce) {
    Bolt b;
    // Were the hold counted as it is, the bolt would have ended long before the first step. It
    // counts as no hold, so after 0.02 s the bolt is fading but still playing.
    b.bolt->Play(Engine::Vector3(0, 0, 0), Engine::Vector3(3, 0, 0), -2.0f);
    b.player.Step(0.02);
    EXPECT_LT(b.line->widthMultiplier(), 0.45f);
    EXPECT_TRUE(b.bolt->IsPlaying());
}

} // namespace StormLightningBoltTest
