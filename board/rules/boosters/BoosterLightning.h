#pragma once

#include "board/engine/grid/Coord.h"
#include "board/rules/boosters/BoosterTypes.h"
#include "board/rules/boosters/LightningStormTimings.h"
#include "core/fibers/Routine.h"
#include "platform/engine/core/Signal.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace BoardEngine::Lightning {

// One strike of a lightning use.
struct LightningStrikeInfo {
    Coord PrimaryCoord;
    // The enabled cells the strike hits, in formation order.
    std::vector<Coord> HitCoords;
    std::int32_t StrikeIndex = 0;
    float BlastUnitsPerSecond = 0.0f;
    bool IsFinalStrike = false;
};

// One strike, shared by the booster, the strike's attacks and its view. A view that takes the
// request shows each `CellHitExecuted`, calls `ApplyImpact` once when its bolt lands, waits for
// `AttacksCompleted` and then calls `CompletePresentation`. The storm starts the attacks at its
// next step after `ApplyImpact`, on the board's tick, so the impact lands on the same tick
// whether a view's frame or the board itself asked for it.
class LightningStrikeRequest final {
public:
    LightningStrikeRequest(LightningStrikeInfo info, std::function<void()> applyImpact)
        : info_(std::move(info)), applyImpact_(std::move(applyImpact)) {}

    const LightningStrikeInfo& Info() const { return info_; }
    bool ImpactApplied() const { return impactApplied_; }
    bool PresentationCompleted() const { return presentationCompleted_; }
    bool AttacksCompleted() const { return attacksCompleted_; }
    Engine::Signal<Coord>& CellHitExecuted() { return cellHitExecuted_; }

    bool ImpactRequested() const { return impactRequested_; }
    // Asks for the strike's attacks; later calls do nothing.
    void ApplyImpact() { impactRequested_ = true; }
    // Starts the attacks once they have been asked for; the storm calls it at each step.
    void LandImpact();
    void CompletePresentation() { presentationCompleted_ = true; }
    void CompleteAttacks() { attacksCompleted_ = true; }
    void SignalCellHit(Coord coord) { cellHitExecuted_.Raise(coord); }

private:
    LightningStrikeInfo info_;
    std::function<void()> applyImpact_;
    bool impactRequested_ = false;
    bool impactApplied_ = false;
    bool presentationCompleted_ = false;
    bool attacksCompleted_ = false;
    Engine::Signal<Coord> cellHitExecuted_;
};

} // namespace BoardEngine::Lightning

namespace BoardEngine {

// A short storm: each strike lays a formation where it is worth most to hit and hits its enabled
// cells with power hits that spread from the strike's primary cell. The tapped cell only has to be
// enabled. A view presents each strike and decides the moment of impact; without one, the board
// waits the view's pacing when it has been given it (`SetStormTimings`), and strikes land at once
// when it has not.
class BoosterLightning final : public BoosterDefinitionBase {
public:
    static constexpr const char* ID = "BoosterLightning";
    using StrikeRequest = std::shared_ptr<Lightning::LightningStrikeRequest>;

    BoosterLightning() : BoosterDefinitionBase(ID, "Lightning", kBoardHittingBooster) {}

    // Both lose their subscribers at the end of every use: a view subscribes anew for each.
    Engine::Signal<StrikeRequest>& StrikeRequested() { return *strikeRequested_; }
    Engine::Signal<>& LightningFinished() { return *lightningFinished_; }
    void ClearEvents();
    // None: a use without a view lands its strikes at once.
    void SetStormTimings(std::shared_ptr<const Lightning::LightningStormTimings> timings) {
        stormTimings_ = std::move(timings);
    }
    const std::shared_ptr<const Lightning::LightningStormTimings>& StormTimings() const {
        return stormTimings_;
    }

    bool CanRunAt(IGameBoard& board, Coord target) const override;
    void Setup(IGameBoard& board, Coord target) override;
    Fibers::Routine RunAt(IGameBoard* board, Coord target) override;

private:
    void Finish();

    std::unique_ptr<Engine::Signal<StrikeRequest>> strikeRequested_ =
        std::make_unique<Engine::Signal<StrikeRequest>>();
    std::unique_ptr<Engine::Signal<>> lightningFinished_ = std::make_unique<Engine::Signal<>>();
    std::shared_ptr<const Lightning::LightningStormTimings> stormTimings_;
};

} // namespace BoardEngine
