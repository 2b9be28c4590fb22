/*
 * Tests skeletal animation from JSON text to a posed object. SkeletonJson turns text into shared
 * data, AnimationState runs entries on numbered tracks and raises callbacks, and Apply writes the
 * pose into a Skeleton, whose world transform is then updated as a separate step. The later tests
 * let SkeletonAnimation do this once per Player frame and let BoneComponent link bones with scene
 * objects. Most state tests compare a journal of callbacks with an exact list, so the order of
 * events matters as much as the times.
 */
#include "BuildPaths.h"
#include "platform/engine/animation/AnimationState.h"
#include "platform/engine/animation/BoneComponent.h"
#include "platform/engine/animation/Skeleton.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/animation/SkeletonDataAsset.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/storage/Resources.h"
#include "tests/support/LogCapture.h"

#include <cstdio>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace SkeletalTest {

namespace {

using namespace Engine::Skeletal;
using testing::ElementsAre;
using TestSupport::LogCapture;

// idle: 1 s, events "Step" at 0 and "Hit" at 0.5, a 0 -> 90 degree turn of "arm".
// jump: 0.5 s, no events.
constexpr const char* kSkeleton = R"({
  "bones": [ {"name": "root"}, {"name": "arm", "parent": "root", "x": 10, "rotation": 0} ],
  "slots": [ {"name": "hand", "bone": "arm", "attachment": "hand"} ],
  "skins": { "default": {"hand": "hand"}, "red": {"hand": "hand_red"} },
  "events": { "Step": {}, "Hit": {"int": 3} },
  "animations": {
    "idle": { "duration": 1.0,
              "bones": { "arm": { "rotate": [ {"time": 0, "angle": 0}, {"time": 1, "angle": 90} ] } },
              "events": [ {"time": 0.5, "name": "Hit"}, {"time": 0, "name": "Step"} ] },
    "jump": { "duration": 0.5 }
  }
})";

// Parsed on the first call and then shared by the tests. The data is const, so one test cannot
// change it for another; state and skeleton objects hold what varies.
std::shared_ptr<const SkeletonData> Data() {
    static const std::shared_ptr<const SkeletonData> data = SkeletonJson::ReadSkeletonData(kSkeleton, "test");
    return data;
}

// Records every callback of a state as "<animation>.<kind>" (events as "<animation>.<event>@<time>").
struct Journal {
    // The handlers capture this, so a Journal has to stay at its address while the state can raise
    // signals. The kind strings are literals, so keeping the bare pointer is fine.
    explicit Journal(AnimationState& state) {
        auto add = [this](Engine::Signal<TrackEntry&>& signal, const char* kind) {
            subscriptions.push_back(signal.Subscribe(
                [this, kind](TrackEntry& e) { log.push_back(e.Animation()->Name() + "." + kind); }));
        };
        add(state.Start, "start");
        add(state.Interrupt, "interrupt");
        add(state.End, "end");
        add(state.Dispose, "dispose");
        add(state.Complete, "complete");
        subscriptions.push_back(state.Event.Subscribe([this](TrackEntry& e, const Event& ev) {
            char time[16];
            // %g drops trailing zeros, which gives the short forms in the expected lists: 0
            // becomes "@0" and 0.5 becomes "@0.5".
            std::snprintf(time, sizeof time, "%g", ev.Time);
            log.push_back(e.Animation()->Name() + "." + ev.Data->Name + "@" + time);
        }));
    }
    std::vector<std::string> log;
    // Holds the subscriptions for as long as the log they write to.
    std::vector<Engine::Subscription> subscriptions;
};

struct SkeletalTest : testing::Test {
    // Must be declared before the journal, which subscribes to it on construction; the journal is
    // also destroyed first.
    AnimationState state{std::make_shared<AnimationStateData>(Data())};
    Journal journal{state};
};

TEST_F(SkeletalTest, QueuedAnimationStartsExactlyWhenThePreviousEndsWithTheLeftoverTime) {
    auto jump = state.SetAnimation(0, "jump", false);
    auto idle = state.AddAnimation(0, "idle", true, 0.0f);
    // A delay of 0 on a queued entry means "when the previous one ends", so it is resolved to
    // jump's duration of 0.5 s.
    EXPECT_FLOAT_EQ(idle->Delay(), 0.5f);
    state.Update(0.4f);
    EXPECT_EQ(state.GetCurrent(0), jump);
    state.Update(0.2f);
    EXPECT_EQ(state.GetCurrent(0), idle);
    // 0.4 + 0.2 = 0.6 s, of which jump uses 0.5; idle gets the remaining 0.1 in the same Update.
    EXPECT_NEAR(idle->TrackTime(), 0.1f, 1e-6f);
    EXPECT_TRUE(jump->IsDisposed());
    // The old entry goes through its whole ending before the new one starts. Step has its key at 0
    // and fires because idle has already run from 0 to 0.1.
    EXPECT_THAT(journal.log, ElementsAre("jump.start", "jump.complete", "jump.interrupt", "jump.end",
                                         "jump.dispose", "idle.start", "idle.Step@0"));
}

TEST_F(SkeletalTest, LongFrameOverALoopFiresEveryEventAndCompletionInTimeOrder) {
    state.SetAnimation(0, "idle", true);
    // Drops "idle.start", which SetAnimation has raised already.
    journal.log.clear();
    // 2.6 s covers two full passes and 0.6 of a third, so there are two completions, and Step and
    // Hit each fire three times. Completion at 1.0 comes before the Step of the pass that begins
    // there.
    state.Update(2.6f);
    EXPECT_THAT(journal.log, ElementsAre("idle.Step@0", "idle.Hit@0.5", "idle.complete", "idle.Step@0",
                                         "idle.Hit@0.5", "idle.complete", "idle.Step@0", "idle.Hit@0.5"));
    // Nothing fires twice on the next frame, and a key exactly at the frame's end fires once.
    journal.log.clear();
    // Brings the total to exactly 3.0, where the third pass completes and the key at 0 of the next
    // pass is due.
    state.Update(0.4f);
    EXPECT_THAT(journal.log, ElementsAre("idle.complete", "idle.Step@0"));
    journal.log.clear();
    state.Update(0.0f);
    EXPECT_TRUE(journal.log.empty());
}

TEST_F(SkeletalTest, TimeScalesOfTheEntryAndTheStateMultiply) {
    auto entry = state.SetAnimation(0, "idle", false);
    entry->SetTimeScale(2.0f);
    state.SetTimeScale(0.5f);
    // 0.4 s x 2 x 0.5 = 0.4 s of track time.
    state.Update(0.4f);
    EXPECT_NEAR(entry->TrackTime(), 0.4f, 1e-6f);
    // The total of 0.6 passes Hit at 0.5 once. The entry does not loop and ends at 1 s, so no
    // completion is logged yet.
    state.Update(0.2f);
    EXPECT_NEAR(entry->TrackTime(), 0.6f, 1e-6f);
    EXPECT_THAT(journal.log, ElementsAre("idle.start", "idle.Step@0", "idle.Hit@0.5"));
    // A frozen entry stays put.
    entry->SetTimeScale(0.0f);
    state.Update(5.0f);
    EXPECT_NEAR(entry->TrackTime(), 0.6f, 1e-6f);
}

TEST_F(SkeletalTest, QueuedEntryLeftoverIsScaledByEachEntrysOwnTimeScale) {
    auto jump = state.SetAnimation(0, "jump", false);
    jump->SetTimeScale(2.0f); // 0.5 s of animation in 0.25 s
    auto idle = state.AddAnimation(0, "idle", false, 0.0f);
    idle->SetTimeScale(0.5f);
    // The leftover has to go back to unscaled time before idle's scale applies. In jump's doubled
    // time it would be 2.5 - 0.5 = 2.0, and idle would end up at 1.0 instead of 0.5.
    state.Update(1.25f); // 0.25 s on jump, 1.0 s on idle = 0.5 of its track time
    EXPECT_EQ(state.GetCurrent(0), idle);
    EXPECT_NEAR(idle->TrackTime(), 0.5f, 1e-5f);
}

TEST_F(SkeletalTest, DelaysEmptyAnimationsAndClearing) {
    // A positive delay on an empty track waits before the entry's time runs.
    auto idle = state.AddAnimation(1, "idle", false, 0.3f);
    state.Update(0.2f);
    EXPECT_FLOAT_EQ(idle->TrackTime(), 0.0f);
    // 0.4 s in total less the 0.3 s delay leaves 0.1 s for the entry.
    state.Update(0.2f);
    EXPECT_NEAR(idle->TrackTime(), 0.1f, 1e-6f);

    // An empty animation clears its track after its mix duration.
    auto empty = state.SetEmptyAnimation(1, 0.25f);
    EXPECT_TRUE(empty->IsEmptyAnimation());
    // The replaced entry has ended as soon as SetEmptyAnimation returns; no Update is needed.
    EXPECT_TRUE(idle->HasEnded());
    // 0.3 s exceeds the 0.25 s mix, after which the track has no current entry at all.
    state.Update(0.3f);
    EXPECT_EQ(state.GetCurrent(1), nullptr);
    EXPECT_TRUE(empty->IsDisposed());

    // Clearing ends the current entry and disposes of the queue without starting it.
    auto jump = state.SetAnimation(0, "jump", false);
    auto queued = state.AddAnimation(0, "idle", false, 0.0f);
    journal.log.clear();
    state.ClearTrack(0);
    // The queued entry goes first and gets a dispose but no start or end, because it never ran.
    // Code that pairs start with end must allow for entries that are just disposed.
    EXPECT_THAT(journal.log, ElementsAre("idle.dispose", "jump.end", "jump.dispose"));
    EXPECT_FALSE(queued->HasEnded());
}

TEST_F(SkeletalTest, HandlersMaySetAnimationsFromACallback) {
    // The journal subscribed to Complete earlier than this handler, so "jump.complete" is logged
    // before the change of animation that the handler causes.
    auto sub = state.Complete.Subscribe([this](TrackEntry& e) {
        if (e.Animation()->Name() == "jump") state.SetAnimation(0, "idle", true);
    });
    state.SetAnimation(0, "jump", false);
    state.Update(0.6f);
    ASSERT_NE(state.GetCurrent(0), nullptr);
    EXPECT_EQ(state.GetCurrent(0)->Animation()->Name(), "idle");
    // The replacement is started inside the Update that raised the callback, but "idle.Step@0" is
    // absent: its events wait for a later Update.
    EXPECT_THAT(journal.log, ElementsAre("jump.start", "jump.complete", "jump.interrupt", "jump.end",
                                         "jump.dispose", "idle.start"));
}

TEST_F(SkeletalTest, UnknownNamesWarnAndStandInsEndAtOnce) {
    LogCapture logs;
    // An unknown name still yields an entry carrying that name, so callers can chain on the
    // result. It has no length to play, so the first Update completes it.
    auto entry = state.SetAnimation(0, "missing", false);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->Animation()->Name(), "missing");
    state.Update(0.016f);
    EXPECT_TRUE(entry->IsComplete());
    EXPECT_THAT(journal.log, ElementsAre("missing.start", "missing.complete"));

    Skeleton skeleton(Data());
    EXPECT_FALSE(skeleton.SetSkin("purple"));
    // A negative track index is the one case here that returns null, and it is logged as an error
    // rather than a warning.
    EXPECT_EQ(state.SetAnimation(-1, "idle", false), nullptr);
    // One warning for the unknown animation and one for the unknown skin.
    EXPECT_EQ(logs.Count(Engine::LogType::Warning), 2);
    EXPECT_EQ(logs.Count(Engine::LogType::Error), 1);
}

TEST(SkeletonTest, PosesBonesSkinsAndWorldTransform) {
    Skeleton skeleton(Data());
    AnimationState state(std::make_shared<AnimationStateData>(Data()));
    state.SetAnimation(0, "idle", true);
    state.Update(1.5f); // wrapped to 0.5: half of the 90 degree turn
    // Apply sets the local values of the bones; world values such as WorldX follow only after
    // UpdateWorldTransform, so the order of these two calls matters.
    state.Apply(skeleton);
    skeleton.UpdateWorldTransform();
    Bone* arm = skeleton.FindBone("arm");
    ASSERT_NE(arm, nullptr);
    EXPECT_FLOAT_EQ(arm->Rotation, 45.0f);
    EXPECT_FLOAT_EQ(arm->WorldX, 10.0f);
    EXPECT_NEAR(arm->WorldRotationX(), 45.0f, 1e-4f);
    // One unit along the arm, turned by 45 degrees, is (0.7071, 0.7071), added to the arm's own
    // position at (10, 0).
    const auto tip = arm->LocalToWorld({1.0f, 0.0f});
    EXPECT_NEAR(tip.x, 10.0f + 0.70710678f, 1e-5f);
    EXPECT_NEAR(tip.y, 0.70710678f, 1e-5f);

    EXPECT_EQ(skeleton.FindSlot("hand")->AttachmentName, "hand");
    // Setting a skin changes the attachment of a filled slot at once, without another Apply.
    EXPECT_TRUE(skeleton.SetSkin("red"));
    EXPECT_EQ(skeleton.FindSlot("hand")->AttachmentName, "hand_red");
    // Resets bone values, here the rotation to 0, but keeps the chosen skin, so the slot goes back
    // to the red skin's attachment and not the default one.
    skeleton.SetToSetupPose();
    EXPECT_EQ(skeleton.FindSlot("hand")->AttachmentName, "hand_red");
    EXPECT_FLOAT_EQ(arm->Rotation, 0.0f);
}

// A keyed slot shows its last key's attachment, keeps what it shows before the first key, and a
// key of the skin gives back the skin's own.
TEST(SkeletonTest, AttachmentKeysHoldFromTheirTime) {
    // Built by hand instead of from JSON: slot 0 sits on bone 0 and shows "plain", which the red
    // skin replaces with "plain_red".
    auto data = std::make_shared<SkeletonData>();
    data->Bones.push_back({0, "root"});
    data->Slots.push_back({0, "body", 0, "plain"});
    data->Skins.push_back({"red", {{0, "plain_red"}}});
    Animation fold("fold", 1.0f);
    // The last member of a key marks one that gives back the skin's own attachment, as the key at
    // 0 does. Otherwise the key's name is shown as it is.
    fold.AddTimeline(AttachmentTimeline{0, {{0.0f, "", true}, {0.5f, "lit", false}, {1.0f, "", false}}});
    Animation late("late", 1.0f);
    late.AddTimeline(AttachmentTimeline{0, {{0.5f, "late", false}}});
    Skeleton skeleton(data);
    ASSERT_TRUE(skeleton.SetSkin("red"));
    Slot& slot = skeleton.Slots().front();
    late.Apply(skeleton, 0.2f, false);
    EXPECT_EQ(slot.AttachmentName, "plain_red") << "before its first key";
    // Leaves "late" on the slot, so the first case below also proves that the key at 0 brings
    // "plain_red" back.
    late.Apply(skeleton, 0.7f, false);
    EXPECT_EQ(slot.AttachmentName, "late");
    const struct {
        // Times on either side of the keys at 0, 0.5 and 1. A key takes effect exactly at its
        // time, as 0.5 shows, and the last one holds past the end, as 3.0 shows without looping.
        float time;
        const char* shows;
    } keys[] = {{0.1f, "plain_red"}, {0.5f, "lit"}, {0.9f, "lit"}, {1.0f, ""}, {3.0f, ""}};
    for (const auto& key : keys) {
        fold.Apply(skeleton, key.time, false);
        EXPECT_EQ(slot.AttachmentName, key.shows) << key.time;
    }
    fold.Apply(skeleton, 1.2f, true); // wrapped to 0.2
    EXPECT_EQ(slot.AttachmentName, "plain_red");
}

TEST(SkeletonJsonTest, ReadsDataInItsOrder) {
    auto data = Data();
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(data->Animations.size(), 2u);
    EXPECT_EQ(data->Animations[0]->Name(), "idle");
    EXPECT_FLOAT_EQ(data->FindAnimation("jump")->Duration(), 0.5f);
    const auto& events = data->FindAnimation("idle")->Events();
    ASSERT_EQ(events.size(), 2u);
    // The text lists Hit first, so reading has to sort the keys; AnimationState depends on that
    // order for its callbacks.
    EXPECT_EQ(events[0].Data->Name, "Step"); // sorted by time
    EXPECT_EQ(events[1].Int, 3);             // the definition's default
    // Definitions keep the order of the text: by name, Hit would come before Step.
    EXPECT_EQ(data->Events[0].Name, "Step");
}

TEST(SkeletonJsonTest, MalformedFilesAreLoggedErrorsAndNull) {
    // From the fourth entry on, each is well-formed JSON that breaks one rule of the format: no
    // bones, an unknown parent, a second root, text for a number, 1e39 beyond the float range, an
    // unknown bone, a bad color, an undefined event, a negative duration, keys out of order, an
    // unknown timeline, a fractional int and an unknown slot in a skin.
    const char* cases[] = {
        "",
        "not json",
        "[]",
        R"({"bones": []})",
        R"({"bones": [{"name": "root"}, {"name": "a", "parent": "nope"}]})",
        R"({"bones": [{"name": "root"}, {"name": "root2"}]})",
        R"({"bones": [{"name": "root", "x": "1"}]})",
        R"({"bones": [{"name": "root", "x": 1e39}]})",
        R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "ghost"}]})",
        R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root", "color": "zz"}]})",
        R"({"bones": [{"name": "root"}], "animations": {"a": {"events": [{"name": "x", "time": 0}]}}})",
        R"({"bones": [{"name": "root"}], "animations": {"a": {"duration": -1}}})",
        R"({"bones": [{"name": "root"}], "animations": {"a": {"bones": {"root": {"rotate": [{"time": 1}, {"time": 0}]}}}}})",
        R"({"bones": [{"name": "root"}], "animations": {"a": {"bones": {"root": {"wobble": [{"time": 0}]}}}}})",
        R"({"bones": [{"name": "root"}], "events": {"e": {"int": 1.5}}})",
        R"({"bones": [{"name": "root"}], "skins": {"s": {"nope": "x"}}})",
    };
    for (const char* json : cases) {
        // A new capture per case, so the count of one error belongs to this text alone.
        LogCapture logs;
        EXPECT_EQ(SkeletonJson::ReadSkeletonData(json, "bad"), nullptr) << json;
        EXPECT_EQ(logs.Count(Engine::LogType::Error), 1) << json;
    }
    // Deep nesting is parsed without recursion, then rejected.
    LogCapture logs;
    // 100000 open brackets would be as many nested calls in a recursive parser, enough to risk
    // exhausting the stack.
    EXPECT_EQ(SkeletonJson::ReadSkeletonData(std::string(100000, '[') + std::string(100000, ']'), "deep"),
              nullptr);
}

TEST(SkeletonDataAssetTest, LoadsFromResourcesAndFallsBackToAPlaceholder) {
    // Must be set before Load, which resolves the asset's path against this root.
    Engine::Resources::SetRoot(BRISEVALE_RESOURCE_ROOT);
    auto asset = Engine::Resources::Load<SkeletonDataAsset>("placeholders/skeletons/Placeholder");
    ASSERT_NE(asset, nullptr);
    EXPECT_FALSE(asset->IsPlaceholder());
    EXPECT_NE(asset->GetSkeletonData()->FindAnimation("idle"), nullptr);

    LogCapture logs;
    auto broken = SkeletonDataAsset::CreateFromJson("broken", "{");
    // Broken JSON gives a usable asset with a single bone instead of null, so users of the asset
    // need no null check; IsPlaceholder tells the two apart.
    EXPECT_TRUE(broken->IsPlaceholder());
    EXPECT_EQ(broken->GetSkeletonData()->Bones.size(), 1u);
}

TEST(SkeletonAnimationTest, UpdatesWithTheFrameFiresEventsAndHoldsItsPoseWhenSwitchedOff) {
    Engine::Player player;
    auto* go = Engine::GameObject::Create("piece");
    auto* skeleton = go->AddComponent<SkeletonAnimation>();
    skeleton->SetSkeletonDataAsset(std::make_shared<SkeletonDataAsset>("test", Data()));
    // Declared before the subscription whose handler writes to it, so it outlives that
    // subscription.
    std::vector<float> hits;
    auto sub = skeleton->AnimationState().Event.Subscribe([&](TrackEntry& e, const Event& ev) {
        if (ev.Data->Name == "Hit") hits.push_back(e.TrackTime());
    });
    auto entry = skeleton->AnimationState().SetAnimation(0, "idle", false);

    for (int i = 0; i < 3; ++i)
        player.Step(0.2);
    EXPECT_NEAR(entry->TrackTime(), 0.6f, 1e-4f);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_NEAR(hits[0], 0.6f, 1e-4f); // fired in the frame that passed 0.5
    const float pose = skeleton->Skeleton().FindBone("arm")->Rotation;
    // 0.6 of the 90 degree turn is 54 degrees. The frame applied the pose itself; no Apply is
    // called here.
    EXPECT_NEAR(pose, 54.0f, 1e-2f);

    // Stops both the clock and the posing: the next frame leaves the track time and the bone as
    // they were.
    skeleton->SetEnabled(false);
    player.Step(0.2);
    EXPECT_NEAR(entry->TrackTime(), 0.6f, 1e-4f);
    EXPECT_FLOAT_EQ(skeleton->Skeleton().FindBone("arm")->Rotation, pose);

    // A component without data shows the placeholder, with a warning.
    LogCapture logs;
    // The capture has to exist before the component is added so that its warning is counted.
    auto* bare = Engine::GameObject::Create("bare")->AddComponent<SkeletonGraphic>();
    EXPECT_TRUE(bare->Skeleton().Data().IsPlaceholder);
    EXPECT_EQ(logs.Count(Engine::LogType::Warning), 1);
}

// The arm hangs 10 units right of the root: moving the root through an override moves the arm,
// and an object following the arm lands on it after the frame.
TEST(BoneComponentTest, OverrideMovesTheBoneAndFollowTracksIt) {
    Engine::Player player;
    auto* go = Engine::GameObject::Create("piece");
    auto* skeleton = go->AddComponent<SkeletonAnimation>();
    skeleton->SetSkeletonDataAsset(std::make_shared<SkeletonDataAsset>("test", Data()));

    auto* handle = Engine::GameObject::Create("handle", go->transform());
    auto* driver = handle->AddComponent<BoneComponent>();
    // The bone is chosen by name and the mode set before the first frame, so the handle's position
    // drives the root from that frame on.
    driver->boneName = "root";
    driver->SetMode(BoneComponent::Mode::Override);
    handle->transform()->SetLocalPosition({4, 2, 0});

    auto* marker = Engine::GameObject::Create("marker", go->transform());
    marker->transform()->SetLocalPosition({0, 0, 7});
    auto* follower = marker->AddComponent<BoneComponent>();
    follower->boneName = "arm";
    // The follower is on a child object and finds the skeleton on its parent.
    EXPECT_EQ(follower->skeleton(), skeleton);

    player.Step(0.1);
    EXPECT_FLOAT_EQ(skeleton->Skeleton().FindBone("root")->WorldX, 4.0f);
    // The root is moved to (4, 2) and the arm hangs 10 to its right, hence (14, 2). Just x and y
    // follow the bone; z keeps its 7.
    EXPECT_EQ(marker->transform()->localPosition(), Engine::Vector3(14, 2, 7)); // depth kept

    driver->overrideAlpha = 0.5f; // half way between the animation's pose (0, 0) and the handle
    player.Step(0.1);
    // Half of (4, 2) puts the root at (2, 1), and the arm at (12, 1).
    EXPECT_EQ(marker->transform()->localPosition(), Engine::Vector3(12, 1, 7));

    driver->SetMode(BoneComponent::Mode::Follow); // no longer drives: the root goes back
    follower->boneName = "ghost";                 // an unknown bone leaves the object alone
    player.Step(0.1);
    EXPECT_FLOAT_EQ(skeleton->Skeleton().FindBone("root")->WorldX, 0.0f);
    // In Follow mode the link is reversed: the handle is now moved to the root, which is back at
    // its animated place.
    EXPECT_EQ(handle->transform()->localPosition(), Engine::Vector3(0, 0, 0));
    EXPECT_EQ(marker->transform()->localPosition(), Engine::Vector3(12, 1, 7));
}

} // namespace

} // namespace SkeletalTest
