/*
 * Connects the compass element to the board in three places: piece definitions, saved state and
 * board systems. The component factory turns a settings table into a shared Compass, the state
 * record moves hit points and the open flag between JSON and CompassState, and the system entry
 * adds a CompassSystem to the board. Settings and saved state share the upper limit
 * CompassConstants::MaxStoredHitPoints, so a configured maximum also fits the state record.
 */
#include "board/rules/compass/CompassTypes.h"

#include "board/engine/board/GameBoard.h"
#include "board/engine/level_data/LevelIntroPieceTrigger.h"
#include "board/engine/pieces/PieceDefinitionsReader.h"
#include "board/engine/play/GoalLogics.h"
#include "board/engine/play/PieceTrackingList.h"
#include "board/engine/settings/SettingsReader.h"
#include "board/rules/compass/Compass.h"
#include "board/rules/element_support/ElementSupportTypes.h"
#include "board/rules/element_support/LogCategory.h"
#include "core/fibers/BlockPool.h"

#include <algorithm>
#include <string>

namespace BoardEngine {

using KorvaneModules::JSON::Hashtable;

void RegisterCompassComponents(PieceComponentFactories& components) {
    components.Register("Compass", [](const Hashtable& o) {
        auto c = std::make_shared<Compass>();
        const SettingsReader read(o, "Compass", Logging::BoardElementsLogCategory::Instance());
        // The lower limit is 1 here, while a saved state may hold 0: a compass starts with
        // something to hit and reaches 0 only in play.
        read.WholeNumber("maxHitPoints", c->maxHitPoints, 1, CompassConstants::MaxStoredHitPoints);
        return c;
    });
    components.Register("LevelIntroPieceTrigger",
                        [](const Hashtable&) { return std::make_shared<LevelIntroPieceTrigger>(); });
}

namespace LevelJson {

void RegisterCompassStateRecords(Registry<IRuntimeState>& registry) {
    using F = FieldsOf<CompassState>;
    registry.Register<CompassState>(
        "CompassState",
        {F::Custom(
             "hp",
             [](const Hashtable& o, const std::string& k, CompassState& s) {
                 std::int32_t hp = s.HitPoints();
                 Read(o, k, hp);
                 // A value outside the range throws before SetHitPoints runs, so it is neither
                 // clamped nor stored. Both ends are accepted: 0 passes, -1 throws.
                 if (hp < 0 || hp > CompassConstants::MaxStoredHitPoints)
                     throw FormatError("CompassState \"hp\" is " + std::to_string(hp) + ", not 0 to " +
                                       std::to_string(CompassConstants::MaxStoredHitPoints));
                 s.SetHitPoints(hp);
             },
             // An open compass may have been hit below 0; it is stored as 0, which reads back open.
             [](const CompassState& s, const std::string& k, Hashtable& o) {
                 o.Append(k, Write(std::max(0, s.HitPoints())));
             }),
         F::Property("io", &CompassState::IsOpen, &CompassState::SetIsOpen)});
}

} // namespace LevelJson

const ElementBoardSystem CompassBoardSystem{
    .system = "CompassSystem",
    .after = "PopsiclesSystem",
    .ticked = false,
    .loadsLevelData = false,
    .registerSystem =
        [](ElementSystemContext& c) {
            // Both pointers are dereferenced here, so the context must hold the goal logics and
            // tracking lists before this system is registered.
            c.board.AddSystem(
                Fibers::MakePooledShared<CompassSystem>(c.board.Pieces(), *c.goalLogics, *c.trackingLists));
        },
};

} // namespace BoardEngine
