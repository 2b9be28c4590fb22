#include "services/platform/haptics/ThrumblesPlayer.h"

#include "platform/android/DesktopVibrator.h"
#include "platform/system/Exceptions.h"
#include "services/platform/haptics/ThrumblesFeedback.h"
#include "tests/support/LogCapture.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace ThrumblesPlayerTest {

using namespace Thrumbles;
using Android::DesktopVibrator;

Haptic Curve(std::vector<float> t, std::vector<float> i, float addedTime = 0, float threshold = 0.5f) {
    auto h = std::make_shared<HapticInfo>();
    h->AddedTime = addedTime;
    h->Duration = t.back();
    h->NoAmplitudeAndroidThreshold = threshold;
    h->Sharp = std::vector<float>(t.size(), 0.5f);
    h->T = std::move(t);
    h->Intens = std::move(i);
    return h;
}

TEST(ThrumblesMixTest, OneSamplePerMillisecondOverlapsMixByMaximumAndThePlayedPartIsNotRepeated) {
    auto ramp = Curve({0, 0.010f}, {0, 1});
    auto flat = Curve({0, 0.004f}, {0.5f, 0.5f});
    auto envelope = ThrumblesPlayer::Mix({ramp, flat}, 0, true);
    ASSERT_EQ(envelope.size(), 10u);
    EXPECT_FLOAT_EQ(envelope[0], 0.5f) << "the larger, not the sum";
    EXPECT_FLOAT_EQ(envelope[3], 0.5f);
    EXPECT_NEAR(envelope[4], 0.4f, 1e-5);
    EXPECT_NEAR(envelope[9], 0.9f, 1e-5);
    // Half of it already played: the rest starts where it stands.
    auto later = ThrumblesPlayer::Mix({ramp}, 0.005f, true);
    ASSERT_EQ(later.size(), 5u);
    EXPECT_NEAR(later[0], 0.5f, 1e-5);
    // Without amplitude control a threshold of 0.5 is on from 0.3.
    auto onOff = ThrumblesPlayer::Mix({ramp}, 0, false);
    EXPECT_EQ(onOff, (std::vector<float>{0, 0, 0, 1, 1, 1, 1, 1, 1, 1}));
}

TEST(ThrumblesMixTest, WaveformsAndPatterns) {
    std::vector<std::int64_t> timings;
    std::vector<int> amplitudes;
    ThrumblesPlayer::AmplitudeWaveform({0, 0.004f, 0.5f, 0.5f, 0.501f, 1}, timings, amplitudes);
    EXPECT_EQ(timings, (std::vector<std::int64_t>{0, 2, 3, 1}));
    EXPECT_EQ(amplitudes, (std::vector<int>{0, 0, 128, 255}));
    EXPECT_EQ(ThrumblesPlayer::DutyCycle({0, 0, 1, 1, 1, 0}), (std::vector<std::int64_t>{2, 3, 1}));
    EXPECT_EQ(ThrumblesPlayer::DutyCycle({1, 1, 0}), (std::vector<std::int64_t>{0, 2, 1}));
    EXPECT_TRUE(ThrumblesPlayer::DutyCycle({0, 0, 0}).empty()) << "off everywhere plays nothing";
}

TEST(ThrumblesPlayerTest, CurvesFlatsAndPredefinedEffectsOnTheRecordingVibrator) {
    TestSupport::LogCapture log;
    auto vibrator = std::make_shared<DesktopVibrator>();
    ThrumblesPlayer player(vibrator);
    player.SetTimerEnabled(false);
    EXPECT_EQ(player.PlayThrumble({0}, {1}, {1}, 0.5f), nullptr) << "one point plays nothing";
    EXPECT_EQ(player.PlayThrumble("   "), nullptr);
    EXPECT_EQ(player.PlayThrumble("{broken"), nullptr);
    EXPECT_EQ(log.Count(Engine::LogType::Error), 1);
    auto flat = player.PlayFlat(0, 2, 0.5f);
    ASSERT_NE(flat, nullptr);
    EXPECT_FLOAT_EQ(flat->Duration, 0.01f) << "a flat of 0 plays 10 ms";
    auto calls = vibrator->Calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].kind, "cancel");
    EXPECT_EQ(calls[1].kind, "waveform");
    EXPECT_EQ(calls[1].timings, (std::vector<std::int64_t>{0, 10}));
    EXPECT_EQ(calls[1].amplitudes, (std::vector<int>{0, 255}));
    player.PlayPredefinedHaptic(AndroidPredefinedEffect::Tick);
    EXPECT_EQ(vibrator->Calls().back().effect, 2);

    ThrumblesPlayer old(std::make_shared<DesktopVibrator>(false, 29));
    old.PlayPredefinedHaptic(AndroidPredefinedEffect::Click);
    const auto lines = log.ConsoleMessages();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "VibrationEffect not available on this Android version."),
              lines.end());
}

TEST(ThrumblesPlayerTest, TheLastHapticsEndReturnsTheClockToZeroAndCancels) {
    auto vibrator = std::make_shared<DesktopVibrator>();
    ThrumblesPlayer player(vibrator);
    player.SetTimerEnabled(false);
    int ended = 0;
    player.SetOnHapticEnded([&](const Haptic&) { ++ended; });
    player.PlayThrumble("{\"curve\":[{\"time\":0,\"intensity\":1,\"sharpness\":0},"
                        "{\"time\":0.03,\"intensity\":1,\"sharpness\":0}],\"settings\":{\"sharpnessMode\":1,"
                        "\"constantSharpnessValue\":0.7}}");
    auto second = player.PlayFlat(0.1f, 1, 1);
    EXPECT_FLOAT_EQ(second->AddedTime, 0);
    for (int i = 0; i < 3; ++i)
        player.Tick();
    EXPECT_EQ(ended, 1);
    EXPECT_GT(player.PlaybackTime(), 0.02f);
    player.StopHaptic(second);
    EXPECT_EQ(ended, 2);
    EXPECT_FLOAT_EQ(player.PlaybackTime(), 0);
    EXPECT_EQ(vibrator->Calls().back().kind, "cancel");
}

// A subscriber that plays from inside the events, from the timer's thread and the main thread at
// once, deadlocked while the events were raised under the lock.
TEST(ThrumblesPlayerTest, ASubscriberCallingBackInFromTwoThreadsDoesNotDeadlockAndTheTimerIsJoined) {
    auto vibrator = std::make_shared<DesktopVibrator>();
    std::atomic<int> ended{0};
    {
        ThrumblesPlayer player(vibrator);
        player.SetOnHapticStarted([&](const Haptic&) { (void)player.PlaybackTime(); });
        player.SetOnHapticEnded([&](const Haptic&) {
            if (++ended < 20) player.PlaySimpleTap(0.5f, 0.5f);
        });
        std::thread other([&] {
            for (int i = 0; i < 10; ++i)
                player.PlayFlat(0.02f, 1, 1);
        });
        for (int i = 0; i < 10; ++i)
            player.PlayFlat(0.02f, 1, 1);
        other.join();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (player.ActiveCount() > 0 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        EXPECT_EQ(player.ActiveCount(), 0u) << "every haptic retired by the timer";
        player.PlayFlat(5, 1, 1); // still playing at shutdown
    }                             // the destructor stops and joins the timer's thread
    EXPECT_GE(ended.load(), 20);
}

} // namespace ThrumblesPlayerTest

namespace ThrumblesPlayerTest {

TEST(ThrumblesFeedbackTest, EachFeedbackTypePlaysItsPredefinedEffectAndCurvesPlayThroughThePlayer) {
    using KorvaneModules::HapticFeedback::HapticFeedbackType;
    auto vibrator = std::make_shared<DesktopVibrator>();
    auto player = std::make_shared<ThrumblesPlayer>(vibrator);
    player->SetTimerEnabled(false);
    KorvaneModules::Thrumbles::ThrumblesFeedback feedback(player);
    struct Case {
        HapticFeedbackType type;
        int effect;
    };
    for (const Case c : {Case{HapticFeedbackType::Light, 0}, Case{HapticFeedbackType::Medium, 2},
                         Case{HapticFeedbackType::Heavy, 5}, Case{HapticFeedbackType::Error, 1},
                         Case{HapticFeedbackType::Warning, 1}, Case{HapticFeedbackType::Success, 5}}) {
        feedback.StartHapticFeedback(c.type, false);
        EXPECT_EQ(vibrator->Calls().back().effect, c.effect) << static_cast<int>(c.type);
    }
    EXPECT_THROW(feedback.PlayHapticFeedback(static_cast<HapticFeedbackType>(9)),
                 System::ArgumentOutOfRangeException);
    KorvaneModules::HapticFeedback::HapticCurve curve;
    feedback.PlayHapticCurve(curve);
    EXPECT_EQ(player->ActiveCount(), 0u) << "an invalid curve plays nothing";
    curve.SetBakedData({0, 0.02f}, {1, 1}, {0, 0}, 0.5f, false);
    feedback.PlayHapticCurve(curve);
    EXPECT_EQ(player->ActiveCount(), 1u);
    EXPECT_EQ(vibrator->Calls().back().kind, "waveform");
}

} // namespace ThrumblesPlayerTest
