#pragma once

#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"
#include "core/json/Value.h"
#include "services/user_settings/UserSettingsManager.h"
#include "services/user_settings/UserSettingsSelection.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Client::UserSettings {

struct StartingInventoryAmount {
    std::string Item;
    std::int32_t Amount = 0;
};

class IInventoryItemLimits {
public:
    virtual ~IInventoryItemLimits() = default;
    // 0 when the item has no configured limit.
    virtual std::int32_t GetLimit(const std::string& item) = 0;
};

class IStartingInventoryAmountRetriever {
public:
    virtual ~IStartingInventoryAmountRetriever() = default;
    virtual StartingInventoryAmount Get() = 0;
};

// A new player starts with as many lives as the configured life limit.
class LivesStartingInventoryAmountRetriever final : public IStartingInventoryAmountRetriever {
public:
    static constexpr const char* LifeItem = "Life";
    explicit LivesStartingInventoryAmountRetriever(std::shared_ptr<IInventoryItemLimits> limits)
        : limits_(std::move(limits)) {}
    StartingInventoryAmount Get() override { return {LifeItem, limits_->GetLimit(LifeItem)}; }

private:
    std::shared_ptr<IInventoryItemLimits> limits_;
};

// The inventory's saved state in the store, as a new save is seeded: the inventory package sits
// above the store, so the game binds this to its own state type.
class IStartingInventoryState {
public:
    virtual ~IStartingInventoryState() = default;
    // Creates the item's entry when missing.
    virtual void SetAmount(Korvane::UserSettingsManager& manager, const std::string& item,
                           std::int32_t amount) = 0;
};

class UserSettingsInitializer {
public:
    UserSettingsInitializer(std::vector<std::shared_ptr<IStartingInventoryAmountRetriever>> retrievers,
                            std::shared_ptr<IStartingInventoryState> inventory)
        : startingInventoryAmountRetrievers_(std::move(retrievers)), inventory_(std::move(inventory)) {}
    // Run once on a fresh install, after the store made default states; amounts below 1 write nothing.
    void ApplyDefaultUserSettings(Korvane::UserSettingsManager& manager);

private:
    std::vector<std::shared_ptr<IStartingInventoryAmountRetriever>> startingInventoryAmountRetrievers_;
    std::shared_ptr<IStartingInventoryState> inventory_;
};

// Repairs loaded tables: an empty key once slipped into the "sk" and "ti" tables of "props".
class UserSettingsPatcher {
public:
    static void PatchUpUserSettings(KorvaneModules::JSON::Hashtable* privateSettings,
                                    KorvaneModules::JSON::Hashtable* publicSettings);
};

class UserSettingsInitializationDataRetriever {
public:
    UserSettingsInitializationDataRetriever(std::shared_ptr<UserSettingsInitializer> initializer,
                                            std::shared_ptr<UserSettingsPatcher> patcher)
        : initializer_(std::move(initializer)), patcher_(std::move(patcher)) {}
    Korvane::UserSettingsInitializationData Get() const;

private:
    std::shared_ptr<UserSettingsInitializer> initializer_;
    std::shared_ptr<UserSettingsPatcher> patcher_;
};

// None of the three questions has a view in this game: each logs that and leaves its answer at
// the default (Cancel), so the device's settings are always kept and no quit dialog shows.
class UserSettingsProvider final : public Korvane::IUserSettingsProvider {
public:
    Fibers::Routine ShowApplicationQuitView() override;
    Fibers::Routine ChooseUserSettingsForUserSwitch(
        std::string loggedInAccountType, Hashtable localPrivateSettings, Hashtable remotePrivateSettings,
        std::shared_ptr<Fibers::EnumeratorResult<Korvane::LoginPickResult>> result) override;
    Fibers::Routine ChooseLocalOrCloudUserSettings(
        Hashtable localPrivateSettings, Hashtable remotePrivateSettings,
        std::shared_ptr<Fibers::EnumeratorResult<Korvane::LoginPickResult>> result) override;
};

class UserSettingsClientSystem final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    UserSettingsClientSystem() : provider(std::make_shared<UserSettingsProvider>()) {}
    std::shared_ptr<Korvane::IUserSettingsProvider> provider;
};

void RegisterUserSettingsClientTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace Client::UserSettings
