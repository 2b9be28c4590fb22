#pragma once

#include "platform/engine/math/Vector3.h"

#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>

namespace KorvaneModules::GameWorld {

class EntityComponent;

// The empty base of every restorable component state.
class EntityState {
public:
    virtual ~EntityState() = default;
};

struct DefaultEntityCategory {
    static constexpr const char* Default = "default";
};

// One entity of a world: a scene object whose entity components are cached by type. A concrete
// type T finds the component of exactly that type; an abstract type (an interface) finds the
// first cached component that implements it.
class IEntity {
public:
    virtual ~IEntity() = default;
    virtual const std::string& Id() const = 0;
    virtual const std::string& Category() const = 0;
    virtual Engine::Vector3 Position() const = 0;
    virtual bool IsRemoved() const = 0;
    virtual Engine::GameObject* SceneObject() const = 0;

    using Matcher = bool (*)(const EntityComponent&);
    // The component cached under `key` (resolving interfaces through `matches`); none if absent.
    virtual EntityComponent* LookupComponent(std::type_index key, Matcher matches) const = 0;
    virtual std::shared_ptr<EntityState> LookupState(std::type_index key) const = 0;

    template <class T> bool TryGetComponent(T*& component) const {
        component = dynamic_cast<T*>(LookupComponent(typeid(T), &Matches<T>));
        return component != nullptr;
    }
    template <class T> bool TryGetComponentByInterface(T*& component) const {
        return TryGetComponent(component);
    }
    // A key-not-found error when nothing is cached under T.
    template <class T> T& GetComponent() const;
    template <class T> bool HasComponent() const {
        return LookupComponent(typeid(T), &Matches<T>) != nullptr;
    }
    template <class T> bool TryGetState(std::shared_ptr<T>& state) const {
        state = std::dynamic_pointer_cast<T>(LookupState(typeid(T)));
        return state != nullptr;
    }
    // A key-not-found error when there is no state of type T.
    template <class T> std::shared_ptr<T> GetState() const;

    template <class T> static bool Matches(const EntityComponent& c);

protected:
    [[noreturn]] static void ThrowMissing(const char* what);
};

} // namespace KorvaneModules::GameWorld

#include "game/world/EntityComponent.h"
#include "platform/engine/core/Forward.h"

namespace KorvaneModules::GameWorld {

template <class T> bool IEntity::Matches(const EntityComponent& c) {
    if constexpr (std::is_abstract_v<T>) {
        return dynamic_cast<const T*>(&c) != nullptr;
    } else {
        return typeid(c) == typeid(T);
    }
}

template <class T> T& IEntity::GetComponent() const {
    T* component = nullptr;
    if (!TryGetComponent(component)) ThrowMissing("component");
    return *component;
}

template <class T> std::shared_ptr<T> IEntity::GetState() const {
    std::shared_ptr<T> state;
    if (!TryGetState(state)) ThrowMissing("state");
    return state;
}

} // namespace KorvaneModules::GameWorld
