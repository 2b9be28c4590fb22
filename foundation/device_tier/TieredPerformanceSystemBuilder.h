#pragma once

#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"
#include "foundation/device_tier/DeviceTier.h"

#include <memory>
#include <typeindex>

namespace KorvaneModules::Configuration {
class IConfigurationGetterFactory;
}
namespace KorvaneModules::Analytics {
class IAnalytics;
}
namespace KorvaneModules::SystemInfoHelperModule {
class ISystemInfo;
}

namespace KorvaneModules::TieredPerformance {

// The package entry: composes the device tier over the configuration present now, the engine's
// resources, the signed prefs ("TieredPerformance", "PersistedTier") and analytics.
class TieredPerformanceSystemBuilder final : public Foundation::ISystemBuilder {
public:
    TieredPerformanceSystemBuilder(
        std::shared_ptr<Configuration::IConfigurationGetterFactory> configurationGetterFactory,
        std::shared_ptr<Analytics::IAnalytics> analytics,
        std::shared_ptr<SystemInfoHelperModule::ISystemInfo> systemInfo);
    std::shared_ptr<Foundation::ISystem> Build() override;
    std::type_index GetSystemType() override { return typeid(TieredPerformanceSystem); }

private:
    std::shared_ptr<Configuration::IConfigurationGetterFactory> configurationGetterFactory_;
    std::shared_ptr<Analytics::IAnalytics> analytics_;
    std::shared_ptr<SystemInfoHelperModule::ISystemInfo> systemInfo_;
};

} // namespace KorvaneModules::TieredPerformance

namespace KorvaneModules::TieredPerformance {
// The builder, its system and the "tieredPerformanceConfig" module.
void RegisterTieredPerformanceTypes(ReflectionUtilities::TypeRegistry& registry);
} // namespace KorvaneModules::TieredPerformance
