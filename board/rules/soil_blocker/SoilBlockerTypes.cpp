/*
 * Connects the soil element to the engine: it reads the component's settings, reads and writes the
 * state in level data, creates the board system and offers a filter that recognizes soil pieces.
 */
#include "board/rules/soil_blocker/SoilBlockerTypes.h"

#include "board/engine/board/AttackSystem.h"
#include "board/engine/board/GameBoard.h"
#include "board/engine/grid/CellsFinderFilters.h"
#include "board/engine/pieces/PieceDefinitionsReader.h"
#include "board/engine/play/PieceTrackingList.h"
#include "board/engine/settings/SettingsReader.h"
#include "board/rules/element_support/ElementSupportTypes.h"
#include "board/rules/element_support/LogCategory.h"
#include "board/rules/soil_blocker/SoilBlocker.h"
#include "core/fibers/BlockPool.h"

#include <cmath>

namespace BoardEngine {

using KorvaneModules::JSON::Hashtable;

void RegisterSoilBlockerComponents(PieceComponentFactories& components) {
    components.Register("SoilBlocker", [](const Hashtable& o) {
        // Each field starts at zero, so a definition that sets none of them breaks its group
        // without any wave.
        auto c = std::make_shared<SoilBlocker>();
        const SettingsReader read(o, "SoilBlocker", Logging::BoardElementsLogCategory::Instance());
        read.Seconds("initialDeathDelay", c->initialDeathDelay);
        read.Seconds("deathDelayPerNeighbourDistance", c->deathDelayPerNeighbourDistance);
        read.Seconds("finalDeathDelay", c->finalDeathDelay);
        // Negative modifiers would divide by zero a few rings out.
        read.Float("deathDelaySpeedModiferPerNeighbourDistance",
                   c->deathDelaySpeedModiferPerNeighbourDistance, {0.0, 100.0},
                   "must be 0 to 100; the default stays");
        return c;
    });
}

namespace LevelJson {

void RegisterSoilBlockerStateRecords(Registry<IRuntimeState>& registry) {
    registry.Register<SoilBlockerState>(
        "SoilBlockerState",
        {FieldsOf<SoilBlockerState>::Member("sbid", &SoilBlockerState::GroupId),
         FieldsOf<SoilBlockerState>::Custom(
             "dd",
             [](const Hashtable& o, const std::string& k, SoilBlockerState& s) {
                 // Starts from the state's present delay, which therefore stays if the read leaves
                 // the value alone.
                 float value = s.DeathDelay();
                 Read(o, k, value);
                 // The finite test has to be there because NaN fails both comparisons and would
                 // pass as in range. The limits themselves, 0 and 60, are accepted; anything
                 // outside throws instead of being clamped.
                 if (!std::isfinite(value) || value < 0.0f || value > 60.0f)
                     throw FormatError("SoilBlockerState \"dd\" is not a delay from 0 to 60 seconds");
                 s.SetDeathDelay(value);
             },
             [](const SoilBlockerState& s, const std::string& k, Hashtable& o) {
                 o.Append(k, Write(s.DeathDelay()));
             })});
}

} // namespace LevelJson

// Needs no tick: the system acts on signals, and the wave's timing runs in each piece's own death
// routine.
const ElementBoardSystem SoilBlockerBoardSystem{
    .system = "SoilBlockerSystem",
    .after = "MultiColorBlockerSystem",
    .ticked = false,
    .loadsLevelData = false,
    .registerSystem =
        [](ElementSystemContext& c) {
            // Both context pointers are dereferenced, so the tracking lists and the attack system
            // must exist before this runs.
            c.board.AddSystem(Fibers::MakePooledShared<SoilBlockerSystem>(*c.trackingLists, *c.attack));
        },
};

// Recognizes soil by its component, whereas the system's tracker goes by the piece type id.
const ElementCellsFinderClass SoilBlockerCellsFinderClass{
    CellsFinderComponentTypes::SoilBlocker,
    [](const IPieceDefinition& definition) { return definition.HasComponent<SoilBlocker>(); }};

} // namespace BoardEngine
