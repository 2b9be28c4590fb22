/*
 * Passes power-piece activations on to a single replaceable handler. A handler that does nothing
 * stands in whenever none is set, so an announcement needs no check.
 */
#include "board/rules/power/PowerHitsCommunicator.h"

namespace BoardEngine {

namespace {
const PowerPieceActivatedHandler& EmptyHandler() {
    // Built on first use and shared by all communicators; each one stores its own copy.
    static const PowerPieceActivatedHandler handler = [](PowerPieceActivatedData) {};
    return handler;
}
} // namespace

PowerHitsCommunicator::PowerHitsCommunicator() : onPowerPieceActivated_(EmptyHandler()) {}

void PowerHitsCommunicator::SetOnPowerPieceActivated(PowerPieceActivatedHandler handler) {
    // An empty handler would make the next announcement throw; keep raising always safe.
    onPowerPieceActivated_ = handler ? std::move(handler) : EmptyHandler();
}

void PowerHitsCommunicator::CommunicatePowerPieceActivated(const std::string& pieceId,
                                                           std::int32_t expectedHitsFromPowerPiece,
                                                           Coord origin) {
    onPowerPieceActivated_(PowerPieceActivatedData(pieceId, expectedHitsFromPowerPiece, origin));
}

} // namespace BoardEngine
