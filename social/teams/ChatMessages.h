/*
 * Defines the team chat's message model: data records filled from the cloud API, read-only
 * messages over them, and the extractors that produce request messages from a chat answer. A
 * request message points to its record twice, as the common base type for the shared answers and
 * as its own type for amounts, tiers or attempts. Progress is computed on each call from the
 * record's lists, so no separate counters have to be kept in step. A repository holds the
 * extractors in the order they were added.
 */
#pragma once

#include "social/teams/TeamModel.h"
#include "social/teams/TeamRecords.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace KorvaneModules::KorvaneCloud::Api {
struct ChatMessageDTO;
struct GetTeamChatResult;
struct LevelHelpRequestDTO;
} // namespace KorvaneModules::KorvaneCloud::Api

namespace KorvaneModules::Teams {

enum class ChatMessageType : std::int32_t {
    Undefined = 0,
    Plain = 1,
    LifeRequest = 2,
    BoosterRequest = 3,
    LevelHelpRequest = 4,
    SystemMessage = 5,
    JoinRequest = 6,
    GiftRequest = 7,
    PartyInvite = 8
};

enum class ChatMessageAuthorTypes : std::int32_t { me = 0, other = 1 };

struct RequestType {
    static constexpr const char* LIVES = "LIVES";
    static constexpr const char* BOOSTERS = "BOOSTERS";
};

// Type keeps the DTO's own string; the message classes report their ChatMessageType without
// reading it. Sender is the raw profile, while PlainChatMessage is handed its finished team user
// separately.
struct ChatMessageData {
    std::string Id;
    std::string Text;
    std::optional<Hashtable> Meta;
    std::shared_ptr<ProfileData> Sender;
    std::string TeamId;
    std::string Type;
    std::string CreatedAt;

    static ChatMessageData FromDto(const KorvaneCloud::Api::ChatMessageDTO& dto);
};

struct HelpsRequestData {
    virtual ~HelpsRequestData() = default;
    std::string Id;
    std::shared_ptr<ProfileData> Sender;
    std::vector<std::string> ContributorIds;
    std::string CreatedAt;
};

struct LivesRequestData final : HelpsRequestData {
    std::int32_t RequestedCount = 0;
};

struct BoostersRequestData final : HelpsRequestData {
    std::string RequestedBoosters;
    // Order carries meaning: first is the minimum, last the full request. Nothing here sorts them.
    std::vector<BoosterRequestTier> Tiers;
};

// One helper's try at the level. AttemptedData holds the DTO's AttemptedAt text, empty if none was
// sent, and Profile is the null record for a helper without a profile.
struct LevelHelpAttemptData {
    std::shared_ptr<ProfileData> Profile;
    bool Succeeded = false;
    std::string AttemptedData;
};

struct LevelHelpsRequestData final : HelpsRequestData {
    std::int32_t RequestedCount = 0;
    std::int32_t LevelIndex = 0;
    std::vector<LevelHelpAttemptData> Attempts;
    bool Claimed = false;

    // Attempt counts and level ids below 0 read as 0.
    static std::shared_ptr<LevelHelpsRequestData> FromDto(const KorvaneCloud::Api::LevelHelpRequestDTO& dto);
};

// What the level-help operation asks the team for.
struct LevelHelpRequestData {
    std::int32_t LevelIndex = 0;
    std::string LevelDatabaseId;
    std::int32_t AttemptCount = 0;
};

class IChatMessage {
public:
    virtual ~IChatMessage() = default;
    virtual std::string Id() const = 0;
    virtual ChatMessageType Type() const = 0;
    virtual std::string CreatedAt() const = 0;
    virtual std::string MessageText() const = 0;
    virtual std::shared_ptr<ITeamUser> Sender() const = 0;
    virtual bool Equals(const IChatMessage* other) const = 0;
};

class ChatMessageBase : public IChatMessage {
public:
    // Messages of different types are equal if their ids match, and two with empty ids are equal
    // as well. Null equals nothing.
    bool Equals(const IChatMessage* other) const override { return other != nullptr && other->Id() == Id(); }
    virtual bool IsMine() const { return false; }
    static const std::shared_ptr<IChatMessage>& Null();
};

class PlainChatMessage final : public ChatMessageBase {
public:
    PlainChatMessage(ChatMessageData data, std::shared_ptr<ITeamUser> sender)
        : data_(std::move(data)), sender_(std::move(sender)) {}
    std::string Id() const override { return data_.Id; }
    ChatMessageType Type() const override { return ChatMessageType::Plain; }
    std::string CreatedAt() const override { return data_.CreatedAt; }
    std::string MessageText() const override { return data_.Text; }
    std::shared_ptr<ITeamUser> Sender() const override { return sender_; }

private:
    ChatMessageData data_;
    std::shared_ptr<ITeamUser> sender_;
};

// A chat line about the team itself. Sender() is null even though the data may hold a profile,
// which serves just to fill the name in the text; callers that show senders must check for null.
class SystemChatMessage final : public ChatMessageBase {
public:
    static constexpr const char* SYSTEM_META_NAME = "system";
    static constexpr const char* TRIGGER_META_NAME = "trigger";
    static constexpr const char* PROFILE_ADDED_TRIGGER = "profile-added";
    static constexpr const char* PROFILE_REMOVED_TRIGGER = "profile-removed";

    explicit SystemChatMessage(ChatMessageData data) : data_(std::move(data)) {}
    std::string Id() const override { return data_.Id; }
    ChatMessageType Type() const override { return ChatMessageType::SystemMessage; }
    std::string CreatedAt() const override { return data_.CreatedAt; }
    std::string MessageText() const override;
    std::shared_ptr<ITeamUser> Sender() const override { return nullptr; }

private:
    ChatMessageData data_;
};

// Inherits IChatMessage virtually so that the request interfaces below share one copy of it.
// ChatMessageBase inherits it plainly, so a request message holds two IChatMessage parts and a
// direct conversion from a request class to IChatMessage is ambiguous; go through
// IRequestChatMessage or ChatMessageBase.
class IRequestChatMessage : public virtual IChatMessage {
public:
    virtual std::int32_t AmountRequested() const = 0;
    virtual std::int32_t AmountReceived() const = 0;
    virtual std::vector<std::string> ContributorIds() const = 0;
    virtual bool HasProfileContributed(const std::string& profileId) const = 0;
};

// Answers the questions that the three request kinds share. IRequestChatMessage is a virtual base
// so that these overrides also serve the booster and level-help interfaces; with plain inheritance
// those would bring a second copy whose methods stay pure, leaving the final classes abstract.
class RequestChatMessageBase : public ChatMessageBase, public virtual IRequestChatMessage {
public:
    // data must not be null: the getters read through it unchecked. sender is returned as given.
    RequestChatMessageBase(std::shared_ptr<const HelpsRequestData> data, std::shared_ptr<ITeamUser> sender)
        : requestData_(std::move(data)), sender_(std::move(sender)) {}
    std::string Id() const override { return requestData_->Id; }
    std::string CreatedAt() const override { return requestData_->CreatedAt; }
    std::string MessageText() const override { return ""; }
    std::shared_ptr<ITeamUser> Sender() const override { return sender_; }
    // Needed because ChatMessageBase overrides Equals just for its own IChatMessage part. Without
    // this line the one reached through IRequestChatMessage would stay pure virtual.
    bool Equals(const IChatMessage* other) const override { return ChatMessageBase::Equals(other); }
    // Counts contributor ids, not distinct people: ids {A, A, B} give 3.
    std::int32_t AmountReceived() const override {
        return static_cast<std::int32_t>(requestData_->ContributorIds.size());
    }
    std::vector<std::string> ContributorIds() const override { return requestData_->ContributorIds; }
    bool HasProfileContributed(const std::string& profileId) const override;

protected:
    std::shared_ptr<const HelpsRequestData> requestData_;
    std::shared_ptr<ITeamUser> sender_;
};

class LivesRequestChatMessage final : public RequestChatMessageBase {
public:
    // The base is built before data_, so it copies the pointer first and data_ can then take it
    // over; both own the same record.
    LivesRequestChatMessage(std::shared_ptr<const LivesRequestData> data, std::shared_ptr<ITeamUser> sender)
        : RequestChatMessageBase(data, std::move(sender)), data_(std::move(data)) {}
    ChatMessageType Type() const override { return ChatMessageType::LifeRequest; }
    std::int32_t AmountRequested() const override { return data_->RequestedCount; }

private:
    std::shared_ptr<const LivesRequestData> data_;
};

class IBoostersRequestChatMessage : public virtual IRequestChatMessage {
public:
    virtual const std::vector<BoosterRequestTier>& Tiers() const = 0;
    virtual std::vector<GameItems::GameItemAmount> Boosters() const = 0;
    virtual bool HasReceivedMinimumHelps() const = 0;
};

class BoostersRequestChatMessage final : public RequestChatMessageBase, public IBoostersRequestChatMessage {
public:
    BoostersRequestChatMessage(std::shared_ptr<const BoostersRequestData> data,
                               std::shared_ptr<ITeamUser> sender)
        : RequestChatMessageBase(data, std::move(sender)), data_(std::move(data)) {}
    ChatMessageType Type() const override { return ChatMessageType::BoosterRequest; }
    // The last tier is the full request: tiers needing 3, 6 and 10 helps give 10, no tiers give 0.
    std::int32_t AmountRequested() const override {
        return data_->Tiers.empty() ? 0 : data_->Tiers.back().Helps;
    }
    const std::vector<BoosterRequestTier>& Tiers() const override { return data_->Tiers; }
    std::vector<GameItems::GameItemAmount> Boosters() const override {
        return ItemListConverter::StringToGameItemAmounts(data_->RequestedBoosters);
    }
    // Measures against the first tier: with tiers of 3, 6 and 10, 2 helps are too few and 3 are
    // enough. Without tiers there is no minimum, so the answer is true; the empty check also keeps
    // front() off an empty vector, which would be undefined behaviour.
    bool HasReceivedMinimumHelps() const override {
        return data_->Tiers.empty() || AmountReceived() >= data_->Tiers.front().Helps;
    }

private:
    std::shared_ptr<const BoostersRequestData> data_;
};

class ILevelHelpRequestChatMessage : public virtual IRequestChatMessage {
public:
    virtual std::int32_t LevelIndex() const = 0;
    virtual const std::vector<LevelHelpAttemptData>& Attempts() const = 0;
    virtual bool Claimed() const = 0;
    virtual bool CanBeClaimed() const = 0;
    virtual bool ContainsSuccessfulAttempt() const = 0;
    virtual bool HasReachedMaxAttempts() const = 0;
    virtual bool HasAllAttemptsFailed() const = 0;
    virtual const LevelHelpAttemptData* GetFirstSuccessfulAttempt() const = 0;
};

class LevelHelpRequestChatMessage final : public RequestChatMessageBase, public ILevelHelpRequestChatMessage {
public:
    LevelHelpRequestChatMessage(std::shared_ptr<const LevelHelpsRequestData> data,
                                std::shared_ptr<ITeamUser> sender)
        : RequestChatMessageBase(data, std::move(sender)), data_(std::move(data)) {}
    ChatMessageType Type() const override { return ChatMessageType::LevelHelpRequest; }
    std::int32_t AmountRequested() const override { return data_->RequestedCount; }
    std::int32_t LevelIndex() const override { return data_->LevelIndex; }
    const std::vector<LevelHelpAttemptData>& Attempts() const override { return data_->Attempts; }
    bool Claimed() const override { return data_->Claimed; }
    // One success is enough, and so is using up the attempts without one. With 3 asked for, a
    // single success can be claimed, 2 failures cannot, 3 failures can. Once Claimed, the answer
    // is false whatever the attempts.
    bool CanBeClaimed() const override {
        return !Claimed() && (ContainsSuccessfulAttempt() || HasReachedMaxAttempts());
    }
    bool ContainsSuccessfulAttempt() const override { return GetFirstSuccessfulAttempt() != nullptr; }
    // Counts Attempts rather than AmountReceived, so tries by helpers without an id use up the
    // limit too. A request for 0 attempts has reached it from the start.
    bool HasReachedMaxAttempts() const override {
        return static_cast<std::int32_t>(data_->Attempts.size()) >= AmountRequested();
    }
    // False while tries are left, even if those so far failed: 2 failures out of 3 asked for are
    // not enough.
    bool HasAllAttemptsFailed() const override {
        return HasReachedMaxAttempts() && !ContainsSuccessfulAttempt();
    }
    const LevelHelpAttemptData* GetFirstSuccessfulAttempt() const override;
    std::shared_ptr<const LevelHelpsRequestData> GetData() const { return data_; }

private:
    std::shared_ptr<const LevelHelpsRequestData> data_;
};

// Reads one kind of request out of a chat answer. The three implementations below each look at a
// different list, so covering lives, boosters and level help takes all three.
class IRequestChatMessagesExtractor {
public:
    virtual ~IRequestChatMessagesExtractor() = default;
    virtual std::vector<std::shared_ptr<IRequestChatMessage>>
    ExtractMessages(const KorvaneCloud::Api::GetTeamChatResult& answer) = 0;
};

class RequestChatMessagesExtractorBase : public IRequestChatMessagesExtractor {
public:
    explicit RequestChatMessagesExtractorBase(std::shared_ptr<ITeamUserFactory> teamUserFactory)
        : teamUserFactory_(std::move(teamUserFactory)) {}

protected:
    // Builds a user even when data holds no sender, from the empty profile. teamUserFactory_ is
    // dereferenced unchecked and must be set.
    std::shared_ptr<ITeamUser> CreateSender(const HelpsRequestData& data) const;
    std::shared_ptr<ITeamUserFactory> teamUserFactory_;
};

class LivesRequestChatMessagesExtractor final : public RequestChatMessagesExtractorBase {
public:
    using RequestChatMessagesExtractorBase::RequestChatMessagesExtractorBase;
    std::vector<std::shared_ptr<IRequestChatMessage>>
    ExtractMessages(const KorvaneCloud::Api::GetTeamChatResult& answer) override;
};

class BoosterRequestChatMessagesExtractor final : public RequestChatMessagesExtractorBase {
public:
    using RequestChatMessagesExtractorBase::RequestChatMessagesExtractorBase;
    std::vector<std::shared_ptr<IRequestChatMessage>>
    ExtractMessages(const KorvaneCloud::Api::GetTeamChatResult& answer) override;
};

class LevelHelpRequestChatMessagesExtractor final : public RequestChatMessagesExtractorBase {
public:
    using RequestChatMessagesExtractorBase::RequestChatMessagesExtractorBase;
    std::vector<std::shared_ptr<IRequestChatMessage>>
    ExtractMessages(const KorvaneCloud::Api::GetTeamChatResult& answer) override;
};

class IRequestChatMessageExtractorRepository {
public:
    virtual ~IRequestChatMessageExtractorRepository() = default;
    virtual void AddExtractor(std::shared_ptr<IRequestChatMessagesExtractor> extractor) = 0;
    virtual const std::vector<std::shared_ptr<IRequestChatMessagesExtractor>>& GetExtractors() const = 0;
};

class RequestChatMessageExtractorRepository final : public IRequestChatMessageExtractorRepository {
public:
    void AddExtractor(std::shared_ptr<IRequestChatMessagesExtractor> extractor) override {
        extractors_.push_back(std::move(extractor));
    }
    // Refers to the live list: adding an extractor while walking it may invalidate the iterators.
    const std::vector<std::shared_ptr<IRequestChatMessagesExtractor>>& GetExtractors() const override {
        return extractors_;
    }

private:
    std::vector<std::shared_ptr<IRequestChatMessagesExtractor>> extractors_;
};

// The member a request or chat line names, made from its sender profile (none: an empty profile).
std::shared_ptr<ITeamUser> CreateSenderMember(ITeamUserFactory& factory,
                                              const std::shared_ptr<ProfileData>& sender);

} // namespace KorvaneModules::Teams
