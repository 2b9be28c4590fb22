/*
 * Gives one scene object its identity in the world and lets callers reach its components and
 * states by type instead of searching the object again. Components enter the cache either in the
 * first collection, which EnsureComponentsAreCached asks for, or through AddComponent, which asks
 * for that collection itself before adding. LookupComponent and LookupState back the typed
 * templates of IEntity.
 */
#pragma once

#include "game/world/IEntity.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/GameObject.h"
#include "platform/system/OrderedMap.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace KorvaneModules::GameWorld {

class IWorldServices;

// The root component of one entity's object.
class Entity : public Engine::ScriptBehaviour, public IEntity {
public:
    Entity() = default;
    // Copies only the template settings. The component cache, the states and the removed flag
    // start fresh, so a copy does not point at the template's own components.
    Entity(const Entity& other)
        : ScriptBehaviour(other), IEntity(other), id(other.id), category(other.category) {}

    // Template settings.
    std::string id;
    std::string category = DefaultEntityCategory::Default;

    const std::string& Id() const override { return id; }
    const std::string& Category() const override { return category; }
    Engine::Vector3 Position() const override;
    bool IsRemoved() const override { return isRemoved_; }
    Engine::GameObject* SceneObject() const override { return gameObject(); }
    EntityComponent* LookupComponent(std::type_index key, Matcher matches) const override;
    std::shared_ptr<EntityState> LookupState(std::type_index key) const override;

    void InjectServices(const std::shared_ptr<IWorldServices>& services);
    void EnsureComponentsAreCached();
    void InitializeStates(
        const std::vector<std::pair<std::type_index, std::shared_ptr<EntityState>>>& restoredStates);
    void Removed();

    template <class T> T* AddComponent();
    template <class T> void RemoveComponent();

protected:
    void Awake() override;

private:
    const std::vector<Engine::Ref<EntityComponent>>& CacheAndGetComponents();
    void CacheComponent(EntityComponent& component, bool replaceConcrete);

    Engine::Ref<Engine::Transform> cachedTransform_;
    // The components collected at the first caching, then those added through AddComponent.
    std::vector<Engine::Ref<EntityComponent>> collected_;
    // Concrete types, and interfaces as first resolved.
    mutable std::unordered_map<std::type_index, Engine::Ref<EntityComponent>> cachedComponents_;
    bool cached_ = false;
    // A stateful component's CreateState hands out the same object it keeps as State, so a state
    // stored from it is shared with the component, not a snapshot.
    System::OrderedMap<std::type_index, std::shared_ptr<EntityState>> states_;
    bool isRemoved_ = false;
};

template <class T> T* Entity::AddComponent() {
    // Comes first so that collected_ keeps its order: the first collection, then each addition.
    EnsureComponentsAreCached();
    T* component = gameObject()->AddComponent<T>();
    collected_.emplace_back(component);
    CacheComponent(*component, true);
    return component;
}

template <class T> void Entity::RemoveComponent() {
    // Looks under exactly typeid(T); when nothing is cached there, nothing is destroyed.
    auto it = cachedComponents_.find(typeid(T));
    if (it == cachedComponents_.end()) return;
    // The reference may already be empty, in which case only the entry goes.
    if (auto* c = it->second.get()) Engine::Object::Destroy(c);
    cachedComponents_.erase(it);
}

} // namespace KorvaneModules::GameWorld
