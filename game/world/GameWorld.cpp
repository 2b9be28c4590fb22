/*
 * Creates and removes entities and runs the world's systems. A new entity passes from
 * instantiation through component caching and placement to the registry, and only then to the
 * EntityCreated subscribers. Removal tells the entity first, then the registry, then the
 * EntityRemoved subscribers. Systems are started, stopped and ticked in the order they were added.
 */
#include "game/world/GameWorld.h"

#include "game/world/Entity.h"
#include "game/world/SpatialQuery.h"
#include "game/world/WorldSystem.h"
#include "platform/engine/core/Debug.h"
#include "platform/engine/core/Transform.h"

namespace KorvaneModules::GameWorld {

const std::shared_ptr<ISpatialQuery>& GameWorld::SpatialQuery() {
    // Built only when none is set, so a query given to OverrideSpatialQuery beforehand is kept.
    if (!spatialQuery_)
        spatialQuery_ = std::make_shared<KorvaneModules::GameWorld::SpatialQuery>(entitiesInterface_);
    return spatialQuery_;
}

EntityPtr GameWorld::CreateEntity(const Entity& entityTemplate, Engine::Vector3 position,
                                  Engine::Vector3 euler) {
    Entity* entity = Engine::Object::Instantiate(entityTemplate, entitiesRoot.get());
    if (entity == nullptr) {
        Engine::Debug::LogError("GameWorld.CreateEntity: the template '" + entityTemplate.name() +
                                "' did not give an entity");
        return nullptr;
    }
    // Caching and placement come before Add because the registry's subscribers may read the entity
    // at once: GridSpatialQuery files it under the position it has at that moment.
    entity->EnsureComponentsAreCached();
    entity->transform()->SetPosition(position);
    entity->transform()->SetLocalEulerAngles(euler);
    // The world's handle keeps the component's memory while registered; it reads as removed or
    // destroyed through the entity, never dangles.
    EntityPtr handle(std::static_pointer_cast<Entity>(entity->shared_from_this()),
                     static_cast<IEntity*>(entity));
    entities_->Add(handle);
    EntityCreated.Raise(handle);
    return handle;
}

void GameWorld::RemoveEntity(const EntityPtr& entity) {
    // Only an Entity has Removed; another kind of IEntity goes straight to the registry.
    if (auto* e = dynamic_cast<Entity*>(entity.get())) e->Removed();
    entities_->Remove(entity);
    EntityRemoved.Raise(entity);
}

Fibers::Routine GameWorld::StartSystems() {
    // Hands each system's own start routine to whoever runs this one, one after another.
    for (const auto& [type, system] : systems_)
        co_yield system->Start();
}

void GameWorld::StopSystems() {
    for (const auto& [type, system] : systems_)
        system->Stop();
}

void GameWorld::TickSystems() {
    for (const auto& system : tickableSystems_)
        system->Tick();
}

void GameWorld::AddSystem(std::shared_ptr<WorldSystem> system) {
    // Through the reference, typeid gives the object's dynamic type rather than WorldSystem, so
    // the pointer must not be null.
    WorldSystem& concrete = *system;
    const std::type_index type = typeid(concrete);
    if (systems_.contains(type)) return;
    systems_.insert_or_assign(type, system);
    // Reached only for a newly stored system, so an ignored duplicate is not ticked.
    if (auto tickable = std::dynamic_pointer_cast<TickableWorldSystem>(system))
        tickableSystems_.push_back(tickable);
}

std::shared_ptr<WorldSystem> GameWorld::GetSystem(std::type_index type) const {
    const auto it = systems_.find(type);
    return it == systems_.end() ? nullptr : it->second;
}

std::vector<std::shared_ptr<WorldSystem>> GameWorld::EnumerateSystems() const {
    std::vector<std::shared_ptr<WorldSystem>> out;
    for (const auto& [type, system] : systems_)
        out.push_back(system);
    return out;
}

} // namespace KorvaneModules::GameWorld
