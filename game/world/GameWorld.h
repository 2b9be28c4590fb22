/*
 * Declares the scene component that owns a world's entity registry, its systems and its spatial
 * query. CreateEntity and RemoveEntity change the registry and then raise the matching signal,
 * while callers see the registry only through IEntities. The owner adds systems, runs
 * StartSystems, calls TickSystems while the world is live and ends with StopSystems.
 */
#pragma once

#include "game/world/Entities.h"
#include "game/world/IGameWorld.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Transform.h"
#include "platform/system/OrderedMap.h"

namespace KorvaneModules::GameWorld {

class TickableWorldSystem;

class GameWorld : public Engine::ScriptBehaviour, public IGameWorld {
    using Registry = KorvaneModules::GameWorld::Entities;

public:
    GameWorld() = default;
    // Copies only the root reference. The copy gets its own new registry, no systems and no
    // spatial query.
    GameWorld(const GameWorld& other)
        : Engine::ScriptBehaviour(other), IGameWorld(other), entitiesRoot(other.entitiesRoot) {}

    // Template settings.
    Engine::Ref<Engine::Transform> entitiesRoot;

    Engine::Transform* WorldRoot() const override { return Engine::Component::transform(); }
    Engine::Transform* EntitiesRoot() const override { return entitiesRoot.get(); }
    const std::shared_ptr<IEntities>& Entities() const override { return entitiesInterface_; }
    // The brute-force query unless overridden.
    const std::shared_ptr<ISpatialQuery>& SpatialQuery() override;
    // Replaces whatever query is in use; after a null one, the next SpatialQuery call builds the
    // default again. References returned earlier by SpatialQuery show the new query, since they
    // refer to the member.
    void OverrideSpatialQuery(std::shared_ptr<ISpatialQuery> query) { spatialQuery_ = std::move(query); }
    Engine::Subscription SubscribeEntityRemoved(std::function<void(const EntityPtr&)> handler) override {
        return EntityRemoved.Subscribe(std::move(handler));
    }
    Engine::Subscription SubscribeEntityCreated(std::function<void(const EntityPtr&)> handler) override {
        return EntityCreated.Subscribe(std::move(handler));
    }
    EntityPtr CreateEntity(const Entity& entityTemplate, Engine::Vector3 position,
                           Engine::Vector3 euler) override;
    // The scene object stays: its owner destroys it.
    void RemoveEntity(const EntityPtr& entity) override;
    Fibers::Routine StartSystems() override;
    void StopSystems() override;
    void TickSystems() override;
    // One system per concrete type: a second of the same type is ignored.
    void AddSystem(std::shared_ptr<WorldSystem> system) override;
    std::shared_ptr<WorldSystem> GetSystem(std::type_index type) const override;
    using IGameWorld::GetSystem;
    std::vector<std::shared_ptr<WorldSystem>> EnumerateSystems() const override;

private:
    std::shared_ptr<Registry> entities_ = std::make_shared<Registry>();
    // The same object as entities_, held as the interface so that Entities can return a reference.
    // It must stay declared after entities_, because members are initialized in declaration order.
    std::shared_ptr<IEntities> entitiesInterface_ = entities_;
    System::OrderedMap<std::type_index, std::shared_ptr<WorldSystem>> systems_;
    // Those of systems_ that also tick, in the order added, so TickSystems needs no cast.
    std::vector<std::shared_ptr<TickableWorldSystem>> tickableSystems_;
    std::shared_ptr<ISpatialQuery> spatialQuery_;
    Engine::Signal<const EntityPtr&> EntityRemoved;
    Engine::Signal<const EntityPtr&> EntityCreated;
};

} // namespace KorvaneModules::GameWorld
