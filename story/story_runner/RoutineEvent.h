/*
 * Keeps a list of handlers that return routines and runs them in parallel as one routine.
 * Subscribe adds a handler and returns the subscription that removes it again; Invoke calls the
 * handlers and combines what they return. The list is held by shared pointer so that a
 * subscription can tell whether the event still exists.
 */
#pragma once

#include "core/fibers/FiberHelper.h"
#include "core/fibers/Routine.h"
#include "platform/engine/core/Signal.h"

#include <functional>
#include <memory>
#include <vector>

namespace Client::Story {

// An event whose subscribers each answer a routine; invoking it runs them all together and ends
// when the last has ended (at once without subscribers).
template <class... Args> class RoutineEvent {
public:
    using Handler = std::function<Fibers::Routine(Args...)>;

    [[nodiscard]] Engine::Subscription Subscribe(Handler handler) {
        auto entry = std::make_shared<Handler>(std::move(handler));
        entries_->push_back(entry);
        // Weak pointers let the subscription outlive the event: unsubscribing then does nothing.
        std::weak_ptr<std::vector<std::shared_ptr<Handler>>> entries = entries_;
        std::weak_ptr<Handler> weak = entry;
        return Engine::Subscription([entries, weak] {
            auto list = entries.lock();
            auto self = weak.lock();
            if (list && self) std::erase(*list, self);
        });
    }
    bool HasSubscribers() const { return !entries_->empty(); }

    Fibers::Routine Invoke(Args... args) {
        std::vector<Fibers::Routine> routines;
        // The loop walks a copy, so a handler may subscribe or unsubscribe while being called.
        const auto entries = *entries_;
        for (const auto& entry : entries)
            routines.push_back((*entry)(args...));
        if (routines.empty()) return Nothing();
        return Fibers::FiberHelper::RunParallel(std::move(routines));
    }

private:
    static Fibers::Routine Nothing() { co_return; }
    std::shared_ptr<std::vector<std::shared_ptr<Handler>>> entries_ =
        std::make_shared<std::vector<std::shared_ptr<Handler>>>();
};

} // namespace Client::Story
