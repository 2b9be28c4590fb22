/*
 * Fetches the feature lists in one request and hands them on. What the manager holds becomes the
 * parameters, the answer is moved into a SynchronizationData, its records are filtered against the
 * registered handlers, and the callback receives the result. CloudFeaturesRequester wraps this so
 * that one fetch runs at a time, and raises Done for a result without an error. A failure travels
 * as text in cloudError with the lists left empty, so a receiver has to look at that first.
 */
#include "liveops/feature_manager/cloud/FeaturesCloud.h"

#include "base/logging/Log.h"
#include "liveops/feature_manager/LogCategory.h"
#include "liveops/feature_manager/cloud/CloudFeatureProvider.h"
#include "platform/system/Exceptions.h"

#include <set>
#include <unordered_set>

namespace KorvaneModules::FeatureManager {

using KorvaneLogging::Log;

namespace {

// Refers to the caller's list, so the filter erases from it in place. The name serves the log
// lines only.
struct ListedFeatures {
    const char* name;
    SynchronizationData::Features& features;
};

// Leaves out what the manager could never run, and says so.
void KeepRunnable(const std::vector<FeatureHandler>& handlers, std::initializer_list<ListedFeatures> lists) {
    // Null handlers add nothing here. With no handler at all the set stays empty and no record
    // survives.
    std::set<std::string, std::less<>> types;
    for (const auto& handler : handlers)
        if (handler) types.insert(handler->FeatureType());
    // One set for the lists together, so an id also counts as repeated across them: listed under
    // available and again under upcoming, it stays in the first and is dropped from the second.
    // The order in which the lists are passed decides which wins.
    std::unordered_set<std::string> ids;
    for (const ListedFeatures& list : lists) {
        std::erase_if(list.features, [&](const Feature& feature) {
            // Id and Type must be non-null in the records that get here.
            const std::string& id = *feature->Id;
            const std::string& type = *feature->Type;
            // The id is taken before the type is looked at, so a record dropped for its type still
            // claims its id, and a later record with that id goes as a duplicate.
            if (!ids.insert(id).second) {
                Log::Error(FeatureManagerLogCategory::Instance(), [&] {
                    return "Dropped the feature record \"" + id + "\" of the list \"" + list.name +
                           "\": its id was listed before";
                });
                return true;
            }
            // The service schedules features for every version of the game: one this version has no
            // handler for is left out, as it should be.
            if (!types.contains(type)) {
                Log::Info(FeatureManagerLogCategory::Instance(), [&] {
                    return "Feature instance " + id + " of type " + type +
                           " is unsupported: no handler is registered for its type";
                });
                return true;
            }
            Log::Info(FeatureManagerLogCategory::Instance(), [&] {
                return "Received feature instance " + id + " of type " + type + " (" + list.name + ")";
            });
            return false;
        });
    }
}

} // namespace

FeaturesCloud::FeaturesCloud(
    std::shared_ptr<IFeaturesCloudRequestFactory> requestFactory,
    std::shared_ptr<KorvaneCloud::RequestManagement::ITargetingParametersHandler> targeting)
    : requestFactory_(std::move(requestFactory)), targeting_(std::move(targeting)) {}

FeaturesCloudRequestParameters FeaturesCloud::BuildParameters(IFeatureManager& featureManager) const {
    FeaturesCloudRequestParameters parameters;
    for (const FeatureHandler& handler : featureManager.GetAllFeatureHandlers()) {
        for (const ActivatedFeature& instance : featureManager.GetActivatedFeatures(handler)) {
            // An empty instance, or one without feature data, is passed over and not reported as
            // running.
            const auto& data = instance ? instance->GetFeatureData() : nullptr;
            if (data && CloudFeatureProvider::IsCloudFeature(*data))
                parameters.RunningFeatureIds.push_back(instance->Id());
        }
        const std::string type = handler->FeatureType();
        // try_emplace leaves an existing entry alone and returns false as second, which is how a
        // second handler of the same type shows up.
        if (!parameters.AcceptedMetaDataVersions.try_emplace(type, handler->MetaDataVersion()).second)
            throw System::ArgumentException("An item with the same key has already been added. Key: " + type);
    }
    parameters.DeactivatedFeatureIds = featureManager.GetDeactivatedFeatureIds();
    // Without a targeting handler the field keeps its default.
    if (targeting_) parameters.TargetingParameters = targeting_->GetTargetingParameters();
    return parameters;
}

// Each of the three exits calls the callback once: the duplicated type, the failed response and
// the full answer. A fiber terminated at the co_yield reaches none of them.
Fibers::Routine FeaturesCloud::RefreshFeatures(IFeatureManager& featureManager, Callback callback) {
    auto data = std::make_shared<SynchronizationData>();
    FeaturesCloudRequestParameters parameters;
    // A duplicated key fails this request only; the requests queued after it still run.
    try {
        parameters = BuildParameters(featureManager);
    } catch (const System::ArgumentException& error) {
        Log::Error(FeatureManagerLogCategory::Instance(),
                   [message = std::string(error.what())] { return message; });
        data->cloudError = FailurePrefix + std::string(error.what());
        callback(std::move(data));
        co_return;
    }
    // Copied here because the next line moves the parameters into the request.
    data->reportedRunningFeatureInstances = parameters.RunningFeatureIds;
    const auto request = requestFactory_->CreateRequest(std::move(parameters));
    co_yield request->Execute();
    FeaturesCloudResponse response = request->GetResponse();
    if (!response.Succeeded) {
        data->cloudError = FailurePrefix + response.ErrorInfo;
        callback(std::move(data));
        co_return;
    }
    data->cloudAvailableFeatures = std::move(response.Available);
    data->cloudUpcomingFeatures = std::move(response.Upcoming);
    data->cloudUnavailableFeatures = std::move(response.Unavailable);
    data->cloudUnsupportedFeatures = std::move(response.Unsupported);
    data->cloudEnded = std::move(response.Ended);
    // The handlers are asked for again after the wait, so one registered while the request ran
    // counts too. The ended ids are not filtered.
    KeepRunnable(featureManager.GetAllFeatureHandlers(), {{"available", data->cloudAvailableFeatures},
                                                          {"upcoming", data->cloudUpcomingFeatures},
                                                          {"unavailable", data->cloudUnavailableFeatures},
                                                          {"unsupported", data->cloudUnsupportedFeatures}});
    Log::Info(FeatureManagerLogCategory::Instance(), [&] {
        return "Fetched the feature lists: " + std::to_string(data->cloudAvailableFeatures.size()) +
               " available, " + std::to_string(data->cloudUpcomingFeatures.size()) + " upcoming, " +
               std::to_string(data->cloudUnavailableFeatures.size()) + " unavailable, " +
               std::to_string(data->cloudUnsupportedFeatures.size()) + " unsupported, " +
               std::to_string(data->cloudEnded.size()) + " ended";
    });
    // Last, because the move leaves data null and the log line above still reads it.
    callback(std::move(data));
}

// With no handlers, or with a fetch already running, this returns without touching result or
// raising Done.
Fibers::Routine CloudFeaturesRequester::Run(IFeatureManager& featureManager, SynchronizationResult result) {
    if (featureManager.GetAllFeatureHandlers().empty() || *running_) co_return;
    // The frame's end clears the flag, also when the fiber is terminated mid-fetch.
    struct ClearOnExit {
        // A pointer of its own, so the flag outlives the requester if need be. The guard has to
        // come after the early return: a second Run leaving there would otherwise clear the flag
        // of the first.
        std::shared_ptr<bool> flag;
        ~ClearOnExit() { *flag = false; }
    } clear{running_};
    *running_ = true;
    std::shared_ptr<SynchronizationData> data;
    // The callback may refer to the local data because this frame stays suspended while the inner
    // routine runs.
    co_yield featuresCloud_->RefreshFeatures(
        featureManager,
        [&data](std::shared_ptr<SynchronizationData> reported) { data = std::move(reported); });
    // Filled for a failed fetch as well, since FeatureSynchronization::Synchronize reads the error
    // from it, and before Done is raised.
    if (result) result->value = data;
    if (data && !data->cloudError) done_.Raise(*data);
}

} // namespace KorvaneModules::FeatureManager
