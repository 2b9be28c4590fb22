/*
 * Wires reward injection into the program: one function sets the dependency injection bindings,
 * the other returns the module's description. The description points to BindRewardInjection, so
 * whoever applies it runs ConfigureRewardInjectionDI. There the decorating composers are bound for
 * all consumers first, then the single consumers listed in PlainServicesReaders get the plain
 * builders instead. Rows whose consumer type is not registered are returned rather than bound, so
 * a caller can see which are left.
 */
#include "liveops/reward_injection/module/RewardInjectionModule.h"

#include "boot/configuration/ConfigurationSystemBuilder.h"
#include "core/di/Configuration.h"
#include "liveops/feature_manager/composition/FeatureManagerSystemBuilder.h"
#include "liveops/reward_injection/RewardInjectionDecorators.h"
#include "liveops/reward_injection/RewardInjectionFeatures.h"
#include "liveops/reward_injection/RewardInjectionPlainReaders.h"
#include "liveops/reward_injection/RewardInjectionSystems.h"
#include "liveops/reward_injection/RewardInjectionTypes.h"
#include "liveops/reward_injection/codecs/RewardInjectionCodecs.h"
#include "liveops/reward_injection/game/RewardInjectionClient.h"

namespace KorvaneModules::FeatureModules {

namespace {

// The registered type of that short name, or none.
const ReflectionUtilities::TypeInfo* RegisteredConsumer(const ReflectionUtilities::TypeRegistry& types,
                                                        const std::string& name) {
    // Compares the short name and takes the first registered match in assembly order, so a second
    // registered type with the same short name is not reached. A type that is listed but not
    // registered is passed over.
    for (const ReflectionUtilities::AssemblyInfo* assembly : types.Assemblies())
        for (const ReflectionUtilities::TypeInfo* type : assembly->Types())
            if (type->Name() == name && type->IsRegistered()) return type;
    return nullptr;
}

// Drops the list of waiting consumers; a caller that needs it must call ConfigureRewardInjectionDI
// itself.
void BindRewardInjection(DI::IDIConfiguration& configuration) {
    ConfigureRewardInjectionDI(configuration);
}

} // namespace

std::vector<std::string> ConfigureRewardInjectionDI(DI::IDIConfiguration& configuration) {
    using Configuration::ConfigurationSystemBuilder;
    using Configuration::IConfigurationGetterFactory;
    using FeatureManager::IFeatureManager;
    namespace RI = RewardInjection;
    // The general rule; the For(consumer) bindings below are the exceptions that keep the listed
    // readers on the undecorated services.
    configuration.ForAll()
        .WhenInjecting<IConfigurationGetterFactory>()
        .Use<RI::RewardInjectionForConfigurationSystemComposer>();
    configuration.ForAll()
        .WhenInjecting<IFeatureManager>()
        .Use<RI::RewardInjectionForFeatureManagerSystemComposer>();
    std::vector<std::string> waiting;
    for (const RI::PlainServicesReader& row : RI::PlainServicesReaders()) {
        const ReflectionUtilities::TypeInfo* consumer =
            RegisteredConsumer(configuration.Registry(), row.Consumer);
        // Without a registered type there is nothing to bind to, so the row is reported by name
        // and the loop goes on to the other rows.
        if (consumer == nullptr) {
            waiting.push_back(row.Consumer);
            continue;
        }
        // The two flags are independent: a row may ask for the plain configuration, the plain
        // feature manager or both, and with neither it binds nothing.
        if (row.Configuration)
            configuration.For(consumer)
                .WhenInjecting<IConfigurationGetterFactory>()
                .Use<ConfigurationSystemBuilder>();
        if (row.FeatureManager)
            configuration.For(consumer)
                .WhenInjecting<IFeatureManager>()
                .Use<FeatureManager::FeatureManagerSystemBuilder>();
    }
    return waiting;
}

const FeatureModule& RewardInjectionModule() {
    // Built on the first call, and C++ runs this initialization once even if several threads make
    // that call together; callers share the one constant object.
    static const FeatureModule module{
        .Folder = "liveops/reward_injection",
        .DIPackages =
            {
                {"com.zarozudidado.reward.injection",
                 &RewardInjection::RegisterRewardInjectionTypes,
                 {typeid(RewardInjection::RewardInjectionForFeatureManagerSystemComposer),
                  typeid(RewardInjection::RewardInjectionForConfigurationSystemComposer),
                  typeid(RewardInjection::Features::RewardInjectionReflectionSupportedFeatureSystemComposer),
                  typeid(RewardInjection::Features::RewardInjectionReflectionSystemComposer),
                  typeid(RewardInjection::Systems::RewardInjectionSystemComposer)}},
            },
        .DIGroups =
            {
                {"RewardInjectionClient",
                 &Client::RewardInjection::RegisterRewardInjectionClientTypes,
                 {typeid(Client::RewardInjection::RewardInjectionClientSystemComposer)}},
            },
        // After the shop's purchase runners, ahead of the teams.
        .Types =
            {{.Phase = "RewardInjection",
              .Types =
                  {typeid(RewardInjection::Systems::RewardInjectionSystemComposer),
                   typeid(RewardInjection::RewardInjectionForFeatureManagerSystemComposer),
                   typeid(RewardInjection::RewardInjectionForConfigurationSystemComposer),
                   typeid(RewardInjection::Features::RewardInjectionReflectionSystemComposer),
                   typeid(RewardInjection::Features::RewardInjectionReflectionSupportedFeatureSystemComposer),
                   typeid(Client::RewardInjection::RewardInjectionClientSystemComposer)}}},
        .Codecs = {{"RewardInjection", &::Codecs::AddRewardInjectionCodecs}},
        .BakedConfigurations = {{"RewardInjectionConfig",
                                 "KorvaneModules.RewardInjection.Configs.RewardInjectionConfig"}},
        .ConfigureDI = &BindRewardInjection,
    };
    return module;
}

} // namespace KorvaneModules::FeatureModules
