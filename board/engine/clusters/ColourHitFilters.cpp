/*
 * Decides by colour which hits a piece lets through, and recolours pieces that take the colour of
 * their first hit. Both components check at initialisation that the piece has the states they
 * depend on and throw if not, then answer IsAttackAllowed for each attack. Power hits pass
 * whatever their colour. HittableColorable also listens to the piece's own hits, and the flag set
 * by the first one switches its filter to the stricter rule.
 */
#include "board/engine/clusters/Colorable.h"
#include "board/engine/clusters/HitBySameColour.h"
#include "board/engine/clusters/HittableColorable.h"
#include "board/engine/grid/TypeNames.h"
#include "board/engine/pieces/Health.h"
#include "board/engine/pieces/IPiece.h"

namespace BoardEngine {
namespace {

[[noreturn]] void ThrowMissing(std::type_index component, std::type_index required, const IPiece& piece) {
    throw System::InvalidOperationException(
        TypeNames::FullName(component) + " requires a " + TypeNames::FullName(required) +
        " component! Piece Id: " + piece.Definition().Id() + ", Name: " + piece.Definition().Name());
}

MatchColors ColourOf(const IPiece* piece) {
    const auto* state = piece->GetState<ColorableState>();
    return state == nullptr ? MatchColors::None : state->Colors;
}

bool IsPower(HitType type) {
    return type == HitType::Power;
}

} // namespace

void HitBySameColour::PieceInitialized(IPiece& piece) const {
    if (piece.GetState<ColorableState>() == nullptr)
        ThrowMissing(typeid(HitBySameColour), typeid(Colorable), piece);
}

bool HitBySameColour::IsAttackAllowed(IPiece* piece, const CellAttackInfo& attack) const {
    if (IsPower(attack.hitType)) return true;
    if (attack.matchColours == 0) return false;
    // The whole values must be equal; sharing some bits is not enough, so an attack of value 3
    // does not hit a piece of value 1.
    return static_cast<std::int32_t>(ColourOf(piece)) == attack.matchColours;
}

// Copies the two flags and nothing else; listeners of ColoredByHit stay with the original.
// CompareValues looks at the same two, so a new flag belongs in both.
std::shared_ptr<IRuntimeState> HittableColorable::State::CreateCopy() const {
    auto copy = std::make_shared<State>();
    copy->HasReceivedColor = HasReceivedColor;
    copy->HasPlayedFirstHitAnimationOnce = HasPlayedFirstHitAnimationOnce;
    return copy;
}

bool HittableColorable::State::CompareValues(const IRuntimeState* other) const {
    const auto* o = dynamic_cast<const State*>(other);
    return o != nullptr && o->HasReceivedColor == HasReceivedColor &&
           o->HasPlayedFirstHitAnimationOnce == HasPlayedFirstHitAnimationOnce;
}

void HittableColorable::State::OnWasHit(const HitInfo& hit) {
    auto* colour = Piece == nullptr ? nullptr : Piece->GetState<ColorableState>();
    if (colour == nullptr || HasReceivedColor) return;
    // A hit without a colour keeps the piece's present one, yet it still counts as the first hit
    // and uses up the chance to be recoloured.
    if (hit.attackInfo.matchColours != 0)
        colour->SetColors(static_cast<MatchColors>(hit.attackInfo.matchColours));
    // Set before the raise, so a further hit caused by a listener returns early above.
    HasReceivedColor = true;
    ColoredByHit.Raise(colour->Colors);
}

void HittableColorable::PieceInitialized(IPiece& piece) const {
    if (piece.GetState<ColorableState>() == nullptr)
        ThrowMissing(typeid(HittableColorable), typeid(Colorable), piece);
    if (piece.GetState<HealthState>() == nullptr)
        ThrowMissing(typeid(HittableColorable), typeid(Health), piece);
    auto* state = piece.GetState<State>();
    if (state == nullptr) return;
    // The handler holds a bare pointer to the state, so the subscription is handed to the piece
    // that holds that state.
    piece.Own(piece.WasHit().Subscribe([state](const HitInfo& hit) { state->OnWasHit(hit); }));
}

bool HittableColorable::IsAttackAllowed(IPiece* piece, const CellAttackInfo& attack) const {
    if (IsPower(attack.hitType)) return true;
    const auto* state = piece->GetState<State>();
    const auto colour = static_cast<std::int32_t>(ColourOf(piece));
    if (state != nullptr && state->HasReceivedColor)
        return attack.matchColours != 0 && attack.matchColours == colour;
    const auto* health = piece->GetState<HealthState>();
    const auto* full = piece->Definition().GetComponent<Health>();
    // An undamaged piece not yet coloured takes any colour: at 3 of 3 points every attack passes,
    // at 2 of 3 only one of its own colour.
    if (health != nullptr && full != nullptr && health->HitPoints() >= full->HitPoints()) return true;
    return attack.matchColours == colour;
}

} // namespace BoardEngine
