/*
 * Declares the entity store: readers get its maps, list and events through the interface, while
 * Add and Remove on the concrete class are what change them.
 */
#pragma once

#include "game/world/IEntities.h"

namespace KorvaneModules::GameWorld {

class Entities final : public IEntities {
public:
    // A live reference, not a snapshot: adding or removing during a walk over it can invalidate
    // iterators, which IterateEntities avoids.
    const System::OrderedMap<std::string, EntitySet>& ActiveEntitiesById() const override { return byId_; }
    const System::OrderedMap<std::string, EntitySet>& ActiveEntitiesByCategory() const override {
        return byCategory_;
    }
    const std::vector<EntityPtr>& All() const override { return all_; }
    Engine::Subscription SubscribeEntityAdded(std::function<void(const EntityPtr&)> handler) override {
        return EntityAdded.Subscribe(std::move(handler));
    }
    Engine::Subscription SubscribeEntityRemoved(std::function<void(const EntityPtr&)> handler) override {
        return EntityRemoved.Subscribe(std::move(handler));
    }
    std::vector<EntityPtr> IterateEntities() const override;

    // The entity must not be null, as its id is read at once. An empty category keeps it out of
    // the category map.
    void Add(const EntityPtr& entity);
    // An entity missing from its id set only leaves the list, without event.
    void Remove(const EntityPtr& entity);

private:
    System::OrderedMap<std::string, EntitySet> byId_;
    System::OrderedMap<std::string, EntitySet> byCategory_;
    std::vector<EntityPtr> all_;
    Engine::Signal<const EntityPtr&> EntityAdded;
    Engine::Signal<const EntityPtr&> EntityRemoved;
};

} // namespace KorvaneModules::GameWorld
