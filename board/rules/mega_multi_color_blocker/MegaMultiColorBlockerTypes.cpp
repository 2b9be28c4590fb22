/*
 * Connects the mega blocker to piece definitions, level data and the board. The component factory
 * reads one flag, while the ColoredItemsState record converts the stack of items between JSON and
 * the runtime state in both directions. A bad item list in level data throws a FormatError. The
 * system entry comes after the colour assignment system, whose pool supplies colours for items
 * stored as 0.
 */
#include "board/rules/mega_multi_color_blocker/MegaMultiColorBlockerTypes.h"

#include "board/engine/board/GameBoard.h"
#include "board/engine/clusters/RandomMatchColorsAssignmentSystem.h"
#include "board/engine/pieces/PieceDefinitionsReader.h"
#include "board/engine/settings/SettingsReader.h"
#include "board/rules/element_support/ElementSupportTypes.h"
#include "board/rules/element_support/LogCategory.h"
#include "board/rules/mega_multi_color_blocker/MegaMultiColorBlocker.h"
#include "board/rules/multi_color_blocker/MultiColorBlocker.h"
#include "core/fibers/BlockPool.h"

#include <bit>
#include <string>

namespace BoardEngine {

using KorvaneModules::JSON::ArrayList;
using KorvaneModules::JSON::Hashtable;
using KorvaneModules::JSON::Value;

namespace {

// Accepts one flag at a time: 4 (binary 100) passes if it lies within AllMatchColorFlags, while 6
// (binary 110) has two bits and fails. The positive test is needed because the lowest int32 would
// also show a single bit once cast to unsigned.
bool IsSingleColor(std::int32_t value) {
    return value > 0 && value <= AllMatchColorFlags && std::has_single_bit(static_cast<std::uint32_t>(value));
}

} // namespace

void RegisterMegaMultiColorBlockerComponents(PieceComponentFactories& components) {
    components.Register("MegaMultiColorBlocker", [](const Hashtable& o) {
        auto c = std::make_shared<MegaMultiColorBlocker>();
        const SettingsReader read(o, "MegaMultiColorBlocker", Logging::BoardElementsLogCategory::Instance());
        read.Bool("allowNonDeadlyDamageWhileBusy", c->allowNonDeadlyDamageWhileBusy, "is not a boolean");
        return c;
    });
}

namespace LevelJson {

void RegisterMegaMultiColorBlockerStateRecords(Registry<IRuntimeState>& registry) {
    registry.Register<MegaMultiColorBlockerState>(
        "ColoredItemsState",
        {FieldsOf<MegaMultiColorBlockerState>::Custom(
            "it",
            [](const Hashtable& o, const std::string& k, MegaMultiColorBlockerState& s) {
                const ArrayList* list = ListAt(o, k);
                // A missing list is reported as 0 items, like an empty one; 256 items pass and 257
                // throw.
                if (list == nullptr || list->empty() || list->size() > MegaMultiColorBlockerState::MaxItems)
                    throw FormatError("ColoredItemsState \"it\" holds " +
                                      std::to_string(list != nullptr ? list->size() : 0) +
                                      " items, not 1 to " +
                                      std::to_string(MegaMultiColorBlockerState::MaxItems));
                std::vector<MatchColors> items;
                items.reserve(list->size());
                for (const Value& v : *list) {
                    const std::int32_t colour = ToInt(v, "a ColoredItemsState item");
                    if (colour != 0 && !IsSingleColor(colour))
                        throw FormatError("ColoredItemsState \"it\" holds " + std::to_string(colour) +
                                          ", not 0 or one match colour");
                    items.push_back(static_cast<MatchColors>(colour));
                }
                // Set after the whole list has been checked, so a throw leaves the state's items
                // as they were.
                s.SetItems(std::move(items));
            },
            [](const MegaMultiColorBlockerState& s, const std::string& k, Hashtable& o) {
                // Writes the items left, with 0 for unpainted ones; the removal count and the
                // blasts already seen are not stored.
                ArrayList list;
                for (MatchColors item : s.Items())
                    list.push_back(Value(static_cast<std::int32_t>(item)));
                o.Append(k, Value(std::move(list)));
            })});
}

} // namespace LevelJson

const ElementBoardSystem MegaMultiColorBlockerBoardSystem{
    .system = "MegaMultiColorBlockerSystem",
    .after = "RandomMatchColorsAssignmentSystem",
    .ticked = false,
    .loadsLevelData = false,
    .registerSystem =
        [](ElementSystemContext& c) {
            // c.matchColours is dereferenced here, so it must be set before this runs, and the
            // object must outlive the system, which keeps a reference.
            c.board.AddSystem(
                Fibers::MakePooledShared<MegaMultiColorBlockerSystem>(c.board, *c.matchColours));
        },
};

} // namespace BoardEngine
