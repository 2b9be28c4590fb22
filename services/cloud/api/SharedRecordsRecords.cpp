#include "services/cloud/api/CloudApiRecords.h"

namespace KorvaneModules::KorvaneCloud::Api {

void DescribeJson(KorvaneModules::JSON::RecordBuilder<AvatarDTO>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.AvatarDTO")
        .Field("type", &AvatarDTO::Type)
        .Field("value", &AvatarDTO::Value)
        .Field("features", &AvatarDTO::Features);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<BasicCloudUserDTO>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.BasicCloudUserDTO")
        .Field("externalId", &BasicCloudUserDTO::ExternalId)
        .Field("_id", &BasicCloudUserDTO::Id)
        .Field("displayName", &BasicCloudUserDTO::DisplayName)
        .Field("accountType", &BasicCloudUserDTO::AccountType);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<CloudUserDTO>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.CloudUserDTO")
        .Base<BasicCloudUserDTO>()
        .Field("authSecret", &CloudUserDTO::AuthSecret)
        .Field("pushEnabled", &CloudUserDTO::PushEnabled);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<NullParameters>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.NullParameters");
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<NullResult>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.NullResult");
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<ProfileDTO>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.ProfileDTO")
        .Field("_id", &ProfileDTO::Id)
        .Field("userName", &ProfileDTO::UserName)
        .Field("country", &ProfileDTO::Country)
        .Field("publicData", &ProfileDTO::PublicData)
        .Field("userId", &ProfileDTO::UserId)
        .Field("deviceId", &ProfileDTO::DeviceId)
        .Field("avatar", &ProfileDTO::Avatar)
        .Field("lastActiveAt", &ProfileDTO::LastActiveAt)
        .Field("levelHelpReceived", &ProfileDTO::LevelHelpReceived)
        .Field("levelHelpMade", &ProfileDTO::LevelHelpMade);
}

} // namespace KorvaneModules::KorvaneCloud::Api
