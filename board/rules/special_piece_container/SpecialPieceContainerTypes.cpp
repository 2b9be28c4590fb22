/*
 * Builds SpecialPieceContainer components from JSON objects, reading three timing settings over
 * the defaults the class declares.
 */
#include "board/rules/special_piece_container/SpecialPieceContainerTypes.h"

#include "board/engine/pieces/PieceDefinitionsReader.h"
#include "board/engine/settings/SettingsReader.h"
#include "board/rules/element_support/LogCategory.h"
#include "board/rules/special_piece_container/SpecialPieceContainer.h"

namespace BoardEngine {

using KorvaneModules::JSON::Hashtable;

void RegisterSpecialPieceContainerComponents(PieceComponentFactories& components) {
    components.Register("SpecialPieceContainer", [](const Hashtable& o) {
        auto c = std::make_shared<SpecialPieceContainer>();
        const SettingsReader read(o, "SpecialPieceContainer", Logging::BoardElementsLogCategory::Instance());
        read.Seconds("deathDelay", c->deathDelay);
        read.Seconds("blockGravity", c->blockGravity);
        // The lower bound keeps the speed positive, which the spawn loop needs in order to end; at
        // 0.01 its progress would take 100 seconds, at 1000 a thousandth of one.
        read.Float("customSpawnLogicSpeed", c->customSpawnLogicSpeed, {0.01, 1000.0, true},
                   "is out of range; the default stays");
        return c;
    });
}

} // namespace BoardEngine
