#pragma once

#include "platform/engine/core/Signal.h"
#include "platform/system/OrderedMap.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace KorvaneModules::GameWorld {

class IEntity;
using EntityPtr = std::shared_ptr<IEntity>;
// A set in insertion order (entities appear at most once).
using EntitySet = std::vector<EntityPtr>;

// The registry of a world's entities by id and by category.
class IEntities {
public:
    virtual ~IEntities() = default;
    virtual const System::OrderedMap<std::string, EntitySet>& ActiveEntitiesById() const = 0;
    virtual const System::OrderedMap<std::string, EntitySet>& ActiveEntitiesByCategory() const = 0;
    virtual const std::vector<EntityPtr>& All() const = 0;
    [[nodiscard]] virtual Engine::Subscription
    SubscribeEntityAdded(std::function<void(const EntityPtr&)> handler) = 0;
    [[nodiscard]] virtual Engine::Subscription
    SubscribeEntityRemoved(std::function<void(const EntityPtr&)> handler) = 0;
    // Every entity of every id set, id by id.
    virtual std::vector<EntityPtr> IterateEntities() const = 0;
};

} // namespace KorvaneModules::GameWorld
