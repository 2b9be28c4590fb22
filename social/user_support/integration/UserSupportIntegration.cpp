#include "social/user_support/integration/UserSupportIntegration.h"

#include "base/logging/Log.h"
#include "base/reflection/TypeRegistry.h"
#include "core/json/JsonText.h"
#include "economy/ads/PayingUser.h"
#include "economy/inventory_items/InventoryItemsRecords.h"
#include "economy/items/items_service/IItems.h"
#include "foundation/configuration/ConfigurationInterfaces.h"
#include "foundation/configuration/ConfigurationModule.h"
#include "levels/main_progression/MainLevelsProgression.h"
#include "services/user_settings/IUserSettings.h"
#include "social/user_support/gifts/AttachmentClaiming.h"
#include "social/user_support/gifts/AttachmentKinds.h"
#include "social/user_support/gifts/LogCategory.h"

#include <exception>

namespace Client::UserSupport {

using KorvaneModules::KorvaneLogging::Log;
using KorvaneModules::UserSupport::BackupSummary;

namespace {

const KorvaneModules::JSON::Hashtable* ObjectAt(const KorvaneModules::JSON::Hashtable& document,
                                                const char* key) {
    const KorvaneModules::JSON::Value* value = document.Find(key);
    return value != nullptr ? value->AsObject() : nullptr;
}

} // namespace

bool BackupRestorer::TryRestore(const std::string& backupData) {
    const std::optional<KorvaneModules::JSON::Value> parsed =
        KorvaneModules::JSON::JsonText::Read(backupData);
    const KorvaneModules::JSON::Hashtable* document = parsed ? parsed->AsObject() : nullptr;
    if (document == nullptr) {
        Log::Warning(Logging::LogCategory::Instance(),
                     [] { return std::string("A backup that is not a JSON object was refused"); });
        return false;
    }
    if (!userSettings_->Restore(ObjectAt(*document, "publicSettings"),
                                ObjectAt(*document, "privateSettings")))
        return false;
    userSettings_->SaveLocalSettings();
    return true;
}

BackupSummary UserSettingsBackupSummaryProvider::GetCurrentUserSettingsDetails() {
    BackupSummary summary;
    summary.Coins = items_->GetAmount(KorvaneModules::GameItems::GameItemId("Inventory", "Coin"));
    summary.MaxReachedLevel = mainLevelsProgression_->CurrentLevelIndex() + 1;
    return summary;
}

BackupSummary UserSettingsBackupSummaryProvider::GetNewBackupSummary(const std::string& rawBackupData) {
    BackupSummary summary;
    summary.MaxReachedLevel = 1;
    try {
        auto inventory =
            userSettings_->GetSettingsFromRawData<KorvaneModules::InventoryItems::PersistableState>(
                rawBackupData);
        if (inventory != nullptr && inventory->HasItem("Coin")) summary.Coins = inventory->Get("Coin");
    } catch (const std::exception& e) {
        const std::string what = e.what();
        Log::Warning(Logging::LogCategory::Instance(),
                     [what] { return "The backup's inventory is unreadable: " + what; });
    }
    try {
        auto progression =
            userSettings_
                ->GetSettingsFromRawData<KorvaneModules::MainLevelsProgression::MainLevelsProgressionState>(
                    rawBackupData);
        if (progression != nullptr && progression->MainLevelIndex >= 0)
            summary.MaxReachedLevel = progression->MainLevelIndex + 1;
    } catch (const std::exception& e) {
        const std::string what = e.what();
        Log::Warning(Logging::LogCategory::Instance(),
                     [what] { return "The backup's progression is unreadable: " + what; });
    }
    return summary;
}

void ClientMessageMetaDataProvider::AddUserSettings(KorvaneModules::JSON::Hashtable& privateUserSettings,
                                                    KorvaneModules::JSON::Hashtable& publicUserSettings) {
    userSettings_->UserSettingsToHashTable(privateUserSettings, publicUserSettings);
}

void ClientMessageMetaDataProvider::AddCustomData(KorvaneModules::JSON::Hashtable& customData) {
    customData = KorvaneModules::JSON::Hashtable();
}

bool ClientMessageMetaDataProvider::UserIsPaying() {
    return payingUserProvider_->IsPayingUser();
}

KorvaneModules::UserSupport::UserSupportConfiguration UserSupportConfigurationProvider::GetConfiguration() {
    std::shared_ptr<UserSupportConfig> config;
    if (configurationGetterFactory_ != nullptr) {
        if (auto getter = configurationGetterFactory_->GetConfiguration<UserSupportConfig>())
            config = getter->Get();
    }
    if (config == nullptr) config = std::make_shared<UserSupportConfig>();
    KorvaneModules::UserSupport::UserSupportConfiguration configuration;
    configuration.AskForNotificationAuthorizationRequestAfterBoot =
        config->AskForNotificationAuthorizationRequestAfterBoot;
    configuration.NotificationAuthorizationRequestRepeatStep =
        config->NotificationAuthorizationRequestRepeatStep;
    return configuration;
}

UserSupportIntegrationSystem::UserSupportIntegrationSystem(
    std::shared_ptr<Korvane::IUserSettings> userSettings,
    std::shared_ptr<KorvaneModules::Items::IItems> items,
    std::shared_ptr<KorvaneModules::Ads::IPayingUserProvider> payingUserProvider,
    std::shared_ptr<KorvaneModules::Ads::IPayingUserUpdater> payingUserUpdater,
    std::shared_ptr<KorvaneModules::MainLevelsProgression::IMainLevelsProgression> mainLevelsProgression,
    std::shared_ptr<KorvaneModules::Configuration::IConfigurationGetterFactory> configurationGetterFactory)
    : supportedAttachments(std::make_shared<SupportedAttachments>(
          KorvaneModules::ReflectionUtilities::TypeRegistry::Default())),
      attachmentClaimerRegistry(std::make_shared<AttachmentClaimerRegistry>()),
      attachmentsListener(std::make_shared<AttachmentsListener>(attachmentClaimerRegistry, items,
                                                                payingUserProvider, payingUserUpdater)),
      backupRestorer(std::make_shared<BackupRestorer>(userSettings)),
      clientMessageMetaDataProvider(
          std::make_shared<ClientMessageMetaDataProvider>(userSettings, payingUserProvider)),
      backupDetailsProvider(std::make_shared<UserSettingsBackupSummaryProvider>(
          std::move(items), std::move(mainLevelsProgression), userSettings)),
      configurationProvider(
          std::make_shared<UserSupportConfigurationProvider>(std::move(configurationGetterFactory))) {}

} // namespace Client::UserSupport
