/*
 * Watches a jar's hit points and stops the piece from falling once they stand at exactly 1.
 * Initialisation subscribes to changes and then checks the starting value, both through the same
 * helper.
 */
#include "board/rules/jam_jar/JamJar.h"

#include "base/logging/Log.h"
#include "board/engine/gravity/GravityUtility.h"
#include "board/engine/pieces/Health.h"
#include "board/engine/pieces/IPiece.h"
#include "board/rules/element_support/LogCategory.h"

namespace BoardEngine {

void JamJar::PieceInitialized(IPiece& piece) const {
    PieceComponent::PieceInitialized(piece);
    auto* health = piece.GetState<HealthState>();
    if (health == nullptr) {
        KorvaneModules::KorvaneLogging::Log::Error(Logging::BoardElementsLogCategory::Instance(), [&] {
            return "JamJar on " + piece.Definition().Id() + " has no hit points; it falls like any piece";
        });
        return;
    }
    IPiece* target = &piece;
    // The subscription is handed to the very piece the callback points to, which ties its lifetime
    // to that piece.
    piece.Own(health->HitPointsChanged().Subscribe(
        [target](std::int32_t, std::int32_t current) { BlockGravityWhenOnLastHitPoint(*target, current); }));
    BlockGravityWhenOnLastHitPoint(piece, health->HitPoints());
}

void JamJar::BlockGravityWhenOnLastHitPoint(IPiece& piece, std::int32_t hitPoints) {
    // Damage that jumps from 2 straight to 0 never reports 1 and so does not block.
    if (hitPoints == 1) GravityUtility::SetPieceGravityBlocked(&piece, true);
}

} // namespace BoardEngine
