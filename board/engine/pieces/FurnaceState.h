#pragma once

#include "board/engine/pieces/Health.h"
#include "board/engine/pieces/RuntimeState.h"
#include "platform/engine/core/Signal.h"

#include <cstdint>
#include <memory>

namespace BoardEngine {

// A furnace's remaining hit points. Level data stores it as "FurnaceState" with key "hp".
class FurnaceState final : public RuntimeState, public IHealthState, public IHitPointsChangedNotifier {
public:
    // Level data may not place a furnace with more than this many hit points.
    static constexpr std::int32_t MaxStoredHitPoints = 1000;

    std::int32_t HitPoints() const override { return hitPoints_; }
    void SetHitPoints(std::int32_t value) {
        if (value == hitPoints_) return;
        const std::int32_t previous = hitPoints_;
        hitPoints_ = value;
        hitPointsChanged_.Raise(previous, value);
    }
    Engine::Signal<std::int32_t, std::int32_t>& HitPointsChanged() override { return hitPointsChanged_; }

    std::shared_ptr<IRuntimeState> CreateCopy() const override {
        auto copy = std::make_shared<FurnaceState>();
        copy->SetHitPoints(hitPoints_);
        return copy;
    }
    bool CompareValues(const IRuntimeState* other) const override {
        const auto* o = dynamic_cast<const FurnaceState*>(other);
        return o != nullptr && o->hitPoints_ == hitPoints_;
    }

private:
    std::int32_t hitPoints_ = 0;
    Engine::Signal<std::int32_t, std::int32_t> hitPointsChanged_;
};

} // namespace BoardEngine
