/*
 * Combines two saves' activated instances of one feature type into the list to keep. MergeMultiple
 * pairs instances by id and passes each pair to MergeSingle, which either joins two copies of one
 * instance or chooses between two different ones. What survives goes through CleanFeature, which
 * drops instances the service reports as deactivated and refreshes the rest from the cloud lists.
 * The loser of a choice is written to the deactivated-features repository. A failure inside
 * MergeSingle during MergeMultiple is logged at both levels, because each catch logs and rethrows.
 */
#include "liveops/feature_manager/FeatureMergeUtil.h"

#include "liveops/feature_manager/FeatureHandlerInvokers.h"
#include "platform/system/Exceptions.h"

#include <algorithm>

namespace KorvaneModules::FeatureManager {

// An instance without feature data counts as not deactivated, so callers may pass one without
// checking first.
bool FeatureMergeUtil::IsDeactivated(const ActivatedFeatureInstanceData& instance) {
    const Feature& feature = instance.GetFeatureData();
    return feature && service_->IsFeatureDeactivated(*feature);
}

// Null instances and instances without feature data are skipped, so the result of CleanFeature can
// be passed straight in.
void FeatureMergeUtil::LogStartedFromMerge(const ActivatedFeature& instance) {
    if (instance && instance->GetFeatureData())
        analytics_->LogFeatureActivatedFromMergeEvent(*instance->GetFeatureData());
}

// The back end's current copy of the instance's feature, when it still lists it.
void FeatureMergeUtil::Refresh(const FeatureHandler& handler, ActivatedFeatureInstanceData& instance) {
    // Needs non-null FeatureInstanceActivationData, which CleanFeature checks before calling. An
    // instance found in neither list keeps the feature data it already has.
    const std::string id = instance.Id();
    const std::string type = handler->FeatureType();
    std::vector<Feature> listed = service_->GetAllCloudAvailableFeatures();
    std::vector<Feature> unavailable = service_->GetAllCloudUnavailableFeatures();
    // Available features come first and the loop stops at the first match, so an available record
    // wins over an unavailable one with the same id and type.
    listed.insert(listed.end(), unavailable.begin(), unavailable.end());
    for (const Feature& feature : listed)
        if (feature && feature->Id.value_or(std::string()) == id &&
            feature->Type.value_or(std::string()) == type) {
            // A copy: the saved instance must not share the provider's record.
            instance.FeatureInstanceActivationData->ActivatedFeatureData =
                std::make_shared<FeatureData>(*feature);
            return;
        }
}

// Returns null when the instance must not be kept, otherwise the same pointer it was given. The
// refresh happens in place, so each holder of that instance sees the new feature data.
ActivatedFeature FeatureMergeUtil::CleanFeature(const FeatureHandler& handler,
                                                const ActivatedFeature& instance) {
    if (!instance || !instance->FeatureInstanceActivationData) return nullptr;
    if (IsDeactivated(*instance)) {
        // Dereferencing the feature data is fine here because IsDeactivated returns true only when
        // it is present.
        analytics_->LogFeatureDeactivatedFromMergeEvent(*instance->GetFeatureData());
        return nullptr;
    }
    Refresh(handler, *instance);
    return instance;
}

// Null entries go too, since CleanFeature returns null for them. The returned pointer can be
// ignored because a kept instance was updated in place. Walking from the back keeps the indexes
// still to be visited valid after an erase.
void FeatureMergeUtil::CleanFeatureList(const FeatureHandler& handler, std::vector<ActivatedFeature>& list) {
    for (std::size_t i = list.size(); i-- > 0;)
        if (!CleanFeature(handler, list[i])) list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
}

ActivatedFeature FeatureMergeUtil::MergeSingle(const FeatureHandler& handler, const ActivatedFeature& current,
                                               const ActivatedFeature& cloud) {
    try {
        return MergeSingleUnlogged(handler, current, cloud);
    } catch (const std::exception& e) {
        analytics_->LogMergeSingleFailed(handler, current.get(), cloud.get(), e);
        // A bare throw passes on the original exception with its own type.
        throw;
    }
}

ActivatedFeature FeatureMergeUtil::MergeSingleUnlogged(const FeatureHandler& handler,
                                                       const ActivatedFeature& current,
                                                       const ActivatedFeature& cloud) {
    // Only the other side has the instance, so if it survives cleaning it counts as started by the
    // merge. With both sides null this returns null and logs nothing.
    if (!current) {
        ActivatedFeature cleaned = CleanFeature(handler, cloud);
        LogStartedFromMerge(cleaned);
        return cleaned;
    }
    if (!cloud) return CleanFeature(handler, current);
    const std::int32_t a = service_->GetTimeLeftToFeatureDurationEnd(handler, *current);
    const std::int32_t b = service_->GetTimeLeftToFeatureDurationEnd(handler, *cloud);

    // Same id means two copies of one instance: their custom states are merged and nothing is
    // marked as deactivated.
    if (current->Id() == cloud->Id()) {
        const FeatureData empty;
        std::shared_ptr<FeatureInstanceCustomData> state =
            FeatureHandlerInvokers::NewFeatureInstanceCustomData(*handler, &empty, *analytics_);
        // The merge writes into a fresh state object made by the handler, with both sides' states
        // as its inputs.
        FeatureHandlerInvokers::MergeFeatureInstanceStates(*handler, state, current->GetCustomInstanceData(),
                                                           cloud->GetCustomInstanceData());
        // Ties go to the other device's activation.
        const auto& activation =
            a > b ? current->FeatureInstanceActivationData : cloud->FeatureInstanceActivationData;
        // A new instance with its own copy of the activation data, so the refresh in CleanFeature
        // replaces the feature data here and not in either input.
        auto merged = std::make_shared<ActivatedFeatureInstanceData>();
        merged->CustomData = std::move(state);
        merged->FeatureInstanceActivationData =
            activation ? std::make_shared<DataClasses::FeatureInstanceActivationData>(*activation) : nullptr;
        merged->FeatureTypeName = current->FeatureTypeName;
        return CleanFeature(handler, merged);
    }

    // The ids differ from here on. A handler that implements the picker makes the choice itself,
    // and comparing ids tells which side it took. The pick is returned without CleanFeature;
    // MergeMultiple cleans its whole result later.
    if (auto* picker = dynamic_cast<IFeatureMergerInstancePicker*>(handler.get())) {
        ActivatedFeature picked = picker->PickInstance(current, cloud);
        const ActivatedFeature& other = picked && picked->Id() == current->Id() ? cloud : current;
        if (other->GetFeatureData())
            deactivatedFeaturesRepository_->MarkAsDeactivated(*other->GetFeatureData());
        return picked;
    }
    // An instance is live when it has at least 1 left on its duration and is not deactivated. If
    // only one side is live it wins; otherwise the larger time left decides, and a tie goes to the
    // cloud. With a = 50 live and b = 90 deactivated, local wins; with both live, cloud wins.
    const bool localLive = a >= 1 && !IsDeactivated(*current);
    const bool cloudLive = b >= 1 && !IsDeactivated(*cloud);
    const bool localWins = localLive == cloudLive ? a > b : localLive;
    const ActivatedFeature& winner = localWins ? current : cloud;
    const ActivatedFeature& loser = localWins ? cloud : current;
    // The handler's hook for ending the loser runs before the loser is marked, and is skipped when
    // the loser was deactivated already.
    if (auto* ender = dynamic_cast<IEndPreviousFeature*>(handler.get()); ender && !IsDeactivated(*loser))
        ender->EndPreviousInstanceOfFeature(*loser);
    if (loser->GetFeatureData()) deactivatedFeaturesRepository_->MarkAsDeactivated(*loser->GetFeatureData());
    // The winner can still be dropped: when both sides are deactivated, CleanFeature returns null.
    return CleanFeature(handler, winner);
}

std::vector<ActivatedFeature> FeatureMergeUtil::MergeMultiple(const FeatureHandler& handler,
                                                              DataClasses::FeatureTypeData& current,
                                                              DataClasses::FeatureTypeData& cloud) {
    try {
        // Missing lists become empty ones, so the references below can be bound. This changes the
        // caller's data even when there is nothing to merge.
        if (!current.ActivatedFeatureInstanceDatas) current.ActivatedFeatureInstanceDatas.emplace();
        if (!cloud.ActivatedFeatureInstanceDatas) cloud.ActivatedFeatureInstanceDatas.emplace();
        auto& local = *current.ActivatedFeatureInstanceDatas;
        auto& other = *cloud.ActivatedFeatureInstanceDatas;
        std::vector<ActivatedFeature> result;
        if (handler->AllowMultipleFeatureInstances()) {
            // Holds shared pointers to both halves of a match, so they outlive the erasures from
            // the two lists. With local [A, B] and other [B, C], the pair is (B, B), A and C stay
            // behind, and the result is A, C, then the merged B.
            std::vector<std::pair<ActivatedFeature, ActivatedFeature>> pairs;
            for (std::size_t i = local.size(); i-- > 0;) {
                const std::string id = local[i] ? local[i]->Id() : std::string();
                bool matched = false;
                // The scan goes on after a match on purpose: a second hit means the other save
                // holds the id twice, which is an error.
                for (std::size_t j = other.size(); j-- > 0;) {
                    if (!local[i] || !other[j] || other[j]->Id() != id) continue;
                    if (matched)
                        throw System::InvalidOperationException("Instance " + id +
                                                                " is twice in the other save data");
                    matched = true;
                    pairs.emplace_back(local[i], other[j]);
                    other.erase(other.begin() + static_cast<std::ptrdiff_t>(j));
                }
                if (matched) local.erase(local.begin() + static_cast<std::ptrdiff_t>(i));
            }
            result.insert(result.end(), local.begin(), local.end());
            for (const ActivatedFeature& instance : other) {
                LogStartedFromMerge(instance);
                result.push_back(instance);
            }
            for (const auto& [mine, theirs] : pairs)
                if (ActivatedFeature merged = MergeSingle(handler, mine, theirs))
                    result.push_back(std::move(merged));
        } else {
            // Checked before anything is merged, so a broken save fails instead of losing an
            // instance silently.
            if (local.size() > 1 || other.size() > 1)
                throw System::InvalidOperationException(
                    "Single instance feature handler has more than one instance!");
            if (!local.empty() && !other.empty()) {
                if (ActivatedFeature merged = MergeSingle(handler, local[0], other[0]))
                    result.push_back(std::move(merged));
            } else if (!local.empty()) {
                result.push_back(local[0]);
            } else if (!other.empty()) {
                LogStartedFromMerge(other[0]);
                result.push_back(other[0]);
            }
        }
        // Covers the instances that were added without going through MergeSingle, and removes null
        // entries left in the lists.
        CleanFeatureList(handler, result);
        return result;
    } catch (const std::exception& e) {
        analytics_->LogMergeMultipleFailed(handler, &current, &cloud, e);
        throw;
    }
}

std::shared_ptr<FeatureTypeCustomData>
FeatureStateMergeServices::NewFeatureTypeCustomData(const FeatureHandler& handler) {
    return FeatureHandlerInvokers::NewFeatureTypeCustomData(*handler);
}

void FeatureStateMergeServices::MergeFeatureTypeState(const FeatureHandler& handler,
                                                      std::shared_ptr<FeatureTypeCustomData>& toMerge,
                                                      const std::shared_ptr<FeatureTypeCustomData>& current,
                                                      const std::shared_ptr<FeatureTypeCustomData>& cloud) {
    FeatureHandlerInvokers::MergeFeatureTypeState(*handler, toMerge, current, cloud);
}

} // namespace KorvaneModules::FeatureManager
