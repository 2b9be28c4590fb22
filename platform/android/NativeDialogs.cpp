#include "platform/android/NativeDialogs.h"

#include "platform/engine/core/Debug.h"
#include "platform/engine/core/SdlLibraries.h"
#include "platform/system/Context.h"

#include <cstdio>

namespace Android {

namespace {

// Per engine context: a test's alert goes with it, and a click on a restarted game's alert reaches
// only that game's subscribers.
struct PendingHeld {
    std::optional<NativeDialogs::Alert> alert;
    Engine::Signal<const std::string&> buttonClicked;
    Engine::Signal<> alertCancelled;
};
PendingHeld& Dialogs() {
    return System::Context::Get<PendingHeld>();
}
std::optional<NativeDialogs::Alert>& PendingAlert() {
    return Dialogs().alert;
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
    return Dialogs().buttonClicked;
}

Engine::Signal<>& NativeDialogs::AlertCancelled() {
    return Dialogs().alertCancelled;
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

void NativeDialogs::ShowStartupAlert(const std::string& title, const std::string& message, bool window,
                                     const std::string& button) {
    std::string error;
    const Engine::SdlFunctions* sdl = window ? Engine::SdlLibraries::Sdl(error) : nullptr;
    if (sdl != nullptr && button.empty() &&
        sdl->ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), nullptr) == 0)
        return;
    if (sdl != nullptr && !button.empty()) {
        const SDL_MessageBoxButtonData buttonData{SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT |
                                                      SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT,
                                                  0, button.c_str()};
        const SDL_MessageBoxData box{SDL_MESSAGEBOX_ERROR, nullptr, title.c_str(), message.c_str(), 1,
                                     &buttonData,          nullptr};
        int pressed = 0;
        if (sdl->ShowMessageBox(&box, &pressed) == 0) return;
    }
    std::fprintf(stderr, "%s: %s\n", title.c_str(), message.c_str());
}

} // namespace Android
