/*
 * Wires up a team's chat screen and decides when its list may be rebuilt. ChatTabFactory hands out
 * a button controller and a content controller, which hold no pointer to one another and meet in
 * the shared IChat. The content controller owns the message list, the report popup and the
 * controllers of the content buttons, and takes them from factories and registries that other
 * features can add to. Messages reach the list as entry controllers, built here for plain and
 * system messages and by registered providers for further types. The list and the popup are also
 * refresh blockers, whose answers IViewChatState combines into one. Blockers, lists and widgets
 * are passed as raw pointers, so teardown has to run before the objects behind them go.
 */
#pragma once

#include "core/fibers/Fiber.h"
#include "core/fibers/Routine.h"
#include "platform/engine/core/Signal.h"
#include "social/team_chat/ChatModel.h"
#include "social/team_views/ListWidgets.h"
#include "social/team_views/TabSets.h"
#include "social/team_views/TeamChatViews.h"
#include "social/team_views/TeamTabs.h"

#include <memory>
#include <string>
#include <vector>

namespace KorvaneModules::UserImages {
// The name alone is enough to hold, move and release a shared_ptr, since the deleter is bound
// where the object is created. Code that calls a method on it needs the full header.
class IUserImagesUpdater;
}

// The chat tab of the player's team: its button with the online count and a new-message mark, its
// list, the content buttons under it and the report popup. The list is refreshed from the chat
// only while nothing holds it back (a send, an open popup, a tutorial, a list scrolled away).
namespace KorvaneModules::Teams {

// Both types are named only as shared_ptr targets in this header, so their definitions are not
// pulled into the files that include it.
class IDialogDisplayer;
class ITeamUserAccount;

// Implemented below by the list and by the report popup. The interface has a query and no signal,
// so the end of a block is not announced through it: whoever wants to refresh has to ask again.
class IChatRefreshBlocker {
public:
    virtual ~IChatRefreshBlocker() = default;
    virtual bool DoesAllowChatRefresh() const = 0;
};

// Carries two separate facts: whether the chat is on view, and whether its list may be refreshed.
// StateChanged passes no arguments, so a listener reads the new value back through IsBeingViewed.
class IViewChatState {
public:
    virtual ~IViewChatState() = default;
    virtual Engine::Signal<>& StateChanged() = 0;
    virtual bool IsBeingViewed() const = 0;
    virtual bool DoesAllowRefresh() const = 0;
    virtual void SetIsBeingViewed(bool isBeingViewed) = 0;
    // Takes a plain pointer and no ownership. A blocker has to be deregistered before it is
    // destroyed, or the next DoesAllowRefresh would call into a dead object.
    virtual void RegisterRefreshBlocker(IChatRefreshBlocker* chatRefreshBlocker) = 0;
    virtual void DeregisterRefreshBlocker(IChatRefreshBlocker* chatRefreshBlocker) = 0;
};

// One instance is meant to be shared by the parts of the tab, because a blocker registered in one
// instance has no effect on a refresh that asks another.
class ViewChatState final : public IViewChatState {
public:
    Engine::Signal<>& StateChanged() override { return stateChanged_; }
    bool IsBeingViewed() const override { return isBeingViewed_; }
    // Every blocker allows (true without any).
    bool DoesAllowRefresh() const override;
    // Raises StateChanged only on a change.
    void SetIsBeingViewed(bool isBeingViewed) override;
    void RegisterRefreshBlocker(IChatRefreshBlocker* chatRefreshBlocker) override;
    void DeregisterRefreshBlocker(IChatRefreshBlocker* chatRefreshBlocker) override;

private:
    Engine::Signal<> stateChanged_;
    // A single refusal is enough. With the list at its bottom (true) and the report popup open
    // (false) the combined answer is false, and it turns true once the popup is hidden.
    std::vector<IChatRefreshBlocker*> chatRefreshBlockers_;
    // Starts as false, so a first SetIsBeingViewed(false) is no change, while a first call with
    // true is one.
    bool isBeingViewed_ = false;
};

// --- The list and its entries ---

class IUserChatListEntryController {
public:
    virtual ~IUserChatListEntryController() = default;
    // An interaction of the player with the entry (a help and its animation) is over.
    virtual Engine::Signal<>& InteractionFinished() = 0;
};

// A member's message: the base refresh, then the sender's picture.
class UserChatListEntryController : public ListEntryWidgetController<IChatMessage>,
                                    public IUserChatListEntryController {
public:
    UserChatListEntryController(std::shared_ptr<IListEntryProvider<IChatMessage>> provider,
                                std::shared_ptr<UserImages::IUserImagesUpdater> userImagesUpdater)
        : ListEntryWidgetController(std::move(provider)), userImagesUpdater_(std::move(userImagesUpdater)) {}
    Engine::Signal<>& InteractionFinished() override { return interactionFinished_; }
    void Refresh() override;
    void TearDown() override;

protected:
    // Gives null both when there is no entry view yet and when the view is of another kind, so
    // callers check the result. The cast is repeated on each call and follows the current view.
    IUserChatListEntry* UserEntry() const { return dynamic_cast<IUserChatListEntry*>(ListEntry()); }
    // Lets derived entry controllers report the end of an interaction while the signal member
    // itself stays private.
    void RaiseInteractionFinished() { interactionFinished_.Raise(); }

private:
    std::shared_ptr<UserImages::IUserImagesUpdater> userImagesUpdater_;
    Engine::Signal<> interactionFinished_;
};

// A member's help request: an info box the info control opens and closes.
class RequestChatListEntryControllerBase : public UserChatListEntryController {
public:
    using UserChatListEntryController::UserChatListEntryController;
    // Message data arrives here and not in the constructor, so a controller can be created first
    // and given its message afterwards.
    void Setup(std::shared_ptr<IChatMessage> entryData) override;
    bool IsShowingInfoBox() const { return isShowingInfoBox_; }

protected:
    // Has its counterpart in ClearEventHandlers. A handler added in one needs to be released in
    // the other, or it could run against a view that is gone.
    void SetEventHandlers() override;
    void ClearEventHandlers() override;
    // The entry view as a request entry, looked up once; none when the view is not one.
    IRequestChatListEntry* RequestEntry();

private:
    bool isShowingInfoBox_ = false;
    // Separates "not looked up yet" from "looked up, but not a request entry". Both leave
    // requestChatListEntry_ null, so without this flag a failed cast would be tried again on each
    // call.
    bool requestEntryLookedUp_ = false;
    // Points at the same view object that ListEntry() gives, seen through another interface, and
    // does not own it. It is good for as long as that view is.
    IRequestChatListEntry* requestChatListEntry_ = nullptr;
    Engine::Subscription info_;
};

using ChatEntryController = ListEntryWidgetController<IChatMessage>;

// Brings the entries of the message types a feature adds (requests, join requests).
class IChatMessageProvider {
public:
    virtual ~IChatMessageProvider() = default;
    // Has to give a steady answer for a type: the registry relies on it both to say whether a
    // provider exists and to pick one.
    virtual bool DoesSupportMessageOfType(ChatMessageType messageType) const = 0;
    // Neither creator is told the message or its type. The data follows later through the
    // controller's Setup, and a provider that supports several types gets the same call for them.
    virtual std::shared_ptr<ChatEntryController> CreateMyRequestListEntryController() = 0;
    virtual std::shared_ptr<ChatEntryController> CreateOtherRequestListEntryController() = 0;
};

// Ask HasProvider before GetProvider when a type may be unsupported, because the second raises
// instead of returning null.
class IChatMessageProviderRegistry {
public:
    virtual ~IChatMessageProviderRegistry() = default;
    // The same provider twice is kept once.
    virtual void RegisterProvider(std::shared_ptr<IChatMessageProvider> provider) = 0;
    // Entry controllers already handed out are shared pointers of their own, so dropping a
    // provider does not destroy them.
    virtual void DeregisterProvider(const std::shared_ptr<IChatMessageProvider>& provider) = 0;
    virtual bool HasProvider(ChatMessageType messageType) const = 0;
    // The first registered that supports the type; raises NotSupportedException when none does.
    virtual std::shared_ptr<IChatMessageProvider> GetProvider(ChatMessageType messageType) const = 0;
};

class ChatMessageProviderRegistry final : public IChatMessageProviderRegistry {
public:
    void RegisterProvider(std::shared_ptr<IChatMessageProvider> provider) override;
    void DeregisterProvider(const std::shared_ptr<IChatMessageProvider>& provider) override;
    bool HasProvider(ChatMessageType messageType) const override;
    std::shared_ptr<IChatMessageProvider> GetProvider(ChatMessageType messageType) const override;

private:
    // Registration order is precedence. If A and B both support a type and A came first, A serves
    // it, and B takes over once A is deregistered. Reordering this vector would change which
    // feature draws a message.
    std::vector<std::shared_ptr<IChatMessageProvider>> providers_;
};

// The views of plain and system messages; other types bring their own.
class ChatListEntryProvider final : public IListEntryProvider<IChatMessage> {
public:
    ChatListEntryProvider(std::shared_ptr<ITeamChatAssets> assets,
                          std::shared_ptr<ITeamUserAccount> teamUserAccount)
        : assets_(std::move(assets)), teamUserAccount_(std::move(teamUserAccount)) {}
    // Receives the message as well, so that the view can be chosen for that message. A provider
    // without this argument could offer just one kind of view.
    IListEntryWidget<IChatMessage>* InstantiateListEntry(const std::shared_ptr<IChatMessage>& data) override;

private:
    std::shared_ptr<ITeamChatAssets> assets_;
    std::shared_ptr<ITeamUserAccount> teamUserAccount_;
};

// Plain and system messages here; every other type through the first provider that supports it,
// none leaving the message out of the list.
class ChatListEntryControllerFactory final : public IListEntryWidgetControllerFactory<IChatMessage> {
public:
    ChatListEntryControllerFactory(std::shared_ptr<IListEntryProvider<IChatMessage>> listEntryProvider,
                                   std::shared_ptr<ITeamUserAccount> teamUserAccount,
                                   std::shared_ptr<UserImages::IUserImagesUpdater> userImagesUpdater,
                                   std::shared_ptr<IChatMessageProviderRegistry> chatMessageProviderRegistry)
        : listEntryProvider_(std::move(listEntryProvider)), teamUserAccount_(std::move(teamUserAccount)),
          userImagesUpdater_(std::move(userImagesUpdater)),
          chatMessageProviderRegistry_(std::move(chatMessageProviderRegistry)) {}
    // An empty pointer is a valid result here and means that the message gets no entry. For types
    // that are not plain or system ones, HasProvider has to come first, as GetProvider would raise
    // where an empty result is wanted.
    std::shared_ptr<ChatEntryController>
    CreateListEntryController(const std::shared_ptr<IChatMessage>& data) override;

private:
    std::shared_ptr<IListEntryProvider<IChatMessage>> listEntryProvider_;
    std::shared_ptr<ITeamUserAccount> teamUserAccount_;
    std::shared_ptr<UserImages::IUserImagesUpdater> userImagesUpdater_;
    // Holds the registry itself and not a copy of its providers, so providers registered after
    // this factory was built can still be found.
    std::shared_ptr<IChatMessageProviderRegistry> chatMessageProviderRegistry_;
};

// The narrow face of the list that content buttons and tutorial triggers receive. They can jump,
// find an entry and hear of finished interactions, but get no access to refreshing or tearing down
// the list.
class IChatListWidgetController {
public:
    virtual ~IChatListWidgetController() = default;
    virtual Engine::Signal<>& InteractionFinished() = 0;
    virtual void JumpToBottom() = 0;
    virtual void JumpToMessage(const std::shared_ptr<IChatMessage>& message) = 0;
    virtual IListEntryWidget<IChatMessage>*
    GetListEntryForMessage(const std::shared_ptr<IChatMessage>& message) = 0;
};

// Plays three roles at once: it runs the entries, serves the narrow interface above and acts as a
// refresh blocker. As a blocker it is known by its address, so it must be out of the view state
// before it is destroyed.
class ChatListWidgetController final : public ListWidgetController<IChatMessage>,
                                       public IChatListWidgetController,
                                       public IChatRefreshBlocker {
public:
    // Takes over the repository, so two lists cannot share one. The view state is shared with the
    // rest of the tab.
    ChatListWidgetController(IListWidget* listWidget,
                             std::unique_ptr<ListEntryControllerRepository<IChatMessage>> repository,
                             std::shared_ptr<IViewChatState> viewChatState);
    Engine::Signal<>& InteractionFinished() override { return interactionFinished_; }
    void JumpToBottom() override;
    void JumpToMessage(const std::shared_ptr<IChatMessage>& message) override;
    IListEntryWidget<IChatMessage>*
    GetListEntryForMessage(const std::shared_ptr<IChatMessage>& message) override;
    // At the bottom, or nothing to scroll.
    bool DoesAllowChatRefresh() const override;
    void TearDown() override;

protected:
    // Paired with OnEntryControllerWillBeTornDown. Entries come and go with the messages, so
    // subscriptions to them have to follow these two hooks and cannot be made once for the whole
    // list.
    void OnEntryControllerWasCreated(Controller& controller) override;
    void OnEntryControllerWillBeTornDown(Controller& controller) override;

private:
    std::shared_ptr<IViewChatState> viewChatState_;
    // The list's own signal stands in for those of its entries. A listener subscribes once and is
    // not affected when entry controllers are replaced.
    Engine::Signal<> interactionFinished_;
    // The controller's address is the key by which its subscription is found again at teardown.
    // The pair must go along with the controller: a stale key could match a new controller created
    // at the same address.
    std::vector<std::pair<Controller*, Engine::Subscription>> interactions_;
};

// --- The report popup ---

class IReportChatMessagePopupWidgetController {
public:
    virtual ~IReportChatMessagePopupWidgetController() = default;
    virtual Engine::Signal<>& ChatMessageReported() = 0;
};

// Opens on another member's plain message; a confirmed report hides the message from this chat.
class ReportChatMessagePopupWidgetController final : public PopupWidgetControllerBase<IChatMessage>,
                                                     public IReportChatMessagePopupWidgetController,
                                                     public IChatRefreshBlocker {
public:
    // The list goes on to the base class as a raw pointer, so it has to outlive this popup.
    ReportChatMessagePopupWidgetController(Engine::Transform* parentTransform,
                                           ListWidgetController<IChatMessage>* listWidgetController,
                                           std::shared_ptr<ITeamChatAssets> assets,
                                           std::shared_ptr<ITeamUserAccount> teamUserAccount,
                                           std::shared_ptr<IChat> chat,
                                           std::shared_ptr<IViewChatState> viewChatState,
                                           std::shared_ptr<IDialogDisplayer> dialogDisplayer)
        : PopupWidgetControllerBase(parentTransform, listWidgetController), assets_(std::move(assets)),
          teamUserAccount_(std::move(teamUserAccount)), chat_(std::move(chat)),
          viewChatState_(std::move(viewChatState)), dialogDisplayer_(std::move(dialogDisplayer)) {}
    // The qualified name matters: a plain IsVisible() would dispatch back to this override and
    // recurse without end. Hide below is written the same way for the same reason.
    bool IsVisible() const override { return PopupWidgetControllerBase::IsVisible(); }
    void Setup() override;
    void TearDown() override;
    void Hide() override { PopupWidgetControllerBase::Hide(); }
    Engine::Signal<>& ChatMessageReported() override { return reported_; }
    // Follows visibility directly: an open popup gives IsVisible() true and so a refusal, a hidden
    // one permits the refresh. No extra flag has to be kept in step.
    bool DoesAllowChatRefresh() const override { return !IsVisible(); }

protected:
    IPopupWidget* CreateWidget() override;
    void SetPopupWidgetEventHandlers(IPopupWidget& popupWidget) override;
    void ClearPopupWidgetEventHandlers(IPopupWidget& popupWidget) override;
    bool CanShowPopupForEntry(const std::shared_ptr<IChatMessage>& entryData) override;

private:
    // A routine and not a plain function, since the report depends on the player's confirmation,
    // which does not come within one call.
    Fibers::Routine Report();

    std::shared_ptr<ITeamChatAssets> assets_;
    std::shared_ptr<ITeamUserAccount> teamUserAccount_;
    std::shared_ptr<IChat> chat_;
    std::shared_ptr<IViewChatState> viewChatState_;
    std::shared_ptr<IDialogDisplayer> dialogDisplayer_;
    Engine::Signal<> reported_;
    Engine::Subscription reportPressed_;
    // Declared last and therefore destroyed first, before the signal, the subscription and the
    // services that Report works with.
    Fibers::Fiber reportFiber_;
};

// The list has to be created before the popup, as the popup's creation takes it as an argument.
// Both come back as unique_ptr, so the caller decides the order in which they are destroyed.
class IChatWidgetControllersFactory {
public:
    virtual ~IChatWidgetControllersFactory() = default;
    virtual std::unique_ptr<ChatListWidgetController>
    CreateChatListWidgetController(IListWidget* chatListWidget) = 0;
    virtual std::unique_ptr<ReportChatMessagePopupWidgetController>
    CreateReportChatMessagePopupWidgetController(Engine::Transform* parentTransform,
                                                 ChatListWidgetController* listWidgetController) = 0;
};

// Keeps the shared services in one place, so that the tab can ask for a list or a popup with
// nothing but the widget or transform it belongs to.
class ChatWidgetControllersFactory final : public IChatWidgetControllersFactory {
public:
    ChatWidgetControllersFactory(
        std::shared_ptr<ITeamChatAssets> assets, std::shared_ptr<ITeamUserAccount> teamUserAccount,
        std::shared_ptr<IChat> chat, std::shared_ptr<IViewChatState> viewChatState,
        std::shared_ptr<IDialogDisplayer> dialogDisplayer,
        std::shared_ptr<IListEntryWidgetControllerFactory<IChatMessage>> entryControllerFactory)
        : assets_(std::move(assets)), teamUserAccount_(std::move(teamUserAccount)), chat_(std::move(chat)),
          viewChatState_(std::move(viewChatState)), dialogDisplayer_(std::move(dialogDisplayer)),
          entryControllerFactory_(std::move(entryControllerFactory)) {}
    std::unique_ptr<ChatListWidgetController>
    CreateChatListWidgetController(IListWidget* chatListWidget) override;
    std::unique_ptr<ReportChatMessagePopupWidgetController>
    CreateReportChatMessagePopupWidgetController(Engine::Transform* parentTransform,
                                                 ChatListWidgetController* listWidgetController) override;

private:
    std::shared_ptr<ITeamChatAssets> assets_;
    std::shared_ptr<ITeamUserAccount> teamUserAccount_;
    std::shared_ptr<IChat> chat_;
    std::shared_ptr<IViewChatState> viewChatState_;
    std::shared_ptr<IDialogDisplayer> dialogDisplayer_;
    // Shared by the lists made here, while the repository has to be new for each list because the
    // list takes it as a unique_ptr.
    std::shared_ptr<IListEntryWidgetControllerFactory<IChatMessage>> entryControllerFactory_;
};

// --- Content buttons ---

class IChatContentButtonController {
public:
    virtual ~IChatContentButtonController() = default;
    // A message or request went out: the tab refreshes at once after the next synchronization.
    virtual Engine::Signal<>& Sent() = 0;
    virtual void Setup() = 0;
    // Separate from Setup so that a button can be brought up to date repeatedly while its handlers
    // stay in place.
    virtual void UpdateButtonState() = 0;
    virtual void TearDown() = 0;
};

class IChatContentButtonControllerFactory {
public:
    virtual ~IChatContentButtonControllerFactory() = default;
    // Has to be asked first. CreateControllerForButton may rely on a yes, as the message button's
    // factory below does with its cast.
    virtual bool CanCreateControllerForButton(IChatContentButton* button) = 0;
    virtual std::unique_ptr<IChatContentButtonController>
    CreateControllerForButton(IChatContentButton* button,
                              IChatListWidgetController* chatListWidgetController) = 0;
};

// Factories can be added but not removed through this interface, so a registered one stays for the
// life of the registry.
class IChatContentButtonControllerFactoryRegistry {
public:
    virtual ~IChatContentButtonControllerFactoryRegistry() = default;
    virtual void Register(std::shared_ptr<IChatContentButtonControllerFactory> factory) = 0;
    virtual std::vector<std::shared_ptr<IChatContentButtonControllerFactory>> GetAll() const = 0;
};

class ChatContentButtonControllerFactoryRegistry final : public IChatContentButtonControllerFactoryRegistry {
public:
    void Register(std::shared_ptr<IChatContentButtonControllerFactory> factory) override;
    // Returns a copy, so a caller can loop over it while Register is called, and the shared
    // pointers keep the factories alive during the loop.
    std::vector<std::shared_ptr<IChatContentButtonControllerFactory>> GetAll() const override {
        return factories_;
    }

private:
    std::vector<std::shared_ptr<IChatContentButtonControllerFactory>> factories_;
};

// The message input: a text that is not blank once trimmed goes out as typed.
class ChatMessageButtonController final : public IChatContentButtonController {
public:
    ChatMessageButtonController(IChatMessageButton* chatMessageButton, std::shared_ptr<IChat> chat)
        : chatMessageButton_(chatMessageButton), chat_(std::move(chat)) {}
    Engine::Signal<>& Sent() override { return sent_; }
    void Setup() override;
    // The interface demands it, but the message input has nothing to do when button states are
    // brought up to date.
    void UpdateButtonState() override {}
    void TearDown() override;

private:
    // The text is taken by value because the routine can outlast the call that started it. A
    // reference to the caller's string could dangle by the time the text is used.
    Fibers::Routine Send(std::string text);
    IChatMessageButton* chatMessageButton_;
    std::shared_ptr<IChat> chat_;
    Engine::Signal<> sent_;
    Engine::Subscription pressed_, completed_;
    // There is a single slot for both subscriptions above, so the controller keeps hold of one
    // send at a time.
    Fibers::Fiber processingFiber_;
};

class ChatMessageButtonControllerFactory final : public IChatContentButtonControllerFactory {
public:
    explicit ChatMessageButtonControllerFactory(std::shared_ptr<IChat> chat) : chat_(std::move(chat)) {}
    // A null button is answered with false too, since dynamic_cast of a null pointer gives null.
    bool CanCreateControllerForButton(IChatContentButton* button) override {
        return dynamic_cast<IChatMessageButton*>(button) != nullptr;
    }
    // Precondition: CanCreateControllerForButton said yes for this button. The cast is not checked
    // again, and on another kind of button the controller would receive null. The list parameter
    // is unnamed because sending a text does not need it.
    std::unique_ptr<IChatContentButtonController>
    CreateControllerForButton(IChatContentButton* button, IChatListWidgetController*) override {
        return std::make_unique<ChatMessageButtonController>(dynamic_cast<IChatMessageButton*>(button),
                                                             chat_);
    }

private:
    std::shared_ptr<IChat> chat_;
};

// --- Tutorials: the machinery is called, but no package of the game registers a tutorial ---

class IChatTutorialTrigger {
public:
    virtual ~IChatTutorialTrigger() = default;
    virtual void Setup() = 0;
    virtual void TearDown() = 0;
    // Returns a routine so that the queue can wait for one tutorial to end before it starts the
    // next.
    virtual Fibers::Routine ShowIfValid() = 0;
};

class IChatTutorialTriggerFactory {
public:
    virtual ~IChatTutorialTriggerFactory() = default;
    // The trigger is given the list as a raw pointer, so it must not be used after that list is
    // gone.
    virtual std::unique_ptr<IChatTutorialTrigger> CreateTutorialTrigger(IChatListWidgetController* list) = 0;
};

class ITeamChatTutorialRegistry {
public:
    virtual ~ITeamChatTutorialRegistry() = default;
    virtual void RegisterFactory(std::shared_ptr<IChatTutorialTriggerFactory> factory) = 0;
    virtual std::vector<std::shared_ptr<IChatTutorialTriggerFactory>> GetAll() const = 0;
};

// GetAll gives a copy of the factories. One registered later is missing from copies taken earlier,
// and so from triggers already created out of them.
class TeamChatTutorialRegistry final : public ITeamChatTutorialRegistry {
public:
    void RegisterFactory(std::shared_ptr<IChatTutorialTriggerFactory> factory) override;
    std::vector<std::shared_ptr<IChatTutorialTriggerFactory>> GetAll() const override { return factories_; }

private:
    std::vector<std::shared_ptr<IChatTutorialTriggerFactory>> factories_;
};

// The order of calls is CreateTutorialsForList, then ShowTutorials as often as the list is
// refreshed, then TearDownTutorials before the list is destroyed.
class IChatTutorialQueue {
public:
    virtual ~IChatTutorialQueue() = default;
    virtual void CreateTutorialsForList(IChatListWidgetController* list) = 0;
    virtual void ShowTutorials() = 0;
    virtual void TearDownTutorials() = 0;
};

// One trigger per registered factory; after each refresh the due ones show one after another.
class ChatTutorialQueue final : public IChatTutorialQueue {
public:
    explicit ChatTutorialQueue(std::shared_ptr<ITeamChatTutorialRegistry> registry)
        : registry_(std::move(registry)) {}
    void CreateTutorialsForList(IChatListWidgetController* list) override;
    // Nothing while a showing runs.
    void ShowTutorials() override;
    void TearDownTutorials() override;

private:
    Fibers::Routine ShowAll();
    std::shared_ptr<ITeamChatTutorialRegistry> registry_;
    std::vector<std::unique_ptr<IChatTutorialTrigger>> tutorialTriggers_;
    // No flag is kept beside it, so this fiber is the one record of a showing under way. Being
    // declared after the triggers, it is also destroyed before them.
    Fibers::Fiber showFiber_;
};

// --- The tab ---

class ChatTabButtonController final : public TabButtonController {
public:
    ChatTabButtonController(std::shared_ptr<ITabButtonProvider> provider, std::shared_ptr<IChat> chat,
                            std::shared_ptr<ITeamUserAccount> teamUserAccount)
        : TabButtonController(std::move(provider)), chat_(std::move(chat)),
          teamUserAccount_(std::move(teamUserAccount)) {}
    // The content controller and ChatTabFactory use the same constant. The three have to agree, or
    // the button and its content would no longer belong to the same tab.
    std::string Identifier() const override { return TabContentConstants::CHAT_IDENTIFIER; }
    void Setup() override;
    void TearDown() override;
    void SetActive() override;
    void SetInactive() override;
    const std::string& LastReceivedMessageCreatedAt() const { return lastReceivedMessageCreatedAt_; }

    // A message the mark is due for: dated later than the last one seen, and not the player's own.
    static bool IsNewMessageFromOther(const IChatMessage& latest, const std::string& lastSeenCreatedAt,
                                      const std::string& myTeamUserId);

private:
    // Null when there is no button view or it is not a chat button, so the result needs a check
    // before ShowOnlineCount, which takes a reference.
    IChatTeamsTabButton* ChatButton() const { return dynamic_cast<IChatTeamsTabButton*>(TeamsTabButton()); }
    void OnSynchronizationEnded();
    void ShowOnlineCount(IChatTeamsTabButton& button) const;

    std::shared_ptr<IChat> chat_;
    std::shared_ptr<ITeamUserAccount> teamUserAccount_;
    // Starts out empty. IsNewMessageFromOther wants a date later than the last one seen, so a
    // message with the same date does not bring the mark back.
    std::string lastReceivedMessageCreatedAt_;
    // The chat is the tab the player is on.
    bool showing_ = false;
    Engine::Subscription ended_;
};

class ChatTabContentController final : public TabContentControllerBase<IChatTabContent> {
public:
    // The content comes through a function, so the view is asked for when it is needed and need
    // not exist while this controller is being constructed.
    ChatTabContentController(std::function<IChatTabContent*()> provider,
                             std::shared_ptr<ITeamTabEvents> events,
                             std::shared_ptr<IChatWidgetControllersFactory> chatWidgetControllersFactory,
                             std::shared_ptr<IChat> chat, std::shared_ptr<IViewChatState> viewChatState,
                             std::shared_ptr<IChatContentButtonControllerFactoryRegistry> buttonFactories,
                             std::shared_ptr<IChatTutorialQueue> chatTutorialQueue)
        : TabContentControllerBase(std::move(provider), std::move(events)),
          chatWidgetControllersFactory_(std::move(chatWidgetControllersFactory)), chat_(std::move(chat)),
          viewChatState_(std::move(viewChatState)), buttonFactories_(std::move(buttonFactories)),
          chatTutorialQueue_(std::move(chatTutorialQueue)) {}
    // Once the base destructor runs, virtual calls no longer reach the hooks of this class.
    // Clean-up that depends on them has to be finished here at the latest.
    ~ChatTabContentController() override;

    // Null until the list has been created. The pointer is lent, not handed over, and ends with
    // the list, so callers should fetch it again and not store it. The same goes for ReportPopup.
    ChatListWidgetController* List() const { return chatListWidgetController_.get(); }
    ReportChatMessagePopupWidgetController* ReportPopup() const { return reportPopup_.get(); }
    const std::vector<std::unique_ptr<IChatContentButtonController>>& ButtonControllers() const {
        return contentButtonControllers_;
    }
    bool IsWaitingForSyncAfterSending() const { return isWaitingForSyncAfterSending_; }

protected:
    // This hook and OnContentWillBeDestroyed frame the existence of the content, OnContentShown
    // and OnContentHidden its time on view. What is tied to the widgets belongs to the first pair,
    // what is tied to viewing to the second.
    void OnContentInstantiated() override;
    void OnContentWillBeDestroyed() override;
    void OnContentShown() override;
    void OnContentHidden() override;
    std::string GetIdentifier() const override { return TabContentConstants::CHAT_IDENTIFIER; }

private:
    Fibers::Routine Initialize();
    // The patient way to refresh: as a routine it can wait until nothing holds the refresh back.
    // RefreshNow is an ordinary call and cannot wait.
    Fibers::Routine DeferredRefresh();
    void StartDeferredRefresh();
    void RefreshNow();
    void OnSynchronizationEnded();

    std::shared_ptr<IChatWidgetControllersFactory> chatWidgetControllersFactory_;
    std::shared_ptr<IChat> chat_;
    std::shared_ptr<IViewChatState> viewChatState_;
    std::shared_ptr<IChatContentButtonControllerFactoryRegistry> buttonFactories_;
    std::shared_ptr<IChatTutorialQueue> chatTutorialQueue_;
    std::unique_ptr<ChatListWidgetController> chatListWidgetController_;
    // Must stay below the list. Members are destroyed in reverse order, so the popup goes first
    // and does not outlive the list it was given.
    std::unique_ptr<ReportChatMessagePopupWidgetController> reportPopup_;
    std::vector<std::unique_ptr<IChatContentButtonController>> contentButtonControllers_;
    // Declared after the button controllers, so these subscriptions are released before the
    // controllers whose signals they listen to.
    std::vector<Engine::Subscription> buttonSubscriptions_;
    // These watch the list, the popup and the chat. The chat is shared and can outlive this tab,
    // so a subscription left in place could call into a destroyed controller.
    Engine::Subscription interactionFinished_, reported_, syncStarted_, syncEnded_;
    Fibers::Fiber initializeFiber_, refreshFiber_;
    // Links a send to the synchronization after it: a button raises Sent, this turns true, and
    // when the next synchronization ends the list is refreshed at once instead of through the
    // deferred path.
    bool isWaitingForSyncAfterSending_ = false;
    bool destroyed_ = false;
};

class ChatTabFactory final : public ITabFactory {
public:
    ChatTabFactory(std::shared_ptr<ITabButtonProvider> tabButtonProvider,
                   std::shared_ptr<ITabContentProvider> tabContentProvider, std::shared_ptr<IChat> chat,
                   std::shared_ptr<ITeamUserAccount> teamUserAccount,
                   std::shared_ptr<ITeamTabEvents> teamTabEvents,
                   std::shared_ptr<IChatWidgetControllersFactory> chatWidgetControllersFactory,
                   std::shared_ptr<IViewChatState> viewChatState,
                   std::shared_ptr<IChatTutorialQueue> chatTutorialQueue,
                   std::shared_ptr<IChatContentButtonControllerFactoryRegistry> buttonFactories)
        : tabButtonProvider_(std::move(tabButtonProvider)),
          tabContentProvider_(std::move(tabContentProvider)), chat_(std::move(chat)),
          teamUserAccount_(std::move(teamUserAccount)), teamTabEvents_(std::move(teamTabEvents)),
          chatWidgetControllersFactory_(std::move(chatWidgetControllersFactory)),
          viewChatState_(std::move(viewChatState)), chatTutorialQueue_(std::move(chatTutorialQueue)),
          buttonFactories_(std::move(buttonFactories)) {}
    // Tells a caller whether this factory is the right one for a tab: the chat identifier gives
    // true, another one false. The create methods take no identifier and cannot check it
    // themselves.
    bool HasContentForIdentifier(const std::string& identifier) override {
        return identifier == TabContentConstants::CHAT_IDENTIFIER;
    }
    std::unique_ptr<ITabContentController> CreateTabContentController() override;
    std::unique_ptr<ITabButtonController> CreateTabButtonController() override;

private:
    std::shared_ptr<ITabButtonProvider> tabButtonProvider_;
    // The content controller expects a function that returns the chat content, so this provider
    // has to be wrapped in one when the controller is created.
    std::shared_ptr<ITabContentProvider> tabContentProvider_;
    // The same chat goes to the button and the content controller, so the mark on the button and
    // the list react to the same synchronizations.
    std::shared_ptr<IChat> chat_;
    std::shared_ptr<ITeamUserAccount> teamUserAccount_;
    std::shared_ptr<ITeamTabEvents> teamTabEvents_;
    std::shared_ptr<IChatWidgetControllersFactory> chatWidgetControllersFactory_;
    std::shared_ptr<IViewChatState> viewChatState_;
    std::shared_ptr<IChatTutorialQueue> chatTutorialQueue_;
    std::shared_ptr<IChatContentButtonControllerFactoryRegistry> buttonFactories_;
};

} // namespace KorvaneModules::Teams
