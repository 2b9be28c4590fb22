#pragma once

#include "core/json/Value.h"

#include <cstdint>
#include <string>

namespace KorvaneModules::UserSupport {

// What a progress backup holds, as the player is shown it before restoring.
struct BackupSummary {
    std::int32_t MaxReachedLevel = 0;
    std::int32_t Coins = 0;
};

// When the support screens ask for permission to send notifications. The game's provider fills it
// from its module, whose own defaults apply when the module is absent.
struct UserSupportConfiguration {
    bool AskForNotificationAuthorizationRequestAfterBoot = false;
    std::int32_t NotificationAuthorizationRequestRepeatStep = 0;
};

class IUserSupportBackupRestorer {
public:
    virtual ~IUserSupportBackupRestorer() = default;
    virtual bool TryRestore(const std::string& backupData) = 0;
};

class IUserSupportBackupDetailsProvider {
public:
    virtual ~IUserSupportBackupDetailsProvider() = default;
    virtual BackupSummary GetCurrentUserSettingsDetails() = 0;
    virtual BackupSummary GetNewBackupSummary(const std::string& rawBackupData) = 0;
};

// What the game attaches to every message the player sends.
class IClientMessageMetaDataProvider {
public:
    virtual ~IClientMessageMetaDataProvider() = default;
    virtual void AddUserSettings(JSON::Hashtable& privateUserSettings,
                                 JSON::Hashtable& publicUserSettings) = 0;
    virtual void AddCustomData(JSON::Hashtable& customData) = 0;
    virtual bool UserIsPaying() = 0;
};

class IUserSupportConfigurationProvider {
public:
    virtual ~IUserSupportConfigurationProvider() = default;
    virtual UserSupportConfiguration GetConfiguration() = 0;
};

} // namespace KorvaneModules::UserSupport
