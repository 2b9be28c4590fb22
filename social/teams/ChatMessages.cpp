/*
 * Turns the cloud API's team chat answer into message objects. Each extractor walks one optional
 * list of the answer, copies an entry into a request data record with defaults for absent fields,
 * has CreateSender build the team user, and wraps both in a message. The request messages then
 * work out amounts and contributors from that record. Plain and system chat lines go through
 * ChatMessageData instead, and system lines work out their text when asked.
 */
#include "social/teams/ChatMessages.h"

#include "core/localization/L.h"
#include "platform/system/Format.h"
#include "services/cloud/api/CloudApiRecords.h"

#include <algorithm>

namespace KorvaneModules::Teams {

namespace Api = KorvaneCloud::Api;

namespace {

// Stands in for no message. Equality goes by id, so it also equals any other message whose id is
// empty.
class NullChatMessage final : public ChatMessageBase {
public:
    std::string Id() const override { return ""; }
    ChatMessageType Type() const override { return ChatMessageType::Undefined; }
    std::string CreatedAt() const override { return ""; }
    std::string MessageText() const override { return ""; }
    std::shared_ptr<ITeamUser> Sender() const override { return nullptr; }
};

// Gives the null record for an absent DTO, since callers read through the result without a null
// check, as FromDto does with attempt.Profile->Id.
std::shared_ptr<ProfileData> ProfileOf(const std::shared_ptr<Api::ProfileDTO>& dto) {
    return dto ? ProfileData::FromDto(*dto) : ProfileData::MakeNullRecord();
}

// Takes the list type as a parameter so that received lives and received items share one loop.
// Entries without a sender are skipped and repeats are kept: senders A, none, A give {A, A}, which
// AmountReceived counts as 2.
template <class List> std::vector<std::string> SenderIds(const std::optional<List>& received) {
    std::vector<std::string> ids;
    if (!received) return ids;
    for (const auto& entry : *received)
        if (entry.Sender) ids.push_back(*entry.Sender);
    return ids;
}

} // namespace

ChatMessageData ChatMessageData::FromDto(const Api::ChatMessageDTO& dto) {
    ChatMessageData data;
    data.Id = dto.Id.value_or("");
    data.Text = dto.Text.value_or("");
    data.Meta = dto.Meta;
    data.Sender = ProfileOf(dto.Sender);
    data.TeamId = dto.Team.value_or("");
    data.Type = dto.Type.value_or("");
    data.CreatedAt = dto.CreatedAt.value_or("");
    return data;
}

std::shared_ptr<LevelHelpsRequestData> LevelHelpsRequestData::FromDto(const Api::LevelHelpRequestDTO& dto) {
    auto data = std::make_shared<LevelHelpsRequestData>();
    data->Id = dto.Id.value_or("");
    data->Sender = ProfileOf(dto.Profile);
    data->CreatedAt = dto.CreatedAt.value_or("");
    data->RequestedCount = std::max<std::int32_t>(dto.Attempts, 0);
    data->LevelIndex = std::max<std::int32_t>(dto.LevelId, 0);
    data->Claimed = dto.Claimed;
    if (dto.Helpers) {
        for (const auto& helper : *dto.Helpers) {
            LevelHelpAttemptData attempt;
            attempt.Profile = ProfileOf(helper.Profile);
            attempt.Succeeded = helper.PassedLevel;
            attempt.AttemptedData = helper.AttemptedAt.value_or("");
            // A helper without a profile id still counts as an attempt but not as a contributor:
            // three helpers, one without an id, give 3 Attempts and 2 ContributorIds. The id must
            // be read before the attempt is moved away.
            if (attempt.Profile->Id && !attempt.Profile->Id->empty())
                data->ContributorIds.push_back(*attempt.Profile->Id);
            data->Attempts.push_back(std::move(attempt));
        }
    }
    return data;
}

const std::shared_ptr<IChatMessage>& ChatMessageBase::Null() {
    static const std::shared_ptr<IChatMessage> instance = std::make_shared<NullChatMessage>();
    return instance;
}

// Builds the text from the trigger in the message's meta: "profile-added" with a sender named Ana
// gives "Ana joined the team." where L::Get returns the English text unchanged. No meta, no
// trigger text or an unknown trigger gives an empty string.
std::string SystemChatMessage::MessageText() const {
    if (!data_.Meta) return "";
    const JSON::Value* trigger = data_.Meta->Find(TRIGGER_META_NAME);
    const std::string* text = trigger ? trigger->AsString() : nullptr;
    if (text == nullptr) return "";
    std::string source;
    if (*text == PROFILE_ADDED_TRIGGER)
        source = "{0} joined the team.";
    else if (*text == PROFILE_REMOVED_TRIGGER)
        source = "{0} left the team.";
    else
        return "";
    const std::string name = data_.Sender ? data_.Sender->Name.value_or("") : "";
    return System::Format(::L::Get(source), name);
}

bool RequestChatMessageBase::HasProfileContributed(const std::string& profileId) const {
    const auto& ids = requestData_->ContributorIds;
    return std::find(ids.begin(), ids.end(), profileId) != ids.end();
}

// Attempts keep the order of the DTO's helpers, so first means first in that list, whatever the
// attempt times say. The pointer leads into the message's data and must not outlive it.
const LevelHelpAttemptData* LevelHelpRequestChatMessage::GetFirstSuccessfulAttempt() const {
    for (const auto& attempt : data_->Attempts)
        if (attempt.Succeeded) return &attempt;
    return nullptr;
}

std::shared_ptr<ITeamUser> CreateSenderMember(ITeamUserFactory& factory,
                                              const std::shared_ptr<ProfileData>& sender) {
    // The temporary null record lives until the whole expression ends, so the reference taken from
    // it holds through both calls.
    return factory.CreateTeamUser(
        TeamUserData::CreateFromProfileData(sender ? *sender : *ProfileData::MakeNullRecord()));
}

std::shared_ptr<ITeamUser>
RequestChatMessagesExtractorBase::CreateSender(const HelpsRequestData& data) const {
    return CreateSenderMember(*teamUserFactory_, data.Sender);
}

std::vector<std::shared_ptr<IRequestChatMessage>>
LivesRequestChatMessagesExtractor::ExtractMessages(const Api::GetTeamChatResult& answer) {
    std::vector<std::shared_ptr<IRequestChatMessage>> messages;
    if (!answer.LifeRequests) return messages;
    for (const auto& entry : *answer.LifeRequests) {
        auto data = std::make_shared<LivesRequestData>();
        data->Id = entry.Id.value_or("");
        data->Sender = ProfileOf(entry.Profile);
        data->CreatedAt = entry.CreatedAt.value_or("");
        data->RequestedCount = std::max<std::int32_t>(entry.Amount, 0);
        data->ContributorIds = SenderIds(entry.ReceivedLives);
        // data is copied rather than moved, because *data is read in the same call and the order
        // in which arguments are evaluated is not fixed.
        messages.push_back(std::make_shared<LivesRequestChatMessage>(data, CreateSender(*data)));
    }
    return messages;
}

std::vector<std::shared_ptr<IRequestChatMessage>>
BoosterRequestChatMessagesExtractor::ExtractMessages(const Api::GetTeamChatResult& answer) {
    std::vector<std::shared_ptr<IRequestChatMessage>> messages;
    if (!answer.TierHelpRequests) return messages;
    for (const auto& entry : *answer.TierHelpRequests) {
        auto data = std::make_shared<BoostersRequestData>();
        data->Id = entry.Id.value_or("");
        data->Sender = ProfileOf(entry.Profile);
        data->CreatedAt = entry.CreatedAt.value_or("");
        data->RequestedBoosters = entry.Type.value_or("");
        // Tier order is kept as sent. It matters: the message takes its minimum from the first
        // tier and its full amount from the last.
        if (entry.Tiers)
            for (const auto& tier : *entry.Tiers)
                data->Tiers.push_back({tier.Helps, tier.Reward});
        data->ContributorIds = SenderIds(entry.ReceivedItems);
        messages.push_back(std::make_shared<BoostersRequestChatMessage>(data, CreateSender(*data)));
    }
    return messages;
}

std::vector<std::shared_ptr<IRequestChatMessage>>
LevelHelpRequestChatMessagesExtractor::ExtractMessages(const Api::GetTeamChatResult& answer) {
    std::vector<std::shared_ptr<IRequestChatMessage>> messages;
    if (!answer.LevelHelpRequests) return messages;
    for (const auto& entry : *answer.LevelHelpRequests) {
        auto data = LevelHelpsRequestData::FromDto(entry);
        messages.push_back(std::make_shared<LevelHelpRequestChatMessage>(data, CreateSender(*data)));
    }
    return messages;
}

} // namespace KorvaneModules::Teams
