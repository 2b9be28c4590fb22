#pragma once

#include "social/user_support/metadata/MessageMetaData.h"

#include <memory>

namespace KorvaneModules::AccountModule {
class IAccount;
}

namespace KorvaneModules::UserSupport::DataProviders {

// Who the player is to the back end, so the staff can find them. No credential ever goes in.
class AccountMessageMetaData final : public IMessageMetaData {
public:
    explicit AccountMessageMetaData(std::shared_ptr<AccountModule::IAccount> account)
        : account_(std::move(account)) {}
    JSON::Hashtable CreateMetaData() override;

private:
    std::shared_ptr<AccountModule::IAccount> account_;
};

} // namespace KorvaneModules::UserSupport::DataProviders
