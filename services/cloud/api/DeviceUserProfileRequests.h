#pragma once

#include "services/cloud/api/CloudApiRecords.h"
#include "services/cloud/request/CloudRequest.h"

namespace KorvaneModules::KorvaneCloud::Api {

using RequestManagement::AuthenticationMode;
using RequestManagement::EndpointRequest;

class CreateOrUpdateDeviceRequest final
    : public EndpointRequest<CreateOrUpdateDeviceParameters, CreateOrUpdateDeviceResult,
                             "/devices/v1/create-or-update", AuthenticationMode::DeviceRegistration> {
public:
    using EndpointRequest::EndpointRequest;
};
class BackupSaveRequest final : public EndpointRequest<NullParameters, NullResult, "/devices/v1/backup/save",
                                                       AuthenticationMode::Device> {
public:
    using EndpointRequest::EndpointRequest;
};
class CreateOrUpdateUserRequest final
    : public EndpointRequest<CreateOrUpdateUserParameters, CreateOrUpdateUserResult,
                             "/users/v4/create-or-update", AuthenticationMode::Device> {
public:
    using EndpointRequest::EndpointRequest;
};
class CreateOrUpdateUserV5Request final
    : public EndpointRequest<CreateOrUpdateUserParameters, CreateOrUpdateUserResult,
                             "/users/v5/create-or-update", AuthenticationMode::Device> {
public:
    using EndpointRequest::EndpointRequest;
};
class UserDeleteRequest final
    : public EndpointRequest<NullParameters, NullResult, "/users/v1/delete", AuthenticationMode::User> {
public:
    using EndpointRequest::EndpointRequest;
};
class UserDelete2Request final : public EndpointRequest<UserDeleteParameters, NullResult, "/users/v2/delete",
                                                        AuthenticationMode::Device> {
public:
    using EndpointRequest::EndpointRequest;
};
class LogoutFromCurrentDeviceRequest final
    : public EndpointRequest<NullParameters, NullResult, "/users/v1/logout-from-current-device",
                             AuthenticationMode::User> {
public:
    using EndpointRequest::EndpointRequest;
};
class LogoutFromDeviceUserRequest final
    : public EndpointRequest<NullParameters, NullResult, "/users/v1/logout-from-device",
                             AuthenticationMode::User> {
public:
    using EndpointRequest::EndpointRequest;
};
class LogoutFromDeviceUserV2Request final
    : public EndpointRequest<NullParameters, NullResult, "/users/v2/logout-from-device",
                             AuthenticationMode::User> {
public:
    using EndpointRequest::EndpointRequest;
};
class UnlockUserLoginRequest final
    : public EndpointRequest<UnlockUserLoginParameters, UnlockUserLoginResult, "/users/v1/unlock-login",
                             AuthenticationMode::User> {
public:
    using EndpointRequest::EndpointRequest;
};
class UserSettingsCreateRequest final
    : public EndpointRequest<UserSettingsParameters, UserSettingsResult, "/game/v1/user-settings/create",
                             AuthenticationMode::User> {
public:
    using EndpointRequest::EndpointRequest;
};
class UserSettingsGetRequest final
    : public EndpointRequest<NullParameters, UserSettingsResult, "/game/v1/user-settings/get",
                             AuthenticationMode::User> {
public:
    using EndpointRequest::EndpointRequest;
};
class UserSettingsUpdateRequest final
    : public EndpointRequest<UserSettingsParameters, UserSettingsResult, "/game/v1/user-settings/update",
                             AuthenticationMode::User> {
public:
    using EndpointRequest::EndpointRequest;
};
class UserSettingsDeleteRequest final
    : public EndpointRequest<NullParameters, NullResult, "/game/v1/user-settings/delete",
                             AuthenticationMode::User> {
public:
    using EndpointRequest::EndpointRequest;
};
class UserSettingsPathRequest final
    : public EndpointRequest<UserSettingsPatchParameters, UserSettingsResult, "/game/v2/user-settings/patch",
                             AuthenticationMode::User> {
public:
    using EndpointRequest::EndpointRequest;
};
class UserSettingsPatchV3Request final
    : public EndpointRequest<UserSettingsPatchParameters, UserSettingsResult, "/game/v3/user-settings/patch",
                             AuthenticationMode::User> {
public:
    using EndpointRequest::EndpointRequest;
};
class GetFriendsDataRequest final
    : public EndpointRequest<NullParameters, GetFriendsDataResult, "/game/v1/user-settings/get-friends",
                             AuthenticationMode::User> {
public:
    using EndpointRequest::EndpointRequest;
};
class CreateProfileRequest final : public EndpointRequest<CreateOrUpdateProfileParameters, ProfileResult,
                                                          "/profile/v1/create", AuthenticationMode::Device> {
public:
    using EndpointRequest::EndpointRequest;
};
class UpdateProfileRequest final : public EndpointRequest<CreateOrUpdateProfileParameters, ProfileResult,
                                                          "/profile/v1/update", AuthenticationMode::Device> {
public:
    using EndpointRequest::EndpointRequest;
};
class GetProfileRequest final
    : public EndpointRequest<NullParameters, ProfileResult, "/profile/v1/get", AuthenticationMode::Device> {
public:
    using EndpointRequest::EndpointRequest;
};
class SearchProfileRequest final : public EndpointRequest<SearchProfileParameters, SearchProfileResult,
                                                          "/profile/v1/search", AuthenticationMode::Device> {
public:
    using EndpointRequest::EndpointRequest;
};
class GetProfileInboxRequest final
    : public EndpointRequest<NullParameters, InboxGetResult, "/profile/v1/inbox/get",
                             AuthenticationMode::Device> {
public:
    using EndpointRequest::EndpointRequest;
};
class UseProfileInboxItemRequest final
    : public EndpointRequest<InboxUseItemParameters, NullResult, "/profile/v1/inbox/useItem",
                             AuthenticationMode::Device> {
public:
    using EndpointRequest::EndpointRequest;
};

} // namespace KorvaneModules::KorvaneCloud::Api
