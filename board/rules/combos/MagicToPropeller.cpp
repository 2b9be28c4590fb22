/*
 * Puts an optional hit on the tapped cell's neighbours in front of the inherited magic combo, then
 * hands control to RunMagicToAny.
 */
#include "board/rules/combos/MagicToPropeller.h"

#include "board/engine/board/IGameBoard.h"
#include "board/engine/board/IGameBoardSetupRepository.h"
#include "board/rules/combos/PropellerComboSettings.h"
#include "board/rules/power/PropellerNeighborDamageUtility.h"

namespace BoardEngine {

Fibers::Routine MagicToPropeller::Run() {
    // The cast gives the routine a pointer of this type, which keeps the combo alive across
    // yields.
    return RunRoutine(std::static_pointer_cast<MagicToPropeller>(shared_from_this()));
}

Fibers::Routine MagicToPropeller::RunRoutine(std::shared_ptr<MagicToPropeller> self) {
    // A board without stored propeller settings plays with the defaults.
    const PropellerComboSettings defaults;
    const auto* stored = self->gameBoard_.Setup().Get<PropellerComboSettings>();
    const PropellerComboSettings& settings = stored != nullptr ? *stored : defaults;
    // Input() is dereferenced here, so the input must be set before Run.
    if (settings.ShouldDealNeighborDamage(ComboType::PropellerMagic, self->IsSuperMagic()))
        PropellerNeighborDamageUtility::DealNeighborDamage(self->gameBoard_, self->Input()->Origin);
    co_yield self->RunMagicToAny();
}

} // namespace BoardEngine
