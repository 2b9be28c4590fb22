#include "platform/engine/core/Signal.h"

namespace Engine {

Subscription& Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        Reset();
        core_ = std::move(other.core_);
        id_ = std::exchange(other.id_, 0);
        order_ = other.order_;
        cancel_ = std::exchange(other.cancel_, nullptr);
    }
    return *this;
}

void Subscription::Reset() {
    if (const std::uint64_t id = std::exchange(id_, 0)) {
        if (auto core = std::exchange(core_, {}).lock()) core->Cancel(id, order_);
    }
    if (auto cancel = std::exchange(cancel_, nullptr)) cancel();
}

} // namespace Engine
