/*
 * Checks how haptic curves become Android vibration calls and iOS AHAP text, and how the player
 * keeps time meanwhile. Clips enter as JSON, text assets, flats or baked feedback curves; the
 * player mixes what is active into one envelope, and a DesktopVibrator records the resulting calls
 * for the tests to read. Tests that need a still clock switch the timer off and move playback by
 * Tick; those about handlers and threads leave it running and wait with a deadline.
 */
#include "services/platform/haptics/ThrumblesPlayer.h"

#include "platform/android/DesktopVibrator.h"
#include "platform/engine/storage/TextAsset.h"
#include "platform/system/Exceptions.h"
#include "services/platform/haptics/AhapGenerator.h"
#include "services/platform/haptics/Thrumble.h"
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

// Builds a haptic directly, without the player's parsing or clamping. Duration and the size of
// Sharp are taken from t before it is moved, so that order has to stay. t needs at least one
// point, since back() on an empty vector is undefined.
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
    // Sample k stands at k ms, so the ramp gives k/10. The samples run from 0 to 9 ms and leave
    // out the end point at 10 ms, which is why the last value is 0.9 and not 1.
    ASSERT_EQ(envelope.size(), 10u);
    EXPECT_FLOAT_EQ(envelope[0], 0.5f) << "the larger, not the sum";
    EXPECT_FLOAT_EQ(envelope[3], 0.5f);
    // At 4 ms the flat is already over, its end being excluded, so the ramp's 0.4 shows through.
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
    // Neighbouring samples of about the same strength merge into one step. 0 and 0.004 make 2 ms
    // at 0; 0.5, 0.5 and 0.501 make 3 ms at 128, as 0.5 * 255 = 127.5 goes up; the final 1 makes 1
    // ms at 255. A step of 0 ms leads, and both lists have the same length, as Android's waveforms
    // require.
    ThrumblesPlayer::AmplitudeWaveform({0, 0.004f, 0.5f, 0.5f, 0.501f, 1}, timings, amplitudes);
    EXPECT_EQ(timings, (std::vector<std::int64_t>{0, 2, 3, 1}));
    EXPECT_EQ(amplitudes, (std::vector<int>{0, 0, 128, 255}));
    EXPECT_EQ(ThrumblesPlayer::DutyCycle({0, 0, 1, 1, 1, 0}), (std::vector<std::int64_t>{2, 3, 1}));
    // The lengths alternate off and on, starting with off. A curve that begins on therefore needs
    // a leading 0, or its first 2 ms would be read as silence.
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
    // Only the broken JSON is logged; the single point and the blank text return null without an
    // error.
    EXPECT_EQ(log.Count(Engine::LogType::Error), 1);
    auto flat = player.PlayFlat(0, 2, 0.5f);
    ASSERT_NE(flat, nullptr);
    EXPECT_FLOAT_EQ(flat->Duration, 0.01f) << "a flat of 0 plays 10 ms";
    auto calls = vibrator->Calls();
    // The refused plays above sent nothing, so these are the flat's own two calls: a cancel, then
    // the new waveform.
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

// Both haptics share one playback clock. It runs on while either is active and goes back to 0 once
// the last has ended, whether by running out or by StopHaptic, and both ways raise the end event.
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
    // Three ticks are enough to end the 0.03 s curve but not the 0.1 s flat, so the clock has to
    // be kept for the flat.
    for (int i = 0; i < 3; ++i)
        player.Tick();
    EXPECT_EQ(ended, 1);
    EXPECT_GT(player.PlaybackTime(), 0.02f);
    player.StopHaptic(second);
    EXPECT_EQ(ended, 2);
    EXPECT_FLOAT_EQ(player.PlaybackTime(), 0);
    EXPECT_EQ(vibrator->Calls().back().kind, "cancel");
}

// Setting a handler in place of one the timer's thread is running waits for that call to return:
// what the old handler reaches may go as soon as the setter returns (the old handler ran on past
// the setting, into what its owner had freed).
TEST(ThrumblesPlayerTest, SettingAHandlerWaitsForTheCallOfTheOldOneInProgress) {
    ThrumblesPlayer player(std::make_shared<DesktopVibrator>());
    std::atomic<bool> entered{false}, ownerGone{false}, reachedAfterOwnerWent{false}, left{false};
    player.SetOnHapticEnded([&](const Haptic&) {
        entered = true;
        // Keeps the call in progress while the main thread replaces the handler.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        if (ownerGone) reachedAfterOwnerWent = true;
        left = true;
    });
    player.PlayFlat(0.02f, 1, 1);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // If the setter ran before the handler was entered, there would be no call to wait for. The
    // deadline turns a timer that does not fire into a failure instead of a hang.
    while (!entered && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(entered) << "the timer's thread ended the haptic";
    // Has to block for the rest of the 200 ms. If it returned early, ownerGone would be set while
    // the handler sleeps, and the handler would see it on waking.
    player.SetOnHapticEnded(nullptr);
    ownerGone = true;
    while (!left && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(left);
    EXPECT_FALSE(reachedAfterOwnerWent) << "the old handler ran on after it was replaced";
}

// A subscriber that plays from inside the events, from the timer's thread and the main thread at
// once, deadlocked while the events were raised under the lock.
TEST(ThrumblesPlayerTest, ASubscriberCallingBackInFromTwoThreadsDoesNotDeadlockAndTheTimerIsJoined) {
    auto vibrator = std::make_shared<DesktopVibrator>();
    // Declared outside the inner block so that it outlives the player and can be read after the
    // timer's thread is joined.
    std::atomic<int> ended{0};
    {
        ThrumblesPlayer player(vibrator);
        player.SetOnHapticStarted([&](const Haptic&) { (void)player.PlaybackTime(); });
        player.SetOnHapticEnded([&](const Haptic&) {
            // The first 19 ends each play one more tap. The bound stops the chain, so the active
            // count can reach 0 in the wait below.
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
    // The 20 short flats alone give 20 ends and the taps come on top, so this is a lower bound.
    EXPECT_GE(ended.load(), 20);
}

} // namespace ThrumblesPlayerTest

namespace ThrumblesPlayerTest {

TEST(ThrumbleClipTest, TheJsonFormRoundTripsTheEditorsSettingsAndRefusesWrongTypes) {
    // Compact and in ToJson's key order, because the texts are compared as strings. The fractions
    // are sums of powers of two, such as 0.625, so they pass through float without rounding.
    const std::string text =
        R"({"curve":[{"time":0,"intensity":0.25,"sharpness":0.5},{"time":0.125,"intensity":1,"sharpness":0}],)"
        R"("settings":{"clipPath":"Audio/pop.wav","waveformDetail":3,"showAudioWaveform":false,"minPointCount":4,)"
        R"("maxPointCount":40,"curveResolution":0.5,"intensityMax":0.75,"noAmplitudeControlAndroidThreshold":0.25,)"
        R"("forceSmoothIOS":true,"sharpnessBaseline":0.125,"sharpnessMax":0.875,"sharpnessMode":1,)"
        R"("constantSharpnessValue":0.625}})";
    const Thrumble clip = Thrumble::FromJson(text);
    ASSERT_EQ(clip.data.curve.size(), 2u);
    EXPECT_EQ(clip.data.curve[1], (CurvePoint{0.125f, 1, 0}));
    ASSERT_TRUE(clip.data.settings.has_value());
    EXPECT_EQ(clip.data.settings->clipPath, "Audio/pop.wav");
    EXPECT_TRUE(clip.data.settings->forceSmoothIOS);
    EXPECT_EQ(clip.data.settings->sharpnessMode, 1);
    EXPECT_EQ(clip.ToJson(), text) << "every setting, in its order";
    EXPECT_EQ(Thrumble::FromJson(clip.ToJson()).data, clip.data);

    EXPECT_FALSE(Thrumble::FromJson(R"({"curve":[]})").data.settings.has_value());
    EXPECT_TRUE(Thrumble().data.curve.empty());
    EXPECT_TRUE(Thrumble().data.settings.has_value()) << "a new clip has default settings";
    // One bad input for each level: the root, the curve, a point's field, a setting's type and the
    // syntax. They all end in the same exception type.
    for (const char* bad : {"[1,2]", R"({"curve":{"time":0}})", R"({"curve":[{"time":"soon"}]})",
                            R"({"curve":[],"settings":{"sharpnessMode":"one"}})", "{broken"})
        EXPECT_THROW(Thrumble::FromJson(bad), System::FormatException) << bad;
}

TEST(ThrumblesPlayerTest, AClipFromATextAssetPlaysItsSettingsAndAMissingAssetPlaysNothing) {
    TestSupport::LogCapture log;
    ThrumblesPlayer player(std::make_shared<DesktopVibrator>());
    player.SetTimerEnabled(false);
    const Engine::TextAsset asset(
        "Pop",
        R"({"curve":[{"time":0,"intensity":2,"sharpness":0.9},{"time":0.05,"intensity":0.5,"sharpness":0.1}],)"
        R"("settings":{"noAmplitudeControlAndroidThreshold":0.75,"sharpnessMode":1,"constantSharpnessValue":0.3}})");
    const Haptic haptic = player.PlayThrumble(&asset);
    ASSERT_NE(haptic, nullptr);
    EXPECT_EQ(haptic->Intens, (std::vector<float>{1, 0.5f})) << "clamped";
    EXPECT_EQ(haptic->Sharp, (std::vector<float>{0.3f, 0.3f})) << "one constant sharpness";
    EXPECT_FLOAT_EQ(haptic->NoAmplitudeAndroidThreshold, 0.75f);
    // The cast picks the overload that takes an asset. A null asset logs no error, as the count of
    // one further down shows.
    EXPECT_EQ(player.PlayThrumble(static_cast<const Engine::TextAsset*>(nullptr)), nullptr);
    const Engine::TextAsset wrong("Wrong", R"({"curve":[{"time":0,"intensity":"loud"}]})");
    EXPECT_EQ(player.PlayThrumble(&wrong), nullptr);
    ASSERT_EQ(log.Console(Engine::LogType::Error).size(), 1u);
    // rfind from position 0 gives 0 only when the line starts with this text; the words after it
    // are left open.
    EXPECT_EQ(
        log.Console(Engine::LogType::Error)[0].rfind("[PlayThrumble] Failed to parse Thrumble JSON: ", 0),
        0u);

    auto vibrator = std::make_shared<DesktopVibrator>();
    ThrumblesPlayer predefined(vibrator);
    predefined.PlayPredefinedHaptic(iOSPredefinedEffect::ImpactHeavy, AndroidPredefinedEffect::HeavyClick);
    EXPECT_EQ(vibrator->Calls().back().effect, 5) << "Android plays its own effect of the pair";
}

TEST(AhapGeneratorTest, LonePeaksBecomeTransientsAndTheRestOneContinuousEvent) {
    const std::vector<float> t{0, 0.1f, 0.2f, 0.3f, 0.4f};
    const std::vector<float> i{0.1f, 0.5f, 0.1f, 0.3f, 0.1f};
    const std::vector<float> sh{0.2f, 0.4f, 0.2f, 0.9f, 0.2f};
    // Point 1 is strong between valleys, point 3 sharp between them; the ends never count.
    EXPECT_EQ(AhapGenerator::ClassifyPeaks(t, i, sh, nullptr), (std::vector<int>{1, 3}));
    // Point 1's intensity of 0.5 is below 0.6 and point 3's sharpness of 0.9 is below 0.95, so
    // neither passes.
    const IOSTransientFilter strict{0.6f, 0.25f, 0.95f};
    EXPECT_TRUE(AhapGenerator::ClassifyPeaks(t, i, sh, &strict).empty());

    EXPECT_EQ(
        AhapGenerator::BuildTransientAHAP(t, i, sh, {1}),
        R"({"Version":1.0,"Pattern":[{"Event":{"EventType":"HapticTransient","Time":0.1,"EventParameters":[)"
        R"({"ParameterID":"HapticIntensity","ParameterValue":0.5},)"
        R"({"ParameterID":"HapticSharpness","ParameterValue":0.4}]}}]})");
    // Point 1 is a transient, so its 0.8 and 0.6 are missing from the control curves, which go
    // straight from time 0 to time 1. The event's intensity is 1.0 because Core Haptics multiplies
    // it by the intensity curve; its sharpness is the first point's.
    EXPECT_EQ(
        AhapGenerator::BuildContinuousAHAP({0, 0.5f, 1}, {0.2f, 0.8f, 0.4f}, {0.3f, 0.6f, 0.9f}, {1}),
        R"({"Version":1.0,"Pattern":[{"Event":{"EventType":"HapticContinuous","Time":0,"EventDuration":1,)"
        R"("EventParameters":[{"ParameterID":"HapticIntensity","ParameterValue":1.0},)"
        R"({"ParameterID":"HapticSharpness","ParameterValue":0.3}]}},)"
        R"({"ParameterCurve":{"ParameterID":"HapticIntensityControl","Time":0,"ParameterCurveControlPoints":[)"
        R"({"Time":0,"ParameterValue":0.2},{"Time":1,"ParameterValue":0.4}]}},)"
        R"({"ParameterCurve":{"ParameterID":"HapticSharpnessControl","Time":0,"ParameterCurveControlPoints":[)"
        R"({"Time":0,"ParameterValue":0.3},{"Time":1,"ParameterValue":0.9}]}}]})");
    // With no event to write the result is empty text, not a pattern with an empty list.
    EXPECT_EQ(AhapGenerator::BuildTransientAHAP(t, i, sh, {}), "");
    EXPECT_EQ(AhapGenerator::BuildContinuousAHAP({0, 1}, {0, 1}, {0, 1}, {0, 1}), "")
        << "every point a transient";
}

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
    // Also shows that the predefined effects played above do not count as active haptics.
    EXPECT_EQ(player->ActiveCount(), 0u) << "an invalid curve plays nothing";
    curve.SetBakedData({0, 0.02f}, {1, 1}, {0, 0}, 0.5f, false);
    feedback.PlayHapticCurve(curve);
    // With the timer off nothing retires the 20 ms curve, so it is still counted.
    EXPECT_EQ(player->ActiveCount(), 1u);
    EXPECT_EQ(vibrator->Calls().back().kind, "waveform");
}

} // namespace ThrumblesPlayerTest
