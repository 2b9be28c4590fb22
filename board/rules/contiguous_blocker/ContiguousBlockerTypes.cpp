/*
 * Makes the chain link available to piece definitions, level files and the board's systems. The
 * component has no settings, so its factory ignores the table; what varies per blocker comes from
 * the "CbState" record instead. Each field is checked on its own when read, so one bad value does
 * not cost the others. The system entry asks for both level loading and ticks, because chains are
 * built once from the loaded level and again when blockers arrive later.
 */
#include "board/rules/contiguous_blocker/ContiguousBlockerTypes.h"

#include "board/engine/board/GameBoard.h"
#include "board/engine/pieces/PieceDefinitionsReader.h"
#include "board/engine/settings/SettingsReader.h"
#include "board/rules/contiguous_blocker/ContiguousBlocker.h"
#include "board/rules/element_support/ElementSupportTypes.h"
#include "board/rules/element_support/LogCategory.h"
#include "core/fibers/BlockPool.h"

#include <string>

namespace BoardEngine {

using KorvaneModules::JSON::Hashtable;

namespace {

const auto& ChainLinkCategory() {
    return Logging::BoardElementsLogCategory::Instance();
}

} // namespace

void RegisterContiguousBlockerComponents(PieceComponentFactories& components) {
    components.Register("ContiguousBlocker",
                        [](const Hashtable&) { return std::make_shared<ContiguousBlocker>(); });
}

namespace LevelJson {

// "CbState" comes from level files: a bad member is logged and keeps its default, so the chain
// still loads.
void RegisterContiguousBlockerStateRecords(Registry<IRuntimeState>& registry) {
    using S = ContiguousBlockerState;
    using F = FieldsOf<S>;
    registry.Register<S>(
        "CbState",
        {F::Custom(
             "d",
             [](const Hashtable& o, const std::string& k, S& s) {
                 std::int32_t value = s.DirectionValue();
                 // Read into a plain integer first, so a number outside 0 to 8 never becomes a
                 // direction: 8 gives DownRight, while 9 leaves Direction as it was. The limits
                 // must follow the enum if it grows.
                 if (SettingsReader(o, "CbState", ChainLinkCategory()).WholeNumber(k, value, 0, 8))
                     s.Direction = static_cast<ContiguousBlockerDirection>(value);
             },
             [](const S& s, const std::string& k, Hashtable& o) { o.Append(k, Write(s.DirectionValue())); }),
         F::Custom(
             "g",
             [](const Hashtable& o, const std::string& k, S& s) {
                 // The lower limit is -1 and not 0, because -1 is the stored form of a blocker
                 // without a group.
                 SettingsReader(o, "CbState", ChainLinkCategory()).WholeNumber(k, s.GroupId, -1, 1000000);
             },
             [](const S& s, const std::string& k, Hashtable& o) { o.Append(k, Write(s.GroupId)); }),
         // Levels written before the key was renamed spell it "b".
         F::Renamed(
             F::Custom(
                 "ib",
                 [](const Hashtable& o, const std::string& k, S& s) {
                     bool broken = s.IsBroken();
                     if (SettingsReader(o, "CbState", ChainLinkCategory())
                             .Bool(k, broken, "is not a boolean; the default stays"))
                         s.SetIsBroken(broken);
                 },
                 [](const S& s, const std::string& k, Hashtable& o) { o.Append(k, Write(s.IsBroken())); }),
             "b")},
        {"b"});
}

} // namespace LevelJson

const ElementBoardSystem ContiguousBlockerBoardSystem{
    .system = "ContiguousBlockerSystem",
    .after = "AttackSystem",
    .ticked = true,
    .loadsLevelData = true,
    .registerSystem =
        [](ElementSystemContext& c) {
            // The system gets the whole board, since it lists the pieces again at every build and
            // keeps the reference; the board must outlive it.
            c.board.AddSystem(Fibers::MakePooledShared<ContiguousBlockerSystem>(c.board));
        },
};

} // namespace BoardEngine
