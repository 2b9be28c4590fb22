/*
 * Tells the JSON layer how to read and write the list of account type switches: one key bound to
 * one optional vector, whose elements are described by AccountTypeConfiguration's own
 * DescribeJson.
 */
#include "services/external_accounts/ExternalAccountsSynchronizationConfiguration.h"

namespace KorvaneModules::ExternalAccountsSynchronization::Configuration {

void DescribeJson(KorvaneModules::JSON::RecordBuilder<ExternalAccountsSynchronizationConfiguration>& r) {
    r.Name("KorvaneModules.ExternalAccountsSynchronization.Configuration."
           "ExternalAccountsSynchronizationConfiguration")
        .Field("AccountTypeConfigurations",
               &ExternalAccountsSynchronizationConfiguration::AccountTypeConfigurations);
}

} // namespace KorvaneModules::ExternalAccountsSynchronization::Configuration
