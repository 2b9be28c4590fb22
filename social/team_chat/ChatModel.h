#pragma once

#include "core/fibers/Fiber.h"
#include "core/fibers/Routine.h"
#include "platform/engine/core/Signal.h"
#include "social/teams/ChatMessages.h"
#include "social/teams/TeamEvents.h"
#include "social/teams/TeamOperations.h"
#include "social/teams/TeamRequests.h"
#include "social/teams/TeamSorters.h"
#include "social/teams/operations/TeamActionOperations.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace KorvaneModules::Teams {

class ITeamUserAccount;

// A set of messages keyed by id; adding an id already held keeps the stored message.
template <class T> class IChatRepository {
public:
    virtual ~IChatRepository() = default;
    virtual bool IsEmpty() const = 0;
    // A new list, in no defined order.
    virtual std::vector<std::shared_ptr<T>> GetAll() const = 0;
    virtual void DeleteAll() = 0;
    virtual void AddMessages(const std::vector<std::shared_ptr<T>>& messages) = 0;
    // The latest by CreatedAt, the first met on a tie; the null chat message when none is dated.
    virtual std::shared_ptr<IChatMessage> GetLatestMessage() const = 0;
};

// Empties itself when the player joins or leaves a team: the next fetch is then a full one.
template <class T> class ChatRepository final : public IChatRepository<T> {
public:
    explicit ChatRepository(ITeamEvents& teamEvents)
        : joined_(teamEvents.PlayerJoinedTeam().Subscribe([this] { DeleteAll(); })),
          left_(teamEvents.PlayerLeftTeam().Subscribe([this] { DeleteAll(); })) {}
    ChatRepository(const ChatRepository&) = delete;
    ChatRepository& operator=(const ChatRepository&) = delete;

    bool IsEmpty() const override { return messages_.empty(); }
    std::vector<std::shared_ptr<T>> GetAll() const override { return messages_; }
    void DeleteAll() override { messages_.clear(); }
    void AddMessages(const std::vector<std::shared_ptr<T>>& messages) override {
        for (const auto& message : messages) {
            if (!message) continue;
            const std::string id = message->Id();
            const bool held = std::any_of(messages_.begin(), messages_.end(),
                                          [&](const std::shared_ptr<T>& m) { return m->Id() == id; });
            if (!held) messages_.push_back(message);
        }
    }
    std::shared_ptr<IChatMessage> GetLatestMessage() const override {
        // Starting from the null message, an undated message is never the latest.
        std::shared_ptr<IChatMessage> latest = ChatMessageBase::Null();
        for (const auto& message : messages_)
            if (comparer_.IsTimeALaterThanTimeB(message->CreatedAt(), latest->CreatedAt())) latest = message;
        return latest;
    }

private:
    std::vector<std::shared_ptr<T>> messages_;
    TimestampComparer comparer_;
    Engine::Subscription joined_, left_;
};

class IOnlineMembersCounter {
public:
    virtual ~IOnlineMembersCounter() = default;
    virtual void SetOnlineMembersCount(std::int32_t count) = 0;
    virtual std::int32_t GetOnlineMembersCount() const = 0;
};

class OnlineMembersCounter final : public IOnlineMembersCounter {
public:
    void SetOnlineMembersCount(std::int32_t count) override { onlineMembersCount = count; }
    std::int32_t GetOnlineMembersCount() const override { return onlineMembersCount; }

private:
    std::int32_t onlineMembersCount = 0;
};

class IChatFilter {
public:
    virtual ~IChatFilter() = default;
    virtual bool ShouldExcludeMessage(const IChatMessage& message) const = 0;
};

class IChatFilterRegistry {
public:
    virtual ~IChatFilterRegistry() = default;
    // The same filter twice is kept once.
    virtual void RegisterFilter(std::shared_ptr<IChatFilter> chatFilter) = 0;
};

class ICombinedChatFilter {
public:
    virtual ~ICombinedChatFilter() = default;
    // The messages no registered filter excludes, in their order.
    virtual std::vector<std::shared_ptr<IChatMessage>>
    FilterMessages(const std::vector<std::shared_ptr<IChatMessage>>& messages) const = 0;
    virtual std::vector<std::shared_ptr<IRequestChatMessage>>
    FilterMessages(const std::vector<std::shared_ptr<IRequestChatMessage>>& messages) const = 0;
};

// No package of the game registers a filter: an extension point for others.
class CombinedChatFilter final : public ICombinedChatFilter, public IChatFilterRegistry {
public:
    void RegisterFilter(std::shared_ptr<IChatFilter> chatFilter) override;
    std::vector<std::shared_ptr<IChatMessage>>
    FilterMessages(const std::vector<std::shared_ptr<IChatMessage>>& messages) const override {
        return Filter(messages);
    }
    std::vector<std::shared_ptr<IRequestChatMessage>>
    FilterMessages(const std::vector<std::shared_ptr<IRequestChatMessage>>& messages) const override {
        return Filter(messages);
    }

private:
    template <class T>
    std::vector<std::shared_ptr<T>> Filter(const std::vector<std::shared_ptr<T>>& messages) const {
        std::vector<std::shared_ptr<T>> kept;
        for (const auto& message : messages) {
            const bool excluded =
                std::any_of(chatFilters.begin(), chatFilters.end(),
                            [&](const auto& filter) { return filter->ShouldExcludeMessage(*message); });
            if (!excluded) kept.push_back(message);
        }
        return kept;
    }
    std::vector<std::shared_ptr<IChatFilter>> chatFilters;
};

class IReportedChatMessagesRepository {
public:
    virtual ~IReportedChatMessagesRepository() = default;
    virtual void AddReportedMessage(const IChatMessage& message) = 0;
    virtual bool IsMessageReported(const std::string& messageId) const = 0;
};

using TextChatRepository = IChatRepository<IChatMessage>;
using RequestChatRepository = IChatRepository<IRequestChatMessage>;

// Brings both stores up to date: a full fetch while no text message is held, else the messages
// after the latest one; request messages are replaced as a whole. A failed fetch changes nothing.
class ChatSynchronizer final : public SynchronizerBase {
public:
    ChatSynchronizer(std::shared_ptr<ITeamChatOperations> teamOperations,
                     std::shared_ptr<IOnlineMembersCounter> onlineMembersCounter,
                     std::shared_ptr<TextChatRepository> textChatRepository,
                     std::shared_ptr<RequestChatRepository> requestChatRepository,
                     std::shared_ptr<ICombinedChatFilter> combinedChatFilter)
        : teamOperations(std::move(teamOperations)), onlineMembersCounter(std::move(onlineMembersCounter)),
          textChatRepository(std::move(textChatRepository)),
          requestChatRepository(std::move(requestChatRepository)),
          combinedChatFilter(std::move(combinedChatFilter)) {}

protected:
    Fibers::Routine Synchronize() override;

private:
    std::shared_ptr<ITeamChatOperations> teamOperations;
    std::shared_ptr<IOnlineMembersCounter> onlineMembersCounter;
    std::shared_ptr<TextChatRepository> textChatRepository;
    std::shared_ptr<RequestChatRepository> requestChatRepository;
    std::shared_ptr<ICombinedChatFilter> combinedChatFilter;
};

class IChat {
public:
    virtual ~IChat() = default;
    virtual Engine::Signal<>& SynchronizationStarted() = 0;
    virtual Engine::Signal<>& SynchronizationEnded() = 0;
    virtual void Synchronize() = 0;
    virtual Fibers::Routine WaitForSynchronization() = 0;
    virtual Fibers::Routine SendMessage(std::string message, Answer<bool> result) = 0;
    virtual bool HasMessages() const = 0;
    virtual std::vector<std::shared_ptr<IChatMessage>> GetAllMessages() const = 0;
    virtual std::vector<std::shared_ptr<IChatMessage>> GetUnreportedMessages() const = 0;
    virtual void DeleteMessages() = 0;
    virtual void ReportMessage(const IChatMessage& message) = 0;
    virtual std::shared_ptr<IChatMessage> GetLatestMessage() const = 0;
    virtual std::int32_t GetOnlineMembersCount() const = 0;
};

// The team's chat in memory: only the reported ids outlive a run, so a restart fetches it whole.
class Chat final : public IChat {
public:
    Chat(std::shared_ptr<ITeamChatOperations> teamOperations,
         std::shared_ptr<TextChatRepository> textChatRepository,
         std::shared_ptr<RequestChatRepository> requestChatRepository,
         std::shared_ptr<ISorter<IChatMessage>> chatSorter, std::shared_ptr<ISynchronizer> chatSynchronizer,
         std::shared_ptr<IReportedChatMessagesRepository> reportedChatMessagesRepository,
         std::shared_ptr<IOnlineMembersCounter> onlineMembersCounter,
         std::shared_ptr<ITeamUserAccount> teamUserAccount, ITeamEvents& teamEvents);
    Chat(const Chat&) = delete;
    Chat& operator=(const Chat&) = delete;

    Engine::Signal<>& SynchronizationStarted() override { return synchronizationStarted_; }
    Engine::Signal<>& SynchronizationEnded() override { return synchronizationEnded_; }
    // Only for a team member.
    void Synchronize() override;
    // Without a team: ten seconds of game time, so a caller's loop does not spin.
    Fibers::Routine WaitForSynchronization() override;
    // The sent message arrives with the next synchronization.
    Fibers::Routine SendMessage(std::string message, Answer<bool> result) override;
    bool HasMessages() const override;
    std::vector<std::shared_ptr<IChatMessage>> GetAllMessages() const override;
    std::vector<std::shared_ptr<IChatMessage>> GetUnreportedMessages() const override;
    void DeleteMessages() override;
    void ReportMessage(const IChatMessage& message) override;
    // On a tie (or unparsable stamps) the request message wins.
    std::shared_ptr<IChatMessage> GetLatestMessage() const override;
    std::int32_t GetOnlineMembersCount() const override {
        return onlineMembersCounter->GetOnlineMembersCount();
    }

private:
    std::vector<std::shared_ptr<IChatMessage>> AllUnsorted() const;

    std::shared_ptr<ITeamChatOperations> teamOperations;
    std::shared_ptr<TextChatRepository> textChatRepository;
    std::shared_ptr<RequestChatRepository> requestChatRepository;
    std::shared_ptr<ISorter<IChatMessage>> chatSorter;
    std::shared_ptr<ISynchronizer> chatSynchronizer;
    std::shared_ptr<IReportedChatMessagesRepository> reportedChatMessagesRepository;
    std::shared_ptr<IOnlineMembersCounter> onlineMembersCounter;
    std::shared_ptr<ITeamUserAccount> teamUserAccount;
    Engine::Signal<> synchronizationStarted_, synchronizationEnded_;
    Engine::Subscription started_, ended_, teamChanged_;
    TimestampComparer comparer_;
};

} // namespace KorvaneModules::Teams
