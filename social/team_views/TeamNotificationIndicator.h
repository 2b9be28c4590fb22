#pragma once

#include "boot/component_lifecycle/ComponentLifecycleHandler.h"
#include "boot/component_lifecycle/LifecycleBroadcasting.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"

#include <memory>
#include <vector>

namespace KorvaneModules::Teams {

class IInbox;
class ITeamUserAccount;

// Whether the chat holds messages the player has not seen; the new chat message tracker answers.
class IUnreadChatMessages {
public:
    virtual ~IUnreadChatMessages() = default;
    virtual bool HasUnreadMessages() const = 0;
};

// A badge on screens outside the team view that lights when something in the team waits.
class TeamNotificationIndicatorWidget final : public ComponentLifecycle::ComponentLifecycleBroadcaster {
public:
    Engine::Ref<Engine::GameObject> indicator;
    void Show();
    void Hide();
};

// A member's badge lights for anything in the team inbox but received lives, else for unseen
// chat messages; a player without a team never sees it.
class TeamNotificationIndicatorWidgetController final
    : public ComponentLifecycle::ComponentLifecycleHandler<TeamNotificationIndicatorWidget> {
public:
    // `updates`: the chat's synchronization ends and the chat view's changes.
    TeamNotificationIndicatorWidgetController(std::shared_ptr<IInbox> inbox,
                                              const std::vector<Engine::Signal<>*>& updates,
                                              std::shared_ptr<ITeamUserAccount> teamUserAccount,
                                              std::shared_ptr<IUnreadChatMessages> chatMessageTracker);
    void InitializeComponent(TeamNotificationIndicatorWidget* widget) override;
    void TeardownComponent(TeamNotificationIndicatorWidget* widget) override;
    bool TeamHasNotification() const;

private:
    void Update();
    void Apply(TeamNotificationIndicatorWidget& widget) const;

    std::shared_ptr<IInbox> inbox_;
    std::shared_ptr<ITeamUserAccount> teamUserAccount_;
    std::shared_ptr<IUnreadChatMessages> chatMessageTracker_;
    std::vector<TeamNotificationIndicatorWidget*> widgets_;
    std::vector<Engine::Subscription> subscriptions_;
};

} // namespace KorvaneModules::Teams
