#pragma once

#include "base/reflection/AssembliesScanner.h"
#include "core/json/Record.h"
#include "core/signed_prefs/ILocalStorageString.h"
#include "foundation/configuration/ConfigurationInterfaces.h"
#include "platform/system/Exceptions.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace KorvaneModules::Configuration {

struct ConfigurationVersion {
    std::int32_t Version = 0;
};
void DescribeJson(JSON::RecordBuilder<ConfigurationVersion>& r);

struct LastStoredBundleVersion {
    std::int32_t BundleVersion = 0;
    // The fingerprint of the embedded default the copy was stored over: a desktop build keeps its
    // version code from build to build, so the code alone would keep an older build's copy.
    std::optional<std::string> EmbeddedDefault;
};
void DescribeJson(JSON::RecordBuilder<LastStoredBundleVersion>& r);

class ConfigurationDeserializeException : public System::Exception {
public:
    explicit ConfigurationDeserializeException(std::exception_ptr inner)
        : System::Exception("Failed to deserialize configuration module"), InnerException(std::move(inner)) {}
    std::exception_ptr InnerException;
};

class ConfigurationData {
public:
    // A "Version" that does not decode is raised to the caller.
    explicit ConfigurationData(JSON::Hashtable rawConfiguration);
    const ConfigurationVersion& GetConfigurationVersion() const { return configurationVersion_; }
    bool Contains(const std::string& configurationName) const {
        return rawConfiguration_.ContainsKey(configurationName);
    }
    const JSON::Hashtable& RawConfiguration() const { return rawConfiguration_; }
    // The module's record from its object, null when the key holds no object.
    std::shared_ptr<void> GetJsonObject(const std::string& key, const JSON::TypeDescriptor& type) const;

private:
    JSON::Hashtable rawConfiguration_;
    ConfigurationVersion configurationVersion_;
};

using InstancesByType = std::unordered_map<std::type_index, std::shared_ptr<void>>;

class ConfigurationTypeMap : public IConfigurationTypeMap {
public:
    explicit ConfigurationTypeMap(std::shared_ptr<const InstancesByType> typesToObjects)
        : typesToObjects_(std::move(typesToObjects)) {}
    std::shared_ptr<void> GetOfType(std::type_index type) const override;

private:
    std::shared_ptr<const InstancesByType> typesToObjects_;
};

struct ConfigurationMapResult {
    std::shared_ptr<ConfigurationTypeMap> ConfigurationTypeMap;
    std::vector<ConfigurationConflict> Conflicts;
    bool ContainsConflicts() const { return !Conflicts.empty(); }
};

class EngineResources : public IEngineResources {
public:
    std::optional<std::string> LoadText(const std::string& assetPath) override;
};

class VersionCodeHelper : public IVersionCodeHelper {
public:
    std::string GetVersionCode() override;
};

class CsvConfigurationModuleReader : public IConfigurationModuleReader {
public:
    CsvConfigurationModuleReader(std::shared_ptr<IEngineResources> engineResources,
                                 const ReflectionUtilities::TypeRegistry* registry = nullptr);
    std::vector<ConfigurationModule> Read() override;

private:
    std::shared_ptr<IEngineResources> engineResources_;
    const ReflectionUtilities::TypeRegistry* registry_;
    std::string resourcesPath_ = ConfigurationBakingPaths::BakedConfigurationModules;
};

class ConfigurationTypesCollector : public IConfigurationTypesCollector {
public:
    ConfigurationTypesCollector(std::shared_ptr<ReflectionUtilities::IAssembliesScanner> assembliesScanner,
                                const ReflectionUtilities::TypeRegistry* registry = nullptr);
    std::vector<ConfigurationModule> Collect() override;

private:
    std::shared_ptr<ReflectionUtilities::IAssembliesScanner> assembliesScanner_;
    const ReflectionUtilities::TypeRegistry* registry_;
};

class BakedConfigurationTypesCollector : public IConfigurationTypesCollector {
public:
    BakedConfigurationTypesCollector(std::shared_ptr<IConfigurationModuleReader> configurationModuleReader,
                                     std::shared_ptr<IConfigurationTypesCollector> fallbackCollector)
        : configurationModuleReader_(std::move(configurationModuleReader)),
          fallbackCollector_(std::move(fallbackCollector)) {}
    std::vector<ConfigurationModule> Collect() override;

private:
    std::shared_ptr<IConfigurationModuleReader> configurationModuleReader_;
    std::shared_ptr<IConfigurationTypesCollector> fallbackCollector_;
};

// The configuration built into the executable (ShippedConfigurationText in the game), parsed once.
class ShippedConfigurationGetter : public IEmbeddedConfigurationGetter {
public:
    explicit ShippedConfigurationGetter(std::string_view text) : text_(text) {}
    const JSON::Hashtable& Get() override;

private:
    std::string_view text_;
    std::optional<JSON::Hashtable> configuration_;
};

class EmbeddedConfigurationRuntimeGetter : public IEmbeddedConfigurationGetter {
public:
    // With a shipped copy, a resources copy that is missing, damaged or lacks a module is made
    // whole from it, so the game never runs its economy on the records' built-in defaults.
    explicit EmbeddedConfigurationRuntimeGetter(
        std::shared_ptr<IEngineResources> engineResources,
        std::shared_ptr<IEmbeddedConfigurationGetter> shipped = nullptr)
        : engineResources_(std::move(engineResources)), shipped_(std::move(shipped)) {}
    const JSON::Hashtable& Get() override;

private:
    void FillFromShipped(JSON::Hashtable& configuration);

    std::shared_ptr<IEngineResources> engineResources_;
    std::shared_ptr<IEmbeddedConfigurationGetter> shipped_;
    std::optional<JSON::Hashtable> defaultConfiguration_;
};

class PersistentConfiguration : public IPersistentConfiguration {
public:
    PersistentConfiguration(std::shared_ptr<KorvanePrefs::ILocalStorageString> storedRawConfiguration,
                            std::shared_ptr<KorvanePrefs::ILocalStorageString> storedBundleVersion,
                            std::shared_ptr<IVersionCodeHelper> versionCodeHelper,
                            std::function<std::string()> embeddedFingerprint = nullptr)
        : storedRawConfiguration_(std::move(storedRawConfiguration)),
          storedBundleVersion_(std::move(storedBundleVersion)),
          versionCodeHelper_(std::move(versionCodeHelper)),
          embeddedFingerprint_(std::move(embeddedFingerprint)) {}
    const JSON::Hashtable& Get() override;
    void Save(const JSON::Hashtable& rawConfiguration) override;
    // The version record matches this app's version code and the configuration record itself is
    // readable: a lost or tampered record must not leave the game on constructor defaults.
    bool Exists() override;
    void Reset() override;

private:
    std::optional<JSON::Hashtable> LoadStored();
    std::optional<std::int32_t> CurrentVersionCode();

    std::shared_ptr<KorvanePrefs::ILocalStorageString> storedRawConfiguration_;
    std::shared_ptr<KorvanePrefs::ILocalStorageString> storedBundleVersion_;
    std::shared_ptr<IVersionCodeHelper> versionCodeHelper_;
    std::function<std::string()> embeddedFingerprint_;
    std::optional<JSON::Hashtable> cachedRawConfiguration_;
};

// A fingerprint of a configuration: the same text for the same content on every run and build.
std::string ConfigurationFingerprint(const JSON::Hashtable& configuration);

class IEventSender : public IConfigurationEvents {
public:
    virtual void SendConfigurationConflicts(const ConfigurationConflicts& conflicts) = 0;
};

class EventSender : public IEventSender {
public:
    Engine::Signal<const ConfigurationConflicts&>& ConfigurationConflict() override {
        return configurationConflict_;
    }
    void SendConfigurationConflicts(const ConfigurationConflicts& conflicts) override;

private:
    Engine::Signal<const ConfigurationConflicts&> configurationConflict_;
};

class IConfigurationFactory {
public:
    virtual ~IConfigurationFactory() = default;
    virtual ConfigurationMapResult GenerateInstances(const ConfigurationData& data) = 0;
};

class ConfigurationFactory : public IConfigurationFactory {
public:
    // `shipped`, when given, is the last fallback of a module the embedded copy cannot decode.
    ConfigurationFactory(std::shared_ptr<IConfigurationTypesCollector> collector,
                         std::shared_ptr<IEmbeddedConfigurationGetter> embeddedConfiguration,
                         std::shared_ptr<IEmbeddedConfigurationGetter> shipped = nullptr);
    // All or nothing: when a module and its embedded fallback both fail, no record changes.
    // A module that is missing from the configuration or not an object there, with no record in
    // force yet, takes the embedded default's.
    ConfigurationMapResult GenerateInstances(const ConfigurationData& data) override;
    const std::vector<ConfigurationModule>& Modules() const { return configurationModules_; }

private:
    std::shared_ptr<void> HandleDeserializeException(const ConfigurationModule& module,
                                                     const ConfigurationData& data, std::exception_ptr error,
                                                     std::vector<ConfigurationConflict>& conflicts);
    // The module decoded from the embedded default, else from the shipped copy; `from` names the
    // copy it came from. Raises when neither decodes and one of them holds the module.
    std::shared_ptr<void> DecodeFallback(const ConfigurationModule& module, const char*& from);

    std::vector<ConfigurationModule> configurationModules_;
    std::shared_ptr<InstancesByType> instancesByType_ = std::make_shared<InstancesByType>();
    std::shared_ptr<IEmbeddedConfigurationGetter> embeddedConfiguration_;
    std::shared_ptr<IEmbeddedConfigurationGetter> shipped_;
};

class IConfigurationTypesRepository {
public:
    virtual ~IConfigurationTypesRepository() = default;
    virtual std::int32_t GetVersion() = 0;
    virtual Engine::Signal<>& ConfigurationUpdated() = 0;
    virtual void Set(const ConfigurationVersion& configurationVersion,
                     std::shared_ptr<IConfigurationTypeMap> typeMap) = 0;
    virtual std::shared_ptr<void> GetConfigOfType(std::type_index type) = 0;
};

class ConfigurationTypesRepository : public IConfigurationTypesRepository {
public:
    std::int32_t GetVersion() override { return configurationVersion_ ? configurationVersion_->Version : 0; }
    Engine::Signal<>& ConfigurationUpdated() override { return configurationUpdated_; }
    void Set(const ConfigurationVersion& version, std::shared_ptr<IConfigurationTypeMap> map) override;
    std::shared_ptr<void> GetConfigOfType(std::type_index type) override;

private:
    std::optional<ConfigurationVersion> configurationVersion_;
    std::shared_ptr<IConfigurationTypeMap> typeMap_;
    Engine::Signal<> configurationUpdated_;
};

class IRepositoryController {
public:
    virtual ~IRepositoryController() = default;
    virtual void PopulateRepository(const JSON::Hashtable& rawConfiguration) = 0;
};

class ConfigurationRepositoryController : public IRepositoryController {
public:
    ConfigurationRepositoryController(std::shared_ptr<IConfigurationTypesRepository> typesRepository,
                                      std::shared_ptr<IConfigurationFactory> factory,
                                      std::shared_ptr<IEventSender> configurationEventSender)
        : typesRepository_(std::move(typesRepository)), factory_(std::move(factory)),
          configurationEventSender_(std::move(configurationEventSender)) {}
    void PopulateRepository(const JSON::Hashtable& rawConfiguration) override;

private:
    std::shared_ptr<IConfigurationTypesRepository> typesRepository_;
    std::shared_ptr<IConfigurationFactory> factory_;
    std::shared_ptr<IEventSender> configurationEventSender_;
};

struct RawConfigurationMerger {
    static JSON::Hashtable Merge(const JSON::Hashtable* update, const JSON::Hashtable* current);
};

} // namespace KorvaneModules::Configuration
