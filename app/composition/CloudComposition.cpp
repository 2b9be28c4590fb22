#include "app/composition/CloudComposition.h"

#include "base/reflection/TypeRegistry.h"
#include "levels/abstractions/LevelSession.h"
#include "services/analytics/ExternalAccountRepository.h"

namespace Code::BootStrapping {

Engine::Subscription
LevelSessionEndedEventsFromLevelSessions::AddSessionEnded(std::function<void()> handler) {
    // The handler moves into the lambda, which drops the session argument. The subscription
    // returned is the event source's own, so the caller holds the registration itself.
    return levelSessionEvents_->AddSessionEnded(
        [handler = std::move(handler)](const auto& /*session*/) { handler(); });
}

Fibers::Routine
AccountProfileAccessFromProfiles::Synchronize(KorvaneModules::AccountModule::ProfileBox result) {
    // Only the chosen branch is evaluated, so result is moved once. The fallback is a member, not
    // a temporary, and so lives as long as this adapter.
    return profileAccess_ ? profileAccess_->Synchronize(std::move(result))
                          : none_.Synchronize(std::move(result));
}

Fibers::Routine
AccountProfileAccessFromProfiles::EnsureProfileExists(KorvaneModules::AccountModule::ProfileBox result) {
    return profileAccess_ ? profileAccess_->EnsureProfileExists(std::move(result))
                          : none_.EnsureProfileExists(std::move(result));
}

Fibers::Routine AccountProfileAccessFromProfiles::SetProfileInformation(
    std::string profileName, std::shared_ptr<KorvaneModules::ProfileSynchronization::Avatar> avatar,
    KorvaneModules::AccountModule::ProfileRequestBox result) {
    return profileAccess_
               ? profileAccess_->SetProfileInformation(std::move(profileName), std::move(avatar),
                                                       std::move(result))
               : none_.SetProfileInformation(std::move(profileName), std::move(avatar), std::move(result));
}

// LevelSessionEndedEventsFromLevelSessions is not registered, since CloudAdaptersComposer creates
// it and offers it through its field.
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
