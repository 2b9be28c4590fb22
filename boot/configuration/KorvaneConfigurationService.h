#pragma once

#include "boot/configuration/ConfigurationCore.h"

#include <memory>
#include <optional>
#include <string_view>

namespace KorvaneModules::Configuration::Core {

// Owns the three copies of the configuration and decides which one the game runs on.
class KorvaneConfigurationService {
public:
    static constexpr const char* DOMAIN_NAMESPACE = "Configuration";

    // Where the service reads from; every part left null is the game's own.
    struct Sources {
        std::shared_ptr<IVersionCodeHelper> versionCodeHelper;
        std::shared_ptr<IEngineResources> engineResources;
        const ReflectionUtilities::TypeRegistry* registry = nullptr;
        // The configuration built into the game when absent; an empty text means none.
        std::optional<std::string_view> shippedConfiguration;
    };

    KorvaneConfigurationService() : KorvaneConfigurationService(Sources{}) {}
    explicit KorvaneConfigurationService(Sources sources);

    // The first populate: the persisted copy, or the embedded default stored anew.
    void Initialize();
    // Merges the update into the persisted copy and replaces the records of the modules it names.
    // An update that cannot be read (a bad "Version", modules failing with their fallback) is
    // logged and changes nothing.
    void Update(const JSON::Hashtable& update);
    void Reset();

    template <class T> std::shared_ptr<T> GetConfiguration() {
        return std::static_pointer_cast<T>(GetConfigurationOfType(typeid(T)));
    }
    std::shared_ptr<void> GetConfigurationOfType(std::type_index type);
    IConfigurationTypesRepository& TypesRepository() { return *configurationTypesRepository_; }
    IEventSender& Events() { return *eventSender_; }

private:
    bool PopulateRepository(const JSON::Hashtable& raw);

    std::shared_ptr<IEventSender> eventSender_;
    std::shared_ptr<IPersistentConfiguration> persistentConfiguration_;
    std::shared_ptr<IEmbeddedConfigurationGetter> embeddedConfigurationGetter_;
    std::shared_ptr<IRepositoryController> configurationRepositoryController_;
    std::shared_ptr<IConfigurationTypesRepository> configurationTypesRepository_;
};

} // namespace KorvaneModules::Configuration::Core
