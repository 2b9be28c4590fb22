#pragma once

#include "core/di/SystemComposition.h"
#include "foundation/pooling/PersistentObject.h"
#include "foundation/pooling/PersistentObjectPoolTracker.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/GameObject.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace KorvaneModules::PersistentObjectPooling {

// Holder objects, one per pool id, kept across scene loads; reserve instances sit under them.
class IPersistentObjectPoolLocations {
public:
    virtual ~IPersistentObjectPoolLocations() = default;
    virtual Engine::Transform* GetLocation(const std::string& id) = 0;
};

class PersistentObjectPoolLocations final : public IPersistentObjectPoolLocations {
public:
    // Creates "[PersistentObjectPool_ <id>]" the first time (or again if it was destroyed).
    Engine::Transform* GetLocation(const std::string& id) override;

private:
    std::map<std::string, Engine::Ref<Engine::GameObject>> locations_;
};

// A template is the object template asset that instances are made from (ObjectTemplates::Load or
// any object to copy); it must outlive the pool.
class IPersistentObjectPool {
public:
    virtual ~IPersistentObjectPool() = default;
    virtual const std::string& Id() const = 0;
    virtual Engine::GameObject* GetInstance(const Engine::GameObject* objectTemplate, int layer,
                                            Engine::Transform* parent = nullptr,
                                            bool forceNewInstance = false) = 0;
    template <class T>
    T* GetInstance(const Engine::GameObject* objectTemplate, int layer, Engine::Transform* parent = nullptr) {
        Engine::GameObject* instance = GetInstance(objectTemplate, layer, parent, false);
        return instance ? instance->GetComponent<T>() : nullptr;
    }
    virtual void Release(Engine::GameObject* instance) = 0;
    virtual void RemoveUnusedInstances() = 0;
    virtual void ReturnAllInstancesToPersistedLocation() = 0;
    virtual void SetBlockUsageState(Engine::GameObject* instance, bool blockUsage) = 0;
    virtual void AddInstanceToPool(const Engine::GameObject* objectTemplate,
                                   bool keepThroughoutGameSession = false) = 0;
    virtual std::int32_t GetAmountOfPrefabInstancesInPool(const Engine::GameObject* objectTemplate) const = 0;
};

class PersistentObjectPool final : public IPersistentObjectPool {
public:
    static constexpr int MinLayer = 0;
    static constexpr int MaxLayer = 31;

    PersistentObjectPool(std::string id, std::shared_ptr<IPersistentObjectPoolLocations> locations,
                         std::shared_ptr<IPersistentObjectPoolTracker> poolTracker,
                         std::shared_ptr<IPersistentObjectFactory> persistentObjectFactory);

    const std::string& Id() const override { return id_; }
    // Hands out the newest ready, unblocked entry of the template (or a new instance), active,
    // with the layer set down its hierarchy when in 0..31, and at local zero under `parent`.
    Engine::GameObject* GetInstance(const Engine::GameObject* objectTemplate, int layer,
                                    Engine::Transform* parent = nullptr,
                                    bool forceNewInstance = false) override;
    using IPersistentObjectPool::GetInstance;
    // Deactivates what it is given; the entry becomes ready where it stands.
    void Release(Engine::GameObject* instance) override;
    // Destroys entries that went unused for their threshold of rounds. Entries in use (active)
    // are never destroyed: the users still hold them.
    void RemoveUnusedInstances() override;
    void ReturnAllInstancesToPersistedLocation() override;
    void SetBlockUsageState(Engine::GameObject* instance, bool blockUsage) override;
    void AddInstanceToPool(const Engine::GameObject* objectTemplate,
                           bool keepThroughoutGameSession = false) override;
    std::int32_t GetAmountOfPrefabInstancesInPool(const Engine::GameObject* objectTemplate) const override;

private:
    using Entries = std::vector<std::shared_ptr<IPersistentObject>>;
    Entries& ListFor(const Engine::GameObject* objectTemplate);
    std::shared_ptr<IPersistentObject> CreateEntry(const Engine::GameObject* objectTemplate, bool keep);
    void PutAway(IPersistentObject& entry, Engine::Transform* holder);

    std::string id_;
    std::shared_ptr<IPersistentObjectPoolLocations> locations_;
    std::shared_ptr<IPersistentObjectPoolTracker> poolTracker_;
    std::shared_ptr<IPersistentObjectFactory> persistentObjectFactory_;
    std::vector<std::pair<const Engine::GameObject*, Entries>> pool_; // in first-use order
    std::map<const Engine::GameObject*, std::shared_ptr<IPersistentObject>> objectsBlockedForUsage_;
};

class IPersistentObjectPoolsCache {
public:
    virtual ~IPersistentObjectPoolsCache() = default;
    virtual std::shared_ptr<IPersistentObjectPool>
    GetOrCreate(const std::string& id, std::shared_ptr<IPersistentObjectFactory> factory) = 0;
};

// One pool per id; the first factory given for an id wins.
class PersistentObjectPoolsCache final : public IPersistentObjectPoolsCache {
public:
    PersistentObjectPoolsCache(std::shared_ptr<IPersistentObjectPoolLocations> locations,
                               std::shared_ptr<IPersistentObjectPoolTracker> poolTracker)
        : locations_(std::move(locations)), poolTracker_(std::move(poolTracker)) {}
    std::shared_ptr<IPersistentObjectPool>
    GetOrCreate(const std::string& id, std::shared_ptr<IPersistentObjectFactory> factory) override;

private:
    std::shared_ptr<IPersistentObjectPoolLocations> locations_;
    std::shared_ptr<IPersistentObjectPoolTracker> poolTracker_;
    std::map<std::string, std::shared_ptr<IPersistentObjectPool>> cache_;
};

class IPersistentPoolsSessionInitializer {
public:
    virtual ~IPersistentPoolsSessionInitializer() = default;
    virtual void InitializeGameSession(const std::shared_ptr<IPersistentObjectPoolsCache>& poolsCache) = 0;
};

// The pools, their holders and the tracker, built once.
class PersistentObjectPoolSystem : public SystemComposition::ISystemComposer {
public:
    explicit PersistentObjectPoolSystem(
        std::shared_ptr<IPersistentPoolsSessionInitializer> sessionInitializer);

    std::shared_ptr<IPersistentObjectPoolTrackingStatus> poolTrackingStatus;
    std::shared_ptr<IPersistentObjectPoolTrackingDataMap>
        poolTrackingDataMap; // the same tracker as poolTracker
    std::shared_ptr<IPersistentObjectPoolTracker> poolTracker;
    std::shared_ptr<IPersistentObjectPoolsCache> persistentObjectPoolsCache;
};

// Do-nothing variants for where no pooling is wanted.
class MockedPersistentObjectPool final : public IPersistentObjectPool {
public:
    const std::string& Id() const override { return id_; }
    Engine::GameObject* GetInstance(const Engine::GameObject*, int, Engine::Transform* = nullptr,
                                    bool = false) override {
        return nullptr;
    }
    using IPersistentObjectPool::GetInstance;
    void Release(Engine::GameObject*) override {}
    void RemoveUnusedInstances() override {}
    void ReturnAllInstancesToPersistedLocation() override {}
    void SetBlockUsageState(Engine::GameObject*, bool) override {}
    void AddInstanceToPool(const Engine::GameObject*, bool = false) override {}
    std::int32_t GetAmountOfPrefabInstancesInPool(const Engine::GameObject*) const override { return 0; }

private:
    std::string id_ = "mock";
};

class MockedPersistedObjectPoolsCache final : public IPersistentObjectPoolsCache {
public:
    std::shared_ptr<IPersistentObjectPool> GetOrCreate(const std::string&,
                                                       std::shared_ptr<IPersistentObjectFactory>) override {
        return std::make_shared<MockedPersistentObjectPool>();
    }
};

class MockedPersistentObjectPoolsSessionInitializer final : public IPersistentPoolsSessionInitializer {
public:
    void InitializeGameSession(const std::shared_ptr<IPersistentObjectPoolsCache>&) override {}
};

} // namespace KorvaneModules::PersistentObjectPooling
