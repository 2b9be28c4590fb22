#pragma once

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Forward.h"

#include <cstddef>
#include <functional>
#include <string>

namespace Android {

// Receives the messages the Android side sends to its object, by method name with one text.
class MessageListener : public Engine::Component {
public:
    using Handler = std::function<void(const std::string& method, const std::string& text)>;
    void SetHandler(Handler handler) { handler_ = std::move(handler); }
    void Receive(const std::string& method, const std::string& text) {
        if (handler_) handler_(method, text);
    }

private:
    Handler handler_;
};

// The Android side's messages to the game: sent from any thread, queued, and delivered on the main
// thread, in the order sent, to the listener of the named object once per frame (after the
// updates) or at Deliver(). A message to an object that does not exist, or has no listener, is
// dropped with a warning, as the device drops it.
class AndroidMessages {
public:
    // A message longer than this is dropped: no callback of ours carries anything that long.
    static constexpr std::size_t MaxMessageBytes = 64 * 1024;
    static constexpr std::size_t MaxQueued = 4096;

    static void SendMessage(const std::string& objectName, const std::string& method,
                            const std::string& text);
    // Delivers what is queued; answers how many messages reached a listener.
    static std::size_t Deliver();
    static std::size_t QueuedCount();
    // A named object that survives scene loads, with a listener calling `handler`; an object of
    // that name that exists already gets the handler instead.
    static Engine::GameObject* CreateListener(const std::string& objectName,
                                              MessageListener::Handler handler);
    // Forgets what is queued (tests).
    static void Clear();
};

} // namespace Android
