#pragma once

#include "board/rules/element_support/ElementModule.h"

#include <memory>
#include <string>

namespace BoardEngine {

struct ElementBoardSystem;
struct ElementCellsFinderClass;

class BaseBusyDamageRule;
class PieceComponentFactories;

// "FoldingPiece" under the name the piece definition files use.
void RegisterFoldingPieceComponents(PieceComponentFactories& components);

// The folding piece's busy-damage rule when `name` is its name; null for any other name.
std::shared_ptr<const BaseBusyDamageRule> FoldingPieceBusyDamageRuleNamed(const std::string& name);

// Its board system and that system's place in the tick order.
extern const ElementBoardSystem FoldingPieceBoardSystem;

// The class a cells finder's filter names its pieces by.
extern const ElementCellsFinderClass FoldingPieceCellsFinderClass;

// The element as the board's assembly composes it.
inline constexpr BoardElementModule FoldingPieceModule{.folder = "folding_piece",
                                                       .components = &RegisterFoldingPieceComponents,
                                                       .system = &FoldingPieceBoardSystem,
                                                       .cellsFinder = &FoldingPieceCellsFinderClass};

} // namespace BoardEngine
