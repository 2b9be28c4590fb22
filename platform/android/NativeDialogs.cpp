#include "platform/android/NativeDialogs.h"

#include "platform/engine/core/Debug.h"

namespace Android {

namespace {

std::optional<NativeDialogs::Alert>& PendingAlert() {
    static std::optional<NativeDialogs::Alert> alert;
    return alert;
}

} // namespace

void NativeDialogs::ShowAlert(const std::string& title, const std::string& message,
                              const std::string& button) {
    PendingAlert() = Alert{title, message, button, std::nullopt};
    Engine::Debug::Log("[NativeDialogs] " + title + ": " + message + " [" + button + "]");
}

void NativeDialogs::ShowAlert(const std::string& title, const std::string& message,
                              const std::string& positiveButton, const std::string& negativeButton) {
    PendingAlert() = Alert{title, message, positiveButton, negativeButton};
    Engine::Debug::Log("[NativeDialogs] " + title + ": " + message + " [" + negativeButton + "] [" +
                       positiveButton + "]");
}

Engine::Signal<const std::string&>& NativeDialogs::ButtonClicked() {
    static Engine::Signal<const std::string&> signal;
    return signal;
}

Engine::Signal<>& NativeDialogs::AlertCancelled() {
    static Engine::Signal<> signal;
    return signal;
}

const std::optional<NativeDialogs::Alert>& NativeDialogs::Pending() {
    return PendingAlert();
}

void NativeDialogs::Click(const std::string& buttonText) {
    PendingAlert().reset();
    ButtonClicked().Raise(buttonText);
}

void NativeDialogs::Cancel() {
    PendingAlert().reset();
    AlertCancelled().Raise();
}

void NativeDialogs::Reset() {
    PendingAlert().reset();
}

} // namespace Android
