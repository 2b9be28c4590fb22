/*
 * Declares two parallel chains, one for configuration and one for the feature manager, each made
 * of a decorator, a provider, a controller registry and a composer. A config read passes from the
 * factory decorator's getter to the config provider, and a metadata request from the feature
 * manager decorator to the metadata provider; each provider then picks a controller or the
 * undecorated service. The remaining feature manager calls are forwarded. Registries are written
 * through one interface and read through another, so feature code can add controllers without
 * seeing the lookup side. The reset triggers turn updates of the underlying services into reset
 * signals.
 */
#pragma once

// The decorators every consumer receives in place of the configuration getter factory and the
// feature manager: requests for supported features go to their feature controllers once
// injection may run, everything else to the undecorated services.

#include "core/di/SystemComposition.h"
#include "foundation/configuration/ConfigurationInterfaces.h"
#include "liveops/feature_manager/IFeatureManager.h"
#include "liveops/reward_injection/RewardInjectionFeatureDescriptor.h"
#include "liveops/reward_injection/RewardInjectionSystems.h"

#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

namespace KorvaneModules::RewardInjection {

namespace Features {
// Answers which feature owns a data type. The providers ask it before they look for a controller,
// and an answer of no owner leads to the undecorated service.
class IRewardInjectionSupportedFeatureGetter {
public:
    virtual ~IRewardInjectionSupportedFeatureGetter() = default;
    // The feature id owning the data type, or "Undefined".
    virtual std::string GetFeatureType(DataType type) = 0;
    // Convenience form that passes the static descriptor of T. An implementation that overrides
    // the virtual overload hides this one, so call it through the interface or bring it in with a
    // using declaration.
    template <class T> std::string GetFeatureType() { return GetFeatureType(&JSON::TypeOf<T>()); }
};
} // namespace Features

namespace Controllers {

using FeatureManager::DataClasses::FeatureData;

// Serves injected configs for one feature type. It is separate from the feature manager
// counterpart, so a feature that needs both kinds registers in both registries.
class IFeatureControllerForConfiguration {
public:
    virtual ~IFeatureControllerForConfiguration() = default;
    // The registry uses this as the key on adding and compares it again on each lookup, so it must
    // keep the same value for the controller's lifetime.
    virtual const std::string& FeatureType() const = 0;
    // The module record to serve for `type`, seen as `type`.
    virtual std::shared_ptr<void> GetConfig(Features::DataType type) = 0;
};

// Serves injected metadata for one feature type, choosing by the feature instance as well as by
// the requested type.
class IFeatureControllerForFeatureManager {
public:
    virtual ~IFeatureControllerForFeatureManager() = default;
    virtual const std::string& FeatureType() const = 0;
    // The result is untyped, so the object behind the pointer has to match the type described by
    // the descriptor; the caller has nothing else to tell it by.
    virtual std::shared_ptr<void> GetFeatureInstanceMetaData(const FeatureData& featureData,
                                                             Features::DataType type) = 0;
};

// Holds the controllers of one chain, at most one for each feature type. Both concrete registries
// wrap it, which keeps their rules on duplicates and nulls the same.
template <class Controller> class FeatureControllerRegistry {
public:
    // A second controller of a feature type is ignored: the first keeps serving.
    void Add(std::shared_ptr<Controller> controller) {
        // The null test must come first, since the insert dereferences the controller. The insert
        // both checks and claims the type: adding controllers for A, B and A again leaves two
        // entries, and a lookup of A returns the first.
        if (!controller || !registeredFeatureTypes_.insert(controller->FeatureType()).second) return;
        controllers_.push_back(std::move(controller));
    }
    // A linear search by exact, case-sensitive comparison. Null means that no controller was added
    // for the type, which both providers turn into an exception when the type is listed as
    // supported.
    std::shared_ptr<Controller> Find(const std::string& featureType) const {
        for (const auto& controller : controllers_)
            if (controller->FeatureType() == featureType) return controller;
        return nullptr;
    }

private:
    // Shares ownership of the controllers, so they live at least as long as the registry.
    std::vector<std::shared_ptr<Controller>> controllers_;
    // Changes together with the list above; a type present here but not there would block
    // registration while lookups keep failing.
    std::unordered_set<std::string> registeredFeatureTypes_;
};

// The write side of the registry, which the composer publishes so that features can add their
// controllers.
class IRewardInjectionFeatureControllerRegistererForFeatureManager {
public:
    virtual ~IRewardInjectionFeatureControllerRegistererForFeatureManager() = default;
    virtual void AddToRegistry(std::shared_ptr<IFeatureControllerForFeatureManager> controller) = 0;
};

// The read side, held by the metadata provider. It returns null for an unknown feature type
// instead of throwing.
class IFeatureControllerRegistryForFeatureManager {
public:
    virtual ~IFeatureControllerRegistryForFeatureManager() = default;
    virtual std::shared_ptr<IFeatureControllerForFeatureManager>
    GetFeatureController(const std::string& featureType) = 0;
};

// Joins the write and read sides over one store, so a controller added at any time is found by the
// next metadata request.
class FeatureControllerRegistryForFeatureManager final
    : public IFeatureControllerRegistryForFeatureManager,
      public IRewardInjectionFeatureControllerRegistererForFeatureManager {
public:
    void AddToRegistry(std::shared_ptr<IFeatureControllerForFeatureManager> controller) override {
        registry_.Add(std::move(controller));
    }
    std::shared_ptr<IFeatureControllerForFeatureManager>
    GetFeatureController(const std::string& featureType) override {
        return registry_.Find(featureType);
    }

private:
    FeatureControllerRegistry<IFeatureControllerForFeatureManager> registry_;
};

// The write side for config controllers, published by the configuration composer.
class IRewardInjectionFeatureControllerRegistererForConfiguration {
public:
    virtual ~IRewardInjectionFeatureControllerRegistererForConfiguration() = default;
    virtual void AddToRegistry(std::shared_ptr<IFeatureControllerForConfiguration> controller) = 0;
};

// The read side for config controllers, held by the config provider, with null for an unknown
// feature type.
class IFeatureControllerRegistryForConfiguration {
public:
    virtual ~IFeatureControllerRegistryForConfiguration() = default;
    virtual std::shared_ptr<IFeatureControllerForConfiguration>
    GetFeatureController(const std::string& featureType) = 0;
};

// Same pairing as for the feature manager, but with a store of its own: a controller added there
// is not found by config requests.
class FeatureControllerRegistryForConfiguration final
    : public IFeatureControllerRegistryForConfiguration,
      public IRewardInjectionFeatureControllerRegistererForConfiguration {
public:
    void AddToRegistry(std::shared_ptr<IFeatureControllerForConfiguration> controller) override {
        registry_.Add(std::move(controller));
    }
    std::shared_ptr<IFeatureControllerForConfiguration>
    GetFeatureController(const std::string& featureType) override {
        return registry_.Find(featureType);
    }

private:
    FeatureControllerRegistry<IFeatureControllerForConfiguration> registry_;
};

} // namespace Controllers

namespace Model {

// Lets the feature manager decorator ask for metadata without knowing whether a controller or the
// undecorated manager answers.
class IMetadataProvider {
public:
    virtual ~IMetadataProvider() = default;
    virtual std::shared_ptr<void> GetFeatureInstanceMetaData(const Controllers::FeatureData& featureData,
                                                             const JSON::TypeDescriptor& type) = 0;
};

// Chooses the source of metadata anew for each request. It keeps no results, so changes in the
// injection state or the registry take effect on the next call.
class MetadataProvider final : public IMetadataProvider {
public:
    MetadataProvider(std::shared_ptr<FeatureManager::IFeatureManager> undecorated,
                     std::shared_ptr<Controllers::IFeatureControllerRegistryForFeatureManager> registry,
                     std::shared_ptr<Features::IRewardInjectionSupportedFeatureGetter> supportedFeatureGetter,
                     std::shared_ptr<IRewardInjectionState> injectionState)
        : undecorated_(std::move(undecorated)), registry_(std::move(registry)),
          supportedFeatureGetter_(std::move(supportedFeatureGetter)),
          injectionState_(std::move(injectionState)) {}
    std::shared_ptr<void> GetFeatureInstanceMetaData(const Controllers::FeatureData& featureData,
                                                     const JSON::TypeDescriptor& type) override;

private:
    // Fallback target. It must not be the decorator that owns this provider, or a fallback would
    // recurse.
    std::shared_ptr<FeatureManager::IFeatureManager> undecorated_;
    std::shared_ptr<Controllers::IFeatureControllerRegistryForFeatureManager> registry_;
    std::shared_ptr<Features::IRewardInjectionSupportedFeatureGetter> supportedFeatureGetter_;
    std::shared_ptr<IRewardInjectionState> injectionState_;
};

// What the decorated getters read through. It takes a runtime type index because that is all the
// repository getter interface passes on.
class IConfigProvider {
public:
    virtual ~IConfigProvider() = default;
    virtual std::shared_ptr<void> GetConfiguration(std::type_index type) = 0;
};

// Chooses the source of a config for each read, again without caching.
class ConfigProvider final : public IConfigProvider {
public:
    ConfigProvider(std::shared_ptr<Configuration::IConfigurationGetterFactory> undecorated,
                   std::shared_ptr<Controllers::IFeatureControllerRegistryForConfiguration> registry,
                   std::shared_ptr<Features::IRewardInjectionSupportedFeatureGetter> supportedFeatureGetter,
                   std::shared_ptr<IRewardInjectionState> injectionState)
        : undecorated_(std::move(undecorated)), registry_(std::move(registry)),
          supportedFeatureGetter_(std::move(supportedFeatureGetter)),
          injectionState_(std::move(injectionState)) {}
    std::shared_ptr<void> GetConfiguration(std::type_index type) override;

private:
    // Holds the factory rather than a getter, so each fallback read asks the factory for its
    // repository getter again.
    std::shared_ptr<Configuration::IConfigurationGetterFactory> undecorated_;
    std::shared_ptr<Controllers::IFeatureControllerRegistryForConfiguration> registry_;
    std::shared_ptr<Features::IRewardInjectionSupportedFeatureGetter> supportedFeatureGetter_;
    std::shared_ptr<IRewardInjectionState> injectionState_;
};

// Called by the decorator after a registration has gone through to the decoratee. Handlers
// registered directly on the undecorated manager are not reported here.
class IFeatureManagerPostMethodCallback {
public:
    virtual ~IFeatureManagerPostMethodCallback() = default;
    virtual void OnRegisterFeatureHandler(const FeatureManager::FeatureHandler& featureTypeHandler) = 0;
};

// Lets consumers learn of handlers registered through the decorator, both past ones from the list
// and new ones from the event.
class IRewardInjectionFeatureManagerAddendum {
public:
    virtual ~IRewardInjectionFeatureManagerAddendum() = default;
    virtual Engine::Signal<const FeatureManager::FeatureHandler&>& OnRegisterFeatureHandlerEvent() = 0;
    // Returns a reference to the live list, in registration order. A later registration can
    // reallocate it, so do not keep iterators or element references across one.
    virtual const std::vector<FeatureManager::FeatureHandler>& RegisteredFeatureHandlers() const = 0;
};

// Joins the reporting side used by the decorator with the reading side offered to consumers, over
// one list and one signal.
class FeatureManagerAddendum final : public IRewardInjectionFeatureManagerAddendum,
                                     public IFeatureManagerPostMethodCallback {
public:
    void OnRegisterFeatureHandler(const FeatureManager::FeatureHandler& featureTypeHandler) override;
    Engine::Signal<const FeatureManager::FeatureHandler&>& OnRegisterFeatureHandlerEvent() override {
        return event_;
    }
    const std::vector<FeatureManager::FeatureHandler>& RegisteredFeatureHandlers() const override {
        return handlers_;
    }

private:
    std::vector<FeatureManager::FeatureHandler> handlers_;
    // Carries new registrations only. A late subscriber has to read the handler list to catch up
    // on earlier ones.
    Engine::Signal<const FeatureManager::FeatureHandler&> event_;
};

} // namespace Model

// Getters handed out by the decorated factory read through here.
class RewardInjectionConfigurationGetterFactoryDecorator final
    : public Configuration::IConfigurationGetterFactory {
public:
    explicit RewardInjectionConfigurationGetterFactoryDecorator(
        std::shared_ptr<Model::IConfigProvider> configProvider);
    // Hands out the same getter on each call. Sharing it works because it holds no state besides
    // the provider.
    std::shared_ptr<Configuration::IConfigurationRepositoryGetter> GetRepositoryGetter() override {
        return repositoryGetter_;
    }

private:
    std::shared_ptr<Configuration::IConfigurationRepositoryGetter> repositoryGetter_;
};

// Stands in for the feature manager. It steps in at three points: metadata requests go through the
// provider, registrations are also reported to the callback, and events are relayed through its
// own signals. Everything else is forwarded unchanged, so the decoratee remains the owner of the
// feature state.
class RewardInjectionFeatureManagerDecorator final : public FeatureManager::IFeatureManager {
public:
    RewardInjectionFeatureManagerDecorator(
        std::shared_ptr<FeatureManager::IFeatureManager> decoratee,
        std::shared_ptr<Model::IMetadataProvider> metadataProvider,
        std::shared_ptr<Model::IFeatureManagerPostMethodCallback> postMethodCallback);

    using FeatureHandler = FeatureManager::FeatureHandler;
    using ActivatedFeature = FeatureManager::ActivatedFeature;
    using Feature = FeatureManager::Feature;
    using ActivatedFeatureInstanceData = FeatureManager::ActivatedFeatureInstanceData;
    using FeatureData = FeatureManager::FeatureData;

    // Subscribers attach to the decorator's signal, not the decoratee's. It is raised from the
    // subscription made in the constructor, so events stop arriving here once that subscription
    // ends.
    Engine::Signal<>& OnFeatureListUpdated() override { return onFeatureListUpdated_; }
    Engine::Signal<const ActivatedFeatureInstanceData&>& OnFeatureActivated() override {
        return onFeatureActivated_;
    }
    Engine::Signal<const ActivatedFeatureInstanceData&>& OnFeatureDeactivated() override {
        return onFeatureDeactivated_;
    }
    // From here on the calls are plain forwards with the same arguments. A new interface method
    // that returns feature state belongs in this group unless injection has to change its answer.
    std::int32_t ServerTime() override { return decoratee_->ServerTime(); }
    ActivatedFeature GetActivatedFeature(const FeatureHandler& h) override {
        return decoratee_->GetActivatedFeature(h);
    }
    ActivatedFeature GetActivatedFeature(const FeatureHandler& h, const std::string& id) override {
        return decoratee_->GetActivatedFeature(h, id);
    }
    Feature GetAvailableFeature(const FeatureHandler& h) override {
        return decoratee_->GetAvailableFeature(h);
    }
    std::vector<ActivatedFeature> GetActivatedFeatures(const FeatureHandler& h) override {
        return decoratee_->GetActivatedFeatures(h);
    }
    std::vector<Feature> GetAllCloudUpcomingFeatures() override {
        return decoratee_->GetAllCloudUpcomingFeatures();
    }
    std::vector<std::string> GetDeactivatedFeatureIds() override {
        return decoratee_->GetDeactivatedFeatureIds();
    }
    std::int32_t GetStabilizedTimeLeftToFeatureDurationEnd(const FeatureHandler& h) override {
        return decoratee_->GetStabilizedTimeLeftToFeatureDurationEnd(h);
    }
    std::int32_t GetStabilizedTimeLeftToFeatureDurationEnd(const ActivatedFeatureInstanceData& i) override {
        return decoratee_->GetStabilizedTimeLeftToFeatureDurationEnd(i);
    }
    std::int32_t GetTimeLeftToFeatureStart(const FeatureData& d) override {
        return decoratee_->GetTimeLeftToFeatureStart(d);
    }
    std::int32_t GetStabilizedTimeLeftToFeatureActivationWindowClose(const FeatureData& d) override {
        return decoratee_->GetStabilizedTimeLeftToFeatureActivationWindowClose(d);
    }
    std::vector<Feature> GetAvailableFeatures(const FeatureHandler& h) override {
        return decoratee_->GetAvailableFeatures(h);
    }
    bool CanActivateFeature(const FeatureHandler& h) override { return decoratee_->CanActivateFeature(h); }
    bool CanActivateFeature(const FeatureHandler& h, const FeatureData& d) override {
        return decoratee_->CanActivateFeature(h, d);
    }
    bool CanActivateLocalFeature(const FeatureHandler& h) override {
        return decoratee_->CanActivateLocalFeature(h);
    }
    bool HasActiveFeature(const FeatureHandler& h) override { return decoratee_->HasActiveFeature(h); }
    Feature GetFeature(const FeatureHandler& h) override { return decoratee_->GetFeature(h); }
    Feature GetFeature(const FeatureHandler& h, const std::string& id) override {
        return decoratee_->GetFeature(h, id);
    }
    ActivatedFeature ActivateFeature(const FeatureHandler& h) override {
        return decoratee_->ActivateFeature(h);
    }
    ActivatedFeature ActivateFeature(const FeatureHandler& h, const FeatureData& d) override {
        return decoratee_->ActivateFeature(h, d);
    }
    // The local activation overloads are forwarded one to one, so the decoratee still sees whether
    // the caller supplied metadata.
    ActivatedFeature ActivateLocalFeature(const FeatureHandler& h, std::int32_t seconds) override {
        return decoratee_->ActivateLocalFeature(h, seconds);
    }
    ActivatedFeature ActivateLocalFeature(const FeatureHandler& h, std::int32_t seconds,
                                          const FeatureManager::FeatureMetaData& metaData) override {
        return decoratee_->ActivateLocalFeature(h, seconds, metaData);
    }
    bool ShouldDeactivateFeature(const FeatureHandler& h) override {
        return decoratee_->ShouldDeactivateFeature(h);
    }
    bool ShouldDeactivateFeature(const FeatureHandler& h, const ActivatedFeatureInstanceData& i) override {
        return decoratee_->ShouldDeactivateFeature(h, i);
    }
    void DeactivateFeature(const FeatureHandler& h) override { decoratee_->DeactivateFeature(h); }
    void DeactivateFeature(const FeatureHandler& h, const ActivatedFeatureInstanceData& i) override {
        decoratee_->DeactivateFeature(h, i);
    }
    // The override would hide the base class's other overloads of this name; the using declaration
    // that follows keeps them callable on the decorator.
    std::shared_ptr<void> GetFeatureInstanceMetaData(const FeatureData& featureData,
                                                     const JSON::TypeDescriptor& type) override;
    using FeatureManager::IFeatureManager::GetFeatureInstanceMetaData;
    std::shared_ptr<FeatureManager::FeatureTypeCustomData>
    GetFeatureTypeCustomData(const FeatureHandler& h) override {
        return decoratee_->GetFeatureTypeCustomData(h);
    }
    std::vector<ActivatedFeature> GetAllActivatedFeatures() override {
        return decoratee_->GetAllActivatedFeatures();
    }
    std::vector<FeatureHandler> GetAllFeatureHandlers() override {
        return decoratee_->GetAllFeatureHandlers();
    }
    std::vector<ActivatedFeature> GetAllActivatedFeaturesUnfiltered() override {
        return decoratee_->GetAllActivatedFeaturesUnfiltered();
    }
    // Unlike the forwards around them, the two registration methods also notify the callback, once
    // for each handler.
    void RegisterFeatureHandlers(const std::vector<FeatureHandler>& handlers) override;
    void RegisterFeatureHandler(const FeatureHandler& handler) override;
    // The callback is taken by value and moved on, so it is handed to the decoratee without
    // another copy.
    void UpdateFeatureLists(FeatureListsUpdated callback) override {
        decoratee_->UpdateFeatureLists(std::move(callback));
    }

private:
    // Checked for null in the constructor, which is why the forwards dereference it without a
    // test.
    std::shared_ptr<FeatureManager::IFeatureManager> decoratee_;
    std::shared_ptr<Model::IMetadataProvider> metadataProvider_;
    std::shared_ptr<Model::IFeatureManagerPostMethodCallback> postMethodCallback_;
    // The signals are declared before the subscriptions that raise them. Members are destroyed in
    // reverse order, so the subscriptions go first and the signals still exist while they do.
    Engine::Signal<> onFeatureListUpdated_;
    Engine::Signal<const ActivatedFeatureInstanceData&> onFeatureActivated_;
    Engine::Signal<const ActivatedFeatureInstanceData&> onFeatureDeactivated_;
    Engine::Subscription listUpdated_, activated_, deactivated_;
};

namespace ResetTriggers {

// Adapts the feature manager's list update to the common trigger interface, so the composite can
// treat it like other reset sources.
class DefaultResetTriggerForFeatureManager final : public IResetTrigger {
public:
    explicit DefaultResetTriggerForFeatureManager(FeatureManager::IFeatureManager& undecorated);
    Engine::Signal<>& OnResetTrigger() override { return onResetTrigger_; }

private:
    // Must stay above the subscription: members are initialised in declaration order, and the
    // handler subscribed in the constructor raises this signal.
    Engine::Signal<> onResetTrigger_;
    Engine::Subscription subscription_;
};

// Does the same for configuration updates, with the same need to declare the signal before the
// subscription.
class DefaultResetTriggerForConfiguration final : public IResetTrigger {
public:
    explicit DefaultResetTriggerForConfiguration(Configuration::IConfigurationRepository& repository);
    Engine::Signal<>& OnResetTrigger() override { return onResetTrigger_; }

private:
    Engine::Signal<> onResetTrigger_;
    Engine::Subscription subscription_;
};

} // namespace ResetTriggers

// Does its work in the constructor and leaves the products in the public members below, which are
// ready to read once it returns.
class RewardInjectionForFeatureManagerSystemComposer final : public SystemComposition::ISystemComposer {
public:
    RewardInjectionForFeatureManagerSystemComposer(
        std::shared_ptr<FeatureManager::IFeatureManager> featureManager,
        std::shared_ptr<Features::IRewardInjectionSupportedFeatureGetter> supportedFeatureGetter,
        std::shared_ptr<IRewardInjectionState> injectionState,
        std::shared_ptr<ResetTriggers::IRewardInjectionResetTriggerComposite> resetTriggerComposite);

    // Null when there was no feature manager to decorate; the other two products are set
    // regardless.
    std::shared_ptr<FeatureManager::IFeatureManager> featureManagerDecorator;
    std::shared_ptr<Model::IRewardInjectionFeatureManagerAddendum> featureManagerAddendum;
    // The same object that the metadata provider searches, seen through its write interface, so
    // adding a controller here makes it available to the decorator.
    std::shared_ptr<Controllers::IRewardInjectionFeatureControllerRegistererForFeatureManager>
        featureControllerRegistererForFeatureManager;
};

// Builds the configuration chain on its own, independent of the feature manager one, and offers
// its products as public members.
class RewardInjectionForConfigurationSystemComposer final : public SystemComposition::ISystemComposer {
public:
    RewardInjectionForConfigurationSystemComposer(
        std::shared_ptr<Configuration::IConfigurationGetterFactory> configurationGetterFactory,
        std::shared_ptr<Configuration::IConfigurationRepository> configurationRepository,
        std::shared_ptr<Features::IRewardInjectionSupportedFeatureGetter> supportedFeatureGetter,
        std::shared_ptr<IRewardInjectionState> injectionState,
        std::shared_ptr<ResetTriggers::IRewardInjectionResetTriggerComposite> resetTriggerComposite);

    // Consumers should take their getters from this factory; those taken from the original one
    // bypass the controllers.
    std::shared_ptr<Configuration::IConfigurationGetterFactory> configurationGetterFactoryDecorator;
    // Add config controllers here before injection may run, because a config read for a supported
    // feature without a controller throws from then on.
    std::shared_ptr<Controllers::IRewardInjectionFeatureControllerRegistererForConfiguration>
        featureControllerRegistererForConfiguration;
};

} // namespace KorvaneModules::RewardInjection
