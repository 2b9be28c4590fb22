#pragma once

#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"
#include "core/json/Record.h"
#include "services/user_support/UserSupportConfig.h"
#include "social/user_support/UserSupportGameHooks.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Korvane {
class IUserSettings;
}
namespace KorvaneModules::Items {
class IItems;
}
namespace KorvaneModules::Ads {
class IPayingUserProvider;
class IPayingUserUpdater;
} // namespace KorvaneModules::Ads
namespace KorvaneModules::MainLevelsProgression {
class IMainLevelsProgression;
}
namespace KorvaneModules::Configuration {
class IConfigurationGetterFactory;
}
namespace KorvaneModules::UserSupport {
class IAttachmentsListener;
class ISupportedAttachments;
} // namespace KorvaneModules::UserSupport

namespace Client::UserSupport {

class IAttachmentClaimerRegistry;

// Restores a progress backup that support staff offer: {"publicSettings": {...},
// "privateSettings": {...}}. Whether halves that are missing or not objects are acceptable is the
// store's decision.
class BackupRestorer final : public KorvaneModules::UserSupport::IUserSupportBackupRestorer {
public:
    explicit BackupRestorer(std::shared_ptr<Korvane::IUserSettings> userSettings)
        : userSettings_(std::move(userSettings)) {}
    bool TryRestore(const std::string& backupData) override;

private:
    std::shared_ptr<Korvane::IUserSettings> userSettings_;
};

class UserSettingsBackupSummaryProvider final
    : public KorvaneModules::UserSupport::IUserSupportBackupDetailsProvider {
public:
    UserSettingsBackupSummaryProvider(
        std::shared_ptr<KorvaneModules::Items::IItems> items,
        std::shared_ptr<KorvaneModules::MainLevelsProgression::IMainLevelsProgression> mainLevelsProgression,
        std::shared_ptr<Korvane::IUserSettings> userSettings)
        : items_(std::move(items)), mainLevelsProgression_(std::move(mainLevelsProgression)),
          userSettings_(std::move(userSettings)) {}

    KorvaneModules::UserSupport::BackupSummary GetCurrentUserSettingsDetails() override;
    // Unreadable parts count as absent: no coins, the first level.
    KorvaneModules::UserSupport::BackupSummary GetNewBackupSummary(const std::string& rawBackupData) override;

private:
    std::shared_ptr<KorvaneModules::Items::IItems> items_;
    std::shared_ptr<KorvaneModules::MainLevelsProgression::IMainLevelsProgression> mainLevelsProgression_;
    std::shared_ptr<Korvane::IUserSettings> userSettings_;
};

class ClientMessageMetaDataProvider final
    : public KorvaneModules::UserSupport::IClientMessageMetaDataProvider {
public:
    ClientMessageMetaDataProvider(
        std::shared_ptr<Korvane::IUserSettings> userSettings,
        std::shared_ptr<KorvaneModules::Ads::IPayingUserProvider> payingUserProvider)
        : userSettings_(std::move(userSettings)), payingUserProvider_(std::move(payingUserProvider)) {}

    void AddUserSettings(KorvaneModules::JSON::Hashtable& privateUserSettings,
                         KorvaneModules::JSON::Hashtable& publicUserSettings) override;
    void AddCustomData(KorvaneModules::JSON::Hashtable& customData) override;
    bool UserIsPaying() override;

private:
    std::shared_ptr<Korvane::IUserSettings> userSettings_;
    std::shared_ptr<KorvaneModules::Ads::IPayingUserProvider> payingUserProvider_;
};

class UserSupportConfigurationProvider final
    : public KorvaneModules::UserSupport::IUserSupportConfigurationProvider {
public:
    explicit UserSupportConfigurationProvider(
        std::shared_ptr<KorvaneModules::Configuration::IConfigurationGetterFactory>
            configurationGetterFactory)
        : configurationGetterFactory_(std::move(configurationGetterFactory)) {}
    KorvaneModules::UserSupport::UserSupportConfiguration GetConfiguration() override;

private:
    std::shared_ptr<KorvaneModules::Configuration::IConfigurationGetterFactory> configurationGetterFactory_;
};

// The game's answers to the support package.
class UserSupportIntegrationSystem final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    UserSupportIntegrationSystem(
        std::shared_ptr<Korvane::IUserSettings> userSettings,
        std::shared_ptr<KorvaneModules::Items::IItems> items,
        std::shared_ptr<KorvaneModules::Ads::IPayingUserProvider> payingUserProvider,
        std::shared_ptr<KorvaneModules::Ads::IPayingUserUpdater> payingUserUpdater,
        std::shared_ptr<KorvaneModules::MainLevelsProgression::IMainLevelsProgression> mainLevelsProgression,
        std::shared_ptr<KorvaneModules::Configuration::IConfigurationGetterFactory>
            configurationGetterFactory);

    std::shared_ptr<KorvaneModules::UserSupport::ISupportedAttachments> supportedAttachments;
    std::shared_ptr<IAttachmentClaimerRegistry> attachmentClaimerRegistry;
    std::shared_ptr<KorvaneModules::UserSupport::IAttachmentsListener> attachmentsListener;
    std::shared_ptr<KorvaneModules::UserSupport::IUserSupportBackupRestorer> backupRestorer;
    std::shared_ptr<KorvaneModules::UserSupport::IClientMessageMetaDataProvider>
        clientMessageMetaDataProvider;
    std::shared_ptr<KorvaneModules::UserSupport::IUserSupportBackupDetailsProvider> backupDetailsProvider;
    std::shared_ptr<KorvaneModules::UserSupport::IUserSupportConfigurationProvider> configurationProvider;
};

void RegisterUserSupportIntegrationTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace Client::UserSupport
