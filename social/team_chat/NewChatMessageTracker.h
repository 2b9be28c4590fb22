#pragma once

#include "platform/engine/core/Signal.h"

#include <memory>
#include <string>

namespace KorvaneModules::KorvanePrefs {
class ILocalStorageString;
}

namespace KorvaneModules::Teams {

class IChat;
class ITeamUserAccount;
class ITimestampComparer;
class ITeamViewState;
class IViewChatState;

// When the player last looked at the chat ("Teams"/"ChatLastSeenAt", universal time in the "o"
// form), and whether a message of another member came after it.
class NewChatMessageTracker final {
public:
    static constexpr const char* Domain = "Teams";
    static constexpr const char* Key = "ChatLastSeenAt";

    // A missing or unreadable stored time reads as never seen.
    NewChatMessageTracker(std::shared_ptr<IChat> chat, std::shared_ptr<ITeamUserAccount> teamUserAccount,
                          std::shared_ptr<ITimestampComparer> timestampComparer,
                          std::shared_ptr<IViewChatState> viewChatState,
                          std::shared_ptr<KorvanePrefs::ILocalStorageString> storageString,
                          std::shared_ptr<ITeamViewState> teamViewState);
    NewChatMessageTracker(const NewChatMessageTracker&) = delete;
    NewChatMessageTracker& operator=(const NewChatMessageTracker&) = delete;
    // Nothing is unread while the chat is in view.
    bool HasUnreadMessages() const;
    const std::string& LastSeenChatAt() const { return lastSeenChatAt_; }

private:
    bool IsChatInView() const;
    void OnSeen();

    std::shared_ptr<IChat> chat_;
    std::shared_ptr<ITeamUserAccount> teamUserAccount_;
    std::shared_ptr<ITimestampComparer> timestampComparer_;
    std::shared_ptr<IViewChatState> viewChatState_;
    std::shared_ptr<KorvanePrefs::ILocalStorageString> storageString_;
    std::shared_ptr<ITeamViewState> teamViewState_;
    std::string lastSeenChatAt_;
    Engine::Subscription teamView_, chatView_, synchronized_;
};

} // namespace KorvaneModules::Teams
