/*
 * Checks when the notification badge lights, driving one controller through fakes of the inbox,
 * the account and the unseen chat. Each table row sets these inputs and then builds two badges:
 * one is checked right after it wakes, the other is first shown a contrary chat state and must
 * catch up at an inbox event. Controller and fakes live through all rows, so a row has to set
 * every input anew.
 */
#include "social/team_views/TeamNotificationIndicator.h"

#include "../team_inbox/TeamInboxFakes.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"

#include <gtest/gtest.h>

namespace TeamNotificationIndicatorTest {

namespace Teams = KorvaneModules::Teams;

using namespace TeamInboxFakes;

// HasUnreadItems is fixed to false, so a badge that lights for the inbox can only do so because of
// the items themselves.
class Inbox final : public Teams::IInbox {
public:
    std::vector<std::shared_ptr<Teams::InboxItem>> items;
    Engine::Signal<>& ItemsUpdated() override { return updated; }
    Engine::Signal<>& StateChanged() override { return changed; }
    void Synchronize() override {}
    Fibers::Routine WaitForSynchronization() override { co_return; }
    Fibers::Routine UpdateUnreadItemsCount(std::string) override { co_return; }
    bool IsEmpty() const override { return items.empty(); }
    std::vector<std::shared_ptr<Teams::InboxItem>> GetItems() const override { return items; }
    bool HasUnreadItems() const override { return false; }
    void SetItemsRead() override {}
    std::shared_ptr<Teams::InboxItem> GetLatestReceivedItem() const override {
        return Teams::InboxItem::Null();
    }
    Engine::Signal<> updated, changed;
};

// Has no event of its own: a change of unread goes unnoticed until another signal makes the
// controller look again.
class Tracker final : public Teams::IUnreadChatMessages {
public:
    bool unread = false;
    bool HasUnreadMessages() const override { return unread; }
};

Teams::TeamNotificationIndicatorWidget* MakeBadge() {
    // Built inactive, as a template is, so the badge wakes with its indicator set.
    Engine::GameObject* root = Engine::GameObject::Create("Badge");
    root->SetActive(false);
    Engine::GameObject* dot = Engine::GameObject::Create("Indicator", root->transform());
    // The dot starts dark, so a lit one is the controller's doing. The caller has to destroy the
    // badge.
    dot->SetActive(false);
    auto* badge = root->AddComponent<Teams::TeamNotificationIndicatorWidget>();
    badge->indicator = dot;
    root->SetActive(true);
    return badge;
}

TEST(TeamNotificationIndicator, LightsForAMembersInboxItemsButLivesOrUnseenChat) {
    struct Case {
        const char* name;
        bool member;
        std::vector<Teams::InboxItemTypes> items;
        bool unreadChat, lit;
    };
    using T = Teams::InboxItemTypes;
    const std::vector<Case> cases{
        {"no team, an invite and unseen chat", false, {T::INVITE}, true, false},
        {"member with only lives, chat seen", true, {T::LIVES}, false, false},
        {"member with lives and a join request", true, {T::LIVES, T::JOIN_REQUEST}, false, true},
        {"member with an invite", true, {T::INVITE}, false, true},
        {"member with unseen chat", true, {}, true, true},
    };
    auto inbox = std::make_shared<Inbox>();
    auto account = std::make_shared<Account>();
    auto tracker = std::make_shared<Tracker>();
    Engine::Signal<> chatEnded;
    // Receives the address of chatEnded, which is declared earlier and therefore destroyed after
    // the controller.
    Teams::TeamNotificationIndicatorWidgetController controller(inbox, {&chatEnded}, account, tracker);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        inbox->items.clear();
        for (T type : c.items) {
            if (type == T::LIVES)
                inbox->items.push_back(std::make_shared<Teams::LivesInboxItem>());
            else
                inbox->items.push_back(std::make_shared<Teams::InboxItem>(type));
        }
        tracker->unread = c.unreadChat;
        c.member ? account->Join(false, false) : account->Leave();
        // A badge made now lights at once; one already on screen follows the next event.
        auto* fresh = MakeBadge();
        EXPECT_EQ(fresh->indicator->activeSelf(), c.lit);
        auto* shown = MakeBadge();
        // For the row with only unseen chat, the flag turns false and chatEnded darkens the badge;
        // then it turns true and the inbox event must light it again.
        tracker->unread = !c.unreadChat;
        chatEnded.Raise();
        tracker->unread = c.unreadChat;
        inbox->updated.Raise();
        EXPECT_EQ(shown->indicator->activeSelf(), c.lit);
        // Destroyed at once, so no badge of this row reacts to the events of the next.
        Engine::Object::DestroyImmediate(fresh->gameObject());
        Engine::Object::DestroyImmediate(shown->gameObject());
    }
}

} // namespace TeamNotificationIndicatorTest
