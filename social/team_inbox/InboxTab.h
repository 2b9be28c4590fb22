/*
 * Declares the inbox tab in three layers that pass signals upwards. Entry controllers answer an
 * invite or join request and raise ItemConsumed; the list controller gathers those signals into
 * one of its own; the tab's content controller hears it and refreshes from the shared IInbox. The
 * tab button reads the same inbox on its own to show or hide its mark. InboxTabFactory makes the
 * button and the content, and the identifier they share ties them together.
 */
#pragma once

#include "core/fibers/Fiber.h"
#include "core/fibers/Routine.h"
#include "platform/engine/core/Signal.h"
#include "social/team_inbox/TeamInbox.h"
#include "social/team_views/ListWidgets.h"
#include "social/team_views/TabSets.h"
#include "social/team_views/TeamInboxViews.h"
#include "social/team_views/TeamTabScreens.h"

#include <map>
#include <memory>
#include <string>

namespace KorvaneModules::UserImages {
class IUserImagesUpdater;
}

// The inbox tab of the team view: its button with the new-item mark, its list, and the entries
// of invites and join requests; other kinds of entries come from the contributions.
namespace KorvaneModules::Teams {

class IAboutTeamViewDisplayer;
class ITeamsAssets;
class ITeamInboxAssets;
class ITeamInviteOperations;
class ITeamJoinOperations;

// Shown to a team owner when the inbox is empty. The {0} is filled with the team's name, so a
// reworded text has to keep it.
inline constexpr const char* InboxOwnerInfoText =
    "Here you will be able to see and claim extra Lives shared by your Family members. Other players' "
    "request to join {0} and invitations to join teams will also show up here.";
inline constexpr const char* InboxMemberInfoText =
    "Here you will be able to see and claim extra Lives shared by your Family members. Invitations to join "
    "teams will also show up here.";
// Used for both invites and join requests, so the wording has to suit either.
inline constexpr const char* AcceptedResponseText = "You accepted the request";
inline constexpr const char* RejectedResponseText = "You rejected the request";

// An entry made from one of the teams assets' creators: the copy's entry component.
class AssetsInboxEntryProvider final : public IInboxListEntryProvider {
public:
    // The type is only reported through ItemType(); the item passed to InstantiateListEntry isn't
    // looked at, so type and creator must be paired correctly here.
    AssetsInboxEntryProvider(InboxItemTypes itemType, std::function<Engine::GameObject*()> create)
        : itemType_(itemType), create_(std::move(create)) {}
    InboxItemTypes ItemType() const override { return itemType_; }
    IListEntryWidget<InboxItem>* InstantiateListEntry(const std::shared_ptr<InboxItem>& data) override;

private:
    InboxItemTypes itemType_;
    std::function<Engine::GameObject*()> create_;
};

// Pairs the invite type with the assets' invite creator. The returned provider shares ownership of
// the assets.
std::shared_ptr<IInboxListEntryProvider> InviteListEntryProvider(std::shared_ptr<ITeamInboxAssets> assets);
std::shared_ptr<IInboxListEntryProvider>
JoinRequestListEntryProvider(std::shared_ptr<ITeamInboxAssets> assets);

// Turns the accept and reject buttons of an entry widget into two virtual calls and offers the
// signal that an item is used up. A derived controller overrides the calls and raises the signal
// once its answer has succeeded.
class InboxListEntryControllerBase : public ListEntryWidgetController<InboxItem> {
public:
    using ListEntryWidgetController::ListEntryWidgetController;
    Engine::Signal<>& ItemConsumed() { return itemConsumed_; }

protected:
    // Overrides must call the base version as well, since it handles the entry's other events;
    // ClearEventHandlers undoes both parts.
    void SetEventHandlers() override;
    void ClearEventHandlers() override;
    // Does nothing by default, so an entry that has no answer to give can leave it alone.
    virtual void InboxListEntryOnAcceptPressed(IInboxListEntry*) {}
    virtual void InboxListEntryOnRejectPressed() {}
    void RaiseItemConsumed() { itemConsumed_.Raise(); }
    // Casts anew on each call and is null when the widget has no accept and reject buttons, so
    // callers test the result.
    IInboxListEntry* InboxEntry() const { return dynamic_cast<IInboxListEntry*>(ListEntry()); }

private:
    // Belongs to the controller and ends with it; the list controller drops its subscription
    // before the teardown.
    Engine::Signal<> itemConsumed_;
    Engine::Subscription accept_, reject_;
};

// One answer at a time: a press while the server has not answered is dropped.
class InviteInboxListEntryController final : public InboxListEntryControllerBase {
public:
    InviteInboxListEntryController(std::shared_ptr<IListEntryProvider<InboxItem>> provider,
                                   std::shared_ptr<ITeamInviteOperations> teamOperations)
        : InboxListEntryControllerBase(std::move(provider)), teamOperations_(std::move(teamOperations)) {}
    void TearDown() override;

protected:
    void InboxListEntryOnAcceptPressed(IInboxListEntry* entry) override;
    void InboxListEntryOnRejectPressed() override;

private:
    // Sends the answer, waits for it, and on success shows the response and raises ItemConsumed.
    // It returns at once when the entry's data isn't an invite.
    Fibers::Routine Answer(bool accept);

    std::shared_ptr<ITeamInviteOperations> teamOperations_;
    // Shared by accept and reject, which is what limits the entry to one answer at a time.
    // Declared last, it is also destroyed first, before the operations its routine uses.
    Fibers::Fiber responseFiber_{Fibers::FiberBucket::Update};
};

// Works like the invite's controller, with one answer at a time on one fiber, and also keeps the
// sender's picture: drawn at Setup, drawn again at each Refresh and reported as removed at
// TearDown.
class JoinRequestInboxListEntryController final : public InboxListEntryControllerBase {
public:
    JoinRequestInboxListEntryController(std::shared_ptr<IListEntryProvider<InboxItem>> provider,
                                        std::shared_ptr<ITeamJoinOperations> teamOperations,
                                        std::shared_ptr<UserImages::IUserImagesUpdater> userImagesUpdater)
        : InboxListEntryControllerBase(std::move(provider)), teamOperations_(std::move(teamOperations)),
          userImagesUpdater_(std::move(userImagesUpdater)) {}
    void Setup(std::shared_ptr<InboxItem> item) override;
    void Refresh() override;
    void TearDown() override;

protected:
    void InboxListEntryOnAcceptPressed(IInboxListEntry* entry) override;
    void InboxListEntryOnRejectPressed() override;

private:
    // Unlike the invite's version it needs no particular item class, because the request's id and
    // sender are on InboxItem itself.
    Fibers::Routine Answer(bool accept);

    std::shared_ptr<ITeamJoinOperations> teamOperations_;
    // May be null, in which case the entry works without a picture.
    std::shared_ptr<UserImages::IUserImagesUpdater> userImagesUpdater_;
    Fibers::Fiber responseFiber_{Fibers::FiberBucket::Update};
};

// Shows the sender's picture of an entry that has one.
void ShowSenderPicture(UserImages::IUserImagesUpdater* updater, IListEntryWidget<InboxItem>* entry,
                       const InboxItem& item);

// Chooses an entry controller by the item's type. Invites and join requests are made here with
// their own providers and operations; the registry is asked about the rest.
class InboxListEntryControllerFactory final : public IListEntryWidgetControllerFactory<InboxItem> {
public:
    InboxListEntryControllerFactory(std::shared_ptr<IInboxListEntryProvider> inviteListEntryProvider,
                                    std::shared_ptr<IInboxListEntryProvider> joinRequestListEntryProvider,
                                    std::shared_ptr<ITeamInviteOperations> inviteOperations,
                                    std::shared_ptr<ITeamJoinOperations> joinOperations,
                                    std::shared_ptr<UserImages::IUserImagesUpdater> userImagesUpdater,
                                    std::shared_ptr<IInboxItemContributionRegistry> contributions);
    // None for a type without a built-in controller or a registered consumer.
    std::shared_ptr<ListEntryWidgetController<InboxItem>>
    CreateListEntryController(const std::shared_ptr<InboxItem>& item) override;

private:
    std::shared_ptr<IInboxListEntryProvider> inviteListEntryProvider_, joinRequestListEntryProvider_;
    std::shared_ptr<ITeamInviteOperations> inviteOperations_;
    std::shared_ptr<ITeamJoinOperations> joinOperations_;
    std::shared_ptr<UserImages::IUserImagesUpdater> userImagesUpdater_;
    // Must not be null: it is called for each item type that isn't built in.
    std::shared_ptr<IInboxItemContributionRegistry> contributions_;
};

// Joins the signals of its entries into one, so the tab can subscribe once and needn't follow
// entries as they come and go.
class InboxListWidgetController final : public ListWidgetController<InboxItem> {
public:
    using ListWidgetController::ListWidgetController;
    Engine::Signal<>& ItemConsumed() { return itemConsumed_; }

protected:
    void OnEntryControllerWasCreated(Controller& controller) override;
    void OnEntryControllerWillBeTornDown(Controller& controller) override;

private:
    Engine::Signal<> itemConsumed_;
    // One subscription per living entry controller, added on creation and erased just before
    // teardown. The keys are used as addresses only and don't own the controllers.
    std::map<Controller*, Engine::Subscription> consumed_;
};

// Builds the entry factory once and shares it among the lists it makes; each list gets its own
// repository of entry controllers.
class InboxListWidgetControllerFactory {
public:
    InboxListWidgetControllerFactory(std::shared_ptr<IInboxListEntryProvider> inviteListEntryProvider,
                                     std::shared_ptr<IInboxListEntryProvider> joinRequestListEntryProvider,
                                     std::shared_ptr<ITeamInviteOperations> inviteOperations,
                                     std::shared_ptr<ITeamJoinOperations> joinOperations,
                                     std::shared_ptr<UserImages::IUserImagesUpdater> userImagesUpdater,
                                     std::shared_ptr<IInboxItemContributionRegistry> contributions)
        : entryFactory_(std::make_shared<InboxListEntryControllerFactory>(
              std::move(inviteListEntryProvider), std::move(joinRequestListEntryProvider),
              std::move(inviteOperations), std::move(joinOperations), std::move(userImagesUpdater),
              std::move(contributions))) {}
    // The list widget is passed as a plain pointer and has to outlive the returned controller,
    // which the caller owns.
    std::unique_ptr<InboxListWidgetController> CreateInboxListWidgetController(IListWidget* listWidget);

private:
    std::shared_ptr<InboxListEntryControllerFactory> entryFactory_;
};

// Keeps the new-item mark in step with the inbox. It is redrawn when the inbox reports a change
// and whenever the tab becomes active or inactive, and it is left out if the button has no such
// mark.
class InboxTabButtonController final : public TabButtonController {
public:
    InboxTabButtonController(std::shared_ptr<ITabButtonProvider> provider, std::shared_ptr<IInbox> inbox)
        : TabButtonController(std::move(provider)), inbox_(std::move(inbox)) {}
    std::string Identifier() const override { return TabContentConstants::INBOX_IDENTIFIER; }
    void Setup() override;
    void TearDown() override;
    void SetActive() override;
    void SetInactive() override;

private:
    void UpdateIndicator();

    std::shared_ptr<IInbox> inbox_;
    // Held from Setup to TearDown, whether or not the tab is the active one, so the mark also
    // follows the inbox while another tab is open.
    Engine::Subscription stateChanged_;
};

// Ties the tab's content to the inbox. The list and its subscriptions exist from
// OnContentInstantiated to OnContentWillBeDestroyed, while the subscription to inbox updates lasts
// only between OnContentShown and OnContentHidden.
class InboxTabContentController final : public TabContentControllerBase<IInboxTabContent> {
public:
    InboxTabContentController(std::shared_ptr<ITabContentProvider> contentProvider,
                              std::shared_ptr<ITeamTabEvents> teamTabEvents,
                              std::shared_ptr<InboxListWidgetControllerFactory> listWidgetControllerFactory,
                              std::shared_ptr<IInbox> inbox,
                              std::shared_ptr<IViewInboxStateWriter> viewInboxStateWriter,
                              std::shared_ptr<ITeamUserAccount> teamUserAccount,
                              std::shared_ptr<IAboutTeamViewDisplayer> aboutTeamViewDisplayer);
    ~InboxTabContentController() override;
    // Null before the content is made, after it is destroyed, and when the content has no list
    // widget.
    InboxListWidgetController* ListController() const { return listController_.get(); }

protected:
    void OnContentInstantiated() override;
    void OnContentWillBeDestroyed() override;
    void OnContentShown() override;
    void OnContentHidden() override;
    // Must equal the identifier of the tab button and the one the factory answers to.
    std::string GetIdentifier() const override { return TabContentConstants::INBOX_IDENTIFIER; }

private:
    // Shows the loading state, synchronizes, waits and draws. Both showing the tab and consuming
    // an item lead here.
    Fibers::Routine Refresh();
    // Draws the items or, for an empty inbox, the info text, and records in shownItems_ what was
    // drawn.
    void ShowItems();
    void OnItemsUpdated();
    void OnEntryPressed(const PressedEntryData<InboxItem>& pressed);

    std::shared_ptr<InboxListWidgetControllerFactory> listWidgetControllerFactory_;
    std::shared_ptr<IInbox> inbox_;
    // Told true when the tab is shown and false when it is hidden, so others can learn whether the
    // player is looking at the inbox.
    std::shared_ptr<IViewInboxStateWriter> viewInboxStateWriter_;
    std::shared_ptr<ITeamUserAccount> teamUserAccount_;
    std::shared_ptr<IAboutTeamViewDisplayer> aboutTeamViewDisplayer_;
    std::unique_ptr<InboxListWidgetController> listController_;
    // The first two last as long as the list controller; updated_ is renewed each time the tab is
    // shown.
    Engine::Subscription consumed_, pressed_, updated_;
    // What the list shows, item by item: a synchronization that brings the same items redraws nothing.
    std::vector<std::string> shownItems_;
    // While it runs, updates from the inbox are ignored, because its routine ends by drawing the
    // current items itself.
    Fibers::Fiber refreshFiber_{Fibers::FiberBucket::Update};
    // Separate from the refresh fiber, so a refresh can run while the team view is open without
    // ending it.
    Fibers::Fiber viewFiber_{Fibers::FiberBucket::Update};
};

// Keeps what the tab's two controllers need and makes a new one on each call. The button and the
// content share one inbox, so reading the items in the tab and the mark on the button concern the
// same state.
class InboxTabFactory final : public ITabFactory {
public:
    InboxTabFactory(std::shared_ptr<ITabButtonProvider> tabButtonProvider,
                    std::shared_ptr<ITabContentProvider> tabContentProvider,
                    std::shared_ptr<ITeamTabEvents> teamTabEvents, std::shared_ptr<IInbox> inbox,
                    std::shared_ptr<InboxListWidgetControllerFactory> listWidgetControllerFactory,
                    std::shared_ptr<IViewInboxStateWriter> viewInboxStateWriter,
                    std::shared_ptr<ITeamUserAccount> teamUserAccount,
                    std::shared_ptr<IAboutTeamViewDisplayer> aboutTeamViewDisplayer)
        : tabButtonProvider_(std::move(tabButtonProvider)),
          tabContentProvider_(std::move(tabContentProvider)), teamTabEvents_(std::move(teamTabEvents)),
          inbox_(std::move(inbox)), listWidgetControllerFactory_(std::move(listWidgetControllerFactory)),
          viewInboxStateWriter_(std::move(viewInboxStateWriter)),
          teamUserAccount_(std::move(teamUserAccount)),
          aboutTeamViewDisplayer_(std::move(aboutTeamViewDisplayer)) {}
    bool HasContentForIdentifier(const std::string& identifier) override {
        return identifier == TabContentConstants::INBOX_IDENTIFIER;
    }
    std::unique_ptr<ITabContentController> CreateTabContentController() override;
    std::unique_ptr<ITabButtonController> CreateTabButtonController() override;

private:
    std::shared_ptr<ITabButtonProvider> tabButtonProvider_;
    std::shared_ptr<ITabContentProvider> tabContentProvider_;
    std::shared_ptr<ITeamTabEvents> teamTabEvents_;
    std::shared_ptr<IInbox> inbox_;
    std::shared_ptr<InboxListWidgetControllerFactory> listWidgetControllerFactory_;
    std::shared_ptr<IViewInboxStateWriter> viewInboxStateWriter_;
    std::shared_ptr<ITeamUserAccount> teamUserAccount_;
    std::shared_ptr<IAboutTeamViewDisplayer> aboutTeamViewDisplayer_;
};

} // namespace KorvaneModules::Teams
