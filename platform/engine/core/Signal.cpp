/*
 * Moves and ends subscriptions; Reset empties each handle before it calls out, so a repeated or
 * re-entered Reset finds nothing left to cancel.
 */
#include "platform/engine/core/Signal.h"

namespace Engine {

Subscription& Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        Reset();
        standing_ = std::exchange(other.standing_, nullptr);
        list_ = std::exchange(other.list_, nullptr);
        id_ = std::exchange(other.id_, 0);
        order_ = other.order_;
        cancel_ = std::exchange(other.cancel_, nullptr);
    }
    return *this;
}

void Subscription::Reset() {
    if (const std::uint64_t id = std::exchange(id_, 0)) {
        SignalDetail::Core* list = std::exchange(list_, nullptr);
        SignalDetail::Standing* standing = std::exchange(standing_, nullptr);
        // list_ may dangle once the list is gone, so the flag is read first. This handle's own
        // hold keeps the flag's block valid even if Cancel destroys the list.
        if (standing->standing) list->Cancel(id, order_);
        SignalDetail::Core::Release(standing);
    }
    if (auto cancel = std::exchange(cancel_, nullptr)) cancel();
}

} // namespace Engine
