#pragma once

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Ref.h"

#include <memory>
#include <optional>
#include <typeindex>

namespace KorvaneModules::GameWorld {

class Entity;
class EntityState;
class IWorldServices;

// The base of every entity component; stateful ones derive from EntityComponentOf<T>.
class EntityComponent : public Engine::ScriptBehaviour {
public:
    std::shared_ptr<IWorldServices> Services;

    virtual void EntityRemoved() {}
    virtual void Initialize() {}
    virtual bool IsStateful() const { return false; }
    virtual std::optional<std::type_index> StateType() const { return std::nullopt; }
    virtual std::shared_ptr<EntityState> CreateState() { return nullptr; }
    virtual void ApplyState(std::shared_ptr<EntityState> /*state*/) {}

    // The entity on this object or the nearest above it, cached once found.
    Entity* GetEntity();

protected:
    EntityComponent() = default;
    EntityComponent(const EntityComponent& other) : ScriptBehaviour(other) {}

private:
    Engine::Ref<Entity> cachedEntity_;
};

// An entity component with a restorable state of type T.
template <class T> class EntityComponentOf : public EntityComponent {
public:
    std::shared_ptr<T> State;

    bool IsStateful() const override { return true; }
    std::optional<std::type_index> StateType() const override { return std::type_index(typeid(T)); }
    std::shared_ptr<EntityState> CreateState() override {
        State = std::make_shared<T>();
        return State;
    }
    // `state` must be a T.
    void ApplyState(std::shared_ptr<EntityState> state) override {
        State = std::dynamic_pointer_cast<T>(state);
    }

protected:
    EntityComponentOf() = default;
    EntityComponentOf(const EntityComponentOf& other) : EntityComponent(other) {}
};

} // namespace KorvaneModules::GameWorld
