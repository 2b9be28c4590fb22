/*
 * Supplies the client's side of settings start-up: starting inventory amounts for default settings
 * and a clean-up of stored tables. Both reach the settings manager as callbacks in one data
 * object, so nothing here runs until they are called.
 */
#include "services/user_settings/UserSettingsInitialization.h"

#include "base/reflection/TypeRegistry.h"
#include "platform/engine/core/Debug.h"

namespace Client::UserSettings {

namespace {

using KorvaneModules::JSON::Hashtable;

// Null covers both a missing key and a value that is not an object, so callers need one check.
Hashtable* FindTable(Hashtable& table, const char* key) {
    KorvaneModules::JSON::Value* value = table.Find(key);
    return value == nullptr ? nullptr : value->AsObject();
}

void RemoveEmptyKey(Hashtable& props, const char* key) {
    if (Hashtable* entries = FindTable(props, key)) entries->Remove("");
}

} // namespace

void UserSettingsInitializer::ApplyDefaultUserSettings(Korvane::UserSettingsManager& manager) {
    for (const auto& retriever : startingInventoryAmountRetrievers_) {
        const StartingInventoryAmount starting = retriever->Get();
        // Amounts of zero or below are skipped, leaving that item's entry unwritten.
        if (starting.Amount >= 1) inventory_->SetAmount(manager, starting.Item, starting.Amount);
    }
}

// Edits the private table in place and ignores the public one. For example, props.sk holding the
// keys "" and "a" keeps only "a"; a missing table at any level is left missing.
void UserSettingsPatcher::PatchUpUserSettings(Hashtable* privateSettings, Hashtable*) {
    if (privateSettings == nullptr) return;
    Hashtable* props = FindTable(*privateSettings, "props");
    if (props == nullptr) return;
    RemoveEmptyKey(*props, "sk");
    RemoveEmptyKey(*props, "ti");
}

Korvane::UserSettingsInitializationData UserSettingsInitializationDataRetriever::Get() const {
    Korvane::UserSettingsInitializationData data;
    // Captures a copy of initializer_ instead of this, so the handler does not depend on the
    // retriever staying alive.
    data.defaultSettingsHandler = [initializer = initializer_](Korvane::UserSettingsManager& manager) {
        initializer->ApplyDefaultUserSettings(manager);
    };
    data.versionConverter = [](Hashtable* privateSettings, Hashtable* publicSettings) {
        UserSettingsPatcher::PatchUpUserSettings(privateSettings, publicSettings);
    };
    return data;
}

Fibers::Routine UserSettingsProvider::ShowApplicationQuitView() {
    Engine::Debug::LogError("ShowApplicationQuitView needs implementing");
    co_yield nullptr;
}

Fibers::Routine UserSettingsProvider::ChooseUserSettingsForUserSwitch(
    std::string, Hashtable, Hashtable, std::shared_ptr<Fibers::EnumeratorResult<Korvane::LoginPickResult>>) {
    Engine::Debug::LogError("ChooseUserSettingsForUserSwitch needs implementing");
    co_yield nullptr;
}

Fibers::Routine UserSettingsProvider::ChooseLocalOrCloudUserSettings(
    Hashtable, Hashtable, std::shared_ptr<Fibers::EnumeratorResult<Korvane::LoginPickResult>>) {
    Engine::Debug::LogError("ChooseLocalOrCloudUserSettings needs implementing");
    co_yield nullptr;
}

// The registered names are separate strings, so renaming a C++ type or field does not change them.
void RegisterUserSettingsClientTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry) {
    auto assembly = registry.Assembly("com.zarozudidado.usersettingsclient");
    assembly.Interface<Korvane::IUserSettingsProvider>("KorvaneModules.UserSettings.IUserSettingsProvider");
    assembly.Class<UserSettingsClientSystem>("Client.UserSettings.UserSettingsClientSystem")
        .Implements<KorvaneModules::SystemComposition::ISystemComposer>()
        .Constructor()
        .Field("provider", &UserSettingsClientSystem::provider);
}

} // namespace Client::UserSettings
