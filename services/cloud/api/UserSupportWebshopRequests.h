#pragma once

#include "services/cloud/api/CloudApiRecords.h"
#include "services/cloud/request/CloudRequest.h"

namespace KorvaneModules::KorvaneCloud::Api {

using RequestManagement::AuthenticationMode;
using RequestManagement::EndpointRequest;

class UserSupportConversationCheckUnreadRequest final
    : public EndpointRequest<NullParameters, UserSupportConversationCheckUnreadResult,
                             "/game/v1/user-support-conversations/check-unread", AuthenticationMode::Device> {
public:
    using EndpointRequest::EndpointRequest;
};
class UserSupportConversationCheckUnreadV2Request final
    : public EndpointRequest<NullParameters, UserSupportConversationCheckUnreadResult,
                             "/game/v2/user-support-conversations/check-unread", AuthenticationMode::Device> {
public:
    using EndpointRequest::EndpointRequest;
};
class UserSupportConversationsGetAllRequest final
    : public EndpointRequest<NullParameters, UserSupportMessagesResult,
                             "/game/v1/user-support-conversations/get-all", AuthenticationMode::Device> {
public:
    using EndpointRequest::EndpointRequest;
};
class UserSupportConversationsGetAllV2Request final
    : public EndpointRequest<NullParameters, UserSupportMessagesResult,
                             "/game/v2/user-support-conversations/get-all", AuthenticationMode::Device> {
public:
    using EndpointRequest::EndpointRequest;
};
class UserSupportConversationsSubmitRequest final
    : public EndpointRequest<UserSupportConversationsSubmitParameters, UserSupportConversationsSubmitResult,
                             "/game/v1/user-support-conversations/submit", AuthenticationMode::Device> {
public:
    using EndpointRequest::EndpointRequest;
};
class UserSupportConversationsSetConversationsReadRequest final
    : public EndpointRequest<UserSupportConversationsSetConversationsReadParameters, NullResult,
                             "/game/v1/user-support-conversations/set-conversation-read",
                             AuthenticationMode::Device> {
public:
    using EndpointRequest::EndpointRequest;
};
class UserSupportConversationsClaimAttachmentsRequest final
    : public EndpointRequest<
          UserSupportConversationsClaimAttachmentsParameters, UserSupportConversationsClaimAttachmentsResult,
          "/game/v1/user-support-conversations/claim-attachments", AuthenticationMode::Device> {
public:
    using EndpointRequest::EndpointRequest;
};
class UserSupportConversationsClaimAllAttachmentsRequest final
    : public EndpointRequest<NullParameters, UserSupportConversationsClaimAllAttachmentsResult,
                             "/game/v1/user-support-conversations/claim-all-attachments",
                             AuthenticationMode::Device> {
public:
    using EndpointRequest::EndpointRequest;
};
class UserSupportConversationsClaimAllAttachmentsV2Request final
    : public EndpointRequest<NullParameters, UserSupportConversationsClaimAllAttachmentsResultV2,
                             "/game/v2/user-support-conversations/claim-all-attachments",
                             AuthenticationMode::Device> {
public:
    using EndpointRequest::EndpointRequest;
};
class UserSupportConversationsApplyBackupRequest final
    : public EndpointRequest<UserSupportBackupParameters, NullResult,
                             "/game/v1/user-support-conversations/apply-backup", AuthenticationMode::Device> {
public:
    using EndpointRequest::EndpointRequest;
};
class UserSupportConversationsDismissBackupRequest final
    : public EndpointRequest<UserSupportBackupParameters, NullResult,
                             "/game/v1/user-support-conversations/dismiss-backup",
                             AuthenticationMode::Device> {
public:
    using EndpointRequest::EndpointRequest;
};
class UserSupportConversationsGeneratePartialUploadRequestRequest final
    : public EndpointRequest<NullParameters, UserSupportConversationsGeneratePartialUploadRequestResult,
                             "/game/v1/user-support-conversations/generate-partial-upload-request",
                             AuthenticationMode::Device> {
public:
    using EndpointRequest::EndpointRequest;
};
class EmailSubscriptionsSubscribeRequest final
    : public EndpointRequest<EmailSubscriptionsSubscribeParameters, NullResult,
                             "/email-subscriptions/v1/subscribe", AuthenticationMode::Device> {
public:
    using EndpointRequest::EndpointRequest;
};
class WebshopGetProductsRequest final
    : public EndpointRequest<GetProductsParameters, GetProductsResult, "/webshop/get-products",
                             AuthenticationMode::Device> {
public:
    using EndpointRequest::EndpointRequest;
};
class WebshopRedeemProductsRequest final
    : public EndpointRequest<RedeemProductsParameters, RedeemProductsResult, "/webshop/redeem-products",
                             AuthenticationMode::Device> {
public:
    using EndpointRequest::EndpointRequest;
};

} // namespace KorvaneModules::KorvaneCloud::Api
