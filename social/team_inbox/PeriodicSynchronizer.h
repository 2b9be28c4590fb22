#pragma once

#include "core/fibers/Fiber.h"
#include "core/fibers/Routine.h"
#include "platform/engine/core/Signal.h"

#include <memory>

namespace KorvaneModules::Teams {

class IChat;
class IInbox;
class ITeamUserAccount;
class ITeamViewState;
class ITime;

// While a member has the teams screen open: the inbox, then the chat, once more than ten seconds
// of real time have passed since the last chat synchronization started (whoever started it).
// Membership is asked when the screen opens or closes and whenever the player's team changes, so a
// player who joins or creates a team from the open screen hears it without leaving the screen.
class PeriodicChatAndInboxSynchronizer {
public:
    static constexpr float IntervalInSeconds = 10.0f;

    PeriodicChatAndInboxSynchronizer(std::shared_ptr<IChat> chat, std::shared_ptr<IInbox> inbox,
                                     std::shared_ptr<ITeamUserAccount> teamUserAccount,
                                     std::shared_ptr<ITeamViewState> teamViewState,
                                     std::shared_ptr<ITime> time);
    PeriodicChatAndInboxSynchronizer(const PeriodicChatAndInboxSynchronizer&) = delete;
    PeriodicChatAndInboxSynchronizer& operator=(const PeriodicChatAndInboxSynchronizer&) = delete;
    bool IsRunning() const { return !periodicSynchronizationFiber_.IsTerminated(); }

private:
    void SetInterval();
    Fibers::Routine SynchronizePeriodically(float intervalInSecond);

    std::shared_ptr<IChat> chat_;
    std::shared_ptr<IInbox> inbox_;
    std::shared_ptr<ITeamUserAccount> teamUserAccount_;
    std::shared_ptr<ITeamViewState> teamViewState_;
    std::shared_ptr<ITime> time_;
    float lastChatSynchronizationTimestamp_ = 0.0f;
    Fibers::Fiber periodicSynchronizationFiber_{Fibers::FiberBucket::Update};
    Engine::Subscription chatStarted_, viewChanged_, teamChanged_;
};

} // namespace KorvaneModules::Teams
