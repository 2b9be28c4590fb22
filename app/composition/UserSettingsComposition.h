#pragma once

#include "base/reflection/Forward.h"
#include "board/engine/tutorials/PersistedDynamicTutorialData.h"
#include "core/di/SystemComposition.h"
#include "levels/main_progression/MainLevelsProgression.h"
#include "services/user_settings/IUserSettings.h"
#include "services/user_settings/SettingsProviderRepository.h"
#include "services/user_settings/UserSettingsInitialization.h"

#include <memory>
#include <span>
#include <string_view>

namespace KorvaneModules::Configuration {
class IConfigurationGetterFactory;
}

namespace KorvaneModules::UserSettings {

// The game's settings providers in their fixed order; the store finds this class by its
// qualified name. "TeamHelpStats" is the only public one.
class BakedSettingsProviders {
public:
    static std::shared_ptr<Korvane::BakedSettingsMap> GetBakedMap();
    // The store's fixed order of the modules' keys; a module's provider whose key it lacks comes
    // after these, in the order of the game's modules.
    static std::span<const std::string_view> FixedKeyOrder();
};

} // namespace KorvaneModules::UserSettings

namespace Code::BootStrapping {

// The store's typed getters for the packages below it, which declare what they read of it.
class MainLevelsProgressionUserSettings final
    : public KorvaneModules::MainLevelsProgression::IMainLevelsProgressionSettings {
public:
    explicit MainLevelsProgressionUserSettings(std::shared_ptr<Korvane::IUserSettings> userSettings)
        : userSettings_(std::move(userSettings)) {}
    KorvaneModules::MainLevelsProgression::MainLevelsProgressionState& GetSettings() override;
    void SaveLocalSettings() override { userSettings_->SaveLocalSettings(); }

private:
    std::shared_ptr<Korvane::IUserSettings> userSettings_;
    // Only for a store without the provider (logged by the store): progress then is not kept.
    KorvaneModules::MainLevelsProgression::MainLevelsProgressionState unsaved_;
};

class DynamicTutorialUserSettings final
    : public KorvaneModules::DynamicLevelTutorials::IDynamicTutorialUserSettings {
public:
    explicit DynamicTutorialUserSettings(std::shared_ptr<Korvane::IUserSettings> userSettings)
        : userSettings_(std::move(userSettings)) {}
    std::shared_ptr<KorvaneModules::DynamicLevelTutorials::PersistedDynamicTutorialState>
    GetSettings() override;
    void SaveLocalSettings() override { userSettings_->SaveLocalSettings(); }

private:
    std::shared_ptr<Korvane::IUserSettings> userSettings_;
};

// The configured limit of an item ("InventoryItems" module): the first entry of that exact name.
class InventoryItemLimitsFromConfig final : public Client::UserSettings::IInventoryItemLimits {
public:
    explicit InventoryItemLimitsFromConfig(
        std::shared_ptr<KorvaneModules::Configuration::IConfigurationGetterFactory>
            configurationGetterFactory)
        : configurationGetterFactory_(std::move(configurationGetterFactory)) {}
    std::int32_t GetLimit(const std::string& item) override;

private:
    std::shared_ptr<KorvaneModules::Configuration::IConfigurationGetterFactory> configurationGetterFactory_;
};

class InventoryStartingState final : public Client::UserSettings::IStartingInventoryState {
public:
    void SetAmount(Korvane::UserSettingsManager& manager, const std::string& item,
                   std::int32_t amount) override;
};

// What a new save starts with and how stored tables are repaired, for the store's builder.
class UserSettingsInitializationSystemComposer final
    : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    explicit UserSettingsInitializationSystemComposer(
        std::shared_ptr<KorvaneModules::Configuration::IConfigurationGetterFactory>
            configurationGetterFactory);
    std::shared_ptr<Korvane::UserSettingsInitializationData> userSettingsInitializationData;
};

void RegisterUserSettingsCompositionTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace Code::BootStrapping
