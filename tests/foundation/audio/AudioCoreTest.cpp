/*
 * Exercises sound effects, music fades, source pooling, cooldowns and volume settings against a
 * composed audio core whose clips are short synthetic tones. The fixture wires a stub loader into
 * the composer and attaches the fiber system to a hand-stepped player, so fades and clip endings
 * are driven by calls to Frames instead of a wall clock. Tests start sounds through the core, step
 * some frames, then inspect the sources, the pool or the output history. Preferences, the attached
 * player and the history are static state: the fixture resets the first two around a test, while
 * history checks use the last entry or a size taken earlier.
 */
#include "core/fibers/FiberCtrl.h"
#include "core/fibers/FiberRunner.h"
#include "core/signed_prefs/KorvanePlayerPrefs.h"
#include "foundation/audio/AudioCooldowns.h"
#include "foundation/audio/AudioCoreComposer.h"
#include "foundation/audio/AudioPlayerFactory.h"
#include "foundation/audio/AudioSourcePool.h"
#include "foundation/audio/IAudioAssetLoader.h"
#include "foundation/audio/IAudioSettings.h"
#include "foundation/audio/MusicPlayer.h"
#include "foundation/audio/SoundAsset.h"
#include "foundation/audio/SoundEffectPlayer.h"
#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/audio/AudioListener.h"
#include "platform/engine/audio/AudioOutput.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/storage/PlayerPrefs.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>
#include <map>

namespace AudioCoreTest {

using namespace BoardEngine::AudioCore;

// Clips by GUID, as the game's clip database would give them.
class StubLoader final : public IAudioAssetLoader {
public:
    // An unknown GUID still produces an entry, with a null clip, so the result keeps the asset's
    // entry count and order and the player itself has to cope with the missing clip.
    std::shared_ptr<LoadedSoundData> LoadAudioClips(const IClipEntryList& asset) override {
        ++loads;
        auto data = std::make_shared<LoadedSoundData>();
        for (const ClipEntry& entry : asset.ClipEntries()) {
            auto found = clips.find(entry.AudioClipGuid());
            data->clips.push_back({found != clips.end() ? found->second : nullptr, entry});
        }
        return data;
    }
    // Nothing needs freeing here: the map's shared pointers keep the clips alive, so tests can go
    // on comparing against them after an unload.
    void UnloadAudioClips(const IClipEntryList&) override {}
    std::map<std::string, std::shared_ptr<Engine::AudioClip>> clips;
    int loads = 0;
};

// Builds a fresh asset with a single clip entry. Two calls with the same GUID give two distinct
// assets that share one clip, which the pool and stop tests rely on.
std::shared_ptr<SoundEffectAsset> Effect(const std::string& guid, float volume = 1.0f) {
    auto asset = std::make_shared<SoundEffectAsset>();
    asset->name = guid;
    asset->audioData.push_back({guid, volume, 1.0f});
    return asset;
}

std::shared_ptr<MusicAsset> Music(const std::string& guid, float volume = 1.0f) {
    auto asset = std::make_shared<MusicAsset>();
    asset->name = guid;
    asset->audioData.push_back({guid, volume, 1.0f});
    return asset;
}

class AudioCoreTest : public ::testing::Test {
protected:
    // Order matters: preferences are wiped before the composer exists, so nothing stored by an
    // earlier test is there when it is built, and the fiber system is attached and the clips
    // registered before any audio object can need them.
    AudioCoreTest() {
        Engine::PlayerPrefs::DeleteAll();
        Fibers::FiberCtrl::AttachTo(player);
        loader->clips["beep"] = Engine::AudioClip::Tone("beep", 880.0f, 0.5f);
        loader->clips["long"] = Engine::AudioClip::Tone("long", 440.0f, 4.0f);
        loader->clips["other"] = Engine::AudioClip::Tone("other", 660.0f, 4.0f);
        core = std::make_unique<AudioCoreComposer>(loader);
    }
    // The core goes first, while the fiber system is still attached to a living player; detaching
    // earlier would pull it away from under the core's runner.
    ~AudioCoreTest() override {
        core.reset();
        Fibers::FiberCtrl::Detach();
        Engine::PlayerPrefs::DeleteAll();
    }
    // Simulated time is count times seconds, so Frames(4) is 0.4 s and Frames(3, 0.125) is 0.375
    // s.
    void Frames(int count, double seconds = 0.1) {
        for (int i = 0; i < count; ++i)
            player.Step(seconds);
    }
    std::shared_ptr<ISoundEffectPlayer> Play(const std::shared_ptr<SoundEffectAsset>& asset,
                                             float delay = 0.0f) {
        return core->effectPlayer->Play(asset, delay);
    }
    Engine::Player player;
    // Initialised at its declaration because the constructor body already fills its clips and
    // hands it to the composer.
    std::shared_ptr<StubLoader> loader = std::make_shared<StubLoader>();
    std::unique_ptr<AudioCoreComposer> core;
};

TEST_F(AudioCoreTest, ComposerLoadsTheSwitchesAndStepsTheRunnerFromAudioFiber) {
    EXPECT_TRUE(core->audioSettings->IsAllowedToPlayMusic());
    EXPECT_TRUE(core->audioSettings->IsAllowedToPlaySoundEffects());
    ASSERT_NE(Engine::GameObject::Find("AudioFiber"), nullptr);
    int steps = 0;
    // The counter is passed as a parameter, not captured: a coroutine keeps its parameters in its
    // own frame, whereas captures live in the lambda object, which is gone once this statement
    // ends.
    core->audioPlayerFiberRunner->Run([](int& counter) -> Fibers::Routine {
        for (;;) {
            ++counter;
            co_yield nullptr;
        }
    }(steps));
    EXPECT_EQ(steps, 0) << "a routine on the runner first runs with the next frame";
    Frames(3);
    EXPECT_EQ(steps, 3);
    // The routine loops forever and holds a reference to the local counter, so it has to be ended
    // before the test body returns.
    core->audioPlayerFiberRunner->Terminate();
}

TEST_F(AudioCoreTest, AnEffectPlaysAtItsVolumeLoweredPerPlayingSoundTimesSfxVolume) {
    core->audioSettings->SetSfxVolume(0.5f);
    auto music = Music("long");
    // Started before the effect so that exactly one other sound is playing when the effect works
    // out its volume.
    core->musicPlayer->Play(music, 0.0f);
    auto asset = Effect("beep", 0.9f);
    asset->lowerVolumePerPlayingSound = 0.2f;
    auto effect = Play(asset);
    ASSERT_EQ(effect->CurrentClip(), loader->clips["beep"]);
    // One other sound (the music) plays when the effect starts: (0.9 - 0.2) x 0.5.
    EXPECT_FLOAT_EQ(Engine::AudioOutput::History().back().volume, 0.35f);
    EXPECT_EQ(Engine::AudioOutput::History().back().clip, "beep");
}

TEST_F(AudioCoreTest, NothingStartsWhileEffectsAreOffOrForAMissingClipOrAnEmptyAsset) {
    core->audioSettings->SetIsAllowedToPlaySoundEffects(false);
    const auto before = Engine::AudioOutput::History().size();
    EXPECT_EQ(Play(Effect("beep"))->CurrentClip(), nullptr);
    EXPECT_EQ(loader->loads, 0) << "switched off, the clips are not even loaded";
    core->audioSettings->SetIsAllowedToPlaySoundEffects(true);
    // Here the loader does run and returns an entry without a clip, unlike the null asset below,
    // where there is nothing to load.
    EXPECT_EQ(Play(Effect("unknown-guid"))->CurrentClip(), nullptr);
    // Even a null asset yields a usable player object, so callers may query or stop the result
    // without checking it.
    auto none = Play(nullptr);
    EXPECT_EQ(none->CurrentClip(), nullptr);
    none->Stop();
    EXPECT_EQ(Engine::AudioOutput::History().size(), before);
}

TEST_F(AudioCoreTest, CooldownBlocksARepeatInsideItAndNotAfter) {
    auto asset = Effect("beep");
    asset->cooldown = 0.5f;
    // Leaves room in the pool, so the refused repeat can only come from the cooldown.
    asset->maxPool = 5;
    EXPECT_NE(Play(asset)->CurrentClip(), nullptr);
    Frames(3, 0.125); // +0.375 s
    EXPECT_EQ(Play(asset)->CurrentClip(), nullptr);
    // Steps of 0.125 s are exact in binary, so four of them make exactly 0.5 s. The play is
    // expected to succeed at that very moment, which means the cooldown's end point already counts
    // as over.
    Frames(1, 0.125); // +0.5 s
    EXPECT_NE(Play(asset)->CurrentClip(), nullptr);
}

TEST_F(AudioCoreTest, AnEffectGivesItsSourceBackOnceItsClipHasEnded) {
    auto pool = std::static_pointer_cast<AudioSourcePool>(core->audioSourcePool);
    auto first = Play(Effect("beep"));
    EXPECT_TRUE(first->IsPlaying());
    Frames(4); // 0.4 s of a 0.5 s clip
    EXPECT_TRUE(first->IsPlaying());
    EXPECT_EQ(pool->ReleasedCount(), 0u);
    // Brings the total to 0.7 s, well past the 0.5 s clip, so the check does not hinge on which
    // frame notices the end.
    Frames(3);
    EXPECT_EQ(first->CurrentClip(), nullptr);
    EXPECT_EQ(pool->ReleasedCount(), 1u);
    Play(Effect("beep"));
    EXPECT_EQ(pool->ReleasedCount(), 0u) << "the next play of any asset takes the released source";
}

TEST_F(AudioCoreTest, AReplayBeforeTheClipEndsGivesBothSourcesBack) {
    auto pool = std::static_pointer_cast<AudioSourcePool>(core->audioSourcePool);
    auto asset = Effect("beep");
    asset->maxPool = 2;
    auto effect = Play(asset);
    Frames(2); // 0.2 s into the first clip
    // The same player object starts again on a second source. The first clip runs from 0 to 0.5 s
    // and the replay from 0.2 to 0.7 s; the checks below fall at 0.6 s, between the two endings,
    // and at 0.9 s, after both.
    effect->Play(0.0f);
    EXPECT_EQ(core->audioSourcePool->NumOfAudioSourcesPlaying(), 2);
    Frames(4); // the first clip has ended, the second plays on
    EXPECT_EQ(pool->ReleasedCount(), 1u);
    EXPECT_TRUE(effect->IsPlaying()) << "the first play's release must not take the replay's source";
    Frames(3);
    EXPECT_EQ(pool->ReleasedCount(), 2u);
    EXPECT_EQ(core->audioSourcePool->NumOfAudioSourcesPlaying(), 0);
}

// Counts the sources it makes.
class CountingFactory final : public IAudioSourceFactory {
public:
    std::shared_ptr<IAudioSource> CreateAudioSource() override {
        ++made;
        return factory.CreateAudioSource();
    }
    AudioSourceFactory factory;
    int made = 0;
};

// Drives a pool of its own, so the factory's count covers just the sources requested here. The
// asset's maxPool is left at its default, and the third request already takes over an existing
// source, so that limit is two.
TEST_F(AudioCoreTest, PoolLendsUpToMaxPoolThenTakesOverTheFurthestOrDrops) {
    auto factory = std::make_shared<CountingFactory>();
    AudioSourcePool pool(factory);
    auto asset = Effect("long");
    auto first = pool.AcquireSoundEffectSource(*asset);
    auto second = pool.AcquireSoundEffectSource(*asset);
    first->SetClip(loader->clips["long"]);
    second->SetClip(loader->clips["long"]);
    first->Play(0.0f);
    second->Play(0.0f);
    first->SetTime(1.0f);
    second->SetTime(3.0f);
    EXPECT_EQ(pool.AcquireSoundEffectSource(*asset), second) << "the furthest progressed is taken over";
    EXPECT_FALSE(second->IsPlaying()) << "and stopped for its new sound";
    // Neither source is playing now: second was stopped by its takeover and not started again. The
    // request is still expected to pick first.
    first->Stop();
    EXPECT_EQ(pool.AcquireSoundEffectSource(*asset), first) << "an idle source counts as fully progressed";

    asset->ignoreAtMaxPoolSize = true;
    // With the flag set, a full pool answers null instead of stopping a running sound, so callers
    // must handle a null source.
    EXPECT_EQ(pool.AcquireSoundEffectSource(*asset), nullptr);
    EXPECT_EQ(factory->made, 2);

    pool.ReleaseAudioSource(*asset, first);
    // A different asset receives the released source, so released sources are shared between
    // assets and not kept for the one that used them.
    EXPECT_EQ(pool.AcquireSoundEffectSource(*Effect("beep")), first) << "released sources are reused first";
    EXPECT_EQ(factory->made, 2);

    // A source destroyed from outside leaves the pool.
    Engine::Object::DestroyImmediate(static_cast<AudioSourceWrapper*>(second.get())->gameObject());
    // No released source is waiting, since first went to the beep asset, so this request has to
    // make a third one.
    EXPECT_NE(pool.AcquireSoundEffectSource(*asset), nullptr);
    EXPECT_EQ(factory->made, 3);
}

TEST_F(AudioCoreTest, StopEndsEveryPendingEffectAndReturnsItsSource) {
    auto asset = Effect("long");
    auto a = Play(asset);
    auto b = Play(Effect("long"));
    // Only 0.1 s of the 4 s clips has passed, so neither can have ended by itself before the stop.
    Frames(1);
    a->Stop();
    EXPECT_EQ(a->CurrentClip(), nullptr);
    EXPECT_EQ(b->CurrentClip(), nullptr) << "stopping one effect releases every pending effect";
    EXPECT_EQ(core->audioSourcePool->NumOfAudioSourcesPlaying(), 0);
}

TEST_F(AudioCoreTest, TonalPitchCountsSemitones) {
    auto asset = Effect("beep");
    asset->pitchMode = PitchMode::Tonal;
    // A value of 1 stands for the unshifted pitch, so 13 is twelve semitones up: 2^((13 - 1) / 12)
    // = 2.
    asset->pitchForAllVariations = 13.0f;
    SoundEffectPlayer player(nullptr, asset, core->audioSettings, core->audioSourcePool, loader,
                             core->audioCooldowns, core->audioEvents, core->audioPlayerFiberRunner);
    EXPECT_NEAR(player.CalculatePitch(), 2.0f, 1e-4f) << "twelve semitones up is an octave";
}

TEST_F(AudioCoreTest, MusicCrossFadesAndSecondPlayOfAFadingTrackKeepsIt) {
    auto a = Music("long");
    auto b = Music("other");
    auto& managed = static_cast<ManagedMusicPlayer&>(*core->musicPlayer);
    managed.Play(a, 0.5f);
    // 0.6 s outlasts the 0.5 s fade-in, so A is at full level before B starts.
    Frames(6);
    auto playerA = std::static_pointer_cast<MusicPlayer>(managed.PlayerOf(*a));
    EXPECT_FLOAT_EQ(playerA->Source()->Volume(), 1.0f);
    managed.Play(b, 0.5f);
    auto playerB = std::static_pointer_cast<MusicPlayer>(managed.PlayerOf(*b));
    EXPECT_FLOAT_EQ(playerB->Source()->Volume(), 0.0f) << "a fade-in starts from silence";
    // 0.2 s into the 0.5 s cross-fade both tracks are partway. A counts as not playing from the
    // moment it fades towards a stop, although it still holds a source.
    Frames(2);
    EXPECT_GT(playerB->Source()->Volume(), 0.0f);
    EXPECT_LT(playerA->FadeVolume(), 1.0f);
    EXPECT_FALSE(playerA->IsPlaying()) << "fading out to stop";
    managed.Play(a, 0.5f);
    // Read after the second play and before the next frame, so the comparison below shows that the
    // fade-out was cancelled and that no new fade-in from zero replaced it.
    const float reached = playerA->FadeVolume();
    Frames(1);
    EXPECT_TRUE(playerA->IsPlaying());
    EXPECT_FLOAT_EQ(playerA->FadeVolume(), reached) << "A goes on at the level its fade-out reached";
    Frames(6);
    EXPECT_EQ(playerB->Source(), nullptr) << "B faded out and gave its source back";
}

TEST_F(AudioCoreTest, MusicVolumeFollowsTheSettingsEveryFrameAndSilencesWhileOff) {
    auto a = Music("long", 0.8f);
    core->musicPlayer->Play(a, 0.0f);
    auto playerA = std::static_pointer_cast<MusicPlayer>(
        static_cast<ManagedMusicPlayer&>(*core->musicPlayer).PlayerOf(*a));
    core->audioSettings->SetMusicVolume(1.5f);
    // The new setting reaches the source when a frame is stepped. The product here is 0.8 x 1.5 =
    // 1.2, which the source caps at 1; with 0.5 it becomes 0.8 x 0.5 = 0.4.
    Frames(1);
    EXPECT_FLOAT_EQ(playerA->Source()->Volume(), 1.0f) << "the engine source clamps; the factor is passed on";
    core->audioSettings->SetMusicVolume(0.5f);
    Frames(1);
    EXPECT_FLOAT_EQ(playerA->Source()->Volume(), 0.4f);
    core->audioSettings->SetIsAllowedToPlayMusic(false);
    Frames(1);
    EXPECT_FLOAT_EQ(playerA->Source()->Volume(), 0.0f);
    EXPECT_TRUE(playerA->IsPlaying()) << "switched off, the track runs on silently";
}

TEST_F(AudioCoreTest, StopThenPlayRestartsWithTheNextClipAndADeviceChangeRestartsAtOnce) {
    auto a = Music("long");
    a->audioData.push_back({"other", 1.0f, 1.0f});
    auto& managed = static_cast<ManagedMusicPlayer&>(*core->musicPlayer);
    managed.Play(a, 0.0f);
    auto playerA = std::static_pointer_cast<MusicPlayer>(managed.PlayerOf(*a));
    EXPECT_EQ(playerA->Source()->Clip(), loader->clips["long"]);
    // Without a fade the source is given back within the call, no frame needed. The player object
    // survives and remembers its place in the clip list, so the next play moves on to the second
    // entry.
    managed.Stop();
    EXPECT_EQ(playerA->Source(), nullptr);
    managed.Play(a, 0.0f);
    EXPECT_EQ(playerA->Source()->Clip(), loader->clips["other"]);
    // No frame is stepped afterwards, so the restart has to happen inside this notification. The
    // list wraps from its second clip back to the first, and the track returns at full level
    // without fading in.
    Engine::AudioSettings::NotifyConfigurationChanged(true);
    ASSERT_NE(playerA->Source(), nullptr);
    EXPECT_EQ(playerA->Source()->Clip(), loader->clips["long"]) << "restarted at once on its next clip";
    EXPECT_FLOAT_EQ(playerA->FadeVolume(), 1.0f);
}

TEST(AudioClipToneTest, ToneHasItsLengthAndPcmAndRefusesNonsense) {
    TestSupport::LogCapture logs;
    auto tone = Engine::AudioClip::Tone("t", 440.0f, 0.25f, 0.5f, 8000);
    ASSERT_NE(tone, nullptr);
    EXPECT_FLOAT_EQ(tone->length(), 0.25f);
    // 0.25 s at 8000 samples per second is 2000 samples, each taking two elements of the data.
    EXPECT_EQ(tone->data().size(), 2000u * 2u);
    EXPECT_EQ(Engine::AudioClip::Tone("bad", 0.0f, 1.0f), nullptr);
    EXPECT_EQ(Engine::AudioClip::Tone("bad", 440.0f, -1.0f), nullptr);
    // One console entry for each refused tone, the zero frequency and the negative length; the
    // valid tone logs nothing.
    EXPECT_EQ(logs.Console().size(), 2u);
}

} // namespace AudioCoreTest
