/*
 * Keeps inactive copies of template objects and hands them out again instead of instantiating new
 * ones. GetInstance looks for a ready entry in the template's list, creates one if none fits, and
 * then places it; Release only deactivates, so the restoring work waits until the next handout.
 * RemoveUnusedInstances is one round of ageing, and Reset sets an entry's age back to zero. Pools
 * made through one cache share its holder objects and its tracker.
 */
#include "foundation/pooling/PersistentObjectPool.h"

#include "foundation/runtime_tools/GameObjectExtensions.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/core/Transform.h"

#include <algorithm>

namespace KorvaneModules::PersistentObjectPooling {

// Must run while the instance still has its first shape, since Reset later restores what is read
// here.
void PersistentGameObject::Initialize(Engine::GameObject* instance) {
    instance_ = Engine::Ref<Engine::GameObject>(instance);
    scale_ = instance->transform()->localScale();
    rotation_ = instance->transform()->rotation();
    // A plain pointer into the instance, valid only as long as that lives; Reset returns early for
    // a destroyed instance and so does not touch it.
    customReset_ = instance->GetComponent<IPersistentGameObjectReset>();
}

bool PersistentGameObject::IsReady() const {
    const Engine::GameObject* instance = instance_.get();
    return instance != nullptr && !instance->activeSelf();
}

void PersistentGameObject::Reset() {
    Engine::GameObject* instance = instance_.get();
    if (instance == nullptr) return;
    Engine::Transform* transform = instance->transform();
    // Detaching comes first so that the scale and rotation below are applied without a parent's
    // influence.
    transform->SetParent(nullptr, true);
    transform->SetLocalScale(scale_);
    transform->SetRotation(rotation_);
    unusedForAmountOfSessions_ = 0;
    if (customReset_ != nullptr) customReset_->Reset();
}

// Asking also ages the entry, so call it once per round. With a threshold of 2 the first two calls
// raise the count to 1 and 2 and answer false, and the third answers true; with 0 the first call
// already does.
bool PersistentGameObject::CanBeRemoved() {
    if (keepThroughoutGameSession_) return false;
    if (unusedForAmountOfSessions_ >= removedIfUnusedForSessionsAmount_) return true;
    ++unusedForAmountOfSessions_;
    return false;
}

void PersistentObjectPoolTracker::RecordInstanceCreated(const std::string& poolId,
                                                        const Engine::GameObject& objectTemplate) {
    if (!trackingStatus_->IsTracking()) return;
    // Records are keyed by name, so different templates with the same name in one pool share a
    // count.
    ++map_[poolId][objectTemplate.name()].instanceCount;
}

void PersistentObjectPoolTracker::RecordInstanceDestroyed(const std::string& poolId,
                                                          const Engine::GameObject& objectTemplate) {
    if (!trackingStatus_->IsTracking()) return;
    auto pool = map_.find(poolId);
    // Instances made before tracking began may have no record; looking up with find avoids
    // creating one that would start at -1.
    if (pool == map_.end()) return;
    auto record = pool->second.find(objectTemplate.name());
    if (record == pool->second.end()) return;
    --record->second.instanceCount;
    ++record->second.destroyedAmount;
}

Engine::Transform* PersistentObjectPoolLocations::GetLocation(const std::string& id) {
    // A new id gets an empty reference here, which is handled like a holder that was destroyed: a
    // new one is made and stored.
    if (Engine::GameObject* holder = locations_[id].get()) return holder->transform();
    Engine::GameObject* holder = Engine::GameObject::Create("[PersistentObjectPool_ " + id + "]");
    Engine::Object::DontDestroyOnLoad(holder);
    locations_[id] = Engine::Ref<Engine::GameObject>(holder);
    return holder->transform();
}

PersistentObjectPool::PersistentObjectPool(std::string id,
                                           std::shared_ptr<IPersistentObjectPoolLocations> locations,
                                           std::shared_ptr<IPersistentObjectPoolTracker> poolTracker,
                                           std::shared_ptr<IPersistentObjectFactory> persistentObjectFactory)
    : id_(std::move(id)), locations_(std::move(locations)), poolTracker_(std::move(poolTracker)),
      persistentObjectFactory_(std::move(persistentObjectFactory)) {}

// Matches templates by address and adds an empty list for an unknown one. The returned reference
// holds only until pool_ next gains or loses a template.
PersistentObjectPool::Entries& PersistentObjectPool::ListFor(const Engine::GameObject* objectTemplate) {
    auto it =
        std::find_if(pool_.begin(), pool_.end(), [&](const auto& p) { return p.first == objectTemplate; });
    if (it != pool_.end()) return it->second;
    return pool_.emplace_back(objectTemplate, Entries{}).second;
}

std::shared_ptr<IPersistentObject> PersistentObjectPool::CreateEntry(const Engine::GameObject* objectTemplate,
                                                                     bool keep) {
    Engine::GameObject* instance = Engine::Object::Instantiate(*objectTemplate);
    auto entry = persistentObjectFactory_->Create(keep);
    // Initialized before any caller reparents or changes the instance, so the template's own scale
    // and rotation are remembered.
    entry->Initialize(instance);
    poolTracker_->RecordInstanceCreated(id_, *objectTemplate);
    return entry;
}

void PersistentObjectPool::PutAway(IPersistentObject& entry, Engine::Transform* holder) {
    Engine::GameObject* instance = entry.Instance();
    if (instance == nullptr) return;
    // Without clearing the flag the entry would sit under the holder, inactive but still skipped
    // by GetInstance.
    entry.SetBlockUsage(false);
    instance->transform()->SetParent(holder, true);
    instance->SetActive(false);
}

Engine::GameObject* PersistentObjectPool::GetInstance(const Engine::GameObject* objectTemplate, int layer,
                                                      Engine::Transform* parent, bool forceNewInstance) {
    Entries& entries = ListFor(objectTemplate);
    Engine::GameObject* result = nullptr;
    // Walking from the back prefers the newest entry and lets erase(i) run without skipping a
    // neighbour. Destroyed instances met on the way are dropped, even when a new instance is
    // forced.
    for (auto i = static_cast<std::ptrdiff_t>(entries.size()) - 1; i >= 0; --i) {
        auto& entry = entries[static_cast<std::size_t>(i)];
        if (entry->Instance() == nullptr) {
            entries.erase(entries.begin() + i);
            continue;
        }
        if (!forceNewInstance && entry->IsReady() && !entry->BlockUsage()) {
            result = entry->Instance();
            result->SetActive(true);
            // Reset detaches the instance from its old parent, so it has to run before the new
            // parent is set below. The instance is already active when its own reset component
            // runs.
            entry->Reset();
            break;
        }
    }
    if (result == nullptr) {
        auto entry = CreateEntry(objectTemplate, false);
        result = entry->Instance();
        // The list is looked up again instead of using entries, because a template added to pool_
        // during creation could have moved the lists.
        ListFor(objectTemplate).push_back(std::move(entry));
    }
    // A value outside the range, such as -1, leaves the layers as they are.
    if (layer >= MinLayer && layer <= MaxLayer) GameObjectExtensions::SetLayerRecursively(result, layer);
    if (parent != nullptr) {
        result->transform()->SetParent(parent, false);
        result->transform()->SetLocalPosition(Engine::Vector3::zero);
    }
    return result;
}

// The block flag is left alone, so a blocked instance stays reserved after its release.
void PersistentObjectPool::Release(Engine::GameObject* instance) {
    if (instance != nullptr) instance->SetActive(false);
}

void PersistentObjectPool::RemoveUnusedInstances() {
    std::vector<const Engine::GameObject*> emptied;
    for (auto& [objectTemplate, entries] : pool_) {
        const bool hadEntries = !entries.empty();
        for (auto i = static_cast<std::ptrdiff_t>(entries.size()) - 1; i >= 0; --i) {
            // A copy of the shared pointer, so the entry outlives its erasure from the list.
            auto entry = entries[static_cast<std::size_t>(i)];
            Engine::GameObject* instance = entry->Instance();
            // An active instance is in use: destroying it would pull it from under its user.
            if (instance != nullptr && instance->activeSelf()) continue;
            // Active entries were skipped above, so only rounds spent inactive or destroyed count
            // towards the threshold.
            if (!entry->CanBeRemoved()) continue;
            if (instance != nullptr) {
                // The map is keyed by the bare address, so the key has to go before the object
                // does.
                objectsBlockedForUsage_.erase(instance);
                Engine::Object::Destroy(instance);
            }
            entries.erase(entries.begin() + i);
            poolTracker_->RecordInstanceDestroyed(id_, *objectTemplate);
        }
        if (hadEntries && entries.empty()) emptied.push_back(objectTemplate);
    }
    // Emptied templates are removed after the loop, since erasing from pool_ while iterating over
    // it would invalidate the iteration.
    std::erase_if(pool_, [&](const auto& p) {
        return std::find(emptied.begin(), emptied.end(), p.first) != emptied.end();
    });
}

// Takes back active instances too, so users must no longer rely on theirs afterwards.
void PersistentObjectPool::ReturnAllInstancesToPersistedLocation() {
    Engine::Transform* holder = locations_->GetLocation(id_);
    for (auto& [objectTemplate, entries] : pool_) {
        for (auto it = entries.rbegin(); it != entries.rend(); ++it)
            PutAway(**it, holder);
    }
    objectsBlockedForUsage_.clear();
}

void PersistentObjectPool::SetBlockUsageState(Engine::GameObject* instance, bool blockUsage) {
    if (instance == nullptr) return;
    if (!blockUsage) {
        // The map saves a search through the lists. Comparing Instance() guards against a stale
        // key, as an entry answers null once its object is destroyed.
        auto known = objectsBlockedForUsage_.find(instance);
        if (known != objectsBlockedForUsage_.end() && known->second->Instance() == instance) {
            known->second->SetBlockUsage(false);
            objectsBlockedForUsage_.erase(known);
            return;
        }
    }
    for (auto& [objectTemplate, entries] : pool_) {
        for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
            if ((*it)->Instance() != instance) continue;
            (*it)->SetBlockUsage(blockUsage);
            objectsBlockedForUsage_.emplace(instance, *it);
            return;
        }
    }
}

void PersistentObjectPool::AddInstanceToPool(const Engine::GameObject* objectTemplate,
                                             bool keepThroughoutGameSession) {
    auto entry = CreateEntry(objectTemplate, keepThroughoutGameSession);
    ListFor(objectTemplate).push_back(entry);
    PutAway(*entry, locations_->GetLocation(id_));
}

std::int32_t
PersistentObjectPool::GetAmountOfPrefabInstancesInPool(const Engine::GameObject* objectTemplate) const {
    // Searches by itself because ListFor would add a list for an unknown template. The size
    // includes active and blocked entries, and destroyed ones not yet dropped.
    auto it =
        std::find_if(pool_.begin(), pool_.end(), [&](const auto& p) { return p.first == objectTemplate; });
    return it == pool_.end() ? 0 : static_cast<std::int32_t>(it->second.size());
}

std::shared_ptr<IPersistentObjectPool>
PersistentObjectPoolsCache::GetOrCreate(const std::string& id,
                                        std::shared_ptr<IPersistentObjectFactory> factory) {
    // A new id yields an empty slot, filled just below; the factory is ignored when the pool
    // exists.
    auto& pool = cache_[id];
    if (!pool)
        pool = std::make_shared<PersistentObjectPool>(id, locations_, poolTracker_, std::move(factory));
    return pool;
}

PersistentObjectPoolSystem::PersistentObjectPoolSystem(
    std::shared_ptr<IPersistentPoolsSessionInitializer> sessionInitializer)
    : poolTrackingStatus(std::make_shared<PersistentObjectPoolTrackingStatus>()) {
    auto tracker = std::make_shared<PersistentObjectPoolTracker>(poolTrackingStatus);
    poolTrackingDataMap = tracker;
    poolTracker = tracker;
    persistentObjectPoolsCache = std::make_shared<PersistentObjectPoolsCache>(
        std::make_shared<PersistentObjectPoolLocations>(), tracker);
    // Runs last because the initializer may create pools at once, and these need the finished
    // cache with its holders and tracker.
    sessionInitializer->InitializeGameSession(persistentObjectPoolsCache);
}

} // namespace KorvaneModules::PersistentObjectPooling
