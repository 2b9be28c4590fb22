/*
 * Decides whether the latest chat message is unread by comparing its creation time with the last
 * time the chat was in view. Three signals (team view, chat view, end of synchronization) feed
 * OnSeen, which stamps the current time in memory and in local storage if both views are showing.
 * HasUnreadMessages reads that stamp without changing it, so asking does not mark anything as
 * seen.
 */
#include "social/team_chat/NewChatMessageTracker.h"

#include "core/signed_prefs/ILocalStorageString.h"
#include "platform/system/DateTime.h"
#include "social/team_chat/ChatModel.h"
#include "social/team_chat/ChatTab.h"
#include "social/team_views/TeamsAccess.h"
#include "social/teams/TeamCache.h"
#include "social/teams/TeamSorters.h"

namespace KorvaneModules::Teams {

NewChatMessageTracker::NewChatMessageTracker(std::shared_ptr<IChat> chat,
                                             std::shared_ptr<ITeamUserAccount> teamUserAccount,
                                             std::shared_ptr<ITimestampComparer> timestampComparer,
                                             std::shared_ptr<IViewChatState> viewChatState,
                                             std::shared_ptr<KorvanePrefs::ILocalStorageString> storageString,
                                             std::shared_ptr<ITeamViewState> teamViewState)
    : chat_(std::move(chat)), teamUserAccount_(std::move(teamUserAccount)),
      timestampComparer_(std::move(timestampComparer)), viewChatState_(std::move(viewChatState)),
      storageString_(std::move(storageString)), teamViewState_(std::move(teamViewState)) {
    // The handlers capture this, so the tracker has to stay at one address; the deleted copy
    // operations keep it there.
    teamView_ = teamViewState_->StateChanged().Subscribe([this] { OnSeen(); });
    chatView_ = viewChatState_->StateChanged().Subscribe([this] { OnSeen(); });
    synchronized_ = chat_->SynchronizationEnded().Subscribe([this] { OnSeen(); });
    if (storageString_ && storageString_->Exists()) lastSeenChatAt_ = storageString_->Load();
}

bool NewChatMessageTracker::IsChatInView() const {
    return teamViewState_->IsOpen() && viewChatState_->IsBeingViewed();
}

void NewChatMessageTracker::OnSeen() {
    if (!IsChatInView()) return;
    lastSeenChatAt_ = System::DateTime::UtcNow().ToString("o");
    if (storageString_) storageString_->Save(lastSeenChatAt_);
}

bool NewChatMessageTracker::HasUnreadMessages() const {
    if (IsChatInView()) return false;
    const auto latest = chat_->GetLatestMessage();
    const std::string createdAt = latest->CreatedAt();
    if (createdAt.empty()) return false;
    // With a stamp of 10:00, a message from 10:05 is new and one from 9:55 is not; with no stamp,
    // a dated message counts as new.
    const bool isNew =
        lastSeenChatAt_.empty() || timestampComparer_->IsTimeALaterThanTimeB(createdAt, lastSeenChatAt_);
    const auto sender = latest->Sender();
    const auto me = teamUserAccount_->MyTeamUser();
    // A missing sender or account user makes this false, so such a message can still count as
    // unread.
    const bool mine = sender && me && sender->Id() == me->Id();
    return isNew && !mine;
}

} // namespace KorvaneModules::Teams
