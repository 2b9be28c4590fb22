#include "services/cloud/api/CloudApiRecords.h"

namespace KorvaneModules::KorvaneCloud::Api {

void DescribeJson(KorvaneModules::JSON::RecordBuilder<ReceivedItemsDTO>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.ReceivedItemsDTO")
        .Field("sender", &ReceivedItemsDTO::Sender)
        .Field("sendDate", &ReceivedItemsDTO::SendDate);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<BoostersRequestDTO>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.BoostersRequestDTO")
        .Field("_id", &BoostersRequestDTO::Id)
        .Field("profile", &BoostersRequestDTO::Profile)
        .Field("amount", &BoostersRequestDTO::Amount)
        .Field("receivedItems", &BoostersRequestDTO::ReceivedItems)
        .Field("createdAt", &BoostersRequestDTO::CreatedAt);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<ChatInvitePartyCreateParameters>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.ChatInvitePartyCreateParameters")
        .Field("featureId", &ChatInvitePartyCreateParameters::FeatureId);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<ChatMessageDTO>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.ChatMessageDTO")
        .Field("_id", &ChatMessageDTO::Id)
        .Field("text", &ChatMessageDTO::Text)
        .Field("meta", &ChatMessageDTO::Meta)
        .Field("sender", &ChatMessageDTO::Sender)
        .Field("team", &ChatMessageDTO::Team)
        .Field("type", &ChatMessageDTO::Type)
        .Field("createdAt", &ChatMessageDTO::CreatedAt);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<ClaimBoostersInTeamParameters>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.ClaimBoostersInTeamParameters")
        .Field("inventoryItemRequestId", &ClaimBoostersInTeamParameters::InventoryItemRequestId);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<DonorDTO>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.DonorDTO")
        .Field("sender", &DonorDTO::Sender)
        .Field("sendDate", &DonorDTO::SendDate)
        .Field("type", &DonorDTO::Type);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<InventoryItemDTO>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.InventoryItemDTO")
        .Field("_id", &InventoryItemDTO::Id)
        .Field("amount", &InventoryItemDTO::Amount)
        .Field("receivedItems", &InventoryItemDTO::ReceivedItems);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<ClaimBoostersInTeamResult>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.ClaimBoostersInTeamResult")
        .Field("inventoryItemRequest", &ClaimBoostersInTeamResult::InventoryItemRequest);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<ClaimGiftRequestParameters>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.ClaimGiftRequestParameters")
        .Field("giftId", &ClaimGiftRequestParameters::GiftId);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<TeamGiftDTO>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.TeamGiftDTO")
        .Field("_id", &TeamGiftDTO::Id)
        .Field("team", &TeamGiftDTO::Team)
        .Field("profile", &TeamGiftDTO::Profile)
        .Field("triggerEventId", &TeamGiftDTO::TriggerEventId)
        .Field("alreadyClaimedIds", &TeamGiftDTO::AlreadyClaimedIds)
        .Field("createdAt", &TeamGiftDTO::CreatedAt);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<ClaimGiftRequestResult>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.ClaimGiftRequestResult")
        .Field("gift", &ClaimGiftRequestResult::Gift);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<ClaimLevelHelpParameters>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.ClaimLevelHelpParameters")
        .Field("levelHelpRequestId", &ClaimLevelHelpParameters::LevelHelpRequestId);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<ClaimLevelHelpResult>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.ClaimLevelHelpResult");
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<RequestTierBoosterDTO>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.RequestTierBoosterDTO")
        .Field("helps", &RequestTierBoosterDTO::Helps)
        .Field("reward", &RequestTierBoosterDTO::Reward);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<InventoryTierItemDTO>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.InventoryTierItemDTO")
        .Field("_id", &InventoryTierItemDTO::Id)
        .Field("type", &InventoryTierItemDTO::Type)
        .Field("tiers", &InventoryTierItemDTO::Tiers)
        .Field("receivedHelps", &InventoryTierItemDTO::ReceivedHelps);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<ClaimTierBoostersInTeamResult>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.ClaimTierBoostersInTeamResult")
        .Field("inventoryItemRequest", &ClaimTierBoostersInTeamResult::InventoryItemRequest);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<CreateLevelHelpRequestParameters>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.CreateLevelHelpRequestParameters")
        .Field("levelDatabaseId", &CreateLevelHelpRequestParameters::LevelDatabaseId)
        .Field("levelId", &CreateLevelHelpRequestParameters::LevelId)
        .Field("attempts", &CreateLevelHelpRequestParameters::Attempts);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<LevelHelpAttemptDTO>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.LevelHelpAttemptDTO")
        .Field("profile", &LevelHelpAttemptDTO::Profile)
        .Field("attemptedAt", &LevelHelpAttemptDTO::AttemptedAt)
        .Field("passedLevel", &LevelHelpAttemptDTO::PassedLevel);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<LevelHelpRequestDTO>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.LevelHelpRequestDTO")
        .Field("_id", &LevelHelpRequestDTO::Id)
        .Field("attempts", &LevelHelpRequestDTO::Attempts)
        .Field("levelDatabaseId", &LevelHelpRequestDTO::LevelDatabaseId)
        .Field("levelId", &LevelHelpRequestDTO::LevelId)
        .Field("team", &LevelHelpRequestDTO::Team)
        .Field("claimed", &LevelHelpRequestDTO::Claimed)
        .Field("profile", &LevelHelpRequestDTO::Profile)
        .Field("helpers", &LevelHelpRequestDTO::Helpers)
        .Field("createdAt", &LevelHelpRequestDTO::CreatedAt)
        .Field("updatedAt", &LevelHelpRequestDTO::UpdatedAt);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<CreateLevelHelpRequestResult>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.CreateLevelHelpRequestResult")
        .Field("levelHelpRequest", &CreateLevelHelpRequestResult::LevelHelpRequest);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<CreatePartyInviteResult>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.CreatePartyInviteResult")
        .Field("inviteId", &CreatePartyInviteResult::InviteId);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<CreatedItemRequestDTO>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.CreatedItemRequestDTO").Field("_id", &CreatedItemRequestDTO::Id);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<GetLevelHelpRequestByProfileResult>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.GetLevelHelpRequestByProfileResult")
        .Field("levelHelpRequest", &GetLevelHelpRequestByProfileResult::LevelHelpRequest);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<GetTeamChatParameters>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.GetTeamChatParameters")
        .Field("lastReceivedMessageId", &GetTeamChatParameters::LastReceivedMessageId)
        .Field("lastReceivedMessageTimestamp", &GetTeamChatParameters::LastReceivedMessageTimestamp)
        .Field("limit", &GetTeamChatParameters::Limit);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<ItemRequest>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.ItemRequest")
        .Field("_id", &ItemRequest::Id)
        .Field("itemId", &ItemRequest::ItemId)
        .Field("count", &ItemRequest::Count)
        .Field("fromProfileId", &ItemRequest::FromProfileId)
        .Field("type", &ItemRequest::Type)
        .Field("addressedTo", &ItemRequest::AddressedTo)
        .Field("resourceId", &ItemRequest::ResourceId)
        .Field("resourceType", &ItemRequest::ResourceType)
        .Field("createdAt", &ItemRequest::CreatedAt)
        .Field("updatedAt", &ItemRequest::UpdatedAt);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<ItemRequestWithProfile>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.ItemRequestWithProfile")
        .Base<ItemRequest>()
        .Field("fromProfile", &ItemRequestWithProfile::FromProfile);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<LivesRequestDTO>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.LivesRequestDTO")
        .Field("_id", &LivesRequestDTO::Id)
        .Field("profile", &LivesRequestDTO::Profile)
        .Field("amount", &LivesRequestDTO::Amount)
        .Field("receivedLives", &LivesRequestDTO::ReceivedLives)
        .Field("createdAt", &LivesRequestDTO::CreatedAt);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<PartyInvite>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.PartyInvite")
        .Field("_id", &PartyInvite::Id)
        .Field("featureId", &PartyInvite::FeatureId)
        .Field("fromProfileId", &PartyInvite::FromProfileId)
        .Field("createdAt", &PartyInvite::CreatedAt)
        .Field("expiresAt", &PartyInvite::ExpiresAt);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<TeamPartyInvite>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.TeamPartyInvite")
        .Base<PartyInvite>()
        .Field("fromProfile", &TeamPartyInvite::FromProfile)
        .Field("addressedTo", &TeamPartyInvite::AddressedTo);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<TierBoostersRequestDTO>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.TierBoostersRequestDTO")
        .Field("_id", &TierBoostersRequestDTO::Id)
        .Field("profile", &TierBoostersRequestDTO::Profile)
        .Field("amount", &TierBoostersRequestDTO::Amount)
        .Field("receivedItems", &TierBoostersRequestDTO::ReceivedItems)
        .Field("createdAt", &TierBoostersRequestDTO::CreatedAt)
        .Field("type", &TierBoostersRequestDTO::Type)
        .Field("tiers", &TierBoostersRequestDTO::Tiers);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<GetTeamChatResult>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.GetTeamChatResult")
        .Field("messages", &GetTeamChatResult::Messages)
        .Field("lifeRequests", &GetTeamChatResult::LifeRequests)
        .Field("helpRequests", &GetTeamChatResult::HelpRequests)
        .Field("tierHelpRequests", &GetTeamChatResult::TierHelpRequests)
        .Field("levelHelpRequests", &GetTeamChatResult::LevelHelpRequests)
        .Field("partyInvites", &GetTeamChatResult::PartyInvites)
        .Field("claimableGifts", &GetTeamChatResult::ClaimableGifts)
        .Field("fullRefresh", &GetTeamChatResult::FullRefresh)
        .Field("onlineMembersCount", &GetTeamChatResult::OnlineMembersCount)
        .Field("itemRequests", &GetTeamChatResult::ItemRequests);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<RequestBoostersInTeamParameters>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.RequestBoostersInTeamParameters")
        .Field("amount", &RequestBoostersInTeamParameters::Amount)
        .Field("cooldown", &RequestBoostersInTeamParameters::Cooldown);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<RequestBoostersInTeamResult>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.RequestBoostersInTeamResult")
        .Field("inventoryItemRequest", &RequestBoostersInTeamResult::InventoryItemRequest);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<RequestLivesInTeamParameters>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.RequestLivesInTeamParameters")
        .Field("amount", &RequestLivesInTeamParameters::Amount)
        .Field("keepInventoryItemRequests", &RequestLivesInTeamParameters::KeepInventoryItemRequests)
        .Field("cooldown", &RequestLivesInTeamParameters::Cooldown);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<RequestLivesInTeamResult>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.RequestLivesInTeamResult")
        .Field("livesRequest", &RequestLivesInTeamResult::LivesRequest);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<RequestTierBoostersInTeamParameters>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.RequestTierBoostersInTeamParameters")
        .Field("tiers", &RequestTierBoostersInTeamParameters::Tiers)
        .Field("type", &RequestTierBoostersInTeamParameters::Type)
        .Field("keepProfileLivesRequests", &RequestTierBoostersInTeamParameters::KeepProfileLivesRequests)
        .Field("cooldown", &RequestTierBoostersInTeamParameters::Cooldown);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<SendBoosterInTeamParameters>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.SendBoosterInTeamParameters")
        .Field("inventoryItemRequestId", &SendBoosterInTeamParameters::InventoryItemRequestId)
        .Field("type", &SendBoosterInTeamParameters::Type);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<SendLifeInTeamParameters>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.SendLifeInTeamParameters")
        .Field("lifeRequestId", &SendLifeInTeamParameters::LifeRequestId);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<SendTeamChatMessageParameters>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.SendTeamChatMessageParameters")
        .Field("text", &SendTeamChatMessageParameters::Text);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<SendTierBoosterInTeamParameters>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.SendTierBoosterInTeamParameters")
        .Field("inventoryItemRequestId", &SendTierBoosterInTeamParameters::InventoryItemRequestId);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<ShareTeamGiftRequestParameters>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.ShareTeamGiftRequestParameters")
        .Field("triggerEventId", &ShareTeamGiftRequestParameters::TriggerEventId);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<ShareTeamGiftRequestResult>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.ShareTeamGiftRequestResult")
        .Field("gift", &ShareTeamGiftRequestResult::Gift);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<TeamChatGetNewRequestsParameters>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.TeamChatGetNewRequestsParameters")
        .Field("fromTimestamp", &TeamChatGetNewRequestsParameters::FromTimestamp);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<TeamChatGetNewRequestsResult>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.TeamChatGetNewRequestsResult")
        .Field("lifeRequests", &TeamChatGetNewRequestsResult::LifeRequests)
        .Field("levelHelpRequests", &TeamChatGetNewRequestsResult::LevelHelpRequests)
        .Field("inventoryItemsRequests", &TeamChatGetNewRequestsResult::InventoryItemsRequests)
        .Field("giftCount", &TeamChatGetNewRequestsResult::GiftCount);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<UpdateLevelHelpRequestParameters>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.UpdateLevelHelpRequestParameters")
        .Field("levelHelpRequestId", &UpdateLevelHelpRequestParameters::LevelHelpRequestId)
        .Field("passedLevel", &UpdateLevelHelpRequestParameters::PassedLevel);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<UpdateLevelHelpRequestResult>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.UpdateLevelHelpRequestResult")
        .Field("levelHelpRequest", &UpdateLevelHelpRequestResult::LevelHelpRequest);
}

} // namespace KorvaneModules::KorvaneCloud::Api
