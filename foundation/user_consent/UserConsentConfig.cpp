/*
 * Binds the three consent records to JSON, with each overload giving a record's type name and the
 * key that fills each member. The records nest: the config holds a country container, which holds
 * a list of entries.
 */
#include "foundation/user_consent/UserConsentConfig.h"

namespace KorvaneModules::UserConsent {

void DescribeJson(KorvaneModules::JSON::RecordBuilder<CountryEntry>& r) {
    r.Name("KorvaneModules.UserConsent.CountryEntry").Field("CountryCode", &CountryEntry::CountryCode);
}

// The key differs from the member: "CountryConsentRequirements" fills Countries.
void DescribeJson(KorvaneModules::JSON::RecordBuilder<CountryCodeContainer>& r) {
    r.Name("KorvaneModules.UserConsent.CountryCodeContainer")
        .Field("CountryConsentRequirements", &CountryCodeContainer::Countries);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<UserConsentConfig>& r) {
    r.Name("KorvaneModules.UserConsent.UserConsentConfig")
        .Field("isActive", &UserConsentConfig::IsActive)
        .Field("countryFilter", &UserConsentConfig::CountryFilter)
        .Field("termsOfServiceURL", &UserConsentConfig::TermsOfServiceURL)
        .Field("privacyPolicyURL", &UserConsentConfig::PrivacyPolicyURL);
}

} // namespace KorvaneModules::UserConsent
