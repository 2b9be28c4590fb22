#pragma once

#include "base/random/IRandom.h"
#include "board/engine/board/AttackTypes.h"
#include "board/engine/board/ISystem.h"
#include "board/engine/pieces/Health.h"
#include "board/engine/pieces/MatchColors.h"
#include "board/engine/pieces/PieceComponent.h"
#include "board/engine/pieces/RuntimeState.h"
#include "platform/engine/core/Signal.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>

namespace BoardEngine {

class IPiece;
class IPieceTrackingList;
class IPieceTrackingListFactory;

// The colours still on a multi-colour blocker. Level data stores it as "MultiColorBlockerState":
// "colors", the colour flags.
class MultiColorBlockerState final : public RuntimeState, public IHealthState {
public:
    MatchColors Colors() const { return colors_; }
    // Raises ColorChanged only when the colours change.
    void SetColors(MatchColors value);
    // One colour flag a hit left, one hit point.
    std::int32_t HitPoints() const override;
    Engine::Signal<>& ColorChanged() { return colorChanged_; }

    std::shared_ptr<IRuntimeState> CreateCopy() const override;
    bool CompareValues(const IRuntimeState* other) const override;

private:
    MatchColors colors_ = MatchColors::None;
    Engine::Signal<> colorChanged_;
};

// A blocker painted with several colours: a matching hit takes its colour off, a power hit one of
// its colours at random, and it dies with its last colour.
class MultiColorBlocker final : public PieceComponentOf<MultiColorBlockerState>,
                                public IAllowDamageWhileBusy {
public:
    static constexpr const char* Description =
        "A blocker of several colours: each matching blast takes one colour away.";
    MatchColors options = MatchColors::None;
    bool allowNonDeadlyDamageWhileBusy = false;

    MatchColors Options() const { return options; }
    // A busy blocker may lose colours, never its last one.
    bool IsBusyDamageAllowed(const HitInfo& info, std::int32_t& allowedDamage) const override;
    void AppendKeyTypes(std::vector<std::type_index>& keys) const override {
        PieceComponentOf<MultiColorBlockerState>::AppendKeyTypes(keys);
        keys.emplace_back(typeid(IAllowDamageWhileBusy));
    }

protected:
    void SetInitialState(MultiColorBlockerState& state) const override { state.SetColors(options); }
};

// The colours in the order power hits choose among them.
inline constexpr std::array<MatchColors, 7> MatchColorsInDeclarationOrder = {
    MatchColors::None,   MatchColors::Red,  MatchColors::Purple, MatchColors::Blue,
    MatchColors::Yellow, MatchColors::Pink, MatchColors::Orange};

// Every flag a blocker may carry: the six match colours.
inline constexpr std::int32_t AllMatchColorFlags = 63;

// Filters the hits of multi-colour blockers and takes their colours off.
class MultiColorBlockerSystem final : public ISystem {
public:
    MultiColorBlockerSystem(IPieceTrackingListFactory& pieceTrackingListFactory,
                            std::unique_ptr<KorvaneModules::Random::IRandom> random);
    ~MultiColorBlockerSystem() override;

    void Start() override;

    // Power hits pass; other hits only with a colour the blocker has.
    static bool HitFilter(const MultiColorBlockerState& state, const HitInfo& hitInfo);

private:
    void OnPieceAdded(IPiece* piece);
    void OnPieceRemoved(IPiece* piece);
    void OnWasHit(IPiece* piece, const HitInfo& hitInfo);
    MatchColors GetMatchColor(const MultiColorBlockerState& state, const HitInfo& hitInfo);

    IPieceTrackingListFactory& pieceTrackingListFactory_;
    std::unique_ptr<KorvaneModules::Random::IRandom> random_;
    std::shared_ptr<IPieceTrackingList> pieceTrackingList_;
    std::map<IPiece*, Engine::Subscription> wasHit_;
    Engine::Subscription added_, removed_;
};

} // namespace BoardEngine
