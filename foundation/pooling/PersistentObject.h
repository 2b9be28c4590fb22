#pragma once

#include "platform/engine/core/Forward.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/engine/math/Vector3.h"

#include <cstdint>
#include <memory>

namespace KorvaneModules::PersistentObjectPooling {

// Implemented by components of pooled instances that restore their own state when reused.
class IPersistentGameObjectReset {
public:
    virtual ~IPersistentGameObjectReset() = default;
    virtual void Reset() = 0;
};

// One pooled entry: an instance and what it needs to be handed out again in its first shape.
class IPersistentObject {
public:
    virtual ~IPersistentObject() = default;
    // Null once the instance was destroyed.
    virtual Engine::GameObject* Instance() const = 0;
    virtual bool BlockUsage() const = 0;
    virtual void SetBlockUsage(bool value) = 0;
    virtual void Initialize(Engine::GameObject* instance) = 0;
    virtual bool IsReady() const = 0;
    virtual void Reset() = 0;
    virtual bool CanBeRemoved() = 0;
};

class PersistentGameObject final : public IPersistentObject {
public:
    PersistentGameObject(std::int32_t removedIfUnusedForSessionsAmount, bool keepThroughoutGameSession)
        : removedIfUnusedForSessionsAmount_(removedIfUnusedForSessionsAmount),
          keepThroughoutGameSession_(keepThroughoutGameSession) {}

    Engine::GameObject* Instance() const override { return instance_.get(); }
    bool BlockUsage() const override { return blockUsage_; }
    void SetBlockUsage(bool value) override { blockUsage_ = value; }
    // Remembers the instance's local scale, world rotation and own reset component.
    void Initialize(Engine::GameObject* instance) override;
    // Ready while the instance is inactive.
    bool IsReady() const override;
    // Detaches (keeping the world position), restores scale and rotation, zeroes the unused count
    // and runs the instance's own reset.
    void Reset() override;
    // With a threshold of N, an entry never handed out again answers true on the (N+1)-th call.
    bool CanBeRemoved() override;

private:
    std::int32_t removedIfUnusedForSessionsAmount_;
    bool keepThroughoutGameSession_;
    Engine::Ref<Engine::GameObject> instance_;
    IPersistentGameObjectReset* customReset_ = nullptr; // a component of the instance
    std::int32_t unusedForAmountOfSessions_ = 0;
    Engine::Vector3 scale_{1.0f, 1.0f, 1.0f};
    Engine::Quaternion rotation_ = Engine::Quaternion::identity;
    bool blockUsage_ = false;
};

class IPersistentObjectFactory {
public:
    virtual ~IPersistentObjectFactory() = default;
    virtual std::shared_ptr<IPersistentObject> Create(bool keepThroughoutGameSession) = 0;
};

class PersistentGameObjectFactory final : public IPersistentObjectFactory {
public:
    explicit PersistentGameObjectFactory(std::int32_t removedIfUnusedForSessionsAmount)
        : removedIfUnusedForSessionsAmount_(removedIfUnusedForSessionsAmount) {}
    std::shared_ptr<IPersistentObject> Create(bool keepThroughoutGameSession) override {
        return std::make_shared<PersistentGameObject>(removedIfUnusedForSessionsAmount_,
                                                      keepThroughoutGameSession);
    }

private:
    std::int32_t removedIfUnusedForSessionsAmount_;
};

} // namespace KorvaneModules::PersistentObjectPooling
