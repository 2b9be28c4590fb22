#include "board/rules/combos/ComboTypes.h"

#include "board/rules/combos/PropellerCarryPayload.h"
#include "core/fibers/BlockPool.h"

#include <algorithm>

namespace BoardEngine {

namespace {
// The walk both Matches and SelectRequired make: each piece consumes the first matching id left.
template <class OnConsumed>
bool Walk(const std::vector<std::string>& required, const std::vector<IPiece*>& pieces,
          OnConsumed onConsumed) {
    if (required.empty()) return false;
    std::vector<std::string> left = required;
    for (IPiece* piece : pieces) {
        if (piece == nullptr) continue;
        auto it = std::find(left.begin(), left.end(), piece->Definition().Id());
        if (it == left.end()) continue;
        left.erase(it);
        onConsumed(piece);
        if (left.empty()) return true;
    }
    return false;
}
} // namespace

bool ComboDefinition::Matches(const std::vector<IPiece*>& pieces) const {
    return Walk(requiredPieceIds_, pieces, [](IPiece*) {});
}

std::vector<IPiece*> ComboDefinition::SelectRequired(const std::vector<IPiece*>& pieces) const {
    std::vector<IPiece*> selected;
    Walk(requiredPieceIds_, pieces, [&selected](IPiece* p) { selected.push_back(p); });
    return selected;
}

bool ComboDefinition::Contains(const IPiece* piece) const {
    return piece != nullptr && std::find(requiredPieceIds_.begin(), requiredPieceIds_.end(),
                                         piece->Definition().Id()) != requiredPieceIds_.end();
}

CombosDefinitions::CombosDefinitions(bool isBombRocketComboEnabled) {
    // The list has room for the carry row put in front.
    definitions_.reserve(13);
    auto add = [this](std::vector<std::string> ids, ComboType type) {
        definitions_.push_back(Fibers::MakePooledShared<ComboDefinition>(std::move(ids), type));
    };
    add({"m", "m"}, ComboType::Magics);
    add({"m", "b"}, ComboType::MagicBombs);
    add({"m", "h"}, ComboType::MagicRockets);
    add({"p", "m"}, ComboType::PropellerMagic);
    add({"b", "b"}, ComboType::Bombs);
    if (isBombRocketComboEnabled) {
        add({"b", "h", "h"}, ComboType::BombRockets);
        add({"b", "h"}, ComboType::BombRocket);
    } else {
        add({"b", "h"}, ComboType::BombRockets);
    }
    add({"h", "h"}, ComboType::Rockets);
    add({"p", "b"}, ComboType::PropellerBomb);
    add({"p", "h"}, ComboType::PropellerRocket);
    add({"p", "p"}, ComboType::Propellers);
}

CombosDefinitions::CombosDefinitions(bool isBombRocketComboEnabled,
                                     std::shared_ptr<const PropellerComboSettings> propellerComboSettings)
    : CombosDefinitions(isBombRocketComboEnabled) {
    if (!propellerComboSettings) propellerComboSettings = std::make_shared<const PropellerComboSettings>();
    carryPayloadResolver_ = std::make_shared<const PropellerCarryPayloadResolver>(definitions_);
    InsertFront(std::make_shared<PropellerCarryComboDefinition>(carryPayloadResolver_,
                                                                std::move(propellerComboSettings)));
}

const IComboDefinition* CombosDefinitions::Find(const std::vector<IPiece*>& pieces) const {
    for (const auto& definition : definitions_)
        if (definition->Matches(pieces)) return definition.get();
    return nullptr;
}

} // namespace BoardEngine
