/*
 * Reads the blocker's settings from piece definitions, reads and writes its colours in level data,
 * and describes its board system. Both readers accept colour flags from 1 to 63, but they treat
 * bad input differently: a definition keeps its default, while a level record throws.
 */
#include "board/rules/multi_color_blocker/MultiColorBlockerTypes.h"

#include "board/engine/board/GameBoard.h"
#include "board/engine/pieces/PieceDefinitionsReader.h"
#include "board/engine/play/PieceTrackingList.h"
#include "board/engine/settings/SettingsReader.h"
#include "board/rules/element_support/ElementSupportTypes.h"
#include "board/rules/element_support/LogCategory.h"
#include "board/rules/multi_color_blocker/MultiColorBlocker.h"
#include "core/fibers/BlockPool.h"

#include <string>

namespace BoardEngine {

using KorvaneModules::JSON::Hashtable;

void RegisterMultiColorBlockerComponents(PieceComponentFactories& components) {
    components.Register("MultiColorBlocker", [](const Hashtable& o) {
        auto c = std::make_shared<MultiColorBlocker>();
        const SettingsReader read(o, "MultiColorBlocker", Logging::BoardElementsLogCategory::Instance());
        // The number goes into a local first, so a failed read leaves the component's options at
        // None.
        std::int32_t options = 0;
        if (read.WholeNumber("options", options, 1, AllMatchColorFlags))
            c->options = static_cast<MatchColors>(options);
        read.Bool("allowNonDeadlyDamageWhileBusy", c->allowNonDeadlyDamageWhileBusy, "is not a boolean");
        return c;
    });
}

namespace LevelJson {

void RegisterMultiColorBlockerStateRecords(Registry<IRuntimeState>& registry) {
    registry.Register<MultiColorBlockerState>(
        "MultiColorBlockerState",
        {FieldsOf<MultiColorBlockerState>::Custom(
            "colors",
            [](const Hashtable& o, const std::string& k, MultiColorBlockerState& s) {
                auto value = static_cast<std::int32_t>(s.Colors());
                Read(o, k, value);
                // No colour, or one outside the six, leaves a blocker no blast can clear.
                if (value < 1 || value > AllMatchColorFlags)
                    throw FormatError("MultiColorBlockerState \"colors\" is " + std::to_string(value) +
                                      ", not colour flags from 1 to " + std::to_string(AllMatchColorFlags));
                // Both limits are checked before the state is touched, so a refused record leaves
                // its colours as they were. Flags 5 pass and give a blocker of two colours; 0 and
                // 64 throw.
                s.SetColors(static_cast<MatchColors>(value));
            },
            [](const MultiColorBlockerState& s, const std::string& k, Hashtable& o) {
                // Colours are written as the same flag number the reader takes, so a saved record
                // can be loaded again.
                o.Append(k, Write(static_cast<std::int32_t>(s.Colors())));
            })});
}

} // namespace LevelJson

// The system is handed a random source created by the board, which it then owns for its power
// hits. The tracking lists must be set in the context beforehand, as they are dereferenced here.
const ElementBoardSystem MultiColorBlockerBoardSystem{
    .system = "MultiColorBlockerSystem",
    .after = "SwitchCollectablePrioritySystem",
    .ticked = false,
    .loadsLevelData = false,
    .registerSystem =
        [](ElementSystemContext& c) {
            c.board.AddSystem(
                Fibers::MakePooledShared<MultiColorBlockerSystem>(*c.trackingLists, c.board.CreateRandom()));
        },
};

} // namespace BoardEngine
