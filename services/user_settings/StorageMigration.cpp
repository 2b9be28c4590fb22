/*
 * Moves the two legacy tables into per-provider records, once per install. The tables are read,
 * converted if a converter was given, and lent to the local data cache while the save-all pass
 * writes them out. The done flag is set last and ends every later run at once.
 */
#include "services/user_settings/StorageMigration.h"

#include "base/logging/Log.h"
#include "core/json/JsonText.h"
#include "services/user_settings/LogCategory.h"

namespace Korvane {

// The first three arguments are kept as references and must outlive this object.
FullUserSettingsStorageMigration::FullUserSettingsStorageMigration(
    IUserSettingsSaveAll& saveAll, ILocalDataCache& localDataCache, IStorage& storage,
    UserSettingsInitializationData::VersionConverter versionConverter)
    : saveAll_(saveAll), localDataCache_(localDataCache), storage_(storage),
      versionConverter_(std::move(versionConverter)) {}

KorvaneModules::JSON::Hashtable FullUserSettingsStorageMigration::LoadLegacyTable(const char* name) {
    const std::string text = storage_.GetSecuredString(name, "");
    if (text.empty()) return {};
    const auto parsed = KorvaneModules::JSON::JsonText::Read(text);
    if (parsed && parsed->AsObject() != nullptr) return *parsed->AsObject();
    // Failing here would fail every start of the game; the record stays for inspection.
    const std::string key = name;
    KorvaneModules::KorvaneLogging::Log::Error(Logging::UserSettingsLogCategory::Instance(), [key] {
        return "The legacy user settings record \"" + key + "\" is no JSON object; it migrates as empty";
    });
    return {};
}

void FullUserSettingsStorageMigration::MigrateToDomainStorage() {
    if (storage_.GetBool(MigrationDoneKey)) return;
    // The private record alone decides whether there is anything to migrate; without it the run
    // just sets the flag.
    if (storage_.Has(UserSettingsManager::PrivatePrefix)) {
        auto privateSettings = LoadLegacyTable(UserSettingsManager::PrivatePrefix);
        auto publicSettings = LoadLegacyTable(UserSettingsManager::PublicPrefix);
        // Runs before the tables reach the cache, so the save below sees converted data.
        if (versionConverter_) versionConverter_(&privateSettings, &publicSettings);
        localDataCache_.SetPrivateSettings(&privateSettings);
        localDataCache_.SetPublicSettings(&publicSettings);
        // No checksum is held yet, so this writes every provider into its own record.
        saveAll_.SaveLocalSettingsForAllTypes();
        // The tables are locals of this block, so the cache is reset before they go out of scope.
        localDataCache_.SetPrivateSettings(nullptr);
        localDataCache_.SetPublicSettings(nullptr);
    }
    // Set only after the save has returned: if it throws, the flag stays unset and the next start
    // migrates again.
    storage_.SetBool(MigrationDoneKey, true);
    storage_.Save();
}

} // namespace Korvane
