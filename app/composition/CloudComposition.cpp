#include "app/composition/CloudComposition.h"

#include "foundation/reflection/TypeRegistry.h"
#include "levels/abstractions/LevelSession.h"
#include "services/account/AccountProfileAccess.h"
#include "services/analytics/ExternalAccountRepository.h"

namespace Code::BootStrapping {

Engine::Subscription
LevelSessionEndedEventsFromLevelSessions::AddSessionEnded(std::function<void()> handler) {
    return levelSessionEvents_->AddSessionEnded(
        [handler = std::move(handler)](const auto& /*session*/) { handler(); });
}

void RegisterCloudCompositionTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry) {
    auto package = registry.Assembly("CloudComposition");
    // No external account type exists in this game: the account logs in with none.
    package.Interface<KorvaneModules::Analytics::IExternalAccountRepository>(
        "KorvaneModules.Analytics.IExternalAccountRepository");
    package
        .Class<KorvaneModules::Analytics::ExternalAccountRepository>(
            "KorvaneModules.Analytics.ExternalAccountRepository")
        .Implements<KorvaneModules::Analytics::IExternalAccountRepository>()
        .Constructor();
    // The profile packages are not composed yet: the account has no profile to synchronize.
    package
        .Class<KorvaneModules::AccountModule::NoAccountProfileAccess>(
            "KorvaneModules.AccountModule.NoAccountProfileAccess")
        .Implements<KorvaneModules::AccountModule::IAccountProfileAccess>()
        .Constructor();
    package.Class<CloudAdaptersComposer>("Code.BootStrapping.CloudAdaptersComposer")
        .Implements<KorvaneModules::SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<KorvaneModules::LevelAbstractions::ILevelSessionEvents>>(
            {.Parameters = {"levelSessionEvents"}})
        .Field("levelSessionEndedEvents", &CloudAdaptersComposer::levelSessionEndedEvents);
}

} // namespace Code::BootStrapping
