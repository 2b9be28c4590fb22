/*
 * Swaps in the win and lose toggles of a board; a null one becomes a do-nothing toggle, so a
 * request can call through either pointer.
 */
#include "devtools/cheats/LevelCheatRequester.h"

namespace BoardEngine {

void LevelCheatRequester::SetActiveToggles(std::shared_ptr<ICheatToggle> winToggle,
                                           std::shared_ptr<ICheatToggle> loseToggle) {
    winToggle_ = winToggle ? std::move(winToggle) : std::make_shared<NullCheatToggle>();
    loseToggle_ = loseToggle ? std::move(loseToggle) : std::make_shared<NullCheatToggle>();
}

} // namespace BoardEngine
