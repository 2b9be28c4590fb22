/*
 * Owns the life of the game's configuration: picks a stored or embedded copy at start, applies it
 * as typed records, and merges later updates into the stored copy. The constructor only wires the
 * parts together; Initialize must run before records are read or updates arrive. Applying goes
 * through PopulateRepository, which turns an exception into false, and Initialize and Update use
 * that result to fall back or to restore the earlier copy.
 */
#include "boot/configuration/KorvaneConfigurationService.h"

#include "base/logging/Log.h"
#include "boot/configuration/LogCategory.h"
#include "boot/configuration/ShippedConfiguration.h"
#include "core/signed_prefs/PlayerPrefsSignedString.h"

namespace KorvaneModules::Configuration::Core {

KorvaneConfigurationService::KorvaneConfigurationService(Sources sources) {
    eventSender_ = std::make_shared<EventSender>();
    auto versionCodeHelper =
        sources.versionCodeHelper ? sources.versionCodeHelper : std::make_shared<VersionCodeHelper>();
    // The configuration and its version record are stored under separate keys. Changing a key or
    // the namespace would make copies already saved on devices unreachable.
    auto storedRawConfiguration =
        std::make_shared<KorvanePrefs::PlayerPrefsSignedString>(DOMAIN_NAMESPACE, "PersistentConfiguration");
    auto storedBundleVersion =
        std::make_shared<KorvanePrefs::PlayerPrefsSignedString>(DOMAIN_NAMESPACE, "LastStoredBundleVersion");
    auto engineResources =
        sources.engineResources ? sources.engineResources : std::make_shared<EngineResources>();
    // An empty text given in the sources switches the shipped fallback off, leaving a null getter.
    // Only a view is kept, so the characters must outlive the service.
    const std::string_view shippedText = sources.shippedConfiguration.value_or(ShippedConfigurationText());
    std::shared_ptr<IEmbeddedConfigurationGetter> shipped;
    if (!shippedText.empty()) shipped = std::make_shared<ShippedConfigurationGetter>(shippedText);
    embeddedConfigurationGetter_ =
        std::make_shared<EmbeddedConfigurationRuntimeGetter>(engineResources, shipped);
    // The fingerprint is computed on first use and then kept inside the closure, hence mutable, so
    // the embedded configuration is not walked again for each check.
    persistentConfiguration_ = std::make_shared<PersistentConfiguration>(
        storedRawConfiguration, storedBundleVersion, versionCodeHelper,
        [embedded = embeddedConfigurationGetter_, fingerprint = std::string()]() mutable {
            if (fingerprint.empty()) fingerprint = ConfigurationFingerprint(embedded->Get());
            return fingerprint;
        });
    configurationTypesRepository_ = std::make_shared<ConfigurationTypesRepository>();
    auto fallbackCollector = std::make_shared<ConfigurationTypesCollector>(
        ReflectionUtilities::RuntimeAssembliesScannerFactory::Create(sources.registry), sources.registry);
    auto reader = std::make_shared<CsvConfigurationModuleReader>(engineResources, sources.registry);
    // The baked module list is the first choice, and the assembly scan is its fallback.
    auto bakedCollector = std::make_shared<BakedConfigurationTypesCollector>(reader, fallbackCollector);
    auto factory =
        std::make_shared<ConfigurationFactory>(bakedCollector, embeddedConfigurationGetter_, shipped);
    configurationRepositoryController_ = std::make_shared<ConfigurationRepositoryController>(
        configurationTypesRepository_, factory, eventSender_);
}

// False means that nothing was applied: the factory builds all records or none, so those already
// in force remain.
bool KorvaneConfigurationService::PopulateRepository(const JSON::Hashtable& raw) {
    try {
        configurationRepositoryController_->PopulateRepository(raw);
        return true;
    } catch (const std::exception& e) {
        // The text is copied into the closure so that the message does not depend on the
        // exception's lifetime.
        std::string error = e.what();
        KorvaneLogging::Log::Error(Logging::LogCategory::Instance(),
                                   [error] { return "Configuration not applied: " + error; });
        return false;
    }
}

void KorvaneConfigurationService::Initialize() {
    // If the app moves from version code 41 to 42, Exists is false and the new embedded copy
    // replaces the stored one, along with updates merged into it.
    if (!persistentConfiguration_->Exists())
        persistentConfiguration_->Save(embeddedConfigurationGetter_->Get());
    if (PopulateRepository(persistentConfiguration_->Get())) return;
    // A stored copy that cannot be applied at all must not leave the game without records.
    persistentConfiguration_->Save(embeddedConfigurationGetter_->Get());
    if (PopulateRepository(persistentConfiguration_->Get())) return;
    // Modules that fail fall back one by one, so what is left is the embedded copy's "Version":
    // run on its modules at version 0 rather than on no records at all.
    JSON::Hashtable unversioned = embeddedConfigurationGetter_->Get();
    // Works on a copy, so the getter's cached configuration keeps its "Version". This variant is
    // not saved, and the next start goes through the normal steps again.
    unversioned.Remove("Version");
    KorvaneLogging::Log::Error(Logging::LogCategory::Instance(), [] {
        return std::string("Embedded configuration applied without its \"Version\"");
    });
    // With an empty table every module counts as missing and takes its fallback. The result is
    // ignored because there is nothing further to try.
    if (!PopulateRepository(unversioned)) PopulateRepository(JSON::Hashtable());
}

void KorvaneConfigurationService::Update(const JSON::Hashtable& update) {
    try {
        // Built only for the exception it may raise, and before any Save, so a rejected update
        // leaves the stored copy untouched.
        ConfigurationData check(update); // a "Version" of the wrong kind rejects the whole update
    } catch (const std::exception& e) {
        std::string error = e.what();
        KorvaneLogging::Log::Error(Logging::LogCategory::Instance(),
                                   [error] { return "Configuration update rejected: " + error; });
        return;
    }
    // Must be a copy: Get returns a reference to state that the next Save may replace, and this
    // value is needed for the rollback.
    JSON::Hashtable previous = persistentConfiguration_->Get();
    // The merged whole is stored, but only the update is applied, since modules it lacks keep
    // their present records. If version 5 is stored and version 6 fails to apply, the copy at 5 is
    // written back.
    persistentConfiguration_->Save(RawConfigurationMerger::Merge(&update, &previous));
    // An update that could not be applied must not come back at the next start either.
    if (!PopulateRepository(update)) persistentConfiguration_->Save(previous);
}

// Leaves the types repository alone; the next start finds no usable copy and saves the embedded
// one.
void KorvaneConfigurationService::Reset() {
    persistentConfiguration_->Reset();
}

std::shared_ptr<void> KorvaneConfigurationService::GetConfigurationOfType(std::type_index type) {
    return configurationTypesRepository_->GetConfigOfType(type);
}

} // namespace KorvaneModules::Configuration::Core
