/*
 * Merges another device's saved feature state into the local one and repairs stored data whose
 * class differs from what its handler expects. A merge interleaves the deactivated id lists,
 * cleans a copy of the incoming state, then walks the local types and after them the incoming
 * ones. Handler work goes through one shared services object, so Initialize has to run before a
 * merge or repair that should involve handlers. Results are built in copies and moved into the
 * caller's state at the end, which keeps the old map readable for a rollback.
 */
#include "liveops/feature_manager/FeatureManagerStateProvider.h"

#include "liveops/feature_manager/CustomDataTypeLookup.h"
#include "liveops/feature_manager/IFeatureManager.h"
#include "services/user_settings/IUserSettings.h"

#include <mutex>
#include <optional>
#include <set>

namespace KorvaneModules::FeatureManager {

namespace {

using DataClasses::ActivatedFeatureInstanceData;
using DataClasses::FeatureTypeData;
using Handler = std::shared_ptr<IFeatureTypeHandler>;

// The mutex guards only the pointer; calls on the services themselves run outside it.
struct SharedServices {
    std::mutex mutex;
    std::shared_ptr<IFeatureStateMergeServices> services;
};

// A function-local static is built on first use, so callers don't depend on the initialization
// order of other globals.
SharedServices& Shared() {
    static SharedServices shared;
    return shared;
}

// Returns a reference into `list` when it is set, so the optional must outlive the result.
const std::vector<std::string>& OrEmpty(const std::optional<std::vector<std::string>>& list) {
    static const std::vector<std::string> empty;
    return list ? *list : empty;
}

// The handler's merge of one type present on both sides, into `local`.
void MergeType(IFeatureStateMergeServices& services, const Handler& handler, FeatureTypeData& local,
               FeatureTypeData& cloud) {
    // The instance lists are replaced before the type state is merged. If a later call throws,
    // `local` is half merged, and MergeFromOther then puts the earlier record back.
    local.ActivatedFeatureInstanceDatas = services.MergeMultiple(handler, local, cloud);
    std::shared_ptr<DataClasses::FeatureTypeCustomData> merged = services.NewFeatureTypeCustomData(handler);
    // `merged` goes in by reference, so the handler may fill it or replace it; the old type state
    // is still there to read until the next line.
    services.MergeFeatureTypeState(handler, merged, local.FeatureTypeCustomData, cloud.FeatureTypeCustomData);
    local.FeatureTypeCustomData = std::move(merged);
}

std::string NameOfClass(const JSON::TypeDescriptor* type) {
    return type ? FeatureStateClasses::Instance().AssemblyQualifiedNameOf(*type) : std::string();
}

void Repair(IFeatureStateMergeServices& services, FeatureTypeData& typeData, const std::string& featureType) {
    const Handler handler = FeatureManagerStateMerging::GetHandler(services, featureType);
    if (!handler) return; // perhaps a type removed from this build: its data is kept
    const JSON::TypeDescriptor* typeClass = services.TypeStateType(handler);
    const JSON::TypeDescriptor* instanceClass = services.InstanceStateType(handler);
    auto& instances = typeData.ActivatedFeatureInstanceDatas;

    // Descriptors are compared by address. Two nulls match, so a type whose class is unknown here
    // is left alone when its handler has no state class either.
    if (typeData.CustomDataType() != typeClass) {
        // Logged before anything is reset, so the report still sees the stored data.
        services.LogFixedIncompatibleFeatureDataTypes(typeData, "deprecated", NameOfClass(typeClass));
        if (instances) instances->clear();
        typeData.FeatureTypeCustomData = services.NewFeatureTypeCustomData(handler);
        typeData.CustomDataTypeAsString = NameOfClass(typeClass);
        // The old class's table goes too, so none of its fields remain under the new class name.
        typeData.InternalFeatureTypeCustomData = JSON::Hashtable();
        return;
    }
    if (!instances) return;
    // Walks backwards because an erase shifts only later entries, which are already checked. With
    // three entries i is 2, 1, 0; an empty list fails the test at once, before the unsigned index
    // could wrap into use.
    for (std::size_t i = instances->size(); i-- > 0;)
        if (!(*instances)[i] || (*instances)[i]->CustomDataType() != instanceClass)
            instances->erase(instances->begin() + static_cast<std::ptrdiff_t>(i));
    // Nulls are gone by now, so the first two entries can be dereferenced below.
    if (instances->size() < 2) return;

    const ActivatedFeatureInstanceData& first = *(*instances)[0];
    const Handler firstHandler =
        FeatureManagerStateMerging::GetHandler(services, first.FeatureTypeName.value_or(featureType));
    if (!firstHandler || services.AllowsMultipleInstances(firstHandler)) return;
    const std::shared_ptr<ActivatedFeatureInstanceData> merged =
        services.MergeSingle(firstHandler, (*instances)[0], (*instances)[1]);
    // Runs while both inputs are still in the list; `merged` may be null here.
    services.LogCleanedInvalidFeatureState("FeatureManagerPersistableState.CleanStateIfInvalid", firstHandler,
                                           *(*instances)[0], *(*instances)[1], merged.get());
    std::vector<std::shared_ptr<ActivatedFeatureInstanceData>> kept;
    // A null merge result leaves the type with no instances.
    if (merged) kept.push_back(merged);
    *instances = std::move(kept);
}

} // namespace

void FeatureManagerStateMerging::Initialize(std::shared_ptr<IFeatureStateMergeServices> services) {
    std::lock_guard lock(Shared().mutex);
    Shared().services = std::move(services);
}

// Returns its own shared pointer, so a merge keeps its services alive even if Initialize swaps
// them meanwhile.
std::shared_ptr<IFeatureStateMergeServices> FeatureManagerStateMerging::Services() {
    std::lock_guard lock(Shared().mutex);
    return Shared().services;
}

void FeatureManagerStateMerging::FoldPermanentDeactivated(FeatureManagerPersistableState& state) {
    // With nothing to fold, the other list stays exactly as it is, even absent or with duplicates.
    if (!state.DeactivatedFeaturesPermanent || state.DeactivatedFeaturesPermanent->empty()) return;
    std::vector<std::string> folded;
    std::set<std::string> seen;
    // These point into `state`, so the result is built apart and assigned only after the loop. [a,
    // b] and [b, c] give [a, b, c].
    const std::vector<std::string>* lists[] = {&OrEmpty(state.DeactivatedFeatures),
                                               &*state.DeactivatedFeaturesPermanent};
    for (const auto* list : lists)
        for (const std::string& id : *list)
            if (seen.insert(id).second) folded.push_back(id);
    state.DeactivatedFeatures = std::move(folded);
    state.DeactivatedFeaturesPermanent->clear();
}

// [a, b, c] with [b, d] gives a, b, then d (b is already seen), then c. The lists run oldest first
// and are trimmed to the newest on saving, so alternating keeps one device's ids from all landing
// at the old end.
std::vector<std::string> FeatureManagerStateMerging::Interleave(const std::vector<std::string>& local,
                                                                const std::vector<std::string>& cloud) {
    std::vector<std::string> result;
    std::set<std::string> seen;
    result.reserve(local.size() + cloud.size());
    for (std::size_t i = 0; i < std::max(local.size(), cloud.size()); ++i) {
        if (i < local.size() && seen.insert(local[i]).second) result.push_back(local[i]);
        if (i < cloud.size() && seen.insert(cloud[i]).second) result.push_back(cloud[i]);
    }
    return result;
}

// The first match wins; null when no handler is registered for the type.
Handler FeatureManagerStateMerging::GetHandler(IFeatureStateMergeServices& services,
                                               const std::string& featureType) {
    for (const Handler& handler : services.GetAllFeatureHandlers())
        if (handler && handler->FeatureType() == featureType) return handler;
    return nullptr;
}

FeatureManagerPersistableState FeatureManagerStateMerging::Copy(const FeatureManagerPersistableState& state) {
    // This copies the map's pointers, not the records behind them, so the map is rebuilt below
    // down to the activation records. Null entries stay null and an absent map stays absent.
    FeatureManagerPersistableState copy = state;
    if (!state.FeatureTypeDatas) return copy;
    copy.FeatureTypeDatas = FeatureManagerPersistableState::FeatureTypeDataByType();
    for (const auto& [type, data] : *state.FeatureTypeDatas) {
        std::shared_ptr<FeatureTypeData> own = data ? std::make_shared<FeatureTypeData>(*data) : nullptr;
        if (own && own->ActivatedFeatureInstanceDatas)
            for (std::shared_ptr<ActivatedFeatureInstanceData>& instance :
                 *own->ActivatedFeatureInstanceDatas) {
                if (!instance) continue;
                instance = std::make_shared<ActivatedFeatureInstanceData>(*instance);
                if (instance->FeatureInstanceActivationData)
                    instance->FeatureInstanceActivationData =
                        std::make_shared<DataClasses::FeatureInstanceActivationData>(
                            *instance->FeatureInstanceActivationData);
            }
        copy.FeatureTypeDatas->insert_or_assign(type, std::move(own));
    }
    return copy;
}

void FeatureManagerStateMerging::MergeFromOther(FeatureManagerPersistableState& local,
                                                const FeatureManagerPersistableState& newest) {
    FeatureManagerPersistableState merged = Copy(local);
    FeatureManagerPersistableState cloud = Copy(newest);
    // Done before any handler runs, so a failing type merge can't lose the id lists. An absent
    // list comes out as an empty one.
    merged.DeactivatedFeatures =
        Interleave(OrEmpty(local.DeactivatedFeatures), OrEmpty(newest.DeactivatedFeatures));
    merged.DeactivatedFeaturesPermanent =
        Interleave(OrEmpty(local.DeactivatedFeaturesPermanent), OrEmpty(newest.DeactivatedFeaturesPermanent));

    const std::shared_ptr<IFeatureStateMergeServices> services = Services();
    if (!merged.FeatureTypeDatas)
        merged.FeatureTypeDatas = FeatureManagerPersistableState::FeatureTypeDataByType();
    auto& localMap = *merged.FeatureTypeDatas;
    // A merge that throws stops at its type: the lists and the types merged before it are kept, the
    // type itself keeps its local data.
    const auto commit = [&local, &merged] {
        local.DeactivatedFeatures = std::move(merged.DeactivatedFeatures);
        local.DeactivatedFeaturesPermanent = std::move(merged.DeactivatedFeaturesPermanent);
        local.FeatureTypeDatas = std::move(merged.FeatureTypeDatas);
    };
    // Names the type in progress. It is empty between types, so a throw outside a type merge rolls
    // nothing back.
    std::optional<std::string> merging;
    try {
        // Incoming data is brought to the handlers' current classes before they are asked to merge
        // it; `newest` itself is untouched.
        if (services) CleanStateIfInvalid(cloud);
        const FeatureManagerPersistableState::FeatureTypeDataByType noTypes;
        const auto& cloudMap = cloud.FeatureTypeDatas ? *cloud.FeatureTypeDatas : noTypes;

        // Types settled in the first pass. With local {A, B}, cloud {B, C} and a handler for B, A
        // is kept, B is merged and C is added by the second pass.
        std::set<std::string> done;
        for (auto& [type, localData] : localMap) {
            const auto found = cloudMap.find(type);
            if (found == cloudMap.end()) {
                done.insert(type);
                continue;
            }
            const Handler handler = services ? GetHandler(*services, type) : nullptr;
            // Not marked done: without a handler nothing can merge the two sides, so the second
            // pass takes the cloud's entry.
            if (!handler) continue;
            merging = type;
            if (localData && found->second)
                MergeType(*services, handler, *localData, *found->second);
            else if (!localData)
                localData = found->second;
            merging.reset();
            done.insert(type);
        }
        // New types are inserted only here, after the loop over `localMap` has ended.
        for (const auto& [type, cloudData] : cloudMap) {
            if (done.count(type) != 0) continue;
            const auto found = localMap.find(type);
            const Handler handler =
                services && found != localMap.end() ? GetHandler(*services, type) : nullptr;
            merging = type;
            if (handler && found->second && cloudData)
                MergeType(*services, handler, *found->second, *cloudData);
            else
                localMap.insert_or_assign(type, cloudData);
            merging.reset();
        }
    } catch (...) {
        // `local` still holds its old map, so the untouched record can replace the half-merged
        // one. This must come before commit, which overwrites that map.
        if (merging && local.FeatureTypeDatas) {
            const auto before = local.FeatureTypeDatas->find(*merging);
            if (before != local.FeatureTypeDatas->end()) localMap.insert_or_assign(*merging, before->second);
        }
        commit();
        throw;
    }
    commit();
}

void FeatureManagerStateMerging::CleanStateIfInvalid(FeatureManagerPersistableState& state) {
    const std::shared_ptr<IFeatureStateMergeServices> services = Services();
    if (!services || !state.FeatureTypeDatas) return;
    FeatureManagerPersistableState repaired = Copy(state);
    for (auto& [type, data] : *repaired.FeatureTypeDatas)
        if (data) Repair(*services, *data, type);
    // Only the type map is taken back, and only once every repair has returned; a throw above
    // leaves `state` unchanged.
    state.FeatureTypeDatas = std::move(repaired.FeatureTypeDatas);
}

std::shared_ptr<FeatureManagerPersistableState> FeatureManagerStateProvider::Get() {
    return userSettings_->GetSettings<FeatureManagerPersistableState>();
}

void FeatureManagerStateProvider::Save() {
    userSettings_->SaveLocalSettings();
}

void FeatureManagerStateProvider::CleanStateIfInvalid() {
    // Changes the live record in memory; writing it out takes a separate Save.
    if (const auto state = Get()) state->CleanStateIfInvalid(*state);
}

} // namespace KorvaneModules::FeatureManager
