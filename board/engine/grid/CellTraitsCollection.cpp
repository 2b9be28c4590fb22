/*
 * Manages a cell's traits so that Add keeps one trait for each runtime class, and maintains
 * heldSlotBits_, a mask built from the slots of the classes held.
 */
#include "board/engine/grid/ICellTraitsCollection.h"

#include <algorithm>

namespace BoardEngine {

void CellTraitsCollection::Add(std::shared_ptr<CellTrait> trait) {
    if (!trait) return;
    const std::type_index type = RuntimeType(*trait);
    for (auto& existing : cellTraits_) {
        if (RuntimeType(*existing) == type) {
            // The class stays the same, so the mask needs no update here.
            existing = std::move(trait);
            return;
        }
    }
    // The class must be read before the move below empties the pointer.
    const CellTrait& added = *trait;
    heldSlotBits_ |= SlotBit(TypeSlotOf(typeid(added)));
    cellTraits_.push_back(std::move(trait));
}

// Matches by class, not by identity: another object of the same class removes the held one.
void CellTraitsCollection::Remove(const CellTrait& trait) {
    Remove(typeid(trait));
}

CellTrait* CellTraitsCollection::Get(std::type_index type) const {
    for (const auto& trait : cellTraits_)
        if (RuntimeType(*trait) == type) return trait.get();
    return nullptr;
}

void CellTraitsCollection::Remove(std::type_index type) {
    std::erase_if(cellTraits_, [&](const auto& t) { return RuntimeType(*t) == type; });
    NoteSlots();
}

void CellTraitsCollection::NoteSlots() {
    heldSlotBits_ = 0;
    for (const auto& trait : cellTraits_) {
        const CellTrait& held = *trait;
        heldSlotBits_ |= SlotBit(TypeSlotOf(typeid(held)));
    }
}

} // namespace BoardEngine
