#include "board/engine/pieces/Health.h"
#include "board/engine/pieces/IPieceStateCollection.h"

namespace BoardEngine {

IRuntimeState* PieceStateCollection::AddState(std::shared_ptr<IRuntimeState> data) {
    data->Initialized(owner_);
    IRuntimeState* raw = data.get();
    const std::uint32_t slot = TypeSlotOf(typeid(*raw));
    stateKeys_.push_back(StateKey{RuntimeType(*raw), slot});
    states_.push_back(std::move(data));
    heldSlotBits_ |= SlotBit(slot);
    if (health_ == nullptr) health_ = CachedDynamicCast<IHealthState>(raw);
    NoteChange();
    // A piece's states are added as it is made, before anyone can listen.
    if (stateAdded_.Count() != 0) stateAdded_.Raise(raw);
    return raw;
}

std::ptrdiff_t PieceStateCollection::IndexOf(std::type_index type) const {
    // A class's record is one object in the program, and its name one string: found by their
    // addresses first, as a compare of two different classes reads their names.
    const char* name = type.name();
    for (std::size_t i = 0; i < stateKeys_.size(); ++i)
        if (stateKeys_[i].type.name() == name) return static_cast<std::ptrdiff_t>(i);
    for (std::size_t i = 0; i < stateKeys_.size(); ++i)
        if (stateKeys_[i].type == type) return static_cast<std::ptrdiff_t>(i);
    return -1;
}

IRuntimeState* PieceStateCollection::GetState(std::type_index type) const {
    const auto index = IndexOf(type);
    return index < 0 ? nullptr : states_[static_cast<std::size_t>(index)].get();
}

void PieceStateCollection::RemoveState(std::type_index type) {
    RemoveAt(IndexOf(type));
}

void PieceStateCollection::RemoveAt(std::ptrdiff_t index) {
    if (index < 0) return;
    // Moved out, not copied: it goes only after its removal is told, and a copy would take and give
    // back a count (an atomic pair once the process has a second thread).
    auto removed = std::move(states_[static_cast<std::size_t>(index)]);
    states_.erase(states_.begin() + index);
    stateKeys_.erase(stateKeys_.begin() + index);
    heldSlotBits_ = 0;
    for (const StateKey& key : stateKeys_)
        heldSlotBits_ |= SlotBit(key.slot);
    TagHealth();
    NoteChange();
    stateRemoved_.Raise(removed.get());
}

void PieceStateCollection::OverwriteState(std::shared_ptr<IRuntimeState> data) {
    data->Initialized(owner_);
    const std::type_index type = RuntimeType(*data);
    const auto index = IndexOf(type);
    NoteChange();
    if (index >= 0) {
        states_[static_cast<std::size_t>(index)] = std::move(data);
        TagHealth();
        return;
    }
    const IRuntimeState& added = *data;
    const std::uint32_t slot = TypeSlotOf(typeid(added));
    stateKeys_.push_back(StateKey{type, slot});
    states_.push_back(std::move(data));
    heldSlotBits_ |= SlotBit(slot);
    TagHealth();
}

void PieceStateCollection::TagHealth() {
    health_ = nullptr;
    for (const auto& state : states_)
        if ((health_ = CachedDynamicCast<IHealthState>(state.get())) != nullptr) return;
}

} // namespace BoardEngine
