/*
 * Keeps a registry of features by id and by data type, fills it at start-up, and answers reads of
 * a feature's data with copies whose rewards are rewritten. Registering a type raises an event;
 * the factory reacts by building one controller for the id and adding it to the registries through
 * which reads arrive. On a read the controller compares the eligible rules with those of its last
 * answer, and when they differ it takes a new copy from the retriever, has the replacer rewrite it
 * and caches the result. Controller and retriever share one cache holder per feature, which Reset
 * empties.
 */
#include "liveops/reward_injection/RewardInjectionFeatures.h"

#include "base/reflection/TypeRegistry.h"
#include "core/json/JsonSerializer.h"
#include "foundation/configuration/ConfigurationModule.h"
#include "liveops/feature_manager/FeatureDataClasses.h"

namespace KorvaneModules::RewardInjection::Features {

using JSON::TypeKind;

namespace {

// Gives the id used for a configuration type that is registered without one: the full name of a
// record, otherwise the descriptor's own name. A null type gives an empty string.
std::string FullNameOf(DataType type) {
    if (type == nullptr) return std::string();
    if (type->record) return type->record()->fullName;
    return type->name;
}

// The object seen as `type`, from an object of `actual` (a record of that type or derived).
std::shared_ptr<void> SeenAs(std::shared_ptr<void> object, DataType actual, DataType type) {
    // Only records have base records to convert to, so null objects, equal types and non-record
    // types keep the pointer as it came.
    if (!object || actual == type || type == nullptr || type->record == nullptr || actual == nullptr ||
        actual->record == nullptr)
        return object;
    // A void pointer carries no type, so the address of the base part has to be worked out here;
    // it can differ from the address of the whole object. A null result is taken to mean that
    // `type` is not a base of `actual`.
    void* typed = actual->record()->UpcastTo(object.get(), *type->record());
    if (typed == nullptr) throw System::InvalidCastException("Specified cast is not valid.");
    // The aliasing constructor points at the base part but shares ownership of the whole object,
    // which is therefore released as what it was created as. `typed` has to be computed before
    // this line, since `object` is moved from here.
    return std::shared_ptr<void>(std::move(object), typed);
}

// Tests the object's concrete type, not the type it is seen as. An object seen as FeatureMetaData
// passes when its concrete record is the feature's own derived type, and fails when it is a plain
// FeatureMetaData.
bool IsInstanceOf(const std::shared_ptr<void>& object, DataType seenAs, DataType type) {
    if (!object || seenAs == nullptr || type == nullptr) return false;
    const JSON::Detail::RuntimeObject runtime = JSON::Detail::ToRuntime(*seenAs, object.get());
    return IsSameOrDerived(runtime.type, type);
}

// The relation is tested first because SeenAs throws for a type it cannot upcast to.
std::shared_ptr<void> SeenAsRequested(std::shared_ptr<void> object, DataType served, DataType requested) {
    return IsSameOrDerived(served, requested) ? SeenAs(std::move(object), served, requested) : object;
}

} // namespace

// ---- registry ---------------------------------------------------------------------------------

Descriptor RewardInjectionSupportedFeatures::LookUp(const std::string& featureId) {
    // A new id gets a null pointer from try_emplace, which the branch below fills in, so one
    // search serves both cases. No event is raised here: reading an unknown id creates a
    // descriptor without types and subscribers are not told.
    auto [it, inserted] = supportedFeatures_.try_emplace(featureId);
    if (inserted) {
        it->second = std::make_shared<RewardInjectionFeatureDescriptor>(featureId);
        // Reached once per id, so the list has no duplicates and keeps the order of first
        // registration.
        order_.push_back(featureId);
    }
    return it->second;
}

void RewardInjectionSupportedFeatures::RegisterSupportedMetadata(const std::string& featureId,
                                                                 DataType metadataType) {
    Descriptor descriptor = LookUp(featureId);
    descriptor->SetMetaDataType(metadataType);
    // A type leads to one feature: registering it again under a second id moves the entry to that
    // id. A null type is set on the descriptor but gets no entry.
    if (metadataType) supportedTypes_[metadataType] = descriptor;
    // Raised last, so a subscriber that reads the descriptor or looks the type up finds the new
    // state. It is raised for known ids as well, which is why RegisterFeature has to ignore
    // repeats.
    featureDataUpdated_.Raise(descriptor);
}

void RewardInjectionSupportedFeatures::RegisterSupportedConfig(const std::string& featureId,
                                                               DataType configType) {
    Descriptor descriptor = LookUp(featureId);
    descriptor->SetConfigType(configType);
    if (configType) supportedTypes_[configType] = descriptor;
    // An id registered with both a meta data and a configuration type has one descriptor that
    // carries both, and raises the event twice.
    featureDataUpdated_.Raise(descriptor);
}

void RewardInjectionSupportedFeatures::RegisterSupportedConfig(DataType configType) {
    RegisterSupportedConfig(FullNameOf(configType), configType);
}

std::string RewardInjectionSupportedFeatures::GetFeatureIdFromType(DataType type) const {
    // Matches by descriptor address, so a record derived from a registered type is not found.
    auto it = supportedTypes_.find(type);
    return it == supportedTypes_.end() ? std::string() : it->second->FeatureId();
}

std::vector<std::string> RewardInjectionSupportedFeatures::GetAllFeatureIds() const {
    return order_;
}

std::string SupportedFeatureGetter::GetFeatureType(DataType type) {
    std::string id = features_->GetFeatureIdFromType(type);
    // The registry answers an unknown type with an empty string; users of this getter get the
    // constant instead.
    return id.empty() ? std::string(Constants::RewardInjectionConstants::UNDEFINED_FEATURE_TYPE) : id;
}

// ---- copies and originals ---------------------------------------------------------------------

std::shared_ptr<void> DeepCopyMaker::GetDeepCopy(const std::shared_ptr<void>& original, DataType type) {
    if (!original || type == nullptr) return nullptr;
    // Encoding and decoding both go through the concrete type, so that the fields a derived record
    // adds to `type` are in the copy.
    const JSON::Detail::RuntimeObject runtime = JSON::Detail::ToRuntime(*type, original.get());
    if (runtime.object == nullptr) return nullptr;
    auto& json = JsonSerializer::GetJson();
    const std::string text = json.Encode(*runtime.type, runtime.object, false, 0);
    JSON::Boxed copy = json.Decode(text, *runtime.type);
    // When the decoder reports no type, the copy is of the type it was decoded as. The pointer is
    // then moved back to `type`, because callers cast the result from that type.
    return SeenAs(std::move(copy.object), copy.type ? copy.type : runtime.type, type);
}

std::optional<OriginalData> ReflectionOriginalDataRetriever::GetOriginalConfig() {
    DataType configType = descriptor_->ConfigType();
    // There are three outcomes: no configuration type gives nullopt, a type without a value gives
    // a null object that is not a copy, and a value gives a copy. GetConfig answers null for the
    // first two.
    if (configType == nullptr) return std::nullopt;
    std::shared_ptr<void> value =
        configurationGetterFactory_->GetRepositoryGetter()->GetConfigOfType(configType->type);
    if (!value) return OriginalData{nullptr, false};
    // Filled on the first read and kept until Reset. Until then, the value just fetched only tells
    // whether there is a configuration at all; its content is not read again.
    if (!cachedDataHolder_->originalConfig)
        cachedDataHolder_->originalConfig = deepCopyMaker_->GetDeepCopy(value, configType);
    // This second copy is needed because the replacer writes into what it is given. When the rules
    // go from {a} to {b}, the rewrite for b starts from the untouched original and not from
    // rewards already changed for a.
    return OriginalData{deepCopyMaker_->GetDeepCopy(cachedDataHolder_->originalConfig, configType), true};
}

std::shared_ptr<void> ReflectionOriginalDataRetriever::GetUndecoratedConfig() {
    DataType configType = descriptor_->ConfigType();
    // The fallback of GetConfig when injection fails. It goes past the kept original and asks the
    // repository again.
    return configType ? configurationGetterFactory_->GetRepositoryGetter()->GetConfigOfType(configType->type)
                      : nullptr;
}

std::shared_ptr<void>
ReflectionOriginalDataRetriever::GetUndecoratedMetaData(const FeatureManager::FeatureData& featureData,
                                                        DataType type) {
    return featureManager_->GetFeatureInstanceMetaData(featureData, *type);
}

OriginalData
ReflectionOriginalDataRetriever::GetOriginalMetaData(const FeatureManager::FeatureData& featureData,
                                                     DataType type) {
    std::shared_ptr<void> original = featureManager_->GetFeatureInstanceMetaData(featureData, *type);
    DataType metadataType = descriptor_->MetaDataType();
    // Only objects of the registered meta data type are copied. Everything else, a null answer
    // included, goes back as the manager's own object with isCopy false, which tells the
    // controller not to write to it.
    if (metadataType == nullptr || !IsInstanceOf(original, type, metadataType)) return {original, false};
    // Must be formed as in GetFeatureInstanceMetaData, which erases this entry by the same key
    // when the instance's meta data changes.
    const std::string id = featureData.Id.value_or(std::string());
    auto& kept = cachedDataHolder_->featureInstanceIdToOriginalMetaDataMap[id];
    // A new id starts with a null entry. If the copy throws, the null stays and the next read
    // makes the copy again.
    if (!kept) kept = deepCopyMaker_->GetDeepCopy(original, type);
    return {deepCopyMaker_->GetDeepCopy(kept, type), true};
}

// ---- controllers ------------------------------------------------------------------------------

FeatureController::FeatureController(
    std::string featureType, std::shared_ptr<IOriginalDataRetriever> originalDataRetriever,
    std::shared_ptr<IItemReplacer> itemReplacer,
    std::shared_ptr<Rules::IRewardInjectionEligibleRulesGetter> eligibleRulesGetter,
    std::shared_ptr<CachedDataHolder> cachedDataHolder,
    std::shared_ptr<IRewardInjectionFeatureDescriptor> descriptor,
    std::shared_ptr<Logs::IRewardInjectionLogger> logger,
    ResetTriggers::IRewardInjectionResetTriggerComposite* resetTriggers)
    : featureType_(std::move(featureType)), originalDataRetriever_(std::move(originalDataRetriever)),
      itemReplacer_(std::move(itemReplacer)), eligibleRulesGetter_(std::move(eligibleRulesGetter)),
      cachedDataHolder_(std::move(cachedDataHolder)), descriptor_(std::move(descriptor)),
      logger_(std::move(logger)) {
    // Null triggers are allowed; Reset then runs only when it is called directly. The callback
    // uses `this`, so the subscription is kept in the controller itself.
    if (resetTriggers) reset_ = resetTriggers->OnResetTrigger().Subscribe([this] { Reset(); });
}

void FeatureController::ReportFailure(const std::exception& error) {
    // The logger is optional. Without one the failure goes unreported, and the callers still fall
    // back to the undecorated data.
    if (logger_)
        logger_->ClientErrorEvent("Feature " + featureType_ +
                                  " is served without reward injection: " + error.what());
}

std::shared_ptr<void> FeatureController::GetConfig(DataType type) {
    CachedDataHolder& cache = *cachedDataHolder_;
    // Fetched on each call, even when the cached answer turns out to be usable, because the rules
    // decide whether it is.
    RuleSets rules = eligibleRulesGetter_->GetEligibleRules();
    // The lists are compared in order, so {a, b} after {b, a} counts as a change and leads to a
    // new object. While they are equal, callers get the same pointer.
    if (cache.lastServedConfig && cache.lastKnownEligibleRulesForConfig &&
        *cache.lastKnownEligibleRulesForConfig == rules)
        return cache.lastServedConfig;
    std::optional<OriginalData> original;
    try {
        original = originalDataRetriever_->GetOriginalConfig();
        // Neither this answer nor the next one is cached, so a configuration type or value that
        // turns up later is noticed by the next call.
        if (!original) return nullptr;
        if (!original->isCopy) return original->object;
        // Rewrites the copy in place. If this throws half-way, the copy is dropped with `original`
        // before it was cached, so no caller receives a partly rewritten object.
        itemReplacer_->ReplaceInjectableItems(original->object.get(), descriptor_->ConfigType(), &rules);
    } catch (const std::exception& error) {
        // Consumers never fail on bad injection data: they get the feature's own configuration.
        ReportFailure(error);
        // The last served object and its rules stay as they were. The next call therefore tries
        // the rewrite again, unless the rules are back to those of the last success.
        return originalDataRetriever_->GetUndecoratedConfig();
    }
    cache.lastKnownEligibleRulesForConfig = std::move(rules);
    cache.lastServedConfig = SeenAsRequested(original->object, descriptor_->ConfigType(), type);
    return cache.lastServedConfig;
}

std::shared_ptr<void>
FeatureController::GetFeatureInstanceMetaData(const FeatureManager::FeatureData& featureData, DataType type) {
    CachedDataHolder& cache = *cachedDataHolder_;
    const std::string id = featureData.Id.value_or(std::string());
    // A new id gets version 0 and no table. A feature with MetaVersion 0 and no MetaData matches
    // that at once, and there is nothing older to drop for it.
    auto& source = cache.featureInstanceIdToMetaDataSourceMap[id];
    // Version and content both have to match: a table changed under the same version counts as
    // new. The presence test comes before the comparison, so the kept table is read only when
    // there is one.
    const bool sameSource = source.version == featureData.MetaVersion &&
                            source.metaData.has_value() == (featureData.MetaData != nullptr) &&
                            (!featureData.MetaData || *source.metaData == *featureData.MetaData);
    // The kept original has to go along with the served copy, or the next rewrite would start from
    // the old meta data. When an id served at version 1 arrives with version 2, its three entries
    // are dropped and other ids keep theirs.
    if (!sameSource) {
        cache.featureInstanceIdToOriginalMetaDataMap.erase(id);
        cache.featureInstanceIdToLastServedMetaDataMap.erase(id);
        cache.featureInstanceIdTolastKnownEligibleRulesForMetadataMap.erase(id);
        source.version = featureData.MetaVersion;
        source.metaData.reset();
        if (featureData.MetaData) source.metaData = *featureData.MetaData;
    }
    RuleSets rules = eligibleRulesGetter_->GetEligibleRules();
    // Looked up after the erase above, so an answer made from an older source cannot be found.
    auto served = cache.featureInstanceIdToLastServedMetaDataMap.find(id);
    auto known = cache.featureInstanceIdTolastKnownEligibleRulesForMetadataMap.find(id);
    if (served != cache.featureInstanceIdToLastServedMetaDataMap.end() &&
        known != cache.featureInstanceIdTolastKnownEligibleRulesForMetadataMap.end() &&
        known->second == rules)
        return served->second;
    OriginalData original;
    try {
        original = originalDataRetriever_->GetOriginalMetaData(featureData, type);
        // Not cached, so the next call asks the feature manager again.
        if (!original.isCopy) return original.object;
        itemReplacer_->ReplaceInjectableItems(original.object.get(), type, &rules);
    } catch (const std::exception& error) {
        ReportFailure(error);
        // Nothing is stored on this path, so the next call with these rules repeats the attempt.
        return originalDataRetriever_->GetUndecoratedMetaData(featureData, type);
    }
    // Stored only after a complete rewrite. The rules are moved, which is possible because nothing
    // below reads them.
    cache.featureInstanceIdTolastKnownEligibleRulesForMetadataMap[id] = std::move(rules);
    cache.featureInstanceIdToLastServedMetaDataMap[id] = original.object;
    return original.object;
}

void FeatureController::Reset() {
    CachedDataHolder& cache = *cachedDataHolder_;
    // Only the cache lets go of the objects here; a caller that still holds one keeps it alive and
    // unchanged, and sees new data when it asks again.
    cache.lastKnownEligibleRulesForConfig.reset();
    cache.lastServedConfig.reset();
    cache.featureInstanceIdTolastKnownEligibleRulesForMetadataMap.clear();
    cache.featureInstanceIdToLastServedMetaDataMap.clear();
    // The next serve copies the data in force, so configuration and meta data updates reach it.
    cache.originalConfig.reset();
    cache.featureInstanceIdToOriginalMetaDataMap.clear();
    cache.featureInstanceIdToMetaDataSourceMap.clear();
}

ReflectionRewardInjectionFeatureControllerFactory::ReflectionRewardInjectionFeatureControllerFactory(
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
    std::shared_ptr<Logs::IRewardInjectionLogger> logger)
    : configurationGetterFactory_(std::move(configurationGetterFactory)),
      featureManager_(std::move(featureManager)),
      itemsReplacementController_(std::move(itemsReplacementController)),
      eligibleRulesGetter_(std::move(eligibleRulesGetter)), forFeatureManager_(std::move(forFeatureManager)),
      forConfiguration_(std::move(forConfiguration)), resetTriggers_(std::move(resetTriggers)),
      supportedFeatures_(std::move(supportedFeatures)), logger_(std::move(logger)) {}

void ReflectionRewardInjectionFeatureControllerFactory::SetUpFeatureRegistration() {
    // Covers the ids known before the subscription. The list is a copy, so a registration made
    // during the loop does not disturb it.
    for (const std::string& id : supportedFeatures_->GetAllFeatureIds())
        RegisterFeature(id);
    // Later types arrive through this event. An id already handled by the loop is skipped in
    // RegisterFeature, so it does not get a second controller.
    featureDataUpdated_ = supportedFeatures_->FeatureDataUpdated().Subscribe(
        [this](const Descriptor& descriptor) { RegisterFeature(descriptor->FeatureId()); });
}

void ReflectionRewardInjectionFeatureControllerFactory::RegisterFeature(const std::string& featureId) {
    // A type registered later needs no new controller: controller and retriever hold the shared
    // descriptor and read its types on each call.
    if (registeredFeatureTypes_.contains(featureId)) return;
    Descriptor descriptor = supportedFeatures_->GetFeatureDescriptor(featureId);
    // One holder serves both objects below, because the controller's Reset has to clear the
    // originals that the retriever stores. With separate holders a reset would leave the old
    // originals in force.
    auto holder = std::make_shared<CachedDataHolder>();
    auto retriever = std::make_shared<ReflectionOriginalDataRetriever>(
        configurationGetterFactory_, featureManager_, holder, descriptor, deepCopyMaker_);
    auto replacer =
        std::make_shared<ReflectionItemReplacer>(itemsReplacementController_, descriptor, contractResolver_);
    auto controller =
        std::make_shared<FeatureController>(featureId, retriever, replacer, eligibleRulesGetter_, holder,
                                            descriptor, logger_, resetTriggers_.get());
    // Recorded before the registries are told, so that a repeated registration of the id from
    // there would return at the top.
    registeredFeatureTypes_.emplace(featureId, controller);
    // The same controller goes to both registries, whatever types the feature has so far, since
    // the other type may still be registered. Either registry may be absent.
    if (forFeatureManager_) forFeatureManager_->AddToRegistry(controller);
    if (forConfiguration_) forConfiguration_->AddToRegistry(controller);
}

std::shared_ptr<FeatureController>
ReflectionRewardInjectionFeatureControllerFactory::Controller(const std::string& featureId) const {
    auto it = registeredFeatureTypes_.find(featureId);
    return it == registeredFeatureTypes_.end() ? nullptr : it->second;
}

// ---- registrars -------------------------------------------------------------------------------

void SupportedFeaturesRegistrar::RegisterSupportedFeatures() {
    if (!featureManager_) return;
    const JSON::TypeDescriptor* base = &JSON::TypeOf<FeatureManager::DataClasses::FeatureMetaData>();
    for (const auto& handler : featureManager_->GetAllFeatureHandlers()) {
        if (!handler) continue;
        DataType metadata = handler->MetaDataType();
        // Types are keys in the registry, so handlers that declare just the base record would
        // overwrite each other's entry for it. They are left out, as are handlers without a type.
        if (metadata == nullptr || metadata == base) continue;
        supportedFeatures_->RegisterSupportedMetadata(handler->FeatureType(), metadata);
    }
}

::Fibers::Routine SupportedFeaturesRegistrarInitializer::Initialize() {
    registrar_->RegisterSupportedFeatures();
    co_return;
}

bool RewardInjectableItemBearingConfigDetector::IsRewardInjectableItemBearing(DataType configType) {
    std::unordered_set<DataType> visited;
    const JSON::RecordInfo* record = configType && configType->kind == TypeKind::Record && configType->record
                                         ? configType->record()
                                         : nullptr;
    if (record == nullptr) return false;
    // The walk starts at the fields, so a module counts by what it contains and not by its own
    // type. Marking it visited keeps a field that refers back to the module from walking it again.
    visited.insert(configType);
    for (const JSON::FieldInfo& field : record->fields)
        if (Bears(field.type, visited)) return true;
    return false;
}

bool RewardInjectableItemBearingConfigDetector::Bears(DataType type, std::unordered_set<DataType>& visited) {
    if (type == nullptr) return false;
    switch (type->kind) {
    case TypeKind::List:
    case TypeKind::Dictionary:
    case TypeKind::Nullable:
    case TypeKind::RecordRef:
        // Wrappers are peeled off one at a time: a List of Nullable of GameItemAmount takes two
        // steps and then matches below.
        return Bears(type->inner, visited);
    case TypeKind::Record:
        break;
    default:
        return false;
    }
    // A reward is either the item amount itself or a record for which the resolver has a contract.
    // This is tested before the visited set, so a reward type is recognised wherever it occurs.
    if (type->type == typeid(GameItems::GameItemAmount) || contractResolver_.TryGetContract(type))
        return true;
    // A record seen before can answer false, because a find ends the whole walk with true: the
    // record either held no reward or is still being walked. Without this, a record with a list of
    // its own type would recurse without end.
    if (!visited.insert(type).second || type->record == nullptr) return false;
    for (const JSON::FieldInfo& field : type->record()->fields)
        if (Bears(field.type, visited)) return true;
    return false;
}

void RewardInjectableItemBearingConfigsRegistrar::RegisterSupportedConfigs(
    IRewardInjectionSupportedFeatures& supportedFeatures) {
    const std::string own = RewardInjectionAssemblyName;
    for (const ReflectionUtilities::AssemblyInfo* assembly : types_->Assemblies()) {
        // Compares only the beginning of the full name, so text that follows the assembly's name
        // does not matter.
        if (assembly->FullName().compare(0, own.size(), own) == 0) continue;
        for (const ReflectionUtilities::TypeInfo* info : assembly->Types()) {
            if (info->IsAbstract() || !info->TypeId() ||
                info->GetAttribute<Korvane::ConfigProviderAttribute>() == nullptr)
                continue;
            DataType json = Configuration::ConfigurationModuleCodecs::Find(*info->TypeId());
            // A module without a JSON descriptor cannot be walked or copied. One that already has
            // a feature id keeps it and is not registered a second time under its full name.
            if (json == nullptr || !supportedFeatures.GetFeatureIdFromType(json).empty()) continue;
            if (detector_.IsRewardInjectableItemBearing(json))
                supportedFeatures.RegisterSupportedConfig(json);
        }
    }
}

void RewardInjectionSupportedConfigsRegistrar::RegisterSupportedConfigs() {
    const ReflectionUtilities::TypeInfo* registrarType = types_->TypeOf<ISupportedConfigsRegistrar>();
    for (const ReflectionUtilities::AssemblyInfo* assembly : types_->Assemblies()) {
        for (const ReflectionUtilities::TypeInfo* info : assembly->Types()) {
            // The interface is assignable from itself, so it is excluded by name along with
            // abstract types; neither can be created.
            if (info == registrarType || info->IsAbstract() || !registrarType->IsAssignableFrom(info))
                continue;
            ReflectionUtilities::ObjectRef instance = info->CreateInstance();
            if (auto registrar = instance.As<ISupportedConfigsRegistrar>())
                registrar->RegisterSupportedConfigs(*supportedFeatures_);
        }
    }
    // Has to come after the registrars above, because detection skips types that already have an
    // id. Run first, it would register a module under its full name, and a registrar naming it
    // later would give it a second feature and controller.
    detected_.RegisterSupportedConfigs(*supportedFeatures_);
}

::Fibers::Routine RewardInjectionSupportedConfigsRegistrarInitializer::Initialize() {
    if (!hasRegistered_) {
        registrar_->RegisterSupportedConfigs();
        // Set after the work, so if registration throws, a later Initialize runs it again.
        hasRegistered_ = true;
    }
    co_return;
}

// ---- composers --------------------------------------------------------------------------------

RewardInjectionReflectionSupportedFeatureSystemComposer::
    RewardInjectionReflectionSupportedFeatureSystemComposer() {
    // Both members refer to this one registry, so the getter sees the types registered through
    // `supportedFeatures` later.
    auto features = std::make_shared<RewardInjectionSupportedFeatures>();
    supportedFeatures = features;
    supportedFeatureGetter = std::make_shared<SupportedFeatureGetter>(features);
}

RewardInjectionReflectionSystemComposer::RewardInjectionReflectionSystemComposer(
    std::shared_ptr<Configuration::IConfigurationGetterFactory> configurationGetterFactory,
    std::shared_ptr<FeatureManager::IFeatureManager> featureManager,
    std::shared_ptr<IRewardInjectionSupportedFeatures> supportedFeatures,
    std::shared_ptr<Multipliers::IRewardInjectionItemMultiplierProviderGetter> itemMultiplierProviderGetter,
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
    std::shared_ptr<Logs::IRewardInjectionLogger> logger) {
    auto noneHandlers = std::make_shared<CompositeHandlerForNoneResolvedInjectableItem>();
    // The chain is built from the inside out, since each object takes the one before it: single
    // amount, list, controller, replacement. `itemsAggregator` is passed by copy because the list
    // controller and the replacement both use it.
    auto single = std::make_shared<InjectableItemControllerForGameItemAmount>(
        std::move(injectableItemResolver), std::move(itemChecker), std::move(itemMultiplierProviderGetter));
    auto list = std::make_shared<InjectableItemControllerForGameItemAmountList>(single, itemsAggregator,
                                                                                noneHandlers);
    auto controller = std::make_shared<InjectableItemController>(list);
    auto replacement = std::make_shared<ItemsReplacementController>(controller, itemsAggregator);
    // The feature manager and the registry are copied and not moved, because the registrars below
    // need them too.
    factory_ = std::make_shared<ReflectionRewardInjectionFeatureControllerFactory>(
        configurationGetterFactory, featureManager, replacement, std::move(eligibleRulesGetter),
        std::move(featureControllerRegistererForFeatureManager),
        std::move(featureControllerRegistererForConfiguration), std::move(resetTriggerComposite),
        supportedFeatures, std::move(logger));
    // Comes before the initializers are handed over, so the types they register reach the factory
    // as events. Ids already in the registry get their controllers now.
    factory_->SetUpFeatureRegistration();
    featuresInitializer_ = std::make_shared<SupportedFeaturesRegistrarInitializer>(
        std::make_shared<SupportedFeaturesRegistrar>(featureManager, supportedFeatures));
    configsInitializer_ = std::make_shared<RewardInjectionSupportedConfigsRegistrarInitializer>(
        std::make_shared<RewardInjectionSupportedConfigsRegistrar>(
            ReflectionUtilities::TypeRegistry::Default(), supportedFeatures));
    if (systemInitializerRegisterer) {
        auto features = featuresInitializer_;
        auto configs = configsInitializer_;
        // The lambdas hold shared pointers, so the initializers outlive this composer if the
        // registerer runs them after it is gone.
        systemInitializerRegisterer->RegisterInitializer([features] { return features->Initialize(); });
        systemInitializerRegisterer->RegisterInitializer([configs] { return configs->Initialize(); });
    }
}

} // namespace KorvaneModules::RewardInjection::Features
