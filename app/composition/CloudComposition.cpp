#include "app/composition/CloudComposition.h"

#include "base/reflection/TypeRegistry.h"
#include "levels/abstractions/LevelSession.h"
#include "services/analytics/ExternalAccountRepository.h"

namespace Code::BootStrapping {

Engine::Subscription
LevelSessionEndedEventsFromLevelSessions::AddSessionEnded(std::function<void()> handler) {
    return levelSessionEvents_->AddSessionEnded(
        [handler = std::move(handler)](const auto& /*session*/) { handler(); });
}

Fibers::Routine AccountProfileAccessFromProfiles::Synchronize() {
    auto result = std::make_shared<
        Fibers::EnumeratorResult<std::shared_ptr<KorvaneModules::ProfileSynchronization::IProfile>>>();
    if (profileAccess_) co_yield profileAccess_->Synchronize(result);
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
    package.Class<AccountProfileAccessFromProfiles>("Code.BootStrapping.AccountProfileAccessFromProfiles")
        .Implements<KorvaneModules::AccountModule::IAccountProfileAccess>()
        .Constructor<std::shared_ptr<KorvaneModules::ProfileSynchronization::IProfileAccess>>(
            {.Parameters = {"profileAccess"}});
    package.Class<CloudAdaptersComposer>("Code.BootStrapping.CloudAdaptersComposer")
        .Implements<KorvaneModules::SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<KorvaneModules::LevelAbstractions::ILevelSessionEvents>>(
            {.Parameters = {"levelSessionEvents"}})
        .Field("levelSessionEndedEvents", &CloudAdaptersComposer::levelSessionEndedEvents);
}

} // namespace Code::BootStrapping
