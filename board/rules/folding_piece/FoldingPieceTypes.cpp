#include "board/rules/folding_piece/FoldingPieceTypes.h"

#include "board/engine/pieces/PieceDefinitionsReader.h"
#include "board/engine/settings/SettingsReader.h"
#include "board/rules/element_support/LogCategory.h"
#include "board/rules/folding_piece/FoldingPiece.h"

namespace BoardEngine {

using KorvaneModules::JSON::Hashtable;

void RegisterFoldingPieceComponents(PieceComponentFactories& components) {
    components.Register("FoldingPiece", [](const Hashtable& o) {
        auto c = std::make_shared<FoldingPiece>();
        const SettingsReader read(o, "FoldingPiece", Logging::BoardElementsLogCategory::Instance());
        read.Seconds("blockDamageDuration", c->blockDamageDuration);
        return c;
    });
}

std::shared_ptr<const BaseBusyDamageRule> FoldingPieceBusyDamageRuleNamed(const std::string& name) {
    // Shared by every definition naming it: the Health component holds each rule once.
    static const auto folding = std::make_shared<const FoldingPieceBusyDamageRule>();
    return name == FoldingPieceBusyDamageRule::Name ? folding : nullptr;
}

} // namespace BoardEngine
