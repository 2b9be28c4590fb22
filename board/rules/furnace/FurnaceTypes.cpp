/*
 * Makes the furnace element known to a board: component factories keyed by the names in piece
 * definitions, and a record that places its system in the tick order and creates it. The furnace
 * factory alone reads a setting; the other two ignore their table.
 */
#include "board/rules/furnace/FurnaceTypes.h"

#include "board/engine/board/GameBoard.h"
#include "board/engine/pieces/PieceDefinitionsReader.h"
#include "board/engine/settings/SettingsReader.h"
#include "board/rules/element_support/ElementSupportTypes.h"
#include "board/rules/element_support/LogCategory.h"
#include "board/rules/furnace/Fireball.h"
#include "board/rules/furnace/Furnace.h"
#include "board/rules/targets/TargetEvaluationSystem.h"
#include "core/fibers/BlockPool.h"
#include "core/json/Value.h"

namespace BoardEngine::Furnace {

using KorvaneModules::JSON::Hashtable;

void RegisterFurnaceComponents(PieceComponentFactories& components) {
    components.Register("Furnace", [](const Hashtable& o) {
        auto c = std::make_shared<Furnace>();
        const SettingsReader read(o, "Furnace", Logging::BoardElementsLogCategory::Instance());
        // The field already holds its default of 6, and 1 and 1000 are the bounds given for it.
        // Changing it does not alter how much damage a furnace takes, which FurnaceState decides.
        read.WholeNumber("maxHitPoints", c->maxHitPoints, 1, 1000);
        return c;
    });
    components.Register("FireballSpawner",
                        [](const Hashtable&) { return std::make_shared<FireballSpawner>(); });
    components.Register("Fireball", [](const Hashtable&) { return std::make_shared<Fireball>(); });
}

const ElementBoardSystem FurnaceBoardSystem{
    .system = "FurnaceSystem",
    .after = "PendantSystem",
    .ticked = true,
    .loadsLevelData = false,
    .registerSystem =
        [](ElementSystemContext& c) {
            // Without the system, a breaking furnace logs an error in its death sequence and
            // launches nothing.
            if (c.targets != nullptr) // fireballs aim by the target values
                c.board.AddSystem(FurnaceSystemFactory(c.board.Cells(), *c.targets,
                                                       BoardFireballSettings(c.board.Setup()),
                                                       c.board.CreateRandom())
                                      .Create());
        },
};

} // namespace BoardEngine::Furnace
