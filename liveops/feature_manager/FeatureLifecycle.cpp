/*
 * Moves feature instances from startable to stored to deactivated, working on the saved state
 * behind the state provider. Activation checks the type and the id, builds the instance, appends
 * it to the handler's type data, saves, and then reports to analytics and subscribers.
 * Deactivation records the id, removes the instance, saves and reports in the same order, so
 * subscribers see state that has already been handed to Save. The repository and the trimming
 * service edit the same list of deactivated ids but leave saving to their callers. Handler-only
 * overloads accept single-instance handlers and mostly look up the one feature before passing it
 * to the fuller overload.
 */
#include "liveops/feature_manager/FeatureLifecycle.h"

#include "core/fibers/StackTrace.h"
#include "liveops/feature_manager/FeatureHandlerInvokers.h"
#include "platform/engine/core/Debug.h"
#include "platform/system/Exceptions.h"

#include <algorithm>
#include <set>

namespace KorvaneModules::FeatureManager {

namespace {

// A missing id becomes an empty string, so features without an id all compare as the same one.
std::string IdOf(const FeatureData& featureData) {
    return featureData.Id.value_or(std::string());
}

// The default argument is evaluated at the call site, so the location passed on is the caller's
// and not this helper's.
std::string StackTraceHere(std::source_location where = std::source_location::current()) {
    return Fibers::StackTrace::Capture(where).ToString();
}

} // namespace

// Without a state the mark is dropped silently. The list is created on first use, and the search
// before push_back keeps each id in it once.
void UserSettingsDeactivatedFeaturesRepository::MarkAsDeactivated(const FeatureData& featureData) {
    const auto state = stateProvider_->Get();
    if (!state) return;
    if (!state->DeactivatedFeatures) state->DeactivatedFeatures.emplace();
    const std::string id = IdOf(featureData);
    auto& ids = *state->DeactivatedFeatures;
    if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
}

bool UserSettingsDeactivatedFeaturesRepository::Contains(const std::string& id) {
    const auto state = stateProvider_->Get();
    if (!state || !state->DeactivatedFeatures) return false;
    const auto& ids = *state->DeactivatedFeatures;
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Edits the state in place, and does nothing if the provider has none.
void DeactivatedFeaturesService::Initialize() {
    if (const auto state = stateProvider_->Get())
        FeatureManagerStateMerging::FoldPermanentDeactivated(*state);
}

void DeactivatedFeaturesService::TrimDeactivatedEntries(const std::vector<std::string>& serverEndedEntries) {
    if (serverEndedEntries.empty()) return;
    const auto state = stateProvider_->Get();
    if (!state || !state->DeactivatedFeatures) return;
    // A set keeps the lookup cheap for long lists. With stored ids a, b, c and ended ids b, d the
    // list becomes a, c; the unknown d has no effect. The change is not saved here.
    const std::set<std::string> ended(serverEndedEntries.begin(), serverEndedEntries.end());
    std::erase_if(*state->DeactivatedFeatures, [&](const std::string& id) { return ended.count(id) != 0; });
}

FeatureLifecycleService::FeatureLifecycleService(
    IFeatureQueries& queries, std::shared_ptr<IFeatureManagerStateProvider> stateProvider,
    std::shared_ptr<Analytics::IFeatureManagerAnalytics> analytics,
    std::shared_ptr<IDeactivatedFeaturesRepository> deactivatedFeaturesRepository,
    std::shared_ptr<IPersistedFeaturesMetaDataCache> persistedFeaturesMetaDataCache,
    std::shared_ptr<FeatureTimeService> featureTimeService)
    : queries_(queries), stateProvider_(std::move(stateProvider)), analytics_(std::move(analytics)),
      deactivatedFeaturesRepository_(std::move(deactivatedFeaturesRepository)),
      persistedFeaturesMetaDataCache_(std::move(persistedFeaturesMetaDataCache)),
      featureTimeService_(std::move(featureTimeService)) {}

// Searches this handler's stored instances only and skips null entries, so the same id under
// another handler is not found.
bool FeatureLifecycleService::HasUnfilteredInstance(const FeatureHandler& handler, const std::string& id) {
    for (const ActivatedFeature& instance : queries_.GetActivatedFeaturesUnfiltered(handler))
        if (instance && instance->Id() == id) return true;
    return false;
}

FeatureLifecycleService::ActivationState
FeatureLifecycleService::GetActivationStateForFeature(const FeatureHandler& handler,
                                                      const FeatureData& featureData) {
    // Checked first, so an id that is both deactivated and still stored counts as deactivated.
    if (IsFeatureDeactivated(featureData)) return ActivationState::Deactivated;
    if (HasUnfilteredInstance(handler, IdOf(featureData))) return ActivationState::Activated;
    return ActivationState::None;
}

bool FeatureLifecycleService::CanActivateFeature(const FeatureHandler& handler,
                                                 const FeatureData& featureData) {
    // Tested before the queries because activation stamps the instance with the server time.
    if (!featureTimeService_->HasServerTime()) {
        Engine::Debug::LogWarning("No server timestamp exist yet. Client needs to have made atleast 1 server "
                                  "request in order to start any features");
        return false;
    }
    // Does not consult the deactivated ids itself; ActivateFeature checks them again and refuses
    // such a feature.
    return queries_.IsFeatureAvailable(featureData) && !HasUnfilteredInstance(handler, IdOf(featureData));
}

bool FeatureLifecycleService::CanActivateFeature(const FeatureHandler& handler) {
    queries_.VerifySingleInstanceFeature(handler);
    // Any stored instance blocks a new one, whatever its id, even one that the filtered queries
    // would leave out.
    if (!queries_.GetActivatedFeaturesUnfiltered(handler).empty()) return false;
    const Feature available = queries_.GetAvailableFeature(handler);
    return available && CanActivateFeature(handler, *available);
}

// Unlike the overloads above it accepts multi-instance handlers: these need only a server time,
// while a single-instance handler must also have nothing stored.
bool FeatureLifecycleService::CanActivateLocalFeature(const FeatureHandler& handler) {
    return featureTimeService_->HasServerTime() &&
           (handler->AllowMultipleFeatureInstances() || !queries_.GetActivatedFeatureUnfiltered(handler));
}

bool FeatureLifecycleService::IsFeatureActivated(const FeatureHandler& handler) {
    queries_.VerifySingleInstanceFeature(handler);
    return !queries_.GetActivatedFeaturesUnfiltered(handler).empty();
}

// Returns null for a wrong type, a deactivated id or an id already stored, and throws if the
// handler has no type data. In all of these cases the stored list is unchanged and nothing has
// been saved.
ActivatedFeature FeatureLifecycleService::ActivateFeature(const FeatureHandler& handler,
                                                          const FeatureData& featureData) {
    // A missing type is compared as an empty string.
    if (featureData.Type.value_or(std::string()) != handler->FeatureType()) {
        Engine::Debug::LogError(
            "Trying to activate a feature type that does not match the feature type of the feature handler!");
        return nullptr;
    }
    switch (GetActivationStateForFeature(handler, featureData)) {
    case ActivationState::Deactivated:
        Engine::Debug::LogError("Feature already deactivated");
        return nullptr;
    case ActivationState::Activated:
        Engine::Debug::LogError("Feature already active");
        return nullptr;
    case ActivationState::None:
        break;
    }
    // The activation data, the state hook and the analytics event share this copy, so the stored
    // instance does not depend on the lifetime of the caller's object.
    auto feature = std::make_shared<FeatureData>(featureData);
    auto activation = std::make_shared<DataClasses::FeatureInstanceActivationData>(
        feature, featureTimeService_->ServerTime());
    std::shared_ptr<FeatureInstanceCustomData> state =
        FeatureHandlerInvokers::NewFeatureInstanceCustomData(*handler, feature.get(), *analytics_);
    // A failed state hook (logged by the hook) still stores the instance, without state.
    auto instance = state ? std::make_shared<ActivatedFeatureInstanceData>(state, activation)
                          : std::make_shared<ActivatedFeatureInstanceData>();
    // Needed for the instance made without arguments, which would otherwise have no feature data,
    // and so no id to find it by later.
    instance->FeatureInstanceActivationData = activation;
    instance->FeatureTypeName = handler->FeatureType();
    const auto typeData = queries_.GetFeatureTypeData(handler);
    if (!typeData)
        throw System::InvalidOperationException("No feature type data for " + handler->FeatureType());
    if (!typeData->ActivatedFeatureInstanceDatas) typeData->ActivatedFeatureInstanceDatas.emplace();
    // Append and save come before the event, so a subscriber that queries the manager finds the
    // new instance in the stored list.
    typeData->ActivatedFeatureInstanceDatas->push_back(instance);
    stateProvider_->Save();
    analytics_->LogFeatureActivatedEvent(*feature);
    Engine::Debug::Log("FeatureManager - feature activated " + IdOf(*feature));
    featureActivated_.Raise(handler, *instance);
    return instance;
}

ActivatedFeature FeatureLifecycleService::ActivateFeature(const FeatureHandler& handler) {
    queries_.VerifySingleInstanceFeature(handler);
    // Verification comes first because a single feature can stand for the handler only if it is a
    // single-instance one.
    const Feature feature = queries_.GetFeature(handler);
    if (!feature) {
        Engine::Debug::LogError("No feature can be started");
        return nullptr;
    }
    return ActivateFeature(handler, *feature);
}

ActivatedFeature FeatureLifecycleService::ActivateLocalFeature(const FeatureHandler& handler,
                                                               std::int32_t durationSeconds) {
    return ActivateLocalFeature(handler, durationSeconds, FeatureMetaData());
}

ActivatedFeature FeatureLifecycleService::ActivateLocalFeature(const FeatureHandler& handler,
                                                               std::int32_t durationSeconds,
                                                               const FeatureMetaData& metaData) {
    // The order of the operands matters: IsFeatureActivated throws for a multi-instance handler,
    // and the short circuit keeps such handlers away from it.
    if (!handler->AllowMultipleFeatureInstances() && IsFeatureActivated(handler)) {
        Engine::Debug::LogError("Trying to activate a local feature on a single instance feature type which "
                                "already have an activated feature instance");
        return nullptr;
    }
    // Read once, so the id and the start time agree. Server time 1000 with a duration of 3600
    // gives id "local-1000", start 1000 and end 4600. A second call for the same handler at the
    // same time finds that id stored and returns null.
    const std::int32_t serverTime = featureTimeService_->ServerTime();
    LocalFeature local = LocalFeature::CreateFromServerTime(serverTime, metaData);
    FeatureData feature;
    feature.Id = local.Id;
    feature.MetaData = std::move(local.MetaData);
    feature.StartUnixTime = serverTime;
    feature.Type = handler->FeatureType();
    feature.MetaVersion = handler->MetaDataVersion();
    // Added in 64 bits, so a start near the 32-bit limit cannot wrap before Narrow sees the sum.
    feature.SetEndUnixTime(IntegerClamp::Narrow(static_cast<std::int64_t>(serverTime) + durationSeconds));
    // A local feature's meta data goes into the cache before activation, so subscribers to the
    // activation event can already find it there.
    persistedFeaturesMetaDataCache_->Set(feature);
    persistedFeaturesMetaDataCache_->Save();
    return ActivateFeature(handler, feature);
}

bool FeatureLifecycleService::ShouldDeactivateFeature(const FeatureHandler& handler,
                                                      const ActivatedFeatureInstanceData& instance) {
    // A time left of 1 keeps the instance running; 0 or a negative value makes it due. An instance
    // that is no longer stored is never due, which prevents a second deactivation.
    return HasUnfilteredInstance(handler, instance.Id()) &&
           featureTimeService_->GetTimeLeftToFeatureDurationEnd(instance) < 1;
}

bool FeatureLifecycleService::ShouldDeactivateFeature(const FeatureHandler& handler) {
    queries_.VerifySingleInstanceFeature(handler);
    const ActivatedFeature instance = queries_.GetActivatedFeature(handler);
    return instance && ShouldDeactivateFeature(handler, *instance);
}

Feature FeatureLifecycleService::DeactivateFeatureInstance(const FeatureHandler& handler,
                                                           const ActivatedFeatureInstanceData& instance) {
    // Held here: removing it from the saved list may drop the last owner before the event.
    ActivatedFeature kept;
    // Taken before the removal, since it is both the source of the id and the return value. An
    // instance without feature data is still removed, but no id is recorded for it.
    Feature feature = instance.GetFeatureData();
    if (feature) deactivatedFeaturesRepository_->MarkAsDeactivated(*feature);
    if (const auto typeData = queries_.GetFeatureTypeData(handler);
        typeData && typeData->ActivatedFeatureInstanceDatas) {
        auto& list = *typeData->ActivatedFeatureInstanceDatas;
        // Matches by address, not by id, so pass the stored object itself and not a copy of it.
        auto at = std::find_if(list.begin(), list.end(),
                               [&](const ActivatedFeature& i) { return i.get() == &instance; });
        if (at != list.end()) {
            kept = *at;
            list.erase(at);
        }
    }
    // One save covers both the recorded id and the removal. It runs, and the event follows, even
    // if the instance was not in the list.
    stateProvider_->Save();
    Engine::Debug::Log("FeatureManager - feature deactivated " + instance.Id());
    featureDeactivated_.Raise(handler, instance);
    return feature;
}

void FeatureLifecycleService::DeactivateFeature(const FeatureHandler& handler,
                                                const ActivatedFeatureInstanceData& instance) {
    // The analytics event follows the subscribers' event and is left out when the instance had no
    // feature data.
    const Feature feature = DeactivateFeatureInstance(handler, instance);
    if (feature) analytics_->LogFeatureDeactivatedEvent(*feature);
}

void FeatureLifecycleService::DeactivateFeature(const FeatureHandler& handler) {
    queries_.VerifySingleInstanceFeature(handler);
    const ActivatedFeature instance = queries_.GetActivatedFeature(handler);
    if (!instance) {
        // Ending a feature that isn't there is reported with the call stack and the type data, and
        // changes no state.
        analytics_->LogEndingNullFeatureInstance(StackTraceHere(), handler,
                                                 queries_.GetFeatureTypeData(handler).get());
        return;
    }
    DeactivateFeature(handler, *instance);
}

bool FeatureLifecycleService::IsFeatureDeactivated(const FeatureData& featureData) {
    return IsFeatureDeactivated(IdOf(featureData));
}

bool FeatureLifecycleService::IsFeatureDeactivated(const std::string& id) {
    return deactivatedFeaturesRepository_->Contains(id);
}

// Returns a copy, empty if there is no state or no list, so changing the result does not touch the
// saved ids.
std::vector<std::string> FeatureLifecycleService::GetDeactivatedFeatureIds() {
    const auto state = stateProvider_->Get();
    return state && state->DeactivatedFeatures ? *state->DeactivatedFeatures : std::vector<std::string>();
}

void FeatureLifecycleService::DeactivateExpiredFeaturesWithMissingMetaData() {
    for (const FeatureHandler& handler : queries_.GetAllFeatureHandlers()) {
        // A vector of its own, so removing instances from the stored list during the loop does not
        // invalidate the iterators, and its pointers keep the instances alive.
        const std::vector<ActivatedFeature> instances = queries_.GetActivatedFeaturesUnfiltered(handler);
        for (auto it = instances.rbegin(); it != instances.rend(); ++it) {
            const ActivatedFeature& instance = *it;
            if (!instance || !instance->GetFeatureData()) continue;
            // Expired instances whose meta data is still cached are left for the normal
            // deactivation path.
            if (!ShouldDeactivateFeature(handler, *instance) ||
                persistedFeaturesMetaDataCache_->Exists(instance->Id()))
                continue;
            // Sent in place of the usual deactivation event, which is why the call below is the
            // variant without analytics.
            analytics_->LogFeatureEndedDueToExpirationAndMissingMetaDataEvent(*instance->GetFeatureData());
            DeactivateFeatureInstance(handler, *instance);
        }
    }
}

// Uses the filtered list and no single-instance check, so it suits multi-instance handlers and can
// be false while an instance is still stored.
bool FeatureLifecycleService::HasActiveFeature(const FeatureHandler& handler) {
    return !queries_.GetActivatedFeatures(handler).empty();
}

} // namespace KorvaneModules::FeatureManager
