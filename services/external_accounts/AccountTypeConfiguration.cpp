/*
 * Binds the JSON keys of one account type switch to its two members under a fixed type name, so
 * renaming a member leaves the format as it is.
 */
#include "services/external_accounts/AccountTypeConfiguration.h"

namespace KorvaneModules::ExternalAccountsSynchronization::Configuration {

void DescribeJson(KorvaneModules::JSON::RecordBuilder<AccountTypeConfiguration>& r) {
    r.Name("KorvaneModules.ExternalAccountsSynchronization.Configuration.AccountTypeConfiguration")
        .Field("AccountType", &AccountTypeConfiguration::AccountType)
        .Field("Enabled", &AccountTypeConfiguration::Enabled);
}

} // namespace KorvaneModules::ExternalAccountsSynchronization::Configuration
