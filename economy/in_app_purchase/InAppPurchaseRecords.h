#pragma once

#include "core/json/Record.h"
#include "economy/in_app_purchase/InAppProductKorvaneInfo.h"

#include <optional>
#include <vector>

namespace KorvaneModules::InAppPurchase::Config {

// The "IAPConfig" configuration module: the store products the game sells. No list until one
// is sent.
struct IAPConfig {
    static constexpr const char* ConfigurationKey = "IAPConfig";

    std::optional<std::vector<Data::InAppProductKorvaneInfo>> InAppProducts;
};

void DescribeJson(KorvaneModules::JSON::RecordBuilder<IAPConfig>& r);

} // namespace KorvaneModules::InAppPurchase::Config

namespace KorvaneModules::InAppPurchase::Data {

// Whether the player has ever paid, "iap" in the user settings.
struct PersistableState {
    static constexpr const char* SettingsProviderName = "iap";

    bool IsPayingUser = false;

    // Once paid on any copy, paid for good.
    void MergeFromOther(const PersistableState* newState, const PersistableState* lastCloudState) {
        IsPayingUser = IsPayingUser || (newState != nullptr && newState->IsPayingUser) ||
                       (lastCloudState != nullptr && lastCloudState->IsPayingUser);
    }
};

void DescribeJson(KorvaneModules::JSON::RecordBuilder<PersistableState>& r);

} // namespace KorvaneModules::InAppPurchase::Data
