#include "services/platform/store_launcher/StoreLauncher.h"

#include "base/logging/Log.h"
#include "base/reflection/TypeRegistry.h"
#include "services/platform/store_launcher/LogCategory.h"

namespace KorvaneModules::AppStoreLauncher {

namespace {

void NoStore(const std::string& page) {
    KorvaneLogging::Log::Warning(Logging::LogCategory::Instance(), [&] {
        return "There is no app store on this desktop build: " + page + " was not opened.";
    });
}

} // namespace

void DesktopStoreLauncher::OpenCurrentStore() {
    NoStore("the game's page");
}

void DesktopStoreLauncher::OpenStoreForGameId(const std::string& gameId) {
    NoStore("the page of " + gameId);
}

void DesktopStoreLauncher::OpenStoreForUserReview() {
    NoStore("the review form");
}

void RegisterAppStoreLauncherTypes(ReflectionUtilities::TypeRegistry& registry) {
    auto package = registry.Assembly("com.zarozudidado.appstorelauncher");
    package.Interface<IStoreLauncher>("KorvaneModules.AppStoreLauncher.IStoreLauncher");
    package
        .Class<AppStoreLauncherClientSystemComposer>(
            "Client.AppStoreLauncher.AppStoreLauncherClientSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<>()
        .Field("storeLauncher", &AppStoreLauncherClientSystemComposer::storeLauncher);
}

} // namespace KorvaneModules::AppStoreLauncher
