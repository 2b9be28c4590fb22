#pragma once

#include "board/engine/grid/CellTrait.h"
#include "board/engine/grid/TypeNames.h"
#include "board/engine/pieces/CachedCast.h"
#include "board/engine/pieces/TypeSlot.h"
#include "core/fibers/BlockPool.h"

#include <cstdint>
#include <memory>
#include <typeindex>
#include <vector>

namespace BoardEngine {

// At most one trait per exact class, iterated in insertion order.
class ICellTraitsCollection {
public:
    virtual ~ICellTraitsCollection() = default;
    virtual void Add(std::shared_ptr<CellTrait> trait) = 0;
    virtual void Remove(const CellTrait& trait) = 0;
    virtual CellTrait* Get(std::type_index type) const = 0;
    virtual void Remove(std::type_index type) = 0;
    virtual void RemoveAll() = 0;
    virtual bool Has(std::type_index traitType) const = 0;
    virtual const std::vector<std::shared_ptr<CellTrait>>& Iterate() const = 0;

    // Exact class only: a subclass of T is not found.
    template <class T> T* Get() const {
        return MayHoldSlot(TypeSlot<T>()) ? static_cast<T*>(Get(typeid(T))) : nullptr;
    }
    template <class T> bool Has() const { return MayHoldSlot(TypeSlot<T>()) && Has(typeid(T)); }
    template <class T> void Remove() { Remove(typeid(T)); }
    // The first trait, in insertion order, that is a T (base class or interface included).
    template <class T> T* GetImplementation() const {
        for (const auto& trait : Iterate())
            if (auto* t = CachedDynamicCast<T>(trait.get())) return t;
        return nullptr;
    }
    template <class T> bool HasImplementation() const { return GetImplementation<T>() != nullptr; }

    // False when no trait of the slot's class is held; true when one may be (slots share bits).
    bool MayHoldSlot(std::uint32_t slot) const { return ((heldSlotBits_ >> (slot % 64u)) & 1u) != 0; }

protected:
    static std::uint64_t SlotBit(std::uint32_t slot) { return std::uint64_t{1} << (slot % 64u); }
    // A bit for each held trait's slot, modulo 64: gravity and the portals ask cells for traits
    // most of them lack, and each miss would walk the cell's traits. All set unless a collection
    // keeps it.
    std::uint64_t heldSlotBits_ = ~std::uint64_t{0};
};

class CellTraitsCollection final : public ICellTraitsCollection {
public:
    // One per cell of every board: recycled between boards.
    static void* operator new(std::size_t size) { return Fibers::BlockPool::Allocate(size); }
    static void operator delete(void* block, std::size_t size) noexcept {
        Fibers::BlockPool::Release(block, size);
    }
    CellTraitsCollection() { heldSlotBits_ = 0; }
    void Add(std::shared_ptr<CellTrait> trait) override;
    void Remove(const CellTrait& trait) override;
    CellTrait* Get(std::type_index type) const override;
    void Remove(std::type_index type) override;
    void RemoveAll() override {
        cellTraits_.clear();
        heldSlotBits_ = 0;
    }
    bool Has(std::type_index traitType) const override { return Get(traitType) != nullptr; }
    const std::vector<std::shared_ptr<CellTrait>>& Iterate() const override { return cellTraits_; }
    using ICellTraitsCollection::Get;
    using ICellTraitsCollection::Has;
    using ICellTraitsCollection::Remove;

private:
    void NoteSlots();

    std::vector<std::shared_ptr<CellTrait>> cellTraits_; // a cell holds a handful: a scan beats a map
};

} // namespace BoardEngine
