#include "services/cloud/api/CloudApiRecords.h"

namespace KorvaneModules::KorvaneCloud::Api {

void DescribeJson(KorvaneModules::JSON::RecordBuilder<CloudDeviceDTO>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.CloudDeviceDTO")
        .Field("_id", &CloudDeviceDTO::Id)
        .Field("installId", &CloudDeviceDTO::InstallId)
        .Field("playerId", &CloudDeviceDTO::PlayerId)
        .Field("pushEnabled", &CloudDeviceDTO::PushEnabled)
        .Field("countryCode", &CloudDeviceDTO::CountryCode)
        .Field("googlePlayServiceId", &CloudDeviceDTO::GooglePlayServiceId);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<LocalDeviceInfoDTO>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.LocalDeviceInfoDTO")
        .Field("uid", &LocalDeviceInfoDTO::Uid)
        .Field("type", &LocalDeviceInfoDTO::Type)
        .Field("store", &LocalDeviceInfoDTO::Store)
        .Field("systemLanguage", &LocalDeviceInfoDTO::SystemLanguage)
        .Field("systemTimezone", &LocalDeviceInfoDTO::SystemTimezone)
        .Field("pushEnabled", &LocalDeviceInfoDTO::PushEnabled)
        .Field("gameThriveId", &LocalDeviceInfoDTO::GameThriveId)
        .Field("pushNotificationToken", &LocalDeviceInfoDTO::PushNotificationToken)
        .Field("googlePlayServiceId", &LocalDeviceInfoDTO::GooglePlayServiceId);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<CreateOrUpdateDeviceParameters>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.CreateOrUpdateDeviceParameters")
        .Field("device", &CreateOrUpdateDeviceParameters::Device);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<CreateOrUpdateDeviceResult>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.CreateOrUpdateDeviceResult")
        .Field("device", &CreateOrUpdateDeviceResult::Device);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<CreateOrUpdateProfileParameters>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.CreateOrUpdateProfileParameters")
        .Field("userName", &CreateOrUpdateProfileParameters::UserName)
        .Field("avatar", &CreateOrUpdateProfileParameters::Avatar)
        .Field("publicData", &CreateOrUpdateProfileParameters::PublicData);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<UserInformationDTO>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.UserInformationDTO")
        .Field("accessToken", &UserInformationDTO::AccessToken)
        .Field("externalId", &UserInformationDTO::ExternalId)
        .Field("migrateFromExternalId", &UserInformationDTO::MigrateFromExternalId)
        .Field("friendIds", &UserInformationDTO::FriendIds)
        .Field("displayName", &UserInformationDTO::DisplayName)
        .Field("pushEnabled", &UserInformationDTO::PushEnabled)
        .Field("accountType", &UserInformationDTO::AccountType);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<CreateOrUpdateUserParameters>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.CreateOrUpdateUserParameters")
        .Field("user", &CreateOrUpdateUserParameters::User)
        .Field("logoutOtherDevices", &CreateOrUpdateUserParameters::LogoutOtherDevices);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<CreateOrUpdateUserResult>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.CreateOrUpdateUserResult")
        .Field("user", &CreateOrUpdateUserResult::User);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<FriendUserSettingsDTO>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.FriendUserSettingsDTO")
        .Field("_id", &FriendUserSettingsDTO::Id)
        .Field("userId", &FriendUserSettingsDTO::UserId)
        .Field("publicSettings", &FriendUserSettingsDTO::PublicSettings)
        .Field("version", &FriendUserSettingsDTO::Version);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<GetFriendsDataResult>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.GetFriendsDataResult")
        .Field("friends", &GetFriendsDataResult::Friends)
        .Field("settings", &GetFriendsDataResult::Settings);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<InboxGetResultSender>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.InboxGetResultSender")
        .Field("avatar", &InboxGetResultSender::Avatar)
        .Field("userName", &InboxGetResultSender::UserName);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<InboxGetResultProfileInbox>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.InboxGetResultProfileInbox")
        .Field("_id", &InboxGetResultProfileInbox::Id)
        .Field("type", &InboxGetResultProfileInbox::Type)
        .Field("sender", &InboxGetResultProfileInbox::Sender);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<InboxGetResult>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.InboxGetResult")
        .Field("profileInbox", &InboxGetResult::ProfileInbox);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<InboxUseItemParameters>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.InboxUseItemParameters")
        .Field("inboxItemId", &InboxUseItemParameters::InboxItemId);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<ProfileResult>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.ProfileResult").Field("profile", &ProfileResult::Profile);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<SearchProfileParameters>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.SearchProfileParameters")
        .Field("playerId", &SearchProfileParameters::PlayerId)
        .Field("profileId", &SearchProfileParameters::ProfileId);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<SearchProfileResult>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.SearchProfileResult")
        .Field("profile", &SearchProfileResult::Profile);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<UnlockUserLoginParameters>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.UnlockUserLoginParameters")
        .Field("unlockTimeoutSec", &UnlockUserLoginParameters::UnlockTimeoutSec);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<UnlockUserLoginResult>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.UnlockUserLoginResult");
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<UserDeleteParameters>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.UserDeleteParameters")
        .Field("userId", &UserDeleteParameters::UserId);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<UserSettingsDTO>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.UserSettingsDTO")
        .Field("_id", &UserSettingsDTO::Id)
        .Field("privateSettings", &UserSettingsDTO::PrivateSettings)
        .Field("publicSettings", &UserSettingsDTO::PublicSettings)
        .Field("userId", &UserSettingsDTO::UserId)
        .Field("version", &UserSettingsDTO::Version);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<UserSettingsParameters>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.UserSettingsParameters")
        .Field("userSettings", &UserSettingsParameters::UserSettings);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<UserSettingsPatchParameters>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.UserSettingsPatchParameters")
        .Field("version", &UserSettingsPatchParameters::Version)
        .Field("set", &UserSettingsPatchParameters::Set)
        .Field("unset", &UserSettingsPatchParameters::Unset);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<UserSettingsResult>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.UserSettingsResult")
        .Field("userSettings", &UserSettingsResult::UserSettings)
        .Field("minCompatibleVersion", &UserSettingsResult::MinCompatibleVersion);
}

} // namespace KorvaneModules::KorvaneCloud::Api
