#pragma once

#include "core/di/SystemComposition.h"
#include "liveops/live_version/LiveVersionManager.h"

#include <memory>
#include <string>

namespace KorvaneModules::Configuration {
class IConfigurationGetterFactory;
}
namespace KorvaneModules::ReflectionUtilities {
class TypeRegistry;
}

namespace KorvaneModules::LiveVersionManager {

// Opens the installed app's page in the platform's store.
class IAppStoreLauncher {
public:
    virtual ~IAppStoreLauncher() = default;
    virtual void OpenCurrentStore() = 0;
};

// A desktop build has no store to send the player to: the request is logged and nothing opens.
class DesktopAppStoreLauncher final : public IAppStoreLauncher {
public:
    void OpenCurrentStore() override;
};

// The installed build's version name, as the platform reports it.
class ISemanticVersionProvider {
public:
    virtual ~ISemanticVersionProvider() = default;
    virtual std::string Current() = 0;
};

class SemanticVersionProvider final : public ISemanticVersionProvider {
public:
    std::string Current() override;
};

class LiveVersionSystem final : public Foundation::ISystem {
public:
    std::shared_ptr<ILiveVersionManager> liveVersionManager;
};

class LiveVersionSystemBuilder final : public Foundation::ISystemBuilder {
public:
    LiveVersionSystemBuilder(
        std::shared_ptr<IUpdateNotificationGate> gate, std::shared_ptr<IAppStoreLauncher> storeLauncher,
        std::shared_ptr<Configuration::IConfigurationGetterFactory> configurationGetterFactory)
        : gate_(std::move(gate)), storeLauncher_(std::move(storeLauncher)),
          configurationGetterFactory_(std::move(configurationGetterFactory)) {}

    std::shared_ptr<Foundation::ISystem> Build() override;
    std::type_index GetSystemType() override { return typeid(LiveVersionSystem); }

private:
    std::shared_ptr<IUpdateNotificationGate> gate_;
    std::shared_ptr<IAppStoreLauncher> storeLauncher_;
    std::shared_ptr<Configuration::IConfigurationGetterFactory> configurationGetterFactory_;
};

void RegisterLiveVersionTypes(ReflectionUtilities::TypeRegistry& registry);

} // namespace KorvaneModules::LiveVersionManager
