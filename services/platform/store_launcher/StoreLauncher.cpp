/*
 * Puts together the address of a store page, logs it, and opens it in development builds. The
 * three open calls of BaseStoreLauncher differ only in the suffix they choose and meet in
 * OpenUrlPrefix, which alone decides whether anything is opened. The factory, the system builder
 * and the client composer all end in a Google Play launcher whose game id is the running app's
 * bundle identifier.
 */
#include "services/platform/store_launcher/StoreLauncher.h"

#include "base/build/DevelopmentBuild.h"
#include "base/logging/Log.h"
#include "base/reflection/TypeRegistry.h"
#include "boot/constants/ConstantsProvider.h"
#include "core/system_info/SystemInfoHelper.h"
#include "platform/engine/loop/Application.h"
#include "services/platform/store_launcher/LogCategory.h"

namespace KorvaneModules::AppStoreLauncher {

using KorvaneLogging::Log;

void BaseStoreLauncher::OpenCurrentStore() {
    OpenUrlPrefix(gameId_);
}

// Uses the caller's id for this call only; gameId_ stays as it was.
void BaseStoreLauncher::OpenStoreForGameId(const std::string& gameId) {
    OpenUrlPrefix(gameId);
}

void BaseStoreLauncher::OpenStoreForUserReview() {
    // Most stores have no review page of their own: their plain page is the normal way there.
    if (reviewUrlSuffix_.empty())
        Log::Info(Logging::LogCategory::Instance(), [] {
            return std::string("Can not open store page for review do to missing reviewUrlSuffix parameter. "
                               "Opening store page instead");
        });
    // With an empty suffix this asks for the same page as OpenCurrentStore. With game id 123 and
    // the suffix ?action=write-review it passes on 123?action=write-review.
    OpenUrlPrefix(gameId_ + reviewUrlSuffix_);
}

// Appends the suffix exactly as given, with no escaping, so callers must pass text that already
// fits an address. Without a prefix there is no address to build, and the call ends with a
// warning.
void BaseStoreLauncher::OpenUrlPrefix(const std::string& urlSuffix) {
    if (urlPrefix_.empty()) {
        Log::Warning(Logging::LogCategory::Instance(), [&] {
            // Names the launcher's own game even when another game's page was asked for; that
            // other id shows up in urlSuffix.
            return "Can not launch store page for game " + gameId_ + " due to missing url path: " + urlSuffix;
        });
        return;
    }
    const std::string url = urlPrefix_ + urlSuffix;
    Log::Info(Logging::LogCategory::Instance(), [&] { return "Store page: " + url; });
    if (Brisevale::Build::IsDevelopmentBuild()) Engine::Application::OpenURL(url);
}

void NullStoreLauncher::NoStore() {
    Log::Info(Logging::LogCategory::Instance(), [] {
        return std::string(
            "No store was launched, since no store launcher was available for the current application.");
    });
}

std::shared_ptr<IStoreLauncher> StoreLauncherFactory::GetPlatformStoreLauncher() {
    return std::make_shared<StoreLauncherGooglePlay>(
        SystemInfoHelperModule::SystemInfoHelper::BundleIdentifier());
}

// Each call makes a new system with a new launcher, so nothing is shared between two builds.
std::shared_ptr<Foundation::ISystem> AppStoreLauncherSystemBuilder::Build() {
    auto system = std::make_shared<AppStoreLauncherSystem>();
    system->storeLauncher = StoreLauncherFactory(constantsProvider_).GetPlatformStoreLauncher();
    return system;
}

// Makes the launcher directly, without the factory. The config is left unread, which is why its
// null default is acceptable.
AppStoreLauncherClientSystemComposer::AppStoreLauncherClientSystemComposer(
    std::shared_ptr<AppStoreLauncherClientConfig> /*config*/)
    : storeLauncher(std::make_shared<StoreLauncherGooglePlay>(
          SystemInfoHelperModule::SystemInfoHelper::BundleIdentifier())) {}

// The registered names are plain strings, independent of the C++ ones: the config and the composer
// are listed under Client although their C++ namespace is KorvaneModules. Renaming a class does
// not rename its entry.
void RegisterAppStoreLauncherTypes(ReflectionUtilities::TypeRegistry& registry) {
    auto package = registry.Assembly("com.zarozudidado.appstorelauncher");
    package.Interface<IStoreLauncher>("KorvaneModules.AppStoreLauncher.IStoreLauncher");
    package.Class<AppStoreLauncherClientConfig>("Client.AppStoreLauncher.AppStoreLauncherClientConfig")
        .Constructor();
    package
        .Class<AppStoreLauncherClientSystemComposer>(
            "Client.AppStoreLauncher.AppStoreLauncherClientSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<AppStoreLauncherClientConfig>>({.Parameters = {"config"}})
        .Field("storeLauncher", &AppStoreLauncherClientSystemComposer::storeLauncher);
    package.Class<AppStoreLauncherSystem>("KorvaneModules.AppStoreLauncher.AppStoreLauncherSystem")
        .Implements<Foundation::ISystem>()
        .Field("storeLauncher", &AppStoreLauncherSystem::storeLauncher);
    package
        .Class<AppStoreLauncherSystemBuilder>("KorvaneModules.AppStoreLauncher.AppStoreLauncherSystemBuilder")
        .Implements<Foundation::ISystemBuilder>()
        .Constructor<std::shared_ptr<Foundation::IConstantsProvider>>({.Parameters = {"constantsProvider"}});
}

} // namespace KorvaneModules::AppStoreLauncher
