#pragma once

#include "core/analytics/IAnalytics.h"
#include "social/team_chat/ChatModel.h"
#include "social/teams/TeamOperations.h"

#include <memory>
#include <string>
#include <vector>

namespace KorvaneModules::KorvanePrefs {
class ILocalStorageString;
}

namespace KorvaneModules::Teams {

class ITeamUserAccount;

// "teamMessageReported": carries the text the player saw, so it goes to analytics and nowhere else.
class ChatMessageReportedEvent final : public TeamEventBase {
public:
    ChatMessageReportedEvent(std::string teamId, std::string messageId, std::string senderProfileId,
                             std::string message)
        : TeamEventBase(std::move(teamId)), MessageId(std::move(messageId)),
          MessageSenderProfileId(std::move(senderProfileId)), Message(std::move(message)) {}
    std::string EventName() const override { return "teamMessageReported"; }
    std::vector<KorvaneAnalytics::EventParameter> Parameters() const override;
    std::string MessageId, MessageSenderProfileId, Message;
};

class ITeamChatAnalyticsReporter {
public:
    virtual ~ITeamChatAnalyticsReporter() = default;
    virtual void ChatMessageReported(const std::string& teamId, const IChatMessage& chatMessage) = 0;
};

class TeamChatAnalyticsReporter final : public ITeamChatAnalyticsReporter {
public:
    explicit TeamChatAnalyticsReporter(std::shared_ptr<Analytics::IAnalytics> analytics)
        : analytics(std::move(analytics)) {}
    void ChatMessageReported(const std::string& teamId, const IChatMessage& chatMessage) override;

private:
    std::shared_ptr<Analytics::IAnalytics> analytics;
};

// The ids the player reported, in report order, kept as one comma-joined text in the signed prefs
// ("Team"/"ReportedMessageIds"). No cap and no de-duplication: ids of every team stay.
class ReportedChatMessagesRepository final : public IReportedChatMessagesRepository {
public:
    static constexpr const char* Domain = "Team";
    static constexpr const char* Key = "ReportedMessageIds";

    // Reads the stored ids once; a missing or unreadable text is none.
    ReportedChatMessagesRepository(std::shared_ptr<KorvanePrefs::ILocalStorageString> reportedMessagesStorage,
                                   std::shared_ptr<ITeamUserAccount> teamUserAccount,
                                   std::shared_ptr<ITeamChatAnalyticsReporter> analyticsReporter);
    void AddReportedMessage(const IChatMessage& message) override;
    bool IsMessageReported(const std::string& messageId) const override;
    const std::vector<std::string>& ReportedMessageIds() const { return reportedMessageIds; }

    static std::vector<std::string> Parse(const std::string& stored);
    static std::string Join(const std::vector<std::string>& ids);

private:
    std::shared_ptr<KorvanePrefs::ILocalStorageString> reportedMessagesStorage;
    std::shared_ptr<ITeamUserAccount> teamUserAccount;
    std::shared_ptr<ITeamChatAnalyticsReporter> analyticsReporter;
    std::vector<std::string> reportedMessageIds;
};

} // namespace KorvaneModules::Teams
