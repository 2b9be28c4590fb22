/*
 * Runs SdlAudioSink on SDL's dummy driver with WAV clips made in memory, and judges it by asking
 * which voices sound, are paused, and at what mixer volume. AudioDriverScope must set the driver
 * before a sink is created, which the fixture ensures by the order of its members. Most tests call
 * the sink directly with play records; one goes through an AudioSource and AudioOutput, and the
 * last ones check that a failed creation gives a null sink and one warning.
 */
#include "platform/engine/backend/SdlAudioSink.h"

#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/audio/AudioOutput.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/player/Player.h"
#include "tests/support/LogCapture.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace SdlAudioSinkTest {

namespace {

using namespace Engine;
using TestSupport::LogCapture;

// SDL reads its audio driver from the environment when the subsystem starts.
class AudioDriverScope {
public:
    explicit AudioDriverScope(const char* driver) {
        // Copied into a string at once, because setenv may invalidate the pointer that getenv
        // returned.
        if (const char* old = std::getenv("SDL_AUDIODRIVER")) previous_ = old;
        setenv("SDL_AUDIODRIVER", driver, 1);
    }
    // A variable that was not set before is removed again, not left behind as an empty one.
    ~AudioDriverScope() {
        if (previous_) {
            setenv("SDL_AUDIODRIVER", previous_->c_str(), 1);
        } else {
            unsetenv("SDL_AUDIODRIVER");
        }
    }
    // A copy would restore the environment a second time, at the wrong moment.
    AudioDriverScope(const AudioDriverScope&) = delete;
    AudioDriverScope& operator=(const AudioDriverScope&) = delete;

private:
    // Empty when the variable was not set, which differs from holding an empty string.
    std::optional<std::string> previous_;
};

// Builds a complete PCM WAV file as bytes. A frame is one sample for each channel, so 4000 frames
// of 16-bit stereo are 4000 * 4 = 16000 bytes of sound.
std::string MakeWav(int channels, int rate, int bits, std::size_t frames) {
    // WAV numbers are little-endian, so the low byte goes first: 16000, or 0x3E80, becomes 80 3E
    // 00 00.
    auto u32 = [](std::uint32_t v) {
        return std::string{static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                           static_cast<char>(v >> 24)};
    };
    auto u16 = [](std::uint16_t v) { return std::string{static_cast<char>(v), static_cast<char>(v >> 8)}; };
    const auto blockAlign = static_cast<std::uint16_t>(channels * bits / 8);
    // A square wave, so the samples are not all zero.
    std::string data;
    // The level flips every 64 bytes, not frames, so the tone's pitch depends on the format; the
    // tests only need sound that is not silent.
    for (std::size_t i = 0; i < frames * blockAlign; ++i)
        data += static_cast<char>((i / 64) % 2 == 0 ? 0x40 : 0xC0);
    // The leading 1 marks plain PCM. The fields add up to 2 + 2 + 4 + 4 + 2 + 2 = 16 bytes, the
    // chunk size written below.
    const std::string fmt = u16(1) + u16(static_cast<std::uint16_t>(channels)) +
                            u32(static_cast<std::uint32_t>(rate)) +
                            u32(static_cast<std::uint32_t>(rate) * blockAlign) + u16(blockAlign) +
                            u16(static_cast<std::uint16_t>(bits));
    const std::string body = "WAVE" + std::string("fmt ") + u32(16) + fmt + "data" +
                             u32(static_cast<std::uint32_t>(data.size())) + data;
    // The RIFF size counts what follows it, which is 36 bytes of headers plus the data: 4036 for
    // 4000 frames of 8-bit mono.
    return "RIFF" + u32(static_cast<std::uint32_t>(body.size())) + body;
}

AudioPlayRecord Looping(int voice, float volume = 1.0f) {
    AudioPlayRecord play;
    play.voice = voice;
    play.volume = volume;
    play.loop = true; // never ends on its own, whatever the dummy device's pace
    return play;
}

// Members are built in this order and destroyed in reverse, so the driver is chosen before the
// sink starts SDL's audio and restored only after the fixture's hold on the sink is gone. Create
// can return null, hence the check that opens each test.
struct SdlAudioSinkTest : testing::Test {
    AudioDriverScope driver{"dummy"};
    std::shared_ptr<SdlAudioSink> sink = SdlAudioSink::Create();
};

TEST_F(SdlAudioSinkTest, WavClipsOfEveryPcmFormatSoundAndStop) {
    ASSERT_NE(sink, nullptr);
    struct Format {
        int channels, rate, bits;
    };
    const Format formats[] = {{1, 8000, 8}, {2, 44100, 16}, {1, 22050, 24}, {2, 48000, 32}, {6, 44100, 16}};
    int voice = 0;
    for (const auto& f : formats) {
        auto clip = AudioClip::FromWav("tone", MakeWav(f.channels, f.rate, f.bits, 4000));
        ASSERT_NE(clip, nullptr);
        // Each format gets its own voice, 1 to 5, and all of them go on looping together.
        ++voice;
        sink->Start(Looping(voice), clip);
        EXPECT_TRUE(sink->IsSounding(voice)) << f.channels << " ch, " << f.bits << " bits";
    }
    // Stopping one voice must leave the others sounding.
    sink->Stop(2);
    EXPECT_FALSE(sink->IsSounding(2));
    EXPECT_TRUE(sink->IsSounding(1));
}

TEST_F(SdlAudioSinkTest, PauseVolumeAndRestartOfAVoice) {
    ASSERT_NE(sink, nullptr);
    auto clip = AudioClip::FromWav("tone", MakeWav(1, 8000, 16, 4000));
    sink->Start(Looping(7, 0.5f), clip);
    // The mixer's scale runs from 0 to 128, so 0.5 becomes 64. The 2.0 set next is held at the
    // top, 128.
    EXPECT_EQ(sink->MixerVolume(7), 64);
    sink->SetVolume(7, 2.0f);
    EXPECT_EQ(sink->MixerVolume(7), 128);
    sink->SetPaused(7, true);
    EXPECT_TRUE(sink->IsPaused(7));
    sink->SetPaused(7, false);
    EXPECT_FALSE(sink->IsPaused(7));

    // Starting a voice again replaces it; a start past the clip's end sounds nothing.
    AudioPlayRecord late = Looping(7);
    // The clip lasts 4000 / 8000 = 0.5 seconds, so 10 seconds is past its end. Looping does not
    // wrap the start back into the clip, and the voice 7 that sounded before is gone too.
    late.startTime = 10.0f;
    sink->Start(late, clip);
    EXPECT_FALSE(sink->IsSounding(7));
    AudioPlayRecord midway = Looping(8);
    // Halfway through the clip, at frame 2000, so this one does sound, with a changed pitch as
    // well.
    midway.startTime = 0.25f;
    midway.pitch = 1.5f;
    sink->Start(midway, clip);
    EXPECT_TRUE(sink->IsSounding(8));
}

// The mixer marks a paused channel with SDL's clock, which reads 0 in the first millisecond after
// SDL starts. Each sink here is SDL's only user, so each starts that clock again.
TEST(SdlAudioSinkStartTest, AVoicePausedAsSoonAsTheSoundStartsStaysPaused) {
    AudioDriverScope driver{"dummy"};
    auto clip = AudioClip::FromWav("tone", MakeWav(1, 8000, 16, 4000));
    for (int i = 0; i < 5; ++i) {
        // Local to the loop body, so each sink is released before the next one is created. The
        // shared fixture would hold a sink of its own and keep SDL running between passes.
        auto sink = SdlAudioSink::Create();
        ASSERT_NE(sink, nullptr);
        sink->Start(Looping(1), clip);
        // Nothing may come between the start and the pause, or the first millisecond could be
        // missed. Several passes make it likelier to be hit.
        sink->SetPaused(1, true);
        EXPECT_TRUE(sink->IsPaused(1)) << "start " << i;
        sink->SetPaused(1, false);
        EXPECT_FALSE(sink->IsPaused(1)) << "start " << i;
    }
}

TEST_F(SdlAudioSinkTest, SilentAndUnknownVoicesAndAFullMixerAreHarmless) {
    ASSERT_NE(sink, nullptr);
    sink->Start(Looping(1), AudioClip::Create("generated", 44100, 1, 44100)); // no samples
    sink->Start(Looping(2), nullptr);
    EXPECT_FALSE(sink->IsSounding(1));
    EXPECT_FALSE(sink->IsSounding(2));
    // Calls for a voice that was never started do nothing, and its volume reads -1.
    sink->Stop(99);
    sink->SetPaused(99, true);
    sink->SetVolume(99, 0.5f);
    EXPECT_EQ(sink->MixerVolume(99), -1);

    auto clip = AudioClip::FromWav("tone", MakeWav(1, 8000, 8, 4000));
    // The voices loop and so never free a channel: the last four find the mixer full. A newcomer
    // is dropped and does not push out a voice already sounding.
    for (int v = 1; v <= SdlAudioSink::kChannels + 4; ++v)
        sink->Start(Looping(v), clip);
    EXPECT_TRUE(sink->IsSounding(SdlAudioSink::kChannels));
    EXPECT_FALSE(sink->IsSounding(SdlAudioSink::kChannels + 1)); // dropped, not crashed
}

TEST_F(SdlAudioSinkTest, AnAudioSourceDrivesTheSinkThroughTheOutput) {
    ASSERT_NE(sink, nullptr);
    Player player;
    AudioOutput::SetSink(sink);
    auto* source = GameObject::Create("music")->AddComponent<AudioSource>();
    source->SetClip(AudioClip::FromWav("theme", MakeWav(2, 22050, 16, 22050)));
    source->SetLoop(true);
    source->SetVolume(0.25f);
    source->Play();
    player.Step(0.016);
    ASSERT_FALSE(AudioOutput::History().empty());
    // The output chooses the voice number, so the test takes it from the latest play record.
    const int voice = AudioOutput::History().back().voice;
    EXPECT_TRUE(sink->IsSounding(voice));
    // 0.25 of 128.
    EXPECT_EQ(sink->MixerVolume(voice), 32);
    // Pause and Stop are checked without another Step, so they must reach the sink at once.
    source->Pause();
    EXPECT_TRUE(sink->IsPaused(voice));
    source->Stop();
    EXPECT_FALSE(sink->IsSounding(voice));
}

TEST(SdlAudioSinkNoDeviceTest, AnUnusableDriverGivesNoSinkAndAWarning) {
    AudioDriverScope driver{"no-such-driver"};
    // In place before Create, so that it catches the warning.
    LogCapture logs;
    EXPECT_EQ(SdlAudioSink::Create(), nullptr);
    EXPECT_EQ(logs.Count(LogType::Warning), 1);
}

// The mixer is opened with the first sink: a missing or wrong library is a device the game does
// not have, said once as a warning, and the real one still opens afterwards.
TEST(SdlAudioSinkNoDeviceTest, AMixerLibraryThatCannotBeLoadedGivesNoSinkAndAWarning) {
    AudioDriverScope driver{"dummy"};
    // The reason is text the warning must contain: the file name when the library cannot be found,
    // or the function looked up in vain when it loads but is no mixer.
    const struct {
        const char* library;
        const char* reason;
    } cases[] = {
        {"libno-such-mixer.so.0", "libno-such-mixer.so.0"},
        {"libz.so.1", "Mix_OpenAudio"}, // a library, but no mixer
    };
    for (const auto& c : cases) {
        // A fresh capture for each case, so the count of one covers that case alone.
        LogCapture logs;
        EXPECT_EQ(SdlAudioSink::Create(c.library), nullptr) << c.library;
        const auto warnings = logs.Console(LogType::Warning);
        ASSERT_EQ(warnings.size(), 1u) << c.library;
        EXPECT_NE(warnings.front().find(c.reason), std::string::npos) << warnings.front();
    }
    EXPECT_NE(SdlAudioSink::Create(), nullptr);
}

} // namespace

} // namespace SdlAudioSinkTest
