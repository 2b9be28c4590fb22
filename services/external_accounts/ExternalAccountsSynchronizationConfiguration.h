/*
 * Holds the list of account type switches together with the key of its configuration module.
 */
#pragma once

#include "core/json/Record.h"
#include "services/external_accounts/AccountTypeConfiguration.h"

#include <optional>
#include <vector>

namespace KorvaneModules::ExternalAccountsSynchronization::Configuration {

// The "AccountTypes" configuration module: the switches of the external account types.
struct ExternalAccountsSynchronizationConfiguration {
    static constexpr const char* ConfigurationKey = "AccountTypes";

    // A fresh record has an empty list, not an absent one; the type still allows nullopt, so check
    // before walking it.
    std::optional<std::vector<AccountTypeConfiguration>> AccountTypeConfigurations =
        std::vector<AccountTypeConfiguration>();
};

void DescribeJson(KorvaneModules::JSON::RecordBuilder<ExternalAccountsSynchronizationConfiguration>& r);

} // namespace KorvaneModules::ExternalAccountsSynchronization::Configuration
