/*
 * Declares the parts that connect a feature's data types to rewritten copies of its data.
 * Registrars put types into the registry, the registry raises an event, and the factory answers
 * with a controller wired to a retriever, a replacer and a cache holder of its own. Data travels
 * as shared pointers to void paired with a JSON type descriptor, so pointer and descriptor have to
 * agree wherever they are passed on. The two composers at the end build the registry and the rest
 * in separate steps, and the second takes the registry as an argument.
 */
#pragma once

// The supported features (a feature id with its configuration module and meta data types), found
// at start-up, and one feature controller per feature that serves injected copies of its data.

#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"
#include "liveops/reward_injection/RewardInjectionDecorators.h"
#include "liveops/reward_injection/RewardInjectionReflection.h"

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace KorvaneModules::RewardInjection::Features {

using Descriptor = std::shared_ptr<RewardInjectionFeatureDescriptor>;

// Maps feature ids to descriptors and data types back to ids. Registering an id again updates its
// descriptor in place, so holders of the descriptor see the change.
class IRewardInjectionSupportedFeatures {
public:
    virtual ~IRewardInjectionSupportedFeatures() = default;
    // Raised after each registration of a type, also for an id that is already known.
    virtual Engine::Signal<const Descriptor&>& FeatureDataUpdated() = 0;
    virtual void RegisterSupportedMetadata(const std::string& featureId, DataType metadataType) = 0;
    virtual void RegisterSupportedConfig(const std::string& featureId, DataType configType) = 0;
    // Under the type's full name.
    virtual void RegisterSupportedConfig(DataType configType) = 0;
    // Empty when the type is not registered. Only the exact type is found, not records derived
    // from it.
    virtual std::string GetFeatureIdFromType(DataType type) const = 0;
    // In the order of first registration, including ids that were only looked up and have no types
    // yet.
    virtual std::vector<std::string> GetAllFeatureIds() const = 0;
    // These three register an unknown id.
    virtual DataType GetMetadataType(const std::string& featureId) = 0;
    virtual DataType GetConfigType(const std::string& featureId) = 0;
    // The descriptor is shared, not a snapshot: types registered later show up in it.
    virtual Descriptor GetFeatureDescriptor(const std::string& featureType) = 0;

    // The address of the descriptor is what the registry stores and compares, so TypeOf has to
    // give the same object for a type each time.
    template <class T> void RegisterSupportedConfig(const std::string& featureId) {
        RegisterSupportedConfig(featureId, &JSON::TypeOf<T>());
    }
    template <class T> void RegisterSupportedMetadata(const std::string& featureId) {
        RegisterSupportedMetadata(featureId, &JSON::TypeOf<T>());
    }
};

// Each public lookup by id goes through LookUp, so an id has one descriptor however it is first
// mentioned.
class RewardInjectionSupportedFeatures final : public IRewardInjectionSupportedFeatures {
public:
    Engine::Signal<const Descriptor&>& FeatureDataUpdated() override { return featureDataUpdated_; }
    void RegisterSupportedMetadata(const std::string& featureId, DataType metadataType) override;
    void RegisterSupportedConfig(const std::string& featureId, DataType configType) override;
    void RegisterSupportedConfig(DataType configType) override;
    std::string GetFeatureIdFromType(DataType type) const override;
    std::vector<std::string> GetAllFeatureIds() const override;
    DataType GetMetadataType(const std::string& featureId) override {
        return LookUp(featureId)->MetaDataType();
    }
    DataType GetConfigType(const std::string& featureId) override { return LookUp(featureId)->ConfigType(); }
    Descriptor GetFeatureDescriptor(const std::string& featureType) override { return LookUp(featureType); }
    using IRewardInjectionSupportedFeatures::RegisterSupportedConfig;

private:
    // Finds the id's descriptor or creates one without types. The result is never null, and no
    // event is raised.
    Descriptor LookUp(const std::string& featureId);

    std::unordered_map<std::string, Descriptor> supportedFeatures_;
    // The hash map has no order of its own, so the ids are also listed here.
    std::vector<std::string> order_;
    // The reverse map, with one feature per type. It holds the same descriptors as the map above,
    // so an id is read from the descriptor and not stored twice.
    std::unordered_map<DataType, Descriptor> supportedTypes_;
    Engine::Signal<const Descriptor&> featureDataUpdated_;
};

// Gives other parts of reward injection read access to ids by type, without exposing registration.
class SupportedFeatureGetter final : public IRewardInjectionSupportedFeatureGetter {
public:
    explicit SupportedFeatureGetter(std::shared_ptr<IRewardInjectionSupportedFeatures> features)
        : features_(std::move(features)) {}
    // Returns the undefined-feature constant for a type that is not registered.
    std::string GetFeatureType(DataType type) override;
    using IRewardInjectionSupportedFeatureGetter::GetFeatureType;

private:
    std::shared_ptr<IRewardInjectionSupportedFeatures> features_;
};

// An ordered list of descriptors for tools.
class RewardInjectionFeatureRegistry {
public:
    // Null is ignored; the same descriptor added twice is listed twice.
    void Add(Descriptor descriptor) {
        if (descriptor) descriptors_.push_back(std::move(descriptor));
    }
    const std::vector<Descriptor>& Descriptors() const { return descriptors_; }

private:
    std::vector<Descriptor> descriptors_;
};

// A copy through the JSON form: it holds exactly what the type's JSON form holds.
class IDeepCopyMaker {
public:
    virtual ~IDeepCopyMaker() = default;
    // `original` is seen as `type`; so is the copy, an object of the original's concrete type.
    virtual std::shared_ptr<void> GetDeepCopy(const std::shared_ptr<void>& original, DataType type) = 0;
    // The casts through void hold because the untyped overload takes and returns a pointer seen as
    // T. A null original gives a null copy.
    template <class T> std::shared_ptr<T> GetDeepCopy(const std::shared_ptr<T>& original) {
        return std::static_pointer_cast<T>(
            GetDeepCopy(std::static_pointer_cast<void>(original), &JSON::TypeOf<T>()));
    }
};

// Encodes the object as its concrete type and decodes the text again, so the copy shares no
// storage with the original.
class DeepCopyMaker final : public IDeepCopyMaker {
public:
    std::shared_ptr<void> GetDeepCopy(const std::shared_ptr<void>& original, DataType type) override;
    using IDeepCopyMaker::GetDeepCopy;
};

using RuleSets = std::vector<std::string>;

// What is remembered for one feature. The retriever stores the originals and the controller stores
// the rest; the controller also does all the clearing, so both have to be given the same holder.
struct CachedDataHolder {
    // Never rewritten and never handed out; each rewrite works on a copy of it.
    std::shared_ptr<void> originalConfig;
    std::unordered_map<std::string, std::shared_ptr<void>> featureInstanceIdToOriginalMetaDataMap;
    // Valid only together with lastKnownEligibleRulesForConfig, which names the rules it was
    // rewritten for.
    std::shared_ptr<void> lastServedConfig;
    std::unordered_map<std::string, std::shared_ptr<void>> featureInstanceIdToLastServedMetaDataMap;
    // Optional, so that "nothing served yet" differs from "served while no rule was eligible",
    // which is an empty list.
    std::optional<RuleSets> lastKnownEligibleRulesForConfig;
    // A missing key plays the part of the empty optional above. An entry counts only if the last
    // served map has one for the id too.
    std::unordered_map<std::string, RuleSets> featureInstanceIdTolastKnownEligibleRulesForMetadataMap;
    // The meta data each id's entries above were made from: a listed feature and its activated
    // instance share an id, and an instance's meta data is upgraded in place, so an id alone can
    // name older meta data than the caller holds.
    struct MetaDataSource {
        std::int32_t version = 0;
        std::optional<JSON::Hashtable> metaData; // a copy: tables may change in place
    };
    // Checked first on each meta data read. A mismatch drops the id's entries in the three maps
    // above before they are used.
    std::unordered_map<std::string, MetaDataSource> featureInstanceIdToMetaDataSourceMap;
};

// What the undecorated services hold for a feature: a fresh copy of the kept original to rewrite,
// or the undecorated answer itself when there is nothing to copy.
struct OriginalData {
    std::shared_ptr<void> object;
    // True means the object may be written to. False means it belongs to the undecorated service,
    // or is null, and has to be passed on as it is.
    bool isCopy = false;
};

// Separates what may be rewritten from what may only be passed on. The first two methods feed the
// rewrite; the other two are the fallback when it fails.
class IOriginalDataRetriever {
public:
    virtual ~IOriginalDataRetriever() = default;
    virtual std::optional<OriginalData> GetOriginalConfig() = 0;
    // `type` is the type the caller asks for, which may be a base of the feature's own meta data
    // type. It is dereferenced by the implementation here, so it must not be null.
    virtual OriginalData GetOriginalMetaData(const FeatureManager::FeatureData& featureData,
                                             DataType type) = 0;
    // What the undecorated services answer, untouched.
    virtual std::shared_ptr<void> GetUndecoratedConfig() = 0;
    // Returns the service's own object, so the caller must not rewrite it.
    virtual std::shared_ptr<void> GetUndecoratedMetaData(const FeatureManager::FeatureData& featureData,
                                                         DataType type) = 0;
};

// Reads the feature's types from the descriptor on each call and not at construction, because they
// can be registered after the retriever is made.
class ReflectionOriginalDataRetriever final : public IOriginalDataRetriever {
public:
    ReflectionOriginalDataRetriever(
        std::shared_ptr<Configuration::IConfigurationGetterFactory> configurationGetterFactory,
        std::shared_ptr<FeatureManager::IFeatureManager> featureManager,
        std::shared_ptr<CachedDataHolder> cachedDataHolder,
        std::shared_ptr<IRewardInjectionFeatureDescriptor> descriptor,
        std::shared_ptr<IDeepCopyMaker> deepCopyMaker)
        : configurationGetterFactory_(std::move(configurationGetterFactory)),
          featureManager_(std::move(featureManager)), cachedDataHolder_(std::move(cachedDataHolder)),
          descriptor_(std::move(descriptor)), deepCopyMaker_(std::move(deepCopyMaker)) {}
    // None when the feature has no configuration type.
    std::optional<OriginalData> GetOriginalConfig() override;
    OriginalData GetOriginalMetaData(const FeatureManager::FeatureData& featureData, DataType type) override;
    std::shared_ptr<void> GetUndecoratedConfig() override;
    std::shared_ptr<void> GetUndecoratedMetaData(const FeatureManager::FeatureData& featureData,
                                                 DataType type) override;

private:
    std::shared_ptr<Configuration::IConfigurationGetterFactory> configurationGetterFactory_;
    std::shared_ptr<FeatureManager::IFeatureManager> featureManager_;
    // The controller's holder, so that a reset there also makes this object copy the data anew.
    std::shared_ptr<CachedDataHolder> cachedDataHolder_;
    std::shared_ptr<IRewardInjectionFeatureDescriptor> descriptor_;
    std::shared_ptr<IDeepCopyMaker> deepCopyMaker_;
};

// Serves a feature's injected data: the same objects until the eligible rule sets change or a
// reset trigger fires. Objects served are shared by all callers.
class FeatureController final : public Controllers::IFeatureControllerForFeatureManager,
                                public Controllers::IFeatureControllerForConfiguration {
public:
    // The holder has to be the one the retriever was given. Logger and triggers may be null; the
    // triggers are used only during construction and are not kept.
    FeatureController(std::string featureType, std::shared_ptr<IOriginalDataRetriever> originalDataRetriever,
                      std::shared_ptr<IItemReplacer> itemReplacer,
                      std::shared_ptr<Rules::IRewardInjectionEligibleRulesGetter> eligibleRulesGetter,
                      std::shared_ptr<CachedDataHolder> cachedDataHolder,
                      std::shared_ptr<IRewardInjectionFeatureDescriptor> descriptor,
                      std::shared_ptr<Logs::IRewardInjectionLogger> logger,
                      ResetTriggers::IRewardInjectionResetTriggerComposite* resetTriggers);
    const std::string& FeatureType() const override { return featureType_; }
    // Null when the feature has no configuration type or no value. If the rewrite throws, the
    // undecorated configuration is returned.
    std::shared_ptr<void> GetConfig(DataType type) override;
    // Cached per instance id, and made anew when the instance's version or table changes, even
    // under the same rules.
    std::shared_ptr<void> GetFeatureInstanceMetaData(const FeatureManager::FeatureData& featureData,
                                                     DataType type) override;
    // Forgets originals as well as served copies. Clearing only the served ones would rewrite the
    // old originals again and miss updated data.
    void Reset();

private:
    // Only reports; choosing the undecorated data is left to the catch blocks that call it.
    void ReportFailure(const std::exception& error);

    std::string featureType_;
    std::shared_ptr<IOriginalDataRetriever> originalDataRetriever_;
    std::shared_ptr<IItemReplacer> itemReplacer_;
    std::shared_ptr<Rules::IRewardInjectionEligibleRulesGetter> eligibleRulesGetter_;
    std::shared_ptr<CachedDataHolder> cachedDataHolder_;
    std::shared_ptr<IRewardInjectionFeatureDescriptor> descriptor_;
    std::shared_ptr<Logs::IRewardInjectionLogger> logger_;
    // Declared last and so destroyed first, while the cache its callback clears still exists.
    Engine::Subscription reset_;
};

// Builds and owns the controllers, one per feature id. Controllers get their own cache holder but
// share the rules getter, the copy maker and the contract resolver.
class ReflectionRewardInjectionFeatureControllerFactory {
public:
    ReflectionRewardInjectionFeatureControllerFactory(
        std::shared_ptr<Configuration::IConfigurationGetterFactory> configurationGetterFactory,
        std::shared_ptr<FeatureManager::IFeatureManager> featureManager,
        std::shared_ptr<IItemsReplacementController> itemsReplacementController,
        std::shared_ptr<Rules::IRewardInjectionEligibleRulesGetter> eligibleRulesGetter,
        std::shared_ptr<Controllers::IRewardInjectionFeatureControllerRegistererForFeatureManager>
            forFeatureManager,
        std::shared_ptr<Controllers::IRewardInjectionFeatureControllerRegistererForConfiguration>
            forConfiguration,
        std::shared_ptr<ResetTriggers::IRewardInjectionResetTriggerComposite> resetTriggers,
        std::shared_ptr<IRewardInjectionSupportedFeatures> supportedFeatures,
        std::shared_ptr<Logs::IRewardInjectionLogger> logger);
    // Registers every feature known now and each one the registry learns of later.
    void SetUpFeatureRegistration();
    // Does nothing for an id that already has a controller. An id the registry does not know is
    // added to it without types, and the controller starts injecting once types are registered.
    void RegisterFeature(const std::string& featureId);
    // Null when no controller was built for the id; it does not create one.
    std::shared_ptr<FeatureController> Controller(const std::string& featureId) const;

private:
    std::shared_ptr<Configuration::IConfigurationGetterFactory> configurationGetterFactory_;
    std::shared_ptr<FeatureManager::IFeatureManager> featureManager_;
    std::shared_ptr<IItemsReplacementController> itemsReplacementController_;
    std::shared_ptr<Rules::IRewardInjectionEligibleRulesGetter> eligibleRulesGetter_;
    std::shared_ptr<Controllers::IRewardInjectionFeatureControllerRegistererForFeatureManager>
        forFeatureManager_;
    std::shared_ptr<Controllers::IRewardInjectionFeatureControllerRegistererForConfiguration>
        forConfiguration_;
    std::shared_ptr<ResetTriggers::IRewardInjectionResetTriggerComposite> resetTriggers_;
    std::shared_ptr<IRewardInjectionSupportedFeatures> supportedFeatures_;
    std::shared_ptr<Logs::IRewardInjectionLogger> logger_;
    // Also the guard against building a controller twice for a repeated event.
    std::unordered_map<std::string, std::shared_ptr<FeatureController>> registeredFeatureTypes_;
    std::shared_ptr<IDeepCopyMaker> deepCopyMaker_ = std::make_shared<DeepCopyMaker>();
    std::shared_ptr<IRewardItemContractResolver> contractResolver_ =
        std::make_shared<RewardItemContractResolver>();
    // Declared last, so it is destroyed before the members that its callback uses in
    // RegisterFeature.
    Engine::Subscription featureDataUpdated_;
};

// ---- registrars -------------------------------------------------------------------------------

// Registers the meta data types of the undecorated feature manager's handlers.
class SupportedFeaturesRegistrar {
public:
    SupportedFeaturesRegistrar(std::shared_ptr<FeatureManager::IFeatureManager> featureManager,
                               std::shared_ptr<IRewardInjectionSupportedFeatures> supportedFeatures)
        : featureManager_(std::move(featureManager)), supportedFeatures_(std::move(supportedFeatures)) {}
    // Does nothing without a feature manager. Handlers that name no meta data type of their own
    // are passed over.
    void RegisterSupportedFeatures();

private:
    std::shared_ptr<FeatureManager::IFeatureManager> featureManager_;
    std::shared_ptr<IRewardInjectionSupportedFeatures> supportedFeatures_;
};

// Wraps the registrar as a start-up step. It keeps no flag, so each run registers the handlers
// again, which updates the same descriptors.
class SupportedFeaturesRegistrarInitializer {
public:
    explicit SupportedFeaturesRegistrarInitializer(std::shared_ptr<SupportedFeaturesRegistrar> registrar)
        : registrar_(std::move(registrar)) {}
    ::Fibers::Routine Initialize();

private:
    std::shared_ptr<SupportedFeaturesRegistrar> registrar_;
};

// Packages and the game name their configuration modules that hold rewards.
class ISupportedConfigsRegistrar {
public:
    virtual ~ISupportedConfigsRegistrar() = default;
    // Called on an instance made through reflection for this one call. Types registered here keep
    // the chosen id, because detection runs afterwards and skips them.
    virtual void RegisterSupportedConfigs(IRewardInjectionSupportedFeatures& supportedFeatures) = 0;
};

// Whether a module type holds rewards somewhere in its declared members.
class RewardInjectableItemBearingConfigDetector {
public:
    // False for null and for types that are not records. Each call uses a new visited set, so
    // answers do not depend on earlier calls.
    bool IsRewardInjectableItemBearing(DataType configType);

private:
    // Depth-first search that stops at the first reward. `visited` is shared by the whole walk of
    // one module.
    bool Bears(DataType type, std::unordered_set<DataType>& visited);
    RewardItemContractResolver contractResolver_;
};

// Finds modules by reflection, so one that holds rewards needs no registrar. It keeps a plain
// pointer to the type registry, which has to outlive it.
class RewardInjectableItemBearingConfigsRegistrar {
public:
    explicit RewardInjectableItemBearingConfigsRegistrar(ReflectionUtilities::TypeRegistry& types)
        : types_(&types) {}
    // Every configuration module outside reward injection's own packages that holds rewards and
    // has no feature id yet, under its full name.
    void RegisterSupportedConfigs(IRewardInjectionSupportedFeatures& supportedFeatures);

private:
    ReflectionUtilities::TypeRegistry* types_;
    RewardInjectableItemBearingConfigDetector detector_;
};

class RewardInjectionSupportedConfigsRegistrar {
public:
    RewardInjectionSupportedConfigsRegistrar(
        ReflectionUtilities::TypeRegistry& types,
        std::shared_ptr<IRewardInjectionSupportedFeatures> supportedFeatures)
        : types_(&types), supportedFeatures_(std::move(supportedFeatures)), detected_(types) {}
    // Runs the registrars found by reflection first, then detection for the types still without an
    // id.
    void RegisterSupportedConfigs();

private:
    ReflectionUtilities::TypeRegistry* types_;
    std::shared_ptr<IRewardInjectionSupportedFeatures> supportedFeatures_;
    RewardInjectableItemBearingConfigsRegistrar detected_;
};

// Configuration module types are found once per run of the program.
class RewardInjectionSupportedConfigsRegistrarInitializer {
public:
    explicit RewardInjectionSupportedConfigsRegistrarInitializer(
        std::shared_ptr<RewardInjectionSupportedConfigsRegistrar> registrar)
        : registrar_(std::move(registrar)) {}
    ::Fibers::Routine Initialize();

private:
    std::shared_ptr<RewardInjectionSupportedConfigsRegistrar> registrar_;
    // Guards against a second pass through the assemblies when Initialize is called again on this
    // object.
    bool hasRegistered_ = false;
};

// The assembly of reward injection's own types; its modules are never injected.
inline constexpr const char* RewardInjectionAssemblyName = "com.zarozudidado.reward-injection";

// ---- composers --------------------------------------------------------------------------------

class RewardInjectionReflectionSupportedFeatureSystemComposer final
    : public SystemComposition::ISystemComposer {
public:
    // Creates the registry alone, so it can be handed to other parts before the controllers are
    // composed.
    RewardInjectionReflectionSupportedFeatureSystemComposer();
    std::shared_ptr<IRewardInjectionSupportedFeatures> supportedFeatures;
    std::shared_ptr<IRewardInjectionSupportedFeatureGetter> supportedFeatureGetter;
};

// Wires the rewrite chain, the factory and the start-up steps in its constructor. The types
// themselves are registered later, when the initializers run.
class RewardInjectionReflectionSystemComposer final : public SystemComposition::ISystemComposer {
public:
    RewardInjectionReflectionSystemComposer(
        std::shared_ptr<Configuration::IConfigurationGetterFactory> configurationGetterFactory,
        std::shared_ptr<FeatureManager::IFeatureManager> featureManager,
        std::shared_ptr<IRewardInjectionSupportedFeatures> supportedFeatures,
        std::shared_ptr<Multipliers::IRewardInjectionItemMultiplierProviderGetter>
            itemMultiplierProviderGetter,
        std::shared_ptr<IRewardInjectionItemsAggregator> itemsAggregator,
        std::shared_ptr<Controllers::IRewardInjectionFeatureControllerRegistererForFeatureManager>
            featureControllerRegistererForFeatureManager,
        std::shared_ptr<Controllers::IRewardInjectionFeatureControllerRegistererForConfiguration>
            featureControllerRegistererForConfiguration,
        std::shared_ptr<Rules::IRewardInjectionEligibleRulesGetter> eligibleRulesGetter,
        std::shared_ptr<IRewardInjectableItemChecker> itemChecker,
        std::shared_ptr<RuleBasedItems::IRewardInjectionInjectableItemResolver> injectableItemResolver,
        std::shared_ptr<ResetTriggers::IRewardInjectionResetTriggerComposite> resetTriggerComposite,
        std::shared_ptr<Systems::IRewardInjectionSystemInitializerRegisterer> systemInitializerRegisterer,
        std::shared_ptr<Logs::IRewardInjectionLogger> logger);

    // For tests: the factory and the registrars the composer set up.
    std::shared_ptr<ReflectionRewardInjectionFeatureControllerFactory> Factory() const { return factory_; }

private:
    std::shared_ptr<ReflectionRewardInjectionFeatureControllerFactory> factory_;
    // Shared with the function given to the registerer, so either side may be released first.
    std::shared_ptr<SupportedFeaturesRegistrarInitializer> featuresInitializer_;
    std::shared_ptr<RewardInjectionSupportedConfigsRegistrarInitializer> configsInitializer_;
};

} // namespace KorvaneModules::RewardInjection::Features
