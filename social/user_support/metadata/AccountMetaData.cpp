/*
 * Gathers the ids by which an account is known into one table: the external login, the cloud
 * device and the cloud user. Each group is added only when the account reports it, so a missing id
 * key means no such identity, while an empty value means the account reported one whose text was
 * absent. Without an account the table is empty.
 */
#include "social/user_support/metadata/AccountMetaData.h"

#include "services/account/Account.h"
#include "services/analytics/ExternalAccountRepository.h"
#include "services/cloud/sync/DeviceRegistration.h"
#include "services/cloud/sync/UserRegistration.h"

namespace KorvaneModules::UserSupport::DataProviders {

namespace {

JSON::Value Text(const std::optional<std::string>& value) {
    return value.has_value() ? JSON::Value(*value) : JSON::Value();
}

} // namespace

JSON::Hashtable AccountMessageMetaData::CreateMetaData() {
    JSON::Hashtable meta;
    if (account_ == nullptr) return meta;
    const std::shared_ptr<KorvaneModules::Analytics::ExternalUser> externalUser = account_->GetExternalUser();
    if (externalUser != nullptr && account_->IsUserLoggedIn()) {
        // The access token stays out: the table is read by people.
        meta.Set("DisplayName", JSON::Value(externalUser->DisplayName));
        meta.Set("ExternalAccountID", JSON::Value(externalUser->Id));
        meta.Set("AccountType", JSON::Value(externalUser->AccountType));
        if (!externalUser->Email.empty()) meta.Set("Email", JSON::Value(externalUser->Email));
    }
    // The check and the getter are separate calls, so the pointer is tested again: a null device
    // still yields both keys, with empty values.
    if (account_->HasValidCloudDevice()) {
        const auto device = account_->GetCloudDevice();
        meta.Set("KorvaneDeviceID", device ? Text(device->CloudId) : JSON::Value());
        meta.Set("PlayerId", device ? Text(device->PlayerId) : JSON::Value());
    }
    if (account_->HasValidCloudUser()) {
        const auto user = account_->GetCloudUser();
        meta.Set("KorvaneUserID", user ? Text(user->CloudId) : JSON::Value());
    }
    return meta;
}

} // namespace KorvaneModules::UserSupport::DataProviders
