#pragma once

#include <memory>
#include <string>

namespace BoardEngine {

class BaseBusyDamageRule;
class PieceComponentFactories;

// "FoldingPiece" under the name the piece definition files use.
void RegisterFoldingPieceComponents(PieceComponentFactories& components);

// The folding piece's busy-damage rule when `name` is its name; null for any other name.
std::shared_ptr<const BaseBusyDamageRule> FoldingPieceBusyDamageRuleNamed(const std::string& name);

} // namespace BoardEngine
