#pragma once

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"
#include "social/teams/TeamInboxItems.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace KorvaneModules::Teams {

// The lives team mates sent that wait in the player's profile inbox, one item per life.
class ILifeInboxItemRetriever {
public:
    virtual ~ILifeInboxItemRetriever() = default;
    virtual std::int32_t GetUnclaimedItemCount() = 0;
    // New items on every call, in the profile inbox's order.
    virtual std::vector<std::shared_ptr<LifeInboxItem>> GetInboxItems() = 0;
};

class ILifeInboxItemConsumer {
public:
    virtual ~ILifeInboxItemConsumer() = default;
    // Below the lives that regenerate.
    virtual bool CanConsumeLife() = 0;
    // Consumes the item and gives its life in the same step; asks nothing of the lives maximum.
    virtual void ConsumeLife(const LifeInboxItem& item) = 0;
};

class ITeamLifeEvents {
public:
    virtual ~ITeamLifeEvents() = default;
    virtual Engine::Signal<>& LifeReceived() = 0;
    virtual Engine::Signal<>& LifeSent() = 0;
    virtual void InvokeLifeReceived() = 0;
    virtual void InvokeLifeSent() = 0;
};

class TeamLifeEvents final : public ITeamLifeEvents {
public:
    Engine::Signal<>& LifeReceived() override { return received_; }
    Engine::Signal<>& LifeSent() override { return sent_; }
    void InvokeLifeReceived() override { received_.Raise(); }
    void InvokeLifeSent() override { sent_.Raise(); }

private:
    Engine::Signal<> received_, sent_;
};

// The lives icon of the team view, shown only while the inbox tab is.
class ILivesIconHandler {
public:
    virtual ~ILivesIconHandler() = default;
    virtual void Show(bool active) = 0;
    virtual void SetIcon(Engine::GameObject* icon) = 0;
};

class LivesIconHandler final : public ILivesIconHandler {
public:
    // Nothing while no icon is stored or the stored one was destroyed.
    void Show(bool active) override {
        if (Engine::GameObject* icon = livesIcon_.get()) icon->SetActive(active);
    }
    void SetIcon(Engine::GameObject* icon) override { livesIcon_ = icon; }

private:
    Engine::Ref<Engine::GameObject> livesIcon_;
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
