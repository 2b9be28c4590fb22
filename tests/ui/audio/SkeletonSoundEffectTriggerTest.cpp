/*
 * Checks a component that turns skeleton animation events named with the Audio_ prefix into sound
 * effect requests. Chest builds an inactive object around the kChest data, so a test can add the
 * trigger and fill its effectDefinitions before activation. Without an Engine::Player, enabling
 * adds the skeleton's missing cues to that list; with one, the list stays as it was and Start
 * subscribes to the animation events. In the play tests RecordingEffects sits behind a
 * SoundEffectTriggerController and keeps the requests in the order they arrive, which is what the
 * assertions compare.
 */
#include "ui/audio/SkeletonSoundEffectTrigger.h"

#include "foundation/audio/AudioPlayerFactory.h"
#include "foundation/audio/SoundAsset.h"
#include "platform/engine/animation/AnimationState.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/animation/SkeletonDataAsset.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/player/Player.h"
#include "tests/support/LogCapture.h"
#include "ui/audio/MusicController.h"

#include <gtest/gtest.h>

namespace SkeletonSoundEffectTriggerTest {

using namespace Client::Audio;
using BoardEngine::AudioCore::SoundEffectAsset;
using Engine::Skeletal::SkeletonAnimation;
using Engine::Skeletal::SkeletonData;
using Engine::Skeletal::SkeletonGraphic;

// "pop" fires Audio_Pop, a plain "hit", Audio_Pop again, the bare prefix and an unassigned cue.
constexpr const char* kChest = R"({
  "bones": [ {"name": "root"} ],
  "events": { "Audio_Pop": {}, "hit": {}, "Audio_": {}, "Audio_Sparkle": {} },
  "animations": {
    "pop": { "duration": 1.0,
             "events": [ {"time": 0.1, "name": "Audio_Pop"}, {"time": 0.2, "name": "hit"},
                         {"time": 0.3, "name": "Audio_"}, {"time": 0.4, "name": "Audio_Sparkle"},
                         {"time": 0.5, "name": "Audio_Pop"} ] }
  }
})";

// The asset and the delay of one request share an index in the two vectors, so order and arguments
// can be checked together. Play returns null, so the caller gets no handle to the sound.
class RecordingEffects final : public BoardEngine::AudioCore::IManagedSoundEffectPlayer {
public:
    std::shared_ptr<BoardEngine::AudioCore::ISoundEffectPlayer>
    Play(std::shared_ptr<const BoardEngine::AudioCore::ISoundEffectAsset> asset, float delay) override {
        // A null asset is recorded like any other, which is how a test sees the request of a cue
        // whose entry has no sound.
        played.push_back(asset);
        delays.push_back(delay);
        return nullptr;
    }
    std::vector<std::shared_ptr<const BoardEngine::AudioCore::ISoundEffectAsset>> played;
    std::vector<float> delays;
};

class SilentMusic final : public IMusicController {
public:
    void Play(std::shared_ptr<const BoardEngine::AudioCore::IMusicAsset>, float) override {}
    void Stop() override {}
    // Ducking requests are counted rather than acted on; the play test expects the count to stay
    // 0.
    void DuckVolume(float, float) override { ++ducks; }
    int ducks = 0;
};

std::shared_ptr<Engine::Skeletal::SkeletonDataAsset> ChestData() {
    // The JSON is parsed once per test run and the immutable result is shared, while each call
    // wraps it in a new asset.
    static const std::shared_ptr<const SkeletonData> data =
        Engine::Skeletal::SkeletonJson::ReadSkeletonData(kChest, "chest");
    return std::make_shared<Engine::Skeletal::SkeletonDataAsset>("chest", data);
}

// Returns a new object on each call. The tests compare shared_ptr values, which compares
// addresses, so two otherwise equal effects can still be told apart.
std::shared_ptr<SoundEffectAsset> Effect() {
    return std::make_shared<SoundEffectAsset>();
}

// Hands back the object inactive and the skeleton through the out parameter. The caller must
// activate the object itself, after adding and wiring its trigger, or the trigger would be enabled
// with an empty list.
template <class Skeleton> Engine::GameObject* Chest(Skeleton** skeleton) {
    Engine::GameObject* object = Engine::GameObject::Create("Chest");
    object->SetActive(false);
    *skeleton = object->template AddComponent<Skeleton>();
    (*skeleton)->SetSkeletonDataAsset(ChestData());
    return object;
}

TEST(SkeletonSoundEffectTriggerTest, EnabledOutsidePlayItListsEachCueOnceAndKeepsWhatWasThere) {
    TestSupport::LogCapture logs;
    SkeletonAnimation* skeleton = nullptr;
    Engine::GameObject* object = Chest(&skeleton);
    auto* trigger = object->AddComponent<SkeletonSoundEffectTrigger>();
    auto kept = Effect();
    trigger->effectDefinitions.push_back({"Sparkle", kept});
    // No event in the skeleton matches this cue and it has no sound, yet it must survive: the
    // refresh adds entries and removes none.
    trigger->effectDefinitions.push_back({"Retired", nullptr});
    object->SetActive(true);

    std::vector<std::string> cues;
    for (const auto& definition : trigger->effectDefinitions)
        cues.push_back(definition.eventName);
    // The events Audio_Pop, hit, Audio_ and Audio_Sparkle reduce to the cues Pop, the empty name
    // and Sparkle. Sparkle is already listed and hit has no prefix, so Pop and the empty name are
    // appended behind the two existing entries.
    EXPECT_EQ(cues, (std::vector<std::string>{"Sparkle", "Retired", "Pop", ""}));
    EXPECT_EQ(trigger->effectDefinitions[0].soundEffectAsset, kept);
    // An added cue starts without a sound; the entry marks a place for one to be assigned.
    EXPECT_EQ(trigger->effectDefinitions[2].soundEffectAsset, nullptr);

    // The second activation runs the refresh again over a list that now holds the skeleton's three
    // cues, so the size stays at 4.
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_EQ(trigger->effectDefinitions.size(), 4u) << "a second enabling adds nothing";
    Engine::Object::DestroyImmediate(object);
}

// The prefix match is case-sensitive, and the prefix alone already counts as a cue. The cue name
// is what follows the prefix, so "Audio_Pop" gives "Pop" and "Audio_" gives an empty string.
TEST(SkeletonSoundEffectTriggerTest, NamesWithoutThePrefixAreNoCues) {
    const auto named = [](std::string name) {
        Engine::Skeletal::EventData data;
        data.Name = std::move(name);
        return data;
    };
    const auto pop = named("Audio_Pop"), bare = named("Audio_"), plain = named("Pop"),
               lower = named("audio_Pop");
    EXPECT_TRUE(SkeletonSoundEffectTrigger::IsValidAudioEvent(pop));
    EXPECT_TRUE(SkeletonSoundEffectTrigger::IsValidAudioEvent(bare));
    EXPECT_FALSE(SkeletonSoundEffectTrigger::IsValidAudioEvent(plain));
    EXPECT_FALSE(SkeletonSoundEffectTrigger::IsValidAudioEvent(lower));
    EXPECT_EQ(SkeletonSoundEffectTrigger::GetNameFromEventData(pop), "Pop");
    EXPECT_EQ(SkeletonSoundEffectTrigger::GetNameFromEventData(bare), "");
}

// Shared by the world and the canvas skeleton, so both types must lead to the same four requests
// from the same animation.
template <class Skeleton> void PlaysTheFirstEntryOfEachFiredCue() {
    // Must exist before the object is activated, because its presence is what makes this the
    // in-play case, where enabling leaves effectDefinitions alone.
    Engine::Player player;
    auto effects = std::make_shared<RecordingEffects>();
    auto music = std::make_shared<SilentMusic>();
    auto controller = std::make_shared<SoundEffectTriggerController>(effects, music);

    Skeleton* skeleton = nullptr;
    Engine::GameObject* object = Chest(&skeleton);
    auto* trigger = object->AddComponent<SkeletonSoundEffectTrigger>();
    auto pop = Effect(), popAgain = Effect(), bare = Effect();
    // The second Pop would win if the last match were taken, and the lower-case entry must not be
    // mistaken for Pop. The empty name belongs to the bare prefix, and Sparkle is a known cue
    // without a sound.
    trigger->effectDefinitions = {
        {"Pop", pop}, {"pop", Effect()}, {"Pop", popAgain}, {"", bare}, {"Sparkle", nullptr}};
    trigger->Initialise(controller);
    object->SetActive(true);
    EXPECT_EQ(trigger->effectDefinitions.size(), 5u) << "the list is not refreshed in play";
    player.Step(0.0); // Start subscribes to the animation events

    skeleton->AnimationState().SetAnimation(0, "pop", false);
    // One update of 1.0 s spans the whole animation, so the events from 0.1 to 0.5 fire within
    // this single call, in time order.
    skeleton->Update(1.0f);

    // Five events fire and hit is no cue, which leaves four requests. ASSERT ends the test on a
    // mismatch, since the indexing below needs four elements.
    ASSERT_EQ(effects->played.size(), 4u);
    EXPECT_EQ(effects->played[0], pop) << "the first entry of the cue, compared exactly";
    EXPECT_EQ(effects->played[1], bare) << "the bare prefix is the empty cue";
    EXPECT_EQ(effects->played[2], nullptr) << "an entry without a sound plays nothing";
    EXPECT_EQ(effects->played[3], pop);
    for (float delay : effects->delays)
        EXPECT_EQ(delay, 0.0f);
    EXPECT_EQ(music->ducks, 0);
    Engine::Object::DestroyImmediate(object);
}

TEST(SkeletonSoundEffectTriggerTest, InPlayTheWorldSkeletonsCuesPlayTheirSounds) {
    PlaysTheFirstEntryOfEachFiredCue<SkeletonAnimation>();
}

TEST(SkeletonSoundEffectTriggerTest, InPlayTheCanvasSkeletonsCuesPlayTheirSounds) {
    PlaysTheFirstEntryOfEachFiredCue<SkeletonGraphic>();
}

TEST(SkeletonSoundEffectTriggerTest, WithoutAControllerOrASkeletonNothingPlaysAndNothingFails) {
    Engine::Player player;
    Engine::GameObject* lonely = Engine::GameObject::Create("Lonely");
    // This object is created active and has no skeleton, so the trigger must get through enabling
    // and the Start in player.Step without one.
    lonely->AddComponent<SkeletonSoundEffectTrigger>()->effectDefinitions = {{"Pop", Effect()}};

    SkeletonAnimation* skeleton = nullptr;
    Engine::GameObject* object = Chest(&skeleton);
    auto* trigger = object->AddComponent<SkeletonSoundEffectTrigger>();
    trigger->effectDefinitions = {{"Pop", Effect()}};
    // Initialise was not called on this trigger, so its cue fires below with a matching entry but
    // no controller to pass it to.
    object->SetActive(true);
    player.Step(0.0);
    skeleton->AnimationState().SetAnimation(0, "pop", false);
    EXPECT_NO_THROW(skeleton->Update(1.0f));
    EXPECT_EQ(trigger->Play(Effect(), false, 0.0f), nullptr) << "no controller was given";
    Engine::Object::DestroyImmediate(object);
    Engine::Object::DestroyImmediate(lonely);
}

} // namespace SkeletonSoundEffectTriggerTest
