/*
 * Stores what is left of a blocker as colour bits and clears bits as hits land, until none remain
 * and the piece dies. The system follows a tracking list and gives each listed piece a hit filter
 * and a hit subscription. The filter judges a hit by the colours still held, and the damage
 * handler then clears colours one step per point of damage. Hit points are worked out from the
 * same bits, so the two cannot drift apart.
 */
#include "board/rules/multi_color_blocker/MultiColorBlocker.h"

#include "board/engine/pieces/IPiece.h"
#include "board/engine/play/PieceTrackingList.h"

#include <algorithm>
#include <bit>
#include <vector>

namespace BoardEngine {

namespace {

constexpr std::int32_t Flags(MatchColors colors) {
    return static_cast<std::int32_t>(colors);
}

} // namespace

// The new colours are stored before the signal goes out, so a listener that reads the state back
// sees the new value.
void MultiColorBlockerState::SetColors(MatchColors value) {
    if (value == colors_) return;
    colors_ = value;
    colorChanged_.Raise();
}

// Counts the set bits: flags 5 (binary 101) give 2 hit points, and no colours give 0.
std::int32_t MultiColorBlockerState::HitPoints() const {
    return std::popcount(static_cast<std::uint32_t>(Flags(colors_)));
}

// Only the colours are copied; listeners on ColorChanged stay with the source state.
std::shared_ptr<IRuntimeState> MultiColorBlockerState::CreateCopy() const {
    auto copy = std::make_shared<MultiColorBlockerState>();
    copy->colors_ = colors_;
    return copy;
}

bool MultiColorBlockerState::CompareValues(const IRuntimeState* other) const {
    const auto* state = dynamic_cast<const MultiColorBlockerState*>(other);
    return state != nullptr && state->colors_ == colors_;
}

bool MultiColorBlocker::IsBusyDamageAllowed(const HitInfo& info, std::int32_t& allowedDamage) const {
    allowedDamage = 0;
    const auto* state = info.piece != nullptr ? info.piece->GetState<MultiColorBlockerState>() : nullptr;
    if (!allowNonDeadlyDamageWhileBusy || state == nullptr || state->HitPoints() <= 1) return false;
    // Capping at one less than the hit points keeps the last colour on: with 3 colours left, a hit
    // of 5 is allowed 2. With a single colour left the check above has already refused the hit.
    allowedDamage = std::min(info.damage, state->HitPoints() - 1);
    return true;
}

MultiColorBlockerSystem::MultiColorBlockerSystem(IPieceTrackingListFactory& pieceTrackingListFactory,
                                                 std::unique_ptr<KorvaneModules::Random::IRandom> random)
    : pieceTrackingListFactory_(pieceTrackingListFactory), random_(std::move(random)) {
    pieceTrackingList_ = pieceTrackingListFactory_.CreateAllPieceTrackingList(
        [](IPiece* piece) { return piece->GetState<MultiColorBlockerState>() != nullptr; });
}

MultiColorBlockerSystem::~MultiColorBlockerSystem() = default;

void MultiColorBlockerSystem::Start() {
    added_ = pieceTrackingList_->Added().Subscribe([this](IPiece* piece) { OnPieceAdded(piece); });
    removed_ = pieceTrackingList_->Removed().Subscribe([this](IPiece* piece) { OnPieceRemoved(piece); });
    // Pieces listed before the subscriptions above were made are set up here by hand. Walking a
    // local copy keeps the loop valid if the tracking list changes meanwhile.
    const std::vector<IPiece*> pieces = pieceTrackingList_->GetAllPieces();
    for (IPiece* piece : pieces)
        OnPieceAdded(piece);
}

// One shared bit is enough for a coloured hit to pass, even if it carries other colours the
// blocker lacks.
bool MultiColorBlockerSystem::HitFilter(const MultiColorBlockerState& state, const HitInfo& hitInfo) {
    if (hitInfo.attackInfo.hitType == HitType::Power) return true;
    return (hitInfo.attackInfo.matchColours & Flags(state.Colors())) != 0;
}

void MultiColorBlockerSystem::OnPieceAdded(IPiece* piece) {
    wasHit_[piece] = piece->WasHit().Subscribe([this, piece](const HitInfo& hit) { OnWasHit(piece, hit); });
    // The state is looked up at every hit, so the filter follows the colours as they come off. A
    // piece without the state refuses all hits.
    piece->InstallCustomHitFilter([piece](const HitInfo& hit) {
        const auto* state = piece->GetState<MultiColorBlockerState>();
        return state != nullptr && HitFilter(*state, hit);
    });
}

void MultiColorBlockerSystem::OnPieceRemoved(IPiece* piece) {
    wasHit_.erase(piece);
}

void MultiColorBlockerSystem::OnWasHit(IPiece* piece, const HitInfo& hitInfo) {
    auto* state = piece->GetState<MultiColorBlockerState>();
    if (state == nullptr) return;
    // A coloured hit clears all its colours in the first pass, so more damage takes nothing
    // further: colours 7 hit by colour 2 become 5 and stay 5. A power hit draws again from what is
    // left in each pass, so damage 2 removes two different colours. The loop stops early once no
    // colour remains.
    for (std::int32_t i = 0; i < hitInfo.damage && state->Colors() != MatchColors::None; ++i) {
        const std::int32_t hitColour = Flags(GetMatchColor(*state, hitInfo));
        state->SetColors(static_cast<MatchColors>(Flags(state->Colors()) & ~hitColour));
    }
    // A piece already dying is not told to die a second time.
    if (state->Colors() == MatchColors::None && !piece->IsDying()) piece->Die();
}

// Held colours are packed at the front of the array, so the random index must stay below count.
// With red and blue left, slot 0 is red, slot 1 is blue and count is 2.
MatchColors MultiColorBlockerSystem::GetMatchColor(const MultiColorBlockerState& state,
                                                   const HitInfo& hitInfo) {
    if (hitInfo.attackInfo.hitType != HitType::Power)
        return static_cast<MatchColors>(hitInfo.attackInfo.matchColours);
    std::array<MatchColors, MatchColorsInDeclarationOrder.size()> held{};
    std::int32_t count = 0;
    for (MatchColors colour : MatchColorsInDeclarationOrder)
        if ((Flags(colour) & Flags(state.Colors())) != 0) held[static_cast<std::size_t>(count++)] = colour;
    if (count == 0) return MatchColors::None;
    return held[static_cast<std::size_t>(random_->Range(0, count))];
}

} // namespace BoardEngine
