/*
 * Declares both halves of the help exchange between team members. On the asking side, providers
 * are kept in a registry by the message types they support; the selector offers choices from it,
 * and the requester looks the chosen type up again to run its request. On the answering side, a
 * list entry controller gets a helper for its message, and after a successful send it leaves the
 * animation and reward to its subclass. Slow steps are fiber routines that report through a shared
 * result object. Controllers keep their fibers as members, so a running step can be noticed and
 * can hold back a chat refresh.
 */
#pragma once

#include "core/fibers/Fiber.h"
#include "core/fibers/Routine.h"
#include "economy/game_items/GameItemAmount.h"
#include "platform/engine/core/Signal.h"
#include "social/team_chat/ChatTab.h"
#include "social/team_views/RefillViews.h"
#include "social/teams/operations/Cooldown.h"
#include "social/teams/operations/TeamActionOperations.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace KorvaneModules::Items {
class IItems;
}

// Asking the team for help from the chat (the request button, its cool-down and the selector of
// what to ask for) and answering another member's request (the help button, the bar of helps).
namespace KorvaneModules::Teams {

// Used here through shared_ptr alone, for which a declaration is enough; code that calls into
// these types needs their full headers.
class ICooldown;
class ITeamHelpDetails;
class ITeamLifeEvents;

// The seconds of the lives request cool-down, read from the help details at every use.
class CooldownDurationGetter final : public ICooldownDurationGetter {
public:
    explicit CooldownDurationGetter(std::shared_ptr<const ITeamHelpDetails> teamHelpDetails)
        : teamHelpDetails_(std::move(teamHelpDetails)) {}
    double GetCooldownDuration() const override;

private:
    // Shared and const: the getter keeps the details alive but can't change them. No duration is
    // stored beside it, so there is nothing to update when the details change.
    std::shared_ptr<const ITeamHelpDetails> teamHelpDetails_;
};

// --- What can be asked for ---

class IHelpRequestProvider {
public:
    virtual ~IHelpRequestProvider() = default;
    // This answer is the lookup key. A provider has no single stored type, so it may support
    // several, and two providers may overlap.
    virtual bool DoesSupportMessageOfType(ChatMessageType messageType) const = 0;
    // The caller owns the new controller, so asking twice gives two independent choices for the
    // same provider.
    virtual std::unique_ptr<IRequestSelectButtonController> CreateRequestSelectButtonController() = 0;
    // Handed out with shared ownership, so a running request can keep the operation alive by
    // itself.
    virtual std::shared_ptr<IRequestHelpTeamOperation> GetRequestHelpTeamOperation() = 0;
};

// Finds who can ask for a given message type. Types are not unique keys: if A and then B are
// registered and both support a type, GetProvider gives A for it, and B is found through
// GetAllProviders.
class IGeneralHelpRequestProviderRegistry {
public:
    virtual ~IGeneralHelpRequestProviderRegistry() = default;
    // The same provider twice is kept once.
    virtual void RegisterProvider(std::shared_ptr<IHelpRequestProvider> helpRequestProvider) = 0;
    virtual bool HasProvider(ChatMessageType messageType) const = 0;
    // The first registered that supports the type, or none.
    virtual std::shared_ptr<IHelpRequestProvider> GetProvider(ChatMessageType messageType) const = 0;
    virtual std::vector<std::shared_ptr<IHelpRequestProvider>> GetAllProviders() const = 0;
};

class GeneralHelpRequestProviderRegistry final : public IGeneralHelpRequestProviderRegistry {
public:
    void RegisterProvider(std::shared_ptr<IHelpRequestProvider> helpRequestProvider) override;
    bool HasProvider(ChatMessageType messageType) const override;
    std::shared_ptr<IHelpRequestProvider> GetProvider(ChatMessageType messageType) const override;
    // Returns a copy of the list, so a caller can walk it while RegisterProvider changes the
    // original. The providers in it are shared, not copied.
    std::vector<std::shared_ptr<IHelpRequestProvider>> GetAllProviders() const override { return providers_; }

private:
    // A list rather than a map by type, because a provider has to be asked what it supports and
    // the order of registration settles overlaps.
    std::vector<std::shared_ptr<IHelpRequestProvider>> providers_;
};

// A choice of the selector; the subclass makes its button and names its type.
class RequestSelectButtonControllerBase : public IRequestSelectButtonController {
public:
    // Both signals carry the controller itself, so a single handler can serve many choices and
    // still tell which one changed.
    Engine::Signal<IRequestSelectButtonController*>& Selected() override { return selected_; }
    Engine::Signal<IRequestSelectButtonController*>& Deselected() override { return deselected_; }
    // Selected and active are two separate flags, and both start out false.
    bool IsSelected() const override { return isSelected_; }
    bool IsActive() const override { return isActive_; }
    void Setup() override;
    // Drops just the click subscription. The button pointer and the two flags keep their values,
    // so IsSelected still answers as before.
    void TearDown() override { clicked_.Reset(); }
    void SetPosition(Engine::Vector2 position) override;
    void SetSize(Engine::Vector2 size) override;
    // Under the parent, on its render layer, children included.
    void SetParent(Engine::Transform* parent) override;
    void SetLocalScale(Engine::Vector2 localScale) override;
    void SetSelected() override;
    void Deselect() override;
    void SetActive() override;
    void SetInactive() override;
    IRequestSelectButton* Button() const { return requestSelectButton_; }

protected:
    // A call from this class's constructor could not reach the subclass's version, so the button
    // has to be made after construction.
    virtual IRequestSelectButton* CreateButton() = 0;

private:
    // Null until a button has been created. The class declares no destructor, so the button is not
    // deleted together with its controller.
    IRequestSelectButton* requestSelectButton_ = nullptr;
    bool isSelected_ = false;
    bool isActive_ = false;
    Engine::Signal<IRequestSelectButtonController*> selected_, deselected_;
    Engine::Subscription clicked_;
};

class IRequestSelectorViewController {
public:
    // Controllers are handed out as unique_ptr to this interface, and deleting one through it
    // without a virtual destructor would be undefined behaviour.
    virtual ~IRequestSelectorViewController() = default;
    // Undefined when the selector was closed.
    virtual Fibers::Routine ShowView(std::shared_ptr<Fibers::EnumeratorResult<ChatMessageType>> result) = 0;
};

// Takes a function instead of a ready view, so a controller can exist without a view being created
// for it.
class RequestSelectorViewController final : public IRequestSelectorViewController {
public:
    RequestSelectorViewController(std::function<IRequestSelectorView*()> createView,
                                  std::shared_ptr<IGeneralHelpRequestProviderRegistry> registry)
        : createView_(std::move(createView)), registry_(std::move(registry)) {}
    ~RequestSelectorViewController() override;
    // The routine works on this object's members, so the controller must outlive it. There is one
    // set of buttons and one selected type, so two shows must not run at the same time on one
    // controller.
    Fibers::Routine ShowView(std::shared_ptr<Fibers::EnumeratorResult<ChatMessageType>> result) override;
    // A reference to the member itself: it follows later changes to the list and must not be kept
    // beyond the controller.
    const std::vector<std::unique_ptr<IRequestSelectButtonController>>& Buttons() const { return buttons_; }

private:
    void TearDownButtons();
    std::function<IRequestSelectorView*()> createView_;
    std::shared_ptr<IGeneralHelpRequestProviderRegistry> registry_;
    // The choices and their subscriptions live here and not in the ShowView routine, so they
    // outlast a routine that is stopped halfway.
    std::vector<std::unique_ptr<IRequestSelectButtonController>> buttons_;
    std::vector<Engine::Subscription> subscriptions_;
    // Undefined stands for no choice, which makes it both the starting value and the result that
    // is reported for a closed selector.
    ChatMessageType selectedRequestType_ = ChatMessageType::Undefined;
    // Needed beside the type: Undefined alone can't tell a selector that is still open from one
    // that was closed without a choice.
    bool hasResult_ = false;
};

class IChatViewControllersFactory {
public:
    virtual ~IChatViewControllersFactory() = default;
    virtual std::unique_ptr<IRequestSelectorViewController> CreateItemRequestSelectViewController() = 0;
};

class ChatViewControllersFactory final : public IChatViewControllersFactory {
public:
    ChatViewControllersFactory(std::function<IRequestSelectorView*()> createView,
                               std::shared_ptr<IGeneralHelpRequestProviderRegistry> registry)
        : createView_(std::move(createView)), registry_(std::move(registry)) {}
    std::unique_ptr<IRequestSelectorViewController> CreateItemRequestSelectViewController() override {
        // Both members are copied and not moved, because the factory can be asked again. The
        // controllers it makes share one registry, so a provider registered later is known to them
        // too.
        return std::make_unique<RequestSelectorViewController>(createView_, registry_);
    }

private:
    std::function<IRequestSelectorView*()> createView_;
    std::shared_ptr<IGeneralHelpRequestProviderRegistry> registry_;
};

class IHelpRequester {
public:
    virtual ~IHelpRequester() = default;
    // The outcome comes through result and is to be read after the routine has ended.
    virtual Fibers::Routine RequestHelp(Answer<bool> result) = 0;
};

class IHelpRequesterFactory {
public:
    virtual ~IHelpRequesterFactory() = default;
    // The button controller holds this factory and not a requester, so a request can begin with a
    // new object that carries no state from an earlier one.
    virtual std::unique_ptr<IHelpRequester> CreateHelpRequester() = 0;
};

// Shows the selector and runs the chosen type's request; a closed selector asks for nothing.
class GeneralHelpRequester final : public IHelpRequester {
public:
    GeneralHelpRequester(std::shared_ptr<IChatViewControllersFactory> chatViewControllersFactory,
                         std::shared_ptr<IGeneralHelpRequestProviderRegistry> registry)
        : chatViewControllersFactory_(std::move(chatViewControllersFactory)), registry_(std::move(registry)) {
    }
    Fibers::Routine RequestHelp(Answer<bool> result) override;

private:
    std::shared_ptr<IChatViewControllersFactory> chatViewControllersFactory_;
    // Has to be the registry the selector reads as well. If the selector offered a type from
    // another registry, the lookup here could find no provider for the player's choice.
    std::shared_ptr<IGeneralHelpRequestProviderRegistry> registry_;
};

class GeneralHelpRequesterFactory final : public IHelpRequesterFactory {
public:
    GeneralHelpRequesterFactory(std::shared_ptr<IChatViewControllersFactory> chatViewControllersFactory,
                                std::shared_ptr<IGeneralHelpRequestProviderRegistry> registry)
        : chatViewControllersFactory_(std::move(chatViewControllersFactory)), registry_(std::move(registry)) {
    }
    std::unique_ptr<IHelpRequester> CreateHelpRequester() override {
        return std::make_unique<GeneralHelpRequester>(chatViewControllersFactory_, registry_);
    }

private:
    std::shared_ptr<IChatViewControllersFactory> chatViewControllersFactory_;
    std::shared_ptr<IGeneralHelpRequestProviderRegistry> registry_;
};

// No new request while the cool-down runs or while the player's booster request waits to be claimed.
class ChatRequestValidation final : public IValidation {
public:
    ChatRequestValidation(std::shared_ptr<ITeamUserAccount> teamUserAccount,
                          std::shared_ptr<ICooldown> cooldown, std::shared_ptr<IChat> chat,
                          IChatListWidgetController* chatListWidgetController,
                          std::shared_ptr<IDialogDisplayer> dialogDisplayer)
        : teamUserAccount_(std::move(teamUserAccount)), cooldown_(std::move(cooldown)),
          chat_(std::move(chat)), chatListWidgetController_(chatListWidgetController),
          dialogDisplayer_(std::move(dialogDisplayer)) {}
    // Either reason is enough to refuse: with the cool-down over but a booster request still
    // waiting to be claimed, the answer is no.
    bool IsValid() const override;
    Fibers::Routine ShowInvalidReason() override;
    // Gives the message and not just a yes or no, so that the caller can lead the player to it.
    std::shared_ptr<IChatMessage> PendingBoosterRequest() const;

private:
    std::shared_ptr<ITeamUserAccount> teamUserAccount_;
    std::shared_ptr<ICooldown> cooldown_;
    std::shared_ptr<IChat> chat_;
    // A plain pointer that keeps nothing alive: the list has to outlive this validation. The
    // services beside it are shared and have no such condition.
    IChatListWidgetController* chatListWidgetController_;
    std::shared_ptr<IDialogDisplayer> dialogDisplayer_;
};

// Works one request button between Setup and TearDown, and as a refresh blocker tells the chat
// when a refresh has to wait. The button is a plain pointer and must outlive the controller. The
// validation is owned by it, while the cool-down is shared and can be running because of a request
// made elsewhere.
class RequestButtonController final : public IChatContentButtonController, public IChatRefreshBlocker {
public:
    RequestButtonController(IRequestButton* requestButton, std::shared_ptr<ICooldown> cooldown,
                            std::shared_ptr<IHelpRequesterFactory> helpRequesterFactory,
                            std::shared_ptr<IViewChatState> viewChatState,
                            std::unique_ptr<IValidation> validation)
        : requestButton_(requestButton), cooldown_(std::move(cooldown)),
          helpRequesterFactory_(std::move(helpRequesterFactory)), viewChatState_(std::move(viewChatState)),
          chatRequestValidation_(std::move(validation)) {}
    Engine::Signal<>& Sent() override { return sent_; }
    void Setup() override;
    void UpdateButtonState() override;
    void TearDown() override;
    bool DoesAllowChatRefresh() const override { return !IsBusy(); }
    // A running request and a running validation both count. If processingFiber_ has ended and
    // validationFiber_ has not, this is false || true, so the controller is busy and the refresh
    // waits. updateFiber_ is left out, so its work does not hold the chat back.
    bool IsBusy() const { return !processingFiber_.IsTerminated() || !validationFiber_.IsTerminated(); }

private:
    void OnPressed();
    Fibers::Routine CooldownCounter();
    Fibers::Routine Request();

    IRequestButton* requestButton_;
    std::shared_ptr<ICooldown> cooldown_;
    std::shared_ptr<IHelpRequesterFactory> helpRequesterFactory_;
    std::shared_ptr<IViewChatState> viewChatState_;
    std::unique_ptr<IValidation> chatRequestValidation_;
    Engine::Signal<> sent_;
    Engine::Subscription pressed_;
    // Separate fibers can run side by side and be stopped one by one. They are declared last and
    // so are destroyed first, while the members their routines use still exist.
    Fibers::Fiber processingFiber_, updateFiber_, validationFiber_;
};

class GeneralRequestButtonControllerFactory final : public IChatContentButtonControllerFactory {
public:
    GeneralRequestButtonControllerFactory(std::shared_ptr<ITeamUserAccount> teamUserAccount,
                                          std::shared_ptr<IChat> chat, std::shared_ptr<ICooldown> cooldown,
                                          std::shared_ptr<IHelpRequesterFactory> helpRequesterFactory,
                                          std::shared_ptr<IViewChatState> viewChatState,
                                          std::shared_ptr<IDialogDisplayer> dialogDisplayer)
        : teamUserAccount_(std::move(teamUserAccount)), chat_(std::move(chat)),
          cooldown_(std::move(cooldown)), helpRequesterFactory_(std::move(helpRequesterFactory)),
          viewChatState_(std::move(viewChatState)), dialogDisplayer_(std::move(dialogDisplayer)) {}
    bool CanCreateControllerForButton(IChatContentButton* button) override {
        // Goes by the button's type. A null button gives false as well, since dynamic_cast of a
        // null pointer yields null.
        return dynamic_cast<IGeneralRequestButton*>(button) != nullptr;
    }
    // Meant for buttons that CanCreateControllerForButton accepts. The chat list comes with the
    // call while the services belong to the factory, so one factory can serve buttons of different
    // lists.
    std::unique_ptr<IChatContentButtonController>
    CreateControllerForButton(IChatContentButton* button,
                              IChatListWidgetController* chatListWidgetController) override;

private:
    std::shared_ptr<ITeamUserAccount> teamUserAccount_;
    std::shared_ptr<IChat> chat_;
    std::shared_ptr<ICooldown> cooldown_;
    std::shared_ptr<IHelpRequesterFactory> helpRequesterFactory_;
    std::shared_ptr<IViewChatState> viewChatState_;
    std::shared_ptr<IDialogDisplayer> dialogDisplayer_;
};

// A chat list that does nothing: the refill screen's request buttons have no list to jump in.
class DummyChatListWidgetController final : public IChatListWidgetController {
public:
    // Nothing in this class raises it. It exists because the interface returns a reference, and a
    // subscriber needs a real signal behind that.
    Engine::Signal<>& InteractionFinished() override { return interactionFinished_; }
    void JumpToBottom() override {}
    void JumpToMessage(const std::shared_ptr<IChatMessage>&) override {}
    IListEntryWidget<IChatMessage>* GetListEntryForMessage(const std::shared_ptr<IChatMessage>&) override {
        // There are no entries, so code that is given this list must expect null for any message.
        return nullptr;
    }

private:
    Engine::Signal<> interactionFinished_;
};

// The refill view's request buttons, worked by the chat's request-button controllers.
class RefillViewRequestButtons final : public IRefillViewRequestButtons {
public:
    explicit RefillViewRequestButtons(std::shared_ptr<IChatContentButtonControllerFactory> factory)
        : factory_(std::move(factory)) {}
    // The controllers get chatList_ by pointer, so this object has to live longer than the
    // controllers made for these buttons.
    std::function<void()> Bind(const std::vector<IChatContentButton*>& buttons) override;

private:
    std::shared_ptr<IChatContentButtonControllerFactory> factory_;
    // What the controllers are given: the refill view has no chat list.
    DummyChatListWidgetController chatList_;
};

// --- Answering another member's request ---

class IRequestHelper {
public:
    virtual ~IRequestHelper() = default;
    virtual Fibers::Routine SendHelp(Answer<bool> result) = 0;
    // The answer can turn from true to false while the entry is on screen, so ask again whenever
    // the button is updated instead of keeping an earlier answer.
    virtual bool CanHelp() const = 0;
};

class IRequestHelperFactory {
public:
    virtual ~IRequestHelperFactory() = default;
    // A helper is bound to the message given here for its whole life; another message needs
    // another helper.
    virtual std::unique_ptr<IRequestHelper>
    CreateRequestHelper(std::shared_ptr<IRequestChatMessage> message) = 0;
};

// Helps once: after a sent help it refuses, even before the next synchronization lists the player.
class InventoryRequestHelper final : public IRequestHelper {
public:
    InventoryRequestHelper(std::shared_ptr<IRequestChatMessage> requestChatMessage,
                           std::shared_ptr<ITeamUserAccount> teamUserAccount,
                           std::shared_ptr<ISendHelpTeamOperation> teamOperation,
                           std::shared_ptr<ITeamLifeEvents> teamLifeEvents)
        : requestChatMessage_(std::move(requestChatMessage)), teamUserAccount_(std::move(teamUserAccount)),
          teamOperation_(std::move(teamOperation)), teamLifeEvents_(std::move(teamLifeEvents)) {}
    Fibers::Routine SendHelp(Answer<bool> result) override;
    bool CanHelp() const override;

private:
    std::shared_ptr<IRequestChatMessage> requestChatMessage_;
    std::shared_ptr<ITeamUserAccount> teamUserAccount_;
    std::shared_ptr<ISendHelpTeamOperation> teamOperation_;
    std::shared_ptr<ITeamLifeEvents> teamLifeEvents_;
    // Belongs to this helper and not to the message: a second helper made for the same message
    // starts at false and knows nothing of the first one's send.
    bool didSendHelp_ = false;
};

// The narrow side of the progress bar. HelpSentCommand needs nothing more, so it can drive
// anything that counts up.
class IIncrementable {
public:
    virtual ~IIncrementable() = default;
    virtual Fibers::Routine Increment(std::int32_t incrementValue) = 0;
};

class IProgressBarWidgetController : public IIncrementable {
public:
    // Comes before the other two calls: this is the one place where the maximum is given, and it
    // is zero until then.
    virtual void Setup(std::int32_t initialValue, std::int32_t maxValue) = 0;
    // Takes the new total and not a step, and shows it without animation; Increment is the one
    // that adds.
    virtual void RefreshInstantly(std::int32_t newValue) = 0;
};

class ProgressBarWidgetController final : public IProgressBarWidgetController {
public:
    explicit ProgressBarWidgetController(IProgressBarWidget* progressBarWidget)
        : widget_(progressBarWidget) {}
    void Setup(std::int32_t initialValue, std::int32_t maxValue) override;
    void RefreshInstantly(std::int32_t newValue) override;
    // The value moves at once; the bar animates to it.
    Fibers::Routine Increment(std::int32_t incrementValue) override;
    // After Setup(2, 5), a running Increment(1) makes this 3 at once, while the bar is still on
    // its way from 2.
    std::int32_t CurrentValue() const { return currentValue_; }

private:
    IProgressBarWidget* widget_;
    std::int32_t currentValue_ = 0;
    std::int32_t maxValue_ = 0;
};

class IHelpSentCommand {
public:
    virtual ~IHelpSentCommand() = default;
    virtual Fibers::Routine Execute() = 0;
};

// The bar moves up by one while the helper's reward is given and shown.
class HelpSentCommand final : public IHelpSentCommand {
public:
    // Pointers to string literals, valid for the whole run of the program, so a receiver may keep
    // them without copying.
    static constexpr const char* SourceCategory = "Teams";
    static constexpr const char* AnalyticsTag = "TeamSendItem";

    HelpSentCommand(IIncrementable* incrementable, IChatRewardWidget* rewardWidget, bool rewardIsValid,
                    std::vector<GameItems::GameItemAmount> rewardForHelping,
                    std::shared_ptr<Items::IItems> items)
        : incrementable_(incrementable), rewardWidget_(rewardWidget), rewardIsValid_(rewardIsValid),
          rewardForHelping_(std::move(rewardForHelping)), items_(std::move(items)) {}
    Fibers::Routine Execute() override;

private:
    Fibers::Routine Reward();
    // The bar and the reward widget are borrowed: both must stay alive until a running Execute has
    // ended.
    IIncrementable* incrementable_;
    IChatRewardWidget* rewardWidget_;
    // Told by whoever creates the command and not worked out from the list below, so the two
    // inputs have to agree.
    bool rewardIsValid_;
    // The command's own list: it stays the same even if the message it was taken from is replaced
    // while the animation runs.
    std::vector<GameItems::GameItemAmount> rewardForHelping_;
    std::shared_ptr<Items::IItems> items_;
};

// Another member's request: the help button sends once and holds the list still meanwhile.
class OtherRequestChatListEntryControllerBase : public RequestChatListEntryControllerBase,
                                                public IChatRefreshBlocker {
public:
    OtherRequestChatListEntryControllerBase(std::shared_ptr<IListEntryProvider<IChatMessage>> provider,
                                            std::shared_ptr<UserImages::IUserImagesUpdater> userImagesUpdater,
                                            std::shared_ptr<IViewChatState> viewChatState,
                                            std::shared_ptr<IRequestHelperFactory> requestHelperFactory)
        : RequestChatListEntryControllerBase(std::move(provider), std::move(userImagesUpdater)),
          viewChatState_(std::move(viewChatState)), requestHelperFactory_(std::move(requestHelperFactory)) {}
    void Setup(std::shared_ptr<IChatMessage> entryData) override;
    void Refresh() override;
    void TearDown() override;
    // Send is a routine of this object and goes on using the entry after a wait, so the list must
    // not change under it. The refresh is allowed again as soon as the fiber has ended.
    bool DoesAllowChatRefresh() const override { return sendFiber_.IsTerminated(); }
    // Ownership stays with the controller, and the pointer is null while there is no helper.
    IRequestHelper* RequestHelper() const { return requestHelper_.get(); }

protected:
    // A subclass that overrides this or ClearEventHandlers has to call the base version too, or
    // the help button's own subscription is not made or not dropped.
    void SetEventHandlers() override;
    void ClearEventHandlers() override;
    // After a successful send: the subclass animates and rewards, then raises InteractionFinished.
    virtual Fibers::Routine OnHelpSent() = 0;
    void SetHelpButtonState();
    IOtherRequestChatListEntry* OtherEntry();

private:
    Fibers::Routine Send();
    std::shared_ptr<IViewChatState> viewChatState_;
    std::shared_ptr<IRequestHelperFactory> requestHelperFactory_;
    std::unique_ptr<IRequestHelper> requestHelper_;
    IOtherRequestChatListEntry* listEntryAsOtherRequest_ = nullptr;
    // Kept apart from the pointer because null is also a possible outcome: without the flag, an
    // entry of another kind would look as if it had not been checked yet.
    bool lookedUp_ = false;
    // Optional, so that a label not read yet differs from one that is empty.
    std::optional<std::string> originalDonateLabel_;
    Engine::Subscription help_;
    // Declared last and so destroyed first, before the helper that a running Send works with.
    Fibers::Fiber sendFiber_;
};

} // namespace KorvaneModules::Teams
