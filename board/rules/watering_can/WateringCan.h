#pragma once

#include "board/engine/pieces/Health.h"
#include "board/engine/pieces/PieceComponent.h"
#include "board/engine/pieces/RuntimeState.h"
#include "board/rules/targets/TargetElementContracts.h"
#include "platform/engine/core/Signal.h"

#include <cstdint>
#include <memory>

namespace BoardEngine {

struct HitInfo;

// A watering can's hit points; the board's auto-targeting reads them as its health.
class WateringCanState final : public RuntimeState,
                               public IHealthState,
                               public TargetValueEvaluation::Elements::IWateringCanState {
public:
    std::int32_t HitPoints() const override { return hitPoints_; }
    void SetHitPoints(std::int32_t value) { hitPoints_ = value; }
    Engine::Signal<>& HitTaken() { return hitTaken_; }
    void TakeHit();

    std::shared_ptr<IRuntimeState> CreateCopy() const override;
    bool CompareValues(const IRuntimeState* other) const override;

private:
    std::int32_t hitPoints_ = 0;
    Engine::Signal<> hitTaken_;
};

// Stays fixed in its cell while it has more than one hit point; on its last one it falls, after a
// pause in which the cell below it takes nothing.
class WateringCan final : public PieceComponentOf<WateringCanState> {
public:
    static constexpr const char* Description =
        "A can fixed in place until its last hit point, when it starts to fall.";
    static constexpr std::int32_t MaxHitPoints = 1000;

    std::int32_t hitPoints = 3;
    float gravityBlockDelay = 0.3f;

    std::int32_t HitPoints() const { return hitPoints; }
    void PieceInitialized(IPiece& piece) const override;

protected:
    void SetInitialState(WateringCanState& state) const override { state.SetHitPoints(hitPoints); }

private:
    void OnPieceWasHit(IPiece& piece, const HitInfo& hitInfo) const;
    void ApplyDamage(IPiece& piece, const HitInfo& hitInfo, WateringCanState& state) const;
    void UpdateGravityBlocking(IPiece& piece, const WateringCanState& state) const;
};

} // namespace BoardEngine
