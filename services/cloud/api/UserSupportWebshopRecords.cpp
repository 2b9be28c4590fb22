#include "services/cloud/api/CloudApiRecords.h"

namespace KorvaneModules::KorvaneCloud::Api {

void DescribeJson(KorvaneModules::JSON::RecordBuilder<EmailSubscriptionsSubscribeParameters>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.EmailSubscriptionsSubscribeParameters")
        .Field("listName", &EmailSubscriptionsSubscribeParameters::ListName)
        .Field("contactEmail", &EmailSubscriptionsSubscribeParameters::ContactEmail);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<GetProductsParameters>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.GetProductsParameters").Field("iap", &GetProductsParameters::Iap);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<WebshopProductPayment>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.WebshopProductPayment")
        .Field("price", &WebshopProductPayment::Price)
        .Field("currencyCode", &WebshopProductPayment::CurrencyCode)
        .Field("localPrice", &WebshopProductPayment::LocalPrice)
        .Field("localCurrencyCode", &WebshopProductPayment::LocalCurrencyCode)
        .Field("transactionReceipt", &WebshopProductPayment::TransactionReceipt);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<WebshopProduct>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.WebshopProduct")
        .Field("network", &WebshopProduct::Network)
        .Field("transactionId", &WebshopProduct::TransactionId)
        .Field("invoiceId", &WebshopProduct::InvoiceId)
        .Field("productId", &WebshopProduct::ProductId)
        .Field("iap", &WebshopProduct::Iap)
        .Field("metadata", &WebshopProduct::Metadata)
        .Field("payment", &WebshopProduct::Payment);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<GetProductsResult>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.GetProductsResult")
        .Field("products", &GetProductsResult::Products);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<PartialRequestDTO>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.PartialRequestDTO")
        .Field("AWSAccessKeyId", &PartialRequestDTO::AWSAccessKeyId)
        .Field("policy", &PartialRequestDTO::Policy)
        .Field("signature", &PartialRequestDTO::Signature)
        .Field("acl", &PartialRequestDTO::Acl)
        .Field("Cache-Control", &PartialRequestDTO::CacheControl)
        .Field("key", &PartialRequestDTO::Key);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<ImageUploadParameters>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.ImageUploadParameters")
        .Field("partialRequest", &ImageUploadParameters::PartialRequest)
        .Field("postUrl", &ImageUploadParameters::PostUrl);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<RedeemProductsParameters>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.RedeemProductsParameters")
        .Base<NullParameters>()
        .Field("products", &RedeemProductsParameters::Products);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<RedeemProductsResult>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.RedeemProductsResult")
        .Field("redeemedCount", &RedeemProductsResult::RedeemedCount);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<UserSupportAttachmentDTO>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.UserSupportAttachmentDTO")
        .Field("name", &UserSupportAttachmentDTO::Name)
        .Field("amount", &UserSupportAttachmentDTO::Amount)
        .Field("claimed", &UserSupportAttachmentDTO::Claimed);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<UserSupportBackupDTO>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.UserSupportBackupDTO")
        .Field("state", &UserSupportBackupDTO::State)
        .Field("data", &UserSupportBackupDTO::Data)
        .Field("lastModified", &UserSupportBackupDTO::LastModified);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<UserSupportBackupParameters>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.UserSupportBackupParameters")
        .Field("messageId", &UserSupportBackupParameters::MessageId);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<UserSupportFileAttachmentDTO>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.UserSupportFileAttachmentDTO")
        .Field("url", &UserSupportFileAttachmentDTO::Url)
        .Field("fileType", &UserSupportFileAttachmentDTO::FileType)
        .Field("fileName", &UserSupportFileAttachmentDTO::FileName);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<UserSupportMessageDTO>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.UserSupportMessageDTO")
        .Field("_id", &UserSupportMessageDTO::Id)
        .Field("createdAt", &UserSupportMessageDTO::CreatedAt)
        .Field("updatedAt", &UserSupportMessageDTO::UpdatedAt)
        .Field("bodyTranslated", &UserSupportMessageDTO::BodyTranslated)
        .Field("bodyLanguage", &UserSupportMessageDTO::BodyLanguage)
        .Field("context", &UserSupportMessageDTO::Context)
        .Field("read", &UserSupportMessageDTO::Read)
        .Field("body", &UserSupportMessageDTO::Body)
        .Field("sender", &UserSupportMessageDTO::Sender)
        .Field("senderEmail", &UserSupportMessageDTO::SenderEmail)
        .Field("senderName", &UserSupportMessageDTO::SenderName)
        .Field("conversationId", &UserSupportMessageDTO::ConversationId)
        .Field("attachments", &UserSupportMessageDTO::Attachments)
        .Field("device", &UserSupportMessageDTO::Device)
        .Field("fileAttachments", &UserSupportMessageDTO::FileAttachments)
        .Field("backup", &UserSupportMessageDTO::Backup)
        .Field("deliverSilently", &UserSupportMessageDTO::DeliverSilently);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<UserSupportKorvaneMessageDTO>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.UserSupportKorvaneMessageDTO")
        .Base<UserSupportMessageDTO>()
        .Field("bulkMessage", &UserSupportKorvaneMessageDTO::BulkMessage);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<UserSupportConversationCheckUnreadResult>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.UserSupportConversationCheckUnreadResult")
        .Field("messages", &UserSupportConversationCheckUnreadResult::Messages)
        .Field("unread", &UserSupportConversationCheckUnreadResult::Unread);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<UserSupportConversationsClaimAllAttachmentsResult>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.UserSupportConversationsClaimAllAttachmentsResult")
        .Field("claimedAttachments", &UserSupportConversationsClaimAllAttachmentsResult::ClaimedAttachments);
}

void DescribeJson(
    KorvaneModules::JSON::RecordBuilder<UserSupportConversationsClaimAllAttachmentsResultV2>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.UserSupportConversationsClaimAllAttachmentsResultV2")
        .Field("silentlyDeliveredAttachments",
               &UserSupportConversationsClaimAllAttachmentsResultV2::SilentlyDeliveredAttachments);
}

void DescribeJson(
    KorvaneModules::JSON::RecordBuilder<UserSupportConversationsClaimAttachmentsParameters>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.UserSupportConversationsClaimAttachmentsParameters")
        .Field("messageId", &UserSupportConversationsClaimAttachmentsParameters::MessageId)
        .Field("attachmentNames", &UserSupportConversationsClaimAttachmentsParameters::AttachmentNames);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<UserSupportConversationsClaimAttachmentsResult>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.UserSupportConversationsClaimAttachmentsResult")
        .Field("claimedAttachments", &UserSupportConversationsClaimAttachmentsResult::ClaimedAttachments);
}

void DescribeJson(
    KorvaneModules::JSON::RecordBuilder<UserSupportConversationsGeneratePartialUploadRequestResult>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.UserSupportConversationsGeneratePartialUploadRequestResult")
        .Field("result", &UserSupportConversationsGeneratePartialUploadRequestResult::Result);
}

void DescribeJson(
    KorvaneModules::JSON::RecordBuilder<UserSupportConversationsSetConversationsReadParameters>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.UserSupportConversationsSetConversationsReadParameters")
        .Field("read", &UserSupportConversationsSetConversationsReadParameters::Read);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<UserSupportMessageCreateDTO>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.UserSupportMessageCreateDTO")
        .Field("body", &UserSupportMessageCreateDTO::Body)
        .Field("senderEmail", &UserSupportMessageCreateDTO::SenderEmail)
        .Field("senderName", &UserSupportMessageCreateDTO::SenderName)
        .Field("context", &UserSupportMessageCreateDTO::Context)
        .Field("fileAttachments", &UserSupportMessageCreateDTO::FileAttachments)
        .Field("meta", &UserSupportMessageCreateDTO::Meta);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<UserSupportConversationsSubmitParameters>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.UserSupportConversationsSubmitParameters")
        .Field("message", &UserSupportConversationsSubmitParameters::Message);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<UserSupportConversationsSubmitResult>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.UserSupportConversationsSubmitResult")
        .Field("_id", &UserSupportConversationsSubmitResult::Id)
        .Field("conversationId", &UserSupportConversationsSubmitResult::ConversationId);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<UserSupportMessagesResult>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.UserSupportMessagesResult")
        .Field("messages", &UserSupportMessagesResult::Messages);
}

} // namespace KorvaneModules::KorvaneCloud::Api
