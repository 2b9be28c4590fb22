#pragma once

#include "platform/engine/core/Signal.h"

#include <cstdint>

namespace KorvaneModules::Teams {

// The lives team mates sent that wait in the player's team inbox.
class ILifeInboxItemRetriever {
public:
    virtual ~ILifeInboxItemRetriever() = default;
    virtual std::int32_t GetUnclaimedItemCount() = 0;
};

// Until the game has teams, nothing ever waits in the inbox.
class EmptyLifeInbox final : public ILifeInboxItemRetriever {
public:
    std::int32_t GetUnclaimedItemCount() override { return 0; }
};

// How the team inbox shown inside the lives screen asks the screen to close, and whether it hides
// its way to the team tab while a level is waiting behind the screen.
class ILivesViewCloseRequest {
public:
    virtual ~ILivesViewCloseRequest() = default;
    virtual Engine::Signal<>& CloseRequested() = 0;
    virtual bool HideGoToTeamsInInbox() const = 0;
    virtual void SetHideGoToTeamsInInbox(bool hide) = 0;
    virtual void RequestClose() = 0;
};

class LivesViewCloseRequest final : public ILivesViewCloseRequest {
public:
    Engine::Signal<>& CloseRequested() override { return closeRequested_; }
    bool HideGoToTeamsInInbox() const override { return hideGoToTeamsInInbox_; }
    void SetHideGoToTeamsInInbox(bool hide) override { hideGoToTeamsInInbox_ = hide; }
    void RequestClose() override { closeRequested_.Raise(); }

private:
    Engine::Signal<> closeRequested_;
    bool hideGoToTeamsInInbox_ = false;
};

} // namespace KorvaneModules::Teams
