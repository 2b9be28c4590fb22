#pragma once

#include "services/user_settings/UserSettingsManager.h"

namespace Korvane {

// Once per install: the earlier single-record tables become one record per provider. The legacy
// records stay where they are.
class FullUserSettingsStorageMigration {
public:
    static constexpr const char* MigrationDoneKey = "FullUserSettingsStorageMigrationDone";

    FullUserSettingsStorageMigration(IUserSettingsSaveAll& saveAll, ILocalDataCache& localDataCache,
                                     IStorage& storage,
                                     UserSettingsInitializationData::VersionConverter versionConverter);
    void MigrateToDomainStorage();

private:
    KorvaneModules::JSON::Hashtable LoadLegacyTable(const char* name);

    IUserSettingsSaveAll& saveAll_;
    ILocalDataCache& localDataCache_;
    IStorage& storage_;
    UserSettingsInitializationData::VersionConverter versionConverter_;
};

} // namespace Korvane
