#include "foundation/tweening/Tweener.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/player/Player.h"

#include <gtest/gtest.h>

namespace TweenerTest {

using namespace KorvaneModules::Tweening;
using Engine::Vector3;

constexpr double Frame = 0.25; // exact in binary: windows end on frame boundaries

class TweenerTest : public ::testing::Test {
protected:
    // A local-position track on its own target, moving x from 0 to 10 linearly in [start, end].
    TransformLocalPositionTweenerTrack* Track(float start, float end, const char* name = "target") {
        auto* track = host->AddComponent<TransformLocalPositionTweenerTrack>();
        track->target = Engine::GameObject::Create(name)->transform();
        track->start = {0, 0, 0};
        track->end = {10, 0, 0};
        track->startTime = start;
        track->endTime = end;
        track->animationCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
        return track;
    }
    // The tracks are set before the tweener wakes, as a template sets them.
    Tweener* Make(std::vector<TweenerTrack*> tracks) {
        host->SetActive(false);
        auto* tweener = host->AddComponent<Tweener>();
        for (auto* t : tracks)
            tweener->tweenerTracks.emplace_back(t);
        host->SetActive(true);
        return tweener;
    }
    float X(TransformTweenerTrack* track) { return track->target->localPosition().x; }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            player.Step(Frame);
    }

    Engine::Player player;
    Engine::GameObject* host = Engine::GameObject::Create("tweener");
};

TEST_F(TweenerTest, TracksRunInTheirWindowsAndTheSinglePassCallsBackOnce) {
    auto* early = Track(0.0f, 1.0f, "early");
    auto* late = Track(0.5f, 1.5f, "late");
    auto* tweener = Make({early, late});
    EXPECT_EQ(tweener->EndTime(), 1.5f);
    // Latest start first.
    EXPECT_EQ(tweener->tweenerTracks.front().get(), late);
    int calls = 0;
    tweener->Play([&] { ++calls; });
    EXPECT_TRUE(tweener->IsPlaying());
    // Each frame the track shows the pose at the time elapsed before the frame.
    std::vector<float> earlyX, lateX;
    for (int i = 0; i < 8; ++i) {
        Step();
        earlyX.push_back(X(early));
        lateX.push_back(X(late));
    }
    EXPECT_EQ(earlyX, (std::vector<float>{0, 2.5f, 5, 7.5f, 10, 10, 10, 10}));
    // The late track waits 0.5 s (two frames of its wait), then runs its second of window.
    EXPECT_EQ(lateX, (std::vector<float>{0, 0, 0, 2.5f, 5, 7.5f, 10, 10}));
    EXPECT_FALSE(tweener->IsPlaying());
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenerTest, PlayingBackwardMirrorsTheTimeline) {
    auto* early = Track(0.0f, 1.0f, "early");
    auto* late = Track(0.5f, 1.5f, "late");
    // The timeline is 2 s long: a track ending at 1.5 s waits 0.5 s when played backward.
    auto* tail = Track(2.0f, 2.0f, "tail");
    auto* tweener = Make({early, late, tail});
    tweener->PlayReverse();
    std::vector<float> lateX;
    for (int i = 0; i < 8; ++i) {
        Step();
        lateX.push_back(X(late));
    }
    EXPECT_EQ(lateX, (std::vector<float>{10, 10, 10, 7.5f, 5, 2.5f, 0, 0}));
    // The early track starts last backward: after a wait of 1 s it runs from its end pose.
    EXPECT_EQ(X(early), 2.5f);
    Step();
    EXPECT_EQ(X(early), 0.0f);
}

TEST_F(TweenerTest, BusyTweenerIgnoresPlayUnlessAllowedAndThenEachWaitEndsOnItsOwn) {
    auto* track = Track(0.0f, 1.0f);
    auto* tweener = Make({track});
    int first = 0, second = 0;
    tweener->Play([&] { ++first; });
    Step(2);
    tweener->Play([&] { ++second; });
    Step(4);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0) << "dropped while busy";

    tweener->allowPlayingWhileBusy = true;
    tweener->Play([&] { ++first; });
    Step(2);
    tweener->Play([&] { ++second; });
    EXPECT_EQ(X(track), 2.5f);
    // The first wait ends after its own second and invokes the callback stored then: the second's.
    Step(3);
    EXPECT_FALSE(tweener->IsPlaying());
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    Step(2);
    EXPECT_EQ(second, 2);
}

TEST_F(TweenerTest, LoopAndPingPongRunPassAfterPassAndDropTheirCallback) {
    auto* track = Track(0.0f, 1.0f);
    auto* tweener = Make({track});
    tweener->SetPlayType(PlayType::PingPong);
    int calls = 0;
    tweener->Play([&] { ++calls; });
    std::vector<float> xs;
    for (int i = 0; i < 10; ++i) {
        Step();
        xs.push_back(X(track));
    }
    EXPECT_TRUE(tweener->IsPlaying());
    EXPECT_EQ(calls, 0);
    // Forward, then backward from its end pose.
    EXPECT_EQ(xs[3], 7.5f);
    EXPECT_EQ(xs[4], 10.0f);
    EXPECT_LT(xs[7], xs[6]);

    // Back to single play: the running pass ends normally and nothing follows.
    tweener->SetPlayType(PlayType::Single);
    Step(10);
    EXPECT_FALSE(tweener->IsPlaying());
    tweener->Reset();
    EXPECT_EQ(X(track), 0.0f);
}

TEST_F(TweenerTest, ZeroLengthTimelineEndsAtOnceAndResetShowsTimeZero) {
    auto* track = Track(0.0f, 0.0f);
    auto* tweener = Make({track});
    EXPECT_EQ(tweener->EndTime(), 0.0f);
    track->target->SetLocalPosition({3, 0, 0});
    int calls = 0;
    tweener->Play([&] { ++calls; });
    Step();
    // Start pose, then end pose, with nothing between.
    EXPECT_EQ(X(track), 10.0f);
    EXPECT_EQ(calls, 1);

    auto* late = Track(1.0f, 2.0f, "late");
    late->target->SetLocalPosition({-4, 0, 0});
    late->Initialize(2.0f);
    EXPECT_EQ(X(late), -4.0f) << "Show(0) leaves tracks that start later untouched";
    EXPECT_EQ(tweener->GetTrack<TransformScaleTweenerTrack>(), nullptr);
    EXPECT_EQ(tweener->GetTrack<TransformLocalPositionTweenerTrack>(), track);
}

TEST_F(TweenerTest, CurvesThatOvershootMoveBeyondTheEndAndRotationsCaptureIn360) {
    auto* scale = host->AddComponent<TransformScaleTweenerTrack>();
    scale->target = Engine::GameObject::Create("scaled")->transform();
    scale->start = {1, 1, 1};
    scale->end = {2, 2, 2};
    scale->animationCurve = Engine::AnimationCurve({{0.0f, 0.0f}, {1.0f, 1.5f}});
    scale->Lerp(scale->EvaluateCurve(1.0f));
    EXPECT_FLOAT_EQ(scale->target->localScale().x, 2.5f);

    auto* rotation = host->AddComponent<TransformEulerRotationTweenerTrack>();
    rotation->target = Engine::GameObject::Create("rotated")->transform();
    rotation->target->SetEulerAngles({0, 0, -90});
    rotation->SetStart();
    EXPECT_NEAR(rotation->start.z, 270.0f, 1e-3f);
    rotation->SetEnd(Vector3{0, 0, 360});
    rotation->Lerp(0.5f);
    EXPECT_NEAR(rotation->target->eulerAngles().z, 315.0f, 1e-3f);
}

} // namespace TweenerTest
