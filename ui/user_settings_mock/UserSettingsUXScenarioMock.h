#pragma once

#include "services/user_settings/IUserSettings.h"

#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>

namespace Client::UXScenarios {

// An in-memory save-data store for UX scenarios: one default-made state per state type, made on
// first use and then always the same object, whoever the player. It never saves, synchronizes or
// reads anything; its events are never raised. No system of the game composes it.
class UserSettingsUXScenarioMock final : public Korvane::IUserSettings {
public:
    template <class T> std::shared_ptr<T> GetSettings() { return Korvane::IUserSettings::GetSettings<T>(); }
    // Every player's state is the scenario's own.
    template <class T, class User> std::shared_ptr<T> GetFriendSettings(const User&) {
        return GetSettings<T>();
    }
    template <class T> std::shared_ptr<T> GetFriendSettings(const std::string&) { return GetSettings<T>(); }
    template <class T> std::shared_ptr<T> GetSettingsFromRawData(const std::string&) {
        return GetSettings<T>();
    }
    template <class T> std::shared_ptr<T> GetSettingsFromRawData(const Hashtable*, const Hashtable*) {
        return GetSettings<T>();
    }
    // The stored state stays, changes and all.
    template <class T> void ResetSettings() {}

    void Clear() { settings_.clear(); }

    Engine::Signal<>& SettingsSynced() override { return settingsSynced_; }
    Engine::Signal<>& SettingsSaved() override { return settingsSaved_; }
    std::map<std::string, std::shared_ptr<void>> GetAllSettings() override { return {}; }
    std::shared_ptr<void> GetSettingsOfType(std::type_index type) override;
    std::shared_ptr<void> GetOrCreateSettingsOfType(std::type_index type, StateFactory create) override;
    void SaveLocalSettings() override {}
    void SyncUserSettings() override {}
    Fibers::Routine SyncUserSettingsAndWaitForFinish() override { co_return; }
    Fibers::Routine SynchronizeOnLogin(
        std::string,
        std::shared_ptr<Fibers::EnumeratorResult<Korvane::UserSettingsSyncResult>> result) override {
        result->value = {};
        co_return;
    }
    void UserSettingsToHashTable(Hashtable& privateSettings, Hashtable& publicSettings) override {
        privateSettings = Hashtable();
        publicSettings = Hashtable();
    }
    bool Restore(const std::string&) override { return false; }
    bool Restore(const Hashtable*, const Hashtable*) override { return false; }
    std::shared_ptr<void> GetSettingsFromRawDataOfType(std::type_index type, const std::string&) override {
        return GetSettingsOfType(type);
    }
    std::shared_ptr<void> GetSettingsFromRawDataOfType(std::type_index type, const Hashtable*,
                                                       const Hashtable*) override {
        return GetSettingsOfType(type);
    }
    void ResetSettingsOfType(std::type_index) override {}
    void HandleUserSwitched(const std::string&) override {}
    void ClearUserCache() override {}
    bool HasCloudData() override { return false; }

private:
    std::unordered_map<std::type_index, std::shared_ptr<void>> settings_;
    Engine::Signal<> settingsSynced_;
    Engine::Signal<> settingsSaved_;
};

} // namespace Client::UXScenarios
