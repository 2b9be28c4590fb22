/*
 * Connects the element to the board's assembly: it registers makers for the two components, the
 * record that reads and writes a piece's state, and the entry from which the board system is
 * built. Components and the system are made inside the lambdas, when those are called, not at
 * registration. The limit on hit points is enforced here, when a record is read.
 */
#include "board/rules/adjacent_switch_collectable/AdjacentSwitchCollectableTypes.h"

#include "board/engine/board/GameBoard.h"
#include "board/engine/pieces/PieceDefinitionsReader.h"
#include "board/engine/play/GoalLogics.h"
#include "board/engine/play/MovesTracker.h"
#include "board/engine/play/PieceTrackingList.h"
#include "board/engine/settings/SettingsReader.h"
#include "board/rules/adjacent_switch_collectable/AdjacentSwitchCollectable.h"
#include "board/rules/adjacent_switch_collectable/AdjacentSwitchCollectableSystem.h"
#include "board/rules/combos/PowerComboSystem.h"
#include "board/rules/element_support/ElementSupportTypes.h"
#include "board/rules/element_support/LogCategory.h"
#include "board/rules/power/InputBlockingSystem.h"
#include "board/rules/power/MovesBasedBlockingSystem.h"
#include "core/fibers/BlockPool.h"

#include <string>

namespace BoardEngine {

using KorvaneModules::JSON::Hashtable;

namespace {

// Far above any designed piece; keeps sums of hit points from overflowing.
constexpr std::int32_t kMaxSwitchCollectableHitPoints = 1000;

} // namespace

void RegisterAdjacentSwitchCollectableComponents(PieceComponentFactories& components) {
    components.Register("AdjacentSwitchCollectable", [](const Hashtable& o) {
        auto c = std::make_shared<AdjacentSwitchCollectable>();
        // Both values are read straight into the new component's members, whose defaults are 0.25
        // seconds.
        const SettingsReader read(o, "AdjacentSwitchCollectable",
                                  Logging::BoardElementsLogCategory::Instance());
        read.Seconds("deathDelay", c->deathDelay);
        read.Seconds("blockGravity", c->blockGravity);
        return c;
    });
    // The blocker has no settings, so its table is ignored.
    components.Register("AdjacentSwitchCollectableBlocker", [](const Hashtable&) {
        return std::make_shared<AdjacentSwitchCollectableBlocker>();
    });
}

namespace LevelJson {

void RegisterAdjacentSwitchCollectableStateRecords(Registry<IRuntimeState>& registry) {
    using S = AdjacentSwitchCollectableState;
    registry.Register<S>(
        "AdjacentSwitchCollectableState",
        {FieldsOf<S>::Member("hc", &S::HasCollectable),
         FieldsOf<S>::Custom(
             "hp",
             [](const Hashtable& o, const std::string& k, S& s) {
                 // Starts from the present value and goes through a local, so a number out of
                 // range throws before the state's hit points are touched.
                 std::int32_t value = s.Hp;
                 Read(o, k, value);
                 // Both ends are allowed: 0 and 1000 pass, -1 and 1001 throw.
                 if (value < 0 || value > kMaxSwitchCollectableHitPoints)
                     throw FormatError("AdjacentSwitchCollectableState \"hp\" is " + std::to_string(value) +
                                       ", not hit points from 0 to " +
                                       std::to_string(kMaxSwitchCollectableHitPoints));
                 s.Hp = value;
             },
             [](const S& s, const std::string& k, Hashtable& o) { o.Append(k, Write(s.Hp)); })});
}

} // namespace LevelJson

const ElementBoardSystem AdjacentSwitchCollectableBoardSystem{
    .system = "AdjacentSwitchCollectableSystem",
    .after = "HiddenCompartmentSystem",
    .ticked = true,
    .loadsLevelData = false,
    .registerSystem =
        [](ElementSystemContext& c) {
            // The moves, tracking lists and goal logics are dereferenced, so they must be set
            // before this runs. The two blocking systems and the power combo system go in as
            // pointers and may be null.
            c.board.AddSystem(Fibers::MakePooledShared<AdjacentSwitchCollectableSystem>(
                *c.moves, c.movesBasedBlocking, c.inputBlocking, c.powerCombo, c.board.Pieces(),
                c.board.Cells(), c.board.CreateRandom(), *c.trackingLists, *c.goalLogics));
        },
};

} // namespace BoardEngine
