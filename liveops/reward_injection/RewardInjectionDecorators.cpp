/*
 * Routes configuration and feature-metadata requests either to a feature controller or to the
 * undecorated service. Both providers decide in the same order: may injection run, does a feature
 * own the requested type, is a controller registered for that feature. The first two failing
 * checks fall back to the undecorated service, while the third throws. The two composers at the
 * end build this chain and share one registry between the provider that reads it and the
 * registerer that fills it, so controllers can be added after composition.
 */
#include "liveops/reward_injection/RewardInjectionDecorators.h"

#include "base/logging/Log.h"
#include "core/json/JsonSerializer.h"
#include "liveops/reward_injection/LogCategory.h"
#include "platform/system/Exceptions.h"

namespace KorvaneModules::RewardInjection {

namespace {

// Prefers the record's full name and falls back to the descriptor's own name. The result points
// into existing strings rather than owning a copy; the callers append it to a std::string at once.
const char* TypeName(const JSON::TypeDescriptor& type) {
    if (type.record) return type.record()->fullName.c_str();
    return type.name;
}

// An empty id counts the same as the Undefined constant, so either one sends the request to the
// undecorated service.
bool IsUndefined(const std::string& featureType) {
    return featureType.empty() || featureType == Constants::RewardInjectionConstants::UNDEFINED_FEATURE_TYPE;
}

// Reads through the config provider, so every getter the decorated factory makes is decorated.
class InjectedRepositoryGetter final : public Configuration::IConfigurationRepositoryGetter {
public:
    explicit InjectedRepositoryGetter(std::shared_ptr<Model::IConfigProvider> provider)
        : provider_(std::move(provider)) {}
    // Nothing is cached here: each read asks the provider again, so a getter obtained before
    // injection could run starts serving injected configs once it can.
    std::shared_ptr<void> GetConfigOfType(std::type_index type) override {
        return provider_->GetConfiguration(type);
    }

private:
    std::shared_ptr<Model::IConfigProvider> provider_;
};

} // namespace

namespace Model {

std::shared_ptr<void>
MetadataProvider::GetFeatureInstanceMetaData(const Controllers::FeatureData& featureData,
                                             const JSON::TypeDescriptor& type) {
    // Asked on each call, and before the type lookup, so neither the supported features nor the
    // registry is consulted while injection may not run.
    if (!injectionState_->CanPerformInjection())
        return undecorated_->GetFeatureInstanceMetaData(featureData, type);
    const std::string featureType = supportedFeatureGetter_->GetFeatureType(&type);
    if (IsUndefined(featureType)) return undecorated_->GetFeatureInstanceMetaData(featureData, type);
    // A type with a known feature but no controller is a setup error. Throwing makes the missing
    // registration visible, where falling back would quietly serve data without injection.
    auto controller = registry_->GetFeatureController(featureType);
    if (!controller)
        throw RewardInjectionException(
            std::string("Feature type for metadata ") + TypeName(type) +
            " is listed as a supported feature but no feature controller can be found!");
    return controller->GetFeatureInstanceMetaData(featureData, &type);
}

// Same decision as for metadata, with one more step: the request carries a runtime type index,
// which must first be turned into a JSON descriptor.
std::shared_ptr<void> ConfigProvider::GetConfiguration(std::type_index type) {
    // Fetches the repository getter from the factory at the moment of fallback, not in advance. It
    // captures by reference, which is fine as long as it is called within this function.
    auto undecorated = [&] { return undecorated_->GetRepositoryGetter()->GetConfigOfType(type); };
    if (!injectionState_->CanPerformInjection()) return undecorated();
    const JSON::TypeDescriptor* descriptor = JSON::Detail::FindRuntimeType(type);
    // A type without a descriptor cannot be matched to a feature, and the descriptor is
    // dereferenced further down, so this return has to come first.
    if (descriptor == nullptr) return undecorated();
    const std::string featureType = supportedFeatureGetter_->GetFeatureType(descriptor);
    if (IsUndefined(featureType)) return undecorated();
    auto controller = registry_->GetFeatureController(featureType);
    if (!controller)
        throw RewardInjectionException(
            std::string("Feature type for config ") + TypeName(*descriptor) +
            " is listed as a supported feature but no feature controller can be found!");
    return controller->GetConfig(descriptor);
}

void FeatureManagerAddendum::OnRegisterFeatureHandler(
    const FeatureManager::FeatureHandler& featureTypeHandler) {
    // Stored before the event is raised, so a subscriber that reads the registered handlers during
    // the event already finds this one. Repeated registrations are stored and announced again.
    handlers_.push_back(featureTypeHandler);
    event_.Raise(featureTypeHandler);
}

} // namespace Model

RewardInjectionConfigurationGetterFactoryDecorator::RewardInjectionConfigurationGetterFactoryDecorator(
    std::shared_ptr<Model::IConfigProvider> configProvider)
    : repositoryGetter_(std::make_shared<InjectedRepositoryGetter>(std::move(configProvider))) {}

RewardInjectionFeatureManagerDecorator::RewardInjectionFeatureManagerDecorator(
    std::shared_ptr<FeatureManager::IFeatureManager> decoratee,
    std::shared_ptr<Model::IMetadataProvider> metadataProvider,
    std::shared_ptr<Model::IFeatureManagerPostMethodCallback> postMethodCallback)
    : decoratee_(std::move(decoratee)), metadataProvider_(std::move(metadataProvider)),
      postMethodCallback_(std::move(postMethodCallback)) {
    // Every call is forwarded: a decorator of nothing would fail at the first one, far from here.
    if (!decoratee_)
        throw System::ArgumentNullException("The reward injection's feature manager decorator needs a "
                                            "feature manager to decorate");
    // The decoratee's three events are raised again on this object's own signals, with the same
    // data. The handlers capture this, so the decorator must stay at its address while the
    // subscriptions held in its members are active.
    listUpdated_ = decoratee_->OnFeatureListUpdated().Subscribe([this] { onFeatureListUpdated_.Raise(); });
    activated_ = decoratee_->OnFeatureActivated().Subscribe(
        [this](const ActivatedFeatureInstanceData& data) { onFeatureActivated_.Raise(data); });
    deactivated_ = decoratee_->OnFeatureDeactivated().Subscribe(
        [this](const ActivatedFeatureInstanceData& data) { onFeatureDeactivated_.Raise(data); });
}

std::shared_ptr<void>
RewardInjectionFeatureManagerDecorator::GetFeatureInstanceMetaData(const FeatureData& featureData,
                                                                   const JSON::TypeDescriptor& type) {
    // Feature data with a missing or empty id goes straight to the decoratee, skipping the
    // provider even when injection may run.
    if (!featureData.Id || featureData.Id->empty())
        return decoratee_->GetFeatureInstanceMetaData(featureData, type);
    return metadataProvider_->GetFeatureInstanceMetaData(featureData, type);
}

void RewardInjectionFeatureManagerDecorator::RegisterFeatureHandlers(
    const std::vector<FeatureHandler>& handlers) {
    // The whole batch reaches the decoratee before the first announcement. For handlers A and B
    // the order is: register both, announce A, announce B. If the decoratee throws, nothing is
    // announced.
    decoratee_->RegisterFeatureHandlers(handlers);
    for (const auto& handler : handlers)
        postMethodCallback_->OnRegisterFeatureHandler(handler);
}

// Keeps the batch version's order, so listeners hear of a handler after the decoratee has received
// it.
void RewardInjectionFeatureManagerDecorator::RegisterFeatureHandler(const FeatureHandler& handler) {
    decoratee_->RegisterFeatureHandler(handler);
    postMethodCallback_->OnRegisterFeatureHandler(handler);
}

namespace ResetTriggers {

// Turns the feature manager's list update into a reset trigger. It listens to the manager passed
// in, which the composer makes the undecorated one.
DefaultResetTriggerForFeatureManager::DefaultResetTriggerForFeatureManager(
    FeatureManager::IFeatureManager& undecorated)
    : subscription_(undecorated.OnFeatureListUpdated().Subscribe([this] { onResetTrigger_.Raise(); })) {}

// The counterpart for configuration: each update signal of the repository is passed on as a reset
// trigger.
DefaultResetTriggerForConfiguration::DefaultResetTriggerForConfiguration(
    Configuration::IConfigurationRepository& repository)
    : subscription_(repository.ConfigurationUpdated().Subscribe([this] { onResetTrigger_.Raise(); })) {}

} // namespace ResetTriggers

RewardInjectionForFeatureManagerSystemComposer::RewardInjectionForFeatureManagerSystemComposer(
    std::shared_ptr<FeatureManager::IFeatureManager> featureManager,
    std::shared_ptr<Features::IRewardInjectionSupportedFeatureGetter> supportedFeatureGetter,
    std::shared_ptr<IRewardInjectionState> injectionState,
    std::shared_ptr<ResetTriggers::IRewardInjectionResetTriggerComposite> resetTriggerComposite) {
    // One object plays two roles: the decorator reports registrations to it, and consumers read
    // them through the published addendum interface.
    auto addendum = std::make_shared<Model::FeatureManagerAddendum>();
    featureManagerAddendum = addendum;
    auto registry = std::make_shared<Controllers::FeatureControllerRegistryForFeatureManager>();
    // The addendum and the registerer are published before the null check below, so both products
    // exist even when no decorator is made.
    featureControllerRegistererForFeatureManager = registry;
    if (!featureManager) {
        // Composed before the feature manager: consumers get no decorator, which the container
        // reports as a missing product at once, instead of one that fails at its first call.
        KorvaneLogging::Log::Error(Logs::LogCategory::Instance(), [] {
            return std::string(
                "No feature manager to decorate: the reward injection's decorator is not made");
        });
        return;
    }
    // The provider gets the undecorated manager. Handing it the decorator would send each fallback
    // back into the provider without end.
    auto provider = std::make_shared<Model::MetadataProvider>(
        featureManager, registry, std::move(supportedFeatureGetter), std::move(injectionState));
    featureManagerDecorator =
        std::make_shared<RewardInjectionFeatureManagerDecorator>(featureManager, provider, addendum);
    // A null composite is accepted and just means that list updates cause no reset through this
    // composer.
    if (resetTriggerComposite && featureManager)
        resetTriggerComposite->AddTrigger(
            std::make_shared<ResetTriggers::DefaultResetTriggerForFeatureManager>(*featureManager));
}

RewardInjectionForConfigurationSystemComposer::RewardInjectionForConfigurationSystemComposer(
    std::shared_ptr<Configuration::IConfigurationGetterFactory> configurationGetterFactory,
    std::shared_ptr<Configuration::IConfigurationRepository> configurationRepository,
    std::shared_ptr<Features::IRewardInjectionSupportedFeatureGetter> supportedFeatureGetter,
    std::shared_ptr<IRewardInjectionState> injectionState,
    std::shared_ptr<ResetTriggers::IRewardInjectionResetTriggerComposite> resetTriggerComposite) {
    auto registry = std::make_shared<Controllers::FeatureControllerRegistryForConfiguration>();
    featureControllerRegistererForConfiguration = registry;
    // The original factory is moved into the provider, so the decorator built next reaches it
    // through the provider alone.
    auto provider =
        std::make_shared<Model::ConfigProvider>(std::move(configurationGetterFactory), registry,
                                                std::move(supportedFeatureGetter), std::move(injectionState));
    configurationGetterFactoryDecorator =
        std::make_shared<RewardInjectionConfigurationGetterFactoryDecorator>(provider);
    // The repository serves solely as the source of resets; config reads do not go through this
    // reference. With no repository or no composite, the trigger is skipped.
    if (resetTriggerComposite && configurationRepository)
        resetTriggerComposite->AddTrigger(
            std::make_shared<ResetTriggers::DefaultResetTriggerForConfiguration>(*configurationRepository));
}

} // namespace KorvaneModules::RewardInjection
