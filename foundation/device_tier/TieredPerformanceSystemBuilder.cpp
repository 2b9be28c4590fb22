/*
 * Assembles the device tier system from its services and registers its types for reflection. Build
 * wraps configuration and system info in callbacks, adds analytics, the persisted tier, file
 * access and the application's platform and quit functions, and hands everything to
 * TieredPerformanceSystem::Compose. The registration function describes the same builder to the
 * type registry, so its constructor entry has to follow the real constructor.
 */
#include "foundation/device_tier/TieredPerformanceSystemBuilder.h"

#include "base/reflection/TypeRegistry.h"
#include "core/signed_prefs/PlayerPrefsSignedString.h"
#include "core/system_info/ISystemInfo.h"
#include "core/system_info/SystemInfoHelper.h"
#include "foundation/configuration/ConfigurationInterfaces.h"
#include "foundation/device_tier/AnalyticsReporter.h"

namespace KorvaneModules::TieredPerformance {

TieredPerformanceSystemBuilder::TieredPerformanceSystemBuilder(
    std::shared_ptr<Configuration::IConfigurationGetterFactory> configurationGetterFactory,
    std::shared_ptr<Analytics::IAnalytics> analytics,
    std::shared_ptr<SystemInfoHelperModule::ISystemInfo> systemInfo)
    : configurationGetterFactory_(std::move(configurationGetterFactory)), analytics_(std::move(analytics)),
      systemInfo_(std::move(systemInfo)) {}

std::shared_ptr<Foundation::ISystem> TieredPerformanceSystemBuilder::Build() {
    // The getter is obtained once, but the configuration itself is read through it on each call of
    // getConfig, not while building.
    auto getter = configurationGetterFactory_->GetConfiguration<Config::TieredPerformanceConfig>();
    // A module missing from the configuration reads as its defaults.
    auto getConfig = [getter] {
        auto config = getter->Get();
        // Copies the configuration out, so the caller never holds a pointer into the getter's
        // data. A null result turns into a default object with empty database lists and None as
        // both default tiers.
        return config ? *config : Config::TieredPerformanceConfig{};
    };
    auto reporter = std::make_shared<AnalyticsReporter>(analytics_);
    // The callback below captures this local copy instead of the builder, so the system can
    // outlive the builder that made it.
    auto info = systemInfo_;
    return TieredPerformanceSystem::Compose({
        .getConfig = getConfig,
        .getRawModel = [info] { return info->GetModel(); },
        .analytics = reporter,
        .persistedTier =
            std::make_shared<KorvanePrefs::PlayerPrefsSignedString>("TieredPerformance", "PersistedTier"),
        .fileReader = std::make_shared<EngineFileReader>(),
        .platform = Engine::Application::platform(),
        .isEditor = SystemInfoHelperModule::SystemInfoHelper::IsEditor(),
        .quit = [] { Engine::Application::Quit(); },
    });
}

// The strings are the names under which types are looked up, so they must stay in step with
// whoever asks for them.
void RegisterTieredPerformanceTypes(ReflectionUtilities::TypeRegistry& registry) {
    auto types = registry.Assembly("com.zarozudidado.tieredperformance");
    types.Interface<IDeviceTier>("KorvaneModules.TieredPerformance.IDeviceTier");
    types.Class<TieredPerformanceSystem>("KorvaneModules.TieredPerformance.TieredPerformanceSystem")
        .Implements<Foundation::ISystem>()
        .Field("DeviceTier", &TieredPerformanceSystem::DeviceTier);
    // The parameter types and their names are matched by position: three types, three names, in
    // the order the constructor declares them.
    types
        .Class<TieredPerformanceSystemBuilder>(
            "KorvaneModules.TieredPerformance.TieredPerformanceSystemBuilder")
        .Implements<Foundation::ISystemBuilder>()
        .Constructor<std::shared_ptr<Configuration::IConfigurationGetterFactory>,
                     std::shared_ptr<Analytics::IAnalytics>,
                     std::shared_ptr<SystemInfoHelperModule::ISystemInfo>>(
            {.Parameters = {"configurationGetterFactory", "analytics", "systemInfo"}});
    Configuration::RegisterConfigurationModule<Config::TieredPerformanceConfig>(
        types, "KorvaneModules.TieredPerformance.Config.TieredPerformanceConfig", "tieredPerformanceConfig");
}

} // namespace KorvaneModules::TieredPerformance
