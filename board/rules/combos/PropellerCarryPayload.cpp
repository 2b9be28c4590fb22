/*
 * Sorts a tapped group into propellers and payload pieces and decides whether the payload can be
 * carried. Resolve classifies a lone bomb or rocket by itself; for several pieces it asks the
 * plain combo rows which combo they form and maps that to a payload kind. Matches builds on
 * Resolve and adds the checks for magic and for the settings.
 */
#include "board/rules/combos/PropellerCarryPayload.h"

#include "board/engine/pieces/IPiece.h"
#include "board/rules/power/Magic.h"

namespace BoardEngine {

std::shared_ptr<const PropellerCarryPayload>
PropellerCarryPayloadResolver::Resolve(const std::vector<IPiece*>& pieces) const {
    std::vector<IPiece*> propellers;
    std::vector<IPiece*> payloadPieces;
    for (IPiece* piece : pieces) {
        // One null or foreign piece rejects the whole group; it is not skipped to make a smaller
        // payload.
        if (piece == nullptr) return nullptr;
        const std::string& id = piece->Definition().Id();
        if (id == PropellerPieceId)
            propellers.push_back(piece);
        else if (id == BombPieceId || id == RocketPieceId)
            payloadPieces.push_back(piece);
        else
            return nullptr;
    }
    // A group of propellers alone ends here, so the carry row does not claim it.
    if (propellers.empty() || payloadPieces.empty()) return nullptr;
    if (payloadPieces.size() == 1) {
        // The kind has to be read before the list is moved into the payload below.
        const auto kind = payloadPieces.front()->Definition().Id() == BombPieceId
                              ? PropellerCarryPayloadKind::Bomb
                              : PropellerCarryPayloadKind::Rocket;
        return std::make_shared<const PropellerCarryPayload>(kind, nullptr, std::move(payloadPieces),
                                                             std::move(propellers));
    }
    // The propellers are left out of the lookup: a propeller, a bomb and a rocket are matched as a
    // bomb and a rocket.
    const IComboDefinition* inner = FindInnerDefinition(payloadPieces);
    if (inner == nullptr) return nullptr;
    const auto kind = TryGetKindForInnerCombo(inner->GetComboType());
    if (!kind) return nullptr;
    return std::make_shared<const PropellerCarryPayload>(*kind, inner, std::move(payloadPieces),
                                                         std::move(propellers));
}

const IComboDefinition*
PropellerCarryPayloadResolver::FindInnerDefinition(const std::vector<IPiece*>& payloadPieces) const {
    // The first matching row wins, so the order of the table decides when several rows would
    // match.
    for (const auto& definition : plainDefinitions_)
        if (definition->Matches(payloadPieces)) return definition.get();
    return nullptr;
}

std::optional<PropellerCarryPayloadKind>
PropellerCarryPayloadResolver::TryGetKindForInnerCombo(ComboType comboType) {
    switch (comboType) {
    case ComboType::Rockets:
        return PropellerCarryPayloadKind::Rockets;
    case ComboType::Bombs:
        return PropellerCarryPayloadKind::Bombs;
    case ComboType::BombRocket:
        return PropellerCarryPayloadKind::BombRocket;
    case ComboType::BombRockets:
        return PropellerCarryPayloadKind::BombRockets;
    // A row may match and still give a combo with no carried form; Resolve then returns null.
    default:
        return std::nullopt;
    }
}

bool PropellerCarryComboDefinition::Matches(const std::vector<IPiece*>& pieces) const {
    // Magic is found by component while Resolve goes by id, so a piece with an accepted id that
    // also has the component is caught here and nowhere later.
    for (const IPiece* piece : pieces)
        if (piece != nullptr && piece->Definition().HasComponent<Magic>()) return false;
    const auto payload = payloadResolver_->Resolve(pieces);
    return payload != nullptr && settings_->IsCarryEnabled(payload->Kind());
}

// Looks at the id alone: true does not mean that a group with this piece matches, since magic and
// the settings are not consulted.
bool PropellerCarryComboDefinition::Contains(const IPiece* piece) const {
    if (piece == nullptr) return false;
    const std::string& id = piece->Definition().Id();
    return id == PropellerCarryPayloadResolver::PropellerPieceId ||
           id == PropellerCarryPayloadResolver::BombPieceId ||
           id == PropellerCarryPayloadResolver::RocketPieceId;
}

} // namespace BoardEngine
