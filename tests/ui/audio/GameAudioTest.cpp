/*
 * Tests the game's audio from the clip database up to the components that start sounds and music.
 * The fixture writes a small database of generated tones, builds the audio core and then the game
 * layer on top of it, and moves time only through explicit player steps, so fades and ducks can be
 * checked at exact moments. Music volume is the main probe: a ducking effect lowers it at once,
 * which shows that a sound was played. The tests without the fixture cover melodies, a missing
 * database and the registered setups.
 */
#include "base/reflection/TypeRegistry.h"
#include "boot/component_lifecycle/LifecycleBroadcasting.h"
#include "core/fibers/FiberCtrl.h"
#include "core/signed_prefs/KorvanePlayerPrefs.h"
#include "foundation/audio/AudioCoreComposer.h"
#include "foundation/audio/AudioPlayerFactory.h"
#include "foundation/audio/IAudioSettings.h"
#include "foundation/audio/MusicPlayer.h"
#include "foundation/audio/SoundAsset.h"
#include "foundation/audio/SoundEffectPlayer.h"
#include "liveops/feature_buttons/IPlayableSoundEffect.h"
#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/audio/AudioListener.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/storage/PlayerPrefs.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"
#include "ui/audio/AudioAssetLoader.h"
#include "ui/audio/AudioClipDatabase.h"
#include "ui/audio/AudioTriggers.h"
#include "ui/audio/GameAudioSystemComposer.h"
#include "ui/audio/MusicController.h"
#include "ui/audio/SoundEffectsSetup.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>

namespace GameAudioTest {

using namespace Client::Audio;
using BoardEngine::AudioCore::MusicAsset;
using BoardEngine::AudioCore::SoundEffectAsset;

// The lengths matter to the tests: ducks last as long as their clip, 0.5 s for "short" and 2 s for
// "long". The negative frequency of "broken" yields no clip.
constexpr const char* kDatabase = R"({"entries": [
    {"guid": "short", "tone": {"frequency": 880, "seconds": 0.5}},
    {"guid": "long", "tone": {"frequency": 440, "seconds": 2}},
    {"guid": "music", "tone": {"frequency": 220, "seconds": 8}},
    {"guid": "broken", "tone": {"frequency": -1, "seconds": 1}}
]})";

// Makes a new asset on each call, so two effects with the same GUID are still separate assets that
// share only the clip.
std::shared_ptr<SoundEffectAsset> Effect(const std::string& guid) {
    auto asset = std::make_shared<SoundEffectAsset>();
    asset->audioData.push_back({guid, 1.0f, 1.0f});
    asset->maxPool = 4;
    return asset;
}

// The resource root is declared first and so destroyed last, after everything that may read from
// it.
class GameAudioTest : public ::testing::Test {
protected:
    // The loader already exists when this body writes the database, so it has to look for the file
    // later, on use. Preferences are wiped before the composers run, so that volumes saved by an
    // earlier test cannot leak in.
    GameAudioTest() {
        root.Write("AudioClipDatabase.json", kDatabase);
        Engine::PlayerPrefs::DeleteAll();
        Fibers::FiberCtrl::AttachTo(player);
        core = std::make_unique<BoardEngine::AudioCore::AudioCoreComposer>(loader);
        game = std::make_unique<GameAudioSystemComposer>(core->effectPlayer, core->musicPlayer,
                                                         core->audioSettings);
        // Leaves a last frame of 0.1 s behind, which is the time a duck's immediate first step
        // uses up.
        player.Step(0.1);
    }
    // Takes down the game layer before the core whose players and settings it was given, then
    // detaches the fibers and clears the preferences for the next test.
    ~GameAudioTest() override {
        game.reset();
        core.reset();
        Fibers::FiberCtrl::Detach();
        Engine::PlayerPrefs::DeleteAll();
    }
    float MusicVolume() const { return core->audioSettings->MusicVolume(); }
    // An inactive object, so that editor fields are set before the component awakens.
    static Engine::GameObject* Inactive(const std::string& name) {
        Engine::GameObject* object = Engine::GameObject::Create(name);
        object->SetActive(false);
        return object;
    }
    std::shared_ptr<MusicAsset> Music() {
        auto music = std::make_shared<MusicAsset>();
        music->audioData.push_back({"music", 1.0f, 1.0f});
        return music;
    }
    // Both casts are unchecked: they hold only while the core supplies a ManagedMusicPlayer whose
    // tracks are MusicPlayer objects.
    std::shared_ptr<BoardEngine::AudioCore::MusicPlayer> PlayerOf(const MusicAsset& music) {
        return std::static_pointer_cast<BoardEngine::AudioCore::MusicPlayer>(
            static_cast<BoardEngine::AudioCore::ManagedMusicPlayer&>(*core->musicPlayer).PlayerOf(music));
    }

    TestSupport::ResourceRoot root;
    Engine::Player player;
    std::shared_ptr<AudioAssetLoader> loader = std::make_shared<AudioAssetLoader>();
    std::unique_ptr<BoardEngine::AudioCore::AudioCoreComposer> core;
    std::unique_ptr<GameAudioSystemComposer> game;
};

TEST_F(GameAudioTest, CompositionSetsTheEffectVolumeAndPlacesTheListener) {
    // With the preferences wiped, 0.5 comes from the composition and not from a saved setting.
    EXPECT_FLOAT_EQ(core->audioSettings->SfxVolume(), 0.5f);
    Engine::GameObject* listener = Engine::GameObject::Find("AudioListener");
    ASSERT_NE(listener, nullptr);
    EXPECT_NE(listener->GetComponent<Engine::AudioListener>(), nullptr);
    EXPECT_EQ(listener->transform()->position(), Engine::Vector3(0.0f, 0.0f, 0.0f));
}

// The level stays at the ducked value until 0.2 s are left, then rises in a straight line to 1.
TEST_F(GameAudioTest, DuckHoldsThenRisesOverTheLastFifthOfASecond) {
    struct Case {
        const char* name;
        float duration;
        float firstLevel; // after the first step, taken at once with the last frame's 0.1 s
    };
    // For 0.2 s, the immediate step leaves 0.1 s, half of the rise: 1 - 0.6 * 0.5 = 0.7. For 1 s,
    // 0.9 s are left, so the level is still 0.4. Zero and negative durations never lower the
    // music.
    for (const Case& c : {Case{"long", 1.0f, 0.4f}, Case{"shorter than the rise", 0.2f, 0.7f},
                          Case{"none", 0.0f, 1.0f}, Case{"negative", -1.0f, 1.0f}}) {
        core->audioSettings->SetMusicVolume(1.0f);
        game->musicController->DuckVolume(c.duration, 0.4f);
        EXPECT_NEAR(MusicVolume(), c.firstLevel, 1e-5f) << c.name;
        // Two seconds of frames outlast the longest case, so each case starts from full volume
        // with no duck running.
        for (int i = 0; i < 20; ++i)
            player.Step(0.1);
        EXPECT_FLOAT_EQ(MusicVolume(), 1.0f) << c.name << ": back to full";
    }
    // The immediate step takes 0.1 s of the 0.5 s, so 0.4 s are left before the next frame.
    game->musicController->DuckVolume(0.5f, 0.4f);
    player.Step(0.1); // 0.3 s left
    EXPECT_FLOAT_EQ(MusicVolume(), 0.4f);
    player.Step(0.15); // 0.15 s left: three quarters down
    EXPECT_NEAR(MusicVolume(), 1.0f - 0.6f * 0.75f, 1e-5f);
}

TEST_F(GameAudioTest, DuckingEffectsRestartTheDuckWithTheirClipLengthAndNeverOverlap) {
    auto controller =
        std::make_shared<SoundEffectTriggerController>(core->effectPlayer, game->musicController);
    controller->PlaySoundEffect(Effect("long"), true, 0.0f);
    EXPECT_FLOAT_EQ(MusicVolume(), 0.4f);
    for (int i = 0; i < 17; ++i)
        player.Step(0.1); // 1.8 s of 2 s: the first duck has started to rise
    EXPECT_GT(MusicVolume(), 0.4f);
    // The first duck is close to its end here, so music at 0.4 again can only come from the new
    // one.
    controller->PlaySoundEffect(Effect("short"), true, 0.0f);
    EXPECT_FLOAT_EQ(MusicVolume(), 0.4f) << "the second effect restarts the duck at once";
    // These 0.4 s reach past the end of the 2 s clip. If the first duck were still running, it
    // would finish in this stretch and bring the music back to full too early.
    for (int i = 0; i < 4; ++i) {
        player.Step(0.1);
        EXPECT_LT(MusicVolume(), 1.0f) << "the first duck's end does not raise the music, frame " << i;
    }
    player.Step(0.1);
    player.Step(0.1);
    EXPECT_FLOAT_EQ(MusicVolume(), 1.0f) << "0.5 s clip: back to full after it";

    controller->PlaySoundEffect(Effect("short"), false, 0.0f);
    EXPECT_FLOAT_EQ(MusicVolume(), 1.0f) << "an effect that does not duck";
    // With effects disallowed, the call still returns a player object, but one without a clip. The
    // duck takes its length from the clip, so the music is left alone.
    core->audioSettings->SetIsAllowedToPlaySoundEffects(false);
    auto silent = controller->PlaySoundEffect(Effect("long"), true, 0.0f);
    EXPECT_EQ(silent->CurrentClip(), nullptr);
    EXPECT_FLOAT_EQ(MusicVolume(), 1.0f) << "no clip, no duck";
}

TEST_F(GameAudioTest, MusicTriggerPlaysOnEveryEnablingAndStopsAllMusicWithoutAnAsset) {
    auto music = Music();
    Engine::GameObject* object = Inactive("MusicView");
    // Set while the object is inactive, because enabling the trigger is what starts the music.
    object->AddComponent<MusicTrigger>()->music = music;
    object->SetActive(true);
    auto track = PlayerOf(*music);
    ASSERT_NE(track, nullptr);
    EXPECT_TRUE(track->IsPlaying());
    EXPECT_FLOAT_EQ(track->FadeVolume(), 0.0f) << "it fades in";
    // Six steps make 0.6 s, just past the 0.5 s fade.
    for (int i = 0; i < 6; ++i)
        player.Step(0.1);
    EXPECT_FLOAT_EQ(track->FadeVolume(), 1.0f) << "over 0.5 s";

    Engine::GameObject* silence = Inactive("SilentView");
    // A trigger without an asset is a request for silence: enabling it stops the track that
    // another object started.
    silence->AddComponent<MusicTrigger>();
    silence->SetActive(true);
    EXPECT_FALSE(track->IsPlaying());
    EXPECT_EQ(track->Source(), nullptr) << "stopped at once";
    object->SetActive(false);
    object->SetActive(true);
    // This is the pointer taken before the stop, so the same track object is used again for the
    // asset.
    EXPECT_TRUE(track->IsPlaying()) << "re-enabled, it plays again";
}

TEST_F(GameAudioTest, AudioEffectTriggerPlaysOncePerActivationAndScopedOneStopsWithItsObject) {
    Engine::GameObject* object = Inactive("Popup");
    auto* trigger = object->AddComponent<SoundEffectTrigger>();
    // The effect component has no sound of its own: it plays the SoundEffectTrigger found on the
    // same object.
    trigger->soundEffect = Effect("long");
    auto* effect = object->AddComponent<ScopedAudioEffectTrigger>();
    object->SetActive(true);
    EXPECT_EQ(effect->SoundPlayer(), nullptr) << "it plays on the first frame after activation";
    player.Step(0.1);
    auto first = effect->SoundPlayer();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->IsPlaying());
    player.Step(0.1);
    EXPECT_EQ(effect->SoundPlayer(), first) << "once per activation";
    // No frame runs between off and on, yet this counts as a new activation and gives a new sound
    // player.
    object->SetActive(false);
    object->SetActive(true);
    player.Step(0.1);
    EXPECT_NE(effect->SoundPlayer(), first);
    // Held in a local because the component that hands it out is destroyed on the next line.
    auto second = effect->SoundPlayer();
    Engine::Object::DestroyImmediate(object);
    EXPECT_FALSE(second->IsPlaying()) << "the long sound ends with its owner";
}

// A missing sound trigger is a state to recover from: the component keeps looking each frame but
// reports the problem once, so the log is not flooded.
TEST_F(GameAudioTest, AudioEffectTriggerWithoutItsSoundTriggerLogsOnceAndTriesAgainEveryFrame) {
    TestSupport::LogCapture logs;
    Engine::GameObject* object = Inactive("Broken");
    auto* effect = object->AddComponent<AudioEffectTrigger>();
    object->SetActive(true);
    for (int i = 0; i < 5; ++i)
        player.Step(0.1);
    // Switching the object off and on must not bring a second error: six frames of trying, across
    // two activations, still log one line.
    object->SetActive(false);
    object->SetActive(true);
    player.Step(0.1);
    EXPECT_EQ(effect->SoundPlayer(), nullptr);
    int errors = 0;
    for (const auto& line : logs.Lines())
        if (line.level == TestSupport::LogCapture::Level::Error && line.category == "Audio") ++errors;
    EXPECT_EQ(errors, 1);

    // Its sound trigger comes later: the next frame plays it, and only once.
    object->AddComponent<SoundEffectTrigger>()->soundEffect = Effect("long");
    player.Step(0.1);
    auto played = effect->SoundPlayer();
    ASSERT_NE(played, nullptr) << "it gave up after the first try";
    EXPECT_TRUE(played->IsPlaying());
    player.Step(0.1);
    EXPECT_EQ(effect->SoundPlayer(), played);
}

// Composition has to come before activation. A trigger activated without it stays silent even when
// a composer is built before Play is called, so what it needs is picked up on activation and not
// at play time.
TEST_F(GameAudioTest, TriggersBeforeCompositionStaySilent) {
    game.reset();
    Engine::GameObject* object = Inactive("Early");
    auto* trigger = object->AddComponent<SoundEffectTrigger>();
    trigger->soundEffect = Effect("short");
    object->SetActive(true);
    game =
        std::make_unique<GameAudioSystemComposer>(core->effectPlayer, core->musicPlayer, core->audioSettings);
    EXPECT_EQ(trigger->Play(), nullptr);
}

TEST_F(GameAudioTest, ClipDatabaseResolvesGuidsLaterEntryWinsAndUnknownIsEmpty) {
    auto database = loader->Database();
    ASSERT_NE(database, nullptr);
    EXPECT_FLOAT_EQ(database->GetClipByGuid("short")->length(), 0.5f);
    EXPECT_EQ(database->GetClipByGuid("broken"), nullptr) << "an entry without a clip is skipped";
    EXPECT_EQ(database->GetClipByGuid("nope"), nullptr);

    AudioClipDatabase twice;
    twice.entries.emplace_back("g", Engine::AudioClip::Tone("first", 440.0f, 1.0f));
    twice.entries.emplace_back("g", Engine::AudioClip::Tone("second", 440.0f, 1.0f));
    EXPECT_EQ(twice.GetClipByGuid("g")->name(), "second");
    // The first lookup above fixed the set of known GUIDs, so all entries must be in place before
    // anyone asks for a clip.
    twice.entries.emplace_back("late", Engine::AudioClip::Tone("late", 440.0f, 1.0f));
    EXPECT_EQ(twice.GetClipByGuid("late"), nullptr) << "entries after the first lookup are not seen";

    SoundEffectAsset asset;
    // Clips stay in step with the definitions: the unknown GUID keeps its place with a null clip,
    // so index 1 still belongs to "long".
    asset.audioData = {{"nope", 0.3f, 1.0f}, {"long", 0.7f, 2.0f}};
    auto loaded = loader->LoadAudioClips(asset);
    ASSERT_EQ(loaded->Count(), 2);
    EXPECT_EQ(loaded->clips[0].audioClip, nullptr) << "an unknown clip is still listed";
    EXPECT_FLOAT_EQ(loaded->clips[0].definition.Volume(), 0.3f);
    // Equal pointers: the loader hands out the database's own clip, not a copy.
    EXPECT_EQ(loaded->clips[1].audioClip, database->GetClipByGuid("long"));
}

// A note of 0 is a rest that keeps its time, while a note that is not a number, or an empty list,
// costs the melody its whole clip. Good entries beside bad ones still load.
TEST(AudioClipDatabaseTest, MelodiesPlayTheirNotesInTurnWithSilentRestsAndABadNoteGivesNoClip) {
    TestSupport::LogCapture logs;
    auto database =
        AudioClipDatabase::FromResource({"AudioClipDatabase.json", "AudioClipDatabase", R"({"entries": [
            {"guid": "tune", "melody": {"notes": [440, 0, 880], "noteSeconds": 0.25, "amplitude": 0.5}},
            {"guid": "bad", "melody": {"notes": [440, "high"], "noteSeconds": 0.25}},
            {"guid": "empty", "melody": {"notes": [], "noteSeconds": 0.25}}
        ]})"});
    ASSERT_NE(database, nullptr);
    auto tune = database->GetClipByGuid("tune");
    ASSERT_NE(tune, nullptr);
    EXPECT_NEAR(tune->length(), 0.75f, 1e-3f) << "three notes of a quarter second";
    // 16-bit mono: the rest is silent from end to end, the notes are not.
    const std::vector<std::uint8_t>& bytes = tune->data();
    // The three notes are equally long, so each takes a third of the bytes. That third must be
    // even, or the byte pairs below would straddle two samples.
    const std::size_t note = bytes.size() / 3;
    // Joins each pair low byte first and casts to 16 bits to restore the sign: 0x00, 0x80 becomes
    // 0x8000, which is -32768. The absolute value is taken as an int, where 32768 fits.
    const auto loudest = [&](std::size_t from, std::size_t to) {
        int peak = 0;
        for (std::size_t i = from; i + 1 < to; i += 2)
            peak = std::max(
                peak, std::abs(static_cast<int>(static_cast<std::int16_t>(bytes[i] | bytes[i + 1] << 8))));
        return peak;
    };
    // An amplitude of 0.5 peaks near 16383 of 32767, so 10000 is clearly a tone and still leaves a
    // margin.
    EXPECT_GT(loudest(0, note), 10000);
    EXPECT_EQ(loudest(note, 2 * note), 0);
    EXPECT_GT(loudest(2 * note, bytes.size()), 10000);
    EXPECT_EQ(database->GetClipByGuid("bad"), nullptr);
    EXPECT_EQ(database->GetClipByGuid("empty"), nullptr);
    int errors = 0;
    for (const auto& line : logs.Lines())
        if (line.level == TestSupport::LogCapture::Level::Error) ++errors;
    EXPECT_GE(errors, 2) << "each melody that makes no clip is reported";
}

TEST(AudioAssetLoaderTest, WithoutADatabaseSoundsHaveNoClips) {
    TestSupport::LogCapture logs;
    TestSupport::ResourceRoot empty;
    AudioAssetLoader loader;
    SoundEffectAsset asset;
    asset.audioData = {{"short", 1.0f, 1.0f}};
    // Without a database the list is empty. This differs from an unknown GUID in a loaded
    // database, which is still listed with a null clip.
    EXPECT_EQ(loader.LoadAudioClips(asset)->Count(), 0);
    empty.Write("AudioClipDatabase.json", "[not an object");
    // Text that does not parse as JSON ends the same way as no file: no clips and no exception.
    EXPECT_EQ(loader.LoadAudioClips(asset)->Count(), 0);
}

// The comparison is exact, so another registered setup that brings its own path has to be added to
// the expected list.
TEST(SoundEffectsSetupTest, GathersThePathsOfEveryConcreteSetup) {
    KorvaneModules::ReflectionUtilities::TypeRegistry registry;
    RegisterGameAudioTypes(registry);
    EXPECT_EQ(SoundEffectsSetup::SoundEffectDefinitionPaths(registry),
              std::vector<std::string>{"Assets/ClientAssets/Audio/Definitions/"});
}

TEST_F(GameAudioTest, WidgetSoundReferencesPlayASoundEffectTrigger) {
    Engine::GameObject* object = Inactive("Token");
    auto* trigger = object->AddComponent<SoundEffectTrigger>();
    trigger->soundEffect = Effect("long");
    // Ducking makes the sound observable: the test sees the play through the music volume.
    trigger->duckMusicVolume = true;
    object->SetActive(true);
    // Starts from full volume, so that a drop to 0.4 can only come from the trigger.
    core->audioSettings->SetMusicVolume(1.0f);
    Client::CanvasElements::PlayIfSet(nullptr);
    EXPECT_FLOAT_EQ(MusicVolume(), 1.0f) << "an empty reference plays nothing";
    Client::CanvasElements::PlayIfSet(Engine::Ref<Engine::Component>(trigger));
    // No frame is stepped in between: the duck lowers the music within the call itself.
    EXPECT_FLOAT_EQ(MusicVolume(), 0.4f) << "the trigger's ducking effect played";
}

} // namespace GameAudioTest
