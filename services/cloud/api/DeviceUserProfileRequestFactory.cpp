#include "services/cloud/api/DeviceUserProfileRequests.h"
#include "services/cloud/api/IRequestFactory.h"

namespace KorvaneModules::KorvaneCloud::Api {

CloudRequestOf<NullResult> RequestFactory::CreateBackupSaveRequest(NullParameters requestBody,
                                                                   RequestPriority requestPriority) {
    return std::make_shared<BackupSaveRequest>(
        cloudRequestRunner_, std::make_shared<const NullParameters>(std::move(requestBody)), requestPriority);
}

CloudRequestOf<CreateOrUpdateDeviceResult>
RequestFactory::CreateCreateOrUpdateDeviceRequest(CreateOrUpdateDeviceParameters requestBody,
                                                  RequestPriority requestPriority) {
    return std::make_shared<CreateOrUpdateDeviceRequest>(
        cloudRequestRunner_, std::make_shared<const CreateOrUpdateDeviceParameters>(std::move(requestBody)),
        requestPriority);
}

CloudRequestOf<CreateOrUpdateUserResult>
RequestFactory::CreateCreateOrUpdateUserRequest(CreateOrUpdateUserParameters requestBody,
                                                RequestPriority requestPriority) {
    return std::make_shared<CreateOrUpdateUserRequest>(
        cloudRequestRunner_, std::make_shared<const CreateOrUpdateUserParameters>(std::move(requestBody)),
        requestPriority);
}

CloudRequestOf<CreateOrUpdateUserResult>
RequestFactory::CreateCreateOrUpdateUserV5Request(CreateOrUpdateUserParameters requestBody,
                                                  RequestPriority requestPriority) {
    return std::make_shared<CreateOrUpdateUserV5Request>(
        cloudRequestRunner_, std::make_shared<const CreateOrUpdateUserParameters>(std::move(requestBody)),
        requestPriority);
}

CloudRequestOf<ProfileResult>
RequestFactory::CreateCreateProfileRequest(CreateOrUpdateProfileParameters requestBody,
                                           RequestPriority requestPriority) {
    return std::make_shared<CreateProfileRequest>(
        cloudRequestRunner_, std::make_shared<const CreateOrUpdateProfileParameters>(std::move(requestBody)),
        requestPriority);
}

CloudRequestOf<GetFriendsDataResult>
RequestFactory::CreateGetFriendsDataRequest(NullParameters requestBody, RequestPriority requestPriority) {
    return std::make_shared<GetFriendsDataRequest>(
        cloudRequestRunner_, std::make_shared<const NullParameters>(std::move(requestBody)), requestPriority);
}

CloudRequestOf<ProfileResult> RequestFactory::CreateGetProfileRequest(NullParameters requestBody,
                                                                      RequestPriority requestPriority) {
    return std::make_shared<GetProfileRequest>(
        cloudRequestRunner_, std::make_shared<const NullParameters>(std::move(requestBody)), requestPriority);
}

CloudRequestOf<InboxGetResult> RequestFactory::CreateGetProfileInboxRequest(NullParameters requestBody,
                                                                            RequestPriority requestPriority) {
    return std::make_shared<GetProfileInboxRequest>(
        cloudRequestRunner_, std::make_shared<const NullParameters>(std::move(requestBody)), requestPriority);
}

CloudRequestOf<NullResult>
RequestFactory::CreateLogoutFromCurrentDeviceRequest(NullParameters requestBody,
                                                     RequestPriority requestPriority) {
    return std::make_shared<LogoutFromCurrentDeviceRequest>(
        cloudRequestRunner_, std::make_shared<const NullParameters>(std::move(requestBody)), requestPriority);
}

CloudRequestOf<NullResult>
RequestFactory::CreateLogoutFromDeviceUserRequest(NullParameters requestBody,
                                                  RequestPriority requestPriority) {
    return std::make_shared<LogoutFromDeviceUserRequest>(
        cloudRequestRunner_, std::make_shared<const NullParameters>(std::move(requestBody)), requestPriority);
}

CloudRequestOf<NullResult>
RequestFactory::CreateLogoutFromDeviceUserV2Request(NullParameters requestBody,
                                                    RequestPriority requestPriority) {
    return std::make_shared<LogoutFromDeviceUserV2Request>(
        cloudRequestRunner_, std::make_shared<const NullParameters>(std::move(requestBody)), requestPriority);
}

CloudRequestOf<SearchProfileResult>
RequestFactory::CreateSearchProfileRequest(SearchProfileParameters requestBody,
                                           RequestPriority requestPriority) {
    return std::make_shared<SearchProfileRequest>(
        cloudRequestRunner_, std::make_shared<const SearchProfileParameters>(std::move(requestBody)),
        requestPriority);
}

CloudRequestOf<UnlockUserLoginResult>
RequestFactory::CreateUnlockUserLoginRequest(UnlockUserLoginParameters requestBody,
                                             RequestPriority requestPriority) {
    return std::make_shared<UnlockUserLoginRequest>(
        cloudRequestRunner_, std::make_shared<const UnlockUserLoginParameters>(std::move(requestBody)),
        requestPriority);
}

CloudRequestOf<ProfileResult>
RequestFactory::CreateUpdateProfileRequest(CreateOrUpdateProfileParameters requestBody,
                                           RequestPriority requestPriority) {
    return std::make_shared<UpdateProfileRequest>(
        cloudRequestRunner_, std::make_shared<const CreateOrUpdateProfileParameters>(std::move(requestBody)),
        requestPriority);
}

CloudRequestOf<NullResult>
RequestFactory::CreateUseProfileInboxItemRequest(InboxUseItemParameters requestBody,
                                                 RequestPriority requestPriority) {
    return std::make_shared<UseProfileInboxItemRequest>(
        cloudRequestRunner_, std::make_shared<const InboxUseItemParameters>(std::move(requestBody)),
        requestPriority);
}

CloudRequestOf<NullResult> RequestFactory::CreateUserDeleteRequest(NullParameters requestBody,
                                                                   RequestPriority requestPriority) {
    return std::make_shared<UserDeleteRequest>(
        cloudRequestRunner_, std::make_shared<const NullParameters>(std::move(requestBody)), requestPriority);
}

CloudRequestOf<NullResult> RequestFactory::CreateUserDelete2Request(UserDeleteParameters requestBody,
                                                                    RequestPriority requestPriority) {
    return std::make_shared<UserDelete2Request>(
        cloudRequestRunner_, std::make_shared<const UserDeleteParameters>(std::move(requestBody)),
        requestPriority);
}

CloudRequestOf<UserSettingsResult>
RequestFactory::CreateUserSettingsCreateRequest(UserSettingsParameters requestBody,
                                                RequestPriority requestPriority) {
    return std::make_shared<UserSettingsCreateRequest>(
        cloudRequestRunner_, std::make_shared<const UserSettingsParameters>(std::move(requestBody)),
        requestPriority);
}

CloudRequestOf<NullResult> RequestFactory::CreateUserSettingsDeleteRequest(NullParameters requestBody,
                                                                           RequestPriority requestPriority) {
    return std::make_shared<UserSettingsDeleteRequest>(
        cloudRequestRunner_, std::make_shared<const NullParameters>(std::move(requestBody)), requestPriority);
}

CloudRequestOf<UserSettingsResult>
RequestFactory::CreateUserSettingsGetRequest(NullParameters requestBody, RequestPriority requestPriority) {
    return std::make_shared<UserSettingsGetRequest>(
        cloudRequestRunner_, std::make_shared<const NullParameters>(std::move(requestBody)), requestPriority);
}

CloudRequestOf<UserSettingsResult>
RequestFactory::CreateUserSettingsPatchV3Request(UserSettingsPatchParameters requestBody,
                                                 RequestPriority requestPriority) {
    return std::make_shared<UserSettingsPatchV3Request>(
        cloudRequestRunner_, std::make_shared<const UserSettingsPatchParameters>(std::move(requestBody)),
        requestPriority);
}

CloudRequestOf<UserSettingsResult>
RequestFactory::CreateUserSettingsPathRequest(UserSettingsPatchParameters requestBody,
                                              RequestPriority requestPriority) {
    return std::make_shared<UserSettingsPathRequest>(
        cloudRequestRunner_, std::make_shared<const UserSettingsPatchParameters>(std::move(requestBody)),
        requestPriority);
}

CloudRequestOf<UserSettingsResult>
RequestFactory::CreateUserSettingsUpdateRequest(UserSettingsParameters requestBody,
                                                RequestPriority requestPriority) {
    return std::make_shared<UserSettingsUpdateRequest>(
        cloudRequestRunner_, std::make_shared<const UserSettingsParameters>(std::move(requestBody)),
        requestPriority);
}

} // namespace KorvaneModules::KorvaneCloud::Api
