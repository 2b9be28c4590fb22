/*
 * Wires the settings store to its storage, cloud synchronizer and analytics, and gives developers
 * commands that work on the live store. Build makes the full set and returns it as one system
 * object, while BuildManager makes only the store from parts the caller supplies; both construct
 * the store, migrate the storage and then initialize, in that order. The console commands share no
 * state with the builder: they look up the current store on each call. The registration function
 * at the end publishes the types to reflection, and the commands only in development builds.
 */
#include "services/user_settings/UserSettingsSystem.h"

#include "base/build/DevelopmentBuild.h"
#include "base/logging/Log.h"
#include "base/reflection/TypeRegistry.h"
#include "core/console/ConsoleCommand.h"
#include "core/json/JsonText.h"
#include "core/signed_prefs/PlayerPrefsSignedString.h"
#include "core/system_info/ISystemInfo.h"
#include "platform/engine/loop/Application.h"
#include "services/user_settings/LogCategory.h"
#include "services/user_settings/StorageMigration.h"
#include "services/user_settings/UserSettingsAnalytics.h"
#include "services/user_settings/UserSettingsCloudSynchronizer.h"
#include "services/user_settings/UserSettingsInitialization.h"
#include "services/user_settings/UserSettingsManagerLifecycle.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace Korvane {

namespace {

namespace Api = KorvaneModules::KorvaneCloud::Api;
namespace Sync = KorvaneModules::KorvaneCloud::Synchronization;
using KorvaneModules::JSON::Hashtable;
using KorvaneModules::JSON::JsonText;
using KorvaneModules::JSON::Value;
using KorvaneModules::KorvaneLogging::Log;
using Logging::UserSettingsLogCategory;

// The export's stand-ins for the back end's document and user ids.
constexpr const char* kExportDocumentId = "5f0c9a3e2b7d41a6c8e91d20";
constexpr const char* kExportUserId = "5f0c9a3e2b7d41a6c8e91d21";

// Logs an error and returns null when there is no current store, so the commands need only a null
// check and a return, with no message of their own.
UserSettingsManager* Store() {
    UserSettingsManager* store = UserSettingsManager::Instance();
    if (store == nullptr)
        Log::Error(UserSettingsLogCategory::Instance(),
                   [] { return std::string("No user settings store is composed"); });
    return store;
}

} // namespace

// Follows the same order as Build, but passes null for the cloud synchronizer and creates no
// lifecycle object. Pending saves therefore have no frame-end trigger here, and the caller has to
// apply them.
std::shared_ptr<UserSettingsManager> UserSettingsSystemBuilder::BuildManager(
    std::shared_ptr<IStorage> storage, std::shared_ptr<ISettingsProviderRepository> providers,
    std::shared_ptr<IUserStore> userStore, UserSettingsInitializationData initializationData) {
    // Copied out first because initializationData is moved into the store below, while the
    // migration still needs the converter after that.
    auto versionConverter = initializationData.versionConverter;
    auto dirtyTracking =
        std::make_shared<DirtyTrackingUsingMd5>(std::make_shared<PersistableStateAsString>());
    auto manager = std::make_shared<UserSettingsManager>(
        0, nullptr, std::make_shared<ProductionUserSettingsValidation>(), storage, std::move(dirtyTracking),
        std::move(providers), std::move(initializationData), std::move(userStore));
    // The migration writes the per-provider records the load then reads.
    FullUserSettingsStorageMigration(*manager, *manager, *storage, std::move(versionConverter))
        .MigrateToDomainStorage();
    manager->Initialize();
    return manager;
}

// Only stores the collaborators. Nothing is created, migrated or loaded until Build runs, so a
// builder can be made early and have its providers set before then.
UserSettingsSystemBuilder::UserSettingsSystemBuilder(
    std::shared_ptr<Api::IRequestFactory> requestFactory,
    std::shared_ptr<KorvaneModules::ApplicationLifeCycle::IApplicationLifeCycleEvents>
        applicationLifeCycleEvents,
    std::shared_ptr<Sync::ICloudSynchronizer> cloudSynchronizer,
    std::shared_ptr<UserSettingsInitializationData> userSettingsInitializationData,
    std::shared_ptr<IUserSettingsProvider> userSettingsProvider,
    std::shared_ptr<KorvaneModules::SystemInfoHelperModule::ISystemInfo> systemInfo,
    std::shared_ptr<KorvaneModules::Analytics::IAnalytics> analytics)
    : requestFactory_(std::move(requestFactory)),
      applicationLifeCycleEvents_(std::move(applicationLifeCycleEvents)),
      cloudSynchronizer_(std::move(cloudSynchronizer)),
      userSettingsInitializationData_(std::move(userSettingsInitializationData)),
      userSettingsProvider_(std::move(userSettingsProvider)), systemInfo_(std::move(systemInfo)),
      analytics_(std::move(analytics)) {}

// Composes the parts around a circular need: the store takes the synchronizer in its constructor,
// while the synchronizer's runners and selector take the store. The synchronizer is therefore
// created bare, given to the store, and completed by InjectDependencies once the rest exists. Keep
// that call ahead of the registration with the cloud passes, which could otherwise reach a
// synchronizer without its runners.
std::shared_ptr<KorvaneModules::Foundation::ISystem> UserSettingsSystemBuilder::Build() {
    // A copy, with default values when none was supplied, so the code below can read its fields
    // without a null check.
    const UserSettingsInitializationData initializationData =
        userSettingsInitializationData_ ? *userSettingsInitializationData_ : UserSettingsInitializationData{};
    // One instance is shared by the store, the selector and the synchronizer, so the user id the
    // selector attaches after a switch is set on the object the other two were given.
    auto userStore =
        std::make_shared<UserStore>(std::make_shared<KorvaneModules::KorvanePrefs::PlayerPrefsSignedString>(
            UserStore::Domain, UserStore::Key));
    auto cloudSynchronizer = std::make_shared<UserSettingsCloudSynchronizer>();
    auto reporter = std::make_shared<KorvaneModules::UserSettings::Analytics::AnalyticsReporter>(analytics_);
    auto storage = std::make_shared<KorvanePlayerPrefsStorage>();
    // Evaluated on each Build: a provider list set by the caller wins, otherwise a new one is made
    // over the default type registry.
    auto providerRepository = providers ? providers
                                        : std::make_shared<SettingsProviderUtilities>(
                                              KorvaneModules::ReflectionUtilities::TypeRegistry::Default());
    auto dirtyTracking =
        std::make_shared<DirtyTrackingUsingMd5>(std::make_shared<PersistableStateAsString>());
    auto manager = std::make_shared<UserSettingsManager>(
        0, cloudSynchronizer, std::make_shared<ProductionUserSettingsValidation>(), storage,
        std::move(dirtyTracking), std::move(providerRepository), initializationData, userStore);
    // The migration writes the per-provider records the load then reads; the load subscribes the
    // store to the synchronizer before anything can run it.
    FullUserSettingsStorageMigration(*manager, *manager, *storage, initializationData.versionConverter)
        .MigrateToDomainStorage();
    manager->Initialize();
    // The returned pointer can be dropped because the component holds its own shared_ptr to the
    // store and its object survives scene changes. Created after Initialize, so the frame-end hook
    // is not installed on a store that has yet to load.
    UserSettingsManagerLifecycle::Create(manager);

    // The store is passed twice because it fills two roles for this runner, as it does for the
    // next one. The request factory may be null here, and it is handed on unchecked.
    auto patchRunner = std::make_shared<PatchRequestRunner>(*manager, *manager, requestFactory_);
    auto createRunner = std::make_shared<CreateRequestRunner>(*manager, *manager, requestFactory_);
    auto getRunner =
        std::make_shared<GetRequestRunner>(*manager, applicationLifeCycleEvents_, requestFactory_);
    auto application = std::make_shared<KorvaneModules::RuntimeTools::EngineApplication>();
    // Falls back to the client's own provider, so the selector built below is given a non-null one
    // to ask.
    auto provider = userSettingsProvider_ ? userSettingsProvider_
                                          : std::make_shared<Client::UserSettings::UserSettingsProvider>();
    // The decorator goes on the outside, so an answer is reported after the inner selector has
    // applied it. The selector keeps plain references to the store, as both local and cloud cache,
    // so the store must outlive it.
    auto selector = std::make_shared<UserSettingsSelectorAnalyticsDecorator>(
        std::make_shared<UserSettingsSelector>(*manager, *manager, userStore, std::move(provider),
                                               std::move(application), initializationData.versionConverter),
        reporter);
    // Initialized before it is handed over, so the synchronizer receives it ready for use.
    auto interruptedPatch = std::make_shared<InterruptedUserSettingsPatch>(*storage, *manager);
    interruptedPatch->Initialize();
    // The store goes in as a raw pointer: it was itself given a shared_ptr to this synchronizer,
    // and owning pointers in both directions could form a cycle that is never freed. The store
    // must therefore outlive the synchronizer's use of it.
    cloudSynchronizer->InjectDependencies(std::move(patchRunner), std::move(createRunner),
                                          std::move(getRunner), userStore, std::move(selector), manager.get(),
                                          std::move(interruptedPatch), reporter);
    // The cloud passes hold it from here on.
    std::make_shared<UserSettingsSynchronizer>(cloudSynchronizer, cloudSynchronizer_)->Register();
    // The system shares ownership of the store and the synchronizer, and the getter factory is
    // built over that same store, so getters and direct users work on one set of settings.
    return std::make_shared<UserSettingsSystem>(manager, cloudSynchronizer,
                                                std::make_shared<UserSettingsGetterFactory>(manager));
}

// Only builds the path and creates nothing. Export makes the folder when needed; an import before
// that finds no file unless the folder was made by hand.
std::string UserSettingsConsoleCommands::OutputFolder() {
    return (std::filesystem::path(Engine::Application::persistentDataPath()) / "Output").string();
}

// Writes both halves of the current settings inside a full document, with fixed ids and zero
// versions around them. The settings come from the store in memory, so changes that are not yet
// saved are included.
void UserSettingsConsoleCommands::ExportUserSettings() {
    UserSettingsManager* store = Store();
    if (store == nullptr) return;
    Hashtable document;
    document.Set("_id", Value(kExportDocumentId));
    document.Set("privateSettings", Value(store->GetPrivateSettings()));
    document.Set("publicSettings", Value(store->GetPublicSettings()));
    document.Set("user", Value(kExportUserId));
    document.Set("version", Value(0));
    document.Set("__v", Value(0));
    const std::filesystem::path folder = OutputFolder();
    // Does nothing when the folder already exists, and throws if it cannot be created.
    std::filesystem::create_directories(folder);
    const std::filesystem::path path = folder / ExportFile;
    // Truncates, so each export replaces the previous one; binary mode keeps line ends as written
    // on every platform.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << JsonText::Write(Value(std::move(document)), true, 2);
    file.close();
    // Checked after close because buffered text may reach the disk only then. The stream also
    // stays failed after an unsuccessful open or write, so this one test covers all three cases.
    if (!file) throw System::IOException("Could not write " + path.string());
}

// Reads the whole file, restores the store from it and applies the save at once. A missing file or
// a failed restore is logged and ends the command before that save.
void UserSettingsConsoleCommands::ImportUserSettings() {
    UserSettingsManager* store = Store();
    if (store == nullptr) return;
    // Import reads a different file name from the one export writes, so an exported file must be
    // renamed or copied to be read back, and a new export cannot overwrite a prepared import.
    const std::filesystem::path path = std::filesystem::path(OutputFolder()) / ImportFile;
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        const std::string name = path.string();
        // Captures its own copy of the name, so the message does not depend on this function's
        // locals whenever the log builds it.
        Log::Error(UserSettingsLogCategory::Instance(), [name] { return "File not found: " + name; });
        return;
    }
    std::ostringstream text;
    // An empty file inserts no characters, which marks only the text stream as failed; Restore
    // then receives an empty string and its result decides what is logged.
    text << file.rdbuf();
    if (!store->Restore(text.str())) {
        Log::Error(UserSettingsLogCategory::Instance(),
                   [] { return std::string("Failed to import user settings from file."); });
        return;
    }
    Log::Info(UserSettingsLogCategory::Instance(),
              [] { return std::string("Successfully imported user settings from file."); });
    // The screens and services already running read their states before the import replaced them
    // (home keeps the old lives): they show the imported ones from the next start.
    Log::Info(UserSettingsLogCategory::Instance(), [] { return std::string(RestartNote); });
    // Applied here without waiting for the end of the frame, unlike in RestoreFromString.
    store->ApplyPendingSave();
}

void UserSettingsConsoleCommands::RestoreFromString(std::string userSettingsJson) {
    UserSettingsManager* store = Store();
    if (store == nullptr) return;
    // Written at the next frame end; the outcome is in the store's own log.
    store->Restore(userSettingsJson);
}

// Logs just the two halves, without the ids and version fields that the export adds, so the output
// is not a full document.
void UserSettingsConsoleCommands::SettingsToString() {
    UserSettingsManager* store = Store();
    if (store == nullptr) return;
    Hashtable settings;
    settings.Set("privateSettings", Value(store->GetPrivateSettings()));
    settings.Set("publicSettings", Value(store->GetPublicSettings()));
    const std::string text = JsonText::Write(Value(std::move(settings)));
    Log::Info(UserSettingsLogCategory::Instance(), [text] { return text; });
}

// Names the types for lookup through reflection. The strings are separate from the C++ names, so
// renaming a class or field here in code does not change the name it is registered under.
void RegisterUserSettingsTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry) {
    auto assembly = registry.Assembly("com.zarozudidado.usersettings");
    assembly.Interface<IUserSettings>("Korvane.IUserSettings");
    assembly.Interface<IUserSettingsGetterFactory>("Shared.UserSettings.Module.IUserSettingsGetterFactory");
    assembly.Class<BakedSettingsMap>("KorvaneModules.UserSettings.BakedSettingsMap");
    assembly.Class<UserSettingsInitializationData>(
        "KorvaneModules.UserSettings.UserSettingsInitializationData");
    assembly.Interface<IUserSettingsCloudSynchronizer>(
        "KorvaneModules.UserSettings.IUserSettingsCloudSynchronizer");
    assembly.Class<UserSettingsSystem>("KorvaneModules.UserSettings.UserSettingsSystem")
        .Implements<KorvaneModules::Foundation::ISystem>()
        .Field("userSettings", &UserSettingsSystem::userSettings)
        .Field("userSettingsCloudSynchronizer", &UserSettingsSystem::userSettingsCloudSynchronizer)
        .Field("userSettingsGetterFactory", &UserSettingsSystem::userSettingsGetterFactory);
    // The seven parameter names follow the order of the constructor types above them. A new
    // constructor argument needs its type and its name added at the same position in both lists.
    assembly.Class<UserSettingsSystemBuilder>("KorvaneModules.UserSettings.UserSettingsSystemBuilder")
        .Implements<KorvaneModules::Foundation::ISystemBuilder>()
        .Constructor<std::shared_ptr<Api::IRequestFactory>,
                     std::shared_ptr<KorvaneModules::ApplicationLifeCycle::IApplicationLifeCycleEvents>,
                     std::shared_ptr<Sync::ICloudSynchronizer>,
                     std::shared_ptr<UserSettingsInitializationData>, std::shared_ptr<IUserSettingsProvider>,
                     std::shared_ptr<KorvaneModules::SystemInfoHelperModule::ISystemInfo>,
                     std::shared_ptr<KorvaneModules::Analytics::IAnalytics>>(
            {.Parameters = {"requestFactory", "applicationLifeCycleEvents", "cloudSynchronizer",
                            "userSettingsInitializationData", "userSettingsProvider", "systemInfo",
                            "analytics"}});
    // Everything below is left out of other builds, so a type that the game itself needs must be
    // registered above this line.
    if (!Brisevale::Build::IsDevelopmentBuild()) return;
    using KorvaneModules::ReflectionUtilities::Attr;
    using KorvaneModules::RuntimeConsole::ConsoleCommand;
    constexpr auto None = KorvaneModules::RuntimeConsole::ConsoleCommandOptions::None;
    // RestoreFromString is the one command that takes an argument, so it alone lists a parameter
    // name.
    assembly.Class<UserSettingsConsoleCommands>("KorvaneModules.UserSettings.UserSettingsConsoleCommands")
        .Static()
        .StaticMethod("ExportUserSettings", &UserSettingsConsoleCommands::ExportUserSettings,
                      {.Attributes = {Attr(ConsoleCommand("UserSettings", "ExportUserSettings",
                                                          "Export user settings to a file", None))}})
        .StaticMethod("ImportUserSettings", &UserSettingsConsoleCommands::ImportUserSettings,
                      {.Attributes = {Attr(ConsoleCommand("UserSettings", "ImportUserSettings",
                                                          "Import user settings from file", None))}})
        .StaticMethod("RestoreFromString", &UserSettingsConsoleCommands::RestoreFromString,
                      {.Parameters = {"userSettingsJson"},
                       .Attributes = {Attr(ConsoleCommand("UserSettings", "RestoreFromString",
                                                          "Restores user settings from a string", None))}})
        .StaticMethod("SettingsToString", &UserSettingsConsoleCommands::SettingsToString,
                      {.Attributes = {Attr(ConsoleCommand("UserSettings", "SettingsToString",
                                                          "Prints user settings as a string", None))}});
}

} // namespace Korvane
