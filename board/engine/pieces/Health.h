#pragma once

#include "board/engine/board/AttackTypes.h"
#include "board/engine/pieces/PieceComponent.h"
#include "board/engine/pieces/RuntimeState.h"
#include "platform/engine/core/Signal.h"

#include <cstdint>
#include <vector>

namespace BoardEngine {

class IHealth {
public:
    virtual ~IHealth() = default;
    virtual std::int32_t HitPoints() const = 0;
};

class IHealthState {
public:
    virtual ~IHealthState() = default;
    virtual std::int32_t HitPoints() const = 0;
};

class IHitPointsChangedNotifier {
public:
    virtual ~IHitPointsChangedNotifier() = default;
    // (previousHitPoints, currentHitPoints)
    virtual Engine::Signal<std::int32_t, std::int32_t>& HitPointsChanged() = 0;
};

class HealthState final : public RuntimeState, public IHealthState, public IHitPointsChangedNotifier {
public:
    std::int32_t HitPoints() const override { return hitPoints_; }
    void SetHitPoints(std::int32_t value);
    Engine::Signal<std::int32_t, std::int32_t>& HitPointsChanged() override { return hitPointsChanged_; }
    std::shared_ptr<IRuntimeState> CreateCopy() const override;
    // `other` must be a HealthState: anything else is a programming error.
    bool CompareValues(const IRuntimeState* other) const override;

private:
    std::int32_t hitPoints_ = 0;
    Engine::Signal<std::int32_t, std::int32_t> hitPointsChanged_;
};

// A component that gives its definition's Health more busy-damage rules, asked first.
class IBusyDamageRuleSource {
public:
    virtual ~IBusyDamageRuleSource() = default;
    // As IAllowDamageWhileBusy, its rules asked in order: false when none allows the hit.
    virtual bool IsBusyDamageAllowedByRules(const HitInfo& info, std::int32_t& ruleDamage) const = 0;
};

// Hit points: takes each landed hit's damage and kills the piece below 1. Shared by every piece
// of its type and every board, so it changes no more once its definition is built: the rules that
// other components of the definition give are read from the definition, not recorded here.
class Health final : public PieceComponentOf<HealthState>, public IAllowDamageWhileBusy, public IHealth {
public:
    bool allowNonDeadlyDamageWhileBusy = true;
    std::int32_t hitPoints = 1;

    void PieceInitialized(IPiece& piece) const override;
    bool IsBusyDamageAllowed(const HitInfo& info, std::int32_t& allowedDamage) const override;
    std::int32_t HitPoints() const override { return hitPoints; }
    // A rule of its own, given while the definition is built; given twice, held once.
    void InstallCustomBusyDamageRule(const IAllowDamageWhileBusy* rule);
    void AppendKeyTypes(std::vector<std::type_index>& keys) const override {
        PieceComponentOf<HealthState>::AppendKeyTypes(keys);
        keys.emplace_back(typeid(IHealth));
        keys.emplace_back(typeid(IAllowDamageWhileBusy));
    }

protected:
    void SetInitialState(HealthState& state) const override { state.SetHitPoints(hitPoints); }

private:
    bool IsBusyDamageAllowedBy(const std::vector<const IAllowDamageWhileBusy*>& rules, const HitInfo& info,
                               std::int32_t& allowedDamage) const;

    std::vector<const IAllowDamageWhileBusy*> customBusyDamageRules_;
};

} // namespace BoardEngine
