/*
 * Declares the contracts by which configuration gets from raw JSON tables to typed records.
 * Records are looked up by C++ type and travel as untyped shared pointers, which small templates
 * cast back for the caller. A repository pairs those records with a version and a signal for
 * updates, and per-type getters read through it on demand. The remaining interfaces cover the
 * sources of raw tables and module lists, and the reporting of conflicts.
 */
#pragma once

#include "core/json/Value.h"
#include "foundation/configuration/ConfigurationModule.h"
#include "platform/engine/core/Signal.h"

#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

namespace KorvaneModules::Configuration {

// A module whose object failed to decode in one populate, with the copies involved.
struct ConfigurationConflict {
    ConfigurationModule ConfigurationModule;
    // Either copy may be absent, so test both before reading.
    std::optional<JSON::Hashtable> ConflictingConfiguration;
    std::optional<JSON::Hashtable> FallbackConfiguration;
    // Holds the failure beyond its catch block; std::rethrow_exception brings it back with its
    // original type.
    std::exception_ptr Exception;
};

struct ConfigurationConflicts {
    std::vector<ConfigurationConflict> Conflicts;
};

// Record type to record; a missing type gives null.
class IConfigurationTypeMap {
public:
    virtual ~IConfigurationTypeMap() = default;
    virtual std::shared_ptr<void> GetOfType(std::type_index type) const = 0;
    template <class T> std::shared_ptr<T> Get() const {
        // The cast is unchecked: GetOfType must return an object of exactly the type asked for, or
        // the result is undefined behaviour. Null stays null.
        return std::static_pointer_cast<T>(GetOfType(typeid(T)));
    }
};

class IConfigurationRepository {
public:
    virtual ~IConfigurationRepository() = default;
    virtual std::int32_t GetVersion() = 0;
    // Carries no payload, so a handler has to fetch the new record through a getter.
    virtual Engine::Signal<>& ConfigurationUpdated() = 0;
};

class IConfigurationRepositoryGetter {
public:
    virtual ~IConfigurationRepositoryGetter() = default;
    // The record in force for the type, null when the type is no module.
    virtual std::shared_ptr<void> GetConfigOfType(std::type_index type) = 0;
    template <class T> std::shared_ptr<T> GetConfig() {
        // Unchecked like the cast in the type map, so implementations must key each record by its
        // real type.
        return std::static_pointer_cast<T>(GetConfigOfType(typeid(T)));
    }
};

class IConfigurationRepositorySetter {
public:
    virtual ~IConfigurationRepositorySetter() = default;
    // Version and records arrive in one call, so neither has to be visible without the other.
    virtual void Set(std::int32_t configurationVersion, std::shared_ptr<IConfigurationTypeMap> typeMap) = 0;
};

// Virtual bases give an implementation a single copy of each interface even when it inherits one
// by a second path; otherwise converting to that interface would be ambiguous.
class IConfigurationManager : public virtual IConfigurationRepository,
                              public virtual IConfigurationRepositoryGetter,
                              public virtual IConfigurationRepositorySetter {};

template <class T> class IConfigGetter {
public:
    virtual ~IConfigGetter() = default;
    virtual std::shared_ptr<T> Get() = 0;
};

// Asks the repository on every call, so it always answers the record in force.
template <class T> class ConfigGetter : public IConfigGetter<T> {
public:
    explicit ConfigGetter(std::shared_ptr<IConfigurationRepositoryGetter> repositoryGetter)
        : repositoryGetter_(std::move(repositoryGetter)) {}
    // Nothing is cached: a caller that keeps the returned pointer keeps that record and must call
    // again to see a later one.
    std::shared_ptr<T> Get() override { return repositoryGetter_->template GetConfig<T>(); }

private:
    std::shared_ptr<IConfigurationRepositoryGetter> repositoryGetter_;
};

class IConfigurationGetterFactory {
public:
    virtual ~IConfigurationGetterFactory() = default;
    // A member template cannot be virtual, so implementations steer it through
    // GetRepositoryGetter. Each call builds a new getter that shares ownership of the source and
    // may outlive the factory.
    template <class T> std::shared_ptr<IConfigGetter<T>> GetConfiguration() {
        return std::make_shared<ConfigGetter<T>>(GetRepositoryGetter());
    }
    // What the getters read from; a decorating factory hands out its own.
    virtual std::shared_ptr<IConfigurationRepositoryGetter> GetRepositoryGetter() = 0;
};

class IConfigurationUpdateController {
public:
    virtual ~IConfigurationUpdateController() = default;
    virtual void Update(const JSON::Hashtable& rawConfiguration) = 0;
    virtual void ResetRepository() = 0;
};

class IConfigurationEvents {
public:
    virtual ~IConfigurationEvents() = default;
    virtual Engine::Signal<const ConfigurationConflicts&>& ConfigurationConflict() = 0;
};

class IVersionCodeHelper {
public:
    virtual ~IVersionCodeHelper() = default;
    virtual std::string GetVersionCode() = 0;
};

class IEngineResources {
public:
    virtual ~IEngineResources() = default;
    virtual std::optional<std::string> LoadText(const std::string& assetPath) = 0;
};

class IConfigurationModuleReader {
public:
    virtual ~IConfigurationModuleReader() = default;
    virtual std::vector<ConfigurationModule> Read() = 0;
};

class IConfigurationTypesCollector {
public:
    virtual ~IConfigurationTypesCollector() = default;
    virtual std::vector<ConfigurationModule> Collect() = 0;
};

class IEmbeddedConfigurationGetter {
public:
    virtual ~IEmbeddedConfigurationGetter() = default;
    // Returned by reference: the table belongs to the implementation, so copy it to keep it
    // independently.
    virtual const JSON::Hashtable& Get() = 0;
};

class IPersistentConfiguration {
public:
    virtual ~IPersistentConfiguration() = default;
    virtual const JSON::Hashtable& Get() = 0;
    virtual void Save(const JSON::Hashtable& rawConfiguration) = 0;
    virtual bool Exists() = 0;
    virtual void Reset() = 0;
};

} // namespace KorvaneModules::Configuration
