#include "board/engine/pieces/IPieceDefinition.h"

#include <algorithm>

namespace BoardEngine {

void PieceDefinition::AddComponent(std::shared_ptr<PieceComponent> component) {
    component->SetPieceDefinition(this);
    components_.push_back(component.get());
    if (auto stateType = component->RuntimeDataType()) componentsStateTypes_.push_back(*stateType);
    std::vector<std::type_index> keys;
    component->AppendKeyTypes(keys);
    for (auto key : keys)
        keyed_[key].push_back(component.get());
    owned_.push_back(std::move(component));
    typedCache_.clear();
    bySlot_.clear();
}

bool PieceDefinition::HasComponentForStateType(std::type_index stateType) const {
    return std::find(componentsStateTypes_.begin(), componentsStateTypes_.end(), stateType) !=
           componentsStateTypes_.end();
}

const std::vector<IPieceComponent*>* PieceDefinition::ComponentsUnder(std::type_index type) const {
    if (auto found = keyed_.find(type); found != keyed_.end()) return &found->second;
    // Interfaces and other bases are known once a template look-up has asked for them.
    if (auto cached = typedCache_.find(type); cached != typedCache_.end() && cached->second.built)
        return &cached->second.list;
    return nullptr;
}

} // namespace BoardEngine
