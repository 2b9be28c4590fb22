/*
 * Declares the parts a world is built from: a factory takes a builder id and build data, and a
 * builder receives the entity loader and that data and delivers the world's services. Routines
 * hand back their outcome through a shared EnumeratorResult passed in by the caller. The typed
 * templates turn a C++ type into a type_index for one virtual lookup and cast the untyped answer
 * back.
 */
#pragma once

#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/Routine.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Signal.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

namespace KorvaneModules::GameWorld {

class Entity;
class IGameWorld;

// Finds entity templates by id.
class IEntityLoader {
public:
    virtual ~IEntityLoader() = default;
    virtual bool HasId(const std::string& id) = 0;
    virtual Fibers::Routine PreloadIntoCache(std::string id) = 0;
    // The id is passed by value because a routine can outlive the caller's string; a reference
    // could dangle once it is suspended. The shared result holder stays alive for the same reason.
    virtual Fibers::Routine GetAndCache(std::string id,
                                        std::shared_ptr<Fibers::EnumeratorResult<Entity*>> result) = 0;
    virtual bool TryGetFromCache(const std::string& id, Entity*& entityTemplate) = 0;
    virtual Fibers::Routine UnloadAll() = 0;
};

// The marker of world services.
class IWorldService {
public:
    virtual ~IWorldService() = default;
};

class IWorldServices {
public:
    virtual ~IWorldServices() = default;
    virtual std::shared_ptr<IGameWorld> World() const = 0;
    virtual std::shared_ptr<IEntityLoader> EntityLoader() const = 0;
    virtual std::shared_ptr<IWorldService> GetService(std::type_index type) const = 0;
    // Null when the lookup gives nothing or the service found is not a T, so callers have to
    // check.
    template <class T> std::shared_ptr<T> GetService() const {
        return std::dynamic_pointer_cast<T>(GetService(typeid(T)));
    }
};

// What a builder is handed. A build data type names itself (`TypeName`) for error texts.
class IWorldBuildData {
public:
    virtual ~IWorldBuildData() = default;
    // The answer has lost its type, so an implementation must return a pointer made from exactly
    // the requested type.
    virtual std::shared_ptr<void> Get(std::type_index type, std::string_view typeName) const = 0;
    // The cast is unchecked, as a void pointer carries no type to test. An object stored as a
    // different type, even a derived one, would be misread here.
    template <class T> std::shared_ptr<T> Get() const {
        return std::static_pointer_cast<T>(Get(typeid(T), T::TypeName));
    }
};

class IWorldBuilder {
public:
    virtual ~IWorldBuilder() = default;
    virtual const std::string& Id() const = 0;
    virtual Fibers::Routine
    Build(std::shared_ptr<IEntityLoader> entityLoader, std::shared_ptr<IWorldBuildData> buildData,
          std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<IWorldServices>>> result) = 0;
};

class IWorldBuilderRegistry {
public:
    virtual ~IWorldBuilderRegistry() = default;
    virtual void Register(std::shared_ptr<IWorldBuilder> builder) = 0;
};

class IWorldBuildingFactory {
public:
    virtual ~IWorldBuildingFactory() = default;
    // The caller has to take the returned subscription; nodiscard makes the compiler warn when it
    // is dropped.
    [[nodiscard]] virtual Engine::Subscription
    SubscribeNewWorldBuild(std::function<void(const std::shared_ptr<IWorldServices>&)> handler) = 0;
    virtual Fibers::Routine
    Build(std::string id, std::shared_ptr<IWorldBuildData> buildData,
          std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<IWorldServices>>> result) = 0;
};

// For worlds that need no build data: asking it for anything is an invalid operation.
class EmptyWorldBuildData final : public IWorldBuildData {
public:
    using IWorldBuildData::Get;
    // Overriding one Get hides all base functions of that name, so the using declaration above
    // keeps the typed Get<T>() callable on this class.
    std::shared_ptr<void> Get(std::type_index type, std::string_view typeName) const override;
};

} // namespace KorvaneModules::GameWorld
