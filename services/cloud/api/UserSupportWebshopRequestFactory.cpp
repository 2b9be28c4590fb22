#include "services/cloud/api/IRequestFactory.h"
#include "services/cloud/api/UserSupportWebshopRequests.h"

namespace KorvaneModules::KorvaneCloud::Api {

CloudRequestOf<NullResult>
RequestFactory::CreateEmailSubscriptionsSubscribeRequest(EmailSubscriptionsSubscribeParameters requestBody,
                                                         RequestPriority requestPriority) {
    return std::make_shared<EmailSubscriptionsSubscribeRequest>(
        cloudRequestRunner_,
        std::make_shared<const EmailSubscriptionsSubscribeParameters>(std::move(requestBody)),
        requestPriority);
}

CloudRequestOf<UserSupportConversationCheckUnreadResult>
RequestFactory::CreateUserSupportConversationCheckUnreadRequest(NullParameters requestBody,
                                                                RequestPriority requestPriority) {
    return std::make_shared<UserSupportConversationCheckUnreadRequest>(
        cloudRequestRunner_, std::make_shared<const NullParameters>(std::move(requestBody)), requestPriority);
}

CloudRequestOf<UserSupportConversationCheckUnreadResult>
RequestFactory::CreateUserSupportConversationCheckUnreadV2Request(NullParameters requestBody,
                                                                  RequestPriority requestPriority) {
    return std::make_shared<UserSupportConversationCheckUnreadV2Request>(
        cloudRequestRunner_, std::make_shared<const NullParameters>(std::move(requestBody)), requestPriority);
}

CloudRequestOf<NullResult>
RequestFactory::CreateUserSupportConversationsApplyBackupRequest(UserSupportBackupParameters requestBody,
                                                                 RequestPriority requestPriority) {
    return std::make_shared<UserSupportConversationsApplyBackupRequest>(
        cloudRequestRunner_, std::make_shared<const UserSupportBackupParameters>(std::move(requestBody)),
        requestPriority);
}

CloudRequestOf<UserSupportConversationsClaimAllAttachmentsResult>
RequestFactory::CreateUserSupportConversationsClaimAllAttachmentsRequest(NullParameters requestBody,
                                                                         RequestPriority requestPriority) {
    return std::make_shared<UserSupportConversationsClaimAllAttachmentsRequest>(
        cloudRequestRunner_, std::make_shared<const NullParameters>(std::move(requestBody)), requestPriority);
}

CloudRequestOf<UserSupportConversationsClaimAllAttachmentsResultV2>
RequestFactory::CreateUserSupportConversationsClaimAllAttachmentsV2Request(NullParameters requestBody,
                                                                           RequestPriority requestPriority) {
    return std::make_shared<UserSupportConversationsClaimAllAttachmentsV2Request>(
        cloudRequestRunner_, std::make_shared<const NullParameters>(std::move(requestBody)), requestPriority);
}

CloudRequestOf<UserSupportConversationsClaimAttachmentsResult>
RequestFactory::CreateUserSupportConversationsClaimAttachmentsRequest(
    UserSupportConversationsClaimAttachmentsParameters requestBody, RequestPriority requestPriority) {
    return std::make_shared<UserSupportConversationsClaimAttachmentsRequest>(
        cloudRequestRunner_,
        std::make_shared<const UserSupportConversationsClaimAttachmentsParameters>(std::move(requestBody)),
        requestPriority);
}

CloudRequestOf<NullResult>
RequestFactory::CreateUserSupportConversationsDismissBackupRequest(UserSupportBackupParameters requestBody,
                                                                   RequestPriority requestPriority) {
    return std::make_shared<UserSupportConversationsDismissBackupRequest>(
        cloudRequestRunner_, std::make_shared<const UserSupportBackupParameters>(std::move(requestBody)),
        requestPriority);
}

CloudRequestOf<UserSupportConversationsGeneratePartialUploadRequestResult>
RequestFactory::CreateUserSupportConversationsGeneratePartialUploadRequestRequest(
    NullParameters requestBody, RequestPriority requestPriority) {
    return std::make_shared<UserSupportConversationsGeneratePartialUploadRequestRequest>(
        cloudRequestRunner_, std::make_shared<const NullParameters>(std::move(requestBody)), requestPriority);
}

CloudRequestOf<UserSupportMessagesResult>
RequestFactory::CreateUserSupportConversationsGetAllRequest(NullParameters requestBody,
                                                            RequestPriority requestPriority) {
    return std::make_shared<UserSupportConversationsGetAllRequest>(
        cloudRequestRunner_, std::make_shared<const NullParameters>(std::move(requestBody)), requestPriority);
}

CloudRequestOf<UserSupportMessagesResult>
RequestFactory::CreateUserSupportConversationsGetAllV2Request(NullParameters requestBody,
                                                              RequestPriority requestPriority) {
    return std::make_shared<UserSupportConversationsGetAllV2Request>(
        cloudRequestRunner_, std::make_shared<const NullParameters>(std::move(requestBody)), requestPriority);
}

CloudRequestOf<NullResult> RequestFactory::CreateUserSupportConversationsSetConversationsReadRequest(
    UserSupportConversationsSetConversationsReadParameters requestBody, RequestPriority requestPriority) {
    return std::make_shared<UserSupportConversationsSetConversationsReadRequest>(
        cloudRequestRunner_,
        std::make_shared<const UserSupportConversationsSetConversationsReadParameters>(
            std::move(requestBody)),
        requestPriority);
}

CloudRequestOf<UserSupportConversationsSubmitResult>
RequestFactory::CreateUserSupportConversationsSubmitRequest(
    UserSupportConversationsSubmitParameters requestBody, RequestPriority requestPriority) {
    return std::make_shared<UserSupportConversationsSubmitRequest>(
        cloudRequestRunner_,
        std::make_shared<const UserSupportConversationsSubmitParameters>(std::move(requestBody)),
        requestPriority);
}

CloudRequestOf<GetProductsResult>
RequestFactory::CreateWebshopGetProductsRequest(GetProductsParameters requestBody,
                                                RequestPriority requestPriority) {
    return std::make_shared<WebshopGetProductsRequest>(
        cloudRequestRunner_, std::make_shared<const GetProductsParameters>(std::move(requestBody)),
        requestPriority);
}

CloudRequestOf<RedeemProductsResult>
RequestFactory::CreateWebshopRedeemProductsRequest(RedeemProductsParameters requestBody,
                                                   RequestPriority requestPriority) {
    return std::make_shared<WebshopRedeemProductsRequest>(
        cloudRequestRunner_, std::make_shared<const RedeemProductsParameters>(std::move(requestBody)),
        requestPriority);
}

} // namespace KorvaneModules::KorvaneCloud::Api
