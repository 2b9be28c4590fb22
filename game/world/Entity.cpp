/*
 * Gathers the components under an entity once, indexes them by type and keeps the states of the
 * stateful ones. Injecting services, initializing states and removal all go through
 * CacheAndGetComponents, so whichever comes first fills the cache. The lookups only read what is
 * there and do not start the gathering.
 */
#include "game/world/Entity.h"

#include "game/world/EntityComponent.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/system/Exceptions.h"

namespace KorvaneModules::GameWorld {

void IEntity::ThrowMissing(const char* what) {
    throw System::KeyNotFoundException(std::string("The entity has no cached ") + what +
                                       " of the given type.");
}

Entity* EntityComponent::GetEntity() {
    if (!cachedEntity_ && gameObject() != nullptr) {
        // The walk starts at the component's own object, so the nearest entity wins. A failed
        // search is not remembered, and the next call tries again.
        for (Engine::Transform* t = transform(); t != nullptr; t = t->parent()) {
            if (auto* e = t->GetComponent<Entity>()) {
                cachedEntity_ = e;
                break;
            }
        }
    }
    return cachedEntity_.get();
}

void Entity::Awake() {
    cachedTransform_ = transform();
}

Engine::Vector3 Entity::Position() const {
    // Before Awake has run the cached transform is empty, so the live one is used.
    const Engine::Transform* t = cachedTransform_ ? cachedTransform_.get() : transform();
    return t ? t->position() : Engine::Vector3();
}

void Entity::CacheComponent(EntityComponent& component, bool replaceConcrete) {
    const std::type_index concrete = typeid(component);
    // Without replaceConcrete the first component of a concrete type keeps the entry: of two with
    // the same type, the second is collected but not found by lookup.
    if (replaceConcrete || !cachedComponents_.contains(concrete)) cachedComponents_[concrete] = &component;
    if (component.IsStateful()) {
        // An existing state is kept, so two components with one state type share a single entry,
        // made by the first.
        if (const auto type = component.StateType(); type && !states_.contains(*type)) {
            states_.insert_or_assign(*type, component.CreateState());
        }
    }
}

const std::vector<Engine::Ref<EntityComponent>>& Entity::CacheAndGetComponents() {
    if (!cached_) {
        // Gathering happens once; components attached later do not join the list through this
        // method.
        cached_ = true;
        collected_.clear();
        for (auto* c : gameObject()->GetComponentsInChildren<EntityComponent>(false))
            collected_.emplace_back(c);
        for (const auto& ref : collected_) {
            if (auto* c = ref.get()) CacheComponent(*c, false);
        }
    }
    return collected_;
}

EntityComponent* Entity::LookupComponent(std::type_index key, Matcher matches) const {
    if (auto it = cachedComponents_.find(key); it != cachedComponents_.end()) return it->second.get();
    // An interface is resolved to the first collected component implementing it, then kept.
    for (const auto& ref : collected_) {
        EntityComponent* c = ref.get();
        // A component of exactly the key's type was indexed when gathered, so this scan is for
        // base types and interfaces.
        if (c != nullptr && typeid(*c) != key && matches(*c)) {
            cachedComponents_[key] = c;
            return c;
        }
    }
    return nullptr;
}

std::shared_ptr<EntityState> Entity::LookupState(std::type_index key) const {
    const auto it = states_.find(key);
    return it == states_.end() ? nullptr : it->second;
}

void Entity::EnsureComponentsAreCached() {
    CacheAndGetComponents();
}

void Entity::InjectServices(const std::shared_ptr<IWorldServices>& services) {
    for (const auto& ref : CacheAndGetComponents()) {
        if (auto* c = ref.get()) {
            // Services must be set before Initialize. Both happen component by component, so one
            // being initialized cannot count on later ones having their services.
            c->Services = services;
            c->Initialize();
        }
    }
}

void Entity::InitializeStates(
    const std::vector<std::pair<std::type_index, std::shared_ptr<EntityState>>>& restoredStates) {
    // Gathering first gives stateful components fresh states; restored ones then replace those of
    // the same type, and the other types keep the fresh ones.
    const auto& components = CacheAndGetComponents();
    for (const auto& [type, state] : restoredStates)
        states_.insert_or_assign(type, state);
    for (const auto& ref : components) {
        EntityComponent* c = ref.get();
        if (c == nullptr || !c->IsStateful()) continue;
        const auto type = c->StateType();
        for (const auto& [restoredType, state] : restoredStates) {
            if (type && restoredType == *type) {
                c->ApplyState(state);
                break;
            }
        }
    }
}

void Entity::Removed() {
    // Set before the components are told, so the entity already counts as removed when they react.
    isRemoved_ = true;
    for (const auto& ref : CacheAndGetComponents()) {
        if (auto* c = ref.get()) c->EntityRemoved();
    }
}

} // namespace KorvaneModules::GameWorld
