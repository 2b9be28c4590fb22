/*
 * Refreshes the inbox and then the chat, round after round, while a team member has the teams
 * screen open. Signals from the view and the account start or stop the fiber through SetInterval.
 * The chat's start signal sets the time stamp the loop waits on, so a chat synchronization begun
 * elsewhere also pushes the next round back.
 */
#include "social/team_inbox/PeriodicSynchronizer.h"

#include "social/team_chat/ChatModel.h"
#include "social/team_views/TeamsAccess.h"
#include "social/teams/TeamCache.h"
#include "social/teams/TeamEvents.h"
#include "social/teams/TeamInboxItems.h"

namespace KorvaneModules::Teams {

// Building only subscribes: the fiber waits for the first view or team signal.
PeriodicChatAndInboxSynchronizer::PeriodicChatAndInboxSynchronizer(
    std::shared_ptr<IChat> chat, std::shared_ptr<IInbox> inbox,
    std::shared_ptr<ITeamUserAccount> teamUserAccount, std::shared_ptr<ITeamViewState> teamViewState,
    std::shared_ptr<ITime> time)
    : chat_(std::move(chat)), inbox_(std::move(inbox)), teamUserAccount_(std::move(teamUserAccount)),
      teamViewState_(std::move(teamViewState)), time_(std::move(time)) {
    chatStarted_ = chat_->SynchronizationStarted().Subscribe(
        [this] { lastChatSynchronizationTimestamp_ = time_->GetSecondsSinceSessionStart(); });
    viewChanged_ = teamViewState_->StateChanged().Subscribe([this] { SetInterval(); });
    teamChanged_ = teamUserAccount_->TeamChanged().Subscribe([this] { SetInterval(); });
}

void PeriodicChatAndInboxSynchronizer::SetInterval() {
    if (teamUserAccount_->IsTeamMember() && teamViewState_->IsOpen())
        periodicSynchronizationFiber_.Start(SynchronizePeriodically(IntervalInSeconds));
    else
        periodicSynchronizationFiber_.Terminate();
}

Fibers::Routine PeriodicChatAndInboxSynchronizer::SynchronizePeriodically(float intervalInSecond) {
    co_yield nullptr;
    for (;;) {
        // Equality still waits: after a start at 42 s the loop keeps yielding at 52 s and goes on
        // once the clock is past it.
        while (time_->GetSecondsSinceSessionStart() - lastChatSynchronizationTimestamp_ <= intervalInSecond)
            co_yield nullptr;
        inbox_->Synchronize();
        co_yield inbox_->WaitForSynchronization();
        chat_->Synchronize();
        co_yield chat_->WaitForSynchronization();
        co_yield nullptr;
    }
}

} // namespace KorvaneModules::Teams
