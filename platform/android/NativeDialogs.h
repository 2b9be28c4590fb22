#pragma once

#include "platform/engine/core/Signal.h"

#include <optional>
#include <string>

namespace Android {

// The native-dialog plugin: shows the system's alert with a title, a message and one or two
// buttons, and reports the answer through two global events that every listener hears. On the
// desktop the alert is kept as the pending one (and written to the engine's console) until a
// test or a tool answers it with Click or Cancel.
class NativeDialogs {
public:
    struct Alert {
        std::string title;
        std::string message;
        std::string positiveButton;
        std::optional<std::string> negativeButton;
    };

    static void ShowAlert(const std::string& title, const std::string& message, const std::string& button);
    static void ShowAlert(const std::string& title, const std::string& message,
                          const std::string& positiveButton, const std::string& negativeButton);

    // Passes the clicked button's text.
    static Engine::Signal<const std::string&>& ButtonClicked();
    static Engine::Signal<>& AlertCancelled();

    // The alert on screen, if any.
    static const std::optional<Alert>& Pending();
    // Answers the pending alert as a click on the button with this text, or a dismissal.
    static void Click(const std::string& buttonText);
    static void Cancel();
    static void Reset();

    // The system's alert for a start that cannot go on, before the game has a window of its own:
    // with `window`, the desktop's message box, waited on until the player closes it; headless
    // (or where no message box can be shown) the text goes to stderr. An empty `button` leaves
    // the message box its own.
    static void ShowStartupAlert(const std::string& title, const std::string& message, bool window,
                                 const std::string& button = {});
};

} // namespace Android
