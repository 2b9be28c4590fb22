/*
 * Plugs the folding piece into the board: it registers the component built from piece settings,
 * hands out the busy-damage rule by name, and describes the board system and the cells finder
 * class. The module constant in the header gathers all of these but the rule, which is reached
 * through its lookup function.
 */
#include "board/rules/folding_piece/FoldingPieceTypes.h"

#include "board/engine/board/GameBoard.h"
#include "board/engine/grid/CellsFinderFilters.h"
#include "board/engine/pieces/PieceDefinitionsReader.h"
#include "board/engine/settings/SettingsReader.h"
#include "board/rules/boosters/BoosterSystem.h"
#include "board/rules/element_support/ElementSupportTypes.h"
#include "board/rules/element_support/LogCategory.h"
#include "board/rules/folding_piece/FoldingPiece.h"
#include "core/fibers/BlockPool.h"

namespace BoardEngine {

using KorvaneModules::JSON::Hashtable;

void RegisterFoldingPieceComponents(PieceComponentFactories& components) {
    components.Register("FoldingPiece", [](const Hashtable& o) {
        auto c = std::make_shared<FoldingPiece>();
        const SettingsReader read(o, "FoldingPiece", Logging::BoardElementsLogCategory::Instance());
        // Each state the component initializes takes over this duration, and it then sets how long
        // a fold blocks damage.
        read.Seconds("blockDamageDuration", c->blockDamageDuration);
        return c;
    });
}

std::shared_ptr<const BaseBusyDamageRule> FoldingPieceBusyDamageRuleNamed(const std::string& name) {
    // Shared by every definition naming it: the Health component holds each rule once.
    static const auto folding = std::make_shared<const FoldingPieceBusyDamageRule>();
    return name == FoldingPieceBusyDamageRule::Name ? folding : nullptr;
}

const ElementBoardSystem FoldingPieceBoardSystem{
    .system = "FoldingPieceSystem",
    .after = "MudPiecesSystem",
    .ticked = true,
    .loadsLevelData = false,
    .registerSystem =
        [](ElementSystemContext& c) {
            // Boosters are optional on a board: without them the system receives a null pointer
            // for their events.
            c.board.AddSystem(Fibers::MakePooledShared<FoldingPieceSystem>(
                c.board.Pieces(), c.board.Cells(), c.booster ? &c.booster->BoosterEvents() : nullptr,
                std::make_unique<PieceBoundsUtility>(), c.board.Clock()));
        },
};

// Pieces are matched by carrying the component, whatever their definition is called.
const ElementCellsFinderClass FoldingPieceCellsFinderClass{
    CellsFinderComponentTypes::FoldingPiece,
    [](const IPieceDefinition& definition) { return definition.HasComponent<FoldingPiece>(); }};

} // namespace BoardEngine
