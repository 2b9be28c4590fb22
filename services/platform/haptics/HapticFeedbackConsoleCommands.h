/*
 * Declares the haptic console commands as static functions, which can be registered by address
 * without an instance. Services come in through InjectDependencies and are released by Clear, so
 * commands that reach a service belong between those two calls.
 */
#pragma once

#include "services/platform/haptics/IHapticFeedback.h"

#include <memory>
#include <string>

namespace KorvaneModules::HapticFeedback {

// Developer commands of the console context "HapticFeedback"; registered in development builds.
class HapticFeedbackConsoleCommands {
public:
    // Written without an extension; HapticCurve lists the one its files use.
    static constexpr const char* TestCurvePath = "HapticFeedback/TestCurve";

    static void InjectDependencies(std::shared_ptr<IHapticFeedbackSettings> settings,
                                   std::shared_ptr<IHapticFeedback> hapticFeedback,
                                   std::shared_ptr<IHapticFeedbackSequencePlayer> sequencePlayer,
                                   std::shared_ptr<IHapticFeedbackBlocker> blocker,
                                   std::shared_ptr<IHapticFeedbackDebugLogger> debugLogger);
    static void Clear();

    static void Play(std::string sequenceId);
    static void PlayTestCurve();
    static void BlockHapticFeedbacks(float seconds);
    static void IsEnabled();
    static void IsDeviceSupported();
    static void TurnOn();
    static void TurnOff();
    static void SetLoopedHapticType(HapticFeedbackType type);
    static void SetLoopedDelay(float seconds);
    static void StartVibrationLoop();
    static void SetLoggerState(bool active);

    // This getter and the next are for calling code; unlike the methods above them, they are not
    // registered as console commands.
    static HapticFeedbackType LoopedHapticType();
    static float LoopDelay();
};

} // namespace KorvaneModules::HapticFeedback
