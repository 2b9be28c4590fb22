/*
 * Supplies do-nothing answers for a settings interface, so that a test store overrides just what
 * it needs. Queries return empty, null or false, commands leave everything as it was, and routines
 * finish without waiting for anything.
 */
#pragma once

#include "services/user_settings/IUserSettings.h"

#include <map>
#include <memory>
#include <string>
#include <typeindex>

namespace TestSupport {

// The store's surface with nothing behind it, for test stores that keep a few states in memory
// and implement only GetSettingsOfType and SaveLocalSettings.
class UserSettingsStub : public Korvane::IUserSettings {
public:
    // The stub does not raise either signal itself; a test can do so through the returned
    // reference, and the two are separate objects.
    Engine::Signal<>& SettingsSynced() override { return synced_; }
    Engine::Signal<>& SettingsSaved() override { return saved_; }
    std::map<std::string, std::shared_ptr<void>> GetAllSettings() override { return {}; }
    void SyncUserSettings() override {}
    Fibers::Routine SyncUserSettingsAndWaitForFinish() override { co_return; }
    Fibers::Routine SynchronizeOnLogin(
        std::string,
        std::shared_ptr<Fibers::EnumeratorResult<Korvane::UserSettingsSyncResult>> result) override {
        // Writes a default value into the caller's box, so a value left there earlier is replaced.
        // The box must not be null when the routine runs.
        result->value = {};
        co_return;
    }
    void UserSettingsToHashTable(Hashtable&, Hashtable&) override {}
    // False in both overloads tells the caller that nothing was restored.
    bool Restore(const std::string&) override { return false; }
    bool Restore(const Hashtable*, const Hashtable*) override { return false; }
    std::shared_ptr<void> GetSettingsFromRawDataOfType(std::type_index, const std::string&) override {
        return nullptr;
    }
    std::shared_ptr<void> GetSettingsFromRawDataOfType(std::type_index, const Hashtable*,
                                                       const Hashtable*) override {
        return nullptr;
    }
    void ResetSettingsOfType(std::type_index) override {}
    void HandleUserSwitched(const std::string&) override {}
    void ClearUserCache() override {}
    bool HasCloudData() override { return false; }

private:
    Engine::Signal<> synced_;
    Engine::Signal<> saved_;
};

} // namespace TestSupport
