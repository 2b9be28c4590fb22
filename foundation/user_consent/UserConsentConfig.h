#pragma once

#include "core/json/Record.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace KorvaneModules::UserConsent {

struct CountryEntry {
    // Compared exactly with the device locale's country code.
    std::optional<std::string> CountryCode;
};

struct CountryCodeContainer {
    std::optional<std::vector<CountryEntry>> Countries;
};

// Configuration key "UserConsent": the consent popup shows while active, for a player who has
// not consented, in the listed countries.
struct UserConsentConfig {
    bool IsActive = false;
    std::shared_ptr<CountryCodeContainer> CountryFilter;
    std::optional<std::string> TermsOfServiceURL;
    std::optional<std::string> PrivacyPolicyURL;
};

void DescribeJson(KorvaneModules::JSON::RecordBuilder<CountryEntry>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<CountryCodeContainer>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<UserConsentConfig>& r);

} // namespace KorvaneModules::UserConsent
