#pragma once

#include "board/engine/board/ISystem.h"
#include "board/engine/grid/TypeNames.h"
#include "board/engine/pieces/CachedCast.h"
#include "board/engine/pieces/TypeSlot.h"
#include "platform/system/Exceptions.h"

#include <cstddef>
#include <cstdint>
#include <typeindex>
#include <vector>

namespace BoardEngine {

// The board's system look-ups, for code that must not hold the whole board; the board is one.
class IGameBoardSystemProvider {
public:
    virtual ~IGameBoardSystemProvider() = default;
    // Every registered system in registration order.
    virtual const std::vector<ISystem*>& Systems() const = 0;
    virtual ISystem* FindSystemByClass(std::type_index type) const = 0;
    virtual ISystem* FindSystemByInterface(std::type_index type) const = 0;

    // The first system, in registration order, that is a T (class or interface), or null. Systems
    // are only ever added, so an answer holds while their number stays: it is kept per class, as
    // board logic asks for its systems on every tick and a search casts to each one in turn.
    template <class T> T* GetSystem() const {
        const std::vector<ISystem*>& systems = Systems();
        if (systemsSearched_ != systems.size()) {
            firstSystemBySlot_.clear();
            systemsSearched_ = systems.size();
        }
        const std::uint32_t slot = TypeSlot<T>();
        if (slot < firstSystemBySlot_.size() && firstSystemBySlot_[slot].searched)
            return static_cast<T*>(const_cast<void*>(firstSystemBySlot_[slot].system));
        T* found = nullptr;
        for (ISystem* system : systems)
            if (auto* t = CachedDynamicCast<T>(system)) {
                found = t;
                break;
            }
        if (slot >= firstSystemBySlot_.size()) firstSystemBySlot_.resize(slot + 1);
        firstSystemBySlot_[slot] = {found, true};
        return found;
    }
    // Exactly the run-time class T; a base class of a registered system finds nothing.
    template <class T> T* GetSystemFromClassType() const {
        return CachedDynamicCast<T>(FindSystemByClass(typeid(T)));
    }
    template <class T> T* GetSystemFromInterfaceType() const {
        ISystem* system = FindSystemByInterface(typeid(T));
        if (system == nullptr)
            throw System::InvalidOperationException(
                "No system for interface type: " + TypeNames::FullName(typeid(T)) +
                " was registered. Use RegisterSystemByInterface.");
        return CachedDynamicCast<T>(system);
    }
    template <class T> std::vector<T*> FindSystemsImplementing() const {
        std::vector<T*> result;
        for (ISystem* system : Systems())
            if (auto* t = CachedDynamicCast<T>(system)) result.push_back(t);
        return result;
    }

private:
    struct SearchedSystem {
        const void* system = nullptr;
        bool searched = false;
    };
    mutable std::vector<SearchedSystem> firstSystemBySlot_;
    mutable std::size_t systemsSearched_ = 0;
};

} // namespace BoardEngine
