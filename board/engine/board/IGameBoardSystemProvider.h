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

    // The first system, in registration order, that is a T (class or interface), or null. Board
    // logic asks for its systems on every tick and a search casts to each one in turn, so an answer
    // is kept per type while the number of systems stays (systems are only ever added).
    template <class T> T* GetSystem() const {
        const std::uint32_t slot = TypeSlot<T>();
        const std::size_t count = Systems().size();
        if (count == systemsSearched_ && slot < firstSystemBySlot_.size() &&
            firstSystemBySlot_[slot].searched == count)
            return static_cast<T*>(const_cast<void*>(firstSystemBySlot_[slot].system));
        return static_cast<T*>(FindFirstSystem(slot, &CastSystem<T>));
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
    template <class T> static void* CastSystem(ISystem* system) {
        return const_cast<void*>(static_cast<const void*>(CachedDynamicCast<T>(system)));
    }
    // The search behind GetSystem: `cast` gives the T in a system, or null.
    void* FindFirstSystem(std::uint32_t slot, void* (*cast)(ISystem*)) const;
    // How many leading systems hold the classes this thread saw at those places on earlier boards.
    std::size_t MatchRemembered(const std::vector<ISystem*>& systems) const;

    struct SearchedSystem {
        const void* system = nullptr;
        // The number of systems when last answered; while none is found, the places searched.
        std::size_t searched = 0;
    };
    mutable std::vector<SearchedSystem> firstSystemBySlot_;
    mutable std::size_t systemsSearched_ = 0;
    mutable std::size_t matchedPlaces_ = 0;
    mutable std::uint64_t rememberedGeneration_ = 0;
};

} // namespace BoardEngine
