/*
 * Carries out the haptic console commands by passing them on to injected services. The static
 * methods share one State held by the engine context, so InjectDependencies must run before a
 * command that reaches a service, because the pointers are used without a null test. The looped
 * type and delay sit in the same State and take effect when StartVibrationLoop builds its steps.
 * Status answers go to the log as debug messages.
 */
#include "services/platform/haptics/HapticFeedbackConsoleCommands.h"

#include "base/logging/Log.h"
#include "platform/engine/storage/Resources.h"
#include "platform/system/Context.h"
#include "services/platform/haptics/HapticFeedbackAssets.h"
#include "services/platform/haptics/LogCategory.h"

#include <algorithm>
#include <sstream>

namespace KorvaneModules::HapticFeedback {

using KorvaneLogging::Log;

namespace {

// Holds shares of the services, so they stay alive at least until Clear, a new injection or the
// end of the context.
struct State {
    std::shared_ptr<IHapticFeedbackSettings> settings;
    std::shared_ptr<IHapticFeedback> hapticFeedback;
    std::shared_ptr<IHapticFeedbackSequencePlayer> sequencePlayer;
    std::shared_ptr<IHapticFeedbackBlocker> blocker;
    std::shared_ptr<IHapticFeedbackDebugLogger> debugLogger;
    HapticFeedbackType loopedHapticType = HapticFeedbackType::Light;
    float delay = 0.1f;
};
// Per engine context: a test's commands go with it.
State& Commands() {
    return System::Context::Get<State>();
}

const char* TypeName(HapticFeedbackType type) {
    switch (type) {
    case HapticFeedbackType::Light:
        return "Light";
    case HapticFeedbackType::Medium:
        return "Medium";
    case HapticFeedbackType::Heavy:
        return "Heavy";
    case HapticFeedbackType::Success:
        return "Success";
    case HapticFeedbackType::Warning:
        return "Warning";
    case HapticFeedbackType::Error:
        return "Error";
    }
    // Reached only by a value outside the enum, such as a cast number. With no default label, a
    // compiler can warn when a new enumerator has no case.
    return "Unknown";
}

void Debug(const std::string& text) {
    Log::Debug(Logging::LogCategory::Instance(), [&] { return text; });
}

} // namespace

void HapticFeedbackConsoleCommands::InjectDependencies(
    std::shared_ptr<IHapticFeedbackSettings> settings, std::shared_ptr<IHapticFeedback> hapticFeedback,
    std::shared_ptr<IHapticFeedbackSequencePlayer> sequencePlayer,
    std::shared_ptr<IHapticFeedbackBlocker> blocker,
    std::shared_ptr<IHapticFeedbackDebugLogger> debugLogger) {
    // Only the services are replaced; a looped type or delay chosen earlier stays.
    auto& state = Commands();
    state.settings = std::move(settings);
    state.hapticFeedback = std::move(hapticFeedback);
    state.sequencePlayer = std::move(sequencePlayer);
    state.blocker = std::move(blocker);
    state.debugLogger = std::move(debugLogger);
}

void HapticFeedbackConsoleCommands::Clear() {
    // A fresh State releases the services and also puts the looped type back to Light and the
    // delay back to 0.1.
    Commands() = State{};
}

void HapticFeedbackConsoleCommands::Play(std::string sequenceId) {
    Commands().sequencePlayer->Play(sequenceId, 0.0f);
}

void HapticFeedbackConsoleCommands::PlayTestCurve() {
    auto curve = Engine::Resources::Load<HapticCurve>(TestCurvePath);
    if (!curve) {
        Log::Error(Logging::LogCategory::Instance(), [] { return "Unable to load TestCurve asset"; });
        return;
    }
    // The curve goes over by reference and may be gone once this method returns, so a back end
    // must copy what it needs later.
    Commands().hapticFeedback->PlayHapticCurve(*curve);
}

void HapticFeedbackConsoleCommands::BlockHapticFeedbacks(float seconds) {
    Commands().blocker->BlockFeedbackForSeconds(seconds);
}

void HapticFeedbackConsoleCommands::IsEnabled() {
    Debug(std::string("HapticFeedback system is [") +
          (Commands().settings->IsEnabled() ? "Enabled" : "Disabled") + "]");
}

void HapticFeedbackConsoleCommands::IsDeviceSupported() {
    Debug(std::string("IsDeviceSupported: [") +
          (Commands().hapticFeedback->IsDeviceSupported() ? "true" : "false") + "]");
}

void HapticFeedbackConsoleCommands::TurnOn() {
    Commands().settings->Enable();
    // Prints the state read back from the settings, so the log shows what actually holds after the
    // change.
    IsEnabled();
}

void HapticFeedbackConsoleCommands::TurnOff() {
    Commands().settings->Disable();
    IsEnabled();
}

void HapticFeedbackConsoleCommands::SetLoopedHapticType(HapticFeedbackType type) {
    Commands().loopedHapticType = type;
}

void HapticFeedbackConsoleCommands::SetLoopedDelay(float seconds) {
    // Keeps the pause above zero: 0 and -1 become 0.0001, 0.5 stays. The order of the arguments
    // matters, since std::max returns its first one when the second is NaN.
    Commands().delay = std::max(0.0001f, seconds);
}

void HapticFeedbackConsoleCommands::StartVibrationLoop() {
    constexpr int kCount = 20;
    const auto& state = Commands();
    std::ostringstream text;
    text << "Starting vibration sequence(" << kCount << ") of type " << TypeName(state.loopedHapticType)
         << " with a " << state.delay << " delay.]";
    Debug(text.str());
    std::vector<HapticFeedbackSequenceStep> steps;
    for (int i = 0; i < kCount; ++i) {
        steps.push_back(HapticFeedbackSequenceStep::SetHapticFeedback(state.loopedHapticType));
        steps.push_back(HapticFeedbackSequenceStep::SetDelay(state.delay));
    }
    // Passes the sequence object itself, so no database lookup takes place.
    state.sequencePlayer->Play(std::make_shared<HapticFeedbackSequence>("", std::move(steps)), 0.0f);
}

void HapticFeedbackConsoleCommands::SetLoggerState(bool active) {
    Commands().debugLogger->SetIsActive(active);
}

HapticFeedbackType HapticFeedbackConsoleCommands::LoopedHapticType() {
    return Commands().loopedHapticType;
}
float HapticFeedbackConsoleCommands::LoopDelay() {
    return Commands().delay;
}

} // namespace KorvaneModules::HapticFeedback
