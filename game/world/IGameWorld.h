/*
 * Sets the contract between a world and the code that drives it or asks it for entities and
 * systems. Entities are made and removed through the world itself, and the two subscriptions
 * report it.
 */
#pragma once

#include "core/fibers/Routine.h"
#include "game/world/IEntities.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/math/Vector3.h"

#include <functional>
#include <memory>
#include <typeindex>
#include <vector>

namespace KorvaneModules::GameWorld {

class Entity;
class ISpatialQuery;
class WorldSystem;

// A world of entities and the systems that run it; its owner drives start, tick and stop.
class IGameWorld {
public:
    virtual ~IGameWorld() = default;
    virtual Engine::Transform* WorldRoot() const = 0;
    virtual Engine::Transform* EntitiesRoot() const = 0;
    virtual const std::shared_ptr<IEntities>& Entities() const = 0;
    // Not const, since an implementation may build the query on the first call.
    virtual const std::shared_ptr<ISpatialQuery>& SpatialQuery() = 0;
    [[nodiscard]] virtual Engine::Subscription
    SubscribeEntityRemoved(std::function<void(const EntityPtr&)> handler) = 0;
    [[nodiscard]] virtual Engine::Subscription
    SubscribeEntityCreated(std::function<void(const EntityPtr&)> handler) = 0;
    // The result can be null: GameWorld returns null when instantiating the template yields no
    // entity.
    virtual EntityPtr CreateEntity(const Entity& entityTemplate, Engine::Vector3 position,
                                   Engine::Vector3 euler) = 0;
    virtual void RemoveEntity(const EntityPtr& entity) = 0;
    virtual Fibers::Routine StartSystems() = 0;
    virtual void StopSystems() = 0;
    virtual void TickSystems() = 0;
    virtual void AddSystem(std::shared_ptr<WorldSystem> system) = 0;
    virtual std::shared_ptr<WorldSystem> GetSystem(std::type_index type) const = 0;
    virtual std::vector<std::shared_ptr<WorldSystem>> EnumerateSystems() const = 0;

    template <class T> std::shared_ptr<T> GetSystem() const {
        // GameWorld stores a system under its exact dynamic type, so the static cast holds, and
        // asking for a base class does not find a derived system.
        return std::static_pointer_cast<T>(GetSystem(typeid(T)));
    }
    // The world itself when it is a T, else none.
    template <class T> T* GetWorldAs() { return dynamic_cast<T*>(this); }
};

} // namespace KorvaneModules::GameWorld
