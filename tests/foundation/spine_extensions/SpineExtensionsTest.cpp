#include "foundation/spine_extensions/SpineExtensions.h"

#include "core/fibers/Fiber.h"
#include "foundation/spine_extensions/SpineColorizer.h"
#include "platform/engine/animation/AnimationState.h"
#include "platform/engine/animation/Skeleton.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/animation/SkeletonDataAsset.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/player/Player.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace SpineExtensionsTest {

using Engine::Skeletal::SkeletonAnimation;
using Engine::Skeletal::SkeletonData;

// bloom: 1 s with hit at 0.2 and 0.6, a loop from loop_start (0.25) to loop_end (0.75), and a
// second end candidate LOOP_END at 0.8. idle: 2 s, no events. flat: its loop ends where it starts.
constexpr const char* kFlower = R"({
  "bones": [ {"name": "root"}, {"name": "petal", "parent": "root", "y": 5} ],
  "slots": [ {"name": "stem", "bone": "root", "attachment": "stem"}, {"name": "bud", "bone": "petal", "attachment": "bud"} ],
  "events": { "hit": {}, "loop_start": {}, "loop_end": {}, "LOOP_END": {}, "a_start": {}, "a_end": {} },
  "animations": {
    "bloom": { "duration": 1.0,
               "bones": { "petal": { "rotate": [ {"time": 0, "angle": 0}, {"time": 1, "angle": 100} ] } },
               "events": [ {"time": 0.2, "name": "hit"}, {"time": 0.25, "name": "loop_start"}, {"time": 0.6, "name": "hit"},
                           {"time": 0.75, "name": "loop_end"}, {"time": 0.8, "name": "LOOP_END"} ] },
    "idle": { "duration": 2.0 },
    "flat": { "duration": 1.0, "events": [ {"time": 0.5, "name": "a_start"}, {"time": 0.5, "name": "a_end"} ] }
  }
})";

constexpr double Frame = 0.125;

class SpineExtensionsTest : public ::testing::Test {
protected:
    SpineExtensionsTest() {
        static const std::shared_ptr<const SkeletonData> data =
            Engine::Skeletal::SkeletonJson::ReadSkeletonData(kFlower, "flower");
        Engine::GameObject* object = Engine::GameObject::Create("flower");
        skeleton = object->AddComponent<SkeletonAnimation>();
        skeleton->SetSkeletonDataAsset(std::make_shared<Engine::Skeletal::SkeletonDataAsset>("flower", data));
        skeleton->Initialize();
    }
    // Steps the routine and then a frame, until it ends; returns the frames it took.
    int Run(Fibers::Routine routine, int limit = 100) {
        fiber.Start(std::move(routine));
        int frames = 0;
        while (fiber.Step() && frames < limit) {
            player.Step(Frame);
            ++frames;
        }
        return frames;
    }
    std::shared_ptr<Engine::Skeletal::TrackEntry> Current() const {
        return skeleton->AnimationState().GetCurrent(0);
    }

    Engine::Player player;
    SkeletonAnimation* skeleton = nullptr;
    Fibers::Fiber fiber{Fibers::FiberBucket::Manual};
};

TEST_F(SpineExtensionsTest, EventLookUpsWalkTheTimelineInOrder) {
    EXPECT_FLOAT_EQ(SpineExtensions::GetEventTime(*skeleton, "bloom", "hit"), 0.6f);
    EXPECT_EQ(SpineExtensions::GetEventTimings(*skeleton, "bloom", "hit"), (std::vector<float>{0.2f, 0.6f}));
    EXPECT_EQ(SpineExtensions::GetEventTime(*skeleton, "bloom", "HIT"), -1.0f);
    EXPECT_TRUE(SpineExtensions::GetEvents(*skeleton, "missing").empty());
    EXPECT_TRUE(SpineExtensions::HasAnimation(*skeleton, "idle"));
    EXPECT_FALSE(SpineExtensions::HasAnimation(*skeleton, "Idle"));
    EXPECT_EQ(SpineExtensions::GetAnimation(*skeleton, "idle")->Duration(), 2.0f);
    EXPECT_EQ(SpineExtensions::GetAnimation(*skeleton, "nope"), nullptr);
}

TEST_F(SpineExtensionsTest, LoopEventNamesPairAStartWithItsEnds) {
    TestSupport::LogCapture logs;
    TestSupport::LogCapture& console = logs;
    EXPECT_EQ(SpineExtensions::GetEndOfLoopEventName(*skeleton, "bloom", "loop_start"), "loop_end");
    const std::string any = SpineExtensions::GetEndOfLoopEventName(*skeleton, "bloom", "loop_start", true);
    EXPECT_TRUE(any == "loop_end" || any == "LOOP_END") << any;
    // The stem keeps its capitals, and no lower-cased name contains it.
    EXPECT_EQ(SpineExtensions::GetEndOfLoopEventName(*skeleton, "bloom", "Loop_Start"), "");
    EXPECT_EQ(SpineExtensions::GetEndOfLoopEventName(*skeleton, "bloom", ""), "");
    ASSERT_EQ(console.Console().size(), 1u);
    EXPECT_EQ(console.Console()[0].message,
              "SpineExtensions::GetEndOfLoopEventName - The start event name supplied is not valid.");
    EXPECT_EQ(SpineExtensions::GetRandomStartOfLoopEventName(*skeleton, "bloom"), "loop_start");
    EXPECT_EQ(SpineExtensions::GetRandomStartOfLoopEventName(*skeleton, "idle"), "");
}

TEST_F(SpineExtensionsTest, PlayUntilEventEndsOnTheNamedEventAndReleasesItsCallback) {
    // The first hit fires at 0.2 s: in the second frame of 0.125 s.
    EXPECT_EQ(Run(SpineExtensions::PlayUntilEvent(skeleton, "bloom", "hit")), 2);
    EXPECT_EQ(Current()->Event.Count(), 0u);
    // A terminated wait releases it as well.
    fiber.Start(SpineExtensions::WaitForEvent(skeleton, "never"));
    EXPECT_TRUE(fiber.Step());
    EXPECT_EQ(Current()->Event.Count(), 1u);
    fiber.Terminate();
    EXPECT_EQ(Current()->Event.Count(), 0u);
}

TEST_F(SpineExtensionsTest, WaitForEndReleasesTheCompleteCallbackOfALoopingEntry) {
    auto entry = SpineExtensions::PlayAnimation(*skeleton, 0, "bloom", true, true);
    EXPECT_EQ(Run(SpineExtensions::WaitForEnd(entry)), 8);
    EXPECT_EQ(entry->Complete.Count(), 0u);
    // The entry goes on completing loops with nobody left to hear them.
    for (int i = 0; i < 8; ++i)
        player.Step(Frame);
    // Sixteen frames of 1/8 s: the animation's 2 s.
    EXPECT_EQ(Run(SpineExtensions::PlayUntilEnd(skeleton, "idle")), 16);
}

TEST_F(SpineExtensionsTest, LoopBetweenEventsKeepsTheRunningEntryAndWrapsPastTheEnd) {
    auto entry = SpineExtensions::PlayAnimation(*skeleton, 0, "bloom", true, true);
    fiber.Start(SpineExtensions::PlayLoopBetweenEvents(skeleton, "bloom", "loop_start", "loop_end"));
    EXPECT_TRUE(fiber.Step());
    EXPECT_EQ(Current(), entry) << "no restart";
    EXPECT_FLOAT_EQ(entry->TrackTime(), 0.25f);
    // 0.1 s past the end lands 0.1 s after the start.
    entry->SetTrackTime(0.85f);
    skeleton->Update(0.0f);
    EXPECT_NEAR(entry->TrackTime(), 0.35f, 1e-5f);
    for (int i = 0; i < 20; ++i) {
        player.Step(Frame);
        EXPECT_TRUE(fiber.Step());
        EXPECT_GE(entry->TrackTime(), 0.25f);
        EXPECT_LE(entry->TrackTime(), 0.75f);
    }
    EXPECT_EQ(skeleton->UpdateLocal.Count(), 1u);
    fiber.Terminate();
    EXPECT_EQ(skeleton->UpdateLocal.Count(), 0u);
}

TEST_F(SpineExtensionsTest, LoopBetweenEventsEndsOnMissingEventsAnEmptyStretchOrItsDuration) {
    TestSupport::LogCapture logs;
    TestSupport::LogCapture& console = logs;
    EXPECT_EQ(Run(SpineExtensions::PlayLoopBetweenEvents(skeleton, "bloom", "nope", "loop_end")), 0);
    EXPECT_EQ(console.Console().back().message,
              "startEvent with name nope could not be found in animation 'bloom')");
    EXPECT_EQ(Run(SpineExtensions::PlayLoopBetweenEvents(skeleton, "bloom", "loop_start", "nope")), 0);
    EXPECT_EQ(console.Console().back().message,
              "endEvent with name nope could not be found in animation 'bloom')");
    EXPECT_EQ(Run(SpineExtensions::PlayLoopBetweenEvents(skeleton, "flat", "a_start", "a_end")), 0);
    EXPECT_EQ(logs.Messages(KorvaneModules::KorvaneLogging::Level::Error).size(), 1u);
    // With a duration it ends by itself and the animation plays on; its first step comes before
    // any frame has passed.
    EXPECT_EQ(Run(SpineExtensions::PlayLoopBetweenEvents(skeleton, "bloom", "loop_start", "loop_end", 0.5f)),
              5);
    EXPECT_EQ(skeleton->UpdateLocal.Count(), 0u);
}

TEST_F(SpineExtensionsTest, PlayTimelineRepeatsItsStretchWithinTheDuration) {
    fiber.Start(SpineExtensions::PlayTimeline(skeleton, "bloom", 0.0f, 1.0f, 1.5f, 3));
    std::vector<float> times;
    while (fiber.Step() && times.size() < 20) {
        player.Step(Frame);
        times.push_back(Current()->TrackTime());
    }
    // Three stretches of 0.5 s: a quarter of the animation a frame, back to 0 every fourth. The
    // first step comes before any frame has passed, so time 0 shows twice.
    ASSERT_GE(times.size(), 10u);
    const std::vector<float> expected{0.0f, 0.0f, 0.25f, 0.5f, 0.75f, 0.0f, 0.25f, 0.5f, 0.75f, 0.0f};
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(times[i], expected[i], 1e-5f) << i;
    EXPECT_EQ(times.size(), 14u) << "ends once its timer passes 1.5 s";
    EXPECT_EQ(skeleton->UpdateLocal.Count(), 0u);

    TestSupport::LogCapture console;
    EXPECT_EQ(Run(SpineExtensions::PlayTimeline(skeleton, "bloom", "hit", "nope", 1.0f)), 0);
    EXPECT_EQ(console.Console().back().message,
              "endEvent with name nope could not be found in animation 'bloom')");
}

TEST_F(SpineExtensionsTest, StartingFromAnEventAndWaitingUntilOne) {
    TestSupport::LogCapture console;
    EXPECT_FLOAT_EQ(SpineExtensions::PlayStartingFromEvent(*skeleton, "bloom", "loop_start"), 0.25f);
    EXPECT_FLOAT_EQ(Current()->TrackTime(), 0.25f);
    EXPECT_EQ(SpineExtensions::PlayStartingFromEvent(*skeleton, "bloom", "nope"), 0.0f);
    EXPECT_EQ(console.Count(Engine::LogType::Error), 1);

    float left = -1.0f;
    EXPECT_EQ(Run(SpineExtensions::WaitUntilEvent(skeleton, "bloom", "loop_end",
                                                  [&](float seconds) { left = seconds; })),
              4);
    EXPECT_FLOAT_EQ(left, 0.5f);
    EXPECT_GE(Current()->TrackTime(), 0.75f);
}

TEST_F(SpineExtensionsTest, ImmediatePosesAndSlots) {
    SpineExtensions::SetToAnimationTimeInstantly(*skeleton, 0, "bloom", 0.5f);
    EXPECT_NEAR(skeleton->Skeleton().FindBone("petal")->Rotation, 50.0f, 1e-3f);
    auto entry = SpineExtensions::SetToAnimationEndTimeInstantly(*skeleton, 0, "bloom");
    EXPECT_NEAR(skeleton->Skeleton().FindBone("petal")->Rotation, 100.0f, 1e-3f);
    EXPECT_FALSE(entry->Loop());
    SpineExtensions::SetToSetupPose(*skeleton);
    EXPECT_EQ(skeleton->Skeleton().FindBone("petal")->Rotation, 0.0f);
    SpineExtensions::PoseWithAnimation(skeleton->Skeleton(), "bloom", 0.25f, false);
    EXPECT_NEAR(skeleton->Skeleton().FindBone("petal")->Rotation, 25.0f, 1e-3f);
    EXPECT_EQ(Current(), entry) << "posing leaves the animation state alone";

    auto& bud = *skeleton->Skeleton().FindSlot("bud");
    bud.SlotColor = Engine::Color(1, 0, 0, 1);
    SpineExtensions::TryShowSlot(skeleton->Skeleton(), "ghost", false);
    EXPECT_EQ(bud.SlotColor, Engine::Color(1, 0, 0, 1));
    SpineExtensions::TryShowSlot(skeleton->Skeleton(), "bud", false);
    EXPECT_EQ(bud.SlotColor, Engine::Color(0, 0, 0, 0));
    SpineExtensions::TryShowSlot(skeleton->Skeleton(), "bud", true);
    EXPECT_EQ(bud.SlotColor, Engine::Color(1, 1, 1, 1));
}

TEST_F(SpineExtensionsTest, PulsatingTintReturnsToTheColorizersColourWhenDisabled) {
    skeleton->gameObject()->SetActive(false);
    auto* colorizer = skeleton->gameObject()->AddComponent<SpineColorizer>();
    colorizer->color = Engine::Color(0.5f, 0.5f, 1, 1);
    auto* pulsator = skeleton->gameObject()->AddComponent<SpineColorPulsator>();
    pulsator->SetColorB(Engine::Color(1, 0, 0, 1));
    pulsator->SetSlotFilter([](const Engine::Skeletal::Slot& slot) { return slot.Data().Name == "bud"; });
    skeleton->gameObject()->SetActive(true);
    EXPECT_EQ(skeleton->Skeleton().SkeletonColor, Engine::Color(0.5f, 0.5f, 1, 1));
    EXPECT_EQ(pulsator->ColorA(), Engine::Color(0.5f, 0.5f, 1, 1));
    player.Step(Frame);
    // The tint moved to the slots: the filtered-out stem keeps the colorizer's colour.
    EXPECT_EQ(skeleton->Skeleton().SkeletonColor, Engine::Color(1, 1, 1, 1));
    EXPECT_EQ(skeleton->Skeleton().FindSlot("stem")->SlotColor, Engine::Color(0.5f, 0.5f, 1, 1));
    // Elapsed 0 before the first frame: sin(0) gives the half-way colour.
    const Engine::Color bud = skeleton->Skeleton().FindSlot("bud")->SlotColor;
    EXPECT_NEAR(bud.r, 0.75f, 1e-5f);
    EXPECT_NEAR(bud.g, 0.25f, 1e-5f);
    pulsator->SetEnabled(false);
    for (auto& slot : skeleton->Skeleton().Slots())
        EXPECT_EQ(slot.SlotColor, Engine::Color(1, 1, 1, 1));
    EXPECT_EQ(skeleton->Skeleton().SkeletonColor, Engine::Color(0.5f, 0.5f, 1, 1));
}

TEST_F(SpineExtensionsTest, SetTimeStartsTheCurrentAnimationAtAFractionOfItsLength) {
    SpineExtensions::PlayAnimation(*skeleton, 0, "idle", true);
    skeleton->gameObject()->SetActive(false);
    auto* setTime = skeleton->gameObject()->AddComponent<KorvaneModules::Spine2D::Utils::SpineSetTime>();
    setTime->startTime = 0.5f;
    skeleton->gameObject()->SetActive(true);
    EXPECT_FLOAT_EQ(Current()->TrackTime(), 1.0f);
}

} // namespace SpineExtensionsTest
