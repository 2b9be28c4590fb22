/*
 * Plays a haptic sequence when a button is clicked. The composer creates one lifecycle handler,
 * which gives each trigger a callback at initialisation; the trigger then listens to its button
 * and passes the sequence name back through that callback to the haptic player. Teardown drops the
 * click listener.
 */
#include "ui/haptics/ButtonHapticTrigger.h"

#include "base/logging/Log.h"
#include "base/reflection/AssemblyFilter.h"
#include "base/reflection/TypeRegistry.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/ui/Selectable.h"
#include "services/platform/haptics/IHapticFeedback.h"
#include "ui/haptics/LogCategory.h"

namespace Code::UI {

void ButtonHapticTrigger::Initialise(std::function<void(const std::string&)> callback) {
    callback_ = std::move(callback);
    button_ = GetComponent<Engine::UI::Button>();
    Engine::UI::Button* button = button_.get();
    // Without a button the error is logged and no listener is added; Teardown can still run, as it
    // just resets an empty subscription.
    if (button == nullptr) {
        KorvaneModules::KorvaneLogging::Log::Error(Haptics::Logging::LogCategory::Instance(), [this] {
            return "ButtonHapticTrigger on " + gameObject()->name() + " has no button to follow";
        });
        return;
    }
    clickListener_ = button->onClick().AddListener([this] {
        // Calling an empty std::function throws, so a trigger given no callback ignores the click.
        if (callback_) callback_(LIGHT);
    });
}

void ButtonHapticTrigger::Teardown() {
    clickListener_.Reset();
}

ButtonHapticTriggerLifecycleHandler::ButtonHapticTriggerLifecycleHandler(
    std::shared_ptr<KorvaneModules::HapticFeedback::IHapticFeedbackSequencePlayer> hapticPlayer)
    : ComponentLifecycleHandler(InitializationTiming::Creation), hapticPlayer_(std::move(hapticPlayer)) {}

void ButtonHapticTriggerLifecycleHandler::InitializeComponent(ButtonHapticTrigger* trigger) {
    // A weak pointer keeps triggers from extending the handler's life: once the handler is gone,
    // lock() fails and a click does nothing. It needs a handler owned by a shared_ptr, which the
    // composer's make_shared provides.
    std::weak_ptr<ButtonHapticTriggerLifecycleHandler> self = weak_from_this();
    trigger->Initialise([self](const std::string& hapticType) {
        if (auto handler = self.lock()) handler->PlayHaptic(hapticType);
    });
}

void ButtonHapticTriggerLifecycleHandler::TeardownComponent(ButtonHapticTrigger* trigger) {
    trigger->Teardown();
}

void ButtonHapticTriggerLifecycleHandler::PlayHaptic(const std::string& hapticType) {
    hapticPlayer_->Play(hapticType, 0.0f);
}

ButtonHapticsSystemComposer::ButtonHapticsSystemComposer(
    std::shared_ptr<KorvaneModules::HapticFeedback::IHapticFeedbackSequencePlayer> hapticPlayer)
    : handler_(std::make_shared<ButtonHapticTriggerLifecycleHandler>(std::move(hapticPlayer))) {}

void RegisterButtonHapticsTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry) {
    auto game = registry.Assembly(KorvaneModules::ReflectionUtilities::GameAssemblySimpleName);
    // The composer is registered with its constructor parameter's name, so the two should be
    // changed together.
    game.Class<ButtonHapticsSystemComposer>("Code.UI.ButtonHapticsSystemComposer")
        .Implements<KorvaneModules::SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<KorvaneModules::HapticFeedback::IHapticFeedbackSequencePlayer>>(
            {.Parameters = {"hapticPlayer"}});
}

} // namespace Code::UI
