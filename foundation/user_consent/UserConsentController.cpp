/*
 * Decides whether the consent question is due, runs the game's consent view as a nested routine
 * and then records the answer. Acceptance is kept in the player preferences, so later calls end
 * before anything is shown.
 */
#include "foundation/user_consent/UserConsentController.h"

#include "core/analytics/IAnalytics.h"
#include "core/fibers/EnumeratorResult.h"
#include "core/signed_prefs/KorvanePlayerPrefs.h"
#include "core/system_info/SystemInfoHelper.h"
#include "foundation/user_consent/IUserConsentFlowFactory.h"
#include "foundation/user_consent/UserConsentAnalytics.h"
#include "foundation/user_consent/UserConsentConfig.h"

namespace KorvaneModules::UserConsent {

bool UserConsentController::UserHasConsented() {
    return KorvanePlayerPrefs::GetBool(CONSENT_COLLECTED_PREF_KEY, false);
}

void UserConsentController::SetUserHasConsented(bool value) {
    KorvanePlayerPrefs::SetBool(CONSENT_COLLECTED_PREF_KEY, value);
}

bool UserConsentController::ShouldShowPopup() {
    const std::shared_ptr<UserConsentConfig> config = provider_ ? provider_->Config() : nullptr;
    // A null provider or config, an inactive module or earlier consent each means no popup.
    if (!config || !config->IsActive || UserHasConsented()) return false;
    if (!config->CountryFilter || !config->CountryFilter->Countries) return false;
    const std::string country = SystemInfoHelperModule::SystemInfoHelper::GetLocaleCountryCode();
    // The match is exact: an entry "US" does not match a locale code "us", and an entry without a
    // code is skipped.
    for (const CountryEntry& entry : *config->CountryFilter->Countries)
        if (entry.CountryCode && *entry.CountryCode == country) return true;
    return false;
}

Fibers::Routine UserConsentController::TryShowPopup() {
    return Run(shared_from_this());
}

// The by-value pointer keeps the controller alive while the routine is suspended.
Fibers::Routine UserConsentController::Run(std::shared_ptr<UserConsentController> self) {
    if (!self->ShouldShowPopup()) co_return;
    self->onConsentViewShown_.Raise();
    auto accepted = std::make_shared<Fibers::EnumeratorResult<bool>>();
    co_yield self->flowFactory_->CreateConsentFlow(accepted);
    if (accepted->value) {
        // Stored before the signal, so listeners already read consent as true. A decline stores
        // nothing, so a later call may ask again.
        SetUserHasConsented(true);
        self->korvaneAnalytics_->LogEvent(std::make_shared<UserConsentAnalytics::UserConsentEvent>());
        self->onConsentViewClosed_.Raise();
    } else {
        self->onConsentViewDeclined_.Raise();
    }
}

} // namespace KorvaneModules::UserConsent
