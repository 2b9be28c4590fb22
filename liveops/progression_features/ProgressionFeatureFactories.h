/*
 * Builds progression features for other modules. A templated CreateFeature makes an activation for
 * meta-data type T, then hands it, with the module's client, assets and button controller, to a
 * wiring routine that does not depend on T. One route builds an activation that reads the
 * feature's configuration entry and registers the handler; the other wraps an activation the
 * module already has and relays its signals. Both read their services from the internal factory,
 * which also keeps the wired helpers alive. One composer offers the two factories, and a smaller
 * one offers the main progression type that it takes as an argument.
 */
#pragma once

#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"
#include "liveops/feature_activation/FeatureActivation.h"
#include "liveops/progression_features/ProgressionFeatureButton.h"
#include "liveops/progression_features/ProgressionFeatureRegistry.h"
#include "liveops/progression_features/ProgressionFeatures.h"
#include "platform/engine/core/Debug.h"

#include <memory>
#include <string>
#include <vector>

namespace Client::FeatureTimer {
// Declaring the names is enough, since this header only stores and passes shared_ptrs to these
// types; code that calls into them needs their own headers.
class IFeatureTimer;
class IFeatureTimerRegistry;
} // namespace Client::FeatureTimer
namespace KorvaneModules::Analytics {
class IAnalytics;
}
namespace KorvaneModules::CanvasViewPresentation {
class IViewPresenter;
}
namespace KorvaneModules::Configuration {
class IConfigurationGetterFactory;
}
namespace KorvaneModules::Placements {
class IPlacementRunnableRegistry;
}

namespace FeaturesCommon::ProgressionFeature {

class IProgressionFeatureAssetsFactory;
class IThemedFeatureAssetsGenerator;
class ProgressionFeatureInfoButtonLifecycleHandler;

// The activation of a progression feature's instances, of its meta-data type T.
template <class T> class IProgressionFeatureActivation {
public:
    // Nothing is declared beyond the destructor, so the interface serves only to tie an activation
    // to its T. The behaviour comes from FeatureActivationBase, which both implementations below
    // also inherit.
    virtual ~IProgressionFeatureActivation() = default;
};

// Configuration-driven: the entry's switch and the client's consent decide; never a local instance.
template <class T>
class ProgressionFeatureActivation final : public KorvaneModules::FeatureManager::FeatureActivationBase<T>,
                                           public IProgressionFeatureActivation<T> {
public:
    // The base takes the manager and the handler, while this class keeps what its own checks read:
    // the id to look up, the getter to ask and the client to consult.
    ProgressionFeatureActivation(
        std::string featureId,
        std::shared_ptr<KorvaneModules::FeatureManager::IFeatureManager> featureManager,
        KorvaneModules::FeatureManager::FeatureHandler featureTypeHandler,
        std::shared_ptr<IProgressionFeatureConfigGetter> configGetter,
        std::shared_ptr<IProgressionFeatureClient> client)
        : KorvaneModules::FeatureManager::FeatureActivationBase<T>(std::move(featureManager),
                                                                   std::move(featureTypeHandler)),
          featureId_(std::move(featureId)), configGetter_(std::move(configGetter)),
          client_(std::move(client)) {}

    bool FeatureEnabled() override {
        // Looked up anew on each call and not kept, so the answer follows what the getter returns
        // at that moment.
        auto entry = configGetter_->TryGetConfig(featureId_);
        // A missing entry counts as switched off. It is logged as an error, unlike an entry that
        // is present and says false, which gives the same result with no message.
        if (!entry) {
            Engine::Debug::LogError(featureId_ +
                                    " is disabled because the configuration to enable it is missing");
            return false;
        }
        // Only the switch is reported here. The client is not asked, so a feature can be enabled
        // and still be refused activation.
        return entry->FeatureEnabled;
    }

protected:
    // Zero because this class refuses local instances, so there is no duration to give.
    std::int32_t LocalFeatureDuration() override { return 0; }
    // The meta-data argument is ignored: the decision rests on the entry and the client, not on
    // the particular instance.
    bool ShouldActivateFeatureInternal(const T*) override {
        auto entry = configGetter_->TryGetConfig(featureId_);
        // Evaluated left to right, stopping at the first false: the entry is tested before it is
        // read, and the client is asked only when the switch is on. With FeatureEnabled true and
        // CanActivate false the result is false; with FeatureEnabled false, CanActivate is not
        // called at all. A missing entry is refused without a log line, unlike in FeatureEnabled.
        return entry && entry->FeatureEnabled && client_->CanActivate();
    }
    // Refused whatever level index is passed in.
    bool ShouldActivateLocalFeatureInternal(std::int32_t) override { return false; }
    void SetupFeatureInstance(const KorvaneModules::FeatureManager::ActivatedFeature&) override {}

private:
    std::string featureId_;
    std::shared_ptr<IProgressionFeatureConfigGetter> configGetter_;
    std::shared_ptr<IProgressionFeatureClient> client_;
};

// A module's own activation, answered as it answers; the framework adds its unlock, preview and
// asset checks on top.
template <class T>
class ProgressionFeatureActivationWrapper final
    : public KorvaneModules::FeatureManager::FeatureActivationBase<T>,
      public IProgressionFeatureActivation<T> {
public:
    // The wrapped activation must not be null, as the body subscribes to it at once. The body has
    // to go through wrapped_, because the parameter has been moved from and is empty by then.
    ProgressionFeatureActivationWrapper(
        std::string featureId, std::shared_ptr<KorvaneModules::FeatureManager::IFeatureActivation> wrapped,
        std::shared_ptr<KorvaneModules::FeatureManager::IFeatureManager> featureManager,
        KorvaneModules::FeatureManager::FeatureHandler featureTypeHandler,
        std::shared_ptr<IProgressionFeatureClient> client,
        std::shared_ptr<IProgressionFeatureConfigGetter> configGetter)
        : KorvaneModules::FeatureManager::FeatureActivationBase<T>(std::move(featureManager),
                                                                   std::move(featureTypeHandler)),
          featureId_(std::move(featureId)), wrapped_(std::move(wrapped)), client_(std::move(client)),
          configGetter_(std::move(configGetter)) {
        // Listeners of this object subscribe to its own signal, so the module's event is passed on
        // with the same data pointer. The callback captures this, which is why the subscription is
        // held as a member and must not outlive the wrapper.
        activated_ = wrapped_->FeatureActivated().Subscribe(
            [this](const KorvaneModules::FeatureManager::ActivatedFeatureInstanceData* data) {
                activatedEvent_.Raise(data);
            });
        // The same relay for the end of an instance; without it, listeners of the wrapper would
        // hear of activations but not of deactivations.
        deactivated_ = wrapped_->FeatureDeactivated().Subscribe(
            [this](const KorvaneModules::FeatureManager::ActivatedFeatureInstanceData* data) {
                deactivatedEvent_.Raise(data);
            });
    }

    // From here to FeatureEnabled the public calls go straight to the module's activation. Whether
    // an instance is active and how many seconds it has left are therefore answered from there,
    // not from this object's base.
    std::string FeatureID() override { return wrapped_->FeatureID(); }
    void ActivateFeature() override { wrapped_->ActivateFeature(); }
    void ActivateLocalFeature() override { wrapped_->ActivateLocalFeature(); }
    void DeactivateFeature() override { wrapped_->DeactivateFeature(); }
    // The module's answer stands as it is: this forward does not itself read the configuration
    // entry or ask the client.
    bool ShouldActivateFeature() override { return wrapped_->ShouldActivateFeature(); }
    bool ShouldActivateLocalFeature(std::int32_t unlockedLevelIndex) override {
        return wrapped_->ShouldActivateLocalFeature(unlockedLevelIndex);
    }
    bool ShouldDeactivateFeature() override { return wrapped_->ShouldDeactivateFeature(); }
    bool HasActiveFeature() override { return wrapped_->HasActiveFeature(); }
    std::int32_t GetSecondsLeft() override { return wrapped_->GetSecondsLeft(); }
    bool FeatureEnabled() override { return wrapped_->FeatureEnabled(); }
    // Distinct from the module's own signal. Subscribers here are reached through the relay set up
    // in the constructor, so they hear events raised after the wrapper was built.
    Engine::Signal<const KorvaneModules::FeatureManager::ActivatedFeatureInstanceData*>&
    FeatureActivated() override {
        return activatedEvent_;
    }
    Engine::Signal<const KorvaneModules::FeatureManager::ActivatedFeatureInstanceData*>&
    FeatureDeactivated() override {
        return deactivatedEvent_;
    }

protected:
    std::int32_t LocalFeatureDuration() override { return 0; }
    // The same rule as in ProgressionFeatureActivation, applied to the entry and client given to
    // the wrapper. The wrapped activation has no part in it.
    bool ShouldActivateFeatureInternal(const T*) override {
        auto entry = configGetter_->TryGetConfig(featureId_);
        return entry && entry->FeatureEnabled && client_->CanActivate();
    }
    bool ShouldActivateLocalFeatureInternal(std::int32_t) override { return false; }
    void SetupFeatureInstance(const KorvaneModules::FeatureManager::ActivatedFeature&) override {}

private:
    std::string featureId_;
    std::shared_ptr<KorvaneModules::FeatureManager::IFeatureActivation> wrapped_;
    std::shared_ptr<IProgressionFeatureClient> client_;
    std::shared_ptr<IProgressionFeatureConfigGetter> configGetter_;
    // Keep the signals above the subscriptions. Members are destroyed in reverse order of
    // declaration, so the subscriptions go first and their callbacks are not left pointing at
    // signals that have already gone.
    Engine::Signal<const KorvaneModules::FeatureManager::ActivatedFeatureInstanceData*> activatedEvent_;
    Engine::Signal<const KorvaneModules::FeatureManager::ActivatedFeatureInstanceData*> deactivatedEvent_;
    Engine::Subscription activated_;
    Engine::Subscription deactivated_;
};

// Wires one feature over an activation: activator, button, views, placement, level results and
// timer, each registered with what runs it.
class ProgressionFeatureFactoryInternal {
public:
    // What the wiring needs from the rest of the game, bundled so that the constructor takes one
    // argument and the CreateFeature templates can read single services through GetServices. The
    // pointers are shared, so copying the bundle does not copy the services.
    struct Services {
        std::shared_ptr<KorvaneModules::FeatureManager::IFeatureManager> featureManager;
        std::shared_ptr<IProgressionFeatureMainProgression> mainProgression;
        std::shared_ptr<IProgressionFeatureConfigGetter> configGetter;
        std::shared_ptr<IProgressionFeaturesModel> model;
        std::shared_ptr<KorvaneModules::FeatureActivation::IFeatureActivatorRegistry> activatorRegistry;
        std::shared_ptr<KorvaneModules::FeatureSideButtons::IFeatureSideButtonsRegistry> sideButtonsRegistry;
        std::shared_ptr<KorvaneModules::FeatureSideButtonAnimations::IFeatureSideButtonAnimatorRegistry>
            animators;
        std::shared_ptr<KorvaneModules::Analytics::IAnalytics> analytics;
        std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter;
        std::shared_ptr<IProgressionFeatureButtonEvents> buttonEvents;
        std::shared_ptr<ProgressionFeatureInfoButtonLifecycleHandler> infoButtons;
        std::shared_ptr<IProgressionFeaturesRegistry> features;
        std::shared_ptr<KorvaneModules::Placements::IPlacementRunnableRegistry> placements;
        std::shared_ptr<KorvaneModules::LevelAbstractions::ILevelSessionEvents> levelSessionEvents;
        std::shared_ptr<ProgressionFeatureCloudDataDistributionChecker> dataDistribution;
        std::shared_ptr<Client::FeatureTimer::IFeatureTimerRegistry> timers;
    };

    explicit ProgressionFeatureFactoryInternal(Services services) : services_(std::move(services)) {}

    // T does not appear here: the activation arrives through its plain interface, so the wiring is
    // compiled once and not for each meta-data type. The timer override may be null, which is the
    // default in both CreateFeature templates. The result is const, so those who share it cannot
    // rewire the feature through it.
    std::shared_ptr<const ProgressionFeature>
    Create(const std::string& featureId,
           std::shared_ptr<KorvaneModules::FeatureManager::IFeatureActivation> activation,
           const KorvaneModules::FeatureManager::FeatureHandler& featureTypeHandler,
           std::shared_ptr<IProgressionFeatureAssets> assets,
           std::shared_ptr<IProgressionFeatureClient> client,
           std::shared_ptr<ProgressionFeatureButtonController> buttonController,
           std::shared_ptr<Client::FeatureTimer::IFeatureTimer> optionalTimerOverride);

    // A reference into this object, valid only while it lives. Callers can copy the shared
    // pointers but cannot replace them.
    const Services& GetServices() const { return services_; }

private:
    // Declared before keptAlive_, so the kept helpers are destroyed while this bundle still holds
    // its services. A shared_ptr<void> made from a typed shared_ptr still destroys the object as
    // its real type, which lets that one list hold unrelated helpers.
    Services services_;
    // The flow handlers, level listeners and view trackers: held for the run.
    std::vector<std::shared_ptr<void>> keptAlive_;
};

// For a feature activated by the framework's configuration-driven activation; registers the
// feature's handler with the manager.
class IProgressionFeatureFactory {
public:
    virtual ~IProgressionFeatureFactory() = default;

    template <class T>
    std::shared_ptr<const ProgressionFeature>
    CreateFeature(const std::string& featureId,
                  const KorvaneModules::FeatureManager::FeatureHandler& featureTypeHandler,
                  std::shared_ptr<IProgressionFeatureAssets> assets,
                  std::shared_ptr<IProgressionFeatureClient> client,
                  std::shared_ptr<ProgressionFeatureButtonController> buttonController,
                  std::shared_ptr<Client::FeatureTimer::IFeatureTimer> optionalTimerOverride = nullptr) {
        // Bound by reference to spare a copy of the whole bundle; the internal factory outlives
        // this call.
        const auto& services = Internal().GetServices();
        // The only step here that needs T. The client is copied, not moved, because Create below
        // needs it too; moving it here would pass Create a null client.
        auto activation = std::make_shared<ProgressionFeatureActivation<T>>(
            featureId, services.featureManager, featureTypeHandler, services.configGetter, client);
        // Registered before the feature is wired around it. The managed factory has no such step,
        // since its caller has already registered the handler.
        services.featureManager->RegisterFeatureHandler(featureTypeHandler);
        // The client can be moved now, as the activation already holds its own copy.
        return Internal().Create(featureId, activation, featureTypeHandler, std::move(assets),
                                 std::move(client), std::move(buttonController),
                                 std::move(optionalTimerOverride));
    }

protected:
    // A member template cannot be virtual, so CreateFeature lives in the interface and reaches the
    // concrete factory's state through this hook.
    virtual ProgressionFeatureFactoryInternal& Internal() = 0;
};

// For a module that brings its own activation and registered its handler itself.
class IManagedProgressionFeatureFactory {
public:
    virtual ~IManagedProgressionFeatureFactory() = default;

    template <class T>
    std::shared_ptr<const ProgressionFeature>
    CreateFeature(const std::string& featureId,
                  std::shared_ptr<KorvaneModules::FeatureManager::IFeatureActivation> featureActivation,
                  const KorvaneModules::FeatureManager::FeatureHandler& featureTypeHandler,
                  std::shared_ptr<IProgressionFeatureAssets> assets,
                  std::shared_ptr<IProgressionFeatureClient> client,
                  std::shared_ptr<ProgressionFeatureButtonController> buttonController,
                  std::shared_ptr<Client::FeatureTimer::IFeatureTimer> optionalTimerOverride = nullptr) {
        const auto& services = Internal().GetServices();
        // The module's activation goes in and only the wrapper goes on to Create, so whatever is
        // wired there listens to the relayed signals. The client is again copied because it is
        // used once more below.
        auto wrapper = std::make_shared<ProgressionFeatureActivationWrapper<T>>(
            featureId, std::move(featureActivation), services.featureManager, featureTypeHandler, client,
            services.configGetter);
        return Internal().Create(featureId, wrapper, featureTypeHandler, std::move(assets), std::move(client),
                                 std::move(buttonController), std::move(optionalTimerOverride));
    }

protected:
    virtual ProgressionFeatureFactoryInternal& Internal() = 0;
};

// Adds only access to the internal factory; CreateFeature itself is inherited. The pointer is
// dereferenced without a check on each use, so it must not be null.
class ProgressionFeatureFactory final : public IProgressionFeatureFactory {
public:
    explicit ProgressionFeatureFactory(std::shared_ptr<ProgressionFeatureFactoryInternal> internal)
        : internal_(std::move(internal)) {}

protected:
    ProgressionFeatureFactoryInternal& Internal() override { return *internal_; }

private:
    std::shared_ptr<ProgressionFeatureFactoryInternal> internal_;
};

// The managed counterpart, with the same non-null rule. Several factories can share one internal
// factory, and then they also share its services and its list of kept helpers.
class ManagedProgressionFeatureFactory final : public IManagedProgressionFeatureFactory {
public:
    explicit ManagedProgressionFeatureFactory(std::shared_ptr<ProgressionFeatureFactoryInternal> internal)
        : internal_(std::move(internal)) {}

protected:
    ProgressionFeatureFactoryInternal& Internal() override { return *internal_; }

private:
    std::shared_ptr<ProgressionFeatureFactoryInternal> internal_;
};

// The framework's shared services, built once at start-up.
class ProgressionFeatureSystemComposer final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    // The model, the configuration getter, the button events and the assets factory are not
    // arguments: callers read them from the public members once the composer is built. The main
    // progression is an argument and has to exist beforehand.
    ProgressionFeatureSystemComposer(
        const std::shared_ptr<KorvaneModules::Configuration::IConfigurationGetterFactory>&
            configurationGetterFactory,
        std::shared_ptr<KorvaneModules::FeatureManager::IFeatureManager> featureManager,
        std::shared_ptr<IProgressionFeatureMainProgression> mainProgression,
        std::shared_ptr<KorvaneModules::FeatureActivation::IFeatureActivatorRegistry>
            featureActivatorRegistry,
        std::shared_ptr<KorvaneModules::Placements::IPlacementRunnableRegistry> placementRunnableRegistry,
        std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter,
        std::shared_ptr<KorvaneModules::FeatureSideButtons::IFeatureSideButtonsRegistry> sideButtonsRegistry,
        std::shared_ptr<KorvaneModules::FeatureSideButtonAnimations::IFeatureSideButtonAnimatorRegistry>
            sideButtonAnimatorRegistry,
        std::shared_ptr<Korvane::IUserSettings> userSettings,
        std::shared_ptr<KorvaneModules::LevelAbstractions::ILevelSessionEvents> levelSessionEvents,
        std::shared_ptr<KorvaneModules::Analytics::IAnalytics> analytics,
        std::shared_ptr<Client::FeatureTimer::IFeatureTimerRegistry> featureTimerRegistry,
        std::shared_ptr<IThemedFeatureAssetsGenerator> themedFeatureAssetsGenerator);

    // Which of the two factories a module uses depends on who owns the activation: this one builds
    // it from T and the configuration entry, the managed one takes the module's own.
    std::shared_ptr<IProgressionFeatureFactory> progressionFeatureFactory;
    std::shared_ptr<IManagedProgressionFeatureFactory> managedProgressionFeatureFactory;
    std::shared_ptr<IProgressionFeatureAssetsFactory> featureAssetsFactory;
    std::shared_ptr<IProgressionFeaturesModel> model;
    std::shared_ptr<IProgressionFeatureConfigGetter> progressionConfigGetter;
    std::shared_ptr<IProgressionFeatureButtonEvents> featureButtonEvents;

    // Not offered: for tests and the game's own wiring.
    const std::shared_ptr<IProgressionFeaturesRegistry>& Registry() const { return registry_; }

private:
    // Private, unlike the members above: modules add features through the factories, and these
    // objects have the types that the Services bundle asks for.
    std::shared_ptr<IProgressionFeaturesRegistry> registry_;
    std::shared_ptr<ProgressionFeatureInfoButtonLifecycleHandler> infoButtons_;
    std::shared_ptr<ProgressionFeatureCloudDataDistributionChecker> dataDistribution_;
    std::shared_ptr<ProgressionFeatureFactoryInternal> internal_;
};

} // namespace FeaturesCommon::ProgressionFeature

namespace Client::MainProgression {

// Turns the game's main levels progression into the interface the feature framework reads. Its
// result has the type that ProgressionFeatureSystemComposer takes as mainProgression, so when it
// supplies that argument it must be built first.
class MainProgressionForProgressionFeatureSystemComposer final
    : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    explicit MainProgressionForProgressionFeatureSystemComposer(
        std::shared_ptr<KorvaneModules::MainLevelsProgression::IMainLevelsProgression> mainLevelsProgression);

    std::shared_ptr<FeaturesCommon::ProgressionFeature::IProgressionFeatureMainProgression> mainProgression;
};

} // namespace Client::MainProgression

namespace FeaturesCommon::ProgressionFeature {
void RegisterProgressionFeatureTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);
}
