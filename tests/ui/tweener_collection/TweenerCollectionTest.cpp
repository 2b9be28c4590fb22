/*
 * Checks that a tween collection starts each of its tweens once its delay has passed on a clock
 * that begins at Play, and that a rotator turns evenly per frame. Helpers build real tweens and
 * then step the player, noting the step in which each tween is first seen playing. The clock is
 * compared before the current step's time is added, so a zero delay starts in step 1 and a delay
 * of 0.1 in step 2 at ten steps a second.
 */
#include "ui/tweener_collection/TweenerCollection.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Time.h"
#include "platform/engine/player/Player.h"

#include <gtest/gtest.h>

namespace TweenerCollectionTest {

namespace {

using namespace KorvaneModules::Tweening;

class TweenerCollectionTest : public ::testing::Test {
protected:
    // The time scale is global and one test halves it, so it is put back to keep later tests at
    // normal speed.
    ~TweenerCollectionTest() override { Engine::Time::SetTimeScale(1.0f); }
    // A tween of one second moving its own target's x from 0 to 10.
    Tweener* Tween(const char* name) {
        auto* host = Engine::GameObject::Create(name);
        // The host stays inactive until the track is filled in and attached, so the tweener
        // becomes active with its setup complete.
        host->SetActive(false);
        auto* track = host->AddComponent<TransformLocalPositionTweenerTrack>();
        track->target = Engine::GameObject::Create(std::string(name) + " target")->transform();
        track->start = {0, 0, 0};
        track->end = {10, 0, 0};
        track->animationCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
        auto* tweener = host->AddComponent<Tweener>();
        tweener->tweenerTracks.emplace_back(track);
        host->SetActive(true);
        return tweener;
    }
    // Entries are stored in the order given; sorting by delay is left to Play.
    TweenerCollection* Collection(std::vector<std::pair<Tweener*, float>> entries) {
        auto* collection = Engine::GameObject::Create("collection")->AddComponent<TweenerCollection>();
        for (auto& [tweener, delay] : entries)
            collection->tweenerEntries.push_back({tweener, delay});
        return collection;
    }
    // The step (1-based) in which each tween started, 0 when it never did.
    std::vector<int> StartSteps(const std::vector<Tweener*>& tweens, int steps, double seconds) {
        // Only the first sighting is kept. A tween lasts one second and the steps are 0.1 s, so
        // none can start and finish between two looks.
        std::vector<int> started(tweens.size(), 0);
        for (int step = 1; step <= steps; ++step) {
            player.Step(seconds);
            for (std::size_t i = 0; i < tweens.size(); ++i)
                if (started[i] == 0 && tweens[i]->IsPlaying()) started[i] = step;
        }
        return started;
    }

    Engine::Player player;
};

TEST_F(TweenerCollectionTest, EntriesStartInDelayOrderCountedFromPlay) {
    Tweener* half = Tween("half");
    Tweener* none = Tween("none");
    Tweener* quarter = Tween("quarter");
    auto* collection = Collection({{half, 0.5f}, {none, 0.0f}, {quarter, 0.25f}});
    collection->Play();
    ASSERT_EQ(collection->tweenerEntries.size(), 3u);
    // Play has sorted the entries in place, so the caller's order of half, none, quarter is gone.
    EXPECT_EQ(collection->tweenerEntries[0].GetTweener(), none);
    EXPECT_EQ(collection->tweenerEntries[1].GetTweener(), quarter);
    EXPECT_EQ(collection->tweenerEntries[2].GetTweener(), half);
    // At 10 frames a second the clock reads 0.3 after three steps and 0.5 after five.
    EXPECT_EQ(StartSteps({none, quarter, half}, 8, 0.1), (std::vector<int>{1, 4, 6}));
}

TEST_F(TweenerCollectionTest, DelaysReachedInOneStepStartTogether) {
    Tweener* a = Tween("a");
    Tweener* b = Tween("b");
    Tweener* negative = Tween("negative");
    Collection({{a, 0.25f}, {b, 0.28f}, {negative, -1.0f}})->Play();
    // The clock reads 0.2 in step 3 and 0.3 in step 4, which passes 0.25 and 0.28 together. A
    // negative delay acts like zero.
    EXPECT_EQ(StartSteps({a, b, negative}, 5, 0.1), (std::vector<int>{4, 4, 1}));
}

TEST_F(TweenerCollectionTest, TheClockRunsOnGameTime) {
    Tweener* late = Tween("late");
    Collection({{late, 0.22f}})->Play();
    Engine::Time::SetTimeScale(0.5f);
    // Half speed: 0.05 of game time per step, so the delay is reached after five steps.
    EXPECT_EQ(StartSteps({late}, 8, 0.1), (std::vector<int>{6}));
}

TEST_F(TweenerCollectionTest, ResetRightAfterPlayStartsNothing) {
    Tweener* first = Tween("first");
    Tweener* second = Tween("second");
    auto* collection = Collection({{first, 0.0f}, {second, 0.1f}});
    collection->Play();
    collection->Reset();
    // Even the tween with no delay stays idle, so Play itself starts nothing and leaves that to
    // the next step.
    EXPECT_EQ(StartSteps({first, second}, 4, 0.1), (std::vector<int>{0, 0}));
}

TEST_F(TweenerCollectionTest, ReplayRestartsTheClockAndKeepsStartedTweensPlaying) {
    Tweener* now = Tween("now");
    Tweener* later = Tween("later");
    auto* collection = Collection({{now, 0.0f}, {later, 0.35f}});
    collection->Play();
    EXPECT_EQ(StartSteps({now, later}, 2, 0.1), (std::vector<int>{1, 0}));
    collection->Play();
    // The clock starts over: "later" needs four more steps, and "now" never stopped.
    EXPECT_EQ(StartSteps({later}, 5, 0.1), (std::vector<int>{5}));
    EXPECT_TRUE(now->IsPlaying());
}

TEST(UIRotatorTest, TurnsByItsSpeedEachFrameAboutTheScreenAxis) {
    Engine::Player player;
    auto* rotator = Engine::GameObject::Create("spinner")->AddComponent<Code::UI::UIRotator>();
    // The middle frame is thirty times as long as the others, yet the expected angle amounts to
    // three equal turns of 5 degrees: 360 - 3 * 5 = 345.
    for (int frame = 0; frame < 3; ++frame)
        player.Step(frame == 1 ? 0.5 : 1.0 / 60.0);
    const Engine::Vector3 angles = rotator->transform()->localEulerAngles();
    EXPECT_NEAR(angles.x, 0.0f, 1e-3f);
    EXPECT_NEAR(angles.y, 0.0f, 1e-3f);
    EXPECT_NEAR(angles.z, 345.0f, 1e-2f);
}

} // namespace

} // namespace TweenerCollectionTest
