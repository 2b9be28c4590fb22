/*
 * Connects buttons to haptic playback in layers: a component on the button's object, a handler
 * that initialises and tears down such components, and a composer that owns the handler. The
 * component knows just a callback, while the handler holds the player, so the component has no
 * dependency on the haptics service. A separate marker component takes no part in this flow.
 */
#pragma once

#include "base/reflection/Forward.h"
#include "boot/component_lifecycle/ComponentLifecycleHandler.h"
#include "boot/component_lifecycle/LifecycleBroadcasting.h"
#include "core/di/SystemComposition.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/ui/Forward.h"

#include <functional>
#include <memory>
#include <string>

namespace KorvaneModules::HapticFeedback {
class IHapticFeedbackSequencePlayer;
}

namespace Code::UI {

// Asks for the "Light" sequence on every click of the button on its own object.
class ButtonHapticTrigger final : public KorvaneModules::ComponentLifecycle::ComponentLifecycleBroadcaster {
public:
    // Travels as the callback's argument and reaches the player unchanged as the sequence to play.
    static constexpr const char* LIGHT = "Light";

    ButtonHapticTrigger() = default;
    // Copies the base part alone. The button, callback and subscription start out empty, so a copy
    // reacts to no click until its own Initialise runs.
    ButtonHapticTrigger(const ButtonHapticTrigger& other) : ComponentLifecycleBroadcaster(other) {}

    void Initialise(std::function<void(const std::string&)> callback);
    void Teardown();

private:
    Engine::Ref<Engine::UI::Button> button_;
    std::function<void(const std::string&)> callback_;
    // Its callback captures the trigger's `this`, so the subscription must not outlive the
    // trigger; Teardown resets it.
    Engine::Subscription clickListener_;
};

// Inherits enable_shared_from_this so that the callbacks it hands out can hold it weakly; create
// it through a shared_ptr.
class ButtonHapticTriggerLifecycleHandler final
    : public KorvaneModules::ComponentLifecycle::ComponentLifecycleHandler<ButtonHapticTrigger>,
      public std::enable_shared_from_this<ButtonHapticTriggerLifecycleHandler> {
public:
    explicit ButtonHapticTriggerLifecycleHandler(
        std::shared_ptr<KorvaneModules::HapticFeedback::IHapticFeedbackSequencePlayer> hapticPlayer);
    void InitializeComponent(ButtonHapticTrigger* trigger) override;
    void TeardownComponent(ButtonHapticTrigger* trigger) override;
    void PlayHaptic(const std::string& hapticType);

private:
    // Must not be null: PlayHaptic calls through it without a check.
    std::shared_ptr<KorvaneModules::HapticFeedback::IHapticFeedbackSequencePlayer> hapticPlayer_;
};

class ButtonHapticsSystemComposer final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    explicit ButtonHapticsSystemComposer(
        std::shared_ptr<KorvaneModules::HapticFeedback::IHapticFeedbackSequencePlayer> hapticPlayer);

private:
    // It works through its lifecycle subscriptions; held here for the run.
    std::shared_ptr<ButtonHapticTriggerLifecycleHandler> handler_;
};

void RegisterButtonHapticsTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace Code::UI

namespace Client::HapticFeedback {

// A marker some buttons carry; it does nothing itself.
class ButtonHapticFeedbackBroadcaster final : public Engine::ScriptBehaviour {
public:
    ButtonHapticFeedbackBroadcaster() = default;
    ButtonHapticFeedbackBroadcaster(const ButtonHapticFeedbackBroadcaster& other) : ScriptBehaviour(other) {}
};

} // namespace Client::HapticFeedback
