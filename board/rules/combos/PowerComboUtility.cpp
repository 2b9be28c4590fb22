/*
 * Hooks the utility to the combo system's start signal at construction, through a handler that
 * captures `this`.
 */
#include "board/rules/combos/PowerComboUtility.h"

#include "board/rules/combos/PowerComboSystem.h"

namespace BoardEngine {

PowerComboUtility::PowerComboUtility(PowerComboSystem& powerComboSystem)
    : subscription_(powerComboSystem.ComboStarted().Subscribe(
          [this](const ComboEventInfo& info) { ProcessComboStarted(info); })) {}

} // namespace BoardEngine
