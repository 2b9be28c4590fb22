/*
 * Keeps each registered badge widget lit or dark according to one answer, TeamHasNotification. A
 * widget is set once when it is initialized, then again on each signal the constructor subscribed
 * to, since those signals all run Update over the same widget list. The answer is not stored: it
 * is worked out from the account, the inbox and the chat tracker each time a widget is applied.
 */
#include "social/team_views/TeamNotificationIndicator.h"

#include "platform/engine/core/GameObject.h"
#include "social/teams/TeamCache.h"
#include "social/teams/TeamInboxItems.h"

#include <algorithm>

namespace KorvaneModules::Teams {

void TeamNotificationIndicatorWidget::Show() {
    if (Engine::GameObject* object = indicator.get()) object->SetActive(true);
}

void TeamNotificationIndicatorWidget::Hide() {
    if (Engine::GameObject* object = indicator.get()) object->SetActive(false);
}

TeamNotificationIndicatorWidgetController::TeamNotificationIndicatorWidgetController(
    std::shared_ptr<IInbox> inbox, const std::vector<Engine::Signal<>*>& updates,
    std::shared_ptr<ITeamUserAccount> teamUserAccount,
    std::shared_ptr<IUnreadChatMessages> chatMessageTracker)
    : ComponentLifecycleHandler(InitializationTiming::Creation), inbox_(std::move(inbox)),
      teamUserAccount_(std::move(teamUserAccount)), chatMessageTracker_(std::move(chatMessageTracker)) {
    // Null signals are skipped, but inbox_ is dereferenced right after and must be set.
    for (Engine::Signal<>* signal : updates)
        if (signal) subscriptions_.push_back(signal->Subscribe([this] { Update(); }));
    subscriptions_.push_back(inbox_->StateChanged().Subscribe([this] { Update(); }));
    subscriptions_.push_back(inbox_->ItemsUpdated().Subscribe([this] { Update(); }));
}

void TeamNotificationIndicatorWidgetController::InitializeComponent(TeamNotificationIndicatorWidget* widget) {
    widgets_.push_back(widget);
    // Without this, a widget created between two signals would keep the state it was built with
    // until the next one.
    Apply(*widget);
}

void TeamNotificationIndicatorWidgetController::TeardownComponent(TeamNotificationIndicatorWidget* widget) {
    ComponentLifecycleHandler::TeardownComponent(widget);
    // Update dereferences each stored pointer, so a widget has to leave the list when it is torn
    // down.
    widgets_.erase(std::remove(widgets_.begin(), widgets_.end(), widget), widgets_.end());
}

bool TeamNotificationIndicatorWidgetController::TeamHasNotification() const {
    if (!teamUserAccount_->IsTeamMember()) return false;
    // Two lives items alone fall through to the chat check; one item of another type returns true
    // at once.
    for (const auto& item : inbox_->GetItems())
        if (!std::dynamic_pointer_cast<LivesInboxItem>(item)) return true;
    // A missing tracker counts as no unread messages.
    return chatMessageTracker_ && chatMessageTracker_->HasUnreadMessages();
}

void TeamNotificationIndicatorWidgetController::Update() {
    for (TeamNotificationIndicatorWidget* widget : widgets_)
        Apply(*widget);
}

void TeamNotificationIndicatorWidgetController::Apply(TeamNotificationIndicatorWidget& widget) const {
    if (TeamHasNotification())
        widget.Show();
    else
        widget.Hide();
}

} // namespace KorvaneModules::Teams
