/*
 * Decides how much damage a hit does in special cases. One part answers for the attacker, taking
 * the target's whole health or a capped share of it; another decides whether a busy piece may be
 * hit, giving yes or no as the return value and the amount through the reference parameter.
 */
#include "board/rules/element_support/DamageRules.h"

#include "board/engine/board/IGameBoard.h"
#include "board/engine/gravity/GravityComponents.h"
#include "board/engine/gravity/IGravitySystem.h"
#include "board/engine/pieces/Health.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/IPieceDefinitionDatabase.h"
#include "board/engine/pieces/IPieces.h"
#include "board/engine/spawning/HittableSpawnerState.h"

#include <algorithm>

namespace BoardEngine {

bool AllHealthAttackDamageCap::MeetsCapRequirement(const IPiece* piece) const {
    // An empty id matches nothing, and Contains is asked before Get so that an id this piece's
    // database lacks is a plain no.
    if (piece == nullptr || pieceDefinition.empty()) return false;
    const auto& definitions = piece->GameBoard().Pieces().Definitions();
    // Identity, not id text: a definition of another database with the same id is another piece.
    return definitions.Contains(pieceDefinition) && definitions.Get(pieceDefinition) == &piece->Definition();
}

// A cap can only lower the result: a cap of 3 takes 3 from a piece with 5 hit points, but 2 from a
// piece with 2. A null piece, or one without health, gets 1.
std::int32_t AllHealthAttackDamage::GetDamage(IPiece* piece) const {
    const auto* health = piece != nullptr ? piece->States().GetStateImplementing<IHealthState>() : nullptr;
    if (health == nullptr) return 1;
    for (const auto& cap : damageCaps)
        if (cap.MeetsCapRequirement(piece)) return std::min(cap.DamageCap(), health->HitPoints());
    return health->HitPoints();
}

bool AlwaysAllowNonDeadlyDamage::IsBusyDamageAllowed(const HitInfo&, std::int32_t& allowedDamage) const {
    allowedDamage = 1;
    return true;
}

bool GravityBusyDamageRule::IsBusyDamageAllowed(const HitInfo& hit, std::int32_t& allowedDamage) const {
    allowedDamage = 0;
    IPiece* piece = hit.piece;
    if (piece == nullptr || !piece->Busyness().IsBusyWith<GravityBusyState>() ||
        piece->States().HasState<AllowGravityState>())
        return false;
    if (auto* gravity = piece->GameBoard().GetSystem<IGravitySystem>())
        gravity->StopGravityForPieceInstantly(piece);
    // Covers a board without a gravity system, or a stop that left the state in place; otherwise
    // the piece would take the damage and still count as falling.
    if (piece->Busyness().IsBusyWith<GravityBusyState>()) piece->Busyness().Clear<GravityBusyState>();
    allowedDamage = hit.damage;
    return true;
}

bool BusyDamageRulesContainer::IsBusyDamageAllowedByRules(const HitInfo& info,
                                                          std::int32_t& ruleDamage) const {
    for (const auto& rule : rules) {
        // Each rule starts from 0, so an amount left by a rule that refused cannot pass to the
        // next one.
        ruleDamage = 0;
        if (rule->IsBusyDamageAllowed(info, ruleDamage)) return true;
    }
    return false;
}

void HittableSpawnerInitialHealthSynchronizer::PieceInitialized(IPiece& piece) const {
    PieceComponent::PieceInitialized(piece);
    auto* spawner = piece.GetState<HittableSpawnerState>();
    const auto* health = piece.GetState<HealthState>();
    // The number is copied once, at initialization; a piece lacking either state is left alone.
    if (spawner != nullptr && health != nullptr) spawner->HitsNeededToSpawn = health->HitPoints();
}

} // namespace BoardEngine
