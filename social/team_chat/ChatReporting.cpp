/*
 * Records which chat messages the player reported and sends each report to analytics. The
 * constructor reads the ids from storage once, and later lookups use only the list in memory. A
 * new report goes to analytics first, then into the list, and then the whole list is written back
 * as one text.
 */
#include "social/team_chat/ChatReporting.h"

#include "core/signed_prefs/ILocalStorageString.h"
#include "social/teams/TeamCache.h"

#include <algorithm>

namespace KorvaneModules::Teams {

using JSON::Value;

std::vector<KorvaneAnalytics::EventParameter> ChatMessageReportedEvent::Parameters() const {
    auto parameters = TeamEventBase::Parameters();
    parameters.push_back({"MessageId", Value(MessageId), true});
    parameters.push_back({"MessageSenderProfileId", Value(MessageSenderProfileId), true});
    parameters.push_back({"Message", Value(Message), true});
    return parameters;
}

void TeamChatAnalyticsReporter::ChatMessageReported(const std::string& teamId,
                                                    const IChatMessage& chatMessage) {
    // A message without a sender is still reported, with an empty sender id.
    const auto sender = chatMessage.Sender();
    analytics->LogEvent(std::make_shared<ChatMessageReportedEvent>(
        teamId, chatMessage.Id(), sender ? sender->Id() : std::string(), chatMessage.MessageText()));
}

ReportedChatMessagesRepository::ReportedChatMessagesRepository(
    std::shared_ptr<KorvanePrefs::ILocalStorageString> reportedMessagesStorage,
    std::shared_ptr<ITeamUserAccount> teamUserAccount,
    std::shared_ptr<ITeamChatAnalyticsReporter> analyticsReporter)
    : reportedMessagesStorage(std::move(reportedMessagesStorage)),
      teamUserAccount(std::move(teamUserAccount)), analyticsReporter(std::move(analyticsReporter)) {
    // The parameter of the same name has been moved from and is null by now, so this-> is needed
    // to reach the member.
    if (this->reportedMessagesStorage && this->reportedMessagesStorage->Exists())
        reportedMessageIds = Parse(this->reportedMessagesStorage->Load());
}

// Empty pieces are dropped: "a,,b" gives a and b, and "a," gives only a. An empty text gives no
// ids.
std::vector<std::string> ReportedChatMessagesRepository::Parse(const std::string& stored) {
    std::vector<std::string> ids;
    std::size_t start = 0;
    while (start <= stored.size()) {
        const std::size_t comma = stored.find(',', start);
        const std::size_t end = comma == std::string::npos ? stored.size() : comma;
        if (end > start) ids.push_back(stored.substr(start, end - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return ids;
}

// Parse undoes this only while no id holds a comma.
std::string ReportedChatMessagesRepository::Join(const std::vector<std::string>& ids) {
    std::string joined;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (i > 0) joined += ',';
        joined += ids[i];
    }
    return joined;
}

void ReportedChatMessagesRepository::AddReportedMessage(const IChatMessage& message) {
    const auto team = teamUserAccount ? teamUserAccount->MyTeam() : nullptr;
    analyticsReporter->ChatMessageReported(team ? team->Id() : std::string(), message);
    reportedMessageIds.push_back(message.Id());
    // Without storage the report still counts, but only until this object goes.
    if (reportedMessagesStorage) reportedMessagesStorage->Save(Join(reportedMessageIds));
}

bool ReportedChatMessagesRepository::IsMessageReported(const std::string& messageId) const {
    return std::find(reportedMessageIds.begin(), reportedMessageIds.end(), messageId) !=
           reportedMessageIds.end();
}

} // namespace KorvaneModules::Teams
