/*
 * Keeps the chat's text and request messages in two repositories and brings them up to date from
 * the server. A synchronization fetches the full chat or what is new, passes the messages through
 * the filters and stores them. Chat starts it for team members alone, passes its signals on and
 * reads the same repositories for its lists. A team change empties both, so the next
 * synchronization asks for the full chat again.
 */
#include "social/team_chat/ChatModel.h"

#include "core/fibers/FiberHelper.h"
#include "social/teams/TeamCache.h"

namespace KorvaneModules::Teams {

void CombinedChatFilter::RegisterFilter(std::shared_ptr<IChatFilter> chatFilter) {
    if (!chatFilter) return;
    // Compares pointers: two separate filters of the same kind are both kept.
    if (std::find(chatFilters.begin(), chatFilters.end(), chatFilter) != chatFilters.end()) return;
    chatFilters.push_back(std::move(chatFilter));
}

Fibers::Routine ChatSynchronizer::Synchronize() {
    auto result = std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<GetChatMessagesResult>>>();
    // Only the text store decides: request messages are replaced on every answer anyway.
    if (textChatRepository->IsEmpty()) {
        co_yield teamOperations->GetFullChat(result);
    } else {
        const auto latest = textChatRepository->GetLatestMessage();
        co_yield teamOperations->GetChatSinceMessage(latest->Id(), latest->CreatedAt(), result);
    }
    const auto answer = result->value;
    // Leaves before anything is changed, so a failed fetch keeps the old messages and member
    // count, and the next run asks from the same latest message.
    if (!answer || !answer->DidCompleteWithoutErrors()) co_return;
    onlineMembersCounter->SetOnlineMembersCount(answer->OnlineMembersCount);
    // Has to come before AddMessages, or it would delete the texts that have just arrived.
    if (answer->FullRefresh) textChatRepository->DeleteAll();
    textChatRepository->AddMessages(combinedChatFilter->FilterMessages(answer->TextMessages));
    // Requests are replaced as a whole, so one that the answer no longer lists disappears. With 40
    // texts and 3 requests stored, an answer without FullRefresh that brings 2 new texts and 1
    // request leaves 42 and 1, if the filters let them through.
    requestChatRepository->DeleteAll();
    requestChatRepository->AddMessages(combinedChatFilter->FilterMessages(answer->RequestMessages));
}

Chat::Chat(std::shared_ptr<ITeamChatOperations> teamOperations,
           std::shared_ptr<TextChatRepository> textChatRepository,
           std::shared_ptr<RequestChatRepository> requestChatRepository,
           std::shared_ptr<ISorter<IChatMessage>> chatSorter, std::shared_ptr<ISynchronizer> chatSynchronizer,
           std::shared_ptr<IReportedChatMessagesRepository> reportedChatMessagesRepository,
           std::shared_ptr<IOnlineMembersCounter> onlineMembersCounter,
           std::shared_ptr<ITeamUserAccount> teamUserAccount, ITeamEvents& teamEvents)
    : teamOperations(std::move(teamOperations)), textChatRepository(std::move(textChatRepository)),
      requestChatRepository(std::move(requestChatRepository)), chatSorter(std::move(chatSorter)),
      chatSynchronizer(std::move(chatSynchronizer)),
      reportedChatMessagesRepository(std::move(reportedChatMessagesRepository)),
      onlineMembersCounter(std::move(onlineMembersCounter)), teamUserAccount(std::move(teamUserAccount)) {
    // The this-> is needed: the parameter of the same name has been moved from and is null by now.
    started_ = this->chatSynchronizer->SynchronizationStarted().Subscribe(
        [this] { synchronizationStarted_.Raise(); });
    ended_ =
        this->chatSynchronizer->SynchronizationEnded().Subscribe([this] { synchronizationEnded_.Raise(); });
    teamChanged_ = teamEvents.TeamChangedSinceLastSync().Subscribe([this] { DeleteMessages(); });
}

void Chat::Synchronize() {
    if (teamUserAccount->IsTeamMember()) chatSynchronizer->StartSynchronizing();
}

Fibers::Routine Chat::WaitForSynchronization() {
    // Outside a team Synchronize starts nothing, so there is nothing to wait for; the routine
    // still yields one fixed wait before it ends.
    if (teamUserAccount->IsTeamMember())
        co_yield chatSynchronizer->WaitForSynchronization();
    else
        co_yield Fibers::FiberHelper::Wait(10);
}

Fibers::Routine Chat::SendMessage(std::string message, Answer<bool> result) {
    co_yield teamOperations->SendChatMessage(std::move(message), std::move(result));
}

bool Chat::HasMessages() const {
    return !textChatRepository->IsEmpty() || !requestChatRepository->IsEmpty();
}

std::vector<std::shared_ptr<IChatMessage>> Chat::AllUnsorted() const {
    auto all = textChatRepository->GetAll();
    for (auto& request : requestChatRepository->GetAll())
        all.push_back(std::move(request));
    return all;
}

std::vector<std::shared_ptr<IChatMessage>> Chat::GetAllMessages() const {
    return chatSorter->Sort(AllUnsorted());
}

std::vector<std::shared_ptr<IChatMessage>> Chat::GetUnreportedMessages() const {
    auto all = AllUnsorted();
    // Works on the local copy, so reported messages stay stored and GetAllMessages still lists
    // them. The check goes by id, so a message fetched again under the same id stays hidden here.
    std::erase_if(all, [this](const std::shared_ptr<IChatMessage>& m) {
        return reportedChatMessagesRepository->IsMessageReported(m->Id());
    });
    return chatSorter->Sort(all);
}

void Chat::DeleteMessages() {
    textChatRepository->DeleteAll();
    requestChatRepository->DeleteAll();
}

void Chat::ReportMessage(const IChatMessage& message) {
    reportedChatMessagesRepository->AddReportedMessage(message);
}

std::shared_ptr<IChatMessage> Chat::GetLatestMessage() const {
    auto text = textChatRepository->GetLatestMessage();
    auto request = requestChatRepository->GetLatestMessage();
    return comparer_.IsTimeALaterThanTimeB(text->CreatedAt(), request->CreatedAt()) ? text : request;
}

} // namespace KorvaneModules::Teams
