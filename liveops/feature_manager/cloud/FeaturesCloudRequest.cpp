/*
 * Translates between the feature manager and the back end's feature-list request. The factory
 * moves the manager's parameters into the request body and wraps the request; once Execute has
 * finished, GetResponse parses the raw body itself and fills the lists from it.
 */
#include "liveops/feature_manager/cloud/FeaturesCloudRequest.h"

#include "core/json/JsonSerializer.h"
#include "core/json/JsonText.h"
#include "liveops/feature_manager/cloud/FeatureListRecords.h"
#include "services/cloud/request/CloudResponseObject.h"

#include <cmath>

namespace KorvaneModules::FeatureManager {

using KorvaneCloud::RequestManagement::CloudResponseBase;
using KorvaneCloud::RequestManagement::CloudResponseObject;
using KorvaneModules::JSON::Hashtable;
using KorvaneModules::JSON::JsonText;
using KorvaneModules::JSON::Value;

namespace {

// Whether the envelope reads and reports success: the pipeline fails the whole answer also when
// only a record of its result does not decode.
bool EnvelopeSucceeded(const Value& answer) {
    // The answer must be a JSON object, which GetResponse checks before it calls this.
    const Value* code = answer.AsObject()->Find("returnCode");
    const std::optional<double> number = code ? code->AsFiniteNumber() : std::nullopt;
    // Only a whole number from 0 up passes: 0 and 3 do, while -1, 1.5 and a missing code count as
    // failure.
    if (!number || *number < 0 || *number != std::trunc(*number)) return false;
    try {
        return ::JsonSerializer::HashtableToObject<CloudResponseObject>(answer) != nullptr;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace

FeaturesCloudResponse FeaturesCloudRequest::GetResponse() {
    FeaturesCloudResponse result;
    const auto response = request_->GetResponse();
    if (!response) {
        result.ErrorInfo = CloudResponseBase::NoResponseDataErrorInfo;
        return result;
    }
    const std::optional<Value> answer = JsonText::Read(response->Body());
    // Points into answer, which therefore has to live until the lists are read.
    const Hashtable* table = answer ? answer->AsObject() : nullptr;
    // The envelope is decoded only when the pipeline reports a failure. If it reads well, the
    // lists are still taken, record by record; otherwise the pipeline's error text is the result.
    if (!table || !(response->WasSuccessful() || EnvelopeSucceeded(*answer))) {
        result.ErrorInfo = response->GetErrorInfo();
        return result;
    }
    result.Succeeded = true;
    ReadFeatureLists(*table, result);
    return result;
}

std::shared_ptr<IFeaturesCloudRequest>
FeaturesCloudRequestFactory::CreateRequest(FeaturesCloudRequestParameters parameters) {
    KorvaneCloud::Api::FeaturesGetParametersV2 body;
    body.AcceptedVersions = std::move(parameters.AcceptedMetaDataVersions);
    body.TargetingParameters = std::move(parameters.TargetingParameters);
    body.Running = std::move(parameters.RunningFeatureIds);
    body.Ended = std::move(parameters.DeactivatedFeatureIds);
    return std::make_shared<FeaturesCloudRequest>(requestFactory_->CreateFeaturesGetV2Request(
        std::move(body), KorvaneCloud::Api::RequestPriority::Default));
}

} // namespace KorvaneModules::FeatureManager
