#pragma once

#include "platform/engine/core/Signal.h"

#include <functional>
#include <memory>

namespace Engine::UI {

// The event a UI control raises (a click, a new value). Listeners are owned by their
// subscriptions; RemoveAllListeners drops them all (their subscriptions then do nothing).
template <typename... Args> class UIEvent {
public:
    [[nodiscard]] Subscription AddListener(std::function<void(Args...)> handler) {
        return signal_->Subscribe(std::move(handler));
    }
    void RemoveAllListeners() { signal_ = std::make_unique<Signal<Args...>>(); }
    void Invoke(Args... args) const { signal_->Raise(args...); }
    int listenerCount() const { return static_cast<int>(signal_->Count()); }

private:
    std::unique_ptr<Signal<Args...>> signal_ = std::make_unique<Signal<Args...>>();
};

} // namespace Engine::UI
