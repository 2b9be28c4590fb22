#include "services/cloud/api/CloudApiRecords.h"

namespace KorvaneModules::KorvaneCloud::Api {

void DescribeJson(KorvaneModules::JSON::RecordBuilder<AbTestGroupDTO>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.AbTestGroupDTO")
        .Field("_id", &AbTestGroupDTO::Id)
        .Field("control", &AbTestGroupDTO::Control)
        .Field("config", &AbTestGroupDTO::Config)
        .Field("name", &AbTestGroupDTO::Name);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<AbTestDTO>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.AbTestDTO")
        .Field("_id", &AbTestDTO::Id)
        .Field("publishId", &AbTestDTO::PublishId)
        .Field("definitionVersion", &AbTestDTO::DefinitionVersion)
        .Field("definitionHash", &AbTestDTO::DefinitionHash)
        .Field("definitionName", &AbTestDTO::DefinitionName)
        .Field("group", &AbTestDTO::Group);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<AbTestInfoDTO>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.AbTestInfoDTO")
        .Field("_id", &AbTestInfoDTO::Id)
        .Field("publishId", &AbTestInfoDTO::PublishId)
        .Field("definitionVersion", &AbTestInfoDTO::DefinitionVersion)
        .Field("definitionHash", &AbTestInfoDTO::DefinitionHash)
        .Field("definitionName", &AbTestInfoDTO::DefinitionName)
        .Field("groups", &AbTestInfoDTO::Groups);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<AbTestsGetInfoParameters>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.AbTestsGetInfoParameters")
        .Field("ids", &AbTestsGetInfoParameters::Ids)
        .Field("fields", &AbTestsGetInfoParameters::Fields);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<AbTestsGetParameters>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.AbTestsGetParameters")
        .Field("running", &AbTestsGetParameters::Running)
        .Field("supportedHashes", &AbTestsGetParameters::SupportedHashes)
        .Field("targetingParameters", &AbTestsGetParameters::TargetingParameters);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<AbTestsGetResult>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.AbTestsGetResult").Field("tests", &AbTestsGetResult::Tests);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<AbTestsInfoResult>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.AbTestsInfoResult").Field("tests", &AbTestsInfoResult::Tests);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<AssetBundleDTO>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.AssetBundleDTO")
        .Field("URL", &AssetBundleDTO::URL)
        .Field("Filename", &AssetBundleDTO::Filename)
        .Field("UpdatedAt", &AssetBundleDTO::UpdatedAt)
        .Field("ExternalId", &AssetBundleDTO::ExternalId);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<AssetBundlesGetParameters>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.AssetBundlesGetParameters")
        .Field("version", &AssetBundlesGetParameters::Version)
        .Field("targetingParameters", &AssetBundlesGetParameters::TargetingParameters);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<MetaDataAbTests>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.MetaDataAbTests")
        .Field("publishId", &MetaDataAbTests::PublishId)
        .Field("testId", &MetaDataAbTests::TestId)
        .Field("groupId", &MetaDataAbTests::GroupId)
        .Field("resource", &MetaDataAbTests::Resource);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<MetaData>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.MetaData").Field("abTests", &MetaData::AbTests);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<AssetBundlesGetResult>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.AssetBundlesGetResult")
        .Field("version", &AssetBundlesGetResult::Version)
        .Field("assetBundles", &AssetBundlesGetResult::AssetBundles)
        .Field("metaData", &AssetBundlesGetResult::MetaData);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<ConfigurationGetModifiedResult>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.ConfigurationGetModifiedResult")
        .Field("configuration", &ConfigurationGetModifiedResult::Configuration)
        .Field("metaData", &ConfigurationGetModifiedResult::MetaData);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<ConfigurationGetParameters>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.ConfigurationGetParameters")
        .Field("version", &ConfigurationGetParameters::Version)
        .Field("targetingParameters", &ConfigurationGetParameters::TargetingParameters);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<ConfigurationGetResult>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.ConfigurationGetResult")
        .Field("configuration", &ConfigurationGetResult::Configuration)
        .Field("metaData", &ConfigurationGetResult::MetaData);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<EngagementRewardClaimParameters>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.EngagementRewardClaimParameters")
        .Field("rewardId", &EngagementRewardClaimParameters::RewardId);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<EngagementRewardClaimResult>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.EngagementRewardClaimResult")
        .Field("claimed", &EngagementRewardClaimResult::Claimed);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<EngagementRewardPrizeDTO>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.EngagementRewardPrizeDTO")
        .Field("amount", &EngagementRewardPrizeDTO::Amount)
        .Field("name", &EngagementRewardPrizeDTO::Name)
        .Field("gameEnum", &EngagementRewardPrizeDTO::GameEnum);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<EngagementRewardDTO>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.EngagementRewardDTO")
        .Field("campaignId", &EngagementRewardDTO::CampaignId)
        .Field("rewardId", &EngagementRewardDTO::RewardId)
        .Field("network", &EngagementRewardDTO::Network)
        .Field("prizes", &EngagementRewardDTO::Prizes)
        .Field("claimedByDeviceId", &EngagementRewardDTO::ClaimedByDeviceId)
        .Field("claimedAt", &EngagementRewardDTO::ClaimedAt)
        .Field("rejected", &EngagementRewardDTO::Rejected)
        .Field("canClaim", &EngagementRewardDTO::CanClaim);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<EngagementRewardGetParameters>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.EngagementRewardGetParameters")
        .Field("rewardId", &EngagementRewardGetParameters::RewardId);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<EngagementRewardGetResult>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.EngagementRewardGetResult")
        .Field("reward", &EngagementRewardGetResult::Reward);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<FeatureDTO>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.FeatureDTO")
        .Field("id", &FeatureDTO::Id)
        .Field("type", &FeatureDTO::Type)
        .Field("name", &FeatureDTO::Name)
        .Field("startAt", &FeatureDTO::StartAt)
        .Field("endAt", &FeatureDTO::EndAt)
        .Field("maxDuration", &FeatureDTO::MaxDuration)
        .Field("minDuration", &FeatureDTO::MinDuration)
        .Field("meta", &FeatureDTO::Meta)
        .Field("metaVersion", &FeatureDTO::MetaVersion);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<FeaturesGetParameters>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.FeaturesGetParameters")
        .Field("acceptedVersions", &FeaturesGetParameters::AcceptedVersions)
        .Field("targetingParameters", &FeaturesGetParameters::TargetingParameters)
        .Field("running", &FeaturesGetParameters::Running);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<FeaturesGetParametersV2>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.FeaturesGetParametersV2")
        .Field("acceptedVersions", &FeaturesGetParametersV2::AcceptedVersions)
        .Field("targetingParameters", &FeaturesGetParametersV2::TargetingParameters)
        .Field("running", &FeaturesGetParametersV2::Running)
        .Field("ended", &FeaturesGetParametersV2::Ended);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<FeaturesGetResult>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.FeaturesGetResult")
        .Field("upcoming", &FeaturesGetResult::Upcoming)
        .Field("available", &FeaturesGetResult::Available)
        .Field("unavailable", &FeaturesGetResult::Unavailable)
        .Field("unsupported", &FeaturesGetResult::Unsupported)
        .Field("metaData", &FeaturesGetResult::MetaData);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<FeaturesGetResultV2>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.FeaturesGetResultV2")
        .Field("upcoming", &FeaturesGetResultV2::Upcoming)
        .Field("available", &FeaturesGetResultV2::Available)
        .Field("unavailable", &FeaturesGetResultV2::Unavailable)
        .Field("unsupported", &FeaturesGetResultV2::Unsupported)
        .Field("ended", &FeaturesGetResultV2::Ended)
        .Field("metaData", &FeaturesGetResultV2::MetaData);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<PlayerJourneyActionsDTO>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.PlayerJourneyActionsDTO")
        .Field("type", &PlayerJourneyActionsDTO::Type)
        .Field("data", &PlayerJourneyActionsDTO::Data)
        .Field("triggeredByCTAId", &PlayerJourneyActionsDTO::TriggeredByCTAId);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<PlayerJourneyEventDTO>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.PlayerJourneyEventDTO")
        .Field("id", &PlayerJourneyEventDTO::Id)
        .Field("name", &PlayerJourneyEventDTO::Name)
        .Field("time", &PlayerJourneyEventDTO::Time)
        .Field("sessionId", &PlayerJourneyEventDTO::SessionId)
        .Field("eventData", &PlayerJourneyEventDTO::EventData)
        .Field("playerState", &PlayerJourneyEventDTO::PlayerState)
        .Field("actionRespondersSettings", &PlayerJourneyEventDTO::ActionRespondersSettings);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<PlayerJourneyEventPostParameters>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.PlayerJourneyEventPostParameters")
        .Field("event", &PlayerJourneyEventPostParameters::Event)
        .Field("targetingParameters", &PlayerJourneyEventPostParameters::TargetingParameters);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<PlayerJourneyRequiredEventsDTOConditions>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.PlayerJourneyRequiredEventsDTOConditions")
        .Field("fieldName", &PlayerJourneyRequiredEventsDTOConditions::FieldName)
        .Field("value", &PlayerJourneyRequiredEventsDTOConditions::Value)
        .Field("operator", &PlayerJourneyRequiredEventsDTOConditions::Operator);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<PlayerJourneyRequiredEventsDTO>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.PlayerJourneyRequiredEventsDTO")
        .Field("name", &PlayerJourneyRequiredEventsDTO::Name)
        .Field("fields", &PlayerJourneyRequiredEventsDTO::Fields)
        .Field("omitIfEmpty", &PlayerJourneyRequiredEventsDTO::OmitIfEmpty)
        .Field("conditions", &PlayerJourneyRequiredEventsDTO::Conditions);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<PlayerJourneySessionResultDTO>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.PlayerJourneySessionResultDTO")
        .Field("id", &PlayerJourneySessionResultDTO::Id)
        .Field("sessionStatus", &PlayerJourneySessionResultDTO::SessionStatus);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<PlayerJourneyEventPostResult>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.PlayerJourneyEventPostResult")
        .Field("processed", &PlayerJourneyEventPostResult::Processed)
        .Field("message", &PlayerJourneyEventPostResult::Message)
        .Field("session", &PlayerJourneyEventPostResult::Session)
        .Field("actions", &PlayerJourneyEventPostResult::Actions)
        .Field("replaceRequiredEvents", &PlayerJourneyEventPostResult::ReplaceRequiredEvents)
        .Field("requiredEvents", &PlayerJourneyEventPostResult::RequiredEvents)
        .Field("sendAllEvents", &PlayerJourneyEventPostResult::SendAllEvents)
        .Field("metaData", &PlayerJourneyEventPostResult::MetaData);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<ScheduledFeatureDTO>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.ScheduledFeatureDTO")
        .Field("id", &ScheduledFeatureDTO::Id)
        .Field("type", &ScheduledFeatureDTO::Type)
        .Field("name", &ScheduledFeatureDTO::Name)
        .Field("startAt", &ScheduledFeatureDTO::StartAt)
        .Field("endAt", &ScheduledFeatureDTO::EndAt)
        .Field("maxDuration", &ScheduledFeatureDTO::MaxDuration)
        .Field("minDuration", &ScheduledFeatureDTO::MinDuration)
        .Field("meta", &ScheduledFeatureDTO::Meta)
        .Field("metaVersion", &ScheduledFeatureDTO::MetaVersion);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<ScheduledFeaturesGetParameters>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.ScheduledFeaturesGetParameters")
        .Field("acceptedVersions", &ScheduledFeaturesGetParameters::AcceptedVersions)
        .Field("targetingParameters", &ScheduledFeaturesGetParameters::TargetingParameters)
        .Field("running", &ScheduledFeaturesGetParameters::Running);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<ScheduledFeaturesGetResult>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.ScheduledFeaturesGetResult")
        .Field("upcoming", &ScheduledFeaturesGetResult::Upcoming)
        .Field("available", &ScheduledFeaturesGetResult::Available)
        .Field("unavailable", &ScheduledFeaturesGetResult::Unavailable)
        .Field("unsupported", &ScheduledFeaturesGetResult::Unsupported)
        .Field("metaData", &ScheduledFeaturesGetResult::MetaData);
}

} // namespace KorvaneModules::KorvaneCloud::Api
