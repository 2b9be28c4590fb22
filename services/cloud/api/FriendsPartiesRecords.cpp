#include "services/cloud/api/CloudApiRecords.h"

namespace KorvaneModules::KorvaneCloud::Api {

void DescribeJson(KorvaneModules::JSON::RecordBuilder<AcceptFriendInviteParameters>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.AcceptFriendInviteParameters")
        .Field("inviteId", &AcceptFriendInviteParameters::InviteId);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<AcceptFriendInviteResult>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.AcceptFriendInviteResult")
        .Field("acceptedInviteId", &AcceptFriendInviteResult::AcceptedInviteId);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<AcceptPartyInviteParameters>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.AcceptPartyInviteParameters")
        .Field("inviteId", &AcceptPartyInviteParameters::InviteId);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<AcceptPartyInviteResult>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.AcceptPartyInviteResult")
        .Field("acceptedInviteId", &AcceptPartyInviteResult::AcceptedInviteId);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<ClaimItemTradesParameters>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.ClaimItemTradesParameters")
        .Field("itemTradeIds", &ClaimItemTradesParameters::ItemTradeIds);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<ItemTrade>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.ItemTrade")
        .Field("_id", &ItemTrade::Id)
        .Field("itemId", &ItemTrade::ItemId)
        .Field("count", &ItemTrade::Count)
        .Field("fromProfileId", &ItemTrade::FromProfileId)
        .Field("recipientProfileId", &ItemTrade::RecipientProfileId)
        .Field("type", &ItemTrade::Type)
        .Field("claimed", &ItemTrade::Claimed)
        .Field("claimedAt", &ItemTrade::ClaimedAt)
        .Field("resourceId", &ItemTrade::ResourceId)
        .Field("resourceType", &ItemTrade::ResourceType)
        .Field("createdAt", &ItemTrade::CreatedAt)
        .Field("updatedAt", &ItemTrade::UpdatedAt);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<ClaimItemTradesResult>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.ClaimItemTradesResult")
        .Field("itemTrades", &ClaimItemTradesResult::ItemTrades);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<ClaimReferralRewardParameters>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.ClaimReferralRewardParameters")
        .Field("friendProfileId", &ClaimReferralRewardParameters::FriendProfileId);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<CreateFriendEdgeParameters>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.CreateFriendEdgeParameters")
        .Field("friendProfileId", &CreateFriendEdgeParameters::FriendProfileId)
        .Field("hasReferralBonus", &CreateFriendEdgeParameters::HasReferralBonus);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<CreateFriendInviteParameters>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.CreateFriendInviteParameters")
        .Field("toProfile", &CreateFriendInviteParameters::ToProfile);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<CreateFriendInviteResult>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.CreateFriendInviteResult")
        .Field("inviteId", &CreateFriendInviteResult::InviteId);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<CreateItemTradeRequestParameters>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.CreateItemTradeRequestParameters")
        .Field("itemId", &CreateItemTradeRequestParameters::ItemId)
        .Field("count", &CreateItemTradeRequestParameters::Count)
        .Field("type", &CreateItemTradeRequestParameters::Type)
        .Field("addressedTo", &CreateItemTradeRequestParameters::AddressedTo)
        .Field("resourceId", &CreateItemTradeRequestParameters::ResourceId)
        .Field("resourceType", &CreateItemTradeRequestParameters::ResourceType);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<CreateItemTradeRequestResult>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.CreateItemTradeRequestResult")
        .Field("returnCode", &CreateItemTradeRequestResult::ReturnCode)
        .Field("itemRequest", &CreateItemTradeRequestResult::ItemRequest);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<CreatePartyInviteParameters>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.CreatePartyInviteParameters")
        .Field("featureId", &CreatePartyInviteParameters::FeatureId)
        .Field("toProfileId", &CreatePartyInviteParameters::ToProfileId);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<PartyMemberAvatar>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.PartyMemberAvatar")
        .Field("type", &PartyMemberAvatar::Type)
        .Field("value", &PartyMemberAvatar::Value);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<PartyBotMember>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.PartyBotMember")
        .Field("userName", &PartyBotMember::UserName)
        .Field("avatar", &PartyBotMember::Avatar);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<CreatePartyParameters>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.CreatePartyParameters")
        .Field("featureId", &CreatePartyParameters::FeatureId)
        .Field("bots", &CreatePartyParameters::Bots);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<CreatePartyResult>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.CreatePartyResult").Field("partyId", &CreatePartyResult::PartyId);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<DeleteFriendParameters>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.DeleteFriendParameters")
        .Field("friendProfileId", &DeleteFriendParameters::FriendProfileId);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<Friend>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.Friend")
        .Field("profile", &Friend::Profile)
        .Field("referralBonusState", &Friend::ReferralBonusState);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<FriendInvite>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.FriendInvite")
        .Field("_id", &FriendInvite::Id)
        .Field("fromProfile", &FriendInvite::FromProfile)
        .Field("toProfile", &FriendInvite::ToProfile)
        .Field("createdAt", &FriendInvite::CreatedAt)
        .Field("updatedAt", &FriendInvite::UpdatedAt)
        .Field("expiresAt", &FriendInvite::ExpiresAt);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<FulfillItemTradeParameters>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.FulfillItemTradeParameters")
        .Field("itemRequestId", &FulfillItemTradeParameters::ItemRequestId)
        .Field("type", &FulfillItemTradeParameters::Type);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<FulfillItemTradeResult>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.FulfillItemTradeResult")
        .Field("itemTrade", &FulfillItemTradeResult::ItemTrade);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<ProfileInvites>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.ProfileInvites")
        .Field("sent", &ProfileInvites::Sent)
        .Field("received", &ProfileInvites::Received);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<GetFriendInvitesResult>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.GetFriendInvitesResult")
        .Field("invites", &GetFriendInvitesResult::Invites);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<GetFriendSuggestionsParameters>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.GetFriendSuggestionsParameters")
        .Field("weightCountry", &GetFriendSuggestionsParameters::WeightCountry)
        .Field("weightLevelRange", &GetFriendSuggestionsParameters::WeightLevelRange)
        .Field("weightLanguage", &GetFriendSuggestionsParameters::WeightLanguage)
        .Field("weightActivityRecency", &GetFriendSuggestionsParameters::WeightActivityRecency)
        .Field("levelRangeWindow", &GetFriendSuggestionsParameters::LevelRangeWindow)
        .Field("recencyWindowHours", &GetFriendSuggestionsParameters::RecencyWindowHours)
        .Field("count", &GetFriendSuggestionsParameters::Count);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<GetFriendSuggestionsResult>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.GetFriendSuggestionsResult")
        .Field("profiles", &GetFriendSuggestionsResult::Profiles);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<GetFriendsResult>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.GetFriendsResult").Field("friends", &GetFriendsResult::Friends);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<GetOutgoingPartyInvitesParameters>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.GetOutgoingPartyInvitesParameters")
        .Field("featureId", &GetOutgoingPartyInvitesParameters::FeatureId);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<ProfilePartyInvite>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.ProfilePartyInvite")
        .Base<PartyInvite>()
        .Field("addressedTo", &ProfilePartyInvite::AddressedTo);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<GetOutgoingPartyInvitesResult>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.GetOutgoingPartyInvitesResult")
        .Field("invites", &GetOutgoingPartyInvitesResult::Invites);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<GetPartiesParameters>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.GetPartiesParameters")
        .Field("featureId", &GetPartiesParameters::FeatureId);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<PartyMember>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.PartyMember")
        .Field("profileId", &PartyMember::ProfileId)
        .Field("userName", &PartyMember::UserName)
        .Field("state", &PartyMember::State)
        .Field("isBot", &PartyMember::IsBot)
        .Field("avatar", &PartyMember::Avatar);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<Party>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.Party")
        .Field("_id", &Party::Id)
        .Field("featureId", &Party::FeatureId)
        .Field("type", &Party::Type)
        .Field("members", &Party::Members)
        .Field("createdAt", &Party::CreatedAt)
        .Field("updatedAt", &Party::UpdatedAt);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<GetPartiesResult>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.GetPartiesResult").Field("parties", &GetPartiesResult::Parties);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<GetPartyInvitesParameters>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.GetPartyInvitesParameters")
        .Field("featureId", &GetPartyInvitesParameters::FeatureId);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<GetPartyInvitesResult>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.GetPartyInvitesResult")
        .Field("invites", &GetPartyInvitesResult::Invites);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<ItemTradeWithProfiles>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.ItemTradeWithProfiles")
        .Base<ItemTrade>()
        .Field("fromProfile", &ItemTradeWithProfiles::FromProfile)
        .Field("recipientProfile", &ItemTradeWithProfiles::RecipientProfile);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<GetUnclaimedItemTradesResult>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.GetUnclaimedItemTradesResult")
        .Field("itemTrades", &GetUnclaimedItemTradesResult::ItemTrades);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<RejectFriendInviteParameters>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.RejectFriendInviteParameters")
        .Field("inviteId", &RejectFriendInviteParameters::InviteId);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<RejectFriendInviteResult>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.RejectFriendInviteResult")
        .Field("rejectedInviteId", &RejectFriendInviteResult::RejectedInviteId);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<RejectPartyInviteParameters>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.RejectPartyInviteParameters")
        .Field("inviteId", &RejectPartyInviteParameters::InviteId);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<RejectPartyInviteResult>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.RejectPartyInviteResult")
        .Field("rejectedInviteId", &RejectPartyInviteResult::RejectedInviteId);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<SendItemTradeParameters>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.SendItemTradeParameters")
        .Field("itemId", &SendItemTradeParameters::ItemId)
        .Field("count", &SendItemTradeParameters::Count)
        .Field("recipientProfileId", &SendItemTradeParameters::RecipientProfileId)
        .Field("type", &SendItemTradeParameters::Type)
        .Field("resourceId", &SendItemTradeParameters::ResourceId)
        .Field("resourceType", &SendItemTradeParameters::ResourceType);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<SendItemTradeResult>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.SendItemTradeResult")
        .Field("itemTrade", &SendItemTradeResult::ItemTrade);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<UpdatePartyPointsParameters>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.UpdatePartyPointsParameters")
        .Field("partyId", &UpdatePartyPointsParameters::PartyId)
        .Field("points", &UpdatePartyPointsParameters::Points);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<UpdatePartyPointsResult>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.UpdatePartyPointsResult")
        .Field("updatedPartyId", &UpdatePartyPointsResult::UpdatedPartyId);
}

} // namespace KorvaneModules::KorvaneCloud::Api
