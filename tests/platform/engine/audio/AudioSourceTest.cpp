/*
 * Tests audio playback as bookkeeping, without sound. A recording sink stands where a backend
 * would be, and tests advance Player frames, then compare the source's own clock, the calls that
 * reached the sink and the history of plays. The fixture installs a fresh sink and a source with a
 * 0.5 s clip for each of its tests. Output, listener and settings are reached through static
 * calls, so their state is shared beyond one test body. The last part builds WAV bytes in memory
 * to test the reader.
 */
#include "platform/engine/audio/AudioSource.h"

#include "platform/engine/audio/AudioListener.h"
#include "platform/engine/audio/AudioOutput.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/loop/Time.h"
#include "platform/engine/player/Player.h"
#include "tests/support/EngineRestart.h"
#include "tests/support/LogCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace AudioSourceTest {

namespace {

using namespace Engine;
using testing::ElementsAre;
using TestSupport::LogCapture;

// What a backend would be told, as text.
struct RecordingSink : IAudioSink {
    // The calls in order of arrival. Start keeps the clip name, the others just their kind, so the
    // tests can compare plain lists without knowing play ids.
    std::vector<std::string> calls;
    void Start(const AudioPlayRecord& play, const std::shared_ptr<const AudioClip>&) override {
        calls.push_back("start " + play.clip);
    }
    void Stop(int) override { calls.push_back("stop"); }
    void SetPaused(int, bool paused) override { calls.push_back(paused ? "pause" : "resume"); }
    void SetVolume(int, float) override { calls.push_back("volume"); }
};

// The fixture shares ownership of the sink with AudioOutput, so it can read the calls after
// handing it over. The player is declared first and so exists before SetUp creates the source.
struct AudioSourceTest : testing::Test {
    Player player;
    std::shared_ptr<RecordingSink> sink = std::make_shared<RecordingSink>();
    AudioSource* source = nullptr;

    void SetUp() override {
        // Installed before there is a source, so no call to the backend is missed.
        AudioOutput::SetSink(sink);
        source = GameObject::Create("sfx")->AddComponent<AudioSource>();
        source->SetClip(AudioClip::Create("pop", 22050, 1, 44100)); // 0.5 s
    }
};

TEST_F(AudioSourceTest, DelayedPlayWaitsThenRunsToTheClipsEnd) {
    source->PlayDelayed(0.3f);
    // A delayed source counts as playing during the wait, although the sink has heard nothing and
    // its time stays at 0.
    EXPECT_TRUE(source->isPlaying());
    EXPECT_TRUE(sink->calls.empty());
    player.Step(0.2);
    EXPECT_FLOAT_EQ(source->time(), 0.0f);
    player.Step(0.2); // 0.1 s past the delay
    EXPECT_THAT(sink->calls, ElementsAre("start pop"));
    EXPECT_NEAR(source->time(), 0.1f, 1e-5f);
    // 0.1 + 0.3 = 0.4 s, still short of the 0.5 s clip; the next 0.2 s ends it and sets the time
    // back to 0.
    player.Step(0.3);
    EXPECT_TRUE(source->isPlaying());
    player.Step(0.2);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0.0f);
    EXPECT_THAT(sink->calls, ElementsAre("start pop", "stop"));

    // History holds one record per play, and it keeps the delay that was asked for, not the 0.4 s
    // at which the play really began.
    ASSERT_EQ(AudioOutput::History().size(), 1u);
    const auto& record = AudioOutput::History()[0];
    EXPECT_EQ(record.source, "sfx");
    EXPECT_EQ(record.clip, "pop");
    EXPECT_FLOAT_EQ(record.delay, 0.3f);
}

TEST_F(AudioSourceTest, LoopWrapsPitchScalesAndGameTimeScaleDoesNot) {
    source->SetLoop(true);
    source->SetPitch(2.0f);
    // With game time frozen the clip has to move all the same, since audio runs on unscaled frame
    // time.
    Time::SetTimeScale(0.0f);
    source->Play();
    player.Step(0.3); // 0.6 s of clip
    // Time scale is static, so it is put back before the checks.
    Time::SetTimeScale(1.0f);
    EXPECT_TRUE(source->isPlaying());
    // 0.3 s x pitch 2 = 0.6 s of clip, which wraps at 0.5 to 0.1.
    EXPECT_NEAR(source->time(), 0.1f, 1e-5f);
}

TEST_F(AudioSourceTest, PauseAndListenerPauseStopTheClock) {
    source->Play();
    player.Step(0.1);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    // A whole second, twice the clip's length: if the clock ran on while paused, the source would
    // have finished.
    player.Step(1.0);
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.1f, 1e-5f);

    AudioListener::SetPause(true);
    player.Step(1.0);
    EXPECT_NEAR(source->time(), 0.1f, 1e-5f);
    // Lets this source run although the listener is still paused, so 0.1 s takes it from 0.1 to
    // 0.2.
    source->ignoreListenerPause = true;
    player.Step(0.1);
    EXPECT_NEAR(source->time(), 0.2f, 1e-5f);
    // The one pause and resume come from the source itself. The listener's pause holds the clock
    // without a call to the sink.
    EXPECT_THAT(sink->calls, ElementsAre("start pop", "pause", "resume"));
}

// The listener and the audio configuration are the run's: a restarted game hears at full volume,
// unpaused, with the default configuration, and the old game's players hear of no change.
TEST(AudioListenerTest, ARestartedEngineHearsAfresh) {
    const AudioConfiguration start = AudioSettings::GetConfiguration();
    AudioListener::SetVolume(0.25f);
    AudioListener::SetPause(true);
    AudioConfiguration changed = start;
    changed.sampleRate = 22050;
    ASSERT_TRUE(AudioSettings::Reset(changed));
    int oldHeard = 0;
    // Subscribed after Reset, so the change made above is not counted. The subscription is still
    // held when the engine restarts, which makes the final 0 meaningful.
    const auto old =
        AudioSettings::OnAudioConfigurationChanged().Subscribe([&oldHeard](bool) { ++oldHeard; });

    TestSupport::RestartEngine();
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
    EXPECT_FALSE(AudioListener::pause());
    EXPECT_EQ(AudioSettings::GetConfiguration().sampleRate, start.sampleRate);
    // Raises the signal in the restarted engine, where the handler from before must no longer be
    // attached.
    AudioSettings::NotifyConfigurationChanged(true);
    EXPECT_EQ(oldHeard, 0);
}

TEST_F(AudioSourceTest, OneShotsStopAndSwitchingOffAreIndependentOfTheMainClip) {
    source->SetVolume(0.5f);
    source->PlayOneShot(AudioClip::Create("click", 4410, 1, 44100), 0.5f); // 0.1 s
    // A one-shot does not make the source itself "playing"; code that waits on isPlaying will not
    // wait for it.
    EXPECT_FALSE(source->isPlaying());
    ASSERT_EQ(AudioOutput::History().size(), 1u);
    EXPECT_TRUE(AudioOutput::History()[0].oneShot);
    // The volume of the source and that of the call multiply: 0.5 x 0.5 = 0.25.
    EXPECT_FLOAT_EQ(AudioOutput::History()[0].volume, 0.25f);
    player.Step(0.2);
    EXPECT_THAT(sink->calls, ElementsAre("start click", "stop"));

    source->Play();
    // Switching the component off ends the play at once, without waiting for a frame.
    source->SetEnabled(false);
    EXPECT_FALSE(source->isPlaying());

    LogCapture logs;
    source->SetClip(nullptr);
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(logs.Count(LogType::Warning), 1);
}

// Builds a minimal PCM WAV: a RIFF header, a 16 byte format chunk and the data. The values are not
// checked, so tests can ask for impossible formats.
std::string Wav(int channels, int rate, int bits, const std::string& data) {
    // WAV numbers are little-endian. The bytes are shifted out one by one, lowest first, so the
    // result does not depend on the byte order of the machine.
    auto u32 = [](std::uint32_t v) {
        return std::string{static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                           static_cast<char>(v >> 24)};
    };
    auto u16 = [](std::uint16_t v) { return std::string{static_cast<char>(v), static_cast<char>(v >> 8)}; };
    // Bytes per sample frame: 2 channels of 16 bits make 4.
    const auto blockAlign = static_cast<std::uint16_t>(channels * bits / 8);
    std::string fmt = u16(1) + u16(static_cast<std::uint16_t>(channels)) +
                      u32(static_cast<std::uint32_t>(rate)) +
                      u32(static_cast<std::uint32_t>(rate) * blockAlign) + u16(blockAlign) +
                      u16(static_cast<std::uint16_t>(bits));
    std::string body = "WAVE" + std::string("fmt ") + u32(16) + fmt + "data" +
                       u32(static_cast<std::uint32_t>(data.size())) + data;
    // The RIFF size counts everything after the size field itself, starting with "WAVE".
    return "RIFF" + u32(static_cast<std::uint32_t>(body.size())) + body;
}

TEST(AudioClipTest, ReadsPcmWavAndRejectsOtherBytes) {
    // 16000 bytes of data at 4 bytes per frame are 4000 samples per channel, or 0.5 s at 8000 Hz.
    auto clip = AudioClip::FromWav("tone", Wav(2, 8000, 16, std::string(8000 * 4 / 2, '\0')));
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->frequency(), 8000);
    EXPECT_EQ(clip->samples(), 4000);
    EXPECT_FLOAT_EQ(clip->length(), 0.5f);

    // 44 bytes of headers and 100 of data. The format chunk ends at byte 36, so cutting at 30
    // splits it, and cutting 10 off the end leaves 90 of the 100 bytes announced.
    const std::string good = Wav(1, 8000, 16, std::string(100, '\0'));
    const std::string cases[] = {
        "",
        "RIFF",
        good.substr(0, 30),                       // truncated format chunk
        good.substr(0, good.size() - 10),         // data shorter than it says
        Wav(1, 8000, 12, std::string(100, '\0')), // odd sample size
        Wav(0, 8000, 16, std::string(100, '\0')), // no channels
    };
    for (const auto& bytes : cases) {
        // A capture per case, so each refusal must log exactly one error of its own.
        LogCapture logs;
        EXPECT_EQ(AudioClip::FromWav("bad", bytes), nullptr);
        EXPECT_EQ(logs.Count(LogType::Error), 1);
    }
}

} // namespace

} // namespace AudioSourceTest
