/*
 * Handles both sides of team help in chat. To ask, a press on the request button is validated, a
 * selector view yields a request type, and the provider registered for that type supplies the
 * operation to run; success begins the cooldown. To answer, a chat entry sends help through its
 * request helper, whose CanHelp also decides how the donate button looks. Longer steps are fiber
 * routines that answer through a shared result object, and an early exit leaves that object as the
 * caller made it. Controllers that register as refresh blockers in Setup rely on TearDown to
 * deregister them.
 */
#include "social/team_chat/ChatHelp.h"

#include "core/fibers/FiberHelper.h"
#include "core/localization/L.h"
#include "economy/items/items_service/IItems.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "social/teams/LivesInbox.h"
#include "social/teams/TeamCache.h"
#include "social/teams/TeamDetails.h"
#include "social/teams/operations/TeamDialogs.h"

#include <algorithm>

namespace KorvaneModules::Teams {

namespace {

// Recurses, so grandchildren and deeper objects get the layer too.
void SetLayerDeep(Engine::GameObject& object, int layer) {
    object.SetLayer(layer);
    for (int i = 0; i < object.transform()->childCount(); ++i)
        SetLayerDeep(*object.transform()->GetChild(i)->gameObject(), layer);
}

} // namespace

double CooldownDurationGetter::GetCooldownDuration() const {
    // Missing details mean a duration of zero.
    return teamHelpDetails_ ? static_cast<double>(teamHelpDetails_->CooldownDuration()) : 0.0;
}

// ---- providers and the selector -----------------------------------------------------------------

void GeneralHelpRequestProviderRegistry::RegisterProvider(
    std::shared_ptr<IHelpRequestProvider> helpRequestProvider) {
    // Null and repeated registrations of the same object are ignored. Two different providers for
    // one message type are both kept.
    if (!helpRequestProvider ||
        std::find(providers_.begin(), providers_.end(), helpRequestProvider) != providers_.end())
        return;
    providers_.push_back(std::move(helpRequestProvider));
}

bool GeneralHelpRequestProviderRegistry::HasProvider(ChatMessageType messageType) const {
    return GetProvider(messageType) != nullptr;
}

std::shared_ptr<IHelpRequestProvider>
GeneralHelpRequestProviderRegistry::GetProvider(ChatMessageType messageType) const {
    // Registration order decides: when several providers support a type, the first one registered
    // answers.
    for (const auto& provider : providers_)
        if (provider->DoesSupportMessageOfType(messageType)) return provider;
    return nullptr;
}

void RequestSelectButtonControllerBase::Setup() {
    requestSelectButton_ = CreateButton();
    // A missing button is tolerated here and below: selection and activity flags are still kept
    // and events still raised, only the visuals are skipped.
    if (!requestSelectButton_) return;
    requestSelectButton_->Initialize();
    clicked_ = requestSelectButton_->Clicked().Subscribe([this] { SetSelected(); });
}

void RequestSelectButtonControllerBase::SetPosition(Engine::Vector2 position) {
    if (requestSelectButton_) requestSelectButton_->SetLocalPosition(position);
}

void RequestSelectButtonControllerBase::SetSize(Engine::Vector2 size) {
    if (requestSelectButton_) requestSelectButton_->SetSize(size);
}

void RequestSelectButtonControllerBase::SetParent(Engine::Transform* parent) {
    Engine::GameObject* object = requestSelectButton_ ? requestSelectButton_->ButtonObject() : nullptr;
    if (!object || !parent) return;
    object->transform()->SetParent(parent, false);
    // The button takes over the layer of its new parent, children included, so the whole of it
    // sits on the same layer as its surroundings.
    SetLayerDeep(*object, parent->gameObject()->layer());
}

void RequestSelectButtonControllerBase::SetLocalScale(Engine::Vector2 localScale) {
    if (requestSelectButton_) requestSelectButton_->SetLocalScale(localScale);
}

void RequestSelectButtonControllerBase::SetSelected() {
    if (requestSelectButton_) requestSelectButton_->SetSelected();
    // The flag changes before the event is raised, so listeners that ask already see the new
    // state. Clicks and selection from code both come through here.
    isSelected_ = true;
    selected_.Raise(this);
}

void RequestSelectButtonControllerBase::Deselect() {
    if (requestSelectButton_) requestSelectButton_->Deselect();
    isSelected_ = false;
    deselected_.Raise(this);
}

void RequestSelectButtonControllerBase::SetActive() {
    if (requestSelectButton_) requestSelectButton_->SetActive();
    isActive_ = true;
}

void RequestSelectButtonControllerBase::SetInactive() {
    if (requestSelectButton_) requestSelectButton_->SetInactive();
    isActive_ = false;
}

RequestSelectorViewController::~RequestSelectorViewController() {
    TearDownButtons();
}

void RequestSelectorViewController::TearDownButtons() {
    // Subscriptions go first, so tearing down a button cannot call a handler that walks buttons_.
    // A second call finds both lists empty, which lets the destructor repeat it after ShowView has
    // finished.
    subscriptions_.clear();
    for (const auto& button : buttons_)
        button->TearDown();
    buttons_.clear();
}

Fibers::Routine
RequestSelectorViewController::ShowView(std::shared_ptr<Fibers::EnumeratorResult<ChatMessageType>> result) {
    // Clears what an earlier showing left behind; a stale true would end the wait below at once.
    hasResult_ = false;
    selectedRequestType_ = ChatMessageType::Undefined;
    IRequestSelectorView* view = createView_ ? createView_() : nullptr;
    if (!view) {
        result->value = ChatMessageType::Undefined;
        co_return;
    }
    view->Show();
    // Plain pointers for the view and the handlers, while buttons_ owns the controllers. They stay
    // valid until TearDownButtons, as moving the owning pointer does not move the controller.
    std::vector<IRequestSelectButtonController*> shown;
    for (const auto& provider : registry_->GetAllProviders())
        if (auto button = provider->CreateRequestSelectButtonController()) {
            button->Setup();
            shown.push_back(button.get());
            buttons_.push_back(std::move(button));
        }
    view->SetupButtons(shown);
    // Stays disabled until a selection arrives, so a request cannot be confirmed without a type.
    view->DisableRequestButton();
    for (IRequestSelectButtonController* button : shown)
        subscriptions_.push_back(
            button->Selected().Subscribe([this, view](IRequestSelectButtonController* chosen) {
                // Keeps the selection exclusive: with three buttons, choosing the second stores
                // its type and deselects the first and third.
                selectedRequestType_ = chosen->RequestType();
                view->EnableRequestButton();
                for (const auto& other : buttons_)
                    if (other.get() != chosen) other->Deselect();
            }));
    // Only ends the wait; the type stored by the last selection stands as the answer.
    subscriptions_.push_back(view->RequestPressed().Subscribe([this] { hasResult_ = true; }));
    subscriptions_.push_back(view->InfoPressed().Subscribe([this] { hasResult_ = true; }));
    // Closing discards the choice, and the resulting Undefined is what RequestHelp takes as a
    // cancel.
    const auto closed = [this] {
        selectedRequestType_ = ChatMessageType::Undefined;
        hasResult_ = true;
    };
    subscriptions_.push_back(view->ClosePressed().Subscribe(closed));
    subscriptions_.push_back(view->Closed().Subscribe(closed));
    // Has to follow the subscriptions: the handler above records the type and enables the request
    // button, and it would miss an earlier event.
    if (!shown.empty()) shown.front()->SetSelected();
    while (!hasResult_)
        co_yield nullptr;
    result->value = selectedRequestType_;
    // Closing raises Closed: the answer is taken first and the view's events are let go.
    subscriptions_.clear();
    view->Close();
    TearDownButtons();
}

Fibers::Routine GeneralHelpRequester::RequestHelp(Answer<bool> result) {
    // Held in this routine for its whole run, because ShowView works on the selector's members
    // while it is suspended.
    auto selector = chatViewControllersFactory_->CreateItemRequestSelectViewController();
    auto selected = std::make_shared<Fibers::EnumeratorResult<ChatMessageType>>();
    co_yield selector->ShowView(selected);
    // This and the next exits leave result untouched, so the caller must start it as false to read
    // them as no request sent.
    if (selected->value == ChatMessageType::Undefined) co_return;
    const auto provider = registry_->GetProvider(selected->value);
    if (!provider) co_return;
    const auto operation = provider->GetRequestHelpTeamOperation();
    if (operation) co_yield operation->Execute(result);
}

// ---- the request button -----------------------------------------------------------------------

std::shared_ptr<IChatMessage> ChatRequestValidation::PendingBoosterRequest() const {
    const auto me = teamUserAccount_->MyTeamUser();
    const std::string myId = me ? me->Id() : std::string();
    for (const auto& message : chat_->GetAllMessages()) {
        if (message->Type() != ChatMessageType::BoosterRequest) continue;
        const auto sender = message->Sender();
        if (!sender || sender->Id() != myId) continue;
        // Only the player's own booster request that has reached its minimum helps is pending. One
        // that is still short of helps does not block a new request.
        const auto boosters = std::dynamic_pointer_cast<IBoostersRequestChatMessage>(message);
        if (boosters && boosters->HasReceivedMinimumHelps()) return message;
    }
    return nullptr;
}

bool ChatRequestValidation::IsValid() const {
    return !cooldown_->IsActive() && !PendingBoosterRequest();
}

Fibers::Routine ChatRequestValidation::ShowInvalidReason() {
    if (cooldown_->IsActive()) co_return; // the button already counts down
    // Looked up again instead of being passed in from IsValid; if nothing is pending by now, there
    // is nothing to explain.
    const auto pending = PendingBoosterRequest();
    if (!pending) co_return;
    if (chatListWidgetController_) chatListWidgetController_->JumpToMessage(pending);
    co_yield dialogDisplayer_->ShowInfoMessage(
        L::Get("Claim Boosters"),
        L::Get("You need to claim boosters from your current request before making a new one."));
}

void RequestButtonController::Setup() {
    UpdateButtonState();
    // Picks up a cooldown that was already running before this button was set up.
    if (cooldown_->IsActive()) updateFiber_.Start(CooldownCounter());
    if (requestButton_) pressed_ = requestButton_->RequestPressed().Subscribe([this] { OnPressed(); });
    viewChatState_->RegisterRefreshBlocker(this);
}

void RequestButtonController::UpdateButtonState() {
    if (!requestButton_) return;
    if (chatRequestValidation_->IsValid())
        requestButton_->SwitchToDefault();
    else
        requestButton_->SwitchedToGrayedOut();
}

Fibers::Routine RequestButtonController::CooldownCounter() {
    while (cooldown_->IsActive()) {
        if (requestButton_)
            requestButton_->SetCooldownRemaining(Cooldown::RemainingLabel(cooldown_->GetRemainingSeconds()));
        // The label is refreshed in half-second steps. With 1.2 seconds left it is set at about
        // 1.2, 0.7 and 0.2, and cleared on the next pass, up to half a second after the cooldown
        // ends.
        co_yield Fibers::FiberHelper::Wait(0.5f);
    }
    if (requestButton_) requestButton_->ClearCooldown();
    // Validated afresh, since a pending booster request can keep the button grayed out after the
    // cooldown.
    UpdateButtonState();
}

void RequestButtonController::OnPressed() {
    if (IsBusy()) return;
    if (chatRequestValidation_->IsValid())
        processingFiber_.Start(Request());
    else
        validationFiber_.Start(chatRequestValidation_->ShowInvalidReason());
}

Fibers::Routine RequestButtonController::Request() {
    if (requestButton_) requestButton_->ShowProcessingGraphics();
    // Registered before the first wait, so the processing graphics are hidden after a refused or
    // cancelled request as well as after a successful one.
    co_yield Fibers::Fiber::OnExit{[this] {
        if (requestButton_) requestButton_->HideProcessingGraphics();
    }};
    auto requested = std::make_shared<Fibers::EnumeratorResult<bool>>();
    auto requester = helpRequesterFactory_->CreateHelpRequester();
    co_yield requester->RequestHelp(requested);
    if (!requested->value) co_return;
    // Must precede the counter, which runs only while the cooldown is active. Raising sent_ last
    // means a listener that updates the button already finds the cooldown in force.
    cooldown_->Begin();
    updateFiber_.Start(CooldownCounter());
    sent_.Raise();
}

void RequestButtonController::TearDown() {
    viewChatState_->DeregisterRefreshBlocker(this);
    // Released before the fibers are ended, so no press can start another request in between.
    pressed_.Reset();
    processingFiber_.Terminate();
    updateFiber_.Terminate();
}

std::unique_ptr<IChatContentButtonController>
GeneralRequestButtonControllerFactory::CreateControllerForButton(
    IChatContentButton* button, IChatListWidgetController* chatListWidgetController) {
    auto validation = std::make_unique<ChatRequestValidation>(teamUserAccount_, cooldown_, chat_,
                                                              chatListWidgetController, dialogDisplayer_);
    // The cast gives null for a button of another kind, which the controller accepts by skipping
    // its visuals.
    return std::make_unique<RequestButtonController>(dynamic_cast<IRequestButton*>(button), cooldown_,
                                                     helpRequesterFactory_, viewChatState_,
                                                     std::move(validation));
}

// ---- answering a request ----------------------------------------------------------------------

bool InventoryRequestHelper::CanHelp() const {
    // The local flag covers the time after a successful send when the message may not list the
    // contribution yet.
    return !didSendHelp_ && !requestChatMessage_->HasProfileContributed(teamUserAccount_->MyProfileId());
}

Fibers::Routine InventoryRequestHelper::SendHelp(Answer<bool> result) {
    if (!CanHelp()) co_return;
    co_yield teamOperation_->Execute(requestChatMessage_->Id(), result);
    // A failed send leaves didSendHelp_ false, so the player can try again.
    if (!result->value) co_return;
    if (teamLifeEvents_) teamLifeEvents_->InvokeLifeSent();
    didSendHelp_ = true;
}

void ProgressBarWidgetController::Setup(std::int32_t initialValue, std::int32_t maxValue) {
    currentValue_ = initialValue;
    maxValue_ = maxValue;
    if (widget_) widget_->SetProgress(currentValue_, maxValue_);
}

void ProgressBarWidgetController::RefreshInstantly(std::int32_t newValue) {
    currentValue_ = newValue;
    if (widget_) widget_->SetProgress(currentValue_, maxValue_);
}

Fibers::Routine ProgressBarWidgetController::Increment(std::int32_t incrementValue) {
    const std::int32_t from = currentValue_;
    // Stored before the animation, so an overlapping increment starts from the new total. From 2,
    // an increment of 1 sets 3 at once and then animates from 2 to 3.
    currentValue_ = from + incrementValue;
    if (widget_) co_yield widget_->AnimateProgressBarValue(from, currentValue_, maxValue_);
}

Fibers::Routine HelpSentCommand::Reward() {
    if (!rewardIsValid_) co_return;
    Items::ItemContext context;
    context.SourceCategory = SourceCategory;
    context.AnalyticsTag = std::string(AnalyticsTag);
    // Given before the animation, so cutting the animation short does not cost the player the
    // reward.
    if (items_) items_->Give(rewardForHelping_, context);
    if (rewardWidget_) co_yield rewardWidget_->ShowRewardGiven(rewardForHelping_);
}

Fibers::Routine HelpSentCommand::Execute() {
    // Side by side: both end before the command does.
    Fibers::Fiber bar(Fibers::FiberBucket::Manual), reward(Fibers::FiberBucket::Manual);
    if (incrementable_) bar.Start(incrementable_->Increment(1));
    reward.Start(Reward());
    while (true) {
        // Both steps are taken before either result is tested. Joined in one short-circuiting
        // condition, the reward would stand still while the bar is moving. If the bar needs 3
        // passes and the reward 5, the loop goes on until the reward ends.
        const bool barRuns = bar.Step();
        const bool rewardRuns = reward.Step();
        if (!barRuns && !rewardRuns) break;
        co_yield nullptr;
    }
}

IOtherRequestChatListEntry* OtherRequestChatListEntryControllerBase::OtherEntry() {
    // A separate flag is needed because null is a valid outcome of the cast. That null is
    // remembered too, so the first call should come once the list entry exists.
    if (!lookedUp_) {
        lookedUp_ = true;
        listEntryAsOtherRequest_ = dynamic_cast<IOtherRequestChatListEntry*>(ListEntry());
    }
    return listEntryAsOtherRequest_;
}

void OtherRequestChatListEntryControllerBase::Setup(std::shared_ptr<IChatMessage> entryData) {
    RequestChatListEntryControllerBase::Setup(entryData);
    viewChatState_->RegisterRefreshBlocker(this);
    if (requestHelperFactory_)
        requestHelper_ = requestHelperFactory_->CreateRequestHelper(
            std::dynamic_pointer_cast<IRequestChatMessage>(entryData));
}

void OtherRequestChatListEntryControllerBase::Refresh() {
    RequestChatListEntryControllerBase::Refresh();
    SetHelpButtonState();
}

void OtherRequestChatListEntryControllerBase::SetHelpButtonState() {
    IOtherRequestChatListEntry* entry = OtherEntry();
    if (!entry) return;
    // Captured once, before "Sent" can overwrite it, so the button gets its own label back if help
    // becomes possible again.
    if (!originalDonateLabel_) originalDonateLabel_ = entry->GetButtonLabel();
    if (requestHelper_ && requestHelper_->CanHelp()) {
        entry->EnableDonateButton();
        entry->SetButtonLabel(*originalDonateLabel_);
    } else {
        entry->GrayOutDonateButton();
        entry->SetButtonLabel(L::Get("Sent"));
    }
}

void OtherRequestChatListEntryControllerBase::SetEventHandlers() {
    RequestChatListEntryControllerBase::SetEventHandlers();
    if (IOtherRequestChatListEntry* entry = OtherEntry())
        help_ = entry->HelpPressed().Subscribe([this] {
            // Presses during a running send are ignored, so a double tap sends help once.
            if (sendFiber_.IsTerminated()) sendFiber_.Start(Send());
        });
}

void OtherRequestChatListEntryControllerBase::ClearEventHandlers() {
    help_.Reset();
    RequestChatListEntryControllerBase::ClearEventHandlers();
}

Fibers::Routine OtherRequestChatListEntryControllerBase::Send() {
    if (!requestHelper_) co_return;
    auto sent = std::make_shared<Fibers::EnumeratorResult<bool>>();
    co_yield requestHelper_->SendHelp(sent);
    if (sent->value) co_yield OnHelpSent();
}

void OtherRequestChatListEntryControllerBase::TearDown() {
    RequestChatListEntryControllerBase::TearDown();
    viewChatState_->DeregisterRefreshBlocker(this);
    // Stops a send that is still waiting, so OnHelpSent does not run for an entry that has been
    // torn down.
    sendFiber_.Terminate();
}

// Sets up a controller for each supported button and returns the function that tears them down.
// The caller has to keep and call it, since it is what runs TearDown on them.
std::function<void()> RefillViewRequestButtons::Bind(const std::vector<IChatContentButton*>& buttons) {
    struct Bound {
        std::unique_ptr<IChatContentButtonController> controller;
        // Declared after the controller and so destroyed before it, because its callback holds a
        // plain pointer to that controller.
        Engine::Subscription sent;
    };
    // Shared because std::function needs a copyable callable, which a lambda owning unique
    // pointers directly would not be.
    auto bound = std::make_shared<std::vector<Bound>>();
    if (factory_)
        for (IChatContentButton* button : buttons) {
            // The factory makes controllers for the team's general request buttons only.
            if (!factory_->CanCreateControllerForButton(button)) continue;
            std::unique_ptr<IChatContentButtonController> controller =
                factory_->CreateControllerForButton(button, &chatList_);
            if (!controller) continue;
            controller->Setup();
            IChatContentButtonController* made = controller.get();
            // Once a request went out the button shows its new state, its cooldown.
            Engine::Subscription sent = made->Sent().Subscribe([made] { made->UpdateButtonState(); });
            bound->push_back({std::move(controller), std::move(sent)});
        }
    return [bound] {
        for (Bound& each : *bound)
            each.controller->TearDown();
        // Emptying the list makes a repeated call harmless.
        bound->clear();
    };
}

} // namespace KorvaneModules::Teams
