#pragma once

#include "core/json/Record.h"

#include <optional>
#include <string>

namespace KorvaneModules::ExternalAccountsSynchronization::Configuration {

// The switch of one external account type; a type without an entry is disabled.
struct AccountTypeConfiguration {
    std::optional<std::string> AccountType;
    bool Enabled = false;
};

void DescribeJson(KorvaneModules::JSON::RecordBuilder<AccountTypeConfiguration>& r);

} // namespace KorvaneModules::ExternalAccountsSynchronization::Configuration
