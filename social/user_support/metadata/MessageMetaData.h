#pragma once

#include "core/json/Value.h"

#include <memory>
#include <vector>

namespace KorvaneModules::Analytics {
class IInstallId;
}
namespace KorvaneModules::Localization {
class IApplicationQuery;
}
namespace KorvaneModules::SystemInfoHelperModule {
class ISystemInfo;
}

namespace KorvaneModules::UserSupport::DataProviders {

// What travels as "meta" with every message the player sends: texts or nested tables.
class IMessageMetaData {
public:
    virtual ~IMessageMetaData() = default;
    virtual JSON::Hashtable CreateMetaData() = 0;
};

// Merges its providers' tables in registration order; a later value replaces an earlier one.
class MessageMetaDataRegistry final : public IMessageMetaData {
public:
    void Register(std::shared_ptr<IMessageMetaData> provider) { providers_.push_back(std::move(provider)); }
    JSON::Hashtable CreateMetaData() override;

private:
    std::vector<std::shared_ptr<IMessageMetaData>> providers_;
};

// The device and the install: what the staff need to reproduce a report.
class InstallIdMessageMetaData final : public IMessageMetaData {
public:
    InstallIdMessageMetaData(std::shared_ptr<KorvaneModules::Analytics::IInstallId> installId,
                             std::shared_ptr<SystemInfoHelperModule::ISystemInfo> systemInfo,
                             std::shared_ptr<Localization::IApplicationQuery> application);
    JSON::Hashtable CreateMetaData() override;

private:
    std::shared_ptr<KorvaneModules::Analytics::IInstallId> installId_;
    std::shared_ptr<SystemInfoHelperModule::ISystemInfo> systemInfo_;
    std::shared_ptr<Localization::IApplicationQuery> application_;
};

} // namespace KorvaneModules::UserSupport::DataProviders
