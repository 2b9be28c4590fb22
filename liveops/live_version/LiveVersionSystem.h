/*
 * Declares the system object that carries the live version manager, the builder that makes it, and
 * the source of the installed version. The builder only stores its dependencies; the work happens
 * in Build, which hands them on to the manager.
 */
#pragma once

#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"
#include "liveops/live_version/LiveVersionManager.h"
#include "services/platform/store_launcher/StoreLauncher.h"

#include <memory>
#include <string>

namespace KorvaneModules::Configuration {
// A forward declaration is enough for the shared_ptr held below. The full type is needed only
// where Build calls the factory.
class IConfigurationGetterFactory;
}

namespace KorvaneModules::LiveVersionManager {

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
    // Null in a freshly constructed system; Build fills it before returning.
    std::shared_ptr<ILiveVersionManager> liveVersionManager;
};

class LiveVersionSystemBuilder final : public Foundation::ISystemBuilder {
public:
    LiveVersionSystemBuilder(
        std::shared_ptr<IUpdateNotificationGate> gate,
        std::shared_ptr<AppStoreLauncher::IStoreLauncher> storeLauncher,
        std::shared_ptr<Configuration::IConfigurationGetterFactory> configurationGetterFactory)
        : gate_(std::move(gate)), storeLauncher_(std::move(storeLauncher)),
          configurationGetterFactory_(std::move(configurationGetterFactory)) {}

    std::shared_ptr<Foundation::ISystem> Build() override;
    // Names the concrete class behind the ISystem pointer from Build, so the two must change
    // together.
    std::type_index GetSystemType() override { return typeid(LiveVersionSystem); }

private:
    std::shared_ptr<IUpdateNotificationGate> gate_;
    std::shared_ptr<AppStoreLauncher::IStoreLauncher> storeLauncher_;
    std::shared_ptr<Configuration::IConfigurationGetterFactory> configurationGetterFactory_;
};

void RegisterLiveVersionTypes(ReflectionUtilities::TypeRegistry& registry);

} // namespace KorvaneModules::LiveVersionManager
