/*
 * Builds the live version system and registers its types. The builder binds the configuration
 * getter and the store launcher into callbacks, so the manager depends on neither interface. The
 * installed version is read once at build time, while the configuration is read at each question.
 */
#include "liveops/live_version/LiveVersionSystem.h"

#include "base/reflection/TypeRegistry.h"
#include "core/system_info/SystemInfoHelper.h"
#include "foundation/configuration/ConfigurationInterfaces.h"
#include "foundation/configuration/ConfigurationModule.h"

namespace KorvaneModules::LiveVersionManager {

std::string SemanticVersionProvider::Current() {
    return SystemInfoHelperModule::SystemInfoHelper::BundleShortVersion();
}

std::shared_ptr<Foundation::ISystem> LiveVersionSystemBuilder::Build() {
    // Without a factory the getter stays null. The system is still built, and its manager then
    // finds no configuration and reports no update.
    std::shared_ptr<Configuration::IConfigGetter<LiveVersionConfig>> getter =
        configurationGetterFactory_ ? configurationGetterFactory_->GetConfiguration<LiveVersionConfig>()
                                    : nullptr;
    auto versionProvider = std::make_shared<SemanticVersionProvider>();
    auto system = std::make_shared<LiveVersionSystem>();
    system->liveVersionManager = std::make_shared<LiveVersionManager>(
        // Read afresh on every question, so a configuration update takes effect at once.
        [getter]() -> std::optional<LiveVersionConfig> {
            // The lambda captures the getter by value, so the pointer remains valid after Build
            // returns. The result is a copy of the configuration, which a later update cannot
            // change under the caller.
            std::shared_ptr<LiveVersionConfig> config = getter ? getter->Get() : nullptr;
            if (!config) return std::nullopt;
            return *config;
        },
        versionProvider->Current(), gate_,
        [launcher = storeLauncher_] {
            // The launcher is captured by its own shared_ptr, not through the builder, so the
            // callback works after the builder is gone. A null launcher makes it do nothing.
            if (launcher) launcher->OpenCurrentStore();
        });
    return system;
}

void RegisterLiveVersionTypes(ReflectionUtilities::TypeRegistry& registry) {
    auto assembly = registry.Assembly("com.zarozudidado.liveversion");
    Configuration::RegisterConfigurationModule<LiveVersionConfig>(
        assembly, "KorvaneModules.LiveVersionManager.LiveVersionConfig", "LiveVersionConfig");
    // The manager's and the gate's interfaces are registered with the update prompt that reads them.
    assembly.Class<LiveVersionSystem>("KorvaneModules.LiveVersionManager.LiveVersionSystem")
        .Implements<Foundation::ISystem>()
        .Field("liveVersionManager", &LiveVersionSystem::liveVersionManager);
    // The parameter names stand in the same order as the constructor's types; keep both in step
    // with LiveVersionSystemBuilder.
    assembly.Class<LiveVersionSystemBuilder>("KorvaneModules.LiveVersionManager.LiveVersionSystemBuilder")
        .Implements<Foundation::ISystemBuilder>()
        .Constructor<std::shared_ptr<IUpdateNotificationGate>,
                     std::shared_ptr<AppStoreLauncher::IStoreLauncher>,
                     std::shared_ptr<Configuration::IConfigurationGetterFactory>>(
            {.Parameters = {"gate", "storeLauncher", "configurationGetterFactory"}});
}

} // namespace KorvaneModules::LiveVersionManager
