/*
 * Defines the data exchanged with the game web service, with no checks or logic of its own. A
 * request carries a Parameters record and is answered by a Result record, and both are put
 * together from the smaller records here. How a member is held tells its rule: std::optional keeps
 * absent apart from empty or zero, std::shared_ptr starts null and makes copies of a record share
 * the nested one, and a plain number or bool starts at zero or false and cannot say that it was
 * missing.
 */
#pragma once

// The parameters and result records of every endpoint of the game web service. Each record is a
// plain struct whose field table (in the family's .cpp) gives the JSON keys.
#include "core/json/Record.h"
#include "platform/system/DateTime.h"
#include "platform/system/OrderedMap.h"
#include "services/cloud/request/CloudDto.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace KorvaneModules::KorvaneCloud::Api {

using RequestManagement::ICloudDto;

// These declarations let a pointer member or a DescribeJson overload name a record defined further
// down. They do not help a base class, which must be complete where the derived record opens, so
// bases have to stay above the records that extend them: ProfileDTO, for example, comes before
// TeamUserDTO.
struct AbTestDTO;
struct AbTestGroupDTO;
struct AbTestInfoDTO;
struct AbTestsGetInfoParameters;
struct AbTestsGetParameters;
struct AbTestsGetResult;
struct AbTestsInfoResult;
struct AcceptFriendInviteParameters;
struct AcceptFriendInviteResult;
struct AcceptPartyInviteParameters;
struct AcceptPartyInviteResult;
struct AcceptTeamInviteResult;
struct AssetBundleDTO;
struct AssetBundlesGetParameters;
struct AssetBundlesGetResult;
struct AvatarDTO;
struct BasicCloudUserDTO;
struct BoostersRequestDTO;
struct ChangeTeamOwnerParameters;
struct ChatInvitePartyCreateParameters;
struct ChatMessageDTO;
struct ClaimBoostersInTeamParameters;
struct ClaimBoostersInTeamResult;
struct ClaimGiftRequestParameters;
struct ClaimGiftRequestResult;
struct ClaimItemTradesParameters;
struct ClaimItemTradesResult;
struct ClaimLevelHelpParameters;
struct ClaimLevelHelpResult;
struct ClaimReferralRewardParameters;
struct ClaimTierBoostersInTeamResult;
struct CloudDeviceDTO;
struct CloudUserDTO;
struct ConfigurationGetModifiedResult;
struct ConfigurationGetParameters;
struct ConfigurationGetResult;
struct CreateFriendEdgeParameters;
struct CreateFriendInviteParameters;
struct CreateFriendInviteResult;
struct CreateItemTradeRequestParameters;
struct CreateItemTradeRequestResult;
struct CreateLevelHelpRequestParameters;
struct CreateLevelHelpRequestResult;
struct CreateOrUpdateDeviceParameters;
struct CreateOrUpdateDeviceResult;
struct CreateOrUpdateProfileParameters;
struct CreateOrUpdateUserParameters;
struct CreateOrUpdateUserResult;
struct CreatePartyInviteParameters;
struct CreatePartyInviteResult;
struct CreatePartyParameters;
struct CreatePartyResult;
struct CreateTeamInviteParameters;
struct CreateTeamParameters;
struct CreateTeamParametersTeam;
struct CreateTeamResult;
struct CreatedItemRequestDTO;
struct DeleteFriendParameters;
struct DonorDTO;
struct EmailSubscriptionsSubscribeParameters;
struct EngagementRewardClaimParameters;
struct EngagementRewardClaimResult;
struct EngagementRewardDTO;
struct EngagementRewardGetParameters;
struct EngagementRewardGetResult;
struct EngagementRewardPrizeDTO;
struct FeatureDTO;
struct FeaturesGetParameters;
struct FeaturesGetParametersV2;
struct FeaturesGetResult;
struct FeaturesGetResultV2;
struct Friend;
struct FriendInvite;
struct FriendUserSettingsDTO;
struct FulfillItemTradeParameters;
struct FulfillItemTradeResult;
struct GenericTournamentBaseEntryDTO;
struct GenericTournamentBaseResponseDTO;
struct GenericTournamentCompetitorsDTO;
struct GenericTournamentEntryDTO;
struct GenericTournamentGetPastUnclaimedParameters;
struct GenericTournamentIdDTO;
struct GenericTournamentIdParameters;
struct GenericTournamentJoinParameters;
struct GenericTournamentPlayerEntryDTO;
struct GenericTournamentPresentResult;
struct GenericTournamentProfileBaseResponseDTO;
struct GenericTournamentProfileCompetitorsDTO;
struct GenericTournamentProfileEntryDTO;
struct GenericTournamentProfilePlayerEntryDTO;
struct GenericTournamentProfilePresentResult;
struct GenericTournamentProfileStatusResult;
struct GenericTournamentStatusResult;
struct GenericTournamentSubmitParameters;
struct GenericTournamentV4CompetitorTeamDTO;
struct GenericTournamentV4EntryDTO;
struct GenericTournamentV4GetPastUnclaimedResult;
struct GenericTournamentV4JoinResult;
struct GenericTournamentV4PresentResult;
struct GenericTournamentV4ProfileCompetitors;
struct GenericTournamentV4StatusResult;
struct GenericTournamentV4TeamCompetitors;
struct GenericTournamentV4TeamLeaderboardDTO;
struct GenericTournamentV4TeamsLeaderboardResult;
struct GetFriendInvitesResult;
struct GetFriendSuggestionsParameters;
struct GetFriendSuggestionsResult;
struct GetFriendsDataResult;
struct GetFriendsResult;
struct GetJoinTeamRequestsResult;
struct GetLevelHelpRequestByProfileResult;
struct GetOutgoingPartyInvitesParameters;
struct GetOutgoingPartyInvitesResult;
struct GetPartiesParameters;
struct GetPartiesResult;
struct GetPartyInvitesParameters;
struct GetPartyInvitesResult;
struct GetProductsParameters;
struct GetProductsResult;
struct GetTeamByMemberParameters;
struct GetTeamByMemberResult;
struct GetTeamChatParameters;
struct GetTeamChatResult;
struct GetTeamInvitesResult;
struct GetTeamLeaderboardParameters;
struct GetTeamLeaderboardResult;
struct GetTeamParameters;
struct GetTeamResult;
struct GetTeamUserLeaderboardParameters;
struct GetTeamUserLeaderboardResult;
struct GetUnclaimedItemTradesResult;
struct ImageUploadParameters;
struct InboxGetResult;
struct InboxGetResultProfileInbox;
struct InboxGetResultSender;
struct InboxUseItemParameters;
struct InventoryItemDTO;
struct InventoryTierItemDTO;
struct ItemRequest;
struct ItemRequestWithProfile;
struct ItemTrade;
struct ItemTradeWithProfiles;
struct JoinRequestDTO;
struct JoinTeamParameters;
struct JoinTeamRequestParameters;
struct LeaderboardScoreDTO;
struct LeaderboardSubmitDTO;
struct LeaderboardSubmitParameters;
struct LeaderboardSubmitResult;
struct LeaderboardsGetParameters;
struct LeaderboardsGetResult;
struct LevelDashCompetitorsDTO;
struct LevelDashEntryDTO;
struct LevelDashJoinParameters;
struct LevelDashResult;
struct LevelDashStatusParameters;
struct LevelDashSubmitParameters;
struct LevelHelpAttemptDTO;
struct LevelHelpRequestDTO;
struct LevelRatingDTO;
struct LevelRatingEmotionDTO;
struct LevelRatingGetParameters;
struct LevelRatingGetResult;
struct LivesRequestDTO;
struct LocalDeviceInfoDTO;
struct MetaData;
struct MetaDataAbTests;
struct NullParameters;
struct NullResult;
struct PartialRequestDTO;
struct Party;
struct PartyBotMember;
struct PartyInvite;
struct PartyMember;
struct PartyMemberAvatar;
struct PatchTeamSettingsParameters;
struct PatchTeamSettingsResult;
struct PlayerJourneyActionsDTO;
struct PlayerJourneyEventDTO;
struct PlayerJourneyEventPostParameters;
struct PlayerJourneyEventPostResult;
struct PlayerJourneyRequiredEventsDTO;
struct PlayerJourneyRequiredEventsDTOConditions;
struct PlayerJourneySessionResultDTO;
struct ProfileDTO;
struct ProfileInvites;
struct ProfilePartyInvite;
struct ProfileResult;
struct ReceivedItemsDTO;
struct RedeemProductsParameters;
struct RedeemProductsResult;
struct RejectFriendInviteParameters;
struct RejectFriendInviteResult;
struct RejectPartyInviteParameters;
struct RejectPartyInviteResult;
struct RemoveTeamMemberParameters;
struct RequestBoostersInTeamParameters;
struct RequestBoostersInTeamResult;
struct RequestLivesInTeamParameters;
struct RequestLivesInTeamResult;
struct RequestTierBoosterDTO;
struct RequestTierBoostersInTeamParameters;
struct RespondToTeamInviteParameters;
struct RespondToTeamJoinRequestParameters;
struct ScheduledFeatureDTO;
struct ScheduledFeaturesGetParameters;
struct ScheduledFeaturesGetResult;
struct SearchProfileParameters;
struct SearchProfileResult;
struct SearchTeamParameters;
struct SearchTeamResult;
struct SendBoosterInTeamParameters;
struct SendItemTradeParameters;
struct SendItemTradeResult;
struct SendLifeInTeamParameters;
struct SendTeamChatMessageParameters;
struct SendTierBoosterInTeamParameters;
struct ShareTeamGiftRequestParameters;
struct ShareTeamGiftRequestResult;
struct StarTournamentCompetitorsDTO;
struct StarTournamentEntryDTO;
struct StarTournamentJoinParameters;
struct StarTournamentPlayerEntryDTO;
struct StarTournamentPresentResult;
struct StarTournamentStatusParameters;
struct StarTournamentStatusResult;
struct StarTournamentSubmitParameters;
struct TeamChatGetNewRequestsParameters;
struct TeamChatGetNewRequestsResult;
struct TeamDTO;
struct TeamGiftDTO;
struct TeamIdDTO;
struct TeamInboxGetNewCountParameters;
struct TeamInboxGetNewCountResult;
struct TeamInviteDTO;
struct TeamPartyInvite;
struct TeamSearchFilterDTO;
struct TeamUserDTO;
struct TeamUserWithTeamDTO;
struct TierBoostersRequestDTO;
struct TournamentEntryDTO;
struct TournamentJoinParameters;
struct TournamentPresentResult;
struct TournamentReferenceParameters;
struct TournamentResult;
struct TournamentSubmitParameters;
struct UnlockUserLoginParameters;
struct UnlockUserLoginResult;
struct UpdateLevelHelpRequestParameters;
struct UpdateLevelHelpRequestResult;
struct UpdatePartyPointsParameters;
struct UpdatePartyPointsResult;
struct UpdateTeamParameters;
struct UserDeleteParameters;
struct UserInformationDTO;
struct UserSettingsDTO;
struct UserSettingsParameters;
struct UserSettingsPatchParameters;
struct UserSettingsResult;
struct UserSupportAttachmentDTO;
struct UserSupportBackupDTO;
struct UserSupportBackupParameters;
struct UserSupportConversationCheckUnreadResult;
struct UserSupportConversationsClaimAllAttachmentsResult;
struct UserSupportConversationsClaimAllAttachmentsResultV2;
struct UserSupportConversationsClaimAttachmentsParameters;
struct UserSupportConversationsClaimAttachmentsResult;
struct UserSupportConversationsGeneratePartialUploadRequestResult;
struct UserSupportConversationsSetConversationsReadParameters;
struct UserSupportConversationsSubmitParameters;
struct UserSupportConversationsSubmitResult;
struct UserSupportFileAttachmentDTO;
struct UserSupportKorvaneMessageDTO;
struct UserSupportMessageCreateDTO;
struct UserSupportMessageDTO;
struct UserSupportMessagesResult;
struct WebshopProduct;
struct WebshopProductPayment;

// Type and Value are free text, so the struct accepts any pair. PartyMemberAvatar repeats these
// two fields without Features and is a separate type, so neither converts to the other.
struct AvatarDTO : ICloudDto {
    std::optional<std::string> Type;
    std::optional<std::string> Value;
    // An open table rather than a record: new keys need no change here, but a reader has to check
    // each key and its value type itself.
    std::optional<KorvaneModules::JSON::Hashtable> Features;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<AvatarDTO>& r);

// The short form of a user that several tournament results list beside their entries. A vector of
// this type cannot keep the extra fields of a CloudUserDTO, because copying one in slices them
// off.
struct BasicCloudUserDTO : ICloudDto {
    std::optional<std::string> ExternalId;
    std::optional<std::string> Id;
    std::optional<std::string> DisplayName;
    std::optional<std::string> AccountType;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<BasicCloudUserDTO>& r);

// The fuller user, carried by CreateOrUpdateUserResult, GetFriendsDataResult and
// LevelDashCompetitorsDTO. It can be passed wherever a reference to BasicCloudUserDTO is taken.
struct CloudUserDTO : BasicCloudUserDTO {
    std::optional<std::string> AuthSecret;
    // False stands both for "off" and for a value nobody filled in. UserInformationDTO holds the
    // field of the same name as an optional and can tell the two apart.
    bool PushEnabled{};
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<CloudUserDTO>& r);

// Has no fields but is still a type, so a call without arguments can be handled like any other
// record. RedeemProductsParameters derives from it and adds a list, so a NullParameters reference
// may refer to a record that is not empty.
struct NullParameters : ICloudDto {};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<NullParameters>& r);

// The empty counterpart for results. UnlockUserLoginResult and ClaimLevelHelpResult are empty as
// well but do not derive from it, so they cannot stand in for it.
struct NullResult : ICloudDto {};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<NullResult>& r);

// The player record reused by the team, chat, friend and tournament records. Lists hold it by
// value and single members hold it by pointer, so copying a list duplicates the profiles while
// each copy still shares its Avatar.
struct ProfileDTO : ICloudDto {
    std::optional<std::string> Id;
    std::optional<std::string> UserName;
    std::optional<std::string> Country;
    std::optional<KorvaneModules::JSON::Hashtable> PublicData;
    std::optional<std::string> UserId;
    std::optional<std::string> DeviceId;
    // Null until set, so test it before reading Type or Value. A copied profile points to the same
    // avatar, and a change made through one copy shows in the other.
    std::shared_ptr<AvatarDTO> Avatar;
    std::optional<std::string> LastActiveAt;
    // An empty optional means that the figure was not given, which differs from a given 0. Calling
    // value() on an empty one throws, so check first or use value_or.
    std::optional<std::int32_t> LevelHelpReceived;
    std::optional<std::int32_t> LevelHelpMade;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<ProfileDTO>& r);

// The common part of the two player entry records, one keyed by user and device and the other by
// profile. The competitor rows, GenericTournamentEntryDTO and GenericTournamentProfileEntryDTO, do
// not extend it and so carry no tournament id or tier.
struct GenericTournamentBaseEntryDTO : ICloudDto {
    std::optional<std::string> Type;
    // Held as a DateTime, while the team and chat records keep their timestamps as text. Comparing
    // the two kinds means parsing the text first.
    System::DateTime UpdatedAt{};
    std::int32_t TournamentTier{};
    bool Presented{};
    System::DateTime CreatedAt{};
    std::optional<std::string> FeatureId;
    // 64 bits wide, as in the other records with a TournamentId. Storing it in a 32-bit integer
    // would lose any value above 2147483647.
    std::int64_t TournamentId{};
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<GenericTournamentBaseEntryDTO>& r);

// A competitor's row. User and Device are strings, not nested records; the user records come in
// the separate Users list of GenericTournamentCompetitorsDTO.
struct GenericTournamentEntryDTO : ICloudDto {
    std::optional<std::string> Id;
    std::optional<std::string> User;
    std::optional<std::string> Device;
    // The score is a table and not a number, so two entries cannot be ranked without knowing which
    // key to compare.
    std::optional<KorvaneModules::JSON::Hashtable> Score;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<GenericTournamentEntryDTO>& r);

// Rows and users are two lists that can each be absent. Nothing in the type ties their length or
// order together, so do not pair them by index.
struct GenericTournamentCompetitorsDTO : ICloudDto {
    std::optional<std::vector<GenericTournamentEntryDTO>> Entries;
    std::optional<std::vector<BasicCloudUserDTO>> Users;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<GenericTournamentCompetitorsDTO>& r);

// The root of the user-based and profile-based responses. GenericTournamentIdParameters holds the
// same field for requests but is unrelated, so a change to one does not reach the other.
struct GenericTournamentIdDTO : ICloudDto {
    std::optional<std::string> FeatureId;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<GenericTournamentIdDTO>& r);

// Restates the four fields of GenericTournamentEntryDTO on top of the base entry instead of
// inheriting them. The player's own entry therefore goes into a competitor list only by copying
// field by field.
struct GenericTournamentPlayerEntryDTO : GenericTournamentBaseEntryDTO {
    std::optional<std::string> Id;
    std::optional<std::string> User;
    std::optional<std::string> Device;
    std::optional<KorvaneModules::JSON::Hashtable> Score;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<GenericTournamentPlayerEntryDTO>& r);

// Common part of the present and status results that follow. Entry and Competitors can each be
// null without the other, so each needs its own test.
struct GenericTournamentBaseResponseDTO : GenericTournamentIdDTO {
    std::shared_ptr<GenericTournamentPlayerEntryDTO> Entry;
    std::shared_ptr<GenericTournamentCompetitorsDTO> Competitors;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<GenericTournamentBaseResponseDTO>& r);

// Selects by Kind, where the join and submit requests for generic tournaments select by FeatureId.
struct GenericTournamentGetPastUnclaimedParameters : ICloudDto {
    std::optional<std::string> Kind;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<GenericTournamentGetPastUnclaimedParameters>& r);

// Base of the join and submit requests, which add their payload to the FeatureId.
struct GenericTournamentIdParameters : ICloudDto {
    std::optional<std::string> FeatureId;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<GenericTournamentIdParameters>& r);

// Joinparams and Score are two separate tables, so equal keys in them do not collide. The compiler
// cannot check the keys; a mistyped one still builds.
struct GenericTournamentJoinParameters : GenericTournamentIdParameters {
    std::optional<KorvaneModules::JSON::Hashtable> Joinparams;
    std::optional<KorvaneModules::JSON::Hashtable> Score;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<GenericTournamentJoinParameters>& r);

struct GenericTournamentPresentResult : GenericTournamentBaseResponseDTO {
    // The numbers are written out, so adding or reordering names does not shift the rest. Four
    // more present results repeat these five pairs, each as its own type that does not compare
    // with this one without a cast.
    enum class PresentResultEnum : std::int32_t {
        Unknown = -2,
        NoValidEntry = -1,
        TournamentActive = 0,
        Presented = 1,
        PreviouslyPresented = 2
    };
    // Empty braces give the value 0, which is TournamentActive and not Unknown. Code that needs
    // "no answer yet" must assign Unknown, -2, itself.
    GenericTournamentPresentResult::PresentResultEnum PresentResult{};
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<GenericTournamentPresentResult>& r);
// The enum has a table of its own, apart from the record's, so a new enumerator concerns this
// overload as well as the enum.
void DescribeJsonEnum(
    KorvaneModules::JSON::EnumBuilder<GenericTournamentPresentResult::PresentResultEnum>& e);

// The profile-based row: one Profile string takes the place of User and Device, and LeftTeam is
// added.
struct GenericTournamentProfileEntryDTO : ICloudDto {
    std::optional<std::string> Id;
    std::optional<std::string> Profile;
    std::optional<KorvaneModules::JSON::Hashtable> Score;
    // A team event's row of a player who left the team after entering it (back in it or not).
    bool LeftTeam{};
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<GenericTournamentProfileEntryDTO>& r);

// Shaped like GenericTournamentCompetitorsDTO but with ProfileDTO values in place of users. An
// absent list and an empty one are different states here too.
struct GenericTournamentProfileCompetitorsDTO : ICloudDto {
    std::optional<std::vector<GenericTournamentProfileEntryDTO>> Entries;
    std::optional<std::vector<ProfileDTO>> Profiles;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<GenericTournamentProfileCompetitorsDTO>& r);

// The player's own entry has no LeftTeam flag, unlike the rows in the competitors list, so that
// fact has to be taken from the rows.
struct GenericTournamentProfilePlayerEntryDTO : GenericTournamentBaseEntryDTO {
    std::optional<std::string> Id;
    std::optional<std::string> Profile;
    std::optional<KorvaneModules::JSON::Hashtable> Score;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<GenericTournamentProfilePlayerEntryDTO>& r);

// Mirrors GenericTournamentBaseResponseDTO with profile types. The two have just
// GenericTournamentIdDTO in common, so a function that reads entries from one cannot take the
// other unless it is a template.
struct GenericTournamentProfileBaseResponseDTO : GenericTournamentIdDTO {
    std::shared_ptr<GenericTournamentProfilePlayerEntryDTO> Entry;
    std::shared_ptr<GenericTournamentProfileCompetitorsDTO> Competitors;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<GenericTournamentProfileBaseResponseDTO>& r);

struct GenericTournamentProfilePresentResult : GenericTournamentProfileBaseResponseDTO {
    enum class PresentResultEnum : std::int32_t {
        Unknown = -2,
        NoValidEntry = -1,
        TournamentActive = 0,
        Presented = 1,
        PreviouslyPresented = 2
    };
    // Begins as TournamentActive, the enumerator with value 0. The enum type is this struct's own
    // and not the user-based result's.
    GenericTournamentProfilePresentResult::PresentResultEnum PresentResult{};
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<GenericTournamentProfilePresentResult>& r);
void DescribeJsonEnum(
    KorvaneModules::JSON::EnumBuilder<GenericTournamentProfilePresentResult::PresentResultEnum>& e);

// Holds two blocks of the same type, the inherited Competitors and RawCompetitors. They are
// separate pointers, so a fallback from one to the other has to be written by the caller.
struct GenericTournamentProfileStatusResult : GenericTournamentProfileBaseResponseDTO {
    std::shared_ptr<GenericTournamentProfileCompetitorsDTO> RawCompetitors;
    // 32 bits wide, whereas LevelDashResult and StarTournamentStatusResult give the field of this
    // name 64 bits. Widening is harmless, but copying from those into this one can lose digits.
    std::int32_t EndAt{};
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<GenericTournamentProfileStatusResult>& r);

// The user-based twin of GenericTournamentProfileStatusResult. RawCompetitors and EndAt are
// declared in both, so a new status field has to be added twice.
struct GenericTournamentStatusResult : GenericTournamentBaseResponseDTO {
    std::shared_ptr<GenericTournamentCompetitorsDTO> RawCompetitors;
    std::int32_t EndAt{};
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<GenericTournamentStatusResult>& r);

// Sends the score as a table, as the join request does, but without Joinparams.
struct GenericTournamentSubmitParameters : GenericTournamentIdParameters {
    std::optional<KorvaneModules::JSON::Hashtable> Score;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<GenericTournamentSubmitParameters>& r);

// A short team record for leaderboards. It shares many names with TeamDTO but no base, and its
// number is BaseScore rather than Score, so copying between them has to map each field.
struct GenericTournamentV4CompetitorTeamDTO : ICloudDto {
    std::optional<std::string> Id;
    std::optional<std::string> Name;
    std::optional<std::string> Banner;
    std::optional<std::string> Country;
    std::int32_t MembersCount{};
    std::int32_t BaseScore{};
    std::optional<std::string> LastActiveAt;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<GenericTournamentV4CompetitorTeamDTO>& r);

// Puts the base entry's fields, the profile row's fields and two team fields into one struct
// without a base. The V4 results use it both for the player's own Entry and for the rows of
// Entries, so here, unlike in the other families, an entry can be copied straight into the list.
struct GenericTournamentV4EntryDTO : ICloudDto {
    std::optional<std::string> Id;
    std::optional<std::string> Type;
    System::DateTime UpdatedAt{};
    std::int32_t TournamentTier{};
    bool Presented{};
    System::DateTime CreatedAt{};
    std::optional<std::string> FeatureId;
    std::int64_t TournamentId{};
    std::optional<std::string> Profile;
    // A string, not a nested team. It can be absent, so test it before treating the entry as part
    // of a team event.
    std::optional<std::string> Team;
    std::optional<std::string> TeamTournamentId;
    std::optional<KorvaneModules::JSON::Hashtable> Score;
    // A team event's row of a player who left the team after entering it (back in it or not).
    bool LeftTeam{};
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<GenericTournamentV4EntryDTO>& r);

// Combines V4 rows with the same ProfileDTO that the profile-based competitors use, so profile
// code can serve both.
struct GenericTournamentV4ProfileCompetitors : ICloudDto {
    std::optional<std::vector<GenericTournamentV4EntryDTO>> Entries;
    std::optional<std::vector<ProfileDTO>> Profiles;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<GenericTournamentV4ProfileCompetitors>& r);

// A ranking row with a Team string and a score table. The team's name, banner and country are in
// GenericTournamentV4CompetitorTeamDTO, listed separately.
struct GenericTournamentV4TeamLeaderboardDTO : ICloudDto {
    std::optional<std::string> Team;
    std::optional<KorvaneModules::JSON::Hashtable> Score;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<GenericTournamentV4TeamLeaderboardDTO>& r);

// Keeps ranking rows apart from team details. Find a row's team by key, because the position in
// one list says nothing about the position in the other.
struct GenericTournamentV4TeamCompetitors : ICloudDto {
    std::optional<std::vector<GenericTournamentV4TeamLeaderboardDTO>> Leaderboard;
    std::optional<std::vector<GenericTournamentV4CompetitorTeamDTO>> Teams;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<GenericTournamentV4TeamCompetitors>& r);

// Holds a single Entry and not a list, so several unclaimed tournaments take several of these
// records. The profile block and the team block can each be null.
struct GenericTournamentV4GetPastUnclaimedResult : ICloudDto {
    std::optional<std::string> FeatureId;
    std::shared_ptr<GenericTournamentV4EntryDTO> Entry;
    std::shared_ptr<GenericTournamentV4ProfileCompetitors> Competitors;
    std::shared_ptr<GenericTournamentV4TeamCompetitors> TeamCompetitors;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<GenericTournamentV4GetPastUnclaimedResult>& r);

// Has the fields of GenericTournamentV4StatusResult plus RawCompetitors, restated rather than
// inherited. A function written for the status result does not accept this one.
struct GenericTournamentV4JoinResult : ICloudDto {
    std::optional<std::string> FeatureId;
    std::shared_ptr<GenericTournamentV4EntryDTO> Entry;
    std::shared_ptr<GenericTournamentV4ProfileCompetitors> Competitors;
    std::shared_ptr<GenericTournamentV4ProfileCompetitors> RawCompetitors;
    std::int32_t EndAt{};
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<GenericTournamentV4JoinResult>& r);

// Carries a profile block and a team block beside the outcome, where the other present results
// have one set of competitors.
struct GenericTournamentV4PresentResult : ICloudDto {
    enum class PresentResultEnum : std::int32_t {
        Unknown = -2,
        NoValidEntry = -1,
        TournamentActive = 0,
        Presented = 1,
        PreviouslyPresented = 2
    };
    // Starts at TournamentActive because that is the enumerator for 0.
    GenericTournamentV4PresentResult::PresentResultEnum PresentResult{};
    std::optional<std::string> FeatureId;
    std::shared_ptr<GenericTournamentV4EntryDTO> Entry;
    std::shared_ptr<GenericTournamentV4ProfileCompetitors> Competitors;
    std::shared_ptr<GenericTournamentV4TeamCompetitors> TeamCompetitors;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<GenericTournamentV4PresentResult>& r);
void DescribeJsonEnum(
    KorvaneModules::JSON::EnumBuilder<GenericTournamentV4PresentResult::PresentResultEnum>& e);

// Has no RawCompetitors, which the V4 join result does have, so code that handles both cannot
// count on that block.
struct GenericTournamentV4StatusResult : ICloudDto {
    std::optional<std::string> FeatureId;
    std::shared_ptr<GenericTournamentV4EntryDTO> Entry;
    std::shared_ptr<GenericTournamentV4ProfileCompetitors> Competitors;
    std::int32_t EndAt{};
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<GenericTournamentV4StatusResult>& r);

// Takes the shape of the V4 status result with TeamCompetitors in place of Competitors.
struct GenericTournamentV4TeamsLeaderboardResult : ICloudDto {
    std::optional<std::string> FeatureId;
    std::shared_ptr<GenericTournamentV4EntryDTO> Entry;
    std::shared_ptr<GenericTournamentV4TeamCompetitors> TeamCompetitors;
    std::int32_t EndAt{};
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<GenericTournamentV4TeamsLeaderboardResult>& r);

// The score as it comes back, with the user it belongs to. LeaderboardSubmitDTO, the form that is
// sent, has no user field, so a submission does not name its player.
struct LeaderboardScoreDTO : ICloudDto {
    std::int32_t Score{};
    std::optional<std::string> UserId;
    // A number here, while LeaderboardsGetResult keys its lists by text, so the two cannot be
    // compared directly.
    std::int32_t Leaderboard{};
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<LeaderboardScoreDTO>& r);

// Reused by TournamentSubmitParameters, so a field added for leaderboards appears in tournament
// submissions too.
struct LeaderboardSubmitDTO : ICloudDto {
    std::int32_t Score{};
    std::int32_t Leaderboard{};
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<LeaderboardSubmitDTO>& r);

// Score starts null: the sender has to create the LeaderboardSubmitDTO before filling it in.
struct LeaderboardSubmitParameters : ICloudDto {
    std::shared_ptr<LeaderboardSubmitDTO> Score;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<LeaderboardSubmitParameters>& r);

struct LeaderboardSubmitResult : ICloudDto {
    std::shared_ptr<LeaderboardScoreDTO> Score;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<LeaderboardSubmitResult>& r);

// Leaderboard begins at 0, so a request nobody filled in looks the same as one for leaderboard 0.
struct LeaderboardsGetParameters : ICloudDto {
    std::int32_t Leaderboard{};
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<LeaderboardsGetParameters>& r);

struct LeaderboardsGetResult : ICloudDto {
    // There are three ways to have no scores: no map, a map without the key, and a key with an
    // empty list. Check in that order.
    std::optional<System::OrderedMap<std::string, std::vector<LeaderboardScoreDTO>>> Scores;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<LeaderboardsGetResult>& r);

// MaxLevel is a plain number, so 0 can mean either no level or not given. Users are referred to by
// text and listed apart in LevelDashCompetitorsDTO.
struct LevelDashEntryDTO : ICloudDto {
    std::optional<std::string> UserId;
    std::optional<std::string> DeviceId;
    std::int32_t MaxLevel{};
    std::int64_t TournamentId{};
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<LevelDashEntryDTO>& r);

// Users are CloudUserDTO values here, while the star and generic tournament lists hold
// BasicCloudUserDTO. Code shared by them should take the base by reference to avoid slicing.
struct LevelDashCompetitorsDTO : ICloudDto {
    std::optional<std::vector<LevelDashEntryDTO>> Entries;
    std::optional<std::vector<CloudUserDTO>> Users;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<LevelDashCompetitorsDTO>& r);

// Enough for a status request by itself, and the base for joining and submitting.
struct LevelDashStatusParameters : ICloudDto {
    std::optional<std::string> FeatureId;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<LevelDashStatusParameters>& r);

struct LevelDashJoinParameters : LevelDashStatusParameters {
    // Called Level here and LevelId in LevelDashSubmitParameters, so a template over both requests
    // cannot use one member name.
    std::int32_t Level{};
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<LevelDashJoinParameters>& r);

struct LevelDashResult : ICloudDto {
    // Has the five values of the present results and one more, Default at -100. It is still a
    // separate type and needs a cast to be compared with them.
    enum class RewardStatusEnum : std::int32_t {
        Unknown = -2,
        NoValidEntry = -1,
        TournamentActive = 0,
        Presented = 1,
        PreviouslyPresented = 2,
        Default = -100
    };
    // Empty braces give 0, TournamentActive. The enumerator named Default is not the initial value
    // and has to be assigned explicitly.
    LevelDashResult::RewardStatusEnum RewardStatus{};
    std::shared_ptr<LevelDashEntryDTO> Entry;
    std::optional<std::string> FeatureId;
    // 64 bits here but 32 bits in the generic tournament results, so a helper that takes end times
    // should accept the wider type.
    std::int64_t EndAt{};
    std::shared_ptr<LevelDashCompetitorsDTO> Competitors;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<LevelDashResult>& r);
void DescribeJsonEnum(KorvaneModules::JSON::EnumBuilder<LevelDashResult::RewardStatusEnum>& e);

// Adds LevelId to the FeatureId. The player is not named in the record.
struct LevelDashSubmitParameters : LevelDashStatusParameters {
    std::int32_t LevelId{};
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<LevelDashSubmitParameters>& r);

// A count for one Emotion text. Because these come as a list and not a map, the type does not rule
// out the same text twice, and finding one means a search.
struct LevelRatingEmotionDTO : ICloudDto {
    std::optional<std::string> Emotion;
    std::int32_t Count{};
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<LevelRatingEmotionDTO>& r);

// Identifies its level by a hash text and not by a number, so a level id from the other records
// cannot be used to look it up.
struct LevelRatingDTO : ICloudDto {
    std::optional<std::string> LevelHash;
    std::optional<std::vector<LevelRatingEmotionDTO>> Emotions;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<LevelRatingDTO>& r);

// Levels are given as text. An absent list and an empty list are different requests as far as this
// record goes.
struct LevelRatingGetParameters : ICloudDto {
    std::optional<std::vector<std::string>> Levels;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<LevelRatingGetParameters>& r);

// The ratings are a list, so find a level by its LevelHash. Do not assume the same order or length
// as the requested Levels: three levels asked for may come back as two ratings.
struct LevelRatingGetResult : ICloudDto {
    std::optional<std::vector<LevelRatingDTO>> Ratings;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<LevelRatingGetResult>& r);

// Both the competitor row and the base of the player's own entry. Copying a
// StarTournamentPlayerEntryDTO into a list of these drops its TournamentId.
struct StarTournamentEntryDTO : ICloudDto {
    std::optional<std::string> UserId;
    std::optional<std::string> DeviceId;
    std::int32_t Stars{};
    std::int32_t MaxLevel{};
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<StarTournamentEntryDTO>& r);

// Uses BasicCloudUserDTO for the users, as the generic tournament lists do. Rows refer to users by
// UserId text, so a row can exist without a user record.
struct StarTournamentCompetitorsDTO : ICloudDto {
    std::optional<std::vector<StarTournamentEntryDTO>> Entries;
    std::optional<std::vector<BasicCloudUserDTO>> Users;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<StarTournamentCompetitorsDTO>& r);

// The same single field as LevelDashStatusParameters, in a type of its own, so the compiler
// rejects a request passed to the wrong tournament family.
struct StarTournamentStatusParameters : ICloudDto {
    std::optional<std::string> FeatureId;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<StarTournamentStatusParameters>& r);

struct StarTournamentJoinParameters : StarTournamentStatusParameters {
    std::int32_t Level{};
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<StarTournamentJoinParameters>& r);

// Adds the tournament id that the competitor rows leave out.
struct StarTournamentPlayerEntryDTO : StarTournamentEntryDTO {
    std::int64_t TournamentId{};
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<StarTournamentPlayerEntryDTO>& r);

struct StarTournamentPresentResult : ICloudDto {
    enum class PresentResultEnum : std::int32_t {
        Unknown = -2,
        NoValidEntry = -1,
        TournamentActive = 0,
        Presented = 1,
        PreviouslyPresented = 2
    };
    // Initially TournamentActive, value 0. Here the outcome comes with Competitors but without the
    // player's Entry or a FeatureId, which the status result does carry.
    StarTournamentPresentResult::PresentResultEnum PresentResult{};
    std::shared_ptr<StarTournamentCompetitorsDTO> Competitors;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<StarTournamentPresentResult>& r);
void DescribeJsonEnum(KorvaneModules::JSON::EnumBuilder<StarTournamentPresentResult::PresentResultEnum>& e);

// Entry is the derived type with a TournamentId, while the rows inside Competitors are the base
// type. Both pointers start null.
struct StarTournamentStatusResult : ICloudDto {
    std::shared_ptr<StarTournamentPlayerEntryDTO> Entry;
    std::shared_ptr<StarTournamentCompetitorsDTO> Competitors;
    std::optional<std::string> FeatureId;
    std::int64_t EndAt{};
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<StarTournamentStatusResult>& r);

// Stars and LevelId are plain numbers, so the record holds both whether or not they were filled,
// with 0 for an untouched one.
struct StarTournamentSubmitParameters : StarTournamentStatusParameters {
    std::int32_t Stars{};
    std::int32_t LevelId{};
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<StarTournamentSubmitParameters>& r);

struct TournamentEntryDTO : ICloudDto {
    std::optional<std::string> UserId;
    std::optional<std::string> DeviceId;
    // Several scores under text keys, where the star entries hold plain numbers. A missing key
    // means that there is no such score, which is not the same as 0.
    std::optional<System::OrderedMap<std::string, std::int32_t>> Scores;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<TournamentEntryDTO>& r);

struct TournamentJoinParameters : ICloudDto {
    // Here 0 is Unknown, so a type that was not chosen reads as Unknown. This differs from the
    // present results, where 0 is a real outcome.
    enum class TournamentTypeEnum : std::int32_t { Unknown = 0, Bronze = 1, Silver = 2, Gold = 3 };
    TournamentJoinParameters::TournamentTypeEnum TournamentType{};
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<TournamentJoinParameters>& r);
void DescribeJsonEnum(KorvaneModules::JSON::EnumBuilder<TournamentJoinParameters::TournamentTypeEnum>& e);

// PeriodId and TournamentId appear again in the reference and submit requests, so a caller that
// means to send those should keep both numbers from here.
struct TournamentResult : ICloudDto {
    std::optional<std::vector<TournamentEntryDTO>> Entries;
    std::optional<std::vector<BasicCloudUserDTO>> Users;
    std::int32_t PeriodId{};
    std::int64_t TournamentId{};
    // Ends and Closes are separate values, both 0 until filled. The types put no order between
    // them.
    std::int32_t Ends{};
    std::int32_t Closes{};
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<TournamentResult>& r);

// Inherits the whole tournament result, so entries and users come along with the outcome. Copying
// it to a TournamentResult drops PresentResult and nothing else.
struct TournamentPresentResult : TournamentResult {
    enum class PresentResultEnum : std::int32_t {
        Unknown = -2,
        NoValidEntry = -1,
        TournamentActive = 0,
        Presented = 1,
        PreviouslyPresented = 2
    };
    // Zero-initialised, which makes it TournamentActive. Assign it before reading it as an
    // outcome.
    TournamentPresentResult::PresentResultEnum PresentResult{};
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<TournamentPresentResult>& r);
void DescribeJsonEnum(KorvaneModules::JSON::EnumBuilder<TournamentPresentResult::PresentResultEnum>& e);

// Both numbers are needed to name a tournament in this family; FeatureId, used by the other
// families, is not part of it.
struct TournamentReferenceParameters : ICloudDto {
    std::int32_t PeriodId{};
    std::int64_t TournamentId{};
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<TournamentReferenceParameters>& r);

// Repeats the two numbers of TournamentReferenceParameters without deriving from it. The reused
// score record also has a Leaderboard field, which stays 0 unless set.
struct TournamentSubmitParameters : ICloudDto {
    std::int32_t PeriodId{};
    std::int64_t TournamentId{};
    std::shared_ptr<LeaderboardSubmitDTO> Score;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<TournamentSubmitParameters>& r);

// The device as it is returned. It shares just PushEnabled and GooglePlayServiceId by name with
// LocalDeviceInfoDTO, the form that is sent, so one cannot be filled from the other in full.
struct CloudDeviceDTO : ICloudDto {
    std::optional<std::string> Id;
    std::optional<std::string> InstallId;
    std::optional<std::string> PlayerId;
    bool PushEnabled{};
    std::optional<std::string> CountryCode;
    std::optional<std::string> GooglePlayServiceId;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<CloudDeviceDTO>& r);

struct LocalDeviceInfoDTO : ICloudDto {
    std::optional<std::string> Uid;
    std::optional<std::string> Type;
    std::optional<std::string> Store;
    std::optional<std::string> SystemLanguage;
    std::optional<std::string> SystemTimezone;
    // Not optional, so a record built without touching it states false rather than leaving the
    // setting open.
    bool PushEnabled{};
    std::optional<std::string> GameThriveId;
    std::optional<std::string> PushNotificationToken;
    std::optional<std::string> GooglePlayServiceId;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<LocalDeviceInfoDTO>& r);

// The pointer starts null, so the LocalDeviceInfoDTO has to be created first. It is shared, not
// copied, if the request is copied.
struct CreateOrUpdateDeviceParameters : ICloudDto {
    std::shared_ptr<LocalDeviceInfoDTO> Device;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<CreateOrUpdateDeviceParameters>& r);

// Returns a CloudDeviceDTO and not the type that was sent. Check for null before reading its Id.
struct CreateOrUpdateDeviceResult : ICloudDto {
    std::shared_ptr<CloudDeviceDTO> Device;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<CreateOrUpdateDeviceResult>& r);

// Holds three of the ProfileDTO fields. Each can be left out by itself, so a name can be given
// without an avatar.
struct CreateOrUpdateProfileParameters : ICloudDto {
    std::optional<std::string> UserName;
    std::shared_ptr<AvatarDTO> Avatar;
    std::optional<KorvaneModules::JSON::Hashtable> PublicData;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<CreateOrUpdateProfileParameters>& r);

struct UserInformationDTO : ICloudDto {
    std::optional<std::string> AccessToken;
    std::optional<std::string> ExternalId;
    // Separate from ExternalId, so one request can name two external ids at once.
    std::optional<std::string> MigrateFromExternalId;
    // Absent and empty differ: no list says nothing about friends, an empty one says that there
    // are none.
    std::optional<std::vector<std::string>> FriendIds;
    std::optional<std::string> DisplayName;
    // Three states: unset, false and true. Testing the optional in an if statement asks whether it
    // was set, not whether it is true.
    std::optional<bool> PushEnabled;
    std::optional<std::string> AccountType;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<UserInformationDTO>& r);

// Whom to log in and what to do with other devices are kept apart: LogoutOtherDevices belongs to
// the request and not to the nested user.
struct CreateOrUpdateUserParameters : ICloudDto {
    std::shared_ptr<UserInformationDTO> User;
    std::optional<bool> LogoutOtherDevices;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<CreateOrUpdateUserParameters>& r);

// The answer is the fuller CloudUserDTO, not the UserInformationDTO that was sent.
struct CreateOrUpdateUserResult : ICloudDto {
    std::shared_ptr<CloudUserDTO> User;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<CreateOrUpdateUserResult>& r);

// Has the fields of UserSettingsDTO except PrivateSettings, so a friend's private table has no
// place to be stored here.
struct FriendUserSettingsDTO : ICloudDto {
    std::optional<std::string> Id;
    std::optional<std::string> UserId;
    std::optional<KorvaneModules::JSON::Hashtable> PublicSettings;
    std::int32_t Version{};
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<FriendUserSettingsDTO>& r);

// Friends and their settings are separate lists, and either can be absent. Match them by user id,
// as a friend may have no settings row.
struct GetFriendsDataResult : ICloudDto {
    std::optional<std::vector<CloudUserDTO>> Friends;
    std::optional<std::vector<FriendUserSettingsDTO>> Settings;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<GetFriendsDataResult>& r);

// Just an avatar and a name, not a ProfileDTO, so there is no profile id to follow from an inbox
// item.
struct InboxGetResultSender : ICloudDto {
    std::shared_ptr<AvatarDTO> Avatar;
    std::optional<std::string> UserName;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<InboxGetResultSender>& r);

struct InboxGetResultProfileInbox : ICloudDto {
    std::optional<std::string> Id;
    // Text rather than an enum, so a kind this build does not know still fits. Readers need a
    // branch for unknown values.
    std::optional<std::string> Type;
    std::shared_ptr<InboxGetResultSender> Sender;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<InboxGetResultProfileInbox>& r);

// The items are held by value, but a copy of the list still shares each item's Sender.
struct InboxGetResult : ICloudDto {
    std::optional<std::vector<InboxGetResultProfileInbox>> ProfileInbox;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<InboxGetResult>& r);

// Refers to an item by text alone; its Type is not repeated in the request.
struct InboxUseItemParameters : ICloudDto {
    std::optional<std::string> InboxItemId;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<InboxUseItemParameters>& r);

// A null Profile is the one way this record can say that there is no profile.
struct ProfileResult : ICloudDto {
    std::shared_ptr<ProfileDTO> Profile;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<ProfileResult>& r);

// Two optional keys. The struct allows either, both or neither, so choosing one is up to the
// caller.
struct SearchProfileParameters : ICloudDto {
    std::optional<std::string> PlayerId;
    std::optional<std::string> ProfileId;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<SearchProfileParameters>& r);

// The same content as ProfileResult in a distinct type, so a handler for one does not accept the
// other.
struct SearchProfileResult : ICloudDto {
    std::shared_ptr<ProfileDTO> Profile;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<SearchProfileResult>& r);

struct UnlockUserLoginParameters : ICloudDto {
    // Unset and 0 are different: an empty value gives no timeout at all, while 0 is a timeout of
    // zero seconds.
    std::optional<std::int32_t> UnlockTimeoutSec;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<UnlockUserLoginParameters>& r);

struct UnlockUserLoginResult : ICloudDto {};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<UnlockUserLoginResult>& r);

// UserId is optional, so the type does not force the caller to say which user is meant.
struct UserDeleteParameters : ICloudDto {
    std::optional<std::string> UserId;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<UserDeleteParameters>& r);

// Private and public settings are two separate tables, so the same key can exist in both without a
// clash.
struct UserSettingsDTO : ICloudDto {
    std::optional<std::string> Id;
    std::optional<KorvaneModules::JSON::Hashtable> PrivateSettings;
    std::optional<KorvaneModules::JSON::Hashtable> PublicSettings;
    std::optional<std::string> UserId;
    // Begins at 0, which is also what a record nobody filled in holds.
    std::int32_t Version{};
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<UserSettingsDTO>& r);

struct UserSettingsParameters : ICloudDto {
    std::shared_ptr<UserSettingsDTO> UserSettings;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<UserSettingsParameters>& r);

// Describes a change and not the whole settings. Removal has its own table, so it does not have to
// be expressed as setting a key to some special value. The three fields do not include a user id.
struct UserSettingsPatchParameters : ICloudDto {
    std::int32_t Version{};
    std::optional<KorvaneModules::JSON::Hashtable> Set;
    std::optional<KorvaneModules::JSON::Hashtable> Unset;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<UserSettingsPatchParameters>& r);

// The settings are nested by pointer, so a null pointer and settings with empty tables are
// separate cases.
struct UserSettingsResult : ICloudDto {
    std::shared_ptr<UserSettingsDTO> UserSettings;
    // Text, while the Version inside UserSettings is an integer. They cannot be compared without
    // parsing.
    std::optional<std::string> MinCompatibleVersion;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<UserSettingsResult>& r);

// Used alone in AbTestDTO and as a list element in AbTestInfoDTO. Control is a plain bool, so an
// unfilled group reads as not being the control.
struct AbTestGroupDTO : ICloudDto {
    std::optional<std::string> Id;
    bool Control{};
    std::optional<KorvaneModules::JSON::Hashtable> Config;
    std::optional<std::string> Name;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<AbTestGroupDTO>& r);

// Holds a single Group, where AbTestInfoDTO holds a list of Groups under otherwise the same names.
struct AbTestDTO : ICloudDto {
    std::optional<std::string> Id;
    std::optional<std::string> PublishId;
    std::int32_t DefinitionVersion{};
    std::optional<std::string> DefinitionHash;
    std::optional<std::string> DefinitionName;
    std::shared_ptr<AbTestGroupDTO> Group;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<AbTestDTO>& r);

struct AbTestInfoDTO : ICloudDto {
    std::optional<std::string> Id;
    std::optional<std::string> PublishId;
    // Optional here but plain in AbTestDTO, so copying from here to there needs a choice for the
    // empty case. Each member of this record can be absent.
    std::optional<std::int32_t> DefinitionVersion;
    std::optional<std::string> DefinitionHash;
    std::optional<std::string> DefinitionName;
    std::optional<std::vector<AbTestGroupDTO>> Groups;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<AbTestInfoDTO>& r);

// Ids and Fields are both lists of text and both optional, so swapping them still compiles.
struct AbTestsGetInfoParameters : ICloudDto {
    std::optional<std::vector<std::string>> Ids;
    std::optional<std::vector<std::string>> Fields;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<AbTestsGetInfoParameters>& r);

// Three independent inputs. SupportedHashes is text like AbTestDTO's DefinitionHash, not the
// numeric definition version.
struct AbTestsGetParameters : ICloudDto {
    std::optional<std::vector<std::string>> Running;
    std::optional<std::vector<std::string>> SupportedHashes;
    std::optional<KorvaneModules::JSON::Hashtable> TargetingParameters;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<AbTestsGetParameters>& r);

struct AbTestsGetResult : ICloudDto {
    std::optional<std::vector<AbTestDTO>> Tests;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<AbTestsGetResult>& r);

// Its member is named Tests as in AbTestsGetResult, but the elements are AbTestInfoDTO, each with
// several groups.
struct AbTestsInfoResult : ICloudDto {
    std::optional<std::vector<AbTestInfoDTO>> Tests;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<AbTestsInfoResult>& r);

// Describes a bundle file and not its contents. UpdatedAt is text here, so deciding which of two
// is later means parsing it.
struct AssetBundleDTO : ICloudDto {
    std::optional<std::string> URL;
    std::optional<std::string> Filename;
    std::optional<std::string> UpdatedAt;
    std::optional<std::string> ExternalId;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<AssetBundleDTO>& r);

// The same two fields as ConfigurationGetParameters. Version starts at 0 and cannot be marked as
// unset.
struct AssetBundlesGetParameters : ICloudDto {
    std::int32_t Version{};
    std::optional<KorvaneModules::JSON::Hashtable> TargetingParameters;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<AssetBundlesGetParameters>& r);

// Links a Resource text to a publish id, a test id and a group id. All four can be absent, so a
// partial link is possible.
struct MetaDataAbTests : ICloudDto {
    std::optional<std::string> PublishId;
    std::optional<std::string> TestId;
    std::optional<std::string> GroupId;
    std::optional<std::string> Resource;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<MetaDataAbTests>& r);

// Attached to the asset bundle, configuration, feature and player journey results. Both the
// pointer to it and the list inside can be empty, so test both.
struct MetaData : ICloudDto {
    std::optional<std::vector<MetaDataAbTests>> AbTests;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<MetaData>& r);

struct AssetBundlesGetResult : ICloudDto {
    std::int32_t Version{};
    // A map from text to bundle, so finding a bundle is a lookup by key and not a search through
    // the records.
    std::optional<System::OrderedMap<std::string, AssetBundleDTO>> AssetBundles;
    // The type is written Api::MetaData because the member has the same name. Inside the struct
    // plain MetaData means the member, and using the name for both meanings does not compile
    // reliably.
    std::shared_ptr<Api::MetaData> MetaData;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<AssetBundlesGetResult>& r);

// Has the same two members as ConfigurationGetResult but is a distinct type, which lets overloads
// tell the two replies apart.
struct ConfigurationGetModifiedResult : ICloudDto {
    std::optional<KorvaneModules::JSON::Hashtable> Configuration;
    std::shared_ptr<Api::MetaData> MetaData;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<ConfigurationGetModifiedResult>& r);

// TargetingParameters is an open table, as in the bundle and feature requests, so one builder can
// fill it for all of them.
struct ConfigurationGetParameters : ICloudDto {
    std::int32_t Version{};
    std::optional<KorvaneModules::JSON::Hashtable> TargetingParameters;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<ConfigurationGetParameters>& r);

struct ConfigurationGetResult : ICloudDto {
    // An absent table and an empty one differ: the first gives no configuration, the second gives
    // one without keys.
    std::optional<KorvaneModules::JSON::Hashtable> Configuration;
    std::shared_ptr<Api::MetaData> MetaData;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<ConfigurationGetResult>& r);

struct EngagementRewardClaimParameters : ICloudDto {
    std::optional<std::string> RewardId;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<EngagementRewardClaimParameters>& r);

struct EngagementRewardClaimResult : ICloudDto {
    // False by default, so a reply that did not fill it reads as not claimed.
    bool Claimed{};
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<EngagementRewardClaimResult>& r);

// Amount is 0 until filled. Name and GameEnum are both text, and GameEnum has to be mapped to a
// game value by the reader.
struct EngagementRewardPrizeDTO : ICloudDto {
    std::int32_t Amount{};
    std::optional<std::string> Name;
    std::optional<std::string> GameEnum;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<EngagementRewardPrizeDTO>& r);

// ClaimedByDeviceId and ClaimedAt are optional, so a reward that nobody claimed can leave them
// empty instead of holding a made-up value.
struct EngagementRewardDTO : ICloudDto {
    std::optional<std::string> CampaignId;
    std::optional<std::string> RewardId;
    std::optional<std::string> Network;
    std::optional<std::vector<EngagementRewardPrizeDTO>> Prizes;
    std::optional<std::string> ClaimedByDeviceId;
    std::optional<std::string> ClaimedAt;
    std::optional<bool> Rejected;
    // Written as a bare condition this asks whether an answer was given, not whether it is yes. An
    // empty value is neither yes nor no.
    std::optional<bool> CanClaim;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<EngagementRewardDTO>& r);

// The same RewardId as in the claim request, in its own type, so reading a reward and claiming it
// cannot be mixed up at compile time.
struct EngagementRewardGetParameters : ICloudDto {
    std::optional<std::string> RewardId;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<EngagementRewardGetParameters>& r);

// Reward can be null, which is the one way for this record to say that none was found.
struct EngagementRewardGetResult : ICloudDto {
    std::shared_ptr<EngagementRewardDTO> Reward;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<EngagementRewardGetResult>& r);

// Start and end are 64-bit and the durations 32-bit. Keep a sum such as StartAt + MaxDuration in
// 64 bits, or it may not fit.
struct FeatureDTO : ICloudDto {
    std::optional<std::string> Id;
    std::optional<std::string> Type;
    std::optional<std::string> Name;
    std::int64_t StartAt{};
    std::int64_t EndAt{};
    std::int32_t MaxDuration{};
    std::int32_t MinDuration{};
    std::optional<KorvaneModules::JSON::Hashtable> Meta;
    // An integer like the values in AcceptedVersions of the feature requests, so the two can be
    // compared without conversion.
    std::int32_t MetaVersion{};
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<FeatureDTO>& r);

struct FeaturesGetParameters : ICloudDto {
    // Maps a text key to one integer, so a request can state a single version for each key.
    std::optional<System::OrderedMap<std::string, std::int32_t>> AcceptedVersions;
    std::optional<KorvaneModules::JSON::Hashtable> TargetingParameters;
    std::optional<std::vector<std::string>> Running;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<FeaturesGetParameters>& r);

// FeaturesGetParameters with an Ended list added. The fields are repeated and not inherited, so a
// change to the common ones has to be made in both.
struct FeaturesGetParametersV2 : ICloudDto {
    std::optional<System::OrderedMap<std::string, std::int32_t>> AcceptedVersions;
    std::optional<KorvaneModules::JSON::Hashtable> TargetingParameters;
    std::optional<std::vector<std::string>> Running;
    std::optional<std::vector<std::string>> Ended;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<FeaturesGetParametersV2>& r);

// Sorts features into four lists, each of which can be absent. The types do not stop one feature
// from appearing in two of them.
struct FeaturesGetResult : ICloudDto {
    std::optional<std::vector<FeatureDTO>> Upcoming;
    std::optional<std::vector<FeatureDTO>> Available;
    std::optional<std::vector<FeatureDTO>> Unavailable;
    std::optional<std::vector<FeatureDTO>> Unsupported;
    std::shared_ptr<Api::MetaData> MetaData;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<FeaturesGetResult>& r);

struct FeaturesGetResultV2 : ICloudDto {
    std::optional<std::vector<FeatureDTO>> Upcoming;
    std::optional<std::vector<FeatureDTO>> Available;
    std::optional<std::vector<FeatureDTO>> Unavailable;
    std::optional<std::vector<FeatureDTO>> Unsupported;
    // Plain text items, unlike the other four lists, which hold whole FeatureDTO records. An ended
    // feature's times or Meta cannot be read from here.
    std::optional<std::vector<std::string>> Ended;
    std::shared_ptr<Api::MetaData> MetaData;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<FeaturesGetResultV2>& r);

// Type is text and Data an open table, so a reader has to settle Type first and then decide how to
// read Data.
struct PlayerJourneyActionsDTO : ICloudDto {
    std::optional<std::string> Type;
    std::optional<KorvaneModules::JSON::Hashtable> Data;
    std::optional<std::string> TriggeredByCTAId;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<PlayerJourneyActionsDTO>& r);

// EventData, PlayerState and ActionRespondersSettings are separate tables, so equal keys in them
// do not overwrite each other.
struct PlayerJourneyEventDTO : ICloudDto {
    std::optional<std::string> Id;
    std::optional<std::string> Name;
    // A 64-bit integer, not a DateTime as in the generic tournament entries, so the two need a
    // conversion before they can be compared.
    std::int64_t Time{};
    std::optional<std::string> SessionId;
    std::optional<KorvaneModules::JSON::Hashtable> EventData;
    std::optional<KorvaneModules::JSON::Hashtable> PlayerState;
    std::optional<KorvaneModules::JSON::Hashtable> ActionRespondersSettings;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<PlayerJourneyEventDTO>& r);

// The event is nested by pointer and starts null. The targeting table sits beside it and is not
// part of the event.
struct PlayerJourneyEventPostParameters : ICloudDto {
    std::shared_ptr<PlayerJourneyEventDTO> Event;
    std::optional<KorvaneModules::JSON::Hashtable> TargetingParameters;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<PlayerJourneyEventPostParameters>& r);

// Value and Operator are text whatever the field's own type is, so evaluating a condition means
// parsing both. An Operator nobody knows is possible and needs a branch.
struct PlayerJourneyRequiredEventsDTOConditions : ICloudDto {
    std::optional<std::string> FieldName;
    std::optional<std::string> Value;
    std::optional<std::string> Operator;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<PlayerJourneyRequiredEventsDTOConditions>& r);

struct PlayerJourneyRequiredEventsDTO : ICloudDto {
    std::optional<std::string> Name;
    std::optional<std::vector<std::string>> Fields;
    // Unset is a third state besides false and true, so a reader must pick its own default, for
    // example with value_or(false).
    std::optional<bool> OmitIfEmpty;
    std::optional<std::vector<PlayerJourneyRequiredEventsDTOConditions>> Conditions;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<PlayerJourneyRequiredEventsDTO>& r);

// The status is text and not an enum, so comparisons are by string and an unknown status has to be
// expected.
struct PlayerJourneySessionResultDTO : ICloudDto {
    std::optional<std::string> Id;
    std::optional<std::string> SessionStatus;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<PlayerJourneySessionResultDTO>& r);

// Combines the outcome of one event with actions to take and events to report later. The parts are
// independent: actions can come without a session and the other way round.
struct PlayerJourneyEventPostResult : ICloudDto {
    bool Processed{};
    std::optional<std::string> Message;
    std::shared_ptr<PlayerJourneySessionResultDTO> Session;
    std::optional<std::vector<PlayerJourneyActionsDTO>> Actions;
    // False by default, so a reply that leaves it out does not ask for a replacement. When it is
    // true, keep an absent RequiredEvents apart from an empty one.
    bool ReplaceRequiredEvents{};
    std::optional<std::vector<PlayerJourneyRequiredEventsDTO>> RequiredEvents;
    // Optional where the flag for replacing is plain, so this one can say nothing at all.
    std::optional<bool> SendAllEvents;
    std::shared_ptr<Api::MetaData> MetaData;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<PlayerJourneyEventPostResult>& r);

// Has the same nine fields as FeatureDTO but no common base, so converting between the two means
// copying each field.
struct ScheduledFeatureDTO : ICloudDto {
    std::optional<std::string> Id;
    std::optional<std::string> Type;
    std::optional<std::string> Name;
    std::int64_t StartAt{};
    std::int64_t EndAt{};
    std::int32_t MaxDuration{};
    std::int32_t MinDuration{};
    std::optional<KorvaneModules::JSON::Hashtable> Meta;
    std::int32_t MetaVersion{};
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<ScheduledFeatureDTO>& r);

// Matches FeaturesGetParameters field by field and, like it, has no Ended list.
struct ScheduledFeaturesGetParameters : ICloudDto {
    std::optional<System::OrderedMap<std::string, std::int32_t>> AcceptedVersions;
    std::optional<KorvaneModules::JSON::Hashtable> TargetingParameters;
    std::optional<std::vector<std::string>> Running;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<ScheduledFeaturesGetParameters>& r);

// The four lists are named as in FeaturesGetResult but hold ScheduledFeatureDTO, so the lists
// cannot be assigned across.
struct ScheduledFeaturesGetResult : ICloudDto {
    std::optional<std::vector<ScheduledFeatureDTO>> Upcoming;
    std::optional<std::vector<ScheduledFeatureDTO>> Available;
    std::optional<std::vector<ScheduledFeatureDTO>> Unavailable;
    std::optional<std::vector<ScheduledFeatureDTO>> Unsupported;
    std::shared_ptr<Api::MetaData> MetaData;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<ScheduledFeaturesGetResult>& r);

// Both texts are optional, so the type lets a request be built without an address; checking that
// is left to the sender.
struct EmailSubscriptionsSubscribeParameters : ICloudDto {
    std::optional<std::string> ListName;
    std::optional<std::string> ContactEmail;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<EmailSubscriptionsSubscribeParameters>& r);

struct GetProductsParameters : ICloudDto {
    // Unset, false and true are three requests: without a value the record does not filter by this
    // flag at all.
    std::optional<bool> Iap;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<GetProductsParameters>& r);

struct WebshopProductPayment : ICloudDto {
    // A whole number, while LocalPrice is a double with a currency code of its own. The two
    // amounts can be in different currencies, so do not add or compare them.
    std::optional<std::int32_t> Price;
    std::optional<std::string> CurrencyCode;
    std::optional<double> LocalPrice;
    std::optional<std::string> LocalCurrencyCode;
    std::optional<std::string> TransactionReceipt;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<WebshopProductPayment>& r);

// Travels both ways: it comes back in GetProductsResult and is sent in RedeemProductsParameters. A
// field added for one direction shows up in the other.
struct WebshopProduct : ICloudDto {
    std::optional<std::string> Network;
    std::optional<std::string> TransactionId;
    std::optional<std::string> InvoiceId;
    std::optional<std::string> ProductId;
    std::optional<bool> Iap;
    std::optional<KorvaneModules::JSON::Hashtable> Metadata;
    // Can be null, so a product without payment data is possible; test it before reading a price.
    std::shared_ptr<WebshopProductPayment> Payment;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<WebshopProduct>& r);

struct GetProductsResult : ICloudDto {
    std::optional<std::vector<WebshopProduct>> Products;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<GetProductsResult>& r);

// These are form fields of an S3 upload, where the signature covers the policy text. Pass the
// values on unchanged and as one set, since a signature does not fit another policy.
struct PartialRequestDTO : ICloudDto {
    std::optional<std::string> AWSAccessKeyId;
    std::optional<std::string> Policy;
    std::optional<std::string> Signature;
    std::optional<std::string> Acl;
    std::optional<std::string> CacheControl;
    std::optional<std::string> Key;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<PartialRequestDTO>& r);

// Named as parameters but received inside a result,
// UserSupportConversationsGeneratePartialUploadRequestResult. PostUrl and the form fields belong
// to the same upload, so keep them together.
struct ImageUploadParameters : ICloudDto {
    std::shared_ptr<PartialRequestDTO> PartialRequest;
    std::optional<std::string> PostUrl;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<ImageUploadParameters>& r);

// The base adds no fields, so the product list is the whole content of this request.
struct RedeemProductsParameters : NullParameters {
    std::optional<std::vector<WebshopProduct>> Products;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<RedeemProductsParameters>& r);

struct RedeemProductsResult : ICloudDto {
    // Just a number: if 3 products were sent and 2 are counted, this record cannot say which one
    // was left out.
    std::int32_t RedeemedCount{};
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<RedeemProductsResult>& r);

// Has a Name but no id, which is why the claim request lists attachments by name.
struct UserSupportAttachmentDTO : ICloudDto {
    std::optional<std::string> Name;
    std::int32_t Amount{};
    bool Claimed{};
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<UserSupportAttachmentDTO>& r);

struct UserSupportBackupDTO : ICloudDto {
    std::optional<std::string> State;
    // Text that this record does not interpret. State and LastModified are text as well, so any
    // parsing is up to the reader.
    std::optional<std::string> Data;
    std::optional<std::string> LastModified;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<UserSupportBackupDTO>& r);

// A backup is asked for by the id of a message, in keeping with UserSupportMessageDTO, which holds
// the Backup record.
struct UserSupportBackupParameters : ICloudDto {
    std::optional<std::string> MessageId;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<UserSupportBackupParameters>& r);

// Describes a file by address, type and name without its bytes. The same record is used in
// received messages and in newly created ones.
struct UserSupportFileAttachmentDTO : ICloudDto {
    std::optional<std::string> Url;
    std::optional<std::string> FileType;
    std::optional<std::string> FileName;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<UserSupportFileAttachmentDTO>& r);

// Base of UserSupportKorvaneMessageDTO and the element type of UserSupportMessagesResult. Lists
// hold it by value, so a derived message copied into such a list loses BulkMessage.
struct UserSupportMessageDTO : ICloudDto {
    std::optional<std::string> Id;
    std::optional<std::string> CreatedAt;
    std::optional<std::string> UpdatedAt;
    // Can be absent while Body is set, so a display that prefers the translation needs to fall
    // back to Body.
    std::optional<std::string> BodyTranslated;
    std::optional<std::string> BodyLanguage;
    std::optional<std::string> Context;
    // A plain bool, so a message starts as unread.
    bool Read{};
    std::optional<std::string> Body;
    std::optional<std::string> Sender;
    std::optional<std::string> SenderEmail;
    std::optional<std::string> SenderName;
    std::optional<std::string> ConversationId;
    std::optional<std::vector<UserSupportAttachmentDTO>> Attachments;
    std::optional<std::string> Device;
    std::optional<std::vector<UserSupportFileAttachmentDTO>> FileAttachments;
    std::shared_ptr<UserSupportBackupDTO> Backup;
    // Unset differs from false. Use value_or(false) to treat a missing flag as normal delivery; a
    // bare test asks whether it was given.
    std::optional<bool> DeliverSilently;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<UserSupportMessageDTO>& r);

struct UserSupportKorvaneMessageDTO : UserSupportMessageDTO {
    std::optional<bool> BulkMessage;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<UserSupportKorvaneMessageDTO>& r);

struct UserSupportConversationCheckUnreadResult : ICloudDto {
    std::optional<std::vector<UserSupportKorvaneMessageDTO>> Messages;
    // A number of its own beside the Messages list. The list can be absent while this is above 0,
    // so do not take one from the other.
    std::int32_t Unread{};
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<UserSupportConversationCheckUnreadResult>& r);

struct UserSupportConversationsClaimAllAttachmentsResult : ICloudDto {
    std::optional<std::vector<UserSupportAttachmentDTO>> ClaimedAttachments;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<UserSupportConversationsClaimAllAttachmentsResult>& r);

// Lists SilentlyDeliveredAttachments where the first version lists ClaimedAttachments. The two
// share no base, so a reader of the first cannot take this one.
struct UserSupportConversationsClaimAllAttachmentsResultV2 : ICloudDto {
    std::optional<std::vector<UserSupportAttachmentDTO>> SilentlyDeliveredAttachments;
};
void DescribeJson(
    KorvaneModules::JSON::RecordBuilder<UserSupportConversationsClaimAllAttachmentsResultV2>& r);

struct UserSupportConversationsClaimAttachmentsParameters : ICloudDto {
    std::optional<std::string> MessageId;
    // A list, so one request can claim several attachments, but all of them belong to the single
    // MessageId.
    std::optional<std::vector<std::string>> AttachmentNames;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<UserSupportConversationsClaimAttachmentsParameters>& r);

// Returns the attachments themselves and not their names, so amounts can be read from the reply
// without looking at the message again.
struct UserSupportConversationsClaimAttachmentsResult : ICloudDto {
    std::optional<std::vector<UserSupportAttachmentDTO>> ClaimedAttachments;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<UserSupportConversationsClaimAttachmentsResult>& r);

// Wraps the upload data in one pointer. Test Result, then PartialRequest inside it, before reading
// a form field.
struct UserSupportConversationsGeneratePartialUploadRequestResult : ICloudDto {
    std::shared_ptr<ImageUploadParameters> Result;
};
void DescribeJson(
    KorvaneModules::JSON::RecordBuilder<UserSupportConversationsGeneratePartialUploadRequestResult>& r);

// Holds the flag and no conversation id, so the record by itself does not tell which conversations
// are meant. It starts as false, so marking as read needs an explicit true.
struct UserSupportConversationsSetConversationsReadParameters : ICloudDto {
    bool Read{};
};
void DescribeJson(
    KorvaneModules::JSON::RecordBuilder<UserSupportConversationsSetConversationsReadParameters>& r);

// What a sender writes. It has no Id, timestamps or Read flag, which UserSupportMessageDTO has for
// a stored message.
struct UserSupportMessageCreateDTO : ICloudDto {
    std::optional<std::string> Body;
    std::optional<std::string> SenderEmail;
    std::optional<std::string> SenderName;
    std::optional<std::string> Context;
    std::optional<std::vector<UserSupportFileAttachmentDTO>> FileAttachments;
    std::optional<KorvaneModules::JSON::Hashtable> Meta;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<UserSupportMessageCreateDTO>& r);

struct UserSupportConversationsSubmitParameters : ICloudDto {
    std::shared_ptr<UserSupportMessageCreateDTO> Message;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<UserSupportConversationsSubmitParameters>& r);

// Two ids: one for the item itself and one for the conversation it belongs to. Keep them apart, as
// both are plain text and would swap unnoticed.
struct UserSupportConversationsSubmitResult : ICloudDto {
    std::optional<std::string> Id;
    std::optional<std::string> ConversationId;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<UserSupportConversationsSubmitResult>& r);

struct UserSupportMessagesResult : ICloudDto {
    std::optional<std::vector<UserSupportMessageDTO>> Messages;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<UserSupportMessagesResult>& r);

struct AcceptTeamInviteResult : ICloudDto {
    // Free text, so compare it with known words and keep a branch for the rest.
    std::optional<std::string> Outcome;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<AcceptTeamInviteResult>& r);

// Names the new owner and nothing else; the team itself is not a field.
struct ChangeTeamOwnerParameters : ICloudDto {
    std::optional<std::string> NewOwnerId;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<ChangeTeamOwnerParameters>& r);

struct CreateTeamInviteParameters : ICloudDto {
    std::optional<std::string> InvitedProfileId;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<CreateTeamInviteParameters>& r);

// Used by both CreateTeamParameters and UpdateTeamParameters, so a field added for creation can be
// sent in an update too.
struct CreateTeamParametersTeam : ICloudDto {
    std::optional<std::string> Name;
    std::optional<std::string> Description;
    // Text here but an enum in TeamDTO, so copying a received team into this record needs a
    // conversion.
    std::optional<std::string> Type;
    std::optional<std::string> Banner;
    // Not optional, so an update built from a fresh record holds 0 and cannot say "leave as it
    // is". Copy the current level in first.
    std::int32_t RequiredLevel{};
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<CreateTeamParametersTeam>& r);

struct CreateTeamParameters : ICloudDto {
    std::shared_ptr<CreateTeamParametersTeam> Team;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<CreateTeamParameters>& r);

// Carries just the id, so the other details of a created team have to come from another request.
struct TeamIdDTO : ICloudDto {
    std::optional<std::string> Id;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<TeamIdDTO>& r);

struct CreateTeamResult : ICloudDto {
    std::shared_ptr<TeamIdDTO> Team;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<CreateTeamResult>& r);

// The Id belongs to the request, not to the player; the player is in Profile, which can be null.
struct JoinRequestDTO : ICloudDto {
    std::optional<std::string> Id;
    std::optional<std::string> CreatedAt;
    std::shared_ptr<ProfileDTO> Profile;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<JoinRequestDTO>& r);

struct GetJoinTeamRequestsResult : ICloudDto {
    std::optional<std::vector<JoinRequestDTO>> JoinRequests;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<GetJoinTeamRequestsResult>& r);

struct GetTeamByMemberParameters : ICloudDto {
    std::optional<std::string> ProfileId;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<GetTeamByMemberParameters>& r);

// A ProfileDTO with two team figures added. TeamDTO lists these by value; copying one to a
// ProfileDTO keeps the profile and drops Score and Helps.
struct TeamUserDTO : ProfileDTO {
    std::int32_t Score{};
    std::int32_t Helps{};
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<TeamUserDTO>& r);

struct TeamDTO : ICloudDto {
    // Open is 0, so a TeamDTO that was not filled in reads as an open team.
    enum class TypeEnum : std::int32_t { open = 0, closed = 1 };
    TeamDTO::TypeEnum Type{};
    std::optional<std::string> Id;
    std::optional<std::string> Name;
    std::optional<std::string> Description;
    std::optional<std::string> Banner;
    std::int32_t RequiredLevel{};
    std::optional<std::string> Owner;
    // Can be absent while MembersCount still holds a number, so take the team's size from
    // MembersCount and not from this list.
    std::optional<std::vector<TeamUserDTO>> Members;
    std::int32_t MembersCount{};
    std::optional<std::string> Country;
    std::int32_t Score{};
    std::int32_t Helps{};
    std::optional<KorvaneModules::JSON::Hashtable> Settings;
    std::optional<std::string> LastActiveAt;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<TeamDTO>& r);
void DescribeJsonEnum(KorvaneModules::JSON::EnumBuilder<TeamDTO::TypeEnum>& e);

struct GetTeamByMemberResult : ICloudDto {
    std::shared_ptr<TeamDTO> Team;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<GetTeamByMemberResult>& r);

// Inviter and Team are both pointers to whole records, and either can be null. A shown invite
// therefore needs a text for a missing name.
struct TeamInviteDTO : ICloudDto {
    std::optional<std::string> Id;
    std::optional<std::string> CreatedAt;
    std::shared_ptr<ProfileDTO> Inviter;
    std::shared_ptr<TeamDTO> Team;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<TeamInviteDTO>& r);

struct GetTeamInvitesResult : ICloudDto {
    std::optional<std::vector<TeamInviteDTO>> Invites;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<GetTeamInvitesResult>& r);

struct GetTeamLeaderboardParameters : ICloudDto {
    // Absent means that no country was given, which is different from an empty text.
    std::optional<std::string> Country;
    std::optional<std::int32_t> MaxResults;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<GetTeamLeaderboardParameters>& r);

// Full TeamDTO records, so each listed team can hold its own Members list, which may be absent.
struct GetTeamLeaderboardResult : ICloudDto {
    std::optional<std::vector<TeamDTO>> Teams;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<GetTeamLeaderboardResult>& r);

struct GetTeamParameters : ICloudDto {
    std::optional<std::string> TeamId;
    // A list of field names. If a reply leaves out a number such as Score, TeamDTO still shows 0,
    // which looks the same as a real 0.
    std::optional<std::vector<std::string>> Fields;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<GetTeamParameters>& r);

struct GetTeamResult : ICloudDto {
    std::shared_ptr<TeamDTO> Team;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<GetTeamResult>& r);

// Takes the same inputs as GetTeamLeaderboardParameters, but the matching result lists players
// with their teams.
struct GetTeamUserLeaderboardParameters : ICloudDto {
    std::optional<std::string> Country;
    std::optional<std::int32_t> MaxResults;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<GetTeamUserLeaderboardParameters>& r);

// Holds the player and the team side by side instead of extending either. Both pointers can be
// null, so a player without a team fits.
struct TeamUserWithTeamDTO : ICloudDto {
    std::shared_ptr<TeamUserDTO> Profile;
    std::shared_ptr<TeamDTO> Team;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<TeamUserWithTeamDTO>& r);

struct GetTeamUserLeaderboardResult : ICloudDto {
    std::optional<std::vector<TeamUserWithTeamDTO>> Profiles;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<GetTeamUserLeaderboardResult>& r);

struct JoinTeamParameters : ICloudDto {
    std::optional<std::string> TeamId;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<JoinTeamParameters>& r);

// The same field as in JoinTeamParameters. The separate type keeps asking to join apart from
// joining.
struct JoinTeamRequestParameters : ICloudDto {
    std::optional<std::string> TeamId;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<JoinTeamRequestParameters>& r);

// Works like UserSettingsPatchParameters, with Set and Unset as separate tables, but it has no
// Version.
struct PatchTeamSettingsParameters : ICloudDto {
    std::optional<KorvaneModules::JSON::Hashtable> Set;
    std::optional<KorvaneModules::JSON::Hashtable> Unset;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<PatchTeamSettingsParameters>& r);

// Gives back a Settings table and not a TeamDTO, so a caller that keeps a team has to store the
// table into it.
struct PatchTeamSettingsResult : ICloudDto {
    std::optional<KorvaneModules::JSON::Hashtable> Settings;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<PatchTeamSettingsResult>& r);

struct RemoveTeamMemberParameters : ICloudDto {
    std::optional<std::string> ProfileId;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<RemoveTeamMemberParameters>& r);

// Holds the invite's id and no answer, so accepting and rejecting have to be told apart outside
// this record.
struct RespondToTeamInviteParameters : ICloudDto {
    std::optional<std::string> InviteId;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<RespondToTeamInviteParameters>& r);

// Like the invite response, it names the request but does not say yes or no.
struct RespondToTeamJoinRequestParameters : ICloudDto {
    std::optional<std::string> RequestId;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<RespondToTeamJoinRequestParameters>& r);

// Each filter can be left out by itself. Being optional also lets 0 be a real MaxRequiredLevel and
// false a real answer for Full.
struct TeamSearchFilterDTO : ICloudDto {
    std::optional<std::string> Country;
    std::optional<std::string> Name;
    std::optional<std::int32_t> MaxRequiredLevel;
    std::optional<bool> Full;
    std::optional<std::string> Type;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<TeamSearchFilterDTO>& r);

// Filters can be null, which leaves a search with sorting and a limit alone. SortField is text, so
// a wrong field name still compiles.
struct SearchTeamParameters : ICloudDto {
    std::shared_ptr<TeamSearchFilterDTO> Filters;
    std::optional<std::string> SortField;
    // Three states again: without a value, the direction is not stated by the record.
    std::optional<bool> Descending;
    std::optional<std::int32_t> MaxResults;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<SearchTeamParameters>& r);

struct SearchTeamResult : ICloudDto {
    std::optional<std::vector<TeamDTO>> Teams;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<SearchTeamResult>& r);

struct TeamInboxGetNewCountParameters : ICloudDto {
    // Kept as text, so a received timestamp can be sent back exactly as it came, without rounding
    // from a conversion.
    std::optional<std::string> LastReceivedInboxTimestamp;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<TeamInboxGetNewCountParameters>& r);

// Counts without the items. Both start at 0, so "nothing new" and "not filled" look alike.
struct TeamInboxGetNewCountResult : ICloudDto {
    std::int32_t Invites{};
    std::int32_t JoinRequests{};
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<TeamInboxGetNewCountResult>& r);

struct UpdateTeamParameters : ICloudDto {
    std::shared_ptr<CreateTeamParametersTeam> Team;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<UpdateTeamParameters>& r);

// The Sender is text here, while DonorDTO nests a whole ProfileDTO for the same role. SendDate is
// text in both.
struct ReceivedItemsDTO : ICloudDto {
    std::optional<std::string> Sender;
    std::optional<std::string> SendDate;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<ReceivedItemsDTO>& r);

// Laid out like LivesRequestDTO, except that the list is called ReceivedItems there ReceivedLives.
// They are separate types, so shared display code needs a template or an adapter.
struct BoostersRequestDTO : ICloudDto {
    std::optional<std::string> Id;
    std::shared_ptr<ProfileDTO> Profile;
    std::int32_t Amount{};
    std::optional<std::vector<ReceivedItemsDTO>> ReceivedItems;
    std::optional<std::string> CreatedAt;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<BoostersRequestDTO>& r);

struct ChatInvitePartyCreateParameters : ICloudDto {
    std::optional<std::string> FeatureId;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<ChatInvitePartyCreateParameters>& r);

// Sender can be null, so a message without a player must be handled. Team is a string here and not
// a TeamDTO.
struct ChatMessageDTO : ICloudDto {
    std::optional<std::string> Id;
    std::optional<std::string> Text;
    // Open data beside the Text. Type is text as well, so a message kind that is not known still
    // fits the record.
    std::optional<KorvaneModules::JSON::Hashtable> Meta;
    std::shared_ptr<ProfileDTO> Sender;
    std::optional<std::string> Team;
    std::optional<std::string> Type;
    std::optional<std::string> CreatedAt;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<ChatMessageDTO>& r);

struct ClaimBoostersInTeamParameters : ICloudDto {
    std::optional<std::string> InventoryItemRequestId;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<ClaimBoostersInTeamParameters>& r);

// Nests the giving player's profile, so a name can be shown without another lookup once the
// pointer has been tested.
struct DonorDTO : ICloudDto {
    std::shared_ptr<ProfileDTO> Sender;
    std::optional<std::string> SendDate;
    std::optional<std::string> Type;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<DonorDTO>& r);

// Lists who gave what in ReceivedItems. Amount is a separate number, so the two need not agree in
// size.
struct InventoryItemDTO : ICloudDto {
    std::optional<std::string> Id;
    std::int32_t Amount{};
    std::optional<std::vector<DonorDTO>> ReceivedItems;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<InventoryItemDTO>& r);

struct ClaimBoostersInTeamResult : ICloudDto {
    std::shared_ptr<InventoryItemDTO> InventoryItemRequest;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<ClaimBoostersInTeamResult>& r);

struct ClaimGiftRequestParameters : ICloudDto {
    std::optional<std::string> GiftId;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<ClaimGiftRequestParameters>& r);

// Team and Profile are nested records, while TriggerEventId and the claimed ids are text.
struct TeamGiftDTO : ICloudDto {
    std::optional<std::string> Id;
    std::shared_ptr<TeamDTO> Team;
    std::shared_ptr<ProfileDTO> Profile;
    std::optional<std::string> TriggerEventId;
    // An absent list and an empty one both leave nothing to match, but the absent one must be
    // tested before it is searched.
    std::optional<std::vector<std::string>> AlreadyClaimedIds;
    std::optional<std::string> CreatedAt;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<TeamGiftDTO>& r);

struct ClaimGiftRequestResult : ICloudDto {
    std::shared_ptr<TeamGiftDTO> Gift;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<ClaimGiftRequestResult>& r);

struct ClaimLevelHelpParameters : ICloudDto {
    std::optional<std::string> LevelHelpRequestId;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<ClaimLevelHelpParameters>& r);

struct ClaimLevelHelpResult : ICloudDto {};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<ClaimLevelHelpResult>& r);

// Pairs a number of Helps with a Reward. It is sent in RequestTierBoostersInTeamParameters and
// comes back in the tier request records, so one type serves both directions.
struct RequestTierBoosterDTO : ICloudDto {
    std::int32_t Helps{};
    std::int32_t Reward{};
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<RequestTierBoosterDTO>& r);

struct InventoryTierItemDTO : ICloudDto {
    std::optional<std::string> Id;
    std::optional<std::string> Type;
    std::optional<std::vector<RequestTierBoosterDTO>> Tiers;
    // A bare count, whereas InventoryItemDTO lists the donors, so the helpers cannot be named from
    // this record.
    std::int32_t ReceivedHelps{};
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<InventoryTierItemDTO>& r);

// The member has the same name as in ClaimBoostersInTeamResult but another type,
// InventoryTierItemDTO, so code for one does not fit the other unchanged.
struct ClaimTierBoostersInTeamResult : ICloudDto {
    std::shared_ptr<InventoryTierItemDTO> InventoryItemRequest;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<ClaimTierBoostersInTeamResult>& r);

// A level is given by a text database id and a number together. Comparing the LevelId alone could
// mix up levels of two databases.
struct CreateLevelHelpRequestParameters : ICloudDto {
    std::optional<std::string> LevelDatabaseId;
    std::int32_t LevelId{};
    std::int32_t Attempts{};
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<CreateLevelHelpRequestParameters>& r);

// One helper's try. PassedLevel starts as false, so an unfilled record reads as a failed attempt.
struct LevelHelpAttemptDTO : ICloudDto {
    std::shared_ptr<ProfileDTO> Profile;
    std::optional<std::string> AttemptedAt;
    bool PassedLevel{};
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<LevelHelpAttemptDTO>& r);

struct LevelHelpRequestDTO : ICloudDto {
    std::optional<std::string> Id;
    // A number of its own, not the size of Helpers, which can be absent while this is set.
    std::int32_t Attempts{};
    std::optional<std::string> LevelDatabaseId;
    std::int32_t LevelId{};
    std::optional<std::string> Team;
    // Plain, so false covers both "not claimed yet" and "not given".
    bool Claimed{};
    std::shared_ptr<ProfileDTO> Profile;
    std::optional<std::vector<LevelHelpAttemptDTO>> Helpers;
    std::optional<std::string> CreatedAt;
    std::optional<std::string> UpdatedAt;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<LevelHelpRequestDTO>& r);

struct CreateLevelHelpRequestResult : ICloudDto {
    std::shared_ptr<LevelHelpRequestDTO> LevelHelpRequest;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<CreateLevelHelpRequestResult>& r);

struct CreatePartyInviteResult : ICloudDto {
    std::optional<std::string> InviteId;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<CreatePartyInviteResult>& r);

// Shared by the booster and lives results, which wrap it under different member names.
struct CreatedItemRequestDTO : ICloudDto {
    std::optional<std::string> Id;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<CreatedItemRequestDTO>& r);

// The same content as CreateLevelHelpRequestResult. A null pointer is how this record can say that
// the player has no request.
struct GetLevelHelpRequestByProfileResult : ICloudDto {
    std::shared_ptr<LevelHelpRequestDTO> LevelHelpRequest;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<GetLevelHelpRequestByProfileResult>& r);

// Message id and timestamp mark how far the client has read. Leaving both empty can express that
// nothing was received yet, and Limit can be left out separately.
struct GetTeamChatParameters : ICloudDto {
    std::optional<std::string> LastReceivedMessageId;
    std::optional<std::string> LastReceivedMessageTimestamp;
    std::optional<std::int32_t> Limit;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<GetTeamChatParameters>& r);

struct ItemRequest : ICloudDto {
    std::optional<std::string> Id;
    std::optional<std::string> ItemId;
    std::int32_t Count{};
    std::optional<std::string> FromProfileId;
    std::optional<std::string> Type;
    // Text here, but an open table in TeamPartyInvite and ProfilePartyInvite, so the fields of
    // this name are read in different ways.
    std::optional<std::string> AddressedTo;
    std::optional<std::string> ResourceId;
    std::optional<std::string> ResourceType;
    std::optional<std::string> CreatedAt;
    std::optional<std::string> UpdatedAt;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<ItemRequest>& r);

// Adds the whole profile beside the inherited FromProfileId. The pointer can be null while the id
// is set, so the id is the one to fall back on.
struct ItemRequestWithProfile : ItemRequest {
    std::shared_ptr<ProfileDTO> FromProfile;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<ItemRequestWithProfile>& r);

struct LivesRequestDTO : ICloudDto {
    std::optional<std::string> Id;
    std::shared_ptr<ProfileDTO> Profile;
    std::int32_t Amount{};
    std::optional<std::vector<ReceivedItemsDTO>> ReceivedLives;
    std::optional<std::string> CreatedAt;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<LivesRequestDTO>& r);

// Base of TeamPartyInvite and ProfilePartyInvite. ExpiresAt is text and can be absent, so an
// expiry check has to parse it and decide what a missing value means.
struct PartyInvite : ICloudDto {
    std::optional<std::string> Id;
    std::optional<std::string> FeatureId;
    std::optional<std::string> FromProfileId;
    std::optional<std::string> CreatedAt;
    std::optional<std::string> ExpiresAt;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<PartyInvite>& r);

// Extends the invite with the sender's profile. ProfilePartyInvite has the AddressedTo table too,
// but not the profile.
struct TeamPartyInvite : PartyInvite {
    std::shared_ptr<ProfileDTO> FromProfile;
    std::optional<KorvaneModules::JSON::Hashtable> AddressedTo;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<TeamPartyInvite>& r);

// Has the five fields of BoostersRequestDTO plus Type and Tiers, repeated and not inherited, so
// the two lists in the chat result need separate handling.
struct TierBoostersRequestDTO : ICloudDto {
    std::optional<std::string> Id;
    std::shared_ptr<ProfileDTO> Profile;
    std::int32_t Amount{};
    std::optional<std::vector<ReceivedItemsDTO>> ReceivedItems;
    std::optional<std::string> CreatedAt;
    std::optional<std::string> Type;
    std::optional<std::vector<RequestTierBoosterDTO>> Tiers;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<TierBoostersRequestDTO>& r);

// Returns the team feed as eight separate lists, one for each kind of item. Every kind has its own
// CreatedAt text, so showing them as one timeline means merging the lists and sorting by it. Each
// list can be absent without the others.
struct GetTeamChatResult : ICloudDto {
    std::optional<std::vector<ChatMessageDTO>> Messages;
    std::optional<std::vector<LivesRequestDTO>> LifeRequests;
    std::optional<std::vector<BoostersRequestDTO>> HelpRequests;
    std::optional<std::vector<TierBoostersRequestDTO>> TierHelpRequests;
    std::optional<std::vector<LevelHelpRequestDTO>> LevelHelpRequests;
    std::optional<std::vector<TeamPartyInvite>> PartyInvites;
    std::optional<std::vector<TeamGiftDTO>> ClaimableGifts;
    // False unless set, so code that drops its stored chat on a full refresh keeps it when the
    // flag is missing.
    bool FullRefresh{};
    std::int32_t OnlineMembersCount{};
    std::optional<std::vector<ItemRequestWithProfile>> ItemRequests;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<GetTeamChatResult>& r);

struct RequestBoostersInTeamParameters : ICloudDto {
    std::optional<std::int32_t> Amount;
    // An empty value says nothing about a cooldown, while 0 states one of zero length.
    std::optional<std::int32_t> Cooldown;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<RequestBoostersInTeamParameters>& r);

// Returns the id of the created request and not the request itself; the pointer can be null.
struct RequestBoostersInTeamResult : ICloudDto {
    std::shared_ptr<CreatedItemRequestDTO> InventoryItemRequest;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<RequestBoostersInTeamResult>& r);

// KeepInventoryItemRequests here and KeepProfileLivesRequests in the tier request are each other's
// counterpart: each names the other kind of request.
struct RequestLivesInTeamParameters : ICloudDto {
    std::optional<std::int32_t> Amount;
    std::optional<bool> KeepInventoryItemRequests;
    std::optional<std::int32_t> Cooldown;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<RequestLivesInTeamParameters>& r);

struct RequestLivesInTeamResult : ICloudDto {
    // Same type as InventoryItemRequest in the booster result under another name, so the calling
    // code can share the handling of the id.
    std::shared_ptr<CreatedItemRequestDTO> LivesRequest;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<RequestLivesInTeamResult>& r);

struct RequestTierBoostersInTeamParameters : ICloudDto {
    // Several tiers in one request. The type does not sort them or reject duplicates, so their
    // order is the sender's.
    std::optional<std::vector<RequestTierBoosterDTO>> Tiers;
    std::optional<std::string> Type;
    std::optional<bool> KeepProfileLivesRequests;
    std::optional<std::int32_t> Cooldown;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<RequestTierBoostersInTeamParameters>& r);

// Carries a Type beside the request id, which the tier version, SendTierBoosterInTeamParameters,
// does not have.
struct SendBoosterInTeamParameters : ICloudDto {
    std::optional<std::string> InventoryItemRequestId;
    std::optional<std::string> Type;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<SendBoosterInTeamParameters>& r);

struct SendLifeInTeamParameters : ICloudDto {
    std::optional<std::string> LifeRequestId;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<SendLifeInTeamParameters>& r);

// Sends the text alone. Sender, team and time, which ChatMessageDTO shows, are not fields of the
// request.
struct SendTeamChatMessageParameters : ICloudDto {
    std::optional<std::string> Text;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<SendTeamChatMessageParameters>& r);

struct SendTierBoosterInTeamParameters : ICloudDto {
    std::optional<std::string> InventoryItemRequestId;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<SendTierBoosterInTeamParameters>& r);

// Refers to the event that caused the gift and not to a gift id, which TeamGiftDTO has in the
// reply.
struct ShareTeamGiftRequestParameters : ICloudDto {
    std::optional<std::string> TriggerEventId;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<ShareTeamGiftRequestParameters>& r);

struct ShareTeamGiftRequestResult : ICloudDto {
    std::shared_ptr<TeamGiftDTO> Gift;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<ShareTeamGiftRequestResult>& r);

struct TeamChatGetNewRequestsParameters : ICloudDto {
    // Text, as CreatedAt is in the chat records, so a received value can be used here as it is.
    std::optional<std::string> FromTimestamp;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<TeamChatGetNewRequestsParameters>& r);

// Gives numbers and no items, so it can tell that something is new but not what. Four counts cover
// the eight lists of the chat result just in part.
struct TeamChatGetNewRequestsResult : ICloudDto {
    std::int32_t LifeRequests{};
    std::int32_t LevelHelpRequests{};
    std::int32_t InventoryItemsRequests{};
    std::int32_t GiftCount{};
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<TeamChatGetNewRequestsResult>& r);

struct UpdateLevelHelpRequestParameters : ICloudDto {
    std::optional<std::string> LevelHelpRequestId;
    // Starts as false, so reporting a passed level needs an explicit true; a forgotten assignment
    // reports a failure.
    bool PassedLevel{};
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<UpdateLevelHelpRequestParameters>& r);

struct UpdateLevelHelpRequestResult : ICloudDto {
    std::shared_ptr<LevelHelpRequestDTO> LevelHelpRequest;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<UpdateLevelHelpRequestResult>& r);

struct AcceptFriendInviteParameters : ICloudDto {
    std::optional<std::string> InviteId;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<AcceptFriendInviteParameters>& r);

// Repeats the id of the accepted invite, which lets a caller match the reply to the invite it
// holds.
struct AcceptFriendInviteResult : ICloudDto {
    std::optional<std::string> AcceptedInviteId;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<AcceptFriendInviteResult>& r);

// The same field as the friend version in a type of its own, so a friend invite cannot be accepted
// as a party invite by passing the wrong record.
struct AcceptPartyInviteParameters : ICloudDto {
    std::optional<std::string> InviteId;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<AcceptPartyInviteParameters>& r);

struct AcceptPartyInviteResult : ICloudDto {
    std::optional<std::string> AcceptedInviteId;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<AcceptPartyInviteResult>& r);

// Takes a list, so several trades can be claimed in one request, unlike the team claims, which
// name one id.
struct ClaimItemTradesParameters : ICloudDto {
    std::optional<std::vector<std::string>> ItemTradeIds;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<ClaimItemTradesParameters>& r);

// Has much in common with ItemRequest, but names a recipient and records the claim. There is no
// common base, so the shared fields are repeated.
struct ItemTrade : ICloudDto {
    std::optional<std::string> Id;
    std::optional<std::string> ItemId;
    std::int32_t Count{};
    std::optional<std::string> FromProfileId;
    std::optional<std::string> RecipientProfileId;
    std::optional<std::string> Type;
    // Optional, where Claimed in LevelHelpRequestDTO is plain. Test the value and not just its
    // presence, since a given false also counts as present.
    std::optional<bool> Claimed;
    std::optional<std::string> ClaimedAt;
    std::optional<std::string> ResourceId;
    std::optional<std::string> ResourceType;
    std::optional<std::string> CreatedAt;
    std::optional<std::string> UpdatedAt;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<ItemTrade>& r);

// Returns whole trades, so the reply can be compared with the requested ids to see which of them
// came back.
struct ClaimItemTradesResult : ICloudDto {
    std::optional<std::vector<ItemTrade>> ItemTrades;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<ClaimItemTradesResult>& r);

struct ClaimReferralRewardParameters : ICloudDto {
    std::optional<std::string> FriendProfileId;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<ClaimReferralRewardParameters>& r);

struct CreateFriendEdgeParameters : ICloudDto {
    std::optional<std::string> FriendProfileId;
    // Unset leaves the bonus unstated, which is different from saying that there is none.
    std::optional<bool> HasReferralBonus;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<CreateFriendEdgeParameters>& r);

struct CreateFriendInviteParameters : ICloudDto {
    // Text like ToProfileId in CreatePartyInviteParameters, though the names differ.
    std::optional<std::string> ToProfile;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<CreateFriendInviteParameters>& r);

struct CreateFriendInviteResult : ICloudDto {
    std::optional<std::string> InviteId;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<CreateFriendInviteResult>& r);

struct CreateItemTradeRequestParameters : ICloudDto {
    std::optional<std::string> ItemId;
    // Optional here but plain in ItemRequest and SendItemTradeParameters, so copying it there
    // needs a choice for the empty case.
    std::optional<std::int32_t> Count;
    std::optional<std::string> Type;
    std::optional<std::string> AddressedTo;
    std::optional<std::string> ResourceId;
    std::optional<std::string> ResourceType;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<CreateItemTradeRequestParameters>& r);

struct CreateItemTradeRequestResult : ICloudDto {
    // A plain number that starts at 0, so 0 may mean a returned 0 or a reply that was not filled.
    // Check ItemRequest for null as well.
    std::int32_t ReturnCode{};
    // Qualified with Api because the member has the type's own name, as with the MetaData members.
    std::shared_ptr<Api::ItemRequest> ItemRequest;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<CreateItemTradeRequestResult>& r);

struct CreatePartyInviteParameters : ICloudDto {
    std::optional<std::string> FeatureId;
    std::optional<std::string> ToProfileId;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<CreatePartyInviteParameters>& r);

// Smaller than AvatarDTO by the Features table. Turning an AvatarDTO into this loses Features, and
// the way back has none to offer.
struct PartyMemberAvatar : ICloudDto {
    std::optional<std::string> Type;
    std::optional<std::string> Value;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<PartyMemberAvatar>& r);

// A bot has a name and an avatar but no id field, so two bots with the same name cannot be told
// apart here.
struct PartyBotMember : ICloudDto {
    std::optional<std::string> UserName;
    std::shared_ptr<PartyMemberAvatar> Avatar;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<PartyBotMember>& r);

// An absent Bots list and an empty one differ in the record, though neither holds a bot.
struct CreatePartyParameters : ICloudDto {
    std::optional<std::string> FeatureId;
    std::optional<std::vector<PartyBotMember>> Bots;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<CreatePartyParameters>& r);

struct CreatePartyResult : ICloudDto {
    std::optional<std::string> PartyId;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<CreatePartyResult>& r);

struct DeleteFriendParameters : ICloudDto {
    std::optional<std::string> FriendProfileId;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<DeleteFriendParameters>& r);

// Wraps the profile instead of extending it, so the bonus state can be replaced without touching
// the profile. Profile can be null.
struct Friend : ICloudDto {
    std::shared_ptr<ProfileDTO> Profile;
    std::optional<std::string> ReferralBonusState;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<Friend>& r);

// FromProfile and ToProfile are text here, while in the item and party records FromProfile is a
// nested ProfileDTO.
struct FriendInvite : ICloudDto {
    std::optional<std::string> Id;
    std::optional<std::string> FromProfile;
    std::optional<std::string> ToProfile;
    std::optional<std::string> CreatedAt;
    std::optional<std::string> UpdatedAt;
    std::optional<std::string> ExpiresAt;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<FriendInvite>& r);

// Names a request by id and gives a Type. No count is sent, so an amount cannot be chosen in this
// record.
struct FulfillItemTradeParameters : ICloudDto {
    std::optional<std::string> ItemRequestId;
    std::optional<std::string> Type;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<FulfillItemTradeParameters>& r);

struct FulfillItemTradeResult : ICloudDto {
    std::shared_ptr<Api::ItemTrade> ItemTrade;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<FulfillItemTradeResult>& r);

// Sorts invites by direction, so a reader need not compare FromProfile with its own id to tell
// them apart.
struct ProfileInvites : ICloudDto {
    std::optional<std::vector<FriendInvite>> Sent;
    std::optional<std::vector<FriendInvite>> Received;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<ProfileInvites>& r);

// Reaching an invite takes two tests: first the Invites pointer, then the Sent or Received list
// inside it.
struct GetFriendInvitesResult : ICloudDto {
    std::shared_ptr<ProfileInvites> Invites;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<GetFriendInvitesResult>& r);

// Tunes the suggestions through four weights, two windows and a Count. An absent weight is not the
// same as 0, and the types do not require the weights to add up to 1.
struct GetFriendSuggestionsParameters : ICloudDto {
    std::optional<double> WeightCountry;
    std::optional<double> WeightLevelRange;
    std::optional<double> WeightLanguage;
    std::optional<double> WeightActivityRecency;
    std::optional<std::int32_t> LevelRangeWindow;
    // Whole hours, so a window of two days is 48.
    std::optional<std::int32_t> RecencyWindowHours;
    std::optional<std::int32_t> Count;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<GetFriendSuggestionsParameters>& r);

struct GetFriendSuggestionsResult : ICloudDto {
    std::optional<std::vector<ProfileDTO>> Profiles;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<GetFriendSuggestionsResult>& r);

// Holds Friend records, each with a bonus state, while GetFriendSuggestionsResult lists bare
// profiles.
struct GetFriendsResult : ICloudDto {
    std::optional<std::vector<Friend>> Friends;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<GetFriendsResult>& r);

struct GetOutgoingPartyInvitesParameters : ICloudDto {
    std::optional<std::string> FeatureId;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<GetOutgoingPartyInvitesParameters>& r);

// The invite with its addressee table but without the sender's profile, so a sender can be named
// just by FromProfileId.
struct ProfilePartyInvite : PartyInvite {
    std::optional<KorvaneModules::JSON::Hashtable> AddressedTo;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<ProfilePartyInvite>& r);

// The same list type as GetPartyInvitesResult, so the record does not show whether its invites
// were sent or received.
struct GetOutgoingPartyInvitesResult : ICloudDto {
    std::optional<std::vector<ProfilePartyInvite>> Invites;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<GetOutgoingPartyInvitesResult>& r);

struct GetPartiesParameters : ICloudDto {
    std::optional<std::string> FeatureId;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<GetPartiesParameters>& r);

struct PartyMember : ICloudDto {
    std::optional<std::string> ProfileId;
    std::optional<std::string> UserName;
    // An open table for each member. A party entry cannot be ranked by it without knowing which
    // key to read.
    std::optional<KorvaneModules::JSON::Hashtable> State;
    // Optional, so test the value and not its presence. ProfileId is optional as well, which lets
    // a member without a profile be stored.
    std::optional<bool> IsBot;
    std::shared_ptr<PartyMemberAvatar> Avatar;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<PartyMember>& r);

// Timestamps and Type are text, and Members can be absent, so the number of players is known just
// when the list is given.
struct Party : ICloudDto {
    std::optional<std::string> Id;
    std::optional<std::string> FeatureId;
    std::optional<std::string> Type;
    std::optional<std::vector<PartyMember>> Members;
    std::optional<std::string> CreatedAt;
    std::optional<std::string> UpdatedAt;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<Party>& r);

struct GetPartiesResult : ICloudDto {
    std::optional<std::vector<Party>> Parties;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<GetPartiesResult>& r);

// Filters by FeatureId like the requests for parties and outgoing invites; the three are separate
// types so that each goes with its own call.
struct GetPartyInvitesParameters : ICloudDto {
    std::optional<std::string> FeatureId;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<GetPartyInvitesParameters>& r);

struct GetPartyInvitesResult : ICloudDto {
    std::optional<std::vector<ProfilePartyInvite>> Invites;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<GetPartyInvitesResult>& r);

// Adds both players' profiles to the inherited ids. Either pointer can be null while its id is
// set.
struct ItemTradeWithProfiles : ItemTrade {
    std::shared_ptr<ProfileDTO> FromProfile;
    std::shared_ptr<ProfileDTO> RecipientProfile;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<ItemTradeWithProfiles>& r);

// The trades come with profiles, so senders can be shown at once; ClaimItemTradesParameters then
// takes the trades' ids.
struct GetUnclaimedItemTradesResult : ICloudDto {
    std::optional<std::vector<ItemTradeWithProfiles>> ItemTrades;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<GetUnclaimedItemTradesResult>& r);

struct RejectFriendInviteParameters : ICloudDto {
    std::optional<std::string> InviteId;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<RejectFriendInviteParameters>& r);

// Mirrors AcceptFriendInviteResult, but the member is named RejectedInviteId, so code that reads
// one reply does not compile against the other.
struct RejectFriendInviteResult : ICloudDto {
    std::optional<std::string> RejectedInviteId;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<RejectFriendInviteResult>& r);

// Has the same field as AcceptPartyInviteParameters. Because the types differ, an accept and a
// reject cannot be exchanged by accident.
struct RejectPartyInviteParameters : ICloudDto {
    std::optional<std::string> InviteId;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<RejectPartyInviteParameters>& r);

struct RejectPartyInviteResult : ICloudDto {
    std::optional<std::string> RejectedInviteId;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<RejectPartyInviteResult>& r);

struct SendItemTradeParameters : ICloudDto {
    std::optional<std::string> ItemId;
    // Plain here, so a trade that was not filled in holds a count of 0, and the record cannot mark
    // the count as missing.
    std::int32_t Count{};
    std::optional<std::string> RecipientProfileId;
    std::optional<std::string> Type;
    std::optional<std::string> ResourceId;
    std::optional<std::string> ResourceType;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<SendItemTradeParameters>& r);

// Returns the created trade by pointer, as FulfillItemTradeResult does, so both replies can be
// read by the same code after a null test.
struct SendItemTradeResult : ICloudDto {
    std::shared_ptr<Api::ItemTrade> ItemTrade;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<SendItemTradeResult>& r);

struct UpdatePartyPointsParameters : ICloudDto {
    std::optional<std::string> PartyId;
    // Signed and 0 by default, so the type allows negative points and cannot mark them as missing.
    std::int32_t Points{};
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<UpdatePartyPointsParameters>& r);

// Returns the party's id and not its points, so the new state of the party has to come from
// another reply, such as GetPartiesResult.
struct UpdatePartyPointsResult : ICloudDto {
    std::optional<std::string> UpdatedPartyId;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<UpdatePartyPointsResult>& r);

} // namespace KorvaneModules::KorvaneCloud::Api
