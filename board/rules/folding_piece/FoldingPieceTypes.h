#pragma once

#include <memory>
#include <string>

namespace BoardEngine {

struct ElementBoardSystem;

class BaseBusyDamageRule;
class PieceComponentFactories;

// "FoldingPiece" under the name the piece definition files use.
void RegisterFoldingPieceComponents(PieceComponentFactories& components);

// The folding piece's busy-damage rule when `name` is its name; null for any other name.
std::shared_ptr<const BaseBusyDamageRule> FoldingPieceBusyDamageRuleNamed(const std::string& name);

// Its board system and that system's place in the tick order.
extern const ElementBoardSystem FoldingPieceBoardSystem;

} // namespace BoardEngine
