#pragma once

#include "board/engine/board/ISystem.h"
#include "board/engine/grid/TypeNames.h"
#include "platform/system/Exceptions.h"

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

    // The first system, in registration order, that is a T (class or interface), or null.
    template <class T> T* GetSystem() const {
        for (ISystem* system : Systems())
            if (auto* t = dynamic_cast<T*>(system)) return t;
        return nullptr;
    }
    // Exactly the run-time class T; a base class of a registered system finds nothing.
    template <class T> T* GetSystemFromClassType() const {
        return dynamic_cast<T*>(FindSystemByClass(typeid(T)));
    }
    template <class T> T* GetSystemFromInterfaceType() const {
        ISystem* system = FindSystemByInterface(typeid(T));
        if (system == nullptr)
            throw System::InvalidOperationException(
                "No system for interface type: " + TypeNames::FullName(typeid(T)) +
                " was registered. Use RegisterSystemByInterface.");
        return dynamic_cast<T*>(system);
    }
    template <class T> std::vector<T*> FindSystemsImplementing() const {
        std::vector<T*> result;
        for (ISystem* system : Systems())
            if (auto* t = dynamic_cast<T*>(system)) result.push_back(t);
        return result;
    }
};

} // namespace BoardEngine
