/*
 * Supplies small state types with short JSON names, the provider list that assigns them to
 * sections, and in-memory replacements for local storage. Store wires these into an initialized
 * manager. Because the storage is shared by pointer, a test can inspect what the manager wrote, or
 * build a second Store on it to imitate a restart.
 */
#pragma once

#include "core/json/Record.h"
#include "services/user_settings/Storage.h"
#include "services/user_settings/UserSettingsManager.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace UserSettingsTests {

struct CoinsState {
    std::int32_t coins = 0;
    std::vector<std::string> tags;
};
// The short names become the last part of a patch path, so coins in the section "coins" is
// privateSettings.coins.c. Renaming one breaks tests that compare JSON text.
inline void DescribeJson(KorvaneModules::JSON::RecordBuilder<CoinsState>& r) {
    r.Name("Tests.CoinsState").Field("c", &CoinsState::coins).Field("t", &CoinsState::tags);
}

struct FlagState {
    bool shown = false;
};
inline void DescribeJson(KorvaneModules::JSON::RecordBuilder<FlagState>& r) {
    r.Name("Tests.FlagState").Field("s", &FlagState::shown);
}

// The one state that TestProviders marks public, so its data belongs to the public settings.
struct BadgeState {
    std::int32_t level = 0;
};
inline void DescribeJson(KorvaneModules::JSON::RecordBuilder<BadgeState>& r) {
    r.Name("Tests.BadgeState").Field("l", &BadgeState::level);
}

// Not in TestProviders; a test that needs a map field passes its own provider list to Store.
struct CountsState {
    std::map<std::string, std::int32_t> counts;
};
inline void DescribeJson(KorvaneModules::JSON::RecordBuilder<CountsState>& r) {
    r.Name("Tests.CountsState").Field("n", &CountsState::counts);
}

// A state class that no provider names.
struct UnlistedState {
    std::int32_t value = 0;
};
inline void DescribeJson(KorvaneModules::JSON::RecordBuilder<UnlistedState>& r) {
    r.Name("Tests.UnlistedState").Field("v", &UnlistedState::value);
}

// The flag selects public (true) or private (false) settings, and the name identifies the section
// within them.
inline std::vector<Korvane::SettingsProvider> TestProviders() {
    return {Korvane::MakeSettingsProvider<CoinsState>("coins", false),
            Korvane::MakeSettingsProvider<FlagState>("flag", false),
            Korvane::MakeSettingsProvider<BadgeState>("badge", true)};
}

// These keys repeat the names and flags given in TestProviders: a private "coins" ends in
// PrivateUserSettings_coins, a public "badge" in PublicUserSettings_badge. Change both together.
constexpr const char* kCoinsKey = "UserSettingsManagerLocalPrivateUserSettings_coins";
constexpr const char* kFlagKey = "UserSettingsManagerLocalPrivateUserSettings_flag";
constexpr const char* kBadgeKey = "UserSettingsManagerLocalPublicUserSettings_badge";

// One stored text in memory.
class MemoryText final : public KorvaneModules::KorvanePrefs::ILocalStorageString {
public:
    void Save(const std::string& data) override { text = data; }
    // A missing text and a saved empty one both load as "", so only Exists tells them apart.
    std::string Load() override { return text.value_or(""); }
    bool Exists() override { return text.has_value(); }
    void Delete() override { text.reset(); }
    std::optional<std::string> text;
};

// Local storage in memory, with every write and flush recorded.
class MemoryStorage final : public Korvane::IStorage {
public:
    // Writing one key twice leaves one value but two entries in writes, so tests can check the
    // order and number of writes.
    void SetSecuredString(const std::string& key, const std::string& value) override {
        values[key] = value;
        writes.push_back(key);
    }
    std::string GetSecuredString(const std::string& key, const std::string& defaultValue) override {
        auto found = values.find(key);
        return found == values.end() ? defaultValue : found->second;
    }
    bool Has(const std::string& key) override { return values.contains(key); }
    // Only counts the call; values can be read back as soon as they are set, flushed or not.
    void Save() override { ++flushes; }
    // Flags are kept apart from the strings: they don't appear in writes, and Has doesn't find
    // them.
    void SetBool(const std::string& key, bool value) override { bools[key] = value; }
    // Checking contains first keeps operator[] from inserting an entry for a key that was only
    // read.
    bool GetBool(const std::string& key) override { return bools.contains(key) && bools[key]; }

    std::map<std::string, std::string> values;
    std::map<std::string, bool> bools;
    std::vector<std::string> writes;
    int flushes = 0;
};

struct Store {
    // By default there is neither a user store nor a cloud synchronizer, so the manager gets local
    // storage alone; a test passes in just the parts it is about.
    explicit Store(std::shared_ptr<MemoryStorage> storage,
                   std::vector<Korvane::SettingsProvider> providers = TestProviders(),
                   Korvane::UserSettingsInitializationData data = {},
                   std::shared_ptr<Korvane::IUserSettingsDataValidation> validation =
                       std::make_shared<Korvane::ProductionUserSettingsValidation>(),
                   std::shared_ptr<Korvane::IUserStore> userStore = nullptr,
                   std::shared_ptr<Korvane::IUserSettingsCloudSynchronizer> cloudSynchronizer = nullptr)
        : manager(std::make_shared<Korvane::UserSettingsManager>(
              0, std::move(cloudSynchronizer), std::move(validation), storage,
              std::make_shared<Korvane::DirtyTrackingUsingMd5>(
                  std::make_shared<Korvane::PersistableStateAsString>()),
              std::make_shared<Korvane::FixedSettingsProviders>(std::move(providers)), std::move(data),
              std::move(userStore))) {
        // Runs during construction, so a test puts whatever the manager should find at startup
        // into the storage before creating the Store.
        manager->Initialize();
    }
    std::shared_ptr<Korvane::UserSettingsManager> manager;
};

} // namespace UserSettingsTests
